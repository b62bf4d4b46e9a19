// The main frame's event table: every command reaches its handler; fonts are kept; failures are caught.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include <vector>

#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>
#include <wx/wxsqlite3.h>

#include "app/Accounts.h"
#include "store/movement_rows.h"
#include "store/preferences.h"
#include "support/MessageBoxes.h"
#include "support/RealInput.h"
#include "support/StartUpFixture.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"
#include "support/FrameParts.h"

namespace {

// A frame that has opened a new data folder with one account, as a first start leaves it.
class OpenedFrame : public ::testing::Test {
protected:
    // The frame is created before the first assertion, so TearDown, which GoogleTest runs even
    // when an assertion here stops the set-up, has a window to close. It is shown on screen
    // because the font and failure tests press its buttons rather than send events.
    void SetUp() override
    {
        frame = new Accounts(nullptr, 10005, "Ravelund");
        StartFirstTime(frame, "Courant", "Checking");
        ASSERT_FALSE(frame->IsClosed());
        ASSERT_TRUE(ShowOnScreen(frame));
    }
    void TearDown() override
    {
        // The trace goes first: the tests' callbacks hold references to their own local vectors,
        // which are gone by now, and closing the frame reaches a traced handler, OnCloseWindow.
        Accounts::SetHandlerTrace({});
        // A test may have closed the frame itself, as CloseEventGoesThroughTheCloseHandler does;
        // closing is then skipped, but the wait for its destruction still applies.
        if (!frame->IsClosed())
            CloseProgram(frame);
        EXPECT_TRUE(WaitDestroyed(frame));
    }
    // Closes the program and starts it again on the same data folder, so that only what was stored
    // can come back. The member is replaced, which leaves TearDown the new frame to close;
    // pointers taken from the former one are dead. The message box is not optional, so this works
    // only while the account has no transactions.
    Accounts* Restart()
    {
        CloseProgram(frame);
        // EXPECT rather than ASSERT, since GoogleTest's fatal assertions return without a value
        // and cannot stand in a function that returns a pointer.
        EXPECT_TRUE(WaitDestroyed(frame));
        frame = new Accounts(nullptr, 10005, "Ravelund");
        wxTEST_DIALOG(frame->StartUp(), wxExpectModal<wxMessageDialog>(wxOK).Describe("no transactions yet"));
        return frame;
    }

    // Being a member, it is built before SetUp runs and destroyed after TearDown, so it outlasts
    // each frame the fixture creates.
    ProgramDataScope scope;
    Accounts* frame = nullptr;
};

// All the commands go one after another to the same frame, so each must also leave it able to take
// the next.
TEST_F(OpenedFrame, EveryCommandReachesItsHandler)
{
    // The event type is part of the key because an id alone does not settle the handler:
    // ID_SEARCH_COMBO leads to OnSearchText for wxEVT_TEXT but to OnSearchEnter for wxEVT_COMBOBOX
    // and wxEVT_TEXT_ENTER.
    struct Case {
        wxEventType type;
        int id;
        const char* handler;
    };
    const Case cases[] = {
        {wxEVT_MENU, Accounts::ID_CHOOSE_YEAR, "OnChooseYear"},
        {wxEVT_MENU, Accounts::ID_RECONCILE, "OnReconcile"},
        {wxEVT_MENU, Accounts::ID_MANAGE_ACCOUNTS, "OnManageAccounts"},
        {wxEVT_MENU, Accounts::ID_CREDIT_CARDS, "OnCreditCards"},
        {wxEVT_MENU, Accounts::ID_THIRD_PARTIES, "OnThirdParties"},
        {wxEVT_MENU, Accounts::ID_MOST_FREQUENT_THIRD_PARTIES, "OnMostFrequentThirdParties"},
        {wxEVT_MENU, Accounts::ID_CATEGORIES, "OnCategories"},
        {wxEVT_MENU, Accounts::ID_PENDING_TRANSACTIONS, "OnPendingTransactions"},
        {wxEVT_MENU, Accounts::ID_SHARES, "OnManageShares"},
        {wxEVT_MENU, Accounts::ID_TRANSACTION_PROTOTYPES, "OnTransactionPrototypes"},
        {wxEVT_MENU, Accounts::ID_ACCOUNT_GROUPS, "OnAccountGroups"},
        {wxEVT_MENU, Accounts::ID_CATEGORY_GROUPS, "OnCategoryGroups"},
        {wxEVT_MENU, Accounts::ID_THIRD_PARTY_GROUPS, "OnThirdPartyGroups"},
        {wxEVT_MENU, Accounts::ID_CONSOLIDATED_ACCOUNTS, "OnConsolidatedAccounts"},
        {wxEVT_MENU, Accounts::ID_PREFERENCES, "OnPreferences"},
        {wxEVT_MENU, Accounts::ID_INSTRUMENTS, "OnInstruments"},
        {wxEVT_MENU, Accounts::ID_IMPORT_QIF, "OnImportQif"},
        {wxEVT_MENU, Accounts::ID_BANKS, "OnBanks"},
        {wxEVT_MENU, Accounts::ID_IMPORT_BASE, "OnImportBase"},
        {wxEVT_MENU, Accounts::ID_EXPORT_MOVEMENTS, "OnExportMovements"},
        {wxEVT_MENU, Accounts::ID_UPDATE_LOAN_LIMIT, "OnUpdateLoanLimit"},
        {wxEVT_MENU, Accounts::ID_MODIFY_BUDGET, "OnModifyBudget"},
        {wxEVT_MENU, Accounts::ID_BUDGET_MANUAL_ENTRY, "OnBudgetManualEntry"},
        {wxEVT_MENU, Accounts::ID_BUDGET_FROM_LAST_YEAR, "OnBudgetFromLastYear"},
        {wxEVT_MENU, Accounts::ID_NEW_YEAR_GENERATION, "GenerateOpeningBalances"},
        {wxEVT_MENU, Accounts::ID_NEW_YEAR_CREATION, "OnNewYearCreation"},
        {wxEVT_MENU, Accounts::ID_NEW_YEAR_UPDATE, "OnNewYearUpdate"},
        {wxEVT_MENU, Accounts::ID_CLOSE_BOOKS, "CloseBooks"},
        {wxEVT_MENU, Accounts::ID_OPEN_OTHER_BASE, "OnOpenOtherBase"},
        {wxEVT_MENU, Accounts::ID_CREATE_NEW_BASE, "OnCreateNewBase"},
        {wxEVT_MENU, Accounts::ID_REPORT_BY_CATEGORY, "OnReportByCategory"},
        {wxEVT_MENU, Accounts::ID_REPORT_BY_THIRD_PARTY, "OnReportByThirdParty"},
        {wxEVT_MENU, Accounts::ID_BUDGET_REPORT, "OnBudgetReport"},
        {wxEVT_MENU, Accounts::ID_FORMER_STATEMENT, "OnFormerStatement"},
        {wxEVT_MENU, Accounts::ID_SHARES_HISTORY, "OnSharesHistory"},
        {wxEVT_MENU, Accounts::ID_SHARES_PORTFOLIO, "OnSharesPortfolio"},
        {wxEVT_MENU, Accounts::ID_GLOBAL_REPORT, "OnGlobalReport"},
        {wxEVT_MENU, Accounts::ID_GENERAL_LEDGER, "OnGeneralLedger"},
        {wxEVT_MENU, Accounts::ID_MEMBERS, "OnMembers"},
        {wxEVT_MENU, Accounts::ID_VERSION, "OnAbout"},
        {wxEVT_MENU, Accounts::ID_DATABASE_LOCATION, "OnDatabaseLocation"},
        {wxEVT_MENU, Accounts::ID_CHECK_FOR_UPDATES, "OnSkipEvent"},
        {wxEVT_MENU, Accounts::ID_HELP, "OnHelp"},
        {wxEVT_CHECKBOX, Accounts::ID_RUNNING_BALANCE_CHECK, "OnDisplayRunningBalance"},
        {wxEVT_BUTTON, Accounts::ID_QUERY_BUTTON, "OnQuery"},
        {wxEVT_BUTTON, Accounts::ID_REORDER_BUTTON, "OnReorder"},
        {wxEVT_BUTTON, Accounts::ID_UNDO_BUTTON, "OnUndo"},
        {wxEVT_BUTTON, Accounts::ID_ACCOUNT_BUTTON, "OnAccountButton"},
        {wxEVT_RADIOBUTTON, Accounts::ID_CHRONOLOGICAL_RADIO, "OnChronological"},
        {wxEVT_RADIOBUTTON, Accounts::ID_STATEMENT_RADIO, "OnStatementRadio"},
        {wxEVT_RADIOBUTTON, Accounts::ID_RECONCILED_STATEMENT_RADIO, "OnReconciledStatementRadio"},
        {wxEVT_BUTTON, Accounts::ID_NEW_TRANSACTION_BUTTON, "OnNewTransaction"},
        {wxEVT_BUTTON, Accounts::ID_CARD_LIMIT_BUTTON, "OnCardLimitButton"},
        {wxEVT_COMBOBOX, Accounts::ID_SEARCH_COMBO, "OnSearchEnter"},
        {wxEVT_TEXT, Accounts::ID_SEARCH_COMBO, "OnSearchText"},
        {wxEVT_TEXT_ENTER, Accounts::ID_SEARCH_COMBO, "OnSearchEnter"},
        {wxEVT_BUTTON, Accounts::ID_SEARCH_BUTTON, "OnSearchButton"},
        {wxEVT_BUTTON, Accounts::ID_PRINT_BUTTON, "OnPrint"},
        {wxEVT_BUTTON, Accounts::ID_EXCEL_BUTTON, "OnExportMonth"},
        {wxEVT_BUTTON, Accounts::ID_APP_FONT_SMALLER, "OnAppFontSmaller"},
        {wxEVT_BUTTON, Accounts::ID_APP_FONT_LARGER, "OnAppFontLarger"},
        {wxEVT_BUTTON, Accounts::ID_LIST_FONT_SMALLER, "OnListFontSmaller"},
        {wxEVT_BUTTON, Accounts::ID_LIST_FONT_LARGER, "OnListFontLarger"},
        {wxEVT_TIMER, Accounts::ID_RECONCILE_TIMER, "OnReconcileTimer"},
        {wxEVT_LIST_ITEM_RIGHT_CLICK, Accounts::ID_TRANSACTION_LIST, "OnListRightClick"},
        {wxEVT_LIST_ITEM_MIDDLE_CLICK, Accounts::ID_TRANSACTION_LIST, "OnListMiddleClick"},
        {wxEVT_LIST_COL_CLICK, Accounts::ID_TRANSACTION_LIST, "OnListColumnClick"},
        {wxEVT_MENU, Accounts::ID_POPUP_MODIFY, "OnModify"},
        {wxEVT_MENU, Accounts::ID_POPUP_MOVE_DELETE, "OnMoveDelete"},
        {wxEVT_MENU, Accounts::ID_POPUP_DELETE_UNGROUP, "OnDeleteUngroup"},
        {wxEVT_MENU, Accounts::ID_POPUP_TOGGLE_MARK, "OnToggleMarkMenu"},
        {wxEVT_MENU, Accounts::ID_POPUP_PLACE_R, "OnPlaceR"},
        {wxEVT_MENU, Accounts::ID_POPUP_ACCOUNT_TO_ACCOUNT, "OnAccountToAccount"},
        {wxEVT_MENU, Accounts::ID_POPUP_TOTALIZE, "OnTotalize"},
        {wxEVT_TIMER, Accounts::ID_NEW_VERSION_TIMER, "OnNewVersionTimer"},
    };
    // A list rather than one name, because a handler may set off others while it runs; the first
    // entry is the one the event itself was routed to.
    std::vector<std::string> reached;
    Accounts::SetHandlerTrace([&reached](const char* handler) { reached.push_back(handler); });
    scope.chosenFolder.clear(); // every folder prompt is cancelled
    for (const Case& c : cases) {
        // Emptied for each case, otherwise the first entry would still be the handler of the case
        // before.
        reached.clear();
        // Sent: each id is routed to its handler here, whether or not a person could give it.
        if (c.type == wxEVT_TIMER) {
            // The timer is never started: it only lends its id and owner to the event, which takes
            // its id from the timer it is built with.
            wxTimer timer(frame, c.id);
            wxTimerEvent event(timer);
            frame->ProcessWindowEvent(event);
        } else if (c.type == wxEVT_LIST_ITEM_RIGHT_CLICK || c.type == wxEVT_LIST_ITEM_MIDDLE_CLICK ||
                   c.type == wxEVT_LIST_COL_CLICK) {
            // No row or column is set on the event, so the handler has to cope with a click that
            // names none. No dialog is expected on this path either.
            wxListEvent event(c.type, c.id);
            event.SetEventObject(frame);
            frame->ProcessWindowEvent(event);
        } else {
            // The expectations below are used up in order and are all optional, so a command that
            // opens no dialog passes as well as one that opens four; a fifth would fail the test.
            // The second is answered with OK and the others with Cancel.
            wxCommandEvent event(c.type, c.id);
            event.SetEventObject(frame);
            // A dialog that a command opens is closed at once.
            wxTEST_DIALOG(frame->ProcessWindowEvent(event),
                          wxExpectAny(wxID_CANCEL).Optional().Describe("a dialog of the command"),
                          wxExpectAny(wxID_OK).Optional().Describe("the account shown again after it"),
                          // Printing asks first whether to keep the page setup, then for a month.
                          wxExpectAny(wxID_CANCEL).Optional().Describe("a further dialog of the command"),
                          wxExpectAny(wxID_CANCEL).Optional().Describe("a last dialog of the command"));
        }
        // Fatal, because front() on an empty vector is undefined; the message names the handler
        // whose table entry did not respond.
        ASSERT_FALSE(reached.empty()) << c.handler << " was not reached";
        EXPECT_EQ(reached.front(), c.handler);
    }
    // Catches a command that ended the program as a side effect, which the handler names alone
    // would not show.
    EXPECT_FALSE(frame->IsClosed());
}

// Close() sends the window's close event, so this covers the one route that the table of commands
// leaves out. The frame can still be asked whether it is closed afterwards, because wxWidgets puts
// off deleting a top-level window.
TEST_F(OpenedFrame, CloseEventGoesThroughTheCloseHandler)
{
    std::vector<std::string> reached;
    Accounts::SetHandlerTrace([&reached](const char* handler) { reached.push_back(handler); });
    frame->Close();
    ASSERT_FALSE(reached.empty());
    EXPECT_EQ(reached.front(), "OnCloseWindow");
    EXPECT_TRUE(frame->IsClosed());
}

TEST_F(OpenedFrame, FontButtonsStoreTheSizesForTheNextStart)
{
    // Both sizes are copied as numbers before any press, so the checks are relative and hold
    // whatever the default sizes are.
    const int listSize = frame->TheBooks().Preferences().ListFontSize();
    const int appSize = frame->TheBooks().Preferences().ApplicationFontSize();
    EXPECT_TRUE(PressButton(PartOf(frame, Accounts::ID_LIST_FONT_LARGER)));
    EXPECT_TRUE(PressButton(PartOf(frame, Accounts::ID_LIST_FONT_LARGER)));
    EXPECT_TRUE(PressButton(PartOf(frame, Accounts::ID_APP_FONT_SMALLER)));
    // Each press moves a size by one point, and both the stored preference and the font in use
    // must follow. Starting from a list size of 10 and an application size of 9, two presses up
    // and one down give 12 and 8.
    EXPECT_EQ(frame->TheBooks().Preferences().ListFontSize(), listSize + 2);
    EXPECT_EQ(frame->Look().m_listFont.GetPointSize(), listSize + 2);
    EXPECT_EQ(frame->TheBooks().Preferences().ApplicationFontSize(), appSize - 1);
    EXPECT_EQ(frame->Look().m_dialogFont.GetPointSize(), appSize - 1);
    // The balance is drawn two points larger than the application font, so it must have followed
    // the smaller size too: from 9 it becomes 8 + 2 = 10.
    EXPECT_EQ(BalanceText(frame, 0)->GetFont().GetPointSize(), appSize - 1 + 2);
    SaveWindowPng(frame, "font_buttons");

    // The new frame has no memory of the presses, so equal sizes here prove that they were written
    // to the data folder and read back.
    Accounts* again = Restart();
    EXPECT_EQ(again->TheBooks().Preferences().ListFontSize(), listSize + 2);
    EXPECT_EQ(again->TheBooks().Preferences().ApplicationFontSize(), appSize - 1);
}

TEST_F(OpenedFrame, SmallestFontSizeIsKept)
{
    // Two presses more than it takes to reach the smallest size.
    const int presses = frame->TheBooks().Preferences().ListFontSize() - kSmallestFontSize + 2;
    // With a list size of 10 and a smallest size of 6, this makes 6 presses: four lower the size
    // and the last two find it at its limit. Those two must still be accepted as presses and
    // change nothing.
    for (int i = 0; i < presses; ++i)
        EXPECT_TRUE(PressButton(PartOf(frame, Accounts::ID_LIST_FONT_SMALLER)));
    EXPECT_EQ(frame->TheBooks().Preferences().ListFontSize(), kSmallestFontSize);
}

TEST_F(OpenedFrame, DatabaseFailureInAHandlerIsReportedAndRolledBack)
{
    wxSQLite3Database* annual = frame->TheBooks().Bases().AnnualBase();
    // The trace callback serves as the point of failure: what it throws leaves through the handler
    // that announced itself. Other handlers pass untouched, since the trace hears of them as well.
    Accounts::SetHandlerTrace([annual](const char* handler) {
        if (std::string(handler) != "OnQuery")
            return;
        // The transaction is left open on purpose when the exception is thrown, so undoing the row
        // falls to the frame's own failure handling.
        annual->Begin();
        annual->ExecuteUpdate("INSERT INTO Banks (Name) VALUES ('half-written')");
        throw wxSQLite3Exception(1, "injected failure");
    });
    wxString text;
    wxTEST_DIALOG(EXPECT_TRUE(PressButton(PartOf(frame, Accounts::ID_QUERY_BUTTON))), ExpectMessageBox(&text).Describe("the operation failed"));
    // Three parts are joined: the general sentence, a line for the kind of failure, and the
    // message carried by the exception.
    EXPECT_EQ(text, "The operation failed.\n\nThe database reported an error.\ninjected failure");
    // Autocommit is back on only when no transaction is open. That would also be true after a
    // commit, so the row count that follows is needed to show a rollback.
    EXPECT_TRUE(annual->GetAutoCommit());
    EXPECT_EQ(annual->ExecuteScalar("SELECT COUNT(*) FROM Banks WHERE Name = 'half-written'"), 0);
    EXPECT_FALSE(frame->IsClosed());

    // The program goes on: the next command runs normally.
    Accounts::SetHandlerTrace({});
    // The trace had to be cleared first or OnQuery would throw again. The dialog is not optional
    // here: its opening proves that the handler now does its work.
    wxTEST_DIALOG(EXPECT_TRUE(PressButton(PartOf(frame, Accounts::ID_QUERY_BUTTON))), wxExpectAny(wxID_CANCEL).Describe("the query dialog"));
    EXPECT_FALSE(frame->IsClosed());
}

// Any other failure a command lets out is named too, and what it had written is undone.
TEST_F(OpenedFrame, OtherFailureInAHandlerNamesItsCause)
{
    wxSQLite3Database* annual = frame->TheBooks().Bases().AnnualBase();
    Accounts::SetHandlerTrace([annual](const char* handler) {
        if (std::string(handler) != "OnQuery")
            return;
        annual->Begin();
        annual->ExecuteUpdate("INSERT INTO Banks (Name) VALUES ('half-written')");
        // Not a database exception, so it has to be caught by a different route than in the test
        // above, yet with the same rollback.
        throw std::runtime_error("the amount is beyond what can be stored");
    });
    wxString text;
    wxTEST_DIALOG(EXPECT_TRUE(PressButton(PartOf(frame, Accounts::ID_QUERY_BUTTON))),
                  ExpectMessageBox(&text).Describe("the operation failed"));
    Accounts::SetHandlerTrace({});
    // The line about the database is absent: for this kind of failure the cause follows the
    // general sentence directly.
    EXPECT_EQ(text, "The operation failed.\n\nthe amount is beyond what can be stored");
    EXPECT_TRUE(annual->GetAutoCommit());
    EXPECT_EQ(annual->ExecuteScalar("SELECT COUNT(*) FROM Banks WHERE Name = 'half-written'"), 0);
    EXPECT_FALSE(frame->IsClosed());
}

// A pending transaction fallen due that the base refuses to post is said at opening, with the
// cause, and stays pending rather than vanishing from the balances without a word.
TEST_F(OpenedFrame, DuePendingTransactionTheBaseRefusesIsSaidAtOpening)
{
    // The path is copied while the frame still exists; the base is reopened by it once the program
    // has closed.
    const wxString annualFile = frame->TheBooks().Bases().AnnualBaseFile();
    CloseProgram(frame);
    EXPECT_TRUE(WaitDestroyed(frame));
    {
        // The inner block ends this connection before the program starts again, so the new frame
        // does not meet a second one on the same file.
        wxSQLite3Database annual;
        annual.Open(annualFile);
        MovementRow row;
        row.Ordinal = "900";
        row.Compte = "Courant";
        // Due and within the exercise, whatever the day of the run: the exercise's first day. A row
        // dated in another exercise waits for that exercise's base.
        row.DateOperation = CivilDate{wxDateTime::Today().GetYear(), 1, 1};
        row.DateComptabilisation = row.DateOperation;
        row.DebitCredit = "D";
        row.Montant = Money(1250);
        ExecuteMovementInsert(annual, BuildMouvementInsert("MouvementsEnAttente", row));
        // The trigger guards only Mouvements, so the row can wait in MouvementsEnAttente, but
        // posting it is aborted. Its text, 'no', is what returns as the last line of the expected
        // message.
        annual.ExecuteUpdate("CREATE TRIGGER refuse BEFORE INSERT ON Mouvements BEGIN SELECT RAISE(ABORT, 'no'); END");
    }
    frame = new Accounts(nullptr, 10005, "Ravelund");
    // All the boxes add their text to this one list, so the checks below do not depend on which of
    // them came first.
    std::vector<wxString> texts;
    // The account still has no transaction: its notice comes too.
    wxTEST_DIALOG(frame->StartUp(), ExpectMessageBox(&texts).Describe("the posting refused"),
                  ExpectMessageBox(&texts).Optional().Describe("no transactions yet"),
                  ExpectMessageBox(&texts).Optional().Describe("no transactions yet"));
    const wxString expected = "The pending transactions now due could not be posted. Nothing was changed\n\n"
                              "The change breaks a rule of the base.\nno";
    EXPECT_EQ(std::count(texts.begin(), texts.end(), expected), 1) << texts.size() << " boxes, first: " << texts.front();
    // The refusal is told once, not again by the display's move of the same row.
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const wxString& text) { return text.Contains("The change breaks a rule of the base."); }),
              1);
    // The row is still pending: the refused insert must not have been followed by its removal from
    // the waiting table.
    EXPECT_EQ(frame->TheBooks().Bases().AnnualBase()->ExecuteScalar("SELECT COUNT(*) FROM MouvementsEnAttente"), 1);
}

} // namespace
