// The running-balances row under a report's totals.
#include "reports/report_balances.h"

#include <wx/wxsqlite3.h>

#include "store/amounts.h"

namespace {

wxString BalanceText(int64_t cents, bool comma)
{
    return cents == 0 ? wxString(comma ? "0,00" : "0.00") : FormatAmount(cents, comma);
}

} // namespace

ReportBalanceTexts ReportRunningBalances(const ReportState& state, int64_t openingBalance, bool comma)
{
    ReportBalanceTexts texts;
    texts.opening = "(" + BalanceText(openingBalance, comma) + ")";
    int64_t balance = openingBalance;
    for (size_t column = 1; column < state.monthOfColumn.size(); ++column) {
        const int slot = state.monthOfColumn[column];
        if (slot >= 0 && slot < kReportSlots)
            balance += state.columnTotals[static_cast<size_t>(slot)];
        texts.months.push_back(BalanceText(balance, comma));
    }
    return texts;
}

int64_t ReportOpeningBalance(wxSQLite3Database& annualBase, const ReportSelection& accounts)
{
    wxString sql = "SELECT IFNULL(SUM(SoldeInitial), 0) FROM ComptesCourants";
    wxArrayString values;
    if (accounts.kind == ReportSelection::Kind::One) {
        sql += " WHERE Compte = ?";
        values.push_back(accounts.name);
    } else if (accounts.kind == ReportSelection::Kind::Group) {
        if (accounts.members.empty())
            return 0;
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
    return row.NextRow() ? row.GetInt64(0).GetValue() : 0;
}
