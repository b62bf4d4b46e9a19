// The layout of printed grids and transaction lists, measured with a fixed-pitch stand-in font.
#include <gtest/gtest.h>

#include "view/print_layout.h"
#include "store/amounts.h"
#include "support/values.h"

namespace {

// Each character is as wide as the point size; lines are the size + 2 high.
PrintTextSize FixedPitch(const wxString& text, int size)
{
    return {static_cast<int>(text.length()) * size, size + 2};
}

PrintTable Table(std::vector<const char*> titles, std::vector<int> widths,
                 std::vector<std::vector<const char*>> rows)
{
    PrintTable table;
    for (const char* title : titles)
        table.titles.push_back(title);
    table.screenWidths = std::move(widths);
    for (const auto& row : rows) {
        table.rows.emplace_back();
        for (const char* cell : row)
            table.rows.back().push_back(wxString::FromUTF8(cell));
    }
    return table;
}

// A transaction list as the account view shows it: hidden ordinal, date, transaction, debit, credit.
PrintTable List(std::vector<std::vector<const char*>> rows)
{
    return Table({"Ordinal", "Date", "Transaction", "Debit", "Credit"}, {0, 100, 200, 100, 100}, std::move(rows));
}

const PrintArea kPage{1000, 400};

} // namespace

TEST(GridPrintLayout, FitsTheFontAndSkipsHiddenColumns)
{
    const struct {
        const char* what;
        std::vector<int> widths;
        const char* text; // in the last column
        int expected;
    } cases[] = {
        // print size 6 starts the fitting at 10 points; the column is 100 wide, its room for the
        // text 100 less a gap on each side, 90
        {"shorter fits at once", {100}, "12345678", 10},
        {"exactly as wide as the room lowers one point", {100}, "123456789", 9},
        {"as wide as the column, more than its room", {100}, "1234567890", 8},
        {"never fits: stops at the smallest size", {100}, "12345678901234567890", kSmallestPrintFontSize},
        {"a hidden column is not measured", {0, 100}, "12345678", 10},
    };
    for (const auto& c : cases) {
        std::vector<const char*> titles(c.widths.size(), "T");
        std::vector<const char*> row(c.widths.size(), "a very long text for a hidden column");
        row.back() = c.text;
        const PrintTable table = Table(titles, c.widths, {row});
        const GridPrintLayout layout = LayoutGridPrint(table, {}, PrintArea{100, 400}, 6, FixedPitch);
        ASSERT_TRUE(layout.ok) << c.what;
        EXPECT_EQ(layout.fontSize, c.expected) << c.what;
        EXPECT_EQ(layout.headerFontSize, c.expected + 4) << c.what;
        EXPECT_EQ(layout.rowPitch, c.expected + 2 + 3) << c.what;
    }
}

TEST(GridPrintLayout, PagesAndTheirRows)
{
    std::vector<std::vector<const char*>> rows(25, {"x", "1.00"});
    // Rows start at 16 + 2*12 + 9 + 15 + 6 = 70; the last one's text ends by 217: (217 - 70 - 12)/15 + 1 = 10.
    const PrintTable table = Table({"A", "B"}, {50, 50}, rows);
    const GridPrintLayout layout = LayoutGridPrint(table, {}, PrintArea{1000, 217}, 6, FixedPitch);
    ASSERT_TRUE(layout.ok);
    EXPECT_EQ(layout.rowsPerPage, 10);
    EXPECT_EQ(layout.pageCount, 3);
    EXPECT_EQ(layout.FirstRow(3), 20);
    EXPECT_EQ(layout.EndRow(3), 25);

    const GridPrintLayout empty = LayoutGridPrint(Table({"A"}, {50}, {}), {}, kPage, 6, FixedPitch);
    EXPECT_TRUE(empty.ok);
    EXPECT_EQ(empty.pageCount, 0); // nothing to print: the job is abandoned

    // Not even one row: said, never divided by.
    const GridPrintLayout tiny = LayoutGridPrint(table, {}, PrintArea{1000, 40}, 6, FixedPitch);
    EXPECT_FALSE(tiny.ok);
    EXPECT_EQ(tiny.error, "The page is too small for one row.");
    // Exactly the room of one row.
    const GridPrintLayout one = LayoutGridPrint(table, {}, PrintArea{1000, 82}, 6, FixedPitch);
    ASSERT_TRUE(one.ok);
    EXPECT_EQ(one.rowsPerPage, 1);
    EXPECT_EQ(one.pageCount, 25);
}

// A heading the screen breaks over lines takes as many lines on paper: the rows start below its
// last line, and fewer fit a page.
TEST(GridPrintLayout, TheHeadingTakesTheLinesItsTitlesHold)
{
    std::vector<std::vector<const char*>> rows(25, {"x", "1.00"});
    const struct {
        const char* what;
        std::vector<const char*> titles;
        int lines, headingHeight, rowsPerPage;
    } cases[] = {
        // As PagesAndTheirRows: a one-line heading is one row pitch, 15.
        {"one line", {"A", "B"}, 1, 15, 10},
        // Three lines: 15 + 2 x 12 = 39; rows from 94, (217 - 94 - 12)/15 + 1 = 8.
        {"three lines in one title", {"A", "ISIN\ncode\n(EUR)"}, 3, 39, 8},
        {"two lines, Windows breaks", {"Latest\r\nquote", "B"}, 2, 27, 9},
    };
    for (const auto& c : cases) {
        const GridPrintLayout layout =
            LayoutGridPrint(Table(c.titles, {50, 50}, rows), {}, PrintArea{1000, 217}, 6, FixedPitch);
        ASSERT_TRUE(layout.ok) << c.what;
        EXPECT_EQ(layout.headingLines, c.lines) << c.what;
        EXPECT_EQ(layout.headingHeight, c.headingHeight) << c.what;
        EXPECT_EQ(layout.rowsPerPage, c.rowsPerPage) << c.what;
    }
    EXPECT_EQ(TitleLines("Value\n(EUR)"), TextArray({"Value", "(EUR)"}));
    EXPECT_EQ(TitleLines("Quantity"), TextArray({"Quantity"}));
}

TEST(GridPrintLayout, TwelveColumnsFillTheWidthAndTakeTheirOwnAlignmentPastTheTable)
{
    std::vector<const char*> titles(12, "T");
    std::vector<int> widths(12, 60);
    const PrintTable table = Table(titles, widths, {std::vector<const char*>(12, "1")});
    std::vector<double> own(12, 1.0);
    own[9] = 0.5;
    const GridPrintLayout layout = LayoutGridPrint(table, own, PrintArea{1200, 400}, 8, FixedPitch);
    ASSERT_TRUE(layout.ok);
    EXPECT_EQ(layout.alignments,
              (std::vector<double>{0.0, 0.5, 0.5, 0.5, 0.5, 0.5, 1.0, 1.0, 1.0, 0.5, 1.0, 1.0}));
    EXPECT_EQ(layout.columnWidths[11], 100);
    EXPECT_EQ(layout.columnPositions[11] + layout.columnWidths[11], 1200);
}

TEST(GridPrintLayout, MarksTheTotalsRows)
{
    const PrintTable table =
        Table({"A", "B", "C"}, {50, 50, 50}, {{"x", "1", "2"}, {"", "Totals", "3"}, {"Totals", "", ""}});
    const GridPrintLayout layout = LayoutGridPrint(table, {}, kPage, 6, FixedPitch);
    EXPECT_EQ(layout.totalsColumn, (std::vector<int>{-1, 1, 0}));
}

TEST(PrintableArea, FollowsThePageSetUp)
{
    PrintPageSetup setup; // A4 landscape, 20 mm margins
    const PrintArea landscape = PrintableArea(setup, 96 / 25.4);
    EXPECT_EQ(landscape.height, static_cast<int>(170 * 96 / 25.4));
    EXPECT_EQ(landscape.width, static_cast<int>(landscape.height * 257.0 / 170));
    setup.landscape = false;
    const PrintArea portrait = PrintableArea(setup, 96 / 25.4);
    EXPECT_EQ(portrait.width, static_cast<int>(170 * 96 / 25.4));
}

TEST(ListPrintChoice, ChoosesTheRowsAndTheOpeningBalance)
{
    const PrintTable table = List({
        {"1", "2025-01-05", "Shop", "10.00", ""},
        {"2", "2025-01-20", "Pay", "", "100.00"},
        {"3", "2025-02-03", "Rent", "50.00", ""},
        {"", "Totals to-date", "", "60.00", "100.00"},
        {"4", "2025-02-10", "Shop", "5.00", ""},
        {"5", "2025-03-01", "Gift", "", "7.00"},
        {"", "Totals", "", "65.00", "107.00"},
        {"", "Net", "", "", "42.00"},
    });
    ListPrintRequest request;
    request.soldeInitial = 1000_cents;
    request.exerciseText = "2025";
    request.monthNames = wxArrayString();
    for (const char* name : {"All", "January", "February", "March"})
        request.monthNames.push_back(name);

    const struct {
        const char* what;
        int month;
        std::vector<int> selected;
        bool stocks;
        std::vector<int> rows;
        int64_t opening;
        const char* period;
    } cases[] = {
        {"all: totals and net left out", 0, {}, false, {0, 1, 2, 3, 4, 5}, 1000, "2025"},
        {"february: opening from the earlier rows", 2, {}, false, {2, 3, 4}, 1000 - 1000 + 10000, "February 2025"},
        {"march after a total row", 3, {}, false, {5}, 1000 - 1000 + 10000 - 5000 - 500, "March 2025"},
        {"a month without rows", 4, {}, false, {}, 1000 - 1000 + 10000 - 5000 - 500 + 700 + 0, ""},
        {"selected rows", 0, {2, 4, 5}, false, {2, 4, 5}, 1000 - 1000 + 10000, ""},
        {"selected rows of a stocks account", 0, {1, 4}, true, {1, 4}, 0, ""},
    };
    for (const auto& c : cases) {
        request.month = c.month;
        request.selected = c.selected;
        request.stocks = c.stocks;
        const ListPrintChoice choice = ChooseListRows(table, request);
        EXPECT_EQ(choice.rows, c.rows) << c.what;
        if (!c.rows.empty() || c.month == 0) {
            EXPECT_EQ(choice.openingBalance, Money(c.opening)) << c.what;
        }
        if (!c.rows.empty()) {
            EXPECT_EQ(choice.periodTitle, c.period) << c.what;
        }
    }
}

TEST(ListPrintLayout, SumsTheRowsAndClosesTheStatement)
{
    const PrintTable table = List({
        {"1", "2025-01-05", "Shop", "10.00", ""},
        {"", "Totals to-date", "", "10.00", ""},
        {"2", "2025-01-20", "Pay", "", "1,100.00"},
    });
    ListPrintChoice choice;
    choice.rows = {0, 1, 2};
    choice.openingBalance = -25000_cents;
    const ListPrintLayout layout = LayoutListPrint(table, choice, false, kPage, 6, FixedPitch);
    ASSERT_TRUE(layout.ok);
    EXPECT_EQ(layout.totalsToDate, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(layout.debitTotal, Money(1000));
    EXPECT_EQ(layout.creditTotal, Money(110000));
    EXPECT_EQ(layout.net, Money(109000));
    ASSERT_TRUE(layout.openingRow);
    // A negative opening balance goes in the debit column, with its sign.
    EXPECT_EQ(layout.opening.debit, Money(-25000));
    EXPECT_EQ(layout.opening.credit, Money());
    ASSERT_EQ(layout.closing.size(), 3u);
    EXPECT_EQ(layout.closing[0].label, "Totals");
    EXPECT_EQ(layout.closing[0].debit, Money(1000));
    EXPECT_EQ(layout.closing[0].credit, Money(110000));
    EXPECT_EQ(layout.closing[1].label, "Results");
    EXPECT_EQ(layout.closing[1].credit, Money(109000));
    EXPECT_EQ(layout.closing[2].label, "Closing balance");
    EXPECT_EQ(layout.closing[2].credit, Money(84000));
    // The hidden ordinal takes no room; the indents come out of the width.
    EXPECT_EQ(layout.columnWidths[0], 0);
    EXPECT_LE(layout.columnPositions[4] + layout.columnWidths[4], kPage.width);
}

TEST(ListPrintLayout, EqualTotalsGiveAnEmptyResultInTheDebitColumn)
{
    const PrintTable table = List({{"1", "2025-01-05", "A", "10.00", ""}, {"2", "2025-01-06", "B", "", "10.00"}});
    ListPrintChoice choice;
    choice.rows = {0, 1};
    const ListPrintLayout layout = LayoutListPrint(table, choice, false, kPage, 6, FixedPitch);
    ASSERT_EQ(layout.closing.size(), 3u);
    EXPECT_EQ(layout.closing[1].debit, Money());
    EXPECT_EQ(layout.closing[1].credit, Money());
}

TEST(ListPrintLayout, AStocksAccountHasNoOpeningOrClosingRows)
{
    const PrintTable table = List({{"1", "2025-01-05", "Buy", "10.00", ""}});
    ListPrintChoice choice;
    choice.rows = {0};
    const ListPrintLayout layout = LayoutListPrint(table, choice, true, kPage, 6, FixedPitch);
    ASSERT_TRUE(layout.ok);
    EXPECT_FALSE(layout.openingRow);
    EXPECT_TRUE(layout.closing.empty());
    EXPECT_EQ(layout.closingPage, 0);
    EXPECT_EQ(layout.pageCount, 1);
}

TEST(ListPrintLayout, PagesCountTheOpeningRowAndClosingRowsThatDoNotFit)
{
    // Rows start at 2*16 + 15 + 8 = 55; the last one's text ends by 187: (187 - 55 - 12)/15 + 1 = 9.
    const PrintArea area{1000, 187};
    const struct {
        int rows;
        int pages;
    } cases[] = {{5, 1}, {6, 2}, {8, 2}, {14, 2}, {15, 3}, {17, 3}};
    for (const auto& c : cases) {
        std::vector<std::vector<const char*>> rows(c.rows, {"1", "2025-01-05", "A", "1.00", ""});
        const PrintTable table = List(rows);
        ListPrintChoice choice;
        for (int r = 0; r < c.rows; ++r)
            choice.rows.push_back(r);
        const ListPrintLayout layout = LayoutListPrint(table, choice, false, area, 6, FixedPitch);
        ASSERT_EQ(layout.rowsPerPage, 9);
        EXPECT_EQ(layout.pageCount, c.pages) << c.rows;
        EXPECT_EQ(layout.closingPage, c.pages) << c.rows;
        // Every row on exactly one page, page 1 one short for the opening balance.
        int printed = 0;
        for (int page = 1; page <= layout.pageCount; ++page)
            printed += layout.EndEntry(page) - layout.FirstEntry(page);
        EXPECT_EQ(printed, c.rows);
        EXPECT_EQ(layout.EndEntry(1), std::min(c.rows, 8));
    }
}

// The sums read the list's own amounts in place; every other text still reads as ReadShownMoney reads it.
TEST(ListPrintLayout, SumsReadEveryAmountTextAsReadShownMoneyDoes)
{
    const char* texts[] = {"12.34",     "-12.34",   "0.05",     "-0.05",      "1234,56",   "-7,00",
                           "2,000.00",  "1.234,56", "12.3",     "12",         ".50",       "-.50",
                           "1 234.56",  "12.34x",   "+3.00",    "9223372036854775807", "99999999999999.99",
                           "9999999999999999.99", "-9999999999999999.99", "abc", "-",  ""};
    for (const char* text : texts) {
        const PrintTable table = List({{"1", "2025-01-05", "A", text, text}});
        ListPrintChoice choice;
        choice.rows = {0};
        const ListPrintLayout layout = LayoutListPrint(table, choice, false, kPage, 6, FixedPitch);
        ASSERT_TRUE(layout.ok) << text;
        EXPECT_EQ(layout.debitTotal, ReadShownMoney(wxString::FromUTF8(text))) << text;
        EXPECT_EQ(layout.creditTotal, ReadShownMoney(wxString::FromUTF8(text))) << text;
    }
}
