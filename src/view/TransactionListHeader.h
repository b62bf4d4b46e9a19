// A click on a transaction list's column header, turned into the list's new sort order.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class wxListCtrl;

// The text of a column header, empty for a column that does not exist.
wxString ColumnHeaderText(wxListCtrl* list, int column);

// The header click of a transaction list: the clicked header's column (SortColumnOfHeader with the
// header table's translated titles and table columns), then ApplyHeaderSort. Returns true when
// orderBy changed and the list is to be reloaded; false leaves the sort state as it was.
bool SortByHeaderClick(wxListCtrl* list, int column, const wxArrayString& titles, const wxArrayString& fields,
                       const wxString& accountType, wxString& sortColumn, wxString& sortDirection,
                       wxString& orderBy);
