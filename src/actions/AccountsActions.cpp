// The main frame's transaction-list commands: the right click with its pop-up menu, the mark
// toggles and Modify.
#include "app/Accounts.h"

#include <memory>

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

#include "actions/ListMenu.h"
#include "actions/list_actions.h"
#include "view/MessageBoxes.h"
#include "entry/CompositeAmount.h"
#include "entry/MouvementCC.h"
#include "store/amounts.h"
#include "store/text_dates.h"
#include "store/term_translation.h"
#include "view/TransactionListCtrl.h"

namespace {

// Turns a right click on the transaction list into one action, and carries out the mark and Modify
// commands. OnListRightClick keeps the clicked row and point in members, describes the click to
// DecideListClick and acts on the answer; the menu commands later work on that remembered row, so
// they check it again before use. Marks are written to the base first, and the pending count, the
// validate button and the cell follow only when the write held. Menus go through a replaceable
// presenter, with the native pop-up as the default.
ListMenuPresenter& Presenter()
{
    static ListMenuPresenter presenter;
    return presenter;
}

} // namespace

// Returns the former presenter so that a caller can put it back; setting an empty one brings back
// the native pop-up.
ListMenuPresenter SetListMenuPresenter(ListMenuPresenter presenter)
{
    ListMenuPresenter previous = Presenter();
    Presenter() = std::move(presenter);
    return previous;
}

// OnListRightClick passes a menu that lives on its stack, so a presenter must be done with it
// before returning.
void PresentListMenu(wxWindow* owner, wxMenu& menu, const wxPoint& at)
{
    if (Presenter())
        Presenter()(owner, menu, at);
    else
        owner->PopupMenu(&menu, at);
}

void Accounts::OnListRightClick(wxListEvent& event)
{
    TraceHandler(__func__);
    CloseFloatingWindows();
    TransactionListCtrl* list = m_transactionList;
    // Stored before the range check: after a click outside the rows, the menu commands find an
    // index that they refuse.
    m_selectedRow = event.GetIndex();
    m_clickX = event.GetPoint().x;
    // The event's point is relative to the list, so the list's top is added to get the frame's y:
    // 40 in a list placed at 120 gives 160. The x is kept as the event gives it.
    m_clickY = event.GetPoint().y + list->GetPosition().y;
    if (m_selectedRow < 0 || m_selectedRow >= list->GetItemCount())
        return;

    const RowKind kind = list->Rows().GetItemKind(m_selectedRow);
    ListClick click;
    click.x = m_clickX;
    click.selectedCount = list->GetSelectedItemCount();
    click.transactionRow = kind == RowKind::Transaction;
    // A row counts as the totals row by its kind or by its remembered index.
    click.totalsToDateRow = kind == RowKind::TotalsToDate || m_selectedRow == m_totalsToDateRow;
    click.grouped = list->GetItemText(m_selectedRow, kCategoryColumn).Contains(wxGetTranslation("Grouped"));
    click.categoryRight = m_categoryRight;
    click.markLeft = m_markLeft;
    click.markRight = m_markRight;
    click.statementView = m_statementRadio != nullptr && m_statementRadio->GetValue();
    click.modifiable = m_accountModifiable;
    const ListClickDecision decision = DecideListClick(click);

    try {
        switch (decision.action) {
        case ListClickAction::Nothing:
            return;
        case ListClickAction::ShowComposite: {
            // The composite's lines, read-only, straight from the base.
            CompositeAmountDTX composite;
            composite.Mode = "DisplayOnly";
            composite.Db = m_annualBase.get();
            composite.Font = m_dialogFont;
            composite.Instruments = &m_instrumentLabels;
            composite.TermsEnglish = &m_dbTermsEnglish;
            composite.TermsDisplay = &m_dbTermsLocal;
            composite.Categorie = list->GetItemText(m_selectedRow, kCategoryColumn);
            composite.Reference = list->GetItemText(m_selectedRow, kNoteColumn);
            const wxString debit = list->GetItemText(m_selectedRow, kDebitColumn);
            // The amount stands in one of two columns; an empty debit cell means it is in the
            // credit one.
            composite.Total = debit.empty() ? list->GetItemText(m_selectedRow, kCreditColumn) : debit;
            composite.Table = "Mouvements";
            CompositeAmount dialog(this, wxGetTranslation("Composite amount"));
            dialog.SetRecord(composite);
            dialog.ShowModal();
            return;
        }
        case ListClickAction::NotModifiable:
            ShowMessage(wxGetTranslation("Account is not modifiable"), this);
            return;
        case ListClickAction::ToggleInPlace: {
            // A click in the Rec column of the one selected row: no question, even for a validated mark.
            const wxString mark = list->GetItemText(m_selectedRow, kMarkColumn);
            const wxString newMark = ToggledMark(mark);
            // The write comes first: if it throws, the count and the cell still show the old mark.
            WriteRowMark(MarkBase(), list->GetItemText(m_selectedRow, 0), newMark, m_stocksDisplayed);
            // Only the exact mark "r" is pending, so the old and the new mark are tested
            // separately: from "r" to empty takes one off, from empty to "r" adds one, and a
            // validated "R" mark counts in neither.
            if (mark == "r")
                --m_pendingMarkCount;
            if (newMark == "r")
                ++m_pendingMarkCount;
            if (!m_stocksDisplayed)
                RecountMark(m_selectedRow, mark, newMark);
            list->SetItem(m_selectedRow, kMarkColumn, newMark);
            ShowValidateButton();
            return;
        }
        case ListClickAction::ToggleMark:
            // The category goes along so that a grouped row can be told from a single one and its
            // mark written to the whole composite.
            ToggleReconciliationMark(m_selectedRow, kMarkColumn, list->GetItemText(m_selectedRow, kCategoryColumn));
            return;
        case ListClickAction::CashSideCheck: {
            if (m_stocksDisplayed)
                return;
            // Column 5 is the third party's, which for the cash side of a stocks transaction names
            // the stocks account. Any other name ends the command silently.
            const wxString other = list->GetItemText(m_selectedRow, 5);
            if (other.empty() || !IsStocksAccount(*m_annualBase, other))
                return;
            wxString question = wxGetTranslation("This transaction cannot be modified directly since it is a result "
                                                 "of a Stocks transaction in account '*'.\n\nSwitch to '*'?");
            question.Replace("Action", "Modification");
            // The account's name goes in last, so that a name containing "Action" is not altered
            // by the replacement above. Both stars are filled.
            question.Replace("*", other);
            if (AskQuestion(question, wxString(), wxYES_NO, this) == wxYES)
                DisplayStocksAccount(other);
            return;
        }
        case ListClickAction::Menu: {
            wxMenu menu;
            for (const ListMenuItem& item : decision.items)
                menu.Append(item.id, wxGetTranslation(item.label), wxEmptyString);
            // The totals row's menu opens at the stored click point; for other rows the default
            // position means the mouse pointer.
            PresentListMenu(this, menu, click.totalsToDateRow ? wxPoint(m_clickX, m_clickY) : wxDefaultPosition);
            return;
        }
        }
    } catch (const wxSQLite3Exception&) {
        ShowMessage(wxGetTranslation("Rap failed. No changes made"), this);
    } catch (const std::exception&) {
        // wxSQLite3Exception does not derive from std::exception, so each needs its own handler.
        ShowMessage(wxGetTranslation("Rap failed. No changes made"), this);
    }
}

void Accounts::OnToggleMarkMenu(wxCommandEvent&)
{
    TraceHandler(__func__);
    // The empty category matches neither grouped label, so this command writes the one row by its
    // ordinal.
    ToggleReconciliationMark(m_selectedRow, kMarkColumn, wxString());
}

void Accounts::ToggleReconciliationMark(long row, int column, const wxString& category)
{
    TransactionListCtrl* list = m_transactionList;
    if (!m_annualBase || row < 0 || row >= list->GetItemCount() ||
        list->Rows().GetItemKind(row) != RowKind::Transaction)
        return;
    const wxString mark = list->GetItemText(row, kMarkColumn);
    // The test is case-sensitive: "R-0503" asks first, a pending "r" is toggled without a
    // question.
    if (mark.StartsWith("R") &&
        AskQuestion(wxGetTranslation("The reconciliation was validated; sure you want to remove it?"), wxString(),
                    wxYES_NO, this) != wxYES)
        return;
    const wxString newMark = ToggledMark(mark);
    try {
        const bool composite = !m_stocksDisplayed && (category == wxGetTranslation("Grouped debits") ||
                                                      category == wxGetTranslation("Grouped credits"));
        if (composite) {
            // A grouped row stands for several stored ones, so they are found by account and note
            // text; a single row is found by the ordinal in column 0.
            WriteCompositeMark(MarkBase(), m_currentAccount, list->GetItemText(row, kNoteColumn), newMark);
        } else {
            m_lastOrdinal = list->GetItemText(row, 0);
            WriteRowMark(MarkBase(), m_lastOrdinal, newMark, m_stocksDisplayed);
        }
    } catch (const wxSQLite3Exception&) {
        // Leaving here keeps the count, the button and the cell in step with the unchanged base.
        ShowMessage(wxGetTranslation("Rap failed. No changes made"), this);
        return;
    }
    // Written: the counters, the button and the list follow.
    if (mark == "r")
        --m_pendingMarkCount;
    if (newMark == "r")
        ++m_pendingMarkCount;
    ShowValidateButton();
    list->SetItem(row, column, newMark);
    // State 0 under the selected mask clears the row's selection.
    list->SetItemState(row, 0, wxLIST_STATE_SELECTED);
    if (!m_stocksDisplayed)
        RecountMark(row, mark, newMark);
}

void Accounts::RecountMark(long, const wxString&, const wxString&)
{
    // A composite's mark reaches rows the list does not show: the base has the figures.
    FollowFigures();
}

void Accounts::OnModify(wxCommandEvent&)
{
    TraceHandler(__func__);
    if (!m_accountModifiable) {
        ShowMessage(wxGetTranslation("Account is not modifiable"), this);
        return;
    }
    CloseFloatingWindows();
    TransactionListCtrl* list = m_transactionList;
    const long row = m_selectedRow;
    if (!m_annualBase || row < 0 || row >= list->GetItemCount() ||
        list->Rows().GetItemKind(row) != RowKind::Transaction)
        return;
    if (m_stocksDisplayed) {
        ModifyStocksTransaction(row);
        return;
    }

    // The cells only locate the row; what the dialog shows comes from the base.
    std::optional<StoredMovement> stored;
    try {
        stored = ReadStoredMovement(*m_annualBase, list->GetItemText(row, 0));
    } catch (const wxSQLite3Exception&) {
        ShowMessage(wxGetTranslation("Database Error\n\nTransaction not recorded"), this);
        return;
    }
    // The row is no longer in the base, so the list is out of date and is filled again instead of
    // opening the dialog.
    if (!stored) {
        RedisplayAccount(m_currentAccount, m_cutoffDate, m_statementRadio->GetValue(), false);
        return;
    }
    if (m_instrumentNames.empty())
        LoadInstruments(m_accountType);

    auto record = std::make_unique<MouvementCCDTX>();
    // Called first, so that the assignments below win over whatever it puts in the same fields.
    FillEntryRecord(*record);
    record->NewMovement = false;
    record->Changed = false;
    record->PreviousMonth = false;
    record->Table = "Mouvements";
    wxRect rect;
    if (list->GetItemRect(row, rect)) {
        record->RowY = list->GetPosition().y + rect.y;
        record->RowHeight = rect.height;
    }
    record->Ordinal = stored->ordinal;
    record->DateOperation = stored->dateOperation;
    record->DateComptabilisation = stored->dateComptabilisation;
    record->Instrument = DisplayOfStoredTerm(stored->instrument);
    record->Tier = stored->tier;
    record->DebitCredit = stored->debitCredit;
    record->Montant = InsertDecimalSeparator(stored->montant, m_commaSeparator);
    record->Rapprochement = stored->rapprochement;
    record->Categorie = DisplayOfStoredTerm(stored->categorie);
    record->Note = stored->note;
    record->Nature = stored->nature;
    record->NoteDetail = stored->noteDetail;
    record->NumGrandLivre = stored->numGrandLivre;
    // The amount is then taken from the note, past the colon and the character after it: "Value:
    // 1234.56" has its colon at 5, and Mid(7) gives "1234.56". The test uses the stored term, as
    // the record already holds the display one.
    if (stored->instrument == "Update value" && stored->note.Contains(":"))
        record->Montant = stored->note.Mid(stored->note.Find(':') + 2);

    auto dialog = std::make_unique<MouvementCC>(this, wxGetTranslation("Financial account operation"));
    dialog->SetRecord(*record);
    const int result = dialog->ShowModal();
    *record = dialog->Record();
    // The record was copied out just above, because the dialog and what it holds end here.
    dialog.reset();

    // An amount of "0" is handled before anything else, whichever button closed the dialog; then
    // comes Changed, and only then the result.
    if (record->Montant == "0") {
        DisplayCurrentAccount(m_currentAccount, m_annualBaseFile, false);
        return;
    }
    if (record->Changed) {
        RedisplayAccount(m_currentAccount, m_cutoffDate, m_statementRadio->GetValue(), false);
        return;
    }
    if (result == wxID_OK) {
        // Both amount cells are emptied because the side may have changed: a debit turned into a
        // credit would otherwise keep its old figure beside the new one.
        list->SetItem(row, kDebitColumn, wxEmptyString);
        list->SetItem(row, kCreditColumn, wxEmptyString);
        list->SetItem(row, 1, IsoToDisplayDate(record->DateOperation, m_dateOrder));
        list->SetItem(row, 4, DisplayOfStoredTerm(record->Instrument));
        list->SetItem(row, 5, record->Tier);
        list->SetItem(row, record->DebitCredit == "C" ? kCreditColumn : kDebitColumn,
                      InsertDecimalSeparator(record->Montant, m_commaSeparator));
        list->SetItem(row, kMarkColumn, record->Rapprochement);
        list->SetItem(row, kCategoryColumn, DisplayOfStoredTerm(record->Categorie));
        list->SetItem(row, kNoteColumn, record->Note);
        // The old mark comes from the row read before the dialog, the new one from the record: "r"
        // left as it was takes one off and adds it back.
        if (stored->rapprochement == "r")
            --m_pendingMarkCount;
        if (record->Rapprochement == "r")
            ++m_pendingMarkCount;
        ShowValidateButton();
        FollowFigures();
        UpdateCardUsage();
    } else if (result == wxID_DELETE) {
        list->DeleteItem(row);
        m_rowCount = list->GetItemCount();
        FollowFigures();
    }
    // After a deletion the index points at the next row, and past the end if the last one went,
    // hence the check.
    if (row < list->GetItemCount())
        list->SetItemState(row, 0, wxLIST_STATE_SELECTED);
    Layout();
    Refresh();
}
