// The Totals to-date switch of the account view: a click adds the row at a picked date or
// removes it, and the row's place comes back from the list fill.
#pragma once

#include <functional>
#include <optional>

#include <wx/string.h>

#include "view/transaction_rows.h"
#include "store/civil_dates.h"

// The message shown when the list is not sorted by transaction date.
wxString TotalsToDateSortMessage();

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

// One click on the caption. pickDate runs the date picker: the picked day, or std::nullopt when
// no date was chosen. reload redisplays the account, placing the row after the rows up to the
// last included day when there is one, and gives the row's index as the fill placed it (-1 none).
TotalsToDateOutcome ToggleTotalsToDate(long& totalsToDateRow, const wxString& sortColumn, TransactionRows& rows,
                                       const std::function<std::optional<CivilDate>()>& pickDate,
                                       const std::function<long(const std::optional<CivilDate>& lastIncluded)>& reload);
