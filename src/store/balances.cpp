// The balances of the displayed account, and their update after one edit.
#include "store/balances.h"

#include <wx/wxsqlite3.h>

#include "store/display_cutoff_date.h"
#include "store/members_balances.h"
#include "store/money_rows.h"
#include "store/text_dates.h"

namespace {

void Settle(Balances& balances)
{
    balances.projected = balances.reconciled - balances.openToDate - balances.openFuture;
}

// Adds (sign 1) or takes out (sign -1) what ComputeBalances counts for one row.
void Count(Balances& balances, const BalanceRow& row, const CivilDate& today, int sign)
{
    // ComputeBalances sums the directions 'D' and 'C' only.
    if (!CountsInAccount(row.nature) || (row.direction != "D" && row.direction != "C"))
        return;
    const bool debit = row.direction == "D";
    if (!row.mark.empty()) {
        balances.reconciled += (debit ? -row.amount : row.amount).Times(sign);
        return;
    }
    const Money change = (debit ? row.amount : -row.amount).Times(sign);
    if (row.operationDateAsStored > StoredDate(today))
        balances.openFuture += change;
    else
        balances.openToDate += change;
}

bool Changed(const Balances& before, const Balances& after)
{
    return !(before == after);
}

} // namespace

Balances ComputeBalances(wxSQLite3Database& base, const wxString& account, const CivilDate& today,
                         Money openingBalance)
{
    // One pass over the account's rows, as for a set of accounts.
    const MembersBalances sums = ComputeMembersBalances(base, {account}, openingBalance, today);
    Balances balances;
    balances.openToDate = sums.openToDate;
    balances.openFuture = sums.openFuture;
    balances.projected = sums.projected;
    balances.reconciled = sums.reconciled;
    return balances;
}

bool BalancesAfterInsert(Balances& balances, const BalanceRow& row, const CivilDate& today, const DisplayCutoff& cutoff)
{
    // Only a known cut-off sends rows out (see MoveNewRowsAfterCutoff).
    if (cutoff.IsKnown() && row.operationDateAsStored > CutoffBound(cutoff))
        return false;
    const Balances before = balances;
    Count(balances, row, today, 1);
    Settle(balances);
    return Changed(before, balances);
}

bool BalancesAfterRemoval(Balances& balances, const BalanceRow& row, const CivilDate& today)
{
    const Balances before = balances;
    Count(balances, row, today, -1);
    Settle(balances);
    return Changed(before, balances);
}

bool BalancesAfterModification(Balances& balances, const BalanceRow& before, const BalanceRow& after,
                               const CivilDate& today)
{
    const Balances previous = balances;
    Count(balances, before, today, -1);
    Count(balances, after, today, 1);
    Settle(balances);
    return Changed(previous, balances);
}
