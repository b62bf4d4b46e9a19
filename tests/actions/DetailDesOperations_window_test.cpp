// The list-of-transactions window as a person sees it in each mode, and the right-click actions of
// its pending mode through their small dialogs.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/stopwatch.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "actions/DetailDesOperations.h"
#include "app/FeatureWindowOpener.h"
#include "actions/list_window_support.h"
#include "entry/CompositeAmount.h"
#include "entry/CompositeAmountItem.h"
#include "actions/ModifyAmount.h"
#include "actions/ModifyOrDeleteFutureTransactions.h"
#include "refdata/account_fixture.h"
#include "support/CompositeParts.h"
#include "support/ModalDriver.h"
#include "support/RealInput.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"
#include "support/PendingChoiceParts.h"
#include "support/WindowParts.h"
#include "view/TransactionListCtrl.h"
#include "store/amounts.h"
#include "view/movement_fixture.h"

namespace {

// Amounts are whole cents, so 2500 is listed as "25,00". The third party and category are fixed,
// and the report test depends on that: its query and header both look for "Tiers".
FixtureMovement Movement(long long, const char* account, const char* date, const char* direction, long long amount)
{
    FixtureMovement m;
    m.account = account;
    m.operationDate = date;
    m.debitCredit = direction;
    m.amount = amount;
    m.thirdParty = "Tiers";
    m.category = "Divers";
    return m;
}

void SendButtonClick(wxButton* button)
{
    EXPECT_TRUE(PressButton(button));
}

// Gives a year relative to today as text, ready to be joined to "-03-01". Pending rows use
// Year(1), so their dates lie in the future on whatever day the tests run.
wxString Year(int offset)
{
    return wxString::Format("%d", wxDateTime::Today().GetYear() + offset);
}

// A test adds rows to the base, fills record, then calls Run, which builds the window from that
// record and plays the test's steps while it is modal. The window outlives Run and is destroyed in
// TearDown, so List() and the helpers built on it can still be read once Run has returned.
class ListWindow : public AnnualBaseFixture {
protected:
    void SetUp() override
    {
        AnnualBaseFixture::SetUp();
        record.look.font = wxFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS));
        record.look.futureAltRowColour = wxColour(220, 255, 255);
        record.look.futureRowColour = wxColour(145, 215, 250);
        record.look.evenRowColour = wxColour(220, 255, 220);
        record.look.oddRowColour = wxColour(140, 240, 140);
        // With this set, 80000 cents is listed as "800,00". The amounts expected by the list tests
        // are written with the comma for that reason.
        record.look.commaSeparator = true;
        // With this order the list shows the day first: a row stored as year-02-05 reads
        // 05-02-year. RowOf and the expected date cells take that shown form, while AddPending
        // takes the stored one.
        record.look.dateOrder = 1;
    }

    void TearDown() override
    {
        // A test that drives a small dialog alone makes no list window, and the pointer is then
        // still null. Destroying a top-level window is deferred in wxWidgets, so the end of the
        // window is waited for before the next test starts.
        if (window) {
            window->Destroy();
            EXPECT_TRUE(WaitDestroyed(window));
        }
    }

    // The date is in stored form, year first, and the amount in cents. Rows added with the same
    // third party, amount, category, account and direction count as copies of one series, which is
    // what the deletion test for a whole series relies on.
    void AddPending(const wxString& date, const char* tier, long long amount, const char* category = "Loyer",
                    const char* account = "Courant", const char* direction = "D")
    {
        FixtureMovement m;
        m.account = account;
        m.operationDate = date;
        m.instrument = "Transfer sent";
        m.thirdParty = tier;
        m.debitCredit = direction;
        m.amount = amount;
        m.category = category;
        InsertMovements(base, {m}, "MouvementsEnAttente");
    }

    // Must be called before Run, which hands record to the window. The statement test uses the
    // same list mode with the table "Mouvements" and a statement mark, so the table named here is
    // part of what makes the list a pending one.
    void PendingRecord()
    {
        record.heading.title = "Pending transactions";
        record.heading.headerTemplate =
            "Click on Column Header 'Transaction date' or on 'Third party' to sort the display "
            "accordingly. Right-click a transaction to Delete or Modify it";
        record.rows.listMode = "Yes";
        record.rows.table = "MouvementsEnAttente";
    }

    // Runs the window modally; act sees it once filled says its fill is shown (by default a row
    // listed, or the window ended by its fill).
    int Run(const std::function<void()>& act, std::function<bool()> filled = {})
    {
        // Kept in the member rather than in a local, because the wait below, the act callback and
        // the helpers all reach the window through it.
        window = new DetailDesOperations(nullptr, "List of transactions");
        window->SetRecord(record, host);
        // An empty result makes some modes end the window by themselves, so waiting for a row
        // alone would run out of time there. A window expected to stay open and empty satisfies
        // neither half, and its test must pass its own condition.
        if (!filled)
            filled = [&] { return List().GetItemCount() > 0 || !window->IsModal(); };
        return RunModal(*window, [&] {
            // The list fills from a timer of its own, a moment after the window shows.
            EXPECT_TRUE(WaitFor(filled)) << "the list's fill was not seen";
            // Run({}) passes an empty function, and calling an empty std::function throws. Such a
            // run just watches how the window ends by itself.
            if (act)
                act();
            // The window may have ended already, through its own fill, a deletion or Escape.
            // EndModal is meant for a dialog still running modally, and skipping it keeps the
            // window's own result, so a wxID_CANCEL returned by Run was not produced here.
            if (window->IsModal())
                window->EndModal(wxID_OK);
        });
    }

    // Valid once Run has created the window; before that the pointer is null.
    TransactionListCtrl& List() { return *ListOf(*window); }

    std::vector<long> ChosenRows()
    {
        // The search starts at -1, before the first row, and resumes after each hit until the
        // control answers -1. The rows therefore come out in ascending order, and nothing chosen
        // gives an empty vector.
        std::vector<long> rows;
        for (long row = List().GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
             row = List().GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
            rows.push_back(row);
        return rows;
    }

    std::vector<wxString> Cells(int column, bool transactionsOnly = true)
    {
        // Totals lines are left out unless transactionsOnly is false. With three rows plus a
        // totals and a net line, the default gives 3 cells and false gives 5.
        return ColumnCells(List(), column, transactionsOnly);
    }

    // Takes the date as the list shows it, such as "05-02-" and the year. Rows move after a sort
    // or a change, so tests look the row up again before each click instead of keeping its number.
    long RowOf(const wxString& date) { return RowShowing(List(), kTransactionDateColumn, date); }

    // A real click on the column's header, the strip above the rows.
    void ColumnClick(int column)
    {
        wxWindow* header = ListHeadings(&List());
        ASSERT_NE(header, nullptr) << "no column header";
        // The click goes to the middle of the heading, so the column needs some width for that
        // point to be on it. A column starting at 100 and 80 wide is clicked at x = 140, well away
        // from the edges where a drag would resize it.
        ASSERT_GT(List().GetColumnWidth(column), 4);
        const wxPoint spot(ColumnLeft(List(), column) + List().GetColumnWidth(column) / 2, header->GetSize().y / 2);
        EXPECT_TRUE(ClickControlAt(header, spot));
    }

    bool FitsScreen() const
    {
        // GetRight and GetBottom give the last pixel inside the frame, so a frame at 0 that is
        // 1280 wide has its right at 1279. The width test refuses a window that fits because it
        // came out too narrow to read, at 600 or less.
        const wxRect frame = window->GetScreenRect();
        return frame.GetRight() < 1280 + 1 && frame.GetBottom() < 1024 + 1 && frame.GetWidth() > 600;
    }

    // The order of these members matters: they are built in the order declared, books takes the
    // address of windows, and host takes both. Moving windows below them would hand out the
    // address of an object not yet built.
    FeatureWindowOpener windows;
    BooksOnBases books{&base, nullptr, &windows};
    ListOnBase host{books, &windows};
    DetailDesOperationsDTX record;
    DetailDesOperations* window = nullptr;
};

} // namespace

TEST_F(ListWindow, PendingModeListsTheSeriesAndSortsOnAClick)
{
    // Added as March, January, February, so the first expectation shows that the list orders by
    // date by itself: Landlord, Insurer, Landlord is January, February, March.
    AddPending(Year(1) + "-03-01", "Landlord", 80000);
    AddPending(Year(1) + "-01-01", "Landlord", 80000);
    AddPending(Year(1) + "-02-01", "Insurer", 4550);
    PendingRecord();
    Run([&] {
        EXPECT_EQ(HeaderOf(*window), record.heading.headerTemplate);
        EXPECT_EQ(Cells(kThirdPartyColumn), (std::vector<wxString>{"Landlord", "Insurer", "Landlord"}));
        EXPECT_EQ(Cells(kDebitColumn), (std::vector<wxString>{"800,00", "45,50", "800,00"}));
        EXPECT_EQ(Cells(kTransactionDateColumn)[0], "01-01-" + Year(1));
        EXPECT_TRUE(FitsScreen());
        SaveWindowPng(window, "detail_pending");
        ColumnClick(kThirdPartyColumn);
        const std::vector<wxString> ascending{"Insurer", "Landlord", "Landlord"};
        // A real click is delivered through the event queue, so the new order is polled for. The
        // second click on the same heading reverses the sort instead of repeating it.
        EXPECT_TRUE(WaitFor([&] { return Cells(kThirdPartyColumn) == ascending; }));
        ColumnClick(kThirdPartyColumn);
        const std::vector<wxString> descending{"Landlord", "Landlord", "Insurer"};
        EXPECT_TRUE(WaitFor([&] { return Cells(kThirdPartyColumn) == descending; }));
    });
}

TEST_F(ListWindow, CardCheckListsTheCardRowsOfTheWindow)
{
    // Two of the four rows must drop out: the check because it is not a card instrument, and the
    // April debit because it falls before 31 May. The debit of 20 June is added before the credit
    // of 2 June, so the expected order also shows the sort by date.
    std::vector<FixtureMovement> rows;
    for (const auto& [date, instrument, tier, direction] :
         std::vector<std::tuple<const char*, const char*, const char*, const char*>>{
             {"2026-06-20", "Card debit", "Garage", "D"},
             {"2026-06-02", "Card credit", "Refund", "C"},
             {"2026-06-10", "Check", "Plumber", "D"},
             {"2026-04-01", "Card debit", "Too early", "D"}}) {
        FixtureMovement m;
        m.account = "Courant";
        m.operationDate = date;
        m.instrument = instrument;
        m.thirdParty = tier;
        m.debitCredit = direction;
        m.amount = 2000;
        m.category = "Divers";
        rows.push_back(m);
    }
    InsertMovements(base, rows);
    record.heading.title = "Card limit check";
    // The words Start and End are replaced by the two dates of the record. They appear year first,
    // unlike the dates in the list, which follow dateOrder.
    record.heading.headerTemplate = "Card usage Between Start and End";
    record.heading.accountName = "Courant";
    record.rows.startDate = CivilDate{2026, 5, 31};
    record.rows.endDate = CivilDate{2026, 6, 30};
    record.rows.table = "Mouvements";
    Run([&] {
        EXPECT_EQ(window->GetTitle(), "Card limit check");
        EXPECT_EQ(HeaderOf(*window), "Card usage Between 2026-05-31 and 2026-06-30");
        EXPECT_EQ(Cells(kThirdPartyColumn), (std::vector<wxString>{"Refund", "Garage"}));
        SaveWindowPng(window, "detail_card_check");
    });
}

TEST_F(ListWindow, StatementModeTitlesTheStatementAndListsItsRows)
{
    std::vector<FixtureMovement> rows;
    // The mark is stored as the third party too. Two rows carry the wanted mark, one has another
    // month's and one has none, so a list that ignored the mark would show four rows instead of
    // two.
    for (const char* mark : {"R-15-Janv", "R-15-Janv", "R-15-Fevr", ""}) {
        FixtureMovement m;
        m.operationDate = "2026-01-10";
        m.thirdParty = mark;
        m.amount = 1234;
        m.mark = mark;
        rows.push_back(m);
    }
    InsertMovements(base, rows);
    record.rows.statementMark = "R-15-Janv";
    record.heading.title = "Bank Statement of R-15-Janv";
    record.rows.listMode = "Yes";
    record.rows.table = "Mouvements";
    Run([&] {
        // The title shown is not the record's own "Bank Statement of R-15-Janv": it says "for" and
        // names the mark without its leading "R-".
        EXPECT_EQ(window->GetTitle(), "Bank Statement for 15-Janv");
        EXPECT_EQ(Cells(kMarkColumn), (std::vector<wxString>{"R-15-Janv", "R-15-Janv"}));
        SaveWindowPng(window, "detail_statement");
    });
}

TEST_F(ListWindow, AccountDetailsShowsTheBalanceAndEndsWhenNothingIsListed)
{
    InsertMovements(base, {Movement(0, "Courant", "2026-02-01", "D", 2500), Movement(0, "Courant", "2026-03-01", "C", 10000)});
    record.rows.query.sql = "SELECT * FROM Mouvements WHERE Compte = ? AND Nature != 'Global' ORDER BY DateOperation";
    record.rows.query.values.push_back("Courant");
    // The opening balance enters the last line: 120,00 at the start, less the debit of 25,00, plus
    // the credit of 100,00, gives 195,00. The two closing lines follow the transactions, the start
    // of year above the balance.
    record.rows.openingBalance = Money(12000);
    Run([&] {
        const TransactionRows& rows = List().Rows();
        const long last = rows.GetItemCount() - 1;
        EXPECT_EQ(rows.GetItemText(last, kCategoryColumn), "Balance: 195,00");
        EXPECT_EQ(rows.GetItemText(last - 1, kCategoryColumn), "Start of year: 120,00");
        // Shown whole: the column holds its longest text.
        EXPECT_GE(List().GetColumnWidth(kCategoryColumn), List().GetTextExtent("Start of year: 120,00").x);
        SaveWindowPng(window, "detail_account_details");
        // A sort keeps the two lines.
        ColumnClick(kDebitColumn);
        EXPECT_EQ(List().Rows().GetItemText(List().GetItemCount() - 1, kCategoryColumn), "Balance: 195,00");
    });

    // Replaces the value bound to the query's "?", so no row matches. This mode then reports the
    // empty period and ends with wxID_OK, where the report and pending modes end with wxID_CANCEL.
    record.rows.query.values[0] = "Nobody";
    DialogAnswers answers;
    EXPECT_EQ(Run({}), wxID_OK);
    EXPECT_EQ(answers.messages, (std::vector<wxString>{"No transactions recorded for the period\n\n "}));
}

TEST_F(ListWindow, ReportDetailHeaderAndNoDataEndsTheWindow)
{
    InsertMovements(base, {Movement(0, "Courant", "2026-02-01", "D", 2500), Movement(0, "Courant", "2026-02-03", "D", 700)});
    record.heading.title = "Details by third-party";
    record.heading.thirdParty = "Tiers";
    record.heading.debitCreditClause = "DebitCredit = 'D'";
    // Each mark in the template is filled from the record: '*' becomes the third party, (CD)
    // becomes (Debit) from the clause on DebitCredit, and the closing "$ ?" ends up as the period
    // label followed by the account.
    record.heading.headerTemplate = "Transactions for '*' (CD) during $ ?";
    record.heading.periodLabel = "February";
    wxArrayString accounts;
    accounts.push_back("Courant");
    record.lists.accounts = &accounts;
    record.heading.accountName = "Courant";
    record.rows.table = "Mouvements";
    record.rows.queryTemplate.sql =
        "SELECT * FROM Mouvements WHERE Tier = ? AND DebitCredit = 'D' ORDER BY DateOperation";
    record.rows.queryTemplate.values.push_back("Tiers");
    Run([&] {
        EXPECT_EQ(HeaderOf(*window), "Transactions for 'Tiers' (Debit) during February for account 'Courant'");
        EXPECT_EQ(Cells(kDebitColumn), (std::vector<wxString>{"25,00", "7,00"}));
        SaveWindowPng(window, "detail_report");
    });

    // With no matching row the window tells it and ends itself with wxID_CANCEL. Run would have
    // given wxID_OK, so the result shows that the window closed without help.
    record.rows.queryTemplate.values[0] = "Nobody";
    DialogAnswers answers;
    EXPECT_EQ(Run({}), wxID_CANCEL);
    EXPECT_EQ(answers.messages, (std::vector<wxString>{"No data for this query"}));
}

TEST_F(ListWindow, BadStatementIsReportedAndTheWindowStays)
{
    record.heading.title = "Details by category";
    record.rows.categoryClause = "Categorie LIKE ?";
    record.rows.queryTemplate.sql = "SELECT * FROM NoSuchTable";
    DialogAnswers answers;
    bool stillOpen = false;
    // No row comes and the window does not close, so the default wait would fail; the error
    // message is the sign that the fill is over. IsModal is read inside the callback because Run
    // ends the window right after it.
    Run([&] { stillOpen = window->IsModal(); }, [&] { return !answers.messages.empty(); });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(List().GetItemCount(), 0);
    EXPECT_EQ(answers.messages, (std::vector<wxString>{"Database error: the list could not be read\n\nThe database "
                                                       "reported an error.\nno such table: NoSuchTable"}));
}

TEST_F(ListWindow, SecuritiesModeTotalsTheShareAndIgnoresColumnClicks)
{
    // Two accounts hold the same purchase, so the total line has something to add: 10 and 10 make
    // 20 shares, and 100000 cents twice make 2000,00. The fees of 500 are not part of that cost.
    for (const char* account : {"PEA", "Titres"})
        base.ExecuteUpdate(wxString::Format(
            "INSERT INTO MouvementsTitres (Compte, DateOperation, Operation, Titre, Nombre, CoutTitres, Frais, "
            "Cours, Categorie, Rapprochement, Note, Dividends) VALUES ('%s', '2026-03-04', 'Buy', 'Acme', 10, "
            "100000, 500, 100.0, '', '', '', 0)", account));
    wxArrayString files;
    files.push_back(folder.File("Ravelund.db"));
    files.push_back(folder.File("Ravelund2026.db"));
    wxArrayString accounts;
    accounts.push_back("__AllAccounts__");
    record.rows.share = "Acme";
    record.heading.shareDetail = "TRUE";
    record.heading.headerTemplate = "Transaction details for '*' (CD) during % ?";
    record.heading.title = "Detail of report element";
    record.lists.accounts = &accounts;
    record.lists.baseFiles = &files;
    record.rows.baseWord = "Ravelund";
    Run([&] {
        // The share replaces '*', and the rest of the template after it, (CD) and the period, is
        // dropped. The space after the closing quote stays, hence the trailing space expected.
        EXPECT_EQ(HeaderOf(*window), "Transaction details for 'Acme' ");
        const TransactionRows& rows = List().Rows();
        // Two purchases and their total. Stopping here on another count keeps the reads of row 2
        // below within the list.
        ASSERT_EQ(rows.GetItemCount(), 3);
        EXPECT_EQ(rows.GetItemText(2, kShareQuantityColumn), "20");
        EXPECT_EQ(rows.GetItemText(2, kShareCostColumn), "2000,00");
        ColumnClick(kShareAccountColumn);
        EXPECT_EQ(List().GetItemCount(), 3);
        SaveWindowPng(window, "detail_securities");
    });
}

TEST_F(ListWindow, RightClickDeletesTheSeriesFromTheClickedCopy)
{
    for (const char* month : {"01", "02", "03"})
        AddPending(Year(1) + "-" + month + "-05", "Landlord", 80000);
    AddPending(Year(1) + "-02-10", "Insurer", 4550);
    PendingRecord();
    DialogAnswers answers;
    // The first argument picks the reach: true for this transaction alone, false for the series.
    // From the February copy on, false removes February and March, keeps January, and leaves the
    // Insurer row alone although it is dated after the clicked one.
    answers.choice = Choose(false, wxID_DELETE, "detail_choice");
    Run([&] {
        RightClickRow(*window, RowOf("05-02-" + Year(1)), answers);
        EXPECT_EQ(Cells(kTransactionDateColumn),
                  (std::vector<wxString>{"05-01-" + Year(1), "10-02-" + Year(1)}));
        SaveWindowPng(window, "detail_after_series_deletion");
    });
    EXPECT_EQ(answers.messages, (std::vector<wxString>{"2 transactions deleted\n"}));
}

TEST_F(ListWindow, RightClickChangesTheAmountOfOneRow)
{
    for (const char* month : {"01", "02", "03"})
        AddPending(Year(1) + "-" + month + "-05", "Landlord", 80000);
    PendingRecord();
    DialogAnswers answers;
    answers.choice = Choose(true, wxID_OK);
    answers.amount = TypeAmount("812,50");
    std::vector<long> afterChange, afterDown, afterUp;
    Run([&] {
        RightClickRow(*window, RowOf("05-02-" + Year(1)), answers);
        // The three copies differ by date alone, so the middle cell shows that just the clicked
        // one changed. The February copy is row 1, which is why the keys are expected to go to row
        // 2 and back to 1.
        EXPECT_EQ(Cells(kDebitColumn), (std::vector<wxString>{"800,00", "812,50", "800,00"}));
        // The list comes back with the row changed chosen, holding the keys: Down goes on from it.
        afterChange = ChosenRows();
        EXPECT_TRUE(WaitFor([&] {
            const wxWindow* focus = wxWindow::FindFocus();
            // Some ports of wxWidgets draw the list in a child window that takes the focus itself,
            // so a focused child of the list counts as the list.
            return focus == &List() || (focus != nullptr && focus->GetParent() == &List());
        })) << "the keys are not on the list";
        EXPECT_TRUE(PressRealKey(WXK_DOWN));
        afterDown = ChosenRows();
        EXPECT_TRUE(PressRealKey(WXK_UP));
        afterUp = ChosenRows();
    });
    EXPECT_EQ(answers.messages, (std::vector<wxString>{"1 transaction modified"}));
    EXPECT_EQ(afterChange, (std::vector<long>{1}));
    EXPECT_EQ(afterDown, (std::vector<long>{2}));
    EXPECT_EQ(afterUp, (std::vector<long>{1}));
}

// Deleted by its menu, the copy's place is taken by the next one, chosen: the keys go on from there.
TEST_F(ListWindow, AfterADeleteTheNextCopyIsChosen)
{
    for (const char* month : {"01", "02", "03"})
        AddPending(Year(1) + "-" + month + "-05", "Landlord", 80000);
    PendingRecord();
    DialogAnswers answers;
    answers.choice = Choose(true, wxID_DELETE);
    std::vector<long> chosen;
    wxString chosenDate;
    Run([&] {
        RightClickRow(*window, RowOf("05-02-" + Year(1)), answers);
        EXPECT_EQ(Cells(kTransactionDateColumn), (std::vector<wxString>{"05-01-" + Year(1), "05-03-" + Year(1)}));
        chosen = ChosenRows();
        // Guards the index below: with no row chosen, or several, chosenDate stays empty and the
        // comparison after the run fails instead of reading past the end.
        if (chosen.size() == 1)
            chosenDate = List().GetItemText(chosen[0], kTransactionDateColumn);
    });
    EXPECT_EQ(chosenDate, "05-03-" + Year(1));
    // The focused row is a separate state from the selected one, and the arrow keys start from the
    // focused row. Both must be on the March copy for the keys to go on from the row that looks
    // chosen.
    EXPECT_EQ(List().GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED), RowOf("05-03-" + Year(1)));
}

// The last row deleted, the line at its place is the totals line: the row before it is chosen, and
// the keys go on from it, never from a totals line, whose menu does nothing.
TEST_F(ListWindow, AfterDeletingTheLastCopyTheKeysRestOnACopyNotOnTheTotals)
{
    for (const char* month : {"01", "02", "03"})
        AddPending(Year(1) + "-" + month + "-05", "Landlord", 80000);
    // Dated between the February and March copies, this credit becomes the last transaction once
    // March is deleted. March was row 3, and row 3 is then the totals line, so keeping the old row
    // number would choose a line that is no transaction.
    AddPending(Year(1) + "-02-10", "Employer", 150000, "Salaire", "Courant", "C");
    PendingRecord();
    DialogAnswers answers;
    answers.choice = Choose(true, wxID_DELETE);
    std::vector<long> chosen;
    long focused = -1;
    Run([&] {
        RightClickRow(*window, RowOf("05-03-" + Year(1)), answers);
        ASSERT_EQ(Cells(kTransactionDateColumn, false).size(), 5u) << "three rows, the totals and the net lines";
        chosen = ChosenRows();
        focused = List().GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
    });
    // The rows by date: the copies of January and February, the salary of 10 February, then the totals.
    EXPECT_EQ(chosen, (std::vector<long>{RowOf("10-02-" + Year(1))}));
    EXPECT_EQ(focused, RowOf("10-02-" + Year(1)));
}

TEST_F(ListWindow, DeletingTheLastPendingRowEndsTheWindowThenTellsTheDeletion)
{
    AddPending(Year(1) + "-01-05", "Landlord", 80000);
    PendingRecord();
    DialogAnswers answers;
    answers.choice = Choose(true, wxID_DELETE);
    bool ended = false;
    const int result = Run([&] {
        RightClickRow(*window, 0, answers);
        // Read before Run gets the chance to end the window itself. The refill after the deletion
        // finds nothing and closes the window, so "No data for this query" comes first and the
        // deletion is told after it.
        ended = !window->IsModal();
    });
    EXPECT_TRUE(ended);
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(answers.messages, (std::vector<wxString>{"No data for this query", "1 transaction deleted\n"}));
}

TEST_F(ListWindow, NewAmountMustBeAnAmount)
{
    ModifyAmount dialog(nullptr, "Modify Amount");
    ModifyAmountDTX amount;
    amount.m_current = Money(80000);
    // Point mode here, unlike the list tests, so that the text of the current amount and the
    // reading of a typed comma are both checked against the less obvious setting.
    amount.m_commaSeparator = false;
    dialog.SetRecord(amount);
    DialogAnswers answers;
    const int result = RunModal(dialog, [&] {
        // The current amount is shown with the decimal mark in use: a point here.
        EXPECT_EQ(DialogPart<wxTextCtrl>(&dialog, ModifyAmount::ID_CURRENT_AMOUNT)->GetValue(), "800.00");
        SaveWindowPng(&dialog, "detail_modify_amount");
        auto* newAmount = DialogPart<wxTextCtrl>(&dialog, ModifyAmount::ID_NEW_AMOUNT);
        auto* ok = DialogPart<wxButton>(&dialog, wxID_OK);
        ASSERT_NE(ok, nullptr);
        // No amount yet, or none read: OK stays off and the field says why, with no message box.
        EXPECT_FALSE(ok->IsEnabled());
        ASSERT_TRUE(TypeInto(newAmount, "12..5"));
        EXPECT_FALSE(ok->IsEnabled());
        EXPECT_FALSE(newAmount->GetToolTipText().empty());
        // Kept as typed in point mode, its comma read as the decimal mark.
        ASSERT_TRUE(TypeInto(newAmount, "12,5"));
        EXPECT_EQ(newAmount->GetValue(), "12,5");
        ASSERT_TRUE(WaitFor([&] { return ok->IsEnabled(); }));
        EXPECT_TRUE(PressButton(ok));
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_TRUE(answers.messages.empty());
    // "12,5" is read as 12.50, that is 1250 cents: a single decimal counts as tenths.
    EXPECT_EQ(dialog.Record().m_newAmount, Money(1250));
}

namespace {

void PressKey(int key)
{
    // Sends the key and returns without waiting for its effect, since here the key is the one that
    // ends the dialog. PressKeyAndWait is used where the dialog must still be open afterwards.
    wxUIActionSimulator keyboard;
    keyboard.Char(key);
}

} // namespace

TEST_F(ListWindow, ReturnAcceptsAndEscapeCancelsTheSmallDialogs)
{
    ModifyOrDeleteFutureTransactionsDTX choice;
    choice.m_instrument = "Transfer sent";
    choice.m_amount = Money(80000);
    choice.m_commaSeparator = true;
    for (const int key : {WXK_ESCAPE, WXK_RETURN}) {
        ModifyOrDeleteFutureTransactions dialog(nullptr, "Modify or Delete");
        dialog.SetRecord(choice);
        const int result = RunModal(
            dialog,
            [&] {
                if (key == WXK_RETURN) {
                    // Return does nothing until a reach is chosen.
                    EXPECT_TRUE(PressKeyAndWait(WXK_RETURN));
                    ProcessPendingEvents();
                    EXPECT_TRUE(dialog.IsModal());
                    // False is the choice for the whole series, and m_thisOnly is checked against
                    // it once Return has closed the dialog.
                    EXPECT_TRUE(ChooseRadioButton(ReachButton(dialog, false)));
                }
                PressKey(key);
            });
        EXPECT_EQ(result, key == WXK_RETURN ? wxID_OK : wxID_CANCEL) << key;
        if (key == WXK_RETURN) {
            EXPECT_FALSE(dialog.Record().m_thisOnly);
        }
    }

    ModifyAmountDTX amount;
    amount.m_current = Money(80000);
    amount.m_commaSeparator = true;
    for (const int key : {WXK_ESCAPE, WXK_RETURN}) {
        ModifyAmount dialog(nullptr, "Modify Amount");
        dialog.SetRecord(amount);
        const int result = RunModal(
            dialog,
            [&] {
                // A readable amount is typed for both keys. Return needs it, as OK stays off
                // without one, and for Escape it shows that the dialog is cancelled even when its
                // content could be accepted.
                ASSERT_TRUE(TypeInto(DialogPart<wxTextCtrl>(&dialog, ModifyAmount::ID_NEW_AMOUNT), "75,20"));
                PressKey(key);
            });
        EXPECT_EQ(result, key == WXK_RETURN ? wxID_OK : wxID_CANCEL) << key;
    }

    // The list window has no button: Escape closes it.
    record.heading.title = "List of transactions";
    int result = Run(
        [&] {
            PressKey(WXK_ESCAPE);
            // Without this wait Run could find the window still modal and end it with wxID_OK,
            // hiding what Escape did. The record names no table or query, so this run waits for
            // the window to be on screen rather than for a row.
            WaitFor([&] { return !window->IsModal(); });
        },
        [&] { return window->IsShownOnScreen(); });
    EXPECT_EQ(result, wxID_CANCEL);
}

TEST_F(ListWindow, RightClickDeletesAGroupByItsReferenceOnly)
{
    const wxString date = Year(1) + "-04-02";
    // The note is what ties a group together: the Global row of 30,00 and its two Detail rows
    // share one, while the Global row of 9,00 has none. Deleting the first group takes three of
    // the five rows, which leaves the count of 2 checked at the end.
    for (const auto& [tier, amount, category, note, nature] :
         std::vector<std::tuple<const char*, long long, const char*, const char*, const char*>>{
             {"Market", 3000, "Grouped debits", "Courses d'avril", "Global"},
             {"Baker", 1000, "Food", "Courses d'avril", "Detail"},
             {"Butcher", 2000, "Food", "Courses d'avril", "Detail"},
             {"Market", 900, "Grouped debits", "", "Global"},
             {"Owner", 500, "Loyer", "", ""}}) {
        FixtureMovement m;
        m.operationDate = date;
        m.thirdParty = tier;
        m.amount = amount;
        m.category = category;
        m.note = wxString::FromUTF8(note);
        m.nature = nature;
        InsertMovements(base, {m}, "MouvementsEnAttente");
    }
    PendingRecord();
    DialogAnswers answers;
    answers.choice = Choose(true, wxID_DELETE);
    Run([&] {
        // Two pixels inside the category column. The column clicked decides what a right click on
        // a group does: the category offers to change or delete it, the note shows its lines.
        const int onCategory = ColumnLeft(List(), kCategoryColumn) + 2;
        // A group without a reference, then one with.
        RightClickRow(*window, RowShowing(List(), kDebitColumn, "9,00"), answers, onCategory);
        RightClickRow(*window, RowShowing(List(), kDebitColumn, "30,00"), answers, onCategory);
        EXPECT_EQ(Cells(kDebitColumn), (std::vector<wxString>{"9,00", "5,00"}));
    });
    EXPECT_EQ(answers.messages, (std::vector<wxString>{"This group has no reference: it cannot be deleted",
                                                       "Group 'Courses d'avril' was deleted"}));
    EXPECT_EQ(Text("SELECT COUNT(*) FROM MouvementsEnAttente"), "2");
}

TEST_F(ListWindow, AfterASortOnColumnThreeAChangeRefillsByThirdPartyThenDate)
{
    AddPending(Year(1) + "-01-05", "Zoo", 1000);
    AddPending(Year(1) + "-02-05", "Bakery", 2000);
    AddPending(Year(1) + "-03-05", "Bakery", 3000);
    PendingRecord();
    DialogAnswers answers;
    answers.choice = Choose(true, wxID_OK);
    answers.amount = TypeAmount("15,00");
    Run([&] {
        // All three rows are on the same account, so this sort has nothing to tell apart. The
        // order after the change therefore comes from the refill: Bakery of February, Bakery of
        // March, then Zoo, although Zoo has the earliest date.
        ColumnClick(kAccountColumn);
        RightClickRow(*window, RowOf("05-01-" + Year(1)), answers);
        EXPECT_EQ(Cells(kThirdPartyColumn), (std::vector<wxString>{"Bakery", "Bakery", "Zoo"}));
        EXPECT_EQ(Cells(kDebitColumn), (std::vector<wxString>{"20,00", "30,00", "15,00"}));
        ColumnClick(kTransactionDateColumn);
        // Zoo has moved to the last row and then back to the first, so it is found by its date
        // again. The amount typed is the one it already has, and the change is still reported as
        // made.
        RightClickRow(*window, RowOf("05-01-" + Year(1)), answers);
        EXPECT_EQ(Cells(kThirdPartyColumn), (std::vector<wxString>{"Zoo", "Bakery", "Bakery"}));
    });
    EXPECT_EQ(answers.messages, (std::vector<wxString>{"1 transaction modified", "1 transaction modified"}));
}

// Adds one pending group to the list window: a Global row of 30,00 whose two Detail rows, 10,00
// and 20,00, make up its total and share its note. The list shows the Global row alone, so the
// tests click row 0.
class GroupWindow : public ListWindow {
protected:
    void SetUp() override
    {
        ListWindow::SetUp();
        const wxString date = Year(1) + "-04-02";
        for (const auto& [tier, instrument, amount, category, nature] :
             std::vector<std::tuple<const char*, const char*, long long, const char*, const char*>>{
                 {"Market", "Check", 3000, "Grouped debits", "Global"},
                 {"Baker", "Check", 1000, "Food", "Detail"},
                 {"Butcher", "Check", 2000, "Food", "Detail"}}) {
            FixtureMovement m;
            m.operationDate = date;
            m.thirdParty = tier;
            m.instrument = instrument;
            m.amount = amount;
            m.category = category;
            m.note = "Courses d'avril";
            m.nature = nature;
            InsertMovements(base, {m}, "MouvementsEnAttente");
        }
        // The lists run in parallel: "Check" pairs with "Chèque" and "Transfer sent" with
        // "Virement émis", with one direction for each. A change in the order or length of one has
        // to be made in the others.
        english = wxSplit("Check,Transfer sent", ',');
        display = wxSplit(wxString::FromUTF8("Chèque,Virement émis"), ',');
        names = english;
        directions = wxSplit("D,D", ',');
        record.lists.termsEnglish = &english;
        record.lists.termsDisplay = &display;
        record.lists.instrumentNames = &names;
        record.lists.instrumentLabels = &display;
        record.lists.instrumentDirections = &directions;
        PendingRecord();
    }

    wxString Stored(const char* tier)
    {
        // Gives the amount in cents and the stored instrument, as in "3250 Check", so one
        // comparison covers both.
        return Text(wxString::Format("SELECT Montant || ' ' || Instrument FROM MouvementsEnAttente WHERE Tier = '%s'",
                                     tier));
    }

    // The record holds the addresses of these arrays, so they are members: locals of SetUp would
    // be gone by the time a test runs the window.
    wxArrayString english, display, names, directions;
};

TEST_F(GroupWindow, RightClickOnTheNoteShowsTheLinesReadOnly)
{
    DialogAnswers answers;
    // Starting values the dialog cannot leave behind: -1 lines and a shown OK button would both
    // fail the checks if the callback had not run.
    int lines = -1;
    bool okShown = true;
    Run([&] {
        // Set up before the click, because the dialog runs modally inside RightClickRow and that
        // call does not return until the dialog is closed.
        ModalDialogDriver<CompositeAmount> composite([&](CompositeAmount& dialog) {
            lines = CompositeParts(&dialog).grid->GetNumberRows();
            okShown = CompositeParts(&dialog).ok->IsShown();
            SaveWindowPng(&dialog, "detail_group_read_only");
        });
        RightClickRow(*window, 0, answers, ColumnLeft(List(), kNoteColumn) + 5);
        EXPECT_TRUE(composite.Acted());
    });
    EXPECT_EQ(lines, 2);
    EXPECT_FALSE(okShown);
    EXPECT_TRUE(answers.messages.empty());
}

TEST_F(GroupWindow, ChangedLineIsWrittenWithTheNewTotal)
{
    DialogAnswers answers;
    answers.choice = Choose(true, wxID_OK);
    wxArrayString offered;
    // Stands in for the dialog that edits one line, so the test answers with values directly. The
    // previous editor is kept because the setting belongs to the class, not to one dialog.
    const auto previous = CompositeAmount::SetLineEditor([&offered](wxWindow*, const CompositeAmountItemDTX& record,
                                                                    CompositeLineResult& line) {
        if (record.lists.instruments != nullptr)
            offered = *record.lists.instruments;
        line.item.day = record.line.day;
        line.item.tier = record.line.thirdParty;
        // The answer uses the displayed name, as a person would pick it, and the row must still be
        // stored with "Transfer sent". The other fields are copied from the line, so just the
        // instrument and the amount change.
        line.item.instrument = wxString::FromUTF8("Virement émis");
        line.item.amount = Money(1250);
        line.item.categorie = record.line.category;
        line.item.nature = record.line.nature;
        return static_cast<int>(wxID_OK);
    });
    Run([&] {
        ModalDialogDriver<CompositeAmount> composite([&](CompositeAmount& dialog) {
            // The first line is Baker's, and clicking it calls the editor set above. Its 10,00
            // becomes 12,50, so with Butcher's 20,00 the group's total becomes 32,50; the OK below
            // writes it.
            dialog.ClickLine(0);
            SaveWindowPng(&dialog, "detail_group_modify");
            SendButtonClick(CompositeParts(&dialog).ok);
        });
        RightClickRow(*window, 0, answers, ColumnLeft(List(), kCategoryColumn) + 2);
        EXPECT_TRUE(composite.Acted());
        EXPECT_EQ(Cells(kDebitColumn), (std::vector<wxString>{"32,50"}));
    });
    // Put back so that later tests in the same process do not get this editor, which also refers
    // to a local of this test.
    CompositeAmount::SetLineEditor(previous);
    EXPECT_TRUE(answers.messages.empty());
    EXPECT_EQ(Stored("Market"), "3250 Check");
    EXPECT_EQ(Stored("Baker"), "1250 Transfer sent");
    EXPECT_EQ(Stored("Butcher"), "2000 Check");
    // The line's instruments are offered as the interface shows them, not as stored.
    EXPECT_EQ(wxJoin(offered, '|'), wxJoin(display, '|'));
}

TEST_F(GroupWindow, OkWithoutAChangeWritesNothing)
{
    DialogAnswers answers;
    answers.choice = Choose(false, wxID_OK);
    // Taken before the window opens and compared after it closes. Sorting by Ordinal keeps the row
    // order the same in both texts, so a difference means that a row was written.
    const wxString before = Texts("SELECT Montant || Instrument || Tier FROM MouvementsEnAttente ORDER BY Ordinal");
    Run([&] {
        ModalDialogDriver<CompositeAmount> composite([&](CompositeAmount& dialog) { SendButtonClick(CompositeParts(&dialog).ok); });
        RightClickRow(*window, 0, answers, ColumnLeft(List(), kCategoryColumn) + 2);
        EXPECT_TRUE(composite.Acted());
    });
    EXPECT_EQ(Texts("SELECT Montant || Instrument || Tier FROM MouvementsEnAttente ORDER BY Ordinal"), before);
}

// The columns widen to their texts once the list is filled: a right click is judged on the columns
// as shown, on the category to change the group, on the note beside it to see its lines.
TEST_F(GroupWindow, RightClickIsJudgedOnTheColumnsAsShown)
{
    const wxString longName = "Market of the old town square by the fountain";
    // Just the Global row is renamed, as it is the one listed. The name is long enough to force
    // the third-party column wider, which moves the columns to its right.
    wxSQLite3Statement rename = base.PrepareStatement("UPDATE MouvementsEnAttente SET Tier = ? WHERE Nature = 'Global'");
    rename.Bind(1, longName);
    rename.ExecuteUpdate();
    DialogAnswers answers;
    int asked = 0;
    // Counts how often the choice is asked and cancels it, so the group stays as it is and the
    // second click meets the same row and the same columns.
    answers.choice = [&](ModifyOrDeleteFutureTransactions*) {
        ++asked;
        return static_cast<int>(wxID_CANCEL);
    };
    int linesShown = 0;
    Run([&] {
        // Shown whole, the third party has widened its column and moved the category along.
        ASSERT_GE(List().GetColumnWidth(kThirdPartyColumn), List().GetTextExtent(longName).x);
        // Measured after the fill, once the columns have their final widths. Three pixels to the
        // left of this edge is still the category and must ask for the choice; five to the right
        // is the note and must show the lines, with no further question.
        const int noteLeft = ColumnLeft(List(), kNoteColumn);
        ModalDialogDriver<CompositeAmount> composite([&](CompositeAmount&) { ++linesShown; });
        RightClickRow(*window, 0, answers, noteLeft - 3);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(linesShown, 0);
        RightClickRow(*window, 0, answers, noteLeft + 5);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(linesShown, 1);
    });
}
