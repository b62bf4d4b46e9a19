// The portfolio report on fixture quote pages, its chart, and the Shares portfolio command as a
// new user meets it.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <wx/app.h>
#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/gauge.h>
#include <wx/grid.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/utils.h>
#include <wx/wxsqlite3.h>

#include "actions/DetailDesOperations.h"
#include "support/FixedToday.h"
#include "support/ListWindowParts.h"
#include "app/Accounts.h"
#include "app/FeatureWindowOpener.h"
#include "securities/PageFetchFrame.h"
#include "securities/RapportPortefeuille.h"
#include "securities/ValeurBourse.h"
#include "securities/securities_window_support.h"
#include "store/annual_schema.h"
#include "store/general_base.h"
#include "store/movement_rows.h"
#include "support/ModalDriver.h"
#include "support/ModalWatch.h"
#include "support/RealInput.h"
#include "support/StartUpFixture.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"
#include "support/temp_folder.h"
#include "support/BooksOnDisk.h"
#include "support/PortfolioParts.h"
#include "view/TransactionListCtrl.h"

namespace {

// These tests run the portfolio report dialog on fixture quote pages, then check its grid, its
// status line, the quotes it hands back and the value it records in StatBourse. The fixture keeps
// the held shares in parallel lists, Record() wraps them for the dialog, and Run() shows it
// modally, waits for the fetch, lets a test act and copies the quotes back for a following run.
// Other tests draw the chart of the StatBourse rows, directly or from the report's choice. The
// last ones start the whole program and reach the report through its menu.
struct Held {
    const char* name;
    const char* exchange;
    const char* isin;
    const char* code;
    const char* currency;
    int32_t count;
    const char* pamp;
};

// Fixture with one general base, two annual bases and the lists of held shares. The lists start
// empty, so a test that never calls Hold() shows a report with no share.
class PortfolioReport : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The site variables are set before a report exists, so that its fetches go to the fixture
        // folders from the first page on.
        wxSetEnv("RAVELUND_EURONEXT_SITE", SiteFolder("euronext"));
        wxSetEnv("RAVELUND_QUOTE_SITE", SiteFolder("quotes"));
        general.Open(folder.File("Ravelund.db"));
        CreateGeneralBaseTables(general);
        for (const char* year : {"2024", "2025"}) {
            const wxString file = folder.File(wxString("Ravelund") + year + ".db");
            ASSERT_TRUE(CreateAnnualBase(file));
            baseFiles.Add(file);
        }
        // The general base goes in at the front once the annual files are listed, which gives
        // index 0 the general base, 1 the 2024 base and 2 the 2025 base. The tests pick bases by
        // these indexes.
        baseFiles.Insert(folder.File("Ravelund.db"), 0);
        annual.Open(baseFiles[2], wxEmptyString, WXSQLITE_OPEN_READWRITE);
        stockAccounts.Add("__AllAccounts__");
    }
    void TearDown() override
    {
        // The print function and the source factory are static to their classes, so a replacement
        // left in place would reach the next test of the process.
        RapportPortefeuille::SetPrintFunction(previousPrint);
        PageFetchFrame::SetSourceFactory(previousFactory);
        // Events still queued run here, while the bases and lists of the fixture exist; its
        // members are destroyed only after TearDown.
        ProcessPendingEvents();
        wxUnsetEnv("RAVELUND_EURONEXT_SITE");
        wxUnsetEnv("RAVELUND_QUOTE_SITE");
        // Only some tests set this limit, but it is removed after them all, since the environment
        // outlives the test that changed it.
        wxUnsetEnv("RAVELUND_FETCH_ITEM_LIMIT");
    }

    // Adds one entry per share to nine parallel lists. Index i must mean the same share in all of
    // them, so a new field needs its own push here, even an empty one like the quote and its time.
    void Hold(std::initializer_list<Held> shares)
    {
        for (const Held& s : shares) {
            names.Add(s.name);
            exchanges.Add(s.exchange);
            isins.Add(s.isin);
            codes.Add(s.code);
            currencies.Add(s.currency);
            counts.push_back(s.count);
            pamps.Add(s.pamp);
            quotes.Add("");
            quoteTimes.emplace_back();
        }
    }

    FeatureWindowOpener windows;

    // Builds what the report is given from the current state of the fixture's lists. The record
    // mostly holds pointers to members of the fixture, which must therefore outlive the report.
    RapportPortefeuilleDTX Record()
    {
        RapportPortefeuilleDTX r;
        // The table starts afresh at each call, so that a second run sees the quotes Keep() stored
        // after the first and nothing older.
        held = SharesTable();
        held.Names = names;
        held.Exchanges = exchanges;
        held.IsinCodes = isins;
        held.ExchangeCodes = codes;
        held.Currencies = currencies;
        held.Pamps = pamps;
        held.Quotes = quotes;
        held.QuoteTimes = quoteTimes;
        held.Counts = counts;
        // This points at a member and not at a local table, which would be gone once Record()
        // returned.
        r.shares = &held;
        r.stockAccounts = &stockAccounts;
        r.listOddRowColour = wxColour(140, 240, 140);
        r.dateOrder = 1;
        r.termsDisplay = &terms;
        r.termsEnglish = &terms;
        r.evenRowColour = wxColour(220, 255, 255);
        r.listEvenRowColour = wxColour(220, 255, 220);
        r.baseFiles = &baseFiles;
        r.baseWord = "Ravelund";
        r.oddRowColour = wxColour(145, 215, 250);
        // Makes the grid show decimals with a comma, as in the expected '45,67'.
        r.commaSeparator = true;
        r.font = wxFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS));
        // Amounts are converted to this currency; it also appears in the heading 'Value (EUR)'.
        r.principalCurrency = "EUR";
        r.windows = &windows;
        return r;
    }

    // Runs the report until it is filled, or has nothing to fetch (or limitMs passed), then act, then closes it.
    void Run(const std::function<void(RapportPortefeuille&)>& act, int limitMs = 60000)
    {
        RapportPortefeuille report(nullptr, "Shares portfolio");
        report.SetRecord(Record(), books);
        const wxGauge* gauge = PortfolioParts(report).Gauge();
        RunModal(
            report,
            [&] {
                // Three ways out: the grid is filled, the gauge is hidden because nothing is being
                // fetched, or the dialog has already closed. Without the last two, a report with
                // no share would use up the whole limit.
                WaitFor([&] { return report.Filled() || !gauge->IsShown() || !report.IsModal(); }, limitMs);
                ProcessPendingEvents();
                if (act)
                    act(report);
                // The act may have closed the dialog itself, and EndModal is valid only while it
                // is modal.
                if (report.IsModal())
                    report.EndModal(wxID_CANCEL);
            },
            limitMs + 20000);
        // The report is a local object, so its quotes are copied out before it is destroyed at the
        // end of Run().
        Keep(report);
    }

    // What the frame does with the quotes the report hands back.
    void Keep(const RapportPortefeuille& report)
    {
        quotes = report.Quotes().quotes;
        quoteTimes = report.Quotes().quoteTimes;
    }

    // Puts the recorded values in one string, with commas between fields and a bar after each row,
    // for example '2025-06-02,09:05,8909|'. An empty string means that nothing was recorded, so
    // one comparison checks both the number of rows and their content.
    wxString StatRows()
    {
        wxSQLite3ResultSet rows = general.ExecuteQuery("SELECT DateValeur, HeureValeur, Valeur FROM StatBourse");
        wxString text;
        while (rows.NextRow())
            text += rows.GetAsString(0) + "," + rows.GetAsString(1) + "," + rows.GetAsString(2) + "|";
        return text;
    }

    static std::vector<wxString> Row(const wxGrid& grid, int row)
    {
        std::vector<wxString> cells;
        for (int c = 0; c < grid.GetNumberCols(); ++c)
            cells.push_back(grid.GetCellValue(row, c));
        return cells;
    }

    TempFolder folder;
    wxSQLite3Database general;
    wxSQLite3Database annual;
    // Keeps the addresses of the two bases, which can be taken before SetUp opens them.
    BooksOnBases books{&annual, &general}; // the bases the frame opens the report on
    wxArrayString baseFiles, stockAccounts, terms;
    wxArrayString names, exchanges, isins, codes, currencies, pamps, quotes;
    std::vector<QuoteTime> quoteTimes;
    std::vector<int32_t> counts;
    SharesTable held; // the lists above, as the report reads them
    // The initialiser does two things: it sets the function to null for the test and keeps what
    // was there before, for TearDown to put back. The factory below works the same way.
    RapportPortefeuille::PrintFunction previousPrint = RapportPortefeuille::SetPrintFunction(nullptr);
    PageFetchFrame::SourceFactory previousFactory = PageFetchFrame::SetSourceFactory(nullptr);
};

// Shares priced so that both signs of the result appear: Alpha Beta and GAMMA end above their
// cost, DELTA below. GAMMA is the one in a foreign currency, and it has an exchange code where the
// others have an ISIN.
const Held kAlpha{"Alpha Beta", "Euronext", "FR0000000001", "", "EUR", 10, "40.000000"};
const Held kGamma{"GAMMA", "NYSE", "", "XYZ:US", "USD", 2, "1000.000000"};
const Held kDelta{"DELTA", "Euronext", "FR0000000004", "", "EUR", 5, "1300.000000"};

TEST_F(PortfolioReport, ThreeSharesInTwoCurrenciesFillTheGridAndRecordOneValue)
{
    Hold({kAlpha, kGamma, kDelta});
    MessageAnswers answers;
    std::vector<wxString> printed;
    // Takes the place of real printing and notes the title and the row count, so that pressing
    // Print can be checked without a printer.
    RapportPortefeuille::SetPrintFunction(
        [&](wxGrid* grid, const wxString& title, wxPageSetupDialogData*, wxPrintData*, const wxFont&, int, int) {
            printed.push_back(title);
            printed.push_back(wxString::Format("%d rows", grid->GetNumberRows()));
        });
    Run([&](RapportPortefeuille& report) {
        // A failed ASSERT inside this lambda leaves only the lambda. Run() then still closes the
        // dialog, and the checks after it are still made.
        ASSERT_TRUE(report.Filled());
        const wxGrid& grid = *PortfolioParts(report).Grid();
        // Three shares and the line of totals.
        ASSERT_EQ(grid.GetNumberRows(), 4);
        EXPECT_EQ(grid.GetColLabelValue(RapportPortefeuille::Converted), "Value (EUR)");
        // 10 x 45.67 = 456.70, less the cost of 10 x 40 = 400.00, leaves 56.70. The share is
        // already in euros, so the value and the converted value are equal.
        EXPECT_EQ(Row(grid, 0), (std::vector<wxString>{"Alpha Beta", "FR0000000001", "", "40,000000", "10",
                                                       "Euronext", "45,67", "25 Oct 2024 17:35 CET", "EUR",
                                                       "456,70", "456,70", "56,70"}));
        // 2 x 1234.50 = 2469.00 USD, shown as 2279.87 EUR. The profit is converted at the same
        // rate: 2469.00 - 2000.00 = 469.00 USD, about 433.07 EUR.
        EXPECT_EQ(Row(grid, 1), (std::vector<wxString>{"GAMMA", "", "XYZ:US", "1000,000000", "2", "NYSE",
                                                       "1234,50", "07 Mar 2025 11h15 EDT", "USD", "2469,00",
                                                       "2279,87", "433,07"}));
        // 5 x 1234.50 = 6172.50 below its cost of 6500.00
        EXPECT_EQ(Row(grid, 2)[RapportPortefeuille::ProfitOrLoss], "-327,50");
        // A loss is written in red and a gain in blue.
        EXPECT_EQ(grid.GetCellTextColour(2, RapportPortefeuille::ProfitOrLoss), wxColour(255, 0, 0));
        EXPECT_EQ(grid.GetCellTextColour(0, RapportPortefeuille::ProfitOrLoss), wxColour(0, 0, 255));
        // Rows count from 0, so the second share takes the odd row colour given in Record().
        EXPECT_EQ(grid.GetCellBackgroundColour(1, 0), wxColour(145, 215, 250));
        EXPECT_EQ(Row(grid, 3)[0], "Totals");
        // The total adds converted values, 456.70 + 2279.87 + 6172.50 = 8909.07, because the
        // amounts in their own currencies can't be summed. The profit is 56.70 + 433.07 - 327.50 =
        // 162.27.
        EXPECT_EQ(Row(grid, 3)[RapportPortefeuille::Converted], "8909,07");
        EXPECT_EQ(Row(grid, 3)[RapportPortefeuille::ProfitOrLoss], "162,27");
        EXPECT_TRUE(PortfolioParts(report).Print()->IsEnabled());
        EXPECT_FALSE(PortfolioParts(report).Gauge()->IsShown());
        EXPECT_EQ(PortfolioParts(report).Status()->GetLabel(), "");
        SaveWindowPng(&report, "portfolio_report_filled");

        EXPECT_TRUE(PressButton(PortfolioParts(report).Print()));
    });
    EXPECT_TRUE(answers.messages.empty());
    // The last share's quotes date the value: 456.70 + 2279.87 + 6172.50 in whole euros.
    EXPECT_EQ(StatRows(), "2025-06-02,09:05,8909|");
    // The title handed to printing joins the window title and the date of the quotes with a
    // question mark. The four rows include the totals.
    EXPECT_EQ(printed, (std::vector<wxString>{"Shares portfolio?Quotes of 02 Jun 2025 09:05 CET", "4 rows"}));
    // The fetched quotes reach the caller's lists.
    EXPECT_EQ(wxJoin(quotes, '|'), "45,67|1234,50|1234,50");
    EXPECT_EQ(CountFetchWindows(), 0);

    // The same quotes again: still one row.
    for (size_t i = 0; i < quotes.size(); ++i)
        quotes[i].clear();
    // With the quotes emptied, a second report runs on the same base. The value has the same date
    // and time as before, and the table must not gain a duplicate row.
    Run(nullptr);
    EXPECT_EQ(StatRows(), "2025-06-02,09:05,8909|");
}

// The value the base refuses to record is said on the status line with the base's cause.
TEST_F(PortfolioReport, ARefusedRecordNamesItsCause)
{
    Hold({kAlpha});
    // The trigger makes SQLite abort the insert with the text 'no', which gives a refusal whose
    // cause is known. The grid is still expected to fill, as only the recording fails.
    general.ExecuteUpdate("CREATE TRIGGER refuse BEFORE INSERT ON StatBourse BEGIN SELECT RAISE(ABORT, 'no'); END");
    Run([&](RapportPortefeuille& report) {
        ASSERT_TRUE(report.Filled());
        EXPECT_EQ(PortfolioParts(report).Status()->GetLabel(), "Update failed: The change breaks a rule of the base. no");
    });
    EXPECT_EQ(StatRows(), "");
}

TEST_F(PortfolioReport, AShareWithoutItsQuoteIsNamedAndNothingIsRecorded)
{
    // A short limit for the page that never shows its quote. The pages come without a browser, at
    // once: a browser slow to start on a busy machine would let the limit pass over the first share.
    wxSetEnv("RAVELUND_FETCH_ITEM_LIMIT", "3");
    // The lambda captures nothing, so it can stay installed until TearDown restores the former
    // factory.
    PageFetchFrame::SetSourceFactory([](PageFetchFrame& frame, const wxString& firstUrl) {
        return std::make_unique<FixturePageSource>(frame, firstUrl);
    });
    // SILENT comes second, so the report has to keep the value of the first share when a later one
    // fails.
    Hold({kAlpha, {"SILENT", "Euronext", "FR0000000005", "", "EUR", 3, "1.0"}});
    MessageAnswers answers;
    Run([&](RapportPortefeuille& report) {
        ASSERT_TRUE(report.Filled());
        const wxGrid& grid = *PortfolioParts(report).Grid();
        EXPECT_EQ(grid.GetCellValue(0, RapportPortefeuille::Value), "456,70");
        // From the quote to the last column the row stays blank, including the currency, although
        // the share has one.
        for (int c = RapportPortefeuille::Quote; c < RapportPortefeuille::ColumnCount; ++c)
            EXPECT_EQ(grid.GetCellValue(1, c), "") << c;
        EXPECT_EQ(PortfolioParts(report).Status()->GetLabel(), "Not recorded: no quote or no exchange rate for SILENT");
        SaveWindowPng(&report, "portfolio_report_missing_quote");
    });
    // A total that lacks one share would look like a fall in the chart, so no partial value of 456
    // may be stored.
    EXPECT_EQ(StatRows(), "");
}

TEST_F(PortfolioReport, ClosingWhilePagesLoadStopsEverything)
{
    // The first page has no marker: it is read again and again, past any wait of the test, until
    // the close. No later share is reached, however slow the machine.
    wxSetEnv("RAVELUND_FETCH_ITEM_LIMIT", "600");
    Hold({{"SILENT", "Euronext", "FR0000000005", "", "EUR", 3, "1.0"}, kAlpha});
    {
        RapportPortefeuille report(nullptr, "Shares portfolio");
        report.SetRecord(Record(), books);
        RunModal(report, [&] {
            // Closing is tested only once a fetch window exists; an earlier close would not test
            // the stopping of a fetch.
            EXPECT_TRUE(WaitFor([] { return CountFetchWindows() >= 1; }));
            EXPECT_FALSE(PortfolioParts(report).Print()->IsEnabled());
            report.Close();
        });
        // Copied inside the block, as the report is destroyed at its closing brace. The wait that
        // follows then looks at what is left without it.
        Keep(report);
    }
    // The fetch windows went, and with them their timers and every answer still to come.
    EXPECT_TRUE(WaitFor(FetchingOver));
    ProcessPendingEvents();
    // Two empty quotes joined by a bar give a single bar: neither share received a quote.
    EXPECT_EQ(wxJoin(quotes, '|'), "|");
    EXPECT_EQ(StatRows(), "");
}

TEST_F(PortfolioReport, NoHeldShareStartsNoFetch)
{
    // Hold() is not called, so the lists handed to the report are empty.
    MessageAnswers answers;
    RapportPortefeuille report(nullptr, "Shares portfolio");
    report.SetRecord(Record(), books);
    RunModal(report, [&] {
        EXPECT_TRUE(WaitFor([&] { return PortfolioParts(report).Status()->GetLabel() == "No share is held."; }));
        EXPECT_EQ(CountFetchWindows(), 0);
        EXPECT_FALSE(PortfolioParts(report).Print()->IsEnabled());
        report.EndModal(wxID_CANCEL);
    });
    EXPECT_EQ(StatRows(), "");
}

TEST_F(PortfolioReport, ACellClickListsTheShareOverAllBases)
{
    Hold({kAlpha});
    wxSQLite3Database older;
    older.Open(baseFiles[1], wxEmptyString, WXSQLITE_OPEN_READWRITE);
    // What the upgrade of an opened base adds.
    for (wxSQLite3Database* base : {&older, &annual})
        if (!ColumnExists(*base, "MouvementsTitres", "Dividends"))
            base->ExecuteUpdate("ALTER TABLE MouvementsTitres ADD Dividends INT");
    const char* insert = "INSERT INTO MouvementsTitres (Compte, DateOperation, Operation, Titre, Nombre, CoutTitres, "
                         "Frais, Cours, Categorie, Rapprochement, Note) VALUES ('PEA', '%s', 'Buy', 'Alpha Beta', "
                         "5, 20000, 100, 40.0, '', '', '')";
    // The same purchase goes into the 2024 and the 2025 base with a different date, so that the
    // list is complete only if both bases are read.
    older.ExecuteUpdate(wxString::Format(insert, "2024-05-10"));
    annual.ExecuteUpdate(wxString::Format(insert, "2025-01-15"));
    older.Close();

    wxString header;
    long rows = 0;
    Run([&](RapportPortefeuille& report) {
        // The handler is set up before the click, because the window it waits for opens while the
        // click is being handled. Header and row count are copied out, as the window is gone
        // afterwards.
        WhenShown<DetailDesOperations> list([&](DetailDesOperations& window) {
            EXPECT_TRUE(WaitFor([&] { return ListOf(window)->GetItemCount() != 0; }));
            header = HeaderOf(window);
            rows = ListOf(window)->GetItemCount();
            SaveWindowPng(&window, "portfolio_report_share_transactions");
        });
        EXPECT_TRUE(ClickGridCell(PortfolioParts(report).Grid(), 0, 3));
        EXPECT_TRUE(list.Acted());
    });
    EXPECT_EQ(header, "Transaction details for 'Alpha Beta' ");
    // Two buys, one from each base, and the share's total line.
    EXPECT_EQ(rows, 3);
}

TEST_F(PortfolioReport, TheChartOfRecordedValues)
{
    // Fixes today at the last recorded day, so that the 30 days chosen in the report later in this
    // test cover the rows.
    const FixedToday today{wxDateTime(7, wxDateTime::Mar, 2025)};
    // The six rows lie between 2025-02-05 and 2025-03-07, the 30 days asked for. Two share the
    // date 2025-03-01 with different times, and both must be loaded.
    const char* rows[][3] = {{"2025-02-10", "10:00", "9000"}, {"2025-02-20", "10:00", "10500"},
                             {"2025-03-01", "10:00", "9800"},  {"2025-03-01", "16:00", "10100"},
                             {"2025-03-05", "10:00", "10300"}, {"2025-03-07", "17:35", "9500"}};
    for (const auto& row : rows) {
        wxSQLite3Statement statement = general.PrepareStatement("INSERT INTO StatBourse VALUES (?, ?, ?)");
        statement.Bind(1, row[0]);
        statement.Bind(2, row[1]);
        statement.Bind(3, wxString(row[2]));
        statement.ExecuteUpdate();
    }
    ValeursBourseDTX record;
    record.font = wxFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS));
    record.period = "Last 30 days";
    ValeurBourse chart(nullptr, "Valeur Bourse", wxSize(1270, 1000));
    ASSERT_TRUE(chart.LoadRows(record, books, CivilDate{2025, 3, 7}));
    EXPECT_EQ(chart.Rows().size(), 6u);

    // Painted on a bitmap: the points are red, the frame blue.
    wxBitmap bitmap(1280, 1024);
    {
        // The device context lives in its own block, because a bitmap must be released from it
        // before being saved or converted.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        chart.DrawChart(dc);
    }
    bitmap.SaveFile(wxString(RAVELUND_TEST_OUTPUT_DIR) + "/value_chart_bitmap.png", wxBITMAP_TYPE_PNG);
    const wxImage image = bitmap.ConvertToImage();
    // Positions count days from the start of the period: index 0 is 2025-02-05, and index 30 is
    // the last day.
    const int x = chart.Drawing().positions.positions[30].x; // 2025-03-07
    bool red = false;
    // The height of the point depends on the scale of the values, so the whole column of pixels is
    // searched for red.
    for (int y = 0; y < 1024 && !red; ++y)
        red = image.GetRed(x, y) > 200 && image.GetGreen(x, y) < 100 && image.GetBlue(x, y) < 100;
    EXPECT_TRUE(red);
    EXPECT_GT(image.GetBlue(10, 500), 200);
    EXPECT_LT(image.GetRed(10, 500), 100);

    // Shown from the report's choice: the title names the period.
    MessageAnswers answers;
    // No share is held here, so the report has nothing to fetch and a wait of two seconds is limit
    // enough.
    Run([&](RapportPortefeuille& report) {
        wxString title;
        WhenShown<ValeurBourse> shown([&](ValeurBourse& window) {
            ProcessPendingEvents();
            title = window.GetTitle();
            SaveWindowPng(&window, "value_chart_last_30_days");
        });
        EXPECT_TRUE(PickEntry(PortfolioParts(report).Evolution(), "Last 30 days"));
        EXPECT_TRUE(shown.Acted());
        EXPECT_EQ(title, "Valeur Bourse Last 30 days");
    }, 2000);
}

TEST_F(PortfolioReport, OneRowIsNoEvolution)
{
    // One row lies within the seven days before 2025-03-07, and one point makes no line.
    general.ExecuteUpdate("INSERT INTO StatBourse VALUES ('2025-03-05', '10:00', 100)");
    MessageAnswers answers;
    ValeursBourseDTX record;
    record.period = "Last 7 days";
    bool shown = false;
    WhenShown<ValeurBourse> watch([&](ValeurBourse&) { shown = true; });
    ShowValueChart(nullptr, record, books, CivilDate{2025, 3, 7});
    // A chart would have been shown modally inside the call: what is queued is all there is.
    ProcessPendingEvents();
    EXPECT_FALSE(shown);
    EXPECT_EQ(answers.messages, (std::vector<wxString>{"No evolution to display"}));
}

// As a new user: two held shares, Reports > Shares portfolio, then Evolution > Last 30 days.
class PortfolioCommand : public QuoteSitesTest {
protected:
    // The menu item follows the shares held when the program starts: it starts again on the book.
    void StartAgain()
    {
        CloseProgram(frame);
        // The old window must be destroyed before a new one opens the same books.
        ASSERT_TRUE(WaitDestroyed(frame));
        frame = new Accounts(nullptr, 10005, "Ravelund");
        // The message is marked optional, so the start passes whether or not it appears.
        wxTEST_DIALOG(frame->StartUp(), wxExpectModal<wxMessageDialog>(wxOK).Optional().Describe("no transactions yet"));
        ASSERT_FALSE(frame->IsClosed());
        ASSERT_TRUE(ShowOnScreen(frame));
    }
};

TEST_F(PortfolioCommand, ANewUserOpensThePortfolioAndItsChart)
{
    GeneralOnDisk(frame)->ExecuteUpdate(
        "INSERT INTO Titres (Nom, Bourse, CodeISIN, CodeExch, Devise, Nombre, NombrePamp, PAMP) VALUES "
        "('Alpha Beta', 'Euronext', 'FR0000000001', '', 'EUR', 10, 10, '40.000000'), "
        "('GAMMA', 'NYSE', '', 'XYZ:US', 'USD', 2, 2, '1000.000000')");
    // Two earlier recordings of these days, so that the chart has something to show.
    for (int daysBack : {3, 0}) {
        // Opened and closed again in each turn, so that no connection of the test is left on the
        // base when the program restarts.
        BaseOnDisk onDisk = GeneralOnDisk(frame);
        wxSQLite3Statement insert = onDisk->PrepareStatement("INSERT INTO StatBourse VALUES (?, ?, ?)");
        insert.Bind(1, (wxDateTime::Today() - wxDateSpan::Days(daysBack)).FormatISODate());
        insert.Bind(2, "08:00");
        // Gives 2600 + 300 = 2900 for three days ago and 2600 for today, two different values for
        // the chart to join.
        insert.Bind(3, wxLongLong(2600 + 100 * daysBack));
        insert.ExecuteUpdate();
    }

    StartAgain();
    // The principal currency as the preferences set it.
    ChangeBooksPreferences(frame->TheBooks(), [&](ChosenPreferences& chosen) { chosen.principalCurrency = "EUR"; });
    MessageAnswers answers;
    bool filled = false;
    bool charted = false;
    WhenShown<RapportPortefeuille> report([&](RapportPortefeuille& dialog) {
        WaitFor([&] { return dialog.Filled(); }, 60000);
        ProcessPendingEvents();
        // Noted while the dialog exists, for the check made once the menu command has returned.
        filled = dialog.Filled();
        SaveWindowPng(&dialog, "new_user_shares_portfolio");
        // Nested in the report's handler, because the chart opens from the report while that is
        // still shown.
        WhenShown<ValeurBourse> chart([&](ValeurBourse& window) {
            ProcessPendingEvents();
            charted = true;
            SaveWindowPng(&window, "new_user_value_chart_30_days");
        });
        EXPECT_TRUE(PickEntry(PortfolioParts(dialog).Evolution(), "Last 30 days"));
    });
    EXPECT_TRUE(ChooseMenuItem(frame, Accounts::ID_SHARES_PORTFOLIO));
    EXPECT_TRUE(report.Acted());
    EXPECT_TRUE(filled);
    EXPECT_TRUE(charted);
    EXPECT_TRUE(answers.messages.empty());
    BaseOnDisk onDisk = GeneralOnDisk(frame);
    wxSQLite3ResultSet rows = onDisk->ExecuteQuery("SELECT COUNT(*) FROM StatBourse");
    ASSERT_TRUE(rows.NextRow());
    // The two rows inserted above and the one recorded by the report.
    EXPECT_EQ(rows.GetInt(0), 3);
}

TEST_F(PortfolioCommand, AShareWithoutCurrencyIsRefused)
{
    // The share is held, with a count of 1, but its currency is empty, so its value could not be
    // converted.
    GeneralOnDisk(frame)->ExecuteUpdate("INSERT INTO Titres (Nom, Bourse, Devise, Nombre) VALUES ('X', 'NYSE', '', 1)");
    StartAgain();
    MessageAnswers answers;
    EXPECT_TRUE(ChooseMenuItem(frame, Accounts::ID_SHARES_PORTFOLIO));
    // ASSERT and not EXPECT, because the next line reads the first message.
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_TRUE(answers.messages[0].StartsWith("Before using this function, please update the shares"));
}

} // namespace
