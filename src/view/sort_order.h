// The ORDER BY tails of the transaction lists: the clicked column, its direction and its tie-breaks.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

// Toggles direction ("DESC" after "ASC", "ASC" after any other value) and returns the ORDER BY tail
// for column, beginning with a blank, or the empty text when the lists do not sort by that column.
// Rapprochement and Note sort against the direction. Every name in the tail is taken from a fixed
// table, never from the argument. For the type "Stocks" the columns are those of MouvementsTitres.
wxString BuildSortClause(wxString accountType, wxString column, wxString& direction);

// The column a click on a list header sorts by. For every type but "Stocks": the first entry of
// titles (the translated header labels) equal to the header text, case-sensitive, gives the entry
// of fields at the same index. For "Stocks": the MouvementsTitres column of the securities header.
// The empty text when the header sorts nothing (Balance, Carte, Ordinal, Dividends).
wxString SortColumnOfHeader(const wxArrayString& titles, const wxArrayString& fields, const wxString& accountType,
                            const wxString& header);

// One header click on column: a column other than sortColumn becomes sortColumn with the direction
// "DESC", so that the toggle sorts it ascending first; a click on the same column reverses it; then
// orderBy := BuildSortClause. Returns false, with nothing changed, when the column gives no tail:
// the previous order stays and orderBy is never left empty.
bool ApplyHeaderSort(const wxString& accountType, const wxString& column, wxString& sortColumn,
                     wxString& sortDirection, wxString& orderBy);
