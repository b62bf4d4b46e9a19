// The main frame's event table, its command handlers and the font buttons.
#include "app/Accounts.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/gbsizer.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>

#include "app/HelpViewer.h"
#include "view/MessageBoxes.h"
#include "store/preferences.h"
#include "view/TransactionListCtrl.h"
#include "view/KeysHandOver.h"

// Commands from buttons and other controls travel up through their parents to the frame, so one
// table serves the whole band. Mouse events do not travel up, which is why handlers such as
// OnValidate have no entry here. A new command needs its ID, its handler and a line here. In the
// search field, choosing an entry and pressing Enter lead to the same handler, while each change
// of text goes to OnSearchText.
wxBEGIN_EVENT_TABLE(Accounts, wxFrame)
    EVT_CLOSE(Accounts::OnCloseWindow)
    EVT_PAINT(Accounts::OnPaint)
    EVT_MENU(Accounts::ID_CHOOSE_YEAR, Accounts::OnChooseYear)
    EVT_MENU(Accounts::ID_RECONCILE, Accounts::OnReconcile)
    EVT_MENU(Accounts::ID_MANAGE_ACCOUNTS, Accounts::OnManageAccounts)
    EVT_MENU(Accounts::ID_CREDIT_CARDS, Accounts::OnCreditCards)
    EVT_MENU(Accounts::ID_THIRD_PARTIES, Accounts::OnThirdParties)
    EVT_MENU(Accounts::ID_MOST_FREQUENT_THIRD_PARTIES, Accounts::OnMostFrequentThirdParties)
    EVT_MENU(Accounts::ID_CATEGORIES, Accounts::OnCategories)
    EVT_MENU(Accounts::ID_PENDING_TRANSACTIONS, Accounts::OnPendingTransactions)
    EVT_MENU(Accounts::ID_SHARES, Accounts::OnManageShares)
    EVT_MENU(Accounts::ID_TRANSACTION_PROTOTYPES, Accounts::OnTransactionPrototypes)
    EVT_MENU(Accounts::ID_ACCOUNT_GROUPS, Accounts::OnAccountGroups)
    EVT_MENU(Accounts::ID_CATEGORY_GROUPS, Accounts::OnCategoryGroups)
    EVT_MENU(Accounts::ID_THIRD_PARTY_GROUPS, Accounts::OnThirdPartyGroups)
    EVT_MENU(Accounts::ID_CONSOLIDATED_ACCOUNTS, Accounts::OnConsolidatedAccounts)
    EVT_MENU(Accounts::ID_PREFERENCES, Accounts::OnPreferences)
    EVT_MENU(Accounts::ID_INSTRUMENTS, Accounts::OnInstruments)
    EVT_MENU(Accounts::ID_IMPORT_QIF, Accounts::OnImportQif)
    EVT_MENU(Accounts::ID_BANKS, Accounts::OnBanks)
    EVT_MENU(Accounts::ID_IMPORT_BASE, Accounts::OnImportBase)
    EVT_MENU(Accounts::ID_EXPORT_MOVEMENTS, Accounts::OnExportMovements)
    EVT_MENU(Accounts::ID_UPDATE_LOAN_LIMIT, Accounts::OnUpdateLoanLimit)
    EVT_MENU(Accounts::ID_MODIFY_BUDGET, Accounts::OnModifyBudget)
    EVT_MENU(Accounts::ID_BUDGET_MANUAL_ENTRY, Accounts::OnBudgetManualEntry)
    EVT_MENU(Accounts::ID_BUDGET_FROM_LAST_YEAR, Accounts::OnBudgetFromLastYear)
    EVT_MENU(Accounts::ID_NEW_YEAR_GENERATION, Accounts::GenerateOpeningBalances)
    EVT_MENU(Accounts::ID_NEW_YEAR_CREATION, Accounts::OnNewYearCreation)
    EVT_MENU(Accounts::ID_NEW_YEAR_UPDATE, Accounts::OnNewYearUpdate)
    EVT_MENU(Accounts::ID_CLOSE_BOOKS, Accounts::CloseBooks)
    EVT_MENU(Accounts::ID_OPEN_OTHER_BASE, Accounts::OnOpenOtherBase)
    EVT_MENU(Accounts::ID_CREATE_NEW_BASE, Accounts::OnCreateNewBase)
    EVT_MENU(Accounts::ID_REPORT_BY_CATEGORY, Accounts::OnReportByCategory)
    EVT_MENU(Accounts::ID_REPORT_BY_THIRD_PARTY, Accounts::OnReportByThirdParty)
    EVT_MENU(Accounts::ID_BUDGET_REPORT, Accounts::OnBudgetReport)
    EVT_MENU(Accounts::ID_FORMER_STATEMENT, Accounts::OnFormerStatement)
    EVT_MENU(Accounts::ID_SHARES_HISTORY, Accounts::OnSharesHistory)
    EVT_MENU(Accounts::ID_SHARES_PORTFOLIO, Accounts::OnSharesPortfolio)
    EVT_MENU(Accounts::ID_GLOBAL_REPORT, Accounts::OnGlobalReport)
    EVT_MENU(Accounts::ID_GENERAL_LEDGER, Accounts::OnGeneralLedger)
    EVT_MENU(Accounts::ID_MEMBERS, Accounts::OnMembers)
    EVT_MENU(Accounts::ID_VERSION, Accounts::OnAbout)
    EVT_MENU(Accounts::ID_DATABASE_LOCATION, Accounts::OnDatabaseLocation)
    EVT_CUSTOM(wxEVT_MENU, Accounts::ID_CHECK_FOR_UPDATES, Accounts::OnSkipEvent)
    EVT_MENU(Accounts::ID_HELP, Accounts::OnHelp)
    EVT_CHECKBOX(Accounts::ID_RUNNING_BALANCE_CHECK, Accounts::OnDisplayRunningBalance)
    EVT_BUTTON(Accounts::ID_QUERY_BUTTON, Accounts::OnQuery)
    EVT_BUTTON(Accounts::ID_REORDER_BUTTON, Accounts::OnReorder)
    EVT_BUTTON(Accounts::ID_UNDO_BUTTON, Accounts::OnUndo)
    EVT_BUTTON(Accounts::ID_ACCOUNT_BUTTON, Accounts::OnAccountButton)
    EVT_RADIOBUTTON(Accounts::ID_CHRONOLOGICAL_RADIO, Accounts::OnChronological)
    EVT_RADIOBUTTON(Accounts::ID_STATEMENT_RADIO, Accounts::OnStatementRadio)
    EVT_RADIOBUTTON(Accounts::ID_RECONCILED_STATEMENT_RADIO, Accounts::OnReconciledStatementRadio)
    EVT_BUTTON(Accounts::ID_NEW_TRANSACTION_BUTTON, Accounts::OnNewTransaction)
    EVT_BUTTON(Accounts::ID_CARD_LIMIT_BUTTON, Accounts::OnCardLimitButton)
    EVT_COMBOBOX(Accounts::ID_SEARCH_COMBO, Accounts::OnSearchEnter)
    EVT_TEXT(Accounts::ID_SEARCH_COMBO, Accounts::OnSearchText)
    EVT_TEXT_ENTER(Accounts::ID_SEARCH_COMBO, Accounts::OnSearchEnter)
    EVT_BUTTON(Accounts::ID_SEARCH_BUTTON, Accounts::OnSearchButton)
    EVT_BUTTON(Accounts::ID_PRINT_BUTTON, Accounts::OnPrint)
    EVT_BUTTON(Accounts::ID_EXCEL_BUTTON, Accounts::OnExportMonth)
    EVT_BUTTON(Accounts::ID_APP_FONT_SMALLER, Accounts::OnAppFontSmaller)
    EVT_BUTTON(Accounts::ID_APP_FONT_LARGER, Accounts::OnAppFontLarger)
    EVT_BUTTON(Accounts::ID_LIST_FONT_SMALLER, Accounts::OnListFontSmaller)
    EVT_BUTTON(Accounts::ID_LIST_FONT_LARGER, Accounts::OnListFontLarger)
    EVT_TIMER(Accounts::ID_START_UP_TIMER, Accounts::OnStartUpTimer)
    EVT_TIMER(Accounts::ID_RECONCILE_TIMER, Accounts::OnReconcileTimer)
    EVT_LIST_ITEM_RIGHT_CLICK(Accounts::ID_TRANSACTION_LIST, Accounts::OnListRightClick)
    EVT_LIST_ITEM_MIDDLE_CLICK(Accounts::ID_TRANSACTION_LIST, Accounts::OnListMiddleClick)
    EVT_LIST_COL_CLICK(Accounts::ID_TRANSACTION_LIST, Accounts::OnListColumnClick)
    EVT_MENU(Accounts::ID_POPUP_MODIFY, Accounts::OnModify)
    EVT_MENU(Accounts::ID_POPUP_MOVE_DELETE, Accounts::OnMoveDelete)
    EVT_MENU(Accounts::ID_POPUP_DELETE_UNGROUP, Accounts::OnDeleteUngroup)
    EVT_MENU(Accounts::ID_POPUP_TOGGLE_MARK, Accounts::OnToggleMarkMenu)
    EVT_MENU(Accounts::ID_POPUP_PLACE_R, Accounts::OnPlaceR)
    EVT_MENU(Accounts::ID_POPUP_ACCOUNT_TO_ACCOUNT, Accounts::OnAccountToAccount)
    EVT_MENU(Accounts::ID_POPUP_TOTALIZE, Accounts::OnTotalize)
    EVT_TIMER(Accounts::ID_NEW_VERSION_TIMER, Accounts::OnNewVersionTimer)
wxEND_EVENT_TABLE()

namespace {

// The trace is built at the first call, so it can be set whatever the order in which static
// objects are initialised. It is returned by reference because SetHandlerTrace assigns through it,
// and it is shared by all frames.
Accounts::HandlerTrace& CurrentTrace()
{
    static Accounts::HandlerTrace trace;
    return trace;
}

// The floating windows that most commands close first.
constexpr int kReportWindowId = 10514;
constexpr int kTransactionsWindowId = 10233;

} // namespace

// Returns the trace it replaces so that the caller can put it back afterwards. An empty trace
// turns reporting off.
Accounts::HandlerTrace Accounts::SetHandlerTrace(HandlerTrace trace)
{
    HandlerTrace previous = CurrentTrace();
    CurrentTrace() = std::move(trace);
    return previous;
}

void Accounts::TraceHandler(const char* handler)
{
    // With no trace set this does nothing, so handlers can call it unconditionally.
    if (CurrentTrace())
        CurrentTrace()(handler);
}

// Wraps the handling of the frame's events, so that a handler which throws ends in a message
// instead of an exception going up through the event loop. Handlers can therefore let database
// errors pass without a catch of their own.
bool Accounts::ProcessEvent(wxEvent& event)
{
    try {
        return wxFrame::ProcessEvent(event);
    } catch (const wxSQLite3Exception& e) {
        // The operation stopped half-way: nothing of it may stay written.
        RollBackOpenTransactions();
        // Shown after the rollback, not before: a message box runs its own event loop, and timers
        // or repaints could otherwise work on the half-written data while it is open.
        ShowBaseFailure(wxGetTranslation("The operation failed."), e, this);
        // The failed event counts as handled, so it is not offered to further handlers after the
        // message.
        return true;
    } catch (const std::exception& e) {
        RollBackOpenTransactions();
        // what() gives plain bytes, read here as UTF-8 so that accented letters come out right.
        ShowBaseFailure(wxGetTranslation("The operation failed."), wxString::FromUTF8(e.what()), this);
        return true;
    }
}

// Scoped transactions roll back as the exception leaves them. This is for those still taken by hand
// (a rename over every base, a share's rename over the years), which roll back only on a database
// error and stay open when another exception leaves them.
void Accounts::RollBackOpenTransactions()
{
    for (wxSQLite3Database* base : {Bases().AnnualBase(), Bases().GeneralBase()}) {
        // SQLite is in autocommit mode whenever no transaction is open, and a rollback would then
        // be an error. A base that is absent or closed is passed over too.
        if (!base || !base->IsOpen() || base->GetAutoCommit())
            continue;
        // Each base has its own try, so a rollback that fails on the annual base does not keep the
        // general base from being rolled back.
        try {
            base->Rollback();
        } catch (const wxSQLite3Exception&) {
            // Last guard: the failure that stopped the command is the one shown.
        }
    }
}

// Closes at most one window for each of the two IDs; an ID with no open window is simply passed
// over.
void Accounts::CloseFloatingWindows()
{
    for (int id : {kReportWindowId, kTransactionsWindowId}) {
        for (wxWindow* window : wxTopLevelWindows) {
            // Destroying a top-level window may only schedule its deletion, and it can stay in the
            // list for a while. One already being deleted is skipped, so that a newer window with
            // the same ID is still found.
            if (window->GetId() == id && !window->IsBeingDeleted()) {
                window->Destroy();
                // The walk stops here because Destroy() may change the very list being walked; the
                // next ID starts again from its beginning.
                break;
            }
        }
    }
}

void Accounts::OnCloseWindow(wxCloseEvent& event)
{
    TraceHandler(__func__);
    // OnClose() is called first in every case, even for a close that cannot be refused. Its false
    // means the frame should stay open, and it is honoured only when the event allows a veto.
    if (!OnClose() && event.CanVeto())
        event.Veto();
}

void Accounts::OnSkipEvent(wxEvent& event)
{
    TraceHandler(__func__);
    // Skipping leaves the event unhandled, so the search for a handler goes on beyond the frame's
    // table. The frame itself does nothing for the command.
    event.Skip();
}

void Accounts::OnStartUpTimer(wxTimerEvent& event)
{
    TraceHandler(__func__);
    // Run from a timer event, the start-up work goes through ProcessEvent, so a failure in it is
    // rolled back and reported like that of a command.
    StartUp();
}

void Accounts::OnCreateNewBase(wxCommandEvent& event)
{
    // Deliberately nothing: the command exists in the menu but creates nothing.
    TraceHandler(__func__);
}

void Accounts::OnHelp(wxCommandEvent& event)
{
    TraceHandler(__func__);
    // Without a help controller the command does nothing.
    if (m_helpController)
        m_helpController->DisplayContents();
}

void Accounts::ResizeTransactionList()
{
    if (!TransactionList())
        return;
    // The list keeps its width and takes the height left under the band. With a screen height of
    // 1080, a band of 200 and a margin of 60, it gets 1080 - 200 - 60 = 820. The band must already
    // be laid out in its new font, or its old height is used.
    const wxSize size(TransactionList()->GetSize().x, m_screenHeight - m_mainGrid->GetSize().y - m_listHeightMargin);
    // The minimum size is set as well, so that the Layout() below does not shrink the list again.
    TransactionList()->SetMinSize(size);
    TransactionList()->SetSize(size);
    Layout();
}

// The end is shown in the chronological view; the statement view is redisplayed and goes back to
// its first row instead.
void Accounts::ShowListEndAfterFontChange()
{
    if (!TransactionList())
        return;
    if (m_statementRadio && m_statementRadio->GetValue()) {
        RedisplayAccount(CurrentAccount(), StatementCutoff(), false, m_display.ShowingTotalsToDate());
        if (TransactionList()->GetItemCount() > 0)
            TransactionList()->EnsureVisible(0);
    } else if (TransactionList()->GetItemCount() >= 2) {
        // Rows count from 0, so with 5 rows this scrolls to row 4. A list of fewer than two rows
        // needs no scrolling.
        TransactionList()->EnsureVisible(TransactionList()->GetItemCount() - 1);
    }
}

// Tries the next size, measures the result and goes back if the band has become too wide. The
// limit is thus found from the real layout, not from a fixed largest size.
void Accounts::OnAppFontLarger(wxCommandEvent& event)
{
    TraceHandler(__func__);
    ++m_preferences.m_applicationFontSize;
    m_dialogFont.SetPointSize(Preferences().ApplicationFontSize());
    ApplyApplicationFont(m_mainGrid, m_dialogFont);
    // Read after the font is applied, since the button's place in the new layout is what tells
    // whether the size fits.
    const wxPoint position = m_appFontLarger->GetPosition();
    const int width = m_appFontLarger->GetSize().x;
    bool stored = false;
    // With a screen 1366 wide, a button at 1340 that is 40 wide ends at 1380: the size goes back
    // by one. Ending exactly at 1366 still fits.
    if (position.x + width > m_screenWidth) {
        --m_preferences.m_applicationFontSize;
        m_dialogFont.SetPointSize(Preferences().ApplicationFontSize());
        ApplyApplicationFont(m_mainGrid, m_dialogFont);
        // The button stays disabled until OnAppFontSmaller enables it again. The true passed to
        // the store below records that this limit was reached; the other branch passes false.
        DisableKeepingKeys(m_appFontLarger);
        stored = StoreApplicationFontSize(*Bases().GeneralBase(), Preferences().ApplicationFontSize(), true);
    } else {
        ApplyApplicationFont(m_mainGrid, m_dialogFont);
        stored = StoreApplicationFontSize(*Bases().GeneralBase(), Preferences().ApplicationFontSize(), false);
    }
    // A failed store is only reported: the new size stays in use on screen and in the preferences
    // held in memory.
    if (!stored)
        ShowMessage(wxGetTranslation("Update failed"), this);
    // The list is resized first, because which rows are in view depends on its height.
    ResizeTransactionList();
    ShowListEndAfterFontChange();
}

void Accounts::OnAppFontSmaller(wxCommandEvent& event)
{
    TraceHandler(__func__);
    // At the smallest size nothing is changed, redrawn or stored.
    if (Preferences().ApplicationFontSize() <= kSmallestFontSize)
        return;
    --m_preferences.m_applicationFontSize;
    m_dialogFont.SetPointSize(Preferences().ApplicationFontSize());
    ApplyApplicationFont(m_mainGrid, m_dialogFont);
    ResizeTransactionList();
    ShowListEndAfterFontChange();
    if (!StoreApplicationFontSize(*Bases().GeneralBase(), Preferences().ApplicationFontSize(), false))
        ShowMessage(wxGetTranslation("Update failed"), this);
    // One size down, a larger size fits again, so the button that OnAppFontLarger may have
    // disabled comes back.
    m_appFontLarger->Enable(true);
}

// Serves both list font buttons, with a step of +1 or -1. Unlike the application font it has no
// upper limit here, since the list's font does not widen the band.
void Accounts::ChangeListFontSize(int step)
{
    // Tested on the size to come: at kSmallestFontSize a step of -1 would go below it, so nothing
    // changes, while +1 passes.
    if (Preferences().ListFontSize() + step < kSmallestFontSize)
        return;
    m_preferences.m_listFontSize += step;
    m_listFont.SetPointSize(Preferences().ListFontSize());
    if (TransactionList())
        TransactionList()->SetFont(m_listFont);
    // The account is displayed again after the font is set, with the cutoff of the view in use:
    // the statement's own date here, the exercise's date in the other branch. Swapping them would
    // change which transactions are shown, not just their size. Whether totals to date are shown
    // is carried over.
    if (m_statementRadio && m_statementRadio->GetValue()) {
        RedisplayAccount(CurrentAccount(), StatementCutoff(), false, m_display.ShowingTotalsToDate());
        if (TransactionList() && TransactionList()->GetItemCount() > 0)
            TransactionList()->EnsureVisible(0);
    } else {
        RedisplayAccount(CurrentAccount(), Exercise().CutoffDate(), false, m_display.ShowingTotalsToDate());
    }
    // Stored last, so a failure leaves the list already displayed in the new size and brings just
    // the message.
    if (!StoreListFontSize(*Bases().GeneralBase(), Preferences().ListFontSize()))
        ShowMessage(wxGetTranslation("Update failed"), this);
}

void Accounts::OnListFontLarger(wxCommandEvent& event)
{
    TraceHandler(__func__);
    ChangeListFontSize(+1);
}

void Accounts::OnListFontSmaller(wxCommandEvent& event)
{
    TraceHandler(__func__);
    ChangeListFontSize(-1);
}

