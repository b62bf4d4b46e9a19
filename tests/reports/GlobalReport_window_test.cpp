// The global report with fetches that answer at once, late or never, its clicks, its close during a
// fetch, and Reports > Global as a new user meets it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/gauge.h>
#include <wx/grid.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/regex.h>
#include <wx/stattext.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/utils.h>
#include <wx/wxsqlite3.h>

#include "actions/DetailDesOperations.h"
#include "support/ListWindowParts.h"
#include "app/Accounts.h"
#include "app/FeatureWindowOpener.h"
#include "reports/GlobalReport.h"
#include "securities/PageFetchFrame.h"
#include "securities/SharesInstantReport.h"
#include "securities/quote_pages.h"
#include "securities/securities_window_support.h"
#include "store/annual_schema.h"
#include "store/annual_upgrade.h"
#include "store/general_base.h"
#include "support/RealInput.h"
#include "support/ModalDriver.h"
#include "support/ModalWatch.h"
#include "support/StartUpFixture.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"
#include "support/temp_folder.h"
#include "support/BooksOnDisk.h"
#include "support/PortfolioParts.h"
#include "support/SharesListParts.h"
#include "view/TransactionListCtrl.h"
#include "store/program_clock.h"

namespace {

wxString SiteFolder(const char* site)
{
    return "file://" + wxString(RAVELUND_TESTS_DIR) + "/securities/data/sites/" + site;
}

// The text a browser would show of a fixture page: its body without the tags.
wxString FixtureText(const wxString& url)
{
    wxString path = url;
    // StartsWith leaves what follows the prefix in path. An address of another kind yields an
    // empty text, so nothing is ever fetched from the network.
    if (!path.StartsWith("file://", &path))
        return wxString();
    wxFFile file(path, "rb");
    wxString html;
    // A missing or unreadable page also gives an empty text; the frame then receives an answer
    // with nothing in it, not silence.
    if (!file.IsOpened() || !file.ReadAll(&html))
        return wxString();
    // The head goes first and with its content. If the tags were removed first, the head could no
    // longer be told apart and its text, such as the title, would stay in the result.
    wxRegEx("<head>.*</head>").ReplaceAll(&html, "");
    wxRegEx("<[^>]*>").ReplaceAll(&html, "");
    return html;
}

// Pages answered from the fixture folders after a delay, or never.
class FakePages : public PageSource {
public:
    // Like the browser view, the source loads the first page as it is made.
    FakePages(PageFetchFrame& frame, const wxString& firstUrl, int delayMs, bool never)
        : frame_(frame), delayMs_(delayMs), never_(never)
    {
        // Bound before the first Load, which may start the timer. The address is read when the
        // timer fires, so the frame is told of the page asked for last.
        timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { frame_.OnPageLoaded(url_); });
        Load(firstUrl);
    }
    // A new Load replaces the address and restarts the single timer, so an answer still waiting
    // for the former page is dropped. With never_ set the timer does not start and the frame hears
    // nothing.
    void Load(const wxString& url) override
    {
        url_ = url;
        // A delay of 0 becomes 1 ms: even an immediate answer comes through the event loop, after
        // the constructor and the caller have finished.
        if (!never_)
            timer_.StartOnce(std::max(1, delayMs_));
    }
    void RequestText(long token) override
    {
        // The answer is queued on the frame and carries its own copies of the token and the text.
        // It does not capture the source, which may be gone when the event is handled; a deleted
        // frame takes its queued events with it.
        PageFetchFrame* frame = &frame_;
        const wxString text = FixtureText(url_);
        frame_.CallAfter([frame, token, text] { frame->PageText(token, text); });
    }

private:
    // Held by reference, so the frame must outlive its source.
    PageFetchFrame& frame_;
    // Belongs to the source: destroying the source stops the timer, and a late page can then no
    // longer call the frame.
    wxTimer timer_;
    wxString url_;
    int delayMs_;
    bool never_;
};

// Clicks the name column, the one the tests use to open what lies behind a line.
void ClickCell(wxGrid* grid, int row)
{
    EXPECT_TRUE(ClickGridCell(grid, row, 0));
}

// FakePages knows only two behaviours. Never stops the timer from starting, while AtOnce and Late
// differ merely by the delay passed to Pages.
enum class Answer { AtOnce, Late, Never };

// Runs the report directly over two bases in a temporary folder, with no main window. A test
// chooses how pages answer, adds accounts, movements and shares, then calls Run, whose callback
// looks at the finished report before it is closed. The quotes come back into the fixture's lists,
// as they would into the program's.
class GlobalReportWindow : public ::testing::Test {
protected:
    // The general base exists before the annual one because InitDB is given its file name. The
    // account tables are emptied last, so the report shows the accounts of the test and no others.
    // The clock is fixed to make the time in the top grid predictable.
    void SetUp() override
    {
        wxSetEnv("RAVELUND_EURONEXT_SITE", SiteFolder("euronext"));
        wxSetEnv("RAVELUND_QUOTE_SITE", SiteFolder("quotes"));
        general.Open(folder.File("Ravelund.db"));
        CreateGeneralBaseTables(general);
        const wxString path = folder.File("Ravelund2026.db");
        ASSERT_TRUE(CreateAnnualBase(path));
        AnnualUpgradeContext context;
        context.programVersion = "2.2143";
        context.generalBaseFile = folder.File("Ravelund.db");
        context.baseWord = "Ravelund";
        context.principalCurrency = "EUR";
        ASSERT_TRUE(InitDB(context, path, annual));
        annual.ExecuteUpdate("DELETE FROM TousLesComptes");
        annual.ExecuteUpdate("DELETE FROM ComptesCourants");
        previousClock = SetProgramClock([] { return wxDateTime(14, wxDateTime::May, 2026, 9, 5, 7); });
    }
    void TearDown() override
    {
        PageFetchFrame::SetSourceFactory(previousFactory);
        // The tick length is shared by the whole program and some tests shorten or lengthen it, so
        // it goes back to 500 for the next one.
        GlobalReport::TickMs() = 500;
        SetProgramClock(previousClock);
        ProcessPendingEvents();
        wxUnsetEnv("RAVELUND_EURONEXT_SITE");
        wxUnsetEnv("RAVELUND_QUOTE_SITE");
        wxUnsetEnv("RAVELUND_FETCH_ITEM_LIMIT");
    }

    // Must be called before Run, as the factory is used when a fetch window needs its page source.
    // It may be called again within a test to change the behaviour of later fetches.
    void Pages(Answer answer, int delayMs = 0)
    {
        PageFetchFrame::SetSourceFactory([answer, delayMs](PageFetchFrame& frame, const wxString& firstUrl) {
            return std::make_unique<FakePages>(frame, firstUrl, delayMs, answer == Answer::Never);
        });
    }

    // An account needs a row in both tables: its place in the list in one, its opening balance in
    // the other. The opening is in hundredths, so 100000 is 1000,00, and is bound as a 64-bit
    // number.
    void Account(const char* name, const char* type, int rank, const char* currency, long long opening)
    {
        wxSQLite3Statement all =
            annual.PrepareStatement("INSERT INTO TousLesComptes (Compte, Type, Rank, Currency) VALUES (?, ?, ?, ?)");
        all.Bind(1, name);
        all.Bind(2, type);
        all.Bind(3, rank);
        all.Bind(4, currency);
        all.ExecuteUpdate();
        wxSQLite3Statement current = annual.PrepareStatement(
            "INSERT INTO ComptesCourants (Compte, SoldeInitial, Type, Currency) VALUES (?, ?, ?, ?)");
        current.Bind(1, name);
        current.Bind(2, wxLongLong(opening));
        current.Bind(3, type);
        current.Bind(4, currency);
        current.ExecuteUpdate();
    }

    // The amount is given in hundredths without a sign, the direction saying which way it goes.
    // The temporary string behind c_str() lives until the call has ended.
    void Movement(const char* account, const char* date, const char* direction, long long cents)
    {
        SeedMovement(annual, general,
                     {account, date, direction, std::to_string(cents).c_str(), "Shop", "Food", "", "", "", ""});
    }

    // The share lists run in parallel, one index per share, so every call adds an entry to each of
    // them. A new share starts with an empty quote and no quote time, as before any fetch.
    void Hold(const char* name, const char* exchange, const char* isin, const char* code, const char* currency,
              int32_t count)
    {
        names.Add(name);
        exchanges.Add(exchange);
        isins.Add(isin);
        codes.Add(code);
        currencies.Add(currency);
        counts.push_back(count);
        quotes.Add("");
        quoteTimes.emplace_back();
    }

    FeatureWindowOpener windows;

    // The record points at the fixture's lists and does not copy them, so shares must be added
    // with Hold before the report reads them, and the fixture must outlive the report.
    GlobalReportDTX Record()
    {
        GlobalReportDTX r;
        r.shareCounts = &counts;
        r.shareQuoteTimes = &quoteTimes;
        r.font = wxFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS));
        r.shareQuotes = &quotes;
        r.lineColour = wxColour(220, 255, 220);
        r.detailColour = wxColour(140, 240, 140);
        r.shareExchanges = &exchanges;
        r.shareCurrencies = &currencies;
        r.totalColour = wxColour(220, 255, 255);
        r.nameColour = wxColour(240, 240, 240);
        r.principalCurrency = "EUR";
        r.shareExchangeCodes = &codes;
        r.shareIsinCodes = &isins;
        r.shareNames = &names;
        r.windows = &windows;
        return r;
    }

    // Runs the report until it completes (or limitMs passed), then act, then closes it.
    void Run(const std::function<void(GlobalReport&)>& act, int limitMs = 20000)
    {
        // The report lives on the stack for the length of Run: its results are taken by Keep
        // before it is destroyed.
        GlobalReport report(nullptr, "Global report");
        report.SetRecord(Record(), books);
        RunModal(
            report,
            [&] {
                // Three things end the wait: a complete report, the fetch limit, or a dialog
                // already closed. The outcome is left for the test's own checks, since reaching
                // the limit is what one of them expects.
                WaitFor([&] { return report.Completed() || report.LimitReached() || !report.IsModal(); }, limitMs);
                ProcessPendingEvents();
                if (act)
                    act(report);
                // The callback may have closed the report itself, and EndModal is valid only while
                // the dialog is modal.
                if (report.IsModal())
                    report.EndModal(wxID_CANCEL);
            },
            limitMs + 20000);
        Keep(report);
    }

    // What the frame does with the quotes the report leaves.
    void Keep(const GlobalReport& report)
    {
        // These are the lists Record points at, so a second report in the same test starts from
        // the quotes of the first.
        quotes = report.Result().quotes;
        quoteTimes = report.Result().quoteTimes;
    }

    // One "name=value" line for each row, so a whole report is compared in one go. A row still
    // empty reads "=".
    static std::string Lines(const wxGrid& grid)
    {
        wxString text;
        for (int row = 0; row < grid.GetNumberRows(); ++row)
            text += grid.GetCellValue(row, 0) + "=" + grid.GetCellValue(row, 1) + "\n";
        return text.utf8_string();
    }

    // Declared before the two bases because members are destroyed in reverse order: the bases are
    // closed before the folder that holds their files is removed.
    TempFolder folder;
    wxSQLite3Database general;
    wxSQLite3Database annual;
    BooksOnBases books{&annual, &general, &windows};
    wxArrayString names, exchanges, isins, codes, currencies, quotes;
    std::vector<QuoteTime> quoteTimes;
    std::vector<int32_t> counts;
    // Setting a null factory returns the one in use. This happens when the fixture is built,
    // before any test calls Pages, so TearDown can put the former factory back.
    PageFetchFrame::SourceFactory previousFactory = PageFetchFrame::SetSourceFactory(nullptr);
    ProgramClock previousClock;
};

TEST_F(GlobalReportWindow, AccountsOnlyCompleteAtOnceAndOpenTheirList)
{
    Pages(Answer::Never); // no page may be asked for
    // Courant opens at 1000,00, loses 250,00 and gains 10,00, which gives 760,00. With 500,00 on
    // Livret the total is 1260,00.
    Account("Courant", "Checking", 1, "EUR", 100000);
    Account("Livret", "Savings", 2, "EUR", 50000);
    Movement("Courant", "2026-05-02", "D", 25000);
    Movement("Courant", "2026-05-14", "C", 1000);
    MessageAnswers answers;
    wxString header;
    wxString listRows;
    long rows = 0;
    Run([&](GlobalReport& report) {
        const GlobalReportParts parts(report);
        ASSERT_TRUE(report.Completed());
        // Every account is in the principal currency and there is no share, so the report must
        // finish without opening a fetch window.
        EXPECT_EQ(CountFetchWindows(), 0);
        const wxGrid& grid = *parts.Grid();
        EXPECT_EQ(Lines(grid), "Courant=760,00\nLivret=500,00\nTotal value (EUR)=1260,00\n");
        EXPECT_EQ(parts.TopGrid()->GetCellValue(0, 1), "14-05-2026 09h05");
        EXPECT_EQ(grid.GetColLabelValue(1), "Values (EUR)");
        EXPECT_EQ(grid.GetCellBackgroundColour(0, 0), wxColour(240, 240, 240));
        // In the value column row 1 has the line colour and row 0 stays white, while the name
        // column has a colour of its own.
        EXPECT_EQ(grid.GetCellBackgroundColour(1, 1), wxColour(220, 255, 220));
        EXPECT_EQ(grid.GetCellBackgroundColour(0, 1), *wxWHITE);
        EXPECT_EQ(grid.GetCellTextColour(2, 1), wxColour(0, 0, 255));
        EXPECT_TRUE(grid.GetCellFont(2, 1).GetWeight() == wxFONTWEIGHT_BOLD);
        EXPECT_TRUE(parts.ClickHint()->IsShown());
        EXPECT_LE(report.GetSize().GetHeight(), 1024);
        SaveWindowPng(&report, "global_report_accounts");

        // Created before the click because the list opens during it. The rows are copied out here,
        // as the window is gone when they are compared.
        WhenShown<DetailDesOperations> list([&](DetailDesOperations& window) {
            // The window can be on screen before its rows are loaded, so reading at once might
            // find an empty list.
            EXPECT_TRUE(WaitFor([&] { return ListOf(window)->GetItemCount() != 0; }));
            const TransactionListCtrl& shownList = *ListOf(window);
            header = HeaderOf(window);
            rows = shownList.GetItemCount();
            for (long r = 0; r < rows; ++r)
                listRows += shownList.GetItemText(r, 1) + "/" + shownList.GetItemText(r, 6) + "/" +
                            shownList.GetItemText(r, 7) + "/" + shownList.GetItemText(r, 10) + "/" +
                            shownList.GetItemText(r, 11) + "|";
            SaveWindowPng(&window, "global_report_account_list");
        }, 400);
        ClickCell(parts.Grid(), 0);
        EXPECT_TRUE(list.Acted());

        // An account without rows, a total line, the "Values on" grid.
        ClickCell(parts.Grid(), 1);
        ClickCell(parts.Grid(), 2);
        ClickCell(parts.TopGrid(), 0);
    });
    EXPECT_EQ(header, "Details of account Courant");
    // The two rows, their totals, the start of the year and the balance the report shows.
    EXPECT_EQ(rows, 5) << listRows.utf8_string();
    EXPECT_TRUE(listRows.EndsWith("Balance: 760,00/|")) << listRows.utf8_string();
    // Three clicks gave one message: it comes from Livret, which has no movement. The total line
    // and the top grid stay silent.
    EXPECT_EQ(answers.messages, (std::vector<wxString>{"No transactions recorded for the period\n\n "}));
}

TEST_F(GlobalReportWindow, AForeignAccountAndSharesWithPagesAnsweredAtOnce)
{
    Pages(Answer::AtOnce);
    Account("Courant", "Checking", 1, "EUR", 100000);
    Account("Dollars", "Checking", 2, "USD", 10000);
    // 10 shares at 45.67 make 456,70, already in the principal currency.
    Hold("Alpha Beta", "Euronext", "FR0000000001", "", "EUR", 10);
    // 2 shares at 1234.50 make 2469,00 USD. At 0.9234 that is 2279,8746, shown as 2279,87; with
    // the 456,70 of the other share the shares come to 2736,57, and with the liquidity of 1092,34
    // the whole to 3828,91.
    Hold("GAMMA", "NYSE", "", "XYZ:US", "USD", 2);
    MessageAnswers answers;
    bool instant = false;
    wxString firstShare;
    Run([&](GlobalReport& report) {
        const GlobalReportParts parts(report);
        ASSERT_TRUE(report.Completed());
        // 100 USD and 2469 USD at 0.9234.
        EXPECT_EQ(Lines(*parts.Grid()), "Courant=1000,00\n"
                                         "Dollars 100,00 (USD)=92,34\n"
                                         "Total liquidity (EUR)=1092,34\n"
                                         "Share values 456,70 (EUR)=456,70\n"
                                         "Share values 2469,00 (USD)=2279,87\n"
                                         "Total shares (EUR)=2736,57\n"
                                         "Total value (EUR)=3828,91\n");
        SaveWindowPng(&report, "global_report_shares");
        WhenShown<SharesInstantReport> shown([&](SharesInstantReport& dialog) {
            const wxGrid* grid = InstantSharesParts(dialog).Grid();
            EXPECT_TRUE(WaitFor([&] { return grid->GetNumberRows() != 0 && !grid->GetCellValue(0, 0).empty(); }));
            instant = true;
            firstShare = grid->GetCellValue(0, 0);
            SaveWindowPng(&dialog, "global_report_instant_shares");
        }, 400);
        // Row 4 is the line of the shares in USD. The window it opens still begins with Alpha
        // Beta, a share in EUR, so it is not limited to the currency clicked.
        ClickCell(parts.Grid(), 4);
        EXPECT_TRUE(shown.Acted());
    });
    EXPECT_TRUE(instant);
    EXPECT_EQ(firstShare, "Alpha Beta");
    // The quotes stay in the frame's lists, '.' as decimal mark.
    EXPECT_EQ(wxJoin(quotes, '|').utf8_string(), "45.67|1234.50");
    EXPECT_TRUE(answers.messages.empty());
    // The fetch windows must be gone once their pages have been read, not merely when the report
    // closes.
    EXPECT_EQ(CountFetchWindows(), 0);
}

TEST_F(GlobalReportWindow, LatePagesShowProgressThenComplete)
{
    Pages(Answer::Late, 5000);
    // With a tick of 100 ms a page that answers after 5000 ms takes about fifty ticks. That lies
    // well between the 20 that prove the report waited and the 200 at which it would give up.
    GlobalReport::TickMs() = 100;
    Account("Dollars", "Checking", 1, "USD", 10000);
    MessageAnswers answers;
    Run([&](GlobalReport& report) {
        ASSERT_TRUE(report.Completed());
        // Counted in the gauge while waiting, far from the limit of 200 ticks.
        EXPECT_GE(report.Ticks(), 20);
        EXPECT_LT(report.Ticks(), 200);
        EXPECT_EQ(Lines(*GlobalReportParts(report).Grid()), "Dollars 100,00 (USD)=92,34\nTotal value (EUR)=92,34\n");
    });
    EXPECT_TRUE(answers.messages.empty());
}

TEST_F(GlobalReportWindow, PagesThatNeverAnswerReachTheLimit)
{
    Pages(Answer::Never);
    GlobalReport::TickMs() = 10; // 200 ticks for the one share: 2 seconds
    Account("Courant", "Checking", 1, "EUR", 100000);
    Hold("Alpha Beta", "Euronext", "FR0000000001", "", "EUR", 10);
    MessageAnswers answers;
    Run([&](GlobalReport& report) {
        const GlobalReportParts parts(report);
        EXPECT_TRUE(report.LimitReached());
        EXPECT_FALSE(report.Completed());
        // The gauge counts the ticks, so it stands full when the limit is reached.
        EXPECT_EQ(parts.Gauge()->GetValue(), parts.Gauge()->GetRange());
        // Giving up must also close the fetch windows, or an answer could still come into a report
        // that has stopped waiting.
        EXPECT_EQ(CountFetchWindows(), 0);
        // The liquidity needs no web data; the share lines and the totals stay empty.
        EXPECT_EQ(Lines(*parts.Grid()), "Courant=1000,00\nTotal liquidity (EUR)=1000,00\n=\n=\n=\n");
        SaveWindowPng(&report, "global_report_limit_reached");
    });
    EXPECT_EQ(answers.messages, (std::vector<wxString>{"Internet data not available"}));
    // The one share keeps its empty quote: a failed fetch does not invent a value.
    EXPECT_EQ(wxJoin(quotes, '|'), "");
}

TEST_F(GlobalReportWindow, ClosingDuringAFetchStopsEverything)
{
    // The report's limit (200 ticks) stays far beyond every wait of the test, however slow the
    // machine: a limit reached first is another test.
    GlobalReport::TickMs() = kWaitDeadlineMs;
    Account("Dollars", "Checking", 1, "USD", 10000);
    Hold("Alpha Beta", "Euronext", "FR0000000001", "", "EUR", 10);
    MessageAnswers answers;
    // Pages that would answer long after any wait of the test, and pages that never answer.
    for (const Answer answer : {Answer::Late, Answer::Never}) {
        // The delay is ten times the longest wait of the test, so the late page is still to come
        // when the report closes.
        Pages(answer, 10 * kWaitDeadlineMs);
        {
            // The inner block destroys the report before the checks, which then show that nothing
            // of its fetches outlives it.
            GlobalReport report(nullptr, "Global report");
            report.SetRecord(Record(), books);
            RunModal(report, [&] {
                // Closed as soon as a fetch is under way, long before its page can answer.
                EXPECT_TRUE(WaitFor([&] { return CountFetchWindows() >= 1; }));
                report.Close();
            });
            Keep(report);
        }
        // The fetch windows went, and with them every page source and its answer still to come.
        EXPECT_TRUE(WaitFor(FetchingOver));
        // An answer already queued would be delivered here, and the comparisons below would then
        // find a quote or a time.
        ProcessPendingEvents();
        EXPECT_EQ(wxJoin(quotes, '|'), "");
        for (const QuoteTime& time : quoteTimes)
            EXPECT_EQ(ShownQuoteTime(time), "");
    }
    EXPECT_TRUE(answers.messages.empty());
}

// As a new user: two accounts in the principal currency, no share, Reports > Global, a click.
class GlobalReportCommand : public ::testing::Test {
protected:
    // Starts the real program with its first account and puts it on the screen, because the tests
    // reach the report through the menu. The assertions stop a test whose start-up failed before
    // it works on a closed window.
    void SetUp() override
    {
        frame = new Accounts(nullptr, 10005, "Ravelund");
        StartFirstTime(frame, "Courant", "Checking");
        ASSERT_FALSE(frame->IsClosed());
        ASSERT_TRUE(ShowOnScreen(frame));
    }
    void TearDown() override
    {
        // A test or a failed start may already have closed the program, and it must not be closed
        // twice.
        if (!frame->IsClosed())
            CloseProgram(frame);
        ProcessPendingEvents();
    }
    // Built before SetUp creates the frame and destroyed after TearDown has closed it, so it
    // covers the whole life of the program's window.
    ProgramDataScope scope;
    Accounts* frame = nullptr;
};

TEST_F(GlobalReportCommand, ANewUserOpensTheGlobalReportAndAnAccountList)
{
    // Kept in a variable because base is only a reference into it: the connection must stay open
    // as long as the statements below use it.
    BaseOnDisk onDisk = AnnualOnDisk(frame);
    wxSQLite3Database& base = *onDisk;
    // The principal currency as the preferences set it.
    ChangeBooksPreferences(frame->TheBooks(), [&](ChosenPreferences& chosen) { chosen.principalCurrency = "EUR"; });
    const wxString principal = frame->TheBooks().Preferences().PrincipalCurrency();
    // The new account is placed after the last rank. COALESCE covers a table without rows, where
    // MAX is null and the rank becomes 1.
    wxSQLite3Statement all = base.PrepareStatement(
        "INSERT INTO TousLesComptes (Compte, Type, Rank, Currency) "
        "SELECT 'Livret', 'Savings', COALESCE(MAX(Rank), 0) + 1, ? FROM TousLesComptes");
    all.Bind(1, principal);
    all.ExecuteUpdate();
    wxSQLite3Statement current = base.PrepareStatement(
        "INSERT INTO ComptesCourants (Compte, SoldeInitial, Type, Currency) VALUES ('Livret', 150000, 'Savings', ?)");
    current.Bind(1, principal);
    current.ExecuteUpdate();
    const wxString today = wxDateTime::Today().FormatISODate();
    // 1250 hundredths leave an account that opened at nought at -12,50. With 1500,00 on Livret the
    // total is 1487,50.
    SeedMovementOnDisk(frame, {"Courant", today, "D", "1250", "Bakery", "Food", "", "", "", ""});

    MessageAnswers answers;
    bool completed = false;
    wxString lines;
    long listed = 0;
    wxString listRows;
    // The menu command shows the report modally and does not return until it is closed, so the
    // whole inspection is prepared here before the command is chosen.
    WhenShown<GlobalReport> report([&](GlobalReport& dialog) {
        WaitFor([&] { return dialog.Completed(); });
        ProcessPendingEvents();
        completed = dialog.Completed();
        const wxGrid* grid = GlobalReportParts(dialog).Grid();
        for (int r = 0; r < grid->GetNumberRows(); ++r)
            lines += grid->GetCellValue(r, 0) + "=" + grid->GetCellValue(r, 1) + "\n";
        SaveWindowPng(&dialog, "new_user_global_report");
        // Nested in the report's own callback: the account list opens on top of the report, while
        // that is still running.
        WhenShown<DetailDesOperations> list([&](DetailDesOperations& window) {
            EXPECT_TRUE(WaitFor([&] { return ListOf(window)->GetItemCount() != 0; }));
            const TransactionListCtrl& shownList = *ListOf(window);
            listed = shownList.GetItemCount();
            for (long r = 0; r < listed; ++r)
                listRows += shownList.GetItemText(r, 1) + "/" + shownList.GetItemText(r, 6) + "/" +
                            shownList.GetItemText(r, 10) + "/" + shownList.GetItemText(r, 11) + "|";
            SaveWindowPng(&window, "new_user_global_report_account_list");
        }, 400);
        ClickCell(GlobalReportParts(dialog).Grid(), 0);
    }, 400);
    EXPECT_TRUE(ChooseMenuItem(frame, Accounts::ID_GLOBAL_REPORT));
    // The checks on the copied values would mean little if the report had never opened, so this is
    // verified first.
    EXPECT_TRUE(report.Acted());
    EXPECT_TRUE(completed);
    EXPECT_EQ(lines.utf8_string(), "Courant=-12,50\nLivret=1500,00\nTotal value (EUR)=1487,50\n");
    EXPECT_EQ(listed, 2) << listRows.utf8_string();
    // The list closes on the same -12,50 as the account's line in the report.
    EXPECT_TRUE(listRows.EndsWith("Balance: -12,50/|")) << listRows.utf8_string();
    EXPECT_TRUE(answers.messages.empty());
}

TEST_F(GlobalReportCommand, ASharesWithoutExchangeRefusesTheReport)
{
    GeneralOnDisk(frame)->ExecuteUpdate(
        "INSERT INTO Titres (Nom, Devise, Bourse, Nombre) VALUES ('Alpha Beta', 'EUR', '', 10)");
    MessageAnswers answers;
    bool shown = false;
    // Here the watcher is set to prove an absence: it raises the flag if a report opens in spite
    // of the refusal.
    WhenShown<GlobalReport> report([&](GlobalReport&) { shown = true; }, 400);
    EXPECT_TRUE(ChooseMenuItem(frame, Accounts::ID_GLOBAL_REPORT));
    // A report would have been shown modally inside the command: what is queued is all there is.
    ProcessPendingEvents();
    EXPECT_FALSE(shown);
    // Exactly one message is required before its text is read, which also keeps the index valid.
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_TRUE(answers.messages[0].StartsWith(
        "Before using this function, please update the shares to include the currency, the exchange,\n"));
}

} // namespace

namespace {

// Cents of a figure as shown ("-332,50"); 0 for an empty cell.
int64_t FigureCents(wxString text)
{
    // Dropping the comma turns "-332,50" into -33250. This relies on two decimals being shown:
    // "12" would be read as 12 hundredths. A text that is not a number counts as 0, like an empty
    // cell.
    text.Replace(",", "");
    long long cents = 0;
    return text.ToLongLong(&cents) ? cents : 0;
}

} // namespace

// Each account's figure in the global report equals its opening and the rows of the list a click
// on its line opens: a composite split over two categories counted once, a transfer on both sides,
// a pending row on neither; all worked out by hand.
TEST_F(GlobalReportCommand, EachAccountFigureIsTheSumOfTheListItOpens)
{
    {
        // The surrounding block releases this connection once the rows are written, before the
        // program opens the report over the same base.
        BaseOnDisk onDisk = AnnualOnDisk(frame);
        wxSQLite3Database& base = *onDisk;
        const wxString currency = frame->TheBooks().Preferences().PrincipalCurrency();
        wxSQLite3Statement all = base.PrepareStatement(
            "INSERT INTO TousLesComptes (Compte, Type, Rank, Currency) "
            "SELECT 'Livret', 'Savings', COALESCE(MAX(Rank), 0) + 1, ? FROM TousLesComptes");
        all.Bind(1, currency);
        all.ExecuteUpdate();
        wxSQLite3Statement current = base.PrepareStatement(
            "INSERT INTO ComptesCourants (Compte, SoldeInitial, Type, Currency) VALUES ('Livret', 150000, 'Savings', ?)");
        current.Bind(1, currency);
        current.ExecuteUpdate();
        const wxDateTime today = wxDateTime::Today();
        const wxString day = today.FormatISODate();
        // Ten days ahead, for the pending row, while the booked rows are dated today.
        const wxString future = (today + wxDateSpan::Days(10)).FormatISODate();
        struct Row {
            const char* table;
            const char* account;
            const char* instrument;
            const char* thirdParty;
            const char* direction;
            int amount;
            const char* category;
            const char* note;
            const char* nature;
        };
        // The market purchase takes three rows: a Global one of 12000 and two Detail ones of 7000
        // and 5000. Counted once it weighs 12000; adding up all three would take 24000 from the
        // account. The transfer has a row on each account, with opposite directions.
        const Row rows[] = {
            {"Mouvements", "Courant", "Check", "Baker", "D", 1250, "Food", "", ""},
            // 120,00 at the market: 70,00 of food and 50,00 of leisure.
            {"Mouvements", "Courant", "Check", "Market", "D", 12000, "Grouped debits", "C1", "Global"},
            {"Mouvements", "Courant", "Check", "Market", "D", 7000, "Food", "C1", "Detail"},
            {"Mouvements", "Courant", "Check", "Market", "D", 5000, "Leisure", "C1", "Detail"},
            {"Mouvements", "Courant", "Transfer sent", "Livret", "D", 20000, "Account to account transfer", "", ""},
            {"Mouvements", "Livret", "Transfer received", "Courant", "C", 20000, "Account to account transfer", "", ""},
            {"MouvementsEnAttente", "Courant", "Check", "Plumber", "D", 3000, "House", "", ""},
        };
        for (const Row& r : rows) {
            // A table name cannot be bound as a parameter, so it is joined into the text. It comes
            // from the fixed rows above, and the values themselves are bound.
            wxSQLite3Statement insert = base.PrepareStatement(
                wxString("INSERT INTO ") + r.table +
                " (Compte, DateComptabilisation, DateOperation, Instrument, Tier, DebitCredit, Montant, Categorie, "
                "Rapprochement, Note, Nature) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '', ?, ?)");
            const wxString date = wxString(r.table) == "Mouvements" ? day : future;
            insert.Bind(1, r.account);
            insert.Bind(2, date);
            insert.Bind(3, date);
            insert.Bind(4, r.instrument);
            insert.Bind(5, r.thirdParty);
            insert.Bind(6, r.direction);
            insert.Bind(7, r.amount);
            insert.Bind(8, r.category);
            insert.Bind(9, r.note);
            insert.Bind(10, r.nature);
            insert.ExecuteUpdate();
        }
    }
    // Courant comes to -33250, shown as -332,50, from three listed transactions: the baker, the
    // market and the transfer. The plumber's 3000 is pending and left out. Livret has its opening
    // and the transfer, 170000 in all.
    const struct {
        const char* account;
        int64_t opening;
        int64_t figure; // by hand
        int listed;
    } cases[] = {
        {"Courant", 0, -1250 - 12000 - 20000, 3},
        {"Livret", 150000, 150000 + 20000, 1},
    };

    MessageAnswers answers;
    std::vector<wxString> checked;
    WhenShown<GlobalReport> report([&](GlobalReport& dialog) {
        ASSERT_TRUE(WaitFor([&] { return dialog.Completed(); }));
        ProcessPendingEvents();
        wxGrid* grid = GlobalReportParts(dialog).Grid();
        for (const auto& c : cases) {
            SCOPED_TRACE(c.account);
            // Stays -1 when the account has no line, which the assertion catches before the value
            // is used as a row.
            int line = -1;
            for (int r = 0; r < grid->GetNumberRows(); ++r)
                if (grid->GetCellValue(r, 0) == c.account)
                    line = r;
            ASSERT_NE(line, -1);
            EXPECT_EQ(FigureCents(grid->GetCellValue(line, 1)), c.figure);
            int listed = 0;
            int64_t debits = 0, credits = 0;
            wxString closing;
            WhenShown<DetailDesOperations> list([&](DetailDesOperations& window) {
                EXPECT_TRUE(WaitFor([&] { return ListOf(window)->GetItemCount() != 0; }));
                const TransactionListCtrl& shownList = *ListOf(window);
                for (long r = 0; r < shownList.GetItemCount(); ++r) {
                    // A transaction's row carries its number; the closing lines do not.
                    if (shownList.Rows().GetItemKind(r) != RowKind::Transaction ||
                        shownList.GetItemText(r, kOrdinalColumn).empty())
                        continue;
                    ++listed;
                    // A row fills one of the two columns, and the empty one adds 0. Debits are
                    // shown without a sign, hence the subtraction when the sum is checked.
                    debits += FigureCents(shownList.GetItemText(r, kDebitColumn));
                    credits += FigureCents(shownList.GetItemText(r, kCreditColumn));
                }
                // The balance stands in the category column of the last row.
                closing = shownList.GetItemText(shownList.GetItemCount() - 1, kCategoryColumn);
            }, 400);
            ClickCell(grid, line);
            ASSERT_TRUE(list.Acted());
            EXPECT_EQ(listed, c.listed);
            // The same figure is reached in two ways: above from the report's cell, here from the
            // opening and the rows of the list. For Courant that is 0 + 0 - 33250.
            EXPECT_EQ(c.opening + credits - debits, c.figure);
            // Compared as text, so the list and the report must also write the amount in the same
            // way.
            EXPECT_EQ(closing, "Balance: " + grid->GetCellValue(line, 1));
            checked.push_back(c.account);
        }
    }, 400);
    EXPECT_TRUE(ChooseMenuItem(frame, Accounts::ID_GLOBAL_REPORT));
    EXPECT_TRUE(report.Acted());
    // A failed ASSERT inside the callback leaves only the callback, and an empty run would
    // otherwise look like a success. The count shows that both accounts were checked to the end.
    EXPECT_EQ(checked.size(), std::size(cases));
    EXPECT_TRUE(answers.messages.empty());
}
