// The frame's command handlers that hand a command to the feature that owns it. Each feature's
// commands take the frame as the account view; the handler only reports its name first.
#include "app/Accounts.h"

#include <wx/listctrl.h>
#include <wx/stattext.h>

#include "actions/ActionsCommands.h"
#include "entry/EntryCommands.h"
#include "entry/MouvementCC.h"
#include "interchange/InterchangeCommands.h"
#include "queries/QueryCommands.h"
#include "refdata/RefdataCommands.h"
#include "refdata/group_tables.h"
#include "reports/ReportCommands.h"
#include "securities/SecuritiesCommands.h"
#include "settings/NewVersion.h"
#include "settings/SettingsCommands.h"
#include "view/TransactionListCtrl.h"

// --- settings

void Accounts::OnAbout(wxCommandEvent&)
{
    // The name goes out before the command starts, so a trace shows the handler even when the
    // command throws and ProcessEvent has to end it. __func__ gives the bare name, here "OnAbout"
    // without the class.
    TraceHandler(__func__);
    ShowAbout(*this);
}

void Accounts::OnPreferences(wxCommandEvent&)
{
    TraceHandler(__func__);
    ChangePreferences(*this);
}

void Accounts::OnNewVersionTimer(wxTimerEvent&)
{
    TraceHandler(__func__);
    // The version state and the timer are members of the frame, so they outlast a single tick: a
    // poll that spans several ticks is handed the same ones each time.
    PollForNewVersion(*this, m_newVersion, m_newVersionTimer, m_information);
}

// --- end of settings

// --- queries

void Accounts::OnQuery(wxCommandEvent&)
{
    TraceHandler(__func__);
    ShowQuery(*this);
}

// --- end of queries

// --- interchange

void Accounts::OnImportQif(wxCommandEvent&)
{
    TraceHandler(__func__);
    ImportQif(*this);
}

void Accounts::OnExportMovements(wxCommandEvent&)
{
    TraceHandler(__func__);
    ExportMovementsTable(*this);
}

void Accounts::OnExportMonth(wxCommandEvent&)
{
    TraceHandler(__func__);
    ExportMonthOfList(*this);
}

void Accounts::OnPrint(wxCommandEvent&)
{
    TraceHandler(__func__);
    PrintAccountList(*this);
}

// --- end of interchange

// --- entry

void Accounts::OnTransactionPrototypes(wxCommandEvent&)
{
    TraceHandler(__func__);
    ManageTransactionPrototypes(*this);
}

// A stocks account's transactions are the securities feature's.
void Accounts::OnNewTransaction(wxCommandEvent&)
{
    TraceHandler(__func__);
    // Decided at each click from the account on display, so one button serves both kinds of
    // account and needs no rewiring when the display changes.
    if (StocksShown())
        NewStocksTransaction(*this);
    else
        NewTransaction(*this);
}

// --- end of entry

// --- reports

void Accounts::OnGeneralLedger(wxCommandEvent&)
{
    TraceHandler(__func__);
    ShowGeneralLedger(*this);
}

void Accounts::OnGlobalReport(wxCommandEvent&)
{
    TraceHandler(__func__);
    ShowGlobalReport(*this);
}

void Accounts::OnReportByCategory(wxCommandEvent&)
{
    TraceHandler(__func__);
    // The six report and budget commands from here to OnModifyBudget are all handed m_reports, the
    // one object they have in common besides the frame. The general ledger and the global report
    // work from the frame alone.
    ReportByCategory(*this, m_reports);
}

void Accounts::OnReportByThirdParty(wxCommandEvent&)
{
    TraceHandler(__func__);
    ReportByThirdParty(*this, m_reports);
}

void Accounts::OnBudgetReport(wxCommandEvent&)
{
    TraceHandler(__func__);
    BudgetReport(*this, m_reports);
}

void Accounts::OnBudgetFromLastYear(wxCommandEvent&)
{
    TraceHandler(__func__);
    BudgetFromLastYear(*this, m_reports);
}

void Accounts::OnBudgetManualEntry(wxCommandEvent&)
{
    TraceHandler(__func__);
    BudgetManualEntry(*this, m_reports);
}

void Accounts::OnModifyBudget(wxCommandEvent&)
{
    TraceHandler(__func__);
    ModifyBudget(*this, m_reports);
}

// --- end of reports

// --- securities

void Accounts::OnSharesHistory(wxCommandEvent&)
{
    TraceHandler(__func__);
    ShowSharesHistory(*this);
}

void Accounts::OnSharesPortfolio(wxCommandEvent&)
{
    TraceHandler(__func__);
    ShowSharesPortfolio(*this);
}

void Accounts::OnManageShares(wxCommandEvent&)
{
    TraceHandler(__func__);
    ManageShares(*this);
}

// --- end of securities

// --- refdata

void Accounts::OnUpdateLoanLimit(wxCommandEvent&)
{
    TraceHandler(__func__);
    UpdateLoanLimit(*this);
}

void Accounts::OnMembers(wxCommandEvent&)
{
    TraceHandler(__func__);
    ShowMembers(*this);
}

void Accounts::OnInstruments(wxCommandEvent&)
{
    TraceHandler(__func__);
    EditInstruments(*this);
}

void Accounts::OnBanks(wxCommandEvent&)
{
    TraceHandler(__func__);
    EditBanks(*this);
}

void Accounts::OnCreditCards(wxCommandEvent&)
{
    TraceHandler(__func__);
    EditCreditCards(*this);
}

void Accounts::OnCategories(wxCommandEvent&)
{
    TraceHandler(__func__);
    EditCategories(*this);
}

void Accounts::OnThirdParties(wxCommandEvent&)
{
    TraceHandler(__func__);
    EditThirdParties(*this);
}

void Accounts::OnMostFrequentThirdParties(wxCommandEvent&)
{
    TraceHandler(__func__);
    EditMostFrequentThirdParties(*this);
}

void Accounts::OnCategoryGroups(wxCommandEvent&)
{
    TraceHandler(__func__);
    // Four handlers share EditGroups and differ just in the GroupKind they pass. A wrong kind here
    // would compile and open the editor on another kind of group, so the kind must match the menu
    // entry in the event table.
    EditGroups(*this, GroupKind::Categories);
}

void Accounts::OnThirdPartyGroups(wxCommandEvent&)
{
    TraceHandler(__func__);
    EditGroups(*this, GroupKind::ThirdParties);
}

void Accounts::OnAccountGroups(wxCommandEvent&)
{
    TraceHandler(__func__);
    EditGroups(*this, GroupKind::Accounts);
}

void Accounts::OnConsolidatedAccounts(wxCommandEvent&)
{
    TraceHandler(__func__);
    EditGroups(*this, GroupKind::ConsolidatedAccounts);
}

void Accounts::OnManageAccounts(wxCommandEvent&)
{
    TraceHandler(__func__);
    ManageAccounts(*this);
}

// Not an event handler but a call made by other code, hence no trace; the caller gets the
// feature's result unchanged.
bool Accounts::DefineAssociatedAccount(const wxString& account)
{
    // The leading :: is needed. Inside the class the plain name finds this member, which hides the
    // free function of the same name, and the call with two arguments would not compile.
    return ::DefineAssociatedAccount(*this, account);
}

// --- end of refdata

// --- actions

void Accounts::OnListRightClick(wxListEvent& event)
{
    TraceHandler(__func__);
    // The popup menu's commands arrive later as menu events, which carry neither a row nor a
    // position. The row clicked is therefore handed over here together with m_actions, the same
    // object that the row commands below receive.
    ListRightClick(*this, m_actions, event.GetIndex(), event.GetPoint());
}

void Accounts::OnListMiddleClick(wxListEvent& event)
{
    TraceHandler(__func__);
    // The event gives a row index but not whether the pointer really was over the rows, so the
    // list is asked for that separately, while the click is being handled.
    ListMiddleClick(*this, m_actions, event.GetIndex(), TransactionList()->PointerOverRows());
}

void Accounts::OnToggleMarkMenu(wxCommandEvent&)
{
    TraceHandler(__func__);
    ToggleMarkOfRow(*this, m_actions);
}

void Accounts::OnModify(wxCommandEvent&)
{
    TraceHandler(__func__);
    ModifyRow(*this, m_actions);
}

void Accounts::OnMoveDelete(wxCommandEvent&)
{
    TraceHandler(__func__);
    MoveOrDeleteRow(*this, m_actions);
}

void Accounts::OnDeleteUngroup(wxCommandEvent&)
{
    TraceHandler(__func__);
    DeleteOrUngroupRow(*this, m_actions);
}

void Accounts::OnAccountToAccount(wxCommandEvent&)
{
    TraceHandler(__func__);
    TransferRowToAccount(*this, m_actions);
}

void Accounts::OnUndo(wxCommandEvent&)
{
    TraceHandler(__func__);
    // Undo gets the same m_actions as the move, delete and ungroup commands above. It must stay
    // the same object, since nothing else passed here could tell which removal was the last.
    UndoLastRemoval(*this, m_actions);
}

void Accounts::OnTotalize(wxCommandEvent&)
{
    TraceHandler(__func__);
    // This command and OnPlaceR work on the list's selection, which may hold several rows, so they
    // take the frame alone and not m_actions.
    TotalizeSelection(*this);
}

void Accounts::OnPlaceR(wxCommandEvent&)
{
    TraceHandler(__func__);
    PlaceROnSelection(*this);
}

void Accounts::OnStatementRadio(wxCommandEvent&)
{
    TraceHandler(__func__);
    ShowStatementRows(*this);
}

void Accounts::OnFormerStatement(wxCommandEvent&)
{
    TraceHandler(__func__);
    ShowFormerStatementRows(*this);
}

void Accounts::OnReconciledStatementRadio(wxCommandEvent&)
{
    TraceHandler(__func__);
    ChooseValidatedStatement(*this);
}

void Accounts::OnValidate(wxMouseEvent& event)
{
    TraceHandler(__func__);
    // A mouse event is handled here rather than a button command because it carries the state of
    // the Shift key, which a wxCommandEvent does not. The right click below passes Shift on in the
    // same way.
    ValidateTicks(*this, event.ShiftDown());
}

void Accounts::OnValidateRightClick(wxMouseEvent& event)
{
    TraceHandler(__func__);
    ClearAllTicks(*this, event.ShiftDown());
}

void Accounts::OnReconcile(wxCommandEvent&)
{
    TraceHandler(__func__);
    // The window, its record and its timer belong to the frame because they are used after this
    // handler returns: OnReconcileTimer works on the same window and timer, and
    // ReconciliationShown() tests the same window.
    ShowReconciliation(*this, m_reconciliation, m_reconciliationRecord, m_reconcileTimer);
}

void Accounts::OnReconcileTimer(wxTimerEvent&)
{
    TraceHandler(__func__);
    ReconciliationTimerTick(*this, m_reconciliation, m_reconcileTimer);
}

void Accounts::OnPendingTransactions(wxCommandEvent&)
{
    TraceHandler(__func__);
    ListPendingTransactions(*this);
}

void Accounts::OnCardLimitButton(wxCommandEvent&)
{
    TraceHandler(__func__);
    CheckCardLimit(*this);
}

void Accounts::ShowCompositeLines(const wxString& category, const wxString& note, const wxString& total)
{
    ::ShowCompositeLines(*this, category, note, total);
}

// Edits a stored transaction on copies of the entry lists, then gives the copies back to the
// frame. The row's position and height are passed through unchanged to the entry feature.
TransactionEdit Accounts::EditTransaction(const EditedTransaction& stored, int rowY, int rowHeight)
{
    MouvementCCDTX record;
    // The dialog works on copies, so the frame's own lists stay as they are while it is open. If
    // filling the record or editing throws, KeepFromEntry is not reached and the copies are
    // dropped.
    EntryListCopies lists = Lists().CopyForEntry();
    // The record must be filled before the edit, and from the same copies that the edit then
    // receives, so that the two agree on the lists.
    FillEntryRecord(record, lists);
    const TransactionEdit edit = EditStoredTransaction(*this, record, stored, rowY, rowHeight, lists);
    // Done whatever the edit returned, with no test of its result, and before the return so that
    // the caller finds the frame's lists up to date.
    m_lists.KeepFromEntry(lists);
    return edit;
}

// --- end of actions
