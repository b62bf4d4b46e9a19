// A consolidated account shown as one list, with its members' balances together.
#include "view/consolidated_list.h"

#include <wx/wxsqlite3.h>

#include "store/date_period.h"
#include "store/money_rows.h"
#include "store/text_dates.h"
#include "view/account_list.h"

// Shows several accounts as one list: the base selects and sorts their rows together up to a bound
// date, and the fill runs one balance through them. LoadConsolidatedDisplay reads the consolidated
// account first, because its members and their summed opening balance feed the balances, the query
// and the fill alike.
CivilDate EndOfMonthBound(const CivilDate& today)
{
    return LastDayOfMonth(today.year, today.month);
}

wxSQLite3ResultSet QueryAccountsMovements(wxSQLite3Database& annualBase, const std::vector<wxString>& accounts,
                                          const CivilDate& latestDate, const wxString& orderBy)
{
    wxString conditions;
    for (size_t i = 0; i < accounts.size(); ++i)
        conditions += i == 0 ? "Compte=?" : " OR Compte=?";
    if (conditions.empty())
        conditions = "Compte=?";  // no account: matches no row
    // Account names and the date are bound, but an ORDER BY tail cannot be, so it is pasted after
    // CheckedOrderBy, which throws on a character it does not allow.
    wxSQLite3Statement query = annualBase.PrepareStatement(
        wxString("SELECT ") + kFillColumns + " FROM Mouvements WHERE (" + conditions +
        ") AND                   (" + kAccountMoneyRows + ") AND DateOperation <= ?  ORDER BY " + CheckedOrderBy(orderBy));
    // Parameters are numbered as they stand in the text, accounts first and the date last: with
    // two accounts the date is parameter 3. With no account, one value is still bound to the lone
    // placeholder and the date is parameter 2.
    int index = 1;
    for (const wxString& account : accounts)
        query.Bind(index++, account);
    if (accounts.empty())
        query.Bind(index++, wxString());
    query.Bind(index, StoredDate(latestDate));
    return query.ExecuteQuery();
}

std::optional<long> LoadAccountsRows(wxSQLite3Database& annualBase, const std::vector<wxString>& accounts,
                                     const CivilDate& latestDate, const wxString& orderBy, TransactionRows& rows,
                                     const FillTransactionListArgs& args, const TransactionListSettings& settings)
{
    wxSQLite3ResultSet movements = QueryAccountsMovements(annualBase, accounts, latestDate, orderBy);
    // ExecuteQuery has already stepped to the first row, so Eof can be asked before the fill
    // touches the list.
    if (movements.Eof())
        return std::nullopt;
    const long lastRow = FillTransactionList(rows, movements, args, settings);
    movements.Finalize();
    return lastRow;
}

ConsolidatedDisplay LoadConsolidatedDisplay(wxSQLite3Database& annualBase, const wxString& account,
                                            const CivilDate& today, const wxString& orderBy, TransactionRows& rows,
                                            FillTransactionListArgs args, const TransactionListSettings& settings)
{
    ConsolidatedDisplay display;
    display.account = ReadConsolidatedAccount(annualBase, account);
    display.balances =
        ComputeMembersBalances(annualBase, display.account.members, display.account.openingBalance, today);
    display.statementDay = SoleStatementDay(display.account.statementDays);
    // args is this function's own copy, so the fields set from here on do not reach the caller's
    // structure.
    args.openingBalance = display.account.openingBalance;
    // The sort column is the first word of the ORDER BY tail, which begins with a blank.
    args.sortColumn = orderBy.Mid(1).BeforeFirst(' ');
    args.showTotalsToDate = false;
    args.totalsToDateRow = nullptr;
    display.lastRow =
        LoadAccountsRows(annualBase, display.account.members, EndOfMonthBound(today), orderBy, rows, args, settings);
    return display;
}
