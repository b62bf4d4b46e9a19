// Widths and height of the report grids measured from the category and third-party lists.
#include <gtest/gtest.h>

#include <vector>

#include "reports/report_measures.h"
#include "reports/report_table_layout.h"
#include "support/values.h"

namespace {

// Every character 7 pixels wide, every text 13 pixels high; the texts measured are kept.
struct FixedWidthMeasure {
    std::vector<wxString>* measured;
    TextExtent operator()(const wxString& text) const
    {
        measured->push_back(text);
        return {static_cast<int>(text.length()) * 7, 13};
    }
};

TEST(ReportMeasures, EmptyListsGiveZeroCategoryWidthAndTenForThirdParties)
{
    std::vector<wxString> measured;
    const ReportMeasures m = MeasureReportColumns(wxArrayString(), wxArrayString(), 1280, FixedWidthMeasure{&measured});
    EXPECT_EQ(m.categoryColumnWidth, 0);
    EXPECT_EQ(m.monthColumnWidth, 1280 / 17);
    EXPECT_EQ(m.reportRowHeight, 18);
    EXPECT_EQ(m.thirdPartyColumnWidth, 10);
    // "All accounts" is measured only alongside a category.
    EXPECT_EQ(std::count(measured.begin(), measured.end(), wxString("All accounts")), 0);
}

TEST(ReportMeasures, CategoryWithAColonIsMeasuredAsItsTwoParts)
{
    std::vector<wxString> measured;
    const wxArrayString categories = TextArray({"Food", "Household:Electricity and gas"});
    const ReportMeasures m = MeasureReportColumns(categories, wxArrayString(), 1366, FixedWidthMeasure{&measured});
    EXPECT_NE(std::find(measured.begin(), measured.end(), wxString("Household:")), measured.end());
    EXPECT_NE(std::find(measured.begin(), measured.end(), wxString("Electricity and gas")), measured.end());
    EXPECT_EQ(std::find(measured.begin(), measured.end(), wxString("Household:Electricity and gas")), measured.end());
    // Widest part: "Electricity and gas", 19 x 7 = 133; plus a fifth: 159.
    EXPECT_EQ(m.categoryColumnWidth, 133 + 133 / 5);
    EXPECT_EQ(m.monthColumnWidth, (1366 - 159) / 17);
}

TEST(ReportMeasures, AllAccountsWidensShortCategoriesAndOnlyTheFirstColonSplits)
{
    std::vector<wxString> measured;
    const wxArrayString categories = TextArray({"Car:Fuel:Diesel"});
    const wxArrayString thirdParties = TextArray({"Baker", "Municipal swimming pool"});
    const ReportMeasures m = MeasureReportColumns(categories, thirdParties, 1920, FixedWidthMeasure{&measured});
    EXPECT_NE(std::find(measured.begin(), measured.end(), wxString("Fuel:Diesel")), measured.end());
    // "All accounts": 12 x 7 = 84 beats "Car:" and "Fuel:Diesel" (77).
    EXPECT_EQ(m.categoryColumnWidth, 84 + 84 / 5);
    EXPECT_EQ(m.thirdPartyColumnWidth, 23 * 7 + 10);
}

// The figures that take the most room: the running balance climbs past every monthly figure, and a
// large debit is the widest negative; budget lines are whole units.
TEST(ReportMeasures, WidestFiguresIncludeTheRunningBalanceAndTheLargestDebit)
{
    ReportState state;
    state.exercise.monthOfColumn = {0, 7, 8, 9}; // a July-to-September exercise
    state.categories.rowAmounts[7] = {98765432_cents, -12345678_cents};
    state.categories.rowAmounts[8] = {98765432_cents};
    state.categories.rowAmounts[9] = {98765432_cents};
    for (const int slot : {7, 8, 9})
        state.categories.columnTotals[static_cast<size_t>(slot)] = 98765432_cents;
    state.budget.amounts = {-123456_units, 42_units};
    // 100 000,00 opening, then three months of 987 654,32: 3 062 962,96 at the end.
    const ReportFigureTexts texts = ReportWidestFigures(state, 10000000_cents, true);
    EXPECT_EQ(texts.amounts, TextArray({"-123456,78", "3062962,96"}));
    EXPECT_EQ(texts.budget, TextArray({"-123456", "42"}));
    const ReportFigureTexts point = ReportWidestFigures(state, 10000000_cents, false);
    EXPECT_EQ(point.amounts[1], "3062962.96");
}

// The running balance starts from the accounts' opening balances, which a base may hold past what a
// field takes: a balance past 64 bits of cents is refused, the report with it, rather than wrapped.
TEST(ReportMeasures, ARunningBalancePastWhatTheBooksHoldIsRefused)
{
    ReportState state;
    state.exercise.monthOfColumn = {0, 1, 2};
    state.categories.columnTotals[1] = Money(INT64_C(5000000000000000000));
    state.categories.columnTotals[2] = -Money(INT64_C(5000000000000000000));
    // Up in January, back down in February: the last balance would fit, January's does not.
    EXPECT_THROW(ReportWidestFigures(state, Money(INT64_C(5000000000000000000)), true), MoneyOverflow);
    const ReportFigureTexts texts = ReportWidestFigures(state, Money(INT64_C(4000000000000000000)), true);
    EXPECT_EQ(texts.amounts, TextArray({"-50000000000000000,00", "90000000000000000,00"}));
}

// The widths a table's own texts need, every character of the report's font 7 pixels wide and of
// the hint's smaller font 6: two blanks, the gap between neighbours, are 14.
struct TextWidthsCase {
    const char* name;
    bool budget;
    bool byThirdParty;
    std::vector<const char*> rows;
    ReportTextWidths given;
    ReportTextWidths expected;
};

const TextWidthsCase kTextWidthsCases[] = {
    // "September" (63) + 14 over the cells; "Expenditure" (77) + 14 over a budget column; the hint's
    // "Click a label to change" (23 x 6 = 138) with 14 on either side over the names, wider than
    // "Totals" (5 + 42 + 14) and than the running balances' label (5 + 273 + 14 - 3 x 91 - 15).
    {"budget_of_short_names", true, false, {"Food", "Rent"}, {60, 0, 0}, {77, 166, 91}},
    // The category report's names leave room for the running balances' label: 5 + 273 + 14.
    {"category_of_short_names", false, false, {"Food", "Rent"}, {60, 100, 0}, {77, 292, 0}},
    // A sub-category shows as the indent and its own part: 46 characters, 5 + 322 + 14.
    {"sub_category_shown_indented", false, false, {"Food", "Food:Restaurants, cafés and bars of the old town"},
     {60, 100, 0}, {77, 341, 0}},
    // A third party is written whole from 20 pixels in, its colon kept: 20 + 210 + 14. A month
    // spans two cells: "September" + 14 needs 39 of each, "Credit" + 14 needs 56; 60 given.
    {"third_party_with_a_colon", false, true, {"Association des amis:du moulin", "Totals"}, {60, 0, 0}, {60, 244, 0}},
    // Wider than the texts need: kept.
    {"wider_given_kept", false, false, {"Food"}, {90, 300, 0}, {90, 300, 0}},
};

void PrintTo(const TextWidthsCase& c, std::ostream* out) { *out << c.name; }

class ReportTextWidthsTest : public ::testing::TestWithParam<TextWidthsCase> {};

TEST_P(ReportTextWidthsTest, ColumnsTakeTheRoomOfTheirTexts)
{
    const TextWidthsCase& c = GetParam();
    ReportState state;
    state.budgetMode = c.budget;
    state.byCategory = !c.byThirdParty;
    state.byThirdParty = c.byThirdParty;
    state.exercise.calendarExercise = true;
    state.exercise.monthOfColumn = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    wxArrayString& rows = c.byThirdParty ? state.parties.thirdParties : (c.budget ? state.budget.rows : state.categories.rowLabels);
    for (const char* row : c.rows)
        rows.push_back(wxString::FromUTF8(row));
    std::vector<wxString> measured;
    const TextMeasure legend = [](const wxString& text) { return TextExtent{static_cast<int>(text.length()) * 6, 11}; };
    const ReportTextWidths widths = ReportWidthsForTexts(state, ReportMonthNames(), "   ", Money(), false, c.given,
                                                         FixedWidthMeasure{&measured}, legend);
    EXPECT_EQ(widths.columnWidth, c.expected.columnWidth);
    EXPECT_EQ(widths.labelColumnWidth, c.expected.labelColumnWidth);
    EXPECT_EQ(widths.budgetColumnWidth, c.expected.budgetColumnWidth);
}

INSTANTIATE_TEST_SUITE_P(Tables, ReportTextWidthsTest, ::testing::ValuesIn(kTextWidthsCases),
                         [](const ::testing::TestParamInfo<TextWidthsCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
