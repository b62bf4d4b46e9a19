// The balances of a set of accounts: the sums of the balance grid over all of them at once.
#include "store/members_balances.h"
#include "store/money_rows.h"

#include <wx/wxsqlite3.h>

#include "store/text_dates.h"
#include "store/money.h"

namespace {

MembersBalances BalancesPass(wxSQLite3Database& annualBase, const std::vector<wxString>& accounts,
                             Money openingBalance, const CivilDate& today, const DisplayCutoff& cutoff,
                             int64_t* rowsAfterCutoff)
{
    MembersBalances balances;
    balances.reconciled = openingBalance;
    balances.projected = openingBalance;
    if (accounts.empty())
        return balances;

    // Each money row's signed amount (a credit up, a debit down, any other direction nothing) is
    // worked out once in the expression and summed by where the row stands: three sums, not six
    // conditions tested again on every row. A NULL mark or date matches none of them, as in the
    // single-account queries. The money rows are chosen inside the amount, so that the same pass
    // can count the rows of every nature past a cut-off.
    const wxString amount = wxString("CASE WHEN ") + kAccountMoneyRows +
                            " THEN CASE DebitCredit WHEN 'C' THEN Montant WHEN 'D' THEN -Montant END END";
    wxString sql = "SELECT SUM(CASE WHEN Rapprochement != '' THEN " + amount + " END), " +
                   "SUM(CASE WHEN Rapprochement = '' AND DateOperation <= ?1 THEN " + amount + " END), " +
                   "SUM(CASE WHEN Rapprochement = '' AND DateOperation > ?1 THEN " + amount + " END)";
    if (rowsAfterCutoff != nullptr)
        sql += ", COUNT(CASE WHEN DateOperation > ?2 THEN 1 END)";
    sql += " FROM Mouvements WHERE Compte IN (";
    const int first = rowsAfterCutoff != nullptr ? 3 : 2;
    for (size_t i = 0; i < accounts.size(); ++i)
        sql += i == 0 ? "?" : ",?";
    sql += ")";

    wxSQLite3Statement query = annualBase.PrepareStatement(sql);
    query.Bind(1, StoredDate(today));
    if (rowsAfterCutoff != nullptr)
        query.Bind(2, CutoffBound(cutoff));
    for (size_t i = 0; i < accounts.size(); ++i)
        query.Bind(static_cast<int>(i) + first, accounts[i]);
    wxSQLite3ResultSet sums = query.ExecuteQuery();
    if (!sums.NextRow())
        return balances;
    balances.reconciled = openingBalance + StoredMoney(sums, 0);
    balances.openToDate = -StoredMoney(sums, 1);
    balances.openFuture = -StoredMoney(sums, 2);
    balances.projected = balances.reconciled - balances.openToDate - balances.openFuture;
    if (rowsAfterCutoff != nullptr)
        *rowsAfterCutoff = sums.GetInt64(3, 0).GetValue();
    return balances;
}

} // namespace

MembersBalances ComputeMembersBalances(wxSQLite3Database& annualBase, const std::vector<wxString>& accounts,
                                       Money openingBalance, const CivilDate& today)
{
    return BalancesPass(annualBase, accounts, openingBalance, today, DisplayCutoff::NotKnown(), nullptr);
}

MembersBalances ComputeMembersBalances(wxSQLite3Database& annualBase, const std::vector<wxString>& accounts,
                                       Money openingBalance, const CivilDate& today, const DisplayCutoff& cutoff,
                                       int64_t& rowsAfterCutoff)
{
    rowsAfterCutoff = 0;
    return BalancesPass(annualBase, accounts, openingBalance, today, cutoff, &rowsAfterCutoff);
}
