// The Totals to-date switch of the account view: a click adds the row at a picked date or
// removes it, and the row's place comes back from the list fill.
#pragma once

#include <functional>
#include <optional>

#include <wx/string.h>

#include "view/transaction_rows.h"

// The message shown when the list is not sorted by transaction date.
wxString TotalsToDateSortMessage();

// The row number the fill wrote back into the bound: a decimal number only. A bound the fill
// left as it was (a date after every transaction), or an empty one, gives -1.
long TotalsToDateRowFromBound(const wxString& bound);

// Removes the Totals to-date row and sets totalsToDateRow to -1. The row is removed only when
// the row at that index is the Totals to-date row; a stale index (the list was reloaded since)
// removes nothing. True when a row went.
bool RemoveTotalsToDateRow(TransactionRows& rows, long& totalsToDateRow);

enum class TotalsToDateOutcome {
    SortMessage,  // not sorted by date: the caller shows TotalsToDateSortMessage(), nothing changed
    Removed,      // the row that was shown is gone
    Shown,        // the list was reloaded with the row at totalsToDateRow
    NotShown,     // the list was reloaded without the row (no date picked, or none after it)
};

// One click on the caption. pickDate runs the date picker: the picked "YYYY-MM-DD", or
// std::nullopt when no date was chosen. reload redisplays the account, placing the row when its
// argument is true, with lastIncludedDate as the fill's bound (which the fill rewrites).
TotalsToDateOutcome ToggleTotalsToDate(wxString& lastIncludedDate, long& totalsToDateRow,
                                       const wxString& sortColumn, TransactionRows& rows,
                                       const std::function<std::optional<wxString>()>& pickDate,
                                       const std::function<void(bool showTotalsToDate)>& reload);
