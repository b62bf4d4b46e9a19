// The transaction list's commands: the right click with its pop-up menu, the mark toggles and Modify.
#include "actions/ActionsCommands.h"

#include <wx/listctrl.h>
#include <wx/menu.h>

#include "actions/list_actions.h"
#include "store/amounts.h"
#include "store/money.h"
#include "store/text_dates.h"
#include "store/term_translation.h"
#include "store/row_day.h"
#include "view/AccountView.h"
#include "view/ListMenu.h"
#include "view/MessageBoxes.h"
#include "view/TransactionListCtrl.h"
#include "view/books.h"

namespace {

// A composite's mark reaches rows the list does not show: the base has the figures.
void RecountMark(AccountView& view)
{
    view.FollowMarks();
}

// Toggles one list row's mark; a composite's category marks the whole composite.
void ToggleReconciliationMark(AccountView& view, ActionsSession& session, long row, const wxString& category)
{
    Books& books = view.TheBooks();
    TransactionListCtrl* list = view.TransactionList();
    // The row can come from m_selectedRow, kept since an earlier click, so it is checked against
    // the list as it is now. The range test has to come before GetItemKind and the cell reads,
    // which take the row as given.
    if (!books.Bases().AnnualBase() || row < 0 || row >= list->GetItemCount() ||
        list->Rows().GetItemKind(row) != RowKind::Transaction)
        return;
    const int markColumn = list->ColumnOf(ColumnRole::Mark);
    if (markColumn < 0)
        return;
    const wxString mark = list->GetItemText(row, markColumn);
    // The test is case-sensitive: a mark beginning with capital "R" counts as validated and needs
    // a Yes, while "r" or an empty cell goes straight on to the toggle.
    if (mark.StartsWith("R") &&
        AskQuestion(wxGetTranslation("The reconciliation was validated; sure you want to remove it?"), wxString(),
                    wxYES_NO, view.Window()) != wxYES)
        return;
    const wxString newMark = ToggledMark(mark);
    const bool stocks = view.StocksShown();
    try {
        // The category is compared in its translated form because the caller passes the text of
        // the cell. A stocks list is ruled out first, so its rows are marked singly whatever their
        // category says.
        const bool composite = !stocks && (category == wxGetTranslation("Grouped debits") ||
                                           category == wxGetTranslation("Grouped credits"));
        if (composite) {
            // A consolidated account's composite lies in its member, with the summary row.
            wxString account = view.CurrentAccount();
            // If the summary row is no longer in the base, the account stays the current one and
            // the write goes ahead with that.
            if (view.ConsolidatedShown())
                if (const std::optional<StoredMovement> head =
                        ReadStoredMovement(view.ShownRowsBase(), list->GetItemText(row, 0)))
                    account = head->compte;
            // A composite is addressed by its account and the text of its Note cell, not by an
            // ordinal, so m_lastOrdinal keeps its earlier value on this path.
            WriteCompositeMark(view.ShownRowsBase(), account,
                               list->GetItemText(row, list->ColumnOf(ColumnRole::Note)), newMark);
        } else {
            session.m_lastOrdinal = list->GetItemText(row, 0);
            WriteRowMark(view.ShownRowsBase(), session.m_lastOrdinal, newMark, stocks);
        }
    } catch (const wxSQLite3Exception& baseError) {
        // Leaving here keeps the cell, the tick count and the button as they were, so the list
        // goes on showing the old mark after a failed write.
        ShowBaseFailure(wxGetTranslation("Rap failed. No changes made"), baseError, view.Window());
        return;
    }
    // Written: the counters, the button and the list follow.
    if (mark == "r")
        view.AddToTickCount(-1);
    // The count follows lower-case "r" alone: going from "r" to another mark subtracts one, and
    // going from another mark to "r" adds one. Removing a validated mark therefore subtracts
    // nothing.
    if (newMark == "r")
        view.AddToTickCount(1);
    view.ShowValidateState();
    list->SetItem(row, markColumn, newMark);
    // A state of 0 under the SELECTED mask deselects the row.
    list->SetItemState(row, 0, wxLIST_STATE_SELECTED);
    if (!stocks)
        RecountMark(view);
}

} // namespace

void ListRightClick(AccountView& view, ActionsSession& session, long row, const wxPoint& at)
{
    view.CloseFloatingWindows();
    Books& books = view.TheBooks();
    TransactionListCtrl* list = view.TransactionList();
    // The click is stored even when it falls outside the rows. ToggleMarkOfRow and ModifyRow test
    // the row again, so a stored -1 makes them do nothing to the list.
    session.m_selectedRow = row;
    session.m_clickX = at.x;
    // Only the height is shifted from list to parent coordinates: a click at 40 in a list placed
    // at 90 is kept as 130.
    session.m_clickY = at.y + list->GetPosition().y;
    if (row < 0 || row >= list->GetItemCount())
        return;

    const RowKind kind = list->Rows().GetItemKind(row);
    // The zones of the list as shown now, whatever its layout: a stocks list holds its Rec right of
    // Category and no composite.
    const ListClickZones zones = view.ClickRanges();
    const int categoryColumn = list->ColumnOf(ColumnRole::Category);
    const int markColumn = list->ColumnOf(ColumnRole::Mark);
    const wxString category = categoryColumn >= 0 ? list->GetItemText(row, categoryColumn) : wxString();
    ListClick click;
    click.x = session.m_clickX;
    click.selectedCount = list->GetSelectedItemCount();
    click.transactionRow = kind == RowKind::Transaction;
    click.totalsToDateRow = kind == RowKind::TotalsToDate || row == view.TotalsToDateRow();
    // The category text alone is not enough: the layout must also have a composite zone, which
    // keeps a stocks list from being treated as holding composites.
    click.grouped = zones.compositeFrom && category.Contains(wxGetTranslation("Grouped"));
    click.compositeFrom = zones.compositeFrom;
    if (zones.mark) {
        click.markLeft = zones.mark->left;
        click.markRight = zones.mark->right;
    }
    click.statementView = view.StatementShown();
    click.modifiable = view.AccountModifiable();
    click.consolidated = view.ConsolidatedShown();
    // Everything the choice depends on is gathered in click beforehand, so the switch below only
    // carries out the decision. A new condition needs a field filled in above, not a test inside a
    // case.
    const ListClickDecision decision = DecideListClick(click);

    try {
        switch (decision.action) {
        case ListClickAction::Nothing:
            return;
        case ListClickAction::ShowComposite: {
            // The composite's lines, read-only, straight from the base.
            const wxString debit = list->GetItemText(row, kDebitColumn);
            // A composite has its amount on one side: an empty debit cell means the credit cell
            // holds it.
            view.ShowCompositeLines(category, list->GetItemText(row, list->ColumnOf(ColumnRole::Note)),
                                    debit.empty() ? list->GetItemText(row, kCreditColumn) : debit);
            return;
        }
        case ListClickAction::NotModifiable:
            ShowMessage(wxGetTranslation("Account is not modifiable"), view.Window());
            return;
        case ListClickAction::ToggleInPlace: {
            // A click in the Rec column of the one selected row: no question, even for a validated mark.
            const bool stocks = view.StocksShown();
            const wxString mark = list->GetItemText(row, markColumn);
            const wxString newMark = ToggledMark(mark);
            // The base is written before any cell or counter changes. If the write throws, the
            // handlers below report it and the list still matches the base.
            WriteRowMark(view.ShownRowsBase(), list->GetItemText(row, 0), newMark, stocks);
            if (mark == "r")
                view.AddToTickCount(-1);
            if (newMark == "r")
                view.AddToTickCount(1);
            if (!stocks)
                RecountMark(view);
            list->SetItem(row, markColumn, newMark);
            view.ShowValidateState();
            return;
        }
        case ListClickAction::ToggleMark:
            ToggleReconciliationMark(view, session, row, category);
            return;
        case ListClickAction::CashSideCheck: {
            if (view.StocksShown())
                return;
            // Column 5 is the cell ModifyRow fills with Tier. The question makes sense only when
            // that text names a stocks account, so an empty or ordinary third party ends the click
            // quietly.
            const wxString other = list->GetItemText(row, 5);
            if (other.empty() || !IsStocksAccount(*books.Bases().AnnualBase(), other))
                return;
            wxString question = wxGetTranslation("This transaction cannot be modified directly since it is a result "
                                                 "of a Stocks transaction in account '*'.\n\nSwitch to '*'?");
            question.Replace("Action", "Modification");
            // Replace changes every occurrence, so both '*' receive the account name. It comes
            // after the translation because the lookup needs the text with its placeholders.
            question.Replace("*", other);
            // Shown as a stocks account in every respect: its list's clicks act as a stocks list's.
            if (AskQuestion(question, wxString(), wxYES_NO, view.Window()) == wxYES)
                view.DisplayChosenAccount(other);
            return;
        }
        case ListClickAction::Menu: {
            wxMenu menu;
            for (const ListMenuItem& item : decision.items) {
                menu.Append(item.id, wxGetTranslation(item.label), wxEmptyString);
                // An item can be enabled or greyed only once it is in the menu, hence after
                // Append.
                menu.Enable(item.id, item.enabled);
            }
            // At the row, whether a click or a key opened it.
            PresentListMenu(view.Window(), menu, RowPointIn(list, at, view.Window()));
            return;
        }
        }
    } catch (const wxSQLite3Exception& baseError) {
        ShowBaseFailure(wxGetTranslation("Rap failed. No changes made"), baseError, view.Window());
    } catch (const std::exception&) {
        ShowMessage(wxGetTranslation("Rap failed. No changes made"), view.Window());
    }
}

void ToggleMarkOfRow(AccountView& view, ActionsSession& session)
{
    // The empty category matches neither grouped text, so this command writes the mark of the one
    // row by its ordinal, never a whole composite.
    ToggleReconciliationMark(view, session, session.m_selectedRow, wxString());
}

void ModifyRow(AccountView& view, ActionsSession& session)
{
    Books& books = view.TheBooks();
    if (!view.AccountModifiable()) {
        ShowMessage(wxGetTranslation("Account is not modifiable"), view.Window());
        return;
    }
    view.CloseFloatingWindows();
    TransactionListCtrl* list = view.TransactionList();
    const long row = session.m_selectedRow;
    if (view.ConsolidatedShown())
        return; // not offered there
    // The row was stored by an earlier click and may no longer exist or may now be a totals row;
    // both are refused before a cell is read.
    if (!books.Bases().AnnualBase() || row < 0 || row >= list->GetItemCount() ||
        list->Rows().GetItemKind(row) != RowKind::Transaction)
        return;
    // Stocks rows have their own editor. They must leave here, since the code below reads a
    // movement and writes cells by the ordinary list's column numbers.
    if (view.StocksShown()) {
        view.ModifyStocksRow(row);
        return;
    }

    // The cells only locate the row; what the dialog shows comes from the base.
    std::optional<StoredMovement> stored;
    try {
        stored = ReadStoredMovement(*books.Bases().AnnualBase(), list->GetItemText(row, 0));
    } catch (const wxSQLite3Exception& baseError) {
        ShowBaseFailure(wxGetTranslation("Database Error\n\nTransaction not recorded"), baseError, view.Window());
        return;
    }
    // The ordinal shown is no longer in the base, so the list is out of date: it is rebuilt and
    // nothing is edited.
    if (!stored) {
        view.RelistAccount();
        return;
    }
    if (books.Lists().InstrumentNames().empty())
        view.LoadInstruments(view.CurrentAccountType());

    // The dialog receives a copy. Instrument and Categorie are turned from stored terms into
    // displayed ones, while stored keeps the original values for the comparisons further down.
    EditedTransaction shown;
    shown.Ordinal = stored->ordinal;
    shown.DateOperationAsStored = stored->dateOperationAsStored;
    shown.DateComptabilisationAsStored = stored->dateComptabilisationAsStored;
    shown.Instrument = DisplayOfStoredTerm(stored->instrument);
    shown.Tier = stored->tier;
    shown.DebitCredit = stored->debitCredit;
    shown.Montant = stored->montant;
    shown.Rapprochement = stored->rapprochement;
    shown.Categorie = DisplayOfStoredTerm(stored->categorie);
    shown.Note = stored->note;
    shown.Nature = stored->nature;
    shown.NoteDetail = stored->noteDetail;
    shown.NumGrandLivre = stored->numGrandLivre;
    // For this instrument the amount shown is read from the note, after the colon and the one
    // character following it: in "Value: 120.00" the colon is at 5, so reading starts at 7 with
    // "120.00". If that text is not an amount, the stored one is used.
    if (stored->instrument == "Update value" && stored->note.Contains(":"))
        shown.Montant =
            ReadMoney(stored->note.Mid(stored->note.Find(':') + 2), books.Preferences().CommaSeparator()).value_or(stored->montant);
    // The row's place is given in the parent's coordinates: a list at 80 with the row at 120 gives
    // 200. If no rectangle is available, both values stay 0.
    int rowY = 0, rowHeight = 0;
    wxRect rect;
    if (list->GetItemRect(row, rect)) {
        rowY = list->GetPosition().y + rect.y;
        rowHeight = rect.height;
    }
    const TransactionEdit edit = view.EditTransaction(shown, rowY, rowHeight);
    const EditedTransaction& record = edit.row;

    // A zero amount is tested before the result code, so it redraws the account and skips the cell
    // updates even after OK.
    if (record.Montant.IsZero()) {
        view.RedisplayCurrentAccount();
        ChooseListRow(view.TransactionList(), row);
        return;
    }
    if (edit.changed) {
        view.RelistAccount();
        // Relisting can move the transaction, so it is found again by its ordinal. The old
        // position serves only when the ordinal is no longer listed.
        const long moved = RowOfOrdinal(view.TransactionList(), stored->ordinal);
        ChooseListRow(view.TransactionList(), moved >= 0 ? moved : row);
        return;
    }
    if (edit.result == wxID_OK) {
        // Both amount cells are emptied first because the edit may have switched sides: a debit of
        // 50 turned into a credit would otherwise show 50 in both columns.
        list->SetItem(row, kDebitColumn, wxEmptyString);
        list->SetItem(row, kCreditColumn, wxEmptyString);
        list->SetItem(row, 1, RowDay::FromStored(record.DateOperationAsStored).Shown(books.Preferences().DateOrder()));
        list->SetItem(row, 4, DisplayOfStoredTerm(record.Instrument));
        list->SetItem(row, 5, record.Tier);
        // Only "C" selects the credit column; any other value goes to debit.
        list->SetItem(row, record.DebitCredit == "C" ? kCreditColumn : kDebitColumn,
                      MoneyText(record.Montant, books.Preferences().CommaSeparator()));
        list->SetItem(row, kMarkColumn, record.Rapprochement);
        list->SetItem(row, kCategoryColumn, DisplayOfStoredTerm(record.Categorie));
        list->SetItem(row, kNoteColumn, record.Note);
        // The old mark is taken from stored and the new one from the dialog's row, so "r" kept as
        // "r" gives -1 and +1, leaving the count unchanged.
        if (stored->rapprochement == "r")
            view.AddToTickCount(-1);
        if (record.Rapprochement == "r")
            view.AddToTickCount(1);
        view.ShowValidateState();
        view.FollowFigures();
        view.UpdateCardUsage();
    } else if (edit.result == wxID_DELETE) {
        // The row leaves the list before the view is told of the change, so what follows works on
        // the shortened list. Any result other than OK or delete touches no cell.
        list->DeleteItem(row);
        view.ListRowsChanged();
        view.FollowFigures();
    }
    // The row edited (its neighbour after a delete) stays chosen: the keys go on from it.
    ChooseListRow(list, row);
    view.Window()->Layout();
    view.Window()->Refresh();
}
