// The running-balances row under a report's totals.
#include "reports/report_balances.h"

#include <wx/wxsqlite3.h>


// Turns an opening balance and the report's column totals into running balances, and formats both
// as text. ReportOpeningBalance adds up the SoldeInitial of the covered accounts, and that sum
// starts ReportRunningBalances. With an opening of 100 and month totals of +50 and -30, the months
// read 150 and 120.
ReportBalances ReportRunningBalances(const ReportState& state, Money openingBalance)
{
    ReportBalances balances;
    balances.opening = openingBalance;
    Money balance = openingBalance;
    for (size_t column = 1; column < state.exercise.monthOfColumn.size(); ++column) {
        const int slot = state.exercise.monthOfColumn[column];
        if (slot >= 0 && slot < kReportSlots)
            balance += state.categories.columnTotals[static_cast<size_t>(slot)];
        // Pushed even when the slot is out of range, so the list keeps one entry per month column
        // and that column repeats the balance before it.
        balances.months.push_back(balance);
    }
    return balances;
}

wxString ReportOpeningBalanceText(Money opening, bool comma)
{
    return "(" + ReportBalanceText(opening, comma) + ")";
}

wxString ReportBalanceText(Money balance, bool comma)
{
    return MoneyText(balance, comma);
}

Money ReportOpeningBalance(wxSQLite3Database& annualBase, const ReportSelection& accounts)
{
    wxString sql = "SELECT IFNULL(SUM(SoldeInitial), 0) FROM ComptesCourants";
    wxArrayString values;
    if (accounts.kind == ReportSelection::Kind::One) {
        sql += " WHERE Compte = ?";
        values.push_back(accounts.name);
    } else if (accounts.kind == ReportSelection::Kind::Group) {
        // A group without members covers no account, so it starts at nought without a query.
        if (accounts.members.empty())
            return Money();
        wxString list;
        for (const wxString& member : accounts.members) {
            list += list.empty() ? "?" : ", ?";
            values.push_back(member);
        }
        sql += " WHERE Compte IN (" + list + ")";
    }
    wxSQLite3Statement query = annualBase.PrepareStatement(sql);
    for (size_t i = 0; i < values.size(); ++i)
        query.Bind(static_cast<int>(i + 1), values[i]);
    wxSQLite3ResultSet row = query.ExecuteQuery();
    return row.NextRow() ? StoredMoney(row, 0) : Money();
}
