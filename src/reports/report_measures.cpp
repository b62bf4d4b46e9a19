// Column widths and row height of the report grids, from text extents measured in the dialog font.
#include "reports/report_measures.h"

#include <algorithm>

#include <wx/translation.h>

#include "store/amounts.h"

ReportMeasures MeasureReportColumns(const wxArrayString& categories, const wxArrayString& thirdParties,
                                    int screenWidth, const TextMeasure& measure)
{
    ReportMeasures result;

    // A "main:sub" category is drawn on two lines in the reports, so each part is measured alone.
    int widest = 0;
    const wxString allAccounts = wxGetTranslation("All accounts");
    for (const wxString& category : categories) {
        const int colon = category.Find(':');
        if (colon != wxNOT_FOUND) {
            widest = std::max(widest, measure(category.Left(colon + 1)).width);
            widest = std::max(widest, measure(category.Mid(colon + 1)).width);
        } else {
            widest = std::max(widest, measure(category).width);
        }
        widest = std::max(widest, measure(allAccounts).width);
    }
    result.categoryColumnWidth = widest + widest / 5;

    const TextExtent december = measure(wxGetTranslation("December"));
    result.reportRowHeight = december.height + 5;
    result.monthColumnWidth = (screenWidth - result.categoryColumnWidth) / kReportValueColumns;

    int widestThirdParty = 0;
    for (const wxString& name : thirdParties)
        widestThirdParty = std::max(widestThirdParty, measure(name).width);
    result.thirdPartyColumnWidth = widestThirdParty + 10;
    return result;
}

namespace {

// Keeps the extremes of the values it is shown: the ones written with the most characters.
struct Extremes {
    bool any = false;
    int64_t lowest = 0;
    int64_t highest = 0;
    void Add(int64_t value)
    {
        lowest = any ? std::min(lowest, value) : value;
        highest = any ? std::max(highest, value) : value;
        any = true;
    }
    template <typename Values> void AddAll(const Values& values)
    {
        for (const int64_t value : values)
            Add(value);
    }
};

} // namespace

ReportFigureTexts ReportWidestFigures(const ReportState& state, int64_t openingBalance, bool comma)
{
    Extremes amounts;
    for (const ReportSlotAmounts* slots :
         {&state.rowAmounts, &state.mainCategoryAmounts, &state.debitAmounts, &state.creditAmounts})
        for (const std::vector<int64_t>& slot : *slots)
            amounts.AddAll(slot);
    amounts.AddAll(state.columnTotals);
    amounts.AddAll(state.debitTotals);
    amounts.AddAll(state.creditTotals);
    for (int slot = 0; slot < kReportSlots; ++slot)
        amounts.Add(state.creditTotals[slot] - state.debitTotals[slot]);
    // The running balances under the totals row, month after month as the columns go.
    int64_t balance = openingBalance;
    amounts.Add(balance);
    for (size_t column = 1; column < state.monthOfColumn.size(); ++column) {
        const int slot = state.monthOfColumn[column];
        if (slot >= 0 && slot < kReportSlots) {
            balance += state.columnTotals[static_cast<size_t>(slot)];
            amounts.Add(balance);
        }
    }

    Extremes budget;
    budget.AddAll(state.budgetAmounts);
    budget.AddAll(state.budgetMargins);
    for (const int64_t total : {state.budgetReceiptTotal, state.budgetExpenditureTotal, state.budgetMarginTotal})
        budget.Add(total);

    ReportFigureTexts texts;
    if (amounts.any)
        for (const int64_t value : {amounts.lowest, amounts.highest})
            texts.amounts.push_back(FormatAmount(value, comma));
    if (budget.any)
        for (const int64_t value : {budget.lowest, budget.highest})
            texts.budget.push_back(wxString::Format("%lld", static_cast<long long>(value)));
    return texts;
}
