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

TEST(PrintLayout, FiguresCodesAndDatesAreKeptWhole)
{
    const struct {
        const char* text;
        bool whole;
    } cases[] = {
        {"12 345,67", true},       {"-0.40", true},          {"99999,5", true},
        {"16-12-2026", true},      {"16 Dec 2026", true},    {"16 déc. 2026", true},
        {"FR0000120271", true},    {"1 987,66 €", true},     {"12\u00a0345,67", true},
        {"07 Mar 2025 11h15 EDT", true},
        {"Share number 12", false}, {"Totals", false},       {"Food:Groceries", false},
        {"CB SNCF 2 AR 2026", false},
        {"", false},               {"Note 12*", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsWholePrintText(wxString::FromUTF8(c.text)), c.whole) << c.text;
}

// Each column sized to its widest cell and title; where the page is too narrow, the text columns give
// up room before a figure's, then a smaller size is taken; a figure never fitting is refused. With the
// stand-in font a text is its length times the size wide; a column needs 11 more (the gaps, and the
// text strictly inside).
TEST(PrintLayout, ColumnWidthsKeepEveryFigureWhole)
{
    const struct {
        const char* what;
        std::vector<const char*> titles;
        std::vector<int> screenWidths;
        std::vector<const char*> row;
        std::vector<std::pair<int, wxString>> extra;
        int width, start, chosen;
        bool ok;
        int size;
        std::vector<int> widths;
    } cases[] = {
        // 50 + 11 each, the room left shared as they stand
        {"all whole: the room left in proportion", {"Share", "Value"}, {300, 30}, {"Alpha", "12,50"}, {}, 200, 10, 6,
         true, 10, {100, 100}},
        // name 301, figure 151: the name shortens to its floor (60 + 11) and takes the rest
        {"a long name gives up room, the figure none", {"Share", "Value"}, {50, 50},
         {"A very long share name indeed", "99999999999,99"}, {}, 300, 10, 10, true, 10, {149, 151}},
        // of two shortened texts the narrower is made whole first (171); the other takes the rest
        {"the room left makes the narrower text whole", {"A", "B", "V"}, {50, 50, 50},
         {"Alpha Beta Gamma", "Notes of forty letters xxxxxxxxxxxxxxxxx", "1,00"}, {}, 400, 10, 10, true, 10,
         {171, 178, 51}},
        // below the chosen size nothing is shortened while every text can be whole: at 6, 185 + 95
        {"whole at a smaller size before the chosen one", {"Share", "Value"}, {50, 50},
         {"A very long share name indeed", "99999999999,99"}, {}, 300, 10, 6, true, 6, {198, 102}},
        // a figure column's title stands whole (160 + 11); a text column's does not
        {"a figure column keeps its title whole", {"Name", "Weighted average"}, {50, 50},
         {"A long long long long name", "1,50"}, {}, 300, 10, 10, true, 10, {129, 171}},
        // 1 234 567 890 is 111 at 10 and 101 at 9: 7 is the first size at which it and "x" fit (81 + 18)
        {"figures too wide take a smaller size", {"A", "B"}, {50, 50}, {"x", "1234567890"}, {}, 100, 10, 10, true, 7,
         {18, 82}},
        // a sum drawn under the rows is a figure of its column
        {"a sum wider than the rows", {"Note", "Debit"}, {50, 50}, {"Rent of the flat in town", "1,00"},
         {{1, "12345678,90"}}, 200, 10, 10, true, 10, {79, 121}},
        {"a hidden column is neither measured nor given room", {"Hidden", "B"}, {0, 50},
         {"a very long text for a hidden column", "12"}, {}, 100, 10, 10, true, 10, {0, 100}},
        // 20 digits are 131 at 6: never whole on 100
        {"a figure that never fits is refused", {"Name", "Amount"}, {50, 50}, {"x", "12345678901234567890"}, {},
         100, 10, 10, false, kSmallestPrintFontSize, {0, 0}},
    };
    for (const auto& c : cases) {
        const PrintTable table = Table(c.titles, c.screenWidths, {c.row});
        const PrintColumnsFit fit = FitPrintColumns(table, c.extra, c.width, c.start, c.chosen, FixedPitch);
        EXPECT_EQ(fit.ok, c.ok) << c.what;
        EXPECT_EQ(fit.fontSize, c.size) << c.what;
        EXPECT_EQ(fit.widths, c.widths) << c.what;
        if (!c.ok) {
            EXPECT_EQ(fit.tightColumn, 1) << c.what;
        }
    }
}

// A figure too wide for the page stops the printout and names its column; nothing is cut.
TEST(GridPrintLayout, AFigureThatCannotFitStopsThePrintout)
{
    const PrintTable table = Table({"Share", "Value\n(EUR)"}, {200, 50}, {{"x", "12345678901234567890"}});
    const GridPrintLayout layout = LayoutGridPrint(table, {}, PrintArea{100, 400}, 6, FixedPitch);
    EXPECT_FALSE(layout.ok);
    EXPECT_NE(layout.error.Find("\"Value (EUR)\""), wxNOT_FOUND) << layout.error;
    EXPECT_EQ(layout.pageCount, 0);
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

// The sums under the rows are wider than any row: their columns hold them whole.
TEST(ListPrintLayout, TheSumsFitTheirColumns)
{
    const PrintTable table = List({{"1", "2025-01-05", "A long label for a narrow page", "99999999999,99", ""},
                                   {"2", "2025-01-06", "Another long label", "99999999999,99", ""}});
    ListPrintChoice choice;
    choice.rows = {0, 1};
    choice.openingBalance = Money(-99999999999);
    const ListPrintLayout layout = LayoutListPrint(table, choice, false, PrintArea{600, 400}, 6, FixedPitch);
    ASSERT_TRUE(layout.ok) << layout.error;
    // Two debits of 99 999 999 999,99 make 199 999 999 999,98; from -999 999 999,99 the balance
    // closes at -200 999 999 999,97, in the debit column.
    for (const char* sum : {"199999999999,98", "-200999999999,97"})
        EXPECT_LT(FixedPitch(sum, layout.fontSize).width, PrintCellRoom(layout.columnWidths[3])) << sum;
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

// An upright page turns to landscape before a figure is refused, and only then; at one unit to the
// millimetre an A4 page with 20 mm margins is 170 across upright and 257 in landscape.
TEST(PrintOrientation, AnUprightPageTurnsBeforeAFigureIsRefused)
{
    const struct {
        const char* what;
        bool landscape;      // as the page set-up gives it
        int digits;          // of the one figure, 6 units a digit at the smallest size
        bool turned;         // printed in landscape
        bool refused;
    } cases[] = {
        {"upright holds it", false, 15, false, false},
        {"only landscape holds it", false, 30, true, false},
        {"no page holds it", false, 45, false, true},
        {"landscape given holds it", true, 30, true, false},
        {"landscape given does not", true, 45, true, true},
    };
    for (const auto& c : cases) {
        PrintPageSetup setup;
        setup.landscape = c.landscape;
        const std::string figure(c.digits, '9');
        const PrintTable table = Table({"Share", "Value"}, {200, 50}, {{"x", figure.c_str()}});
        const PrintOrientation chosen = ChoosePrintOrientation(setup, 1.0, [&](PrintArea area) {
            return LayoutGridPrint(table, {}, area, 6, FixedPitch).error;
        });
        EXPECT_EQ(chosen.setup.landscape, c.turned) << c.what;
        EXPECT_EQ(!chosen.error.empty(), c.refused) << c.what;
        if (c.refused) {
            EXPECT_NE(chosen.error.Find("\"Value\""), wxNOT_FOUND) << c.what << ": " << chosen.error;
        } else {
            const GridPrintLayout layout =
                LayoutGridPrint(table, {}, PrintableArea(chosen.setup, 1.0), 6, FixedPitch);
            EXPECT_TRUE(layout.ok) << c.what;
        }
    }
}
