// The main frame's bank-statement commands: validation, the statement views and the matching window.
#include "app/Accounts.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>

#include "actions/BankStatementDate.h"
#include "actions/ChoiceStatement.h"
#include "actions/Rapprochement.h"
#include "actions/SelectBankStatement.h"
#include "actions/StatementTransactions.h"
#include "actions/bank_statement.h"
#include "actions/list_actions.h"
#include "view/MessageBoxes.h"
#include "store/account_types.h"
#include "store/closing.h"
#include "view/TransactionListCtrl.h"
#include "view/ListColumnFit.h"

namespace {

// Passed to the timer's Start, which takes milliseconds. OnReconcileTimer therefore looks about
// every two seconds whether the matching window is still shown.
constexpr int kReconcileInterval = 2000;

bool IsCheckingType(const wxString& type)
{
    return type == kCheckingType || type == kCheckingProType;
}

} // namespace

// Chooses the base that receives mark changes. A row is found by its Ordinal, so the write has to
// go to the base that filled the list. The separate statement base wins only when it is open and
// the statement is really on screen; in every other case the annual base is returned, which must
// then be open. The reference ends with the base it names, so don't keep it across a reset of
// m_statementBase.
wxSQLite3Database& Accounts::MarkBase()
{
    const bool statementShown = m_statementMode && !m_stocksDisplayed && m_statementRadio->GetValue();
    return m_statementBase && statementShown ? *m_statementBase : *m_annualBase;
}

// Takes the period's end, its month and the radio's text from ComputeStatementEnd and carries them
// into the frame. Without an issue day the statement radio is disabled, so the statement view
// can't be chosen for that account.
void Accounts::SetStatementEndDate(int issueDay, bool modifiable)
{
    const StatementEnd end =
        ComputeStatementEnd(issueDay, modifiable, m_today, wxGetTranslation(m_statementRadioLabel));
    if (end.issueDayMissing) {
        ShowMessage(wxGetTranslation("Account statement issue day is not specified for this account.\nPlease use "
                                     "menu 'Management/Accounts' to update this element in the account data"),
                    this);
        // The empty end date is a signal as well as a reset: OnFormerStatement reads it as "no
        // issue day".
        m_statementEndDate.clear();
        m_statementMonth.clear();
        m_statementRadio->Enable(false);
    } else {
        m_statementEndDate = end.endDate;
        m_statementMonth = end.month;
        m_statementRadio->Enable(true);
    }
    // Set after both branches, because the computed label also applies when the issue day is
    // missing. The new text can have another width, hence the Layout below.
    m_statementRadio->SetLabel(end.label);
    Refresh();
    Layout();
}

// Locates the statement with the same arguments as DisplayBankStatement, so both look at the same
// base and the same date bound. If no base is found, or the database raises an error, the answer
// is false. The source stays local, and m_statementBase is left as it was.
bool Accounts::StatementHasOpenRows(const wxString& account)
{
    try {
        StatementSource source = LocateBankStatement(*m_annualBase, m_previousExerciseFile, m_today,
                                                     m_exercise.startYear, m_exercise.monthStartOfExercise);
        return source.base && HasUnreconciledBefore(*source.base, account, source.bound);
    } catch (const wxSQLite3Exception&) {
        return false;
    }
}

// Rebuilds the list from the current statement. The frame's state is cleared before anything is
// read, so a failed read leaves no counts from the previous list behind. The lines after the try
// block run on success, on a missing statement and on an error alike.
void Accounts::DisplayBankStatement()
{
    m_newTransactionButton->Show(true);
    m_redisplayStatement = true;
    // Dropped before the new search: if that search fails, MarkBase falls back to the annual base
    // instead of an earlier statement's.
    m_statementBase.reset();
    m_pendingMarkCount = m_otherMarkCount = m_openMarkCount = 0;
    // -1 stands for "no totals row in the list"; the list commands test the index against it.
    m_totalsToDateRow = -1;
    m_showTotalsToDate = false;
    try {
        StatementSource source = LocateBankStatement(*m_annualBase, m_previousExerciseFile, m_today,
                                                     m_exercise.startYear, m_exercise.monthStartOfExercise);
        // Ownership goes to the frame because MarkBase needs this base long after this method has
        // returned. source.base is still used below, so it must point at the opened base itself
        // and not depend on source.other.
        m_statementBase = std::move(source.other);
        if (source.base) {
            FillTransactionListArgs args = ListOutputs();
            args.callerTag = "accounts";
            args.openingBalance = m_openingBalance;
            args.sortColumn = "DateOperation";
            args.showTotalsToDate = false;
            wxSQLite3ResultSet rows = QueryBankStatement(*source.base, m_currentAccount, source.bound);
            m_lastRow = FillTransactionList(m_transactionList, &rows, args, ListSettings());
            // Records the columns' left and right edges after the fill. OnListMiddleClick compares
            // the click's x with the mark column's pair.
            StoreClickRanges(m_transactionList, &m_dateLeft, &m_dateRight, &m_categoryLeft, &m_categoryRight,
                             &m_markLeft, &m_markRight, &m_thirdPartyLeft, &m_thirdPartyRight);
            rows.Finalize();
        } else {
            // No base was located, so the list is emptied. The accounting dates go with it, since
            // RemoveListRow finds them by row position.
            m_transactionList->DeleteAllItems();
            m_accountingDates.clear();
            m_lastRow = 0;
        }
    } catch (const wxSQLite3Exception&) {
        ShowMessage(wxGetTranslation("Database Error"), this);
    }
    m_rowCount = m_transactionList->GetItemCount();
    ShowValidateButton();
    Refresh();
    Layout();
    if (m_transactionList->GetItemCount() > 0)
        m_transactionList->EnsureVisible(0);
    m_previousMonthCheck->SetValue(true);
    // From here MarkBase can return the statement base, provided the statement radio is selected
    // too.
    m_statementMode = true;
}

void Accounts::OnStatementRadio(wxCommandEvent&)
{
    TraceHandler(__func__);
    // A statement belongs to one cash account, so nothing happens without an account, on a stocks
    // list or on a consolidated display.
    if (m_currentAccount.empty() || m_stocksDisplayed || m_displayedAccounts.consolidated)
        return;
    m_previousMonthCheck->SetValue(true);
    DisplayBankStatement();
}

// Loads the account again from the annual base file and leaves statement mode. Callers write their
// marks first, because MarkBase returns the annual base once the mode is off.
void Accounts::RedisplayAfterMarks()
{
    DisplayCurrentAccount(m_currentAccount, m_annualBaseFile, false);
    // The list is chronological again: the radios say so.
    m_chronologicalRadio->SetValue(true);
    m_statementMode = false;
}

// Turns the account's open marks into validated ones. The dialog's result goes through
// ValidationMark to become the mark text that is written. Cancelling returns before the button or
// the base is touched; a failed update is reported and the list is still loaded again.
void Accounts::OnValidate(wxMouseEvent& event)
{
    TraceHandler(__func__);
    if (!event.ShiftDown()) {
        ShowMessage(wxGetTranslation("Shift or Ctrl key must be pressed when clicking this button"), this);
        return;
    }
    BankStatementDateDTX record;
    record.Font = m_dialogFont;
    {
        BankStatementDate dialog(this, BankStatementDate::ID_DIALOG, wxGetTranslation("Bank Statement Date"),
                                 wxDefaultPosition, wxSize(400, 300));
        dialog.SetRecord(record);
        if (dialog.ShowModal() != wxID_OK)
            return;
        record = dialog.Record();
    }
    m_validateButton->Enable(false);
    m_validateButton->SetBackgroundColour(m_validateButtonColour);
    if (!ValidateOpenMarks(MarkBase(), m_currentAccount, ValidationMark(record.Result)))
        ShowMessage(wxGetTranslation("Update failed"), this);
    RedisplayAfterMarks();
}

// The counterpart of OnValidate: it needs Shift as well, but asks for no date and clears the ticks
// instead of validating them.
void Accounts::OnValidateRightClick(wxMouseEvent& event)
{
    TraceHandler(__func__);
    if (!event.ShiftDown()) {
        ShowMessage(wxGetTranslation("Shift key must be pressed when clicking this button"), this);
        return;
    }
    m_validateButton->Enable(false);
    m_validateButton->SetBackgroundColour(m_validateButtonColour);
    if (!ClearTicks(MarkBase(), m_currentAccount))
        ShowMessage(wxGetTranslation("Update failed"), this);
    RedisplayAfterMarks();
}

void Accounts::OnReconciledStatementRadio(wxCommandEvent&)
{
    TraceHandler(__func__);
    ChoiceStatementDTX record;
    // A borrowed pointer: the annual base has to stay open as long as the dialog uses the record.
    record.Db = m_annualBase.get();
    record.Font = m_dialogFont;
    record.Account = m_currentAccount;
    wxString mark;
    {
        ChoiceStatement dialog(this, ChoiceStatement::ID_DIALOG, wxGetTranslation("Choice Statement"),
                               wxDefaultPosition, wxSize(400, 300));
        dialog.SetRecord(record);
        if (dialog.ShowModal() != wxID_OK)
            return;
        // Copied out before the block ends, because the dialog is destroyed there, ahead of the
        // list being opened.
        mark = dialog.Record().StatementMark;
    }
    OpenStatementList(*this, mark);
}

// Shows an earlier statement. The user picks only its start; the end is computed from that date.
// The exercise's first and last months go along as year and month pairs, so the reader can place
// the period against the exercise.
void Accounts::OnFormerStatement(wxCommandEvent&)
{
    TraceHandler(__func__);
    if (m_currentAccount.empty() || m_stocksDisplayed || m_displayedAccounts.consolidated)
        return;
    SelectBankStatementDTX record;
    // Without an issue day the offered starts are the first days of the months.
    record.ReferenceDate = m_statementEndDate.empty() ? ComputeStatementEnd(99, true, m_today, "*").endDate
                                                      : m_statementEndDate;
    record.Font = m_listFont;
    record.IssueDay = m_statementEndDate.empty() ? 99 : m_statementDay;
    {
        SelectBankStatement dialog(this, SelectBankStatement::ID_DIALOG, wxGetTranslation("Statement starting date"));
        dialog.SetRecord(record);
        if (dialog.ShowModal() != wxID_OK)
            return;
        record = dialog.Record();
    }
    FormerStatementRequest request;
    request.account = m_currentAccount;
    request.start = record.ChosenDate;
    request.end = FormerStatementEnd(request.start);
    request.exerciseFirst = {m_exercise.startYear, m_exercise.monthStartOfExercise};
    request.exerciseLast = {m_exercise.endYear, m_exercise.monthEndOfExercise};
    request.annualBaseFile = m_annualBaseFile;
    request.exerciseText = m_yearText;
    // With no separate base held, MarkBase returns the annual base while this list is shown.
    m_statementBase.reset();
    m_pendingMarkCount = m_otherMarkCount = m_openMarkCount = 0;
    m_totalsToDateRow = -1;
    try {
        // The list is filled inside the callback, while the result set is at hand; nothing keeps a
        // reference to the rows afterwards.
        ReadFormerStatement(*m_annualBase, request, [this](wxSQLite3ResultSet& rows) {
            FillTransactionListArgs args = ListOutputs();
            args.callerTag = "accounts";
            args.openingBalance = m_openingBalance;
            args.sortColumn = "DateOperation";
            m_lastRow = FillTransactionList(m_transactionList, &rows, args, ListSettings());
            StoreClickRanges(m_transactionList, &m_dateLeft, &m_dateRight, &m_categoryLeft, &m_categoryRight,
                             &m_markLeft, &m_markRight, &m_thirdPartyLeft, &m_thirdPartyRight);
        });
    } catch (const wxSQLite3Exception&) {
        ShowMessage(wxGetTranslation("Database Error"), this);
        return;
    }
    m_rowCount = m_transactionList->GetItemCount();
    ShowValidateButton();
    m_statementRadio->SetValue(true);
    m_statementMode = false;
    ShowMessage(wxGetTranslation("Uncheck Bank statement for normal display"), this);
}

void Accounts::OnListMiddleClick(wxListEvent& event)
{
    TraceHandler(__func__);
    TransactionListCtrl* list = m_transactionList;
    m_selectedRow = event.GetIndex();
    if (m_selectedRow < 0 || m_selectedRow >= list->GetItemCount())
        return;
    // A red row only gets the explanation of its negative balance. The method returns before the
    // mark is looked at, so such a row can't be validated by a middle click.
    if (list->GetItemTextColour(m_selectedRow) == wxColour(255, 0, 0)) {
        ShowMessage(wxString::Format("%s %s", wxGetTranslation("This transaction makes the running balance negative:"),
                                     list->GetItemText(m_selectedRow, kBalanceColumn)),
                    this);
        list->SetItemState(m_selectedRow, 0, wxLIST_STATE_SELECTED);
        return;
    }
    m_clickX = event.GetPoint().x;
    // The event's point is relative to the list. Only y is shifted by the list's position; x stays
    // as it is because the column edges are measured within the list.
    m_clickY = event.GetPoint().y + list->GetPosition().y;
    if (m_stocksDisplayed || list->Rows().GetItemKind(m_selectedRow) != RowKind::Transaction)
        return;
    // Both edges are excluded: with edges 120 and 160, x = 120 does nothing and x = 121 counts.
    // Only a cell showing exactly "r" is changed.
    if (m_clickX <= m_markLeft || m_clickX >= m_markRight || list->GetItemText(m_selectedRow, kMarkColumn) != "r")
        return;
    const wxString mark = MiddleClickMark(m_statementEndDate);
    const wxString ordinal = list->GetItemText(m_selectedRow, 0);
    try {
        // The base is written before the cell, so after an exception the list still shows the
        // stored "r".
        WriteRowMark(MarkBase(), ordinal, mark);
    } catch (const wxSQLite3Exception&) {
        ShowMessage(wxGetTranslation("Rap failed. No changes made"), this);
        return;
    }
    m_lastOrdinal = ordinal;
    list->SetItem(m_selectedRow, kMarkColumn, mark);
    // The row is validated: one tick fewer.
    if (m_pendingMarkCount > 0)
        --m_pendingMarkCount;
    ShowValidateButton();
}

// Hands the frame's current state to the matching window and shows it without waiting for it to
// close. The timer then watches for the window to be hidden.
void Accounts::OnReconcile(wxCommandEvent&)
{
    TraceHandler(__func__);
    if (!m_reconciliation || !m_reconciliationRecord)
        return;
    // The record outlives this call and only borrows the annual base, so it is set again each time
    // the window is opened.
    m_reconciliationRecord->m_annualBase = m_annualBase.get();
    m_reconciliationRecord->m_font = m_dialogFont;
    m_reconciliationRecord->m_basePrefix = m_dataFolder + m_baseWord;
    m_reconciliationRecord->m_yearTexts = m_yearTexts;
    m_reconciliationRecord->m_dataFolder = m_dataFolder;
    m_reconciliationRecord->m_displayedYear = m_yearText;
    m_reconciliationRecord->m_exerciseStartMonth = m_exercise.monthStartOfExercise;
    m_reconciliation->SetRecord(*m_reconciliationRecord);
    m_reconciliation->Show(true);
    m_reconcileTimer.Start(kReconcileInterval);
}

void Accounts::OnReconcileTimer(wxTimerEvent&)
{
    TraceHandler(__func__);
    if (m_reconciliation && m_reconciliation->IsShown())
        return;
    // Hidden again: its marks are shown once, then the timer rests until the next Reconcile.
    m_reconcileTimer.Stop();
    // The new marks are shown only for a single checking account. For other types, or a
    // consolidated display, the timer stops and the list stays as it is.
    if (!m_currentAccount.empty() && IsCheckingType(m_accountType) && !m_displayedAccounts.consolidated)
        m_accountType = DisplayCurrentAccount(m_currentAccount, m_annualBaseFile, false);
}
