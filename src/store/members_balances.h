// The four balances of one account or of several accounts taken together, from one query.
#pragma once

#include <cstdint>
#include <vector>

#include <wx/string.h>
#include "store/civil_dates.h"
#include "store/display_cutoff_date.h"
#include "store/money.h"

class wxSQLite3Database;

// Cents. openToDate and openFuture count debits positive; reconciled and projected count credits
// positive, as the balance grid shows them.
struct MembersBalances {
    Money openToDate;  // open rows (empty mark) dated up to today
    Money openFuture;  // open rows dated after today
    Money projected;   // reconciled - openToDate - openFuture
    Money reconciled;  // openingBalance + credits - debits of the rows with a mark
    bool operator==(const MembersBalances&) const = default;
};

// The Mouvements rows of every listed account count once ('Detail' rows never: their summary row
// counts). openingBalance is the sum of the accounts' SoldeInitial. No account gives the opening
// balance as reconciled and zero elsewhere. A database error propagates.
MembersBalances ComputeMembersBalances(wxSQLite3Database& annualBase, const std::vector<wxString>& accounts,
                                       Money openingBalance, const CivilDate& today);
// The same balances and, from the same pass over the rows, the number of the accounts' rows of any
// nature dated after `cutoff` (those a display cut-off moves out).
MembersBalances ComputeMembersBalances(wxSQLite3Database& annualBase, const std::vector<wxString>& accounts,
                                       Money openingBalance, const CivilDate& today, const DisplayCutoff& cutoff,
                                       int64_t& rowsAfterCutoff);
