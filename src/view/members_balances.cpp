// The balances of a set of accounts: the sums of the balance grid over all of them at once.
#include "view/members_balances.h"
#include "store/money_rows.h"

#include <wx/wxsqlite3.h>

namespace {

MembersBalances BalancesPass(wxSQLite3Database& annualBase, const std::vector<wxString>& accounts,
                             int64_t openingBalance, const wxString& today, const wxString& cutoff,
                             int64_t* rowsAfterCutoff)
{
    MembersBalances balances;
    balances.reconciled = openingBalance;
    balances.projected = openingBalance;
    if (accounts.empty())
        return balances;

    // The conditions are those of the single-account balance queries: a NULL mark, date or
    // nature matches none of them, as there. The money rows are chosen inside each sum, so that
    // the same pass can count the rows of every nature past a cut-off.
    const wxString when = "SUM(CASE WHEN " + wxString(kAccountMoneyRows) + " AND ";
    wxString sql =
        "SELECT " +
        when + "Rapprochement != '' AND DebitCredit = 'D' THEN Montant END), " +
        when + "Rapprochement != '' AND DebitCredit = 'C' THEN Montant END), " +
        when + "Rapprochement = '' AND DateOperation <= ?1 AND DebitCredit = 'D' THEN Montant END), " +
        when + "Rapprochement = '' AND DateOperation <= ?1 AND DebitCredit = 'C' THEN Montant END), " +
        when + "Rapprochement = '' AND DateOperation > ?1 AND DebitCredit = 'D' THEN Montant END), " +
        when + "Rapprochement = '' AND DateOperation > ?1 AND DebitCredit = 'C' THEN Montant END)";
    if (rowsAfterCutoff != nullptr)
        sql += ", COUNT(CASE WHEN DateOperation > ?2 THEN 1 END)";
    sql += " FROM Mouvements WHERE Compte IN (";
    const int first = rowsAfterCutoff != nullptr ? 3 : 2;
    for (size_t i = 0; i < accounts.size(); ++i)
        sql += i == 0 ? "?" : ",?";
    sql += ")";

    wxSQLite3Statement query = annualBase.PrepareStatement(sql);
    query.Bind(1, today);
    if (rowsAfterCutoff != nullptr)
        query.Bind(2, cutoff);
    for (size_t i = 0; i < accounts.size(); ++i)
        query.Bind(static_cast<int>(i) + first, accounts[i]);
    wxSQLite3ResultSet sums = query.ExecuteQuery();
    if (!sums.NextRow())
        return balances;
    auto sum = [&sums](int column) { return static_cast<int64_t>(sums.GetInt64(column, 0).GetValue()); };

    balances.reconciled = openingBalance + sum(1) - sum(0);
    balances.openToDate = sum(2) - sum(3);
    balances.openFuture = sum(4) - sum(5);
    balances.projected = balances.reconciled - balances.openToDate - balances.openFuture;
    if (rowsAfterCutoff != nullptr)
        *rowsAfterCutoff = sum(6);
    return balances;
}

} // namespace

MembersBalances ComputeMembersBalances(wxSQLite3Database& annualBase, const std::vector<wxString>& accounts,
                                       int64_t openingBalance, const wxString& today)
{
    return BalancesPass(annualBase, accounts, openingBalance, today, wxString(), nullptr);
}

MembersBalances ComputeMembersBalances(wxSQLite3Database& annualBase, const std::vector<wxString>& accounts,
                                       int64_t openingBalance, const wxString& today, const wxString& cutoff,
                                       int64_t& rowsAfterCutoff)
{
    rowsAfterCutoff = 0;
    return BalancesPass(annualBase, accounts, openingBalance, today, cutoff, &rowsAfterCutoff);
}
