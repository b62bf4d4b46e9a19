// The running-balances row under a report's totals.
#include "reports/report_balances.h"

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
