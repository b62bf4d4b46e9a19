// The four balances of a displayed account: computed from the base, kept up to date after one edit,
// and the figures a change of rows moves.
#pragma once

#include <cstdint>
#include <optional>

#include <wx/string.h>

#include "store/civil_dates.h"
#include "store/display_cutoff_date.h"
#include "store/money.h"

class wxSQLite3Database;

// All in cents, 64-bit.
struct Balances {
    Money openToDate; // debits minus credits of the open rows (empty mark) dated up to today
    Money openFuture; // the same for the open rows dated after today
    Money projected;  // reconciled minus openToDate minus openFuture
    Money reconciled; // opening balance plus credits minus debits of the rows with a mark

    bool operator==(const Balances&) const = default;
};

// The displayed account's figures that a change of rows moves.
struct DisplayFigures {
    Balances balances;
    Money cardUsage;
    int tickedCount = 0;    // rows marked "r"
    int validatedCount = 0; // rows whose mark begins with "R"
};

// The balances of the account from table Mouvements. A 'Detail' line never counts; any mark
// ('r' as well as 'R...') counts as reconciled. A database error propagates.
Balances ComputeBalances(wxSQLite3Database& base, const wxString& account, const CivilDate& today,
                         Money openingBalance);

// One row as the balances see it.
struct BalanceRow {
    Money amount;             // the size
    wxString direction;       // "D" a debit, "C" a credit; any other value counts nothing
    wxString mark;            // Rapprochement
    // DateOperation as the base holds it, compared as text with today's and the cut-off's stored
    // forms, as the base's own queries compare it: a malformed one counts where its text falls.
    wxString operationDateAsStored;
    wxString nature;          // a "Detail" line counts nothing
};

// The balances after one row came into Mouvements. A row dated after `cutoff` is moved out of
// Mouvements by the redisplay that follows the entry, so it counts nothing: pass the cut-off of
// that redisplay (`RedisplayCutoff`), or none when the row will stay in Mouvements.
// Returns true when a balance changed (the labels are then to be rewritten).
bool BalancesAfterInsert(Balances& balances, const BalanceRow& row, const CivilDate& today,
                         const DisplayCutoff& cutoff);
// The balances after one row left Mouvements.
bool BalancesAfterRemoval(Balances& balances, const BalanceRow& row, const CivilDate& today);
// The balances after a row was changed in place: the row as it was is taken out and the row as it
// is now is put in, so a change of date across today, of direction or of mark counts right.
bool BalancesAfterModification(Balances& balances, const BalanceRow& before, const BalanceRow& after,
                               const CivilDate& today);
