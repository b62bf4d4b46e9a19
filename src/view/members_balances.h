// The four balances of one account or of several accounts taken together, from one query.
#pragma once

#include <cstdint>
#include <vector>

#include <wx/string.h>

class wxSQLite3Database;

// Cents. openToDate and openFuture count debits positive; reconciled and projected count credits
// positive, as the balance grid shows them.
struct MembersBalances {
    int64_t openToDate = 0;  // open rows (empty mark) dated up to today
    int64_t openFuture = 0;  // open rows dated after today
    int64_t projected = 0;   // reconciled - openToDate - openFuture
    int64_t reconciled = 0;  // openingBalance + credits - debits of the rows with a mark
    bool operator==(const MembersBalances&) const = default;
};

// The Mouvements rows of every listed account count once ('Detail' rows never: their summary row
// counts). openingBalance is the sum of the accounts' SoldeInitial. No account gives the opening
// balance as reconciled and zero elsewhere. A database error propagates.
MembersBalances ComputeMembersBalances(wxSQLite3Database& annualBase, const std::vector<wxString>& accounts,
                                       int64_t openingBalance, const wxString& today);
// The same balances and, from the same pass over the rows, the number of the accounts' rows of any
// nature dated after `cutoff` (those a display cut-off moves out).
MembersBalances ComputeMembersBalances(wxSQLite3Database& annualBase, const std::vector<wxString>& accounts,
                                       int64_t openingBalance, const wxString& today, const wxString& cutoff,
                                       int64_t& rowsAfterCutoff);
