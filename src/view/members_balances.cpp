// The balances of a set of accounts: the sums of the balance grid over all of them at once.
#include "view/members_balances.h"
#include "store/money_rows.h"

#include <wx/wxsqlite3.h>

MembersBalances ComputeMembersBalances(wxSQLite3Database& annualBase, const std::vector<wxString>& accounts,
                                       int64_t openingBalance, const wxString& today)
{
    MembersBalances balances;
    balances.reconciled = openingBalance;
    balances.projected = openingBalance;
    if (accounts.empty())
        return balances;

    // The conditions are those of the single-account balance queries: a NULL mark, date or
    // nature matches none of them, as there.
    wxString sql =
        "SELECT "
        "SUM(CASE WHEN Rapprochement != '' AND DebitCredit = 'D' THEN Montant END), "
        "SUM(CASE WHEN Rapprochement != '' AND DebitCredit = 'C' THEN Montant END), "
        "SUM(CASE WHEN Rapprochement = '' AND DateOperation <= ?1 AND DebitCredit = 'D' THEN Montant END), "
        "SUM(CASE WHEN Rapprochement = '' AND DateOperation <= ?1 AND DebitCredit = 'C' THEN Montant END), "
        "SUM(CASE WHEN Rapprochement = '' AND DateOperation > ?1 AND DebitCredit = 'D' THEN Montant END), "
        "SUM(CASE WHEN Rapprochement = '' AND DateOperation > ?1 AND DebitCredit = 'C' THEN Montant END) "
        "FROM Mouvements WHERE " + wxString(kAccountMoneyRows) + " AND Compte IN (";
    for (size_t i = 0; i < accounts.size(); ++i)
        sql += i == 0 ? "?" : ",?";
    sql += ")";

    wxSQLite3Statement query = annualBase.PrepareStatement(sql);
    query.Bind(1, today);
    for (size_t i = 0; i < accounts.size(); ++i)
        query.Bind(static_cast<int>(i) + 2, accounts[i]);
    wxSQLite3ResultSet sums = query.ExecuteQuery();
    if (!sums.NextRow())
        return balances;
    auto sum = [&sums](int column) { return static_cast<int64_t>(sums.GetInt64(column, 0).GetValue()); };

    balances.reconciled = openingBalance + sum(1) - sum(0);
    balances.openToDate = sum(2) - sum(3);
    balances.openFuture = sum(4) - sum(5);
    balances.projected = balances.reconciled - balances.openToDate - balances.openFuture;
    return balances;
}
