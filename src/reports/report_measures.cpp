// Column widths and row height of the report grids, from text extents measured in the dialog font.
#include "reports/report_measures.h"

#include <algorithm>
#include <initializer_list>

#include <wx/translation.h>

#include "reports/budget_lines.h"
#include "reports/report_balances.h"
#include "reports/report_table_layout.h"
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
    Money lowest;
    Money highest;
    void Add(Money value)
    {
        lowest = any ? std::min(lowest, value) : value;
        highest = any ? std::max(highest, value) : value;
        any = true;
    }
    template <typename Values> void AddAll(const Values& values)
    {
        for (const Money value : values)
            Add(value);
    }
};

} // namespace

ReportFigureTexts ReportWidestFigures(const ReportState& state, Money openingBalance, bool comma)
{
    Extremes amounts;
    for (const ReportSlotAmounts* slots :
         {&state.categories.rowAmounts, &state.categories.mainCategoryAmounts, &state.parties.debitAmounts, &state.parties.creditAmounts})
        for (const std::vector<Money>& slot : *slots)
            amounts.AddAll(slot);
    amounts.AddAll(state.categories.columnTotals);
    amounts.AddAll(state.parties.debitTotals);
    amounts.AddAll(state.parties.creditTotals);
    for (int slot = 0; slot < kReportSlots; ++slot)
        amounts.Add(state.parties.creditTotals[slot] - state.parties.debitTotals[slot]);
    // The running balances under the totals row, month after month as the columns go.
    Money balance = openingBalance;
    amounts.Add(balance);
    for (size_t column = 1; column < state.exercise.monthOfColumn.size(); ++column) {
        const int slot = state.exercise.monthOfColumn[column];
        if (slot >= 0 && slot < kReportSlots) {
            balance += state.categories.columnTotals[static_cast<size_t>(slot)];
            amounts.Add(balance);
        }
    }

    Extremes budget;
    budget.AddAll(state.budget.amounts);
    budget.AddAll(state.budget.margins);
    for (const Money total : {state.budget.receiptTotal, state.budget.expenditureTotal, state.budget.marginTotal})
        budget.Add(total);

    ReportFigureTexts texts;
    if (amounts.any)
        for (const Money value : {amounts.lowest, amounts.highest})
            texts.amounts.push_back(MoneyTextOrBlank(value, comma));
    if (budget.any)
        for (const Money value : {budget.lowest, budget.highest})
            texts.budget.push_back(WholeUnitsText(value));
    return texts;
}

namespace {

template <typename Texts> int Widest(const TextMeasure& measure, const Texts& texts)
{
    int widest = 0;
    for (const wxString& text : texts)
        widest = std::max(widest, measure(text).width);
    return widest;
}

int Widest(const TextMeasure& measure, std::initializer_list<wxString> texts)
{
    return Widest<std::initializer_list<wxString>>(measure, texts);
}

} // namespace

ReportTextWidths ReportWidthsForTexts(const ReportState& state, const wxArrayString& monthNames,
                                      const wxString& indent, Money openingBalance, bool comma,
                                      const ReportTextWidths& given, const TextMeasure& measure,
                                      const TextMeasure& legend)
{
    // Closer than two blanks, two texts side by side read as one.
    const int gap = measure("  ").width;
    const auto monthName = [&](int slot) { return ReportSlotName(state, monthNames, slot); };
    const int months = static_cast<int>(state.exercise.monthOfColumn.size()) - 1;
    ReportTextWidths widths = given;

    // The headings, centred over their cells; the figures widened the cells to their own room.
    if (state.byThirdParty) {
        // A month (and the exercise) spans a debit and a credit cell.
        wxArrayString spans;
        spans.push_back(wxGetTranslation("Exercise"));
        for (int k = 0; k < months; ++k)
            spans.push_back(monthName(state.exercise.monthOfColumn[static_cast<size_t>(k) + 1]));
        widths.columnWidth = std::max(widths.columnWidth, (Widest(measure, spans) + gap + 1) / 2);
        widths.columnWidth = std::max(
            widths.columnWidth, Widest(measure, {wxGetTranslation("Debit"), wxGetTranslation("Credit")}) + gap);
    } else {
        wxArrayString cells;
        for (int k = 0; k < months; ++k)
            cells.push_back(ReportColumnHeading(state, monthNames, k));
        cells.push_back(state.budgetMode ? wxString(wxGetTranslation("Exercise")) : monthName(0));
        widths.columnWidth = std::max(widths.columnWidth, Widest(measure, cells) + gap);
    }
    if (!state.byThirdParty) {
        // The opening balance sits in the exercise cell as a figure does: 5 pixels inside its right
        // edge, a few more before it.
        const wxString opening =
            ReportOpeningBalanceText(ReportRunningBalances(state, openingBalance).opening, comma);
        widths.columnWidth = std::max(widths.columnWidth, measure(opening).width + 11);
    }
    if (state.budgetMode) {
        const int heading =
            Widest(measure, {wxGetTranslation("Expenditure"), wxGetTranslation("Receipt"), wxGetTranslation("Margin")});
        widths.budgetColumnWidth = std::max({widths.budgetColumnWidth, widths.columnWidth * 9 / 10, heading + gap,
                                             (measure("Budget").width + gap + 2) / 3});
    }

    // The names, from 5 pixels in (20 in the report by third party), end a gap before the cells.
    wxArrayString names;
    names.push_back(wxGetTranslation("Totals"));
    const wxArrayString& rows =
        state.byThirdParty ? state.parties.thirdParties : (state.budgetMode ? state.budget.rows : state.categories.rowLabels);
    for (const wxString& row : rows)
        names.push_back(state.byThirdParty ? row : ReportRowText(row, indent));
    const int nameStart = state.byThirdParty ? 20 : 5;
    widths.labelColumnWidth = std::max(widths.labelColumnWidth, nameStart + Widest(measure, names) + gap);
    if (state.byThirdParty)
        return widths;

    // The hint, centred over the name column, a gap from either side.
    const int hint =
        Widest(legend, {wxGetTranslation("Click a label to change"), wxGetTranslation("the level of details")});
    widths.labelColumnWidth = std::max(widths.labelColumnWidth, hint + 2 * gap);
    // The running balances' label, under the totals.
    const int label = measure(wxGetTranslation("Running balances (At start of exercise)")).width;
    if (state.budgetMode) {
        // It runs over its row's empty budget cells up to the exercise cell, which starts L + 3d + 15
        // from the left.
        widths.labelColumnWidth =
            std::max(widths.labelColumnWidth, 5 + label + gap - 3 * widths.budgetColumnWidth - 15);
    } else {
        widths.labelColumnWidth = std::max(widths.labelColumnWidth, 5 + label + gap);
    }
    return widths;
}
