// Report table geometry: which cell or row a click at a scroll offset lands on, the month headings,
// the visible range and the level of details.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "reports/report_builder.h"
#include "reports/report_table_layout.h"
#include "support/values.h"
#include "view/annual_fixture.h"

namespace {

// Checks how positions on a drawn report table turn into report cells and rows, and the sizes,
// headings and visible range that go with them. The fixture's Build fills a ReportState from the
// base and then lays it out; that state and its layout are passed together to the hit tests, since
// one holds the rows and the other the pixel sizes. A column is a position from the left while a
// slot is a calendar month, so in this July-June exercise column 0 is slot 7. ToggleReportDetails
// changes the rows of a state in place without a new layout.
FixtureMovement M(const char* date, const char* debitCredit, long long amount, const wxString& thirdParty,
                  const wxString& category)
{
    FixtureMovement m;
    m.operationDate = date;
    m.debitCredit = debitCredit;
    m.amount = amount;
    m.thirdParty = thirdParty;
    m.category = category;
    return m;
}

// Cell width and row height given to the layouts. The expected positions are written as multiples
// of them, so a click at 8 * W + 3 is 3 pixels inside column 8.
constexpr int W = 50;
constexpr int H = 20;

class ReportTableLayoutTest : public AnnualBaseTest {
protected:
    void SetUp() override
    {
        AnnualBaseTest::SetUp();
        // Gives three category rows, one of them a sub-category, and three third parties, which
        // the click tables below refer to by row number.
        InsertMovements(base_, {M("2024-09-05", "D", 1000, "Baker", "Food"), M("2025-03-02", "C", 500, "Baker", "Food"),
                                M("2025-03-03", "D", 250, "Bistro", "Food:Restaurant"),
                                M("2024-07-10", "C", 9000, "Employer", "Salary")});
    }
    // A July 2024 to June 2025 exercise.
    ReportTableLayout Build(ReportState& state, int labelWidth = 100)
    {
        // The report is built first, because the layout works on the state it fills.
        EXPECT_EQ(BuildReport(state, base_, {}, 7, 6, 2024, 2025).outcome, ReportBuildOutcome::Built);
        return LayoutReportTable(state, W, H, labelWidth);
    }
};

TEST_F(ReportTableLayoutTest, CanvasClicksAtScrollOffsets)
{
    ReportState byCategory;
    byCategory.byCategory = true;
    const ReportTableLayout categories = Build(byCategory);
    ASSERT_EQ(byCategory.categories.rowCount, 3); // Food, Food:Restaurant, Salary
    ReportState byParty;
    byParty.byThirdParty = true;
    const ReportTableLayout parties = Build(byParty);
    // A third-party report counts its Totals among its rows, while a category report does not:
    // hence 4 rows here for three parties and 3 above for three categories.
    ASSERT_EQ(byParty.categories.rowCount, 4); // Baker, Bistro, Employer, Totals

    struct Case {
        const char* what;
        bool thirdParty;
        int clickX, clickY;   // in the canvas
        int scrollX, scrollY; // the table's view start, in scroll units
        // Horizontal units are a whole month: one cell by category, two by third party.
        std::optional<int> row, slot;
    };
    // Columns run from July, so column 8 is March (slot 3). Scrolled 3 months, x = 5 + 3 * 50 =
    // 155 falls in column 3, October. By third party a month is a debit and a credit cell, so
    // cells 4 and 5 are both September; scrolled 7 months, 160 + 7 * 100 = 860 is cell 17, the
    // credit of March. Totals, running balances and anything past the last month give no cell.
    const Case cases[] = {
        {"first cell", false, 1, 1, 0, 0, 0, 7},
        {"March, second row", false, 8 * W + 3, H + 2, 0, 0, 1, 3},
        {"scrolled 3 months right, 1 row down", false, 5, 5, 3, 1, 1, 10},
        {"scrolled to the last month", false, W - 1, 0, 11, 0, 0, 6},
        {"right of the last column", false, 12 * W, 0, 0, 0, std::nullopt, std::nullopt},
        {"scrolled past the last column", false, W, 0, 11, 0, std::nullopt, std::nullopt},
        {"the totals row", false, 0, 3 * H, 0, 0, std::nullopt, std::nullopt},
        {"the running balances", false, 0, 4 * H + 1, 0, 0, std::nullopt, std::nullopt},
        {"scrolled onto the totals row", false, 0, 1, 0, 3, std::nullopt, std::nullopt},
        {"debit of September", true, 4 * W + 1, 0, 0, 0, 0, 9},
        {"credit of September", true, 5 * W + 1, 0, 0, 0, 0, 9},
        {"credit of March scrolled 7 months", true, 3 * W + 10, H, 7, 1, 2, 3},
        {"third-party Totals row", true, 1, 3 * H + 1, 0, 0, std::nullopt, std::nullopt},
        {"right of the last third-party column", true, 24 * W, 0, 0, 0, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const ReportState& state = c.thirdParty ? byParty : byCategory;
        const ReportTableLayout& layout = c.thirdParty ? parties : categories;
        const int x = c.clickX + c.scrollX * layout.scrollUnitX;
        const int y = c.clickY + c.scrollY * layout.rowHeight;
        const std::optional<ReportCell> cell = ReportCellAt(state, layout, x, y);
        // Stops on a mismatch, since the lines below read the expected row and slot, which are
        // empty where no cell is expected.
        ASSERT_EQ(cell.has_value(), c.row.has_value()) << c.what;
        if (cell) {
            EXPECT_EQ(cell->row, *c.row) << c.what;
            EXPECT_EQ(cell->slot, *c.slot) << c.what;
        }
    }
}

// Left of the label width a click changes the level of details at whatever height, even below the
// last row. Beyond it lies the exercise column, one cell wide by category and two by third party,
// which gives corners of 150 + 50 and 80 + 100.
TEST_F(ReportTableLayoutTest, RowLabelClicksSplitLabelAndExerciseColumn)
{
    ReportState byCategory;
    byCategory.byCategory = true;
    const ReportTableLayout categories = Build(byCategory, 150);
    EXPECT_EQ(categories.cornerWidth, 150 + W);
    ReportState byParty;
    byParty.byThirdParty = true;
    const ReportTableLayout parties = Build(byParty, 80);
    EXPECT_EQ(parties.cornerWidth, 80 + 2 * W);

    using Kind = ReportLabelClick::Kind;
    struct Case {
        const char* what;
        bool thirdParty;
        int x, y;
        Kind kind;
        int row;
    };
    // With rows 20 high, y = 43 is row 2 and y = 60 is row 3, the totals, which opens nothing. x =
    // 79 is the last pixel of an 80 wide label column.
    const Case cases[] = {
        {"a name", false, 10, 5, Kind::LevelOfDetails, 0},
        {"below the last row, in the names", false, 10, 20 * H, Kind::LevelOfDetails, 0},
        {"exercise column, row 2", false, 150 + 1, 2 * H + 3, Kind::ExerciseRow, 2},
        {"exercise column, totals row", false, 150 + 1, 3 * H, Kind::Nothing, 0},
        {"debit of the exercise", true, 80 + 1, H, Kind::ExerciseRow, 1},
        {"credit of the exercise", true, 80 + W + 1, H, Kind::ExerciseRow, 1},
        {"third-party Totals", true, 80 + W + 1, 3 * H, Kind::Nothing, 0},
        {"third-party name", true, 79, 0, Kind::LevelOfDetails, 0},
    };
    for (const Case& c : cases) {
        const ReportLabelClick click =
            ReportLabelClickAt(c.thirdParty ? byParty : byCategory, c.thirdParty ? parties : categories, c.x, c.y);
        EXPECT_EQ(click.kind, c.kind) << c.what;
        // The row has a meaning just for a click in the exercise column.
        if (c.kind == Kind::ExerciseRow) {
            EXPECT_EQ(click.row, c.row) << c.what;
        }
    }
}

// No report is built here: these sizes come from the mode and the widths given. The budget corner
// is 50 + 15 + 120 + 3 * 45 = 320 wide and 3 * 20 + 5 = 65 high.
TEST_F(ReportTableLayoutTest, SizesPerMode)
{
    ReportState budget;
    budget.byCategory = budget.budgetMode = true;
    const ReportTableLayout layout = LayoutReportTable(budget, W, H, 120);
    EXPECT_EQ(layout.budgetColumnWidth, 45);
    EXPECT_EQ(layout.cornerWidth, W + 15 + 120 + 3 * 45);
    EXPECT_EQ(layout.cornerHeight, 3 * H + 5);
    EXPECT_EQ(layout.boxTop, 40);
    ReportState byCategory;
    byCategory.byCategory = true;
    EXPECT_EQ(LayoutReportTable(byCategory, W, 21, 120).cornerHeight, 10 + 42);
    // LayoutReportTable also stores the layout in the state: 120 for the labels plus 50 for the
    // exercise column.
    EXPECT_EQ(byCategory.table.cornerWidth, 170);
}

// The argument is a column and not a slot, so 8 is March. A fiscal heading is four letters of the
// month and two digits of its year, "Marc25"; a calendar one is the full name alone. Column 12 is
// past the last month and gives an empty text.
TEST_F(ReportTableLayoutTest, FiscalHeadingsCarryTheYear)
{
    ReportState state;
    state.byCategory = true;
    Build(state);
    const wxArrayString names = ReportMonthNames();
    EXPECT_EQ(ReportColumnHeading(state, names, 0), "July24");
    EXPECT_EQ(ReportColumnHeading(state, names, 2), "Sept24");
    EXPECT_EQ(ReportColumnHeading(state, names, 8), "Marc25");
    EXPECT_EQ(ReportColumnHeading(state, names, 11), "June25");
    EXPECT_EQ(ReportColumnHeading(state, names, 12), "");

    ReportState calendar;
    calendar.byCategory = true;
    ASSERT_EQ(BuildReport(calendar, base_, {}, 1, 12, 2025, 2025).outcome, ReportBuildOutcome::Built);
    EXPECT_EQ(ReportColumnHeading(calendar, names, 2), "March");
}

// The end column and end row are exclusive. A view of 2000 pixels would reach column 40 and is
// held to 12 months and 3 rows. The smaller view spans x 160 to 260, columns 3 to 5, and y 25 to
// 45, rows 1 and 2; cells partly in view count.
TEST_F(ReportTableLayoutTest, VisibleRangeStaysInsideTheReport)
{
    ReportState state;
    state.byCategory = true;
    const ReportTableLayout layout = Build(state);
    const ReportVisibleCells all = ReportVisibleRange(state, layout, 0, 0, 2000, 2000);
    EXPECT_EQ(all.firstColumn, 0);
    EXPECT_EQ(all.endColumn, 12);
    EXPECT_EQ(all.endRow, 3);
    const ReportVisibleCells part = ReportVisibleRange(state, layout, 3 * W + 10, H + 5, 2 * W, H);
    EXPECT_EQ(part.firstColumn, 3);
    EXPECT_EQ(part.endColumn, 6);
    EXPECT_EQ(part.firstRow, 1);
    EXPECT_EQ(part.endRow, 3);
}

TEST_F(ReportTableLayoutTest, LevelOfDetailsSwitchesRowsBackAndForth)
{
    ReportState state;
    state.byCategory = true;
    const ReportTableLayout layout = Build(state);
    ToggleReportDetails(state);
    EXPECT_FALSE(state.showSubcategories);
    EXPECT_EQ(state.categories.rowCount, 2);
    EXPECT_EQ(ReportShownRowName(state, 1), "Salary");
    // March of Food now adds its sub-category: 500 - 250.
    EXPECT_TRUE(ReportCellHasAmount(state, 0, 3));
    EXPECT_EQ(state.categories.mainCategoryAmounts[3][0], 250_cents);
    // The layout dates from before the switch and still serves, as the row count is read from the
    // state: y = 40 is row 2, which was Salary and is now past the two main categories.
    EXPECT_FALSE(ReportCellAt(state, layout, 0, 2 * H).has_value());
    ToggleReportDetails(state);
    EXPECT_TRUE(state.showSubcategories);
    EXPECT_EQ(state.categories.rowCount, 3);

    ReportState byParty;
    byParty.byThirdParty = true;
    Build(byParty);
    // A third-party report has no sub-categories to hide, so the switch leaves both the flag and
    // the rows alone.
    ToggleReportDetails(byParty);
    EXPECT_TRUE(byParty.showSubcategories);
    EXPECT_EQ(byParty.categories.rowCount, 4);
}

} // namespace
