// The bank-statement commands: validation, the statement views, the middle click that validates one
// row, and the reconciliation window.
#include "actions/ActionsCommands.h"

#include <wx/listctrl.h>
#include <wx/timer.h>

#include "actions/BankStatementDate.h"
#include "actions/ChoiceStatement.h"
#include "actions/Rapprochement.h"
#include "actions/SelectBankStatement.h"
#include "store/bank_statement.h"
#include "actions/list_actions.h"
#include "store/account_types.h"
#include "store/closing.h"
#include "store/text_dates.h"
#include "view/AccountView.h"
#include "view/FrameLook.h"
#include "view/MessageBoxes.h"
#include "view/TransactionListCtrl.h"
#include "view/books.h"

namespace {

// Shows statement rows, validates or clears their ticks, marks a single row by middle click, and
// drives the modeless matching window. The two tick commands ask for the modifier key first, and
// the dialogs run modally in a block of their own, so they are gone before the base or the view is
// touched. The matching window runs alongside instead: ShowReconciliation fills its record and
// starts a timer, and ReconciliationTimerTick stops that timer once the window is hidden, then
// lists the account again. ListMiddleClick also leaves the row and the click position in the
// ActionsSession.
constexpr int kReconcileInterval = 2000;

// Both types count as checking; ReconciliationTimerTick uses this to decide whether the shown
// account is worth listing again.
bool IsCheckingType(const wxString& type)
{
    return type == kCheckingType || type == kCheckingProType;
}

} // namespace

void ShowStatementRows(AccountView& view)
{
    if (view.CurrentAccount().empty() || view.StocksShown() || view.ConsolidatedShown())
        return;
    view.ShowBankStatement();
}

void ValidateTicks(AccountView& view, bool shiftDown)
{
    if (!shiftDown) {
        ShowMessage(wxGetTranslation("Shift or Ctrl key must be pressed when clicking this button"), view.Window());
        return;
    }
    BankStatementDateDTX record;
    record.Font = view.Look().m_dialogFont;
    {
        BankStatementDate dialog(view.Window(), BankStatementDate::ID_DIALOG, wxGetTranslation("Bank Statement Date"),
                                 wxDefaultPosition, wxSize(400, 300));
        dialog.SetRecord(record);
        if (dialog.ShowModal() != wxID_OK)
            return;
        record = dialog.Record();
    }
    // The view's validate state is reset before the write, and the chronological list is shown
    // whether or not the write succeeded, so a failure only adds a message.
    view.ClearValidate();
    if (!ValidateOpenMarks(view.ShownRowsBase(), view.CurrentAccount(), ValidationMark(record.Result)))
        ShowMessage(wxGetTranslation("Update failed"), view.Window());
    view.ShowChronological();
}

void ClearAllTicks(AccountView& view, bool shiftDown)
{
    if (!shiftDown) {
        ShowMessage(wxGetTranslation("Shift key must be pressed when clicking this button"), view.Window());
        return;
    }
    view.ClearValidate();
    if (!ClearTicks(view.ShownRowsBase(), view.CurrentAccount()))
        ShowMessage(wxGetTranslation("Update failed"), view.Window());
    view.ShowChronological();
}

void ChooseValidatedStatement(AccountView& view)
{
    ChoiceStatementDTX record;
    record.Font = view.Look().m_dialogFont;
    record.Account = view.CurrentAccount();
    wxString mark;
    {
        ChoiceStatement dialog(view.Window(), ChoiceStatement::ID_DIALOG, wxGetTranslation("Choice Statement"),
                               wxDefaultPosition, wxSize(400, 300));
        BooksOnBases host = view.Host();
        dialog.SetRecord(record, host);
        if (dialog.ShowModal() != wxID_OK)
            return;
        mark = dialog.Record().StatementMark;
    }
    OpenStatementList(view, mark);
}

void ShowFormerStatementRows(AccountView& view)
{
    if (view.CurrentAccount().empty() || view.StocksShown() || view.ConsolidatedShown())
        return;
    const wxString endDate = view.StatementEndDate();
    SelectBankStatementDTX record;
    // Without an issue day the offered starts are the first days of the months.
    record.ReferenceDate = endDate.empty()
                               ? ComputeStatementEnd(99, true, view.TheBooks().Exercise().Today(), "*", 0)
                                     .endDate.value_or(CivilDate())
                               : ReadStoredBound(endDate).value_or(CivilDate());
    record.Font = view.Look().m_listFont;
    // 99 stands for no issue day, here as in the ComputeStatementEnd call above; both follow from
    // an empty statement end date.
    record.IssueDay = endDate.empty() ? 99 : view.StatementIssueDay();
    {
        SelectBankStatement dialog(view.Window(), SelectBankStatement::ID_DIALOG,
                                   wxGetTranslation("Statement starting date"));
        dialog.SetRecord(record);
        if (dialog.ShowModal() != wxID_OK)
            return;
        record = dialog.Record();
    }
    // Accepting the dialog without a date changes nothing. The reminder appears only when the
    // former statement was really shown.
    if (record.ChosenDate && view.ShowFormerStatement(*record.ChosenDate))
        ShowMessage(wxGetTranslation("Uncheck Bank statement for normal display"), view.Window());
}

void ListMiddleClick(AccountView& view, ActionsSession& session, long row, const wxPoint& at)
{
    TransactionListCtrl* list = view.TransactionList();
    // Stored before the range check, so the session can hold -1 or a row past the end; CommandRow
    // checks it again before acting.
    session.m_selectedRow = row;
    if (row < 0 || row >= list->GetItemCount())
        return;
    // Red text takes the click over: the balance is explained, the row is deselected and no mark
    // is written.
    if (list->GetItemTextColour(row) == wxColour(255, 0, 0)) {
        ShowMessage(wxString::Format("%s %s", wxGetTranslation("This transaction makes the running balance negative:"),
                                     list->GetItemText(row, kBalanceColumn)),
                    view.Window());
        list->SetItemState(row, 0, wxLIST_STATE_SELECTED);
        return;
    }
    session.m_clickX = at.x;
    session.m_clickY = at.y + list->GetPosition().y;
    // A consolidated account's rows are validated in their members, against their own statements.
    if (view.StocksShown() || view.ConsolidatedShown() || list->Rows().GetItemKind(row) != RowKind::Transaction)
        return;
    const ListClickZones zones = view.ClickRanges();
    // The edges themselves do not count: with a mark column from 100 to 130, x from 101 to 129 is
    // accepted. Only a row ticked "r" goes on, so an unticked or already validated one is left
    // alone.
    if (!zones.mark || session.m_clickX <= zones.mark->left || session.m_clickX >= zones.mark->right ||
        list->GetItemText(row, kMarkColumn) != "r")
        return;
    const wxString mark = MiddleClickMark(view.StatementEndDate());
    const wxString ordinal = list->GetItemText(row, 0);
    try {
        // The base is written before the cell and the tick count, so an exception leaves the list
        // as it was.
        WriteRowMark(view.ShownRowsBase(), ordinal, mark);
    } catch (const wxSQLite3Exception& baseError) {
        ShowBaseFailure(wxGetTranslation("Rap failed. No changes made"), baseError, view.Window());
        return;
    }
    session.m_lastOrdinal = ordinal;
    list->SetItem(row, kMarkColumn, mark);
    // The row is validated: one tick fewer.
    if (view.TickCount() > 0)
        view.AddToTickCount(-1);
    view.ShowValidateState();
}

void ShowReconciliation(AccountView& view, Rapprochement* window, RapprochementDTX* record, wxTimer& timer)
{
    if (!window || !record)
        return;
    Books& books = view.TheBooks();
    record->m_font = view.Look().m_dialogFont;
    record->m_basePrefix = books.Bases().DataFolder() + books.Bases().BaseWord();
    record->m_yearTexts = books.Bases().YearTexts();
    record->m_dataFolder = books.Bases().DataFolder();
    record->m_displayedYear = books.Exercise().YearText();
    record->m_exerciseStartMonth = books.Exercise().Values().monthStartOfExercise;
    // The window keeps its own copy, so the record must be completely filled first. The checking
    // accounts pointer is not set here and passes through as the caller left it.
    window->SetRecord(*record);
    window->Show(true);
    // The timer repeats every 2000 ms, so hiding the window is noticed about two seconds later at
    // most.
    timer.Start(kReconcileInterval);
}

void ReconciliationTimerTick(AccountView& view, Rapprochement* window, wxTimer& timer)
{
    // A null window does not return here: it falls through and stops the timer.
    if (window && window->IsShown())
        return;
    // Hidden again: its marks are shown once, then the timer rests until the next Reconcile.
    timer.Stop();
    if (!view.CurrentAccount().empty() && IsCheckingType(view.CurrentAccountType()) && !view.ConsolidatedShown())
        view.ShowCurrentAccount(view.CurrentAccount());
}
