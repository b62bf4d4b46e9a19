// The list commands that take a transaction away or hand it elsewhere: Move/Delete, Delete/Ungroup,
// Account to account, Undo, and the selection commands Totalize and Place 'r'.
#include "actions/ActionsCommands.h"

#include <memory>

#include <wx/listctrl.h>
#include <wx/msgdlg.h>

#include "actions/MoveOrDeleteMovement.h"
#include "actions/list_actions.h"
#include "view/MessageBoxes.h"
#include "store/account_types.h"
#include "store/amounts.h"
#include "store/money.h"
#include "store/money_rows.h"
#include "store/reference_lists.h"
#include "store/text_dates.h"
#include "store/term_translation.h"
#include "view/AccountView.h"
#include "store/display_cutoff.h"
#include "store/row_day.h"
#include "view/account_list.h"
#include "view/FrameLook.h"
#include "view/TransactionListCtrl.h"
#include "view/books.h"

namespace {

// Carries out the list commands that delete, move, ungroup or put back transactions, and those
// that total a selection or place "r" marks on it. The removal commands pass the selected row
// through CommandRow, ask the user in a modal dialog, let a store function change the base, and
// only then alter the list. Current-account rows are read again from the base by their Ordinal and
// end in FinishRemoval or FinishTransfer, while stocks rows are described from their cells and
// finished in MoveOrDeleteStocksRow. The ActionsSession brings the selected row in and keeps the
// undo rows: FinishRemoval fills them, UndoLastRemoval puts them back, and a move empties them.
MouvementRecord RecordOf(const WholeRow& row)
{
    MouvementRecord record;
    record.Ordinal = row.Get("Ordinal");
    record.Compte = row.Get("Compte");
    record.Instrument = row.Get("Instrument");
    record.Tier = row.Get("Tier");
    record.DebitCredit = row.Get("DebitCredit");
    record.Montant = Money(row.GetInt("Montant"));
    record.Categorie = row.Get("Categorie");
    record.Rapprochement = row.Get("Rapprochement");
    record.Note = row.Get("Note");
    return record;
}

// The Ordinal "-1" says that the removed transaction had no linked row in another account.
MouvementRecord NoMirror()
{
    MouvementRecord record;
    record.Ordinal = "-1";
    return record;
}

// The linked row's account named in the closing message.
wxString AlsoDeletedMessage(const wxString& account)
{
    wxString text = wxGetTranslation("The corresponding transaction in account '*' was also deleted.");
    // The asterisk is a placeholder that every translation of the sentence must keep, or the
    // account name is not shown.
    text.Replace("*", account);
    return text;
}

// Takes the sentence by value and fills in its asterisk, because deletion and move word the same
// situation differently.
wxString UnmatchedTransferMessage(wxString text, const wxString& account)
{
    text.Replace("*", account);
    return text;
}

// Refused stocks deletions get this titled warning box instead of the ordinary message box.
void WarnStocks(wxWindow* parent, const wxString& text)
{
    wxMessageDialog dialog(parent, text, wxGetTranslation("Delete stocks transaction"), wxOK | wxICON_EXCLAMATION);
    dialog.ShowModal();
}

} // namespace

// A command acts on a transaction row; on the "Totals to-date" row it only takes that row away.
// Returns the row to act on, or -1.
static long CommandRow(AccountView& view, const ActionsSession& session)
{
    TransactionListCtrl* list = view.TransactionList();
    const long row = session.m_selectedRow;
    // The selected row may be stale, -1 or past the end, so it is checked against the list as it
    // stands now, and nothing is done without an open annual base.
    if (!view.TheBooks().Bases().AnnualBase() || row < 0 || row >= list->GetItemCount())
        return -1;
    const RowKind kind = list->Rows().GetItemKind(row);
    // The row is taken from the list only, never from the base. The view must then forget its
    // index, or a transaction that later stands at that place would be taken for the totals row.
    // The -1 ends the command here.
    if (kind == RowKind::TotalsToDate || row == view.TotalsToDateRow()) {
        list->DeleteItem(row);
        view.ForgetTotalsToDateRow();
        view.ListRowsChanged();
        return -1;
    }
    return kind == RowKind::Transaction ? row : -1;
}

// The account a command on a row acts in: the one shown, or on a consolidated account the row's own
// member, where the transaction lies; the consolidated account is shown again afterwards.
static wxString RowAccount(AccountView& view, const StoredMovement& stored)
{
    return view.ShowsMember(stored.compte) ? stored.compte : view.CurrentAccount();
}

// The dialog record for a row of a current account, from the stored row (the cells only locate it).
// `targets` receives the accounts Move may reach; the record points at it.
static MoveOrDeleteMovementDTX CurrentRowRecord(AccountView& view, long row, const StoredMovement& stored,
                                                const wxString& mode, wxArrayString& targets)
{
    Books& books = view.TheBooks();
    TransactionListCtrl* list = view.TransactionList();
    MoveOrDeleteMovementDTX record;
    record.Account = RowAccount(view, stored);
    record.Font = view.Look().m_dialogFont;
    wxRect rect;
    // When the rectangle cannot be had, the position and row height keep the record's defaults.
    if (list->GetItemRect(row, rect)) {
        const std::optional<ColumnRange> thirdParty = view.ClickRanges().thirdParty;
        const int left = thirdParty ? thirdParty->left : 0;
        // Converted to screen coordinates only while the window is shown; otherwise the position
        // stays relative to the list.
        const wxPoint at =
            view.Window()->IsShown() ? list->ClientToScreen(wxPoint(left, rect.y)) : wxPoint(left, rect.y);
        record.PositionX = at.x;
        record.PositionY = at.y;
        record.RowHeight = rect.height;
    }
    // Instrument and category are stored as terms that need turning into their display form; the
    // third party is passed as stored.
    record.Instrument = DisplayOfStoredTerm(stored.instrument);
    record.Party = stored.tier;
    record.Amount = stored.montant;
    record.SeparatorComma = books.Preferences().CommaSeparator();
    record.AmountLabel = wxGetTranslation("Amount");
    record.InstrumentLabel = wxGetTranslation("Instrument");
    record.PartyLabel = wxGetTranslation("Party");
    record.DateAsShown = RowDay::FromStored(stored.dateOperationAsStored).Shown(books.Preferences().DateOrder());
    record.Note = stored.note;
    record.Category = DisplayOfStoredTerm(stored.categorie);
    // A movement of global nature is a composite. MoveOrDeleteRow resets this flag,
    // DeleteOrUngroupRow keeps it.
    record.Grouped = stored.nature == kNatureGlobal;
    // The record holds a pointer to this array, so callers declare it themselves and keep it alive
    // until the dialog has ended. With no account to move to, the pointer stays unset and the
    // account name is cleared.
    targets = TransferTargetAccounts(*books.Bases().AnnualBase(), record.Account);
    if (!targets.empty())
        record.AccountNames = &targets;
    else
        record.Account.clear();
    record.Mode = mode;
    return record;
}

// Gathers what the store functions need to know of the view. The figures are those shown at the
// moment of the call, so it must be called before the base and the list change.
static ListContext ContextOf(AccountView& view, const wxString& account)
{
    ListContext context;
    context.account = account;
    context.today = view.TheBooks().Exercise().Today();
    context.thirtyDaysBack = view.TheBooks().Exercise().ThirtyDaysBack();
    context.figures = view.ShownFigures();
    return context;
}

// With m_undoRows empty, UndoLastRemoval returns at once. m_undoRecord is not reset here;
// FinishTransfer overwrites it right after.
static void ForgetUndo(AccountView& view, ActionsSession& session)
{
    session.m_undoRows.clear();
    session.m_undoSecurities.clear();
    session.m_undoMirrorRecord = NoMirror();
    view.EnableUndo(false);
}

// A stocks list's amount cell, which the program wrote itself; a blank cell shows no amount.
static std::optional<Money> ShownStocksAmount(const wxString& cell)
{
    // No amount is kept apart from an amount of zero, which a filled cell can show.
    if (cell.empty())
        return std::nullopt;
    return ReadShownMoney(cell);
}

// The dialog's end code; after Move, `chosen` is the account picked.
static int RunMoveOrDelete(AccountView& view, const MoveOrDeleteMovementDTX& record, wxString& chosen)
{
    auto dialog = std::make_unique<MoveOrDeleteMovement>(view.Window(), wxGetTranslation("Move or Delete Movement"));
    dialog->SetRecord(record);
    const int result = dialog->ShowModal();
    // Written only after a move; for any other end code the caller's string stays as it was, empty
    // in the callers here.
    if (result == MoveOrDeleteMovement::EndMove)
        chosen = dialog->Result().chosenAccount;
    return result;
}

// The row a list command acts on, read again from the base: the list's cells may be stale. None
// when the row is gone or could not be read (that says so).
static std::optional<StoredMovement> ReadCommandMovement(AccountView& view, ActionsSession& session, long row,
                                                         wxString& ordinal)
{
    // Column 0 holds the Ordinal, the key by which the movement is found in the base. It is
    // remembered as the last one even if the read then fails.
    ordinal = view.TransactionList()->GetItemText(row, 0);
    session.m_lastOrdinal = ordinal;
    try {
        return ReadStoredMovement(*view.TheBooks().Bases().AnnualBase(), ordinal);
    } catch (const wxSQLite3Exception& baseError) {
        ShowBaseFailure(wxGetTranslation("Database Error\n\nNo changes made"), baseError, view.Window());
        return std::nullopt;
    }
}

// After a deletion is committed: keep what Undo needs, take the row away, show the new figures.
static void FinishRemoval(AccountView& view, ActionsSession& session, long row, const RemovalResult& removed,
                          bool reportFiguresFailed)
{
    // Undo needs the complete rows as they were stored: the removed ones and the securities rows
    // go back into the base, while the record tells UndoLastRemoval which account to show.
    session.m_undoRecord = RecordOf(removed.row);
    session.m_undoMirrorRecord = removed.mirror ? RecordOf(*removed.mirror) : NoMirror();
    session.m_undoRows = removed.removed;
    session.m_undoSecurities = removed.securities;
    // Amount and side come from the removed row rather than from the cells, which may be stale.
    view.RemoveTransactionRow(row, Money(removed.row.GetInt("Montant")), removed.row.Get("DebitCredit"));
    // Undo is not offered on a stocks account.
    view.EnableUndo(view.CurrentAccountType() != kStocksType);
    // Listing the account again replaces the single-row update when the result asks for it or when
    // several members are shown; otherwise the new figures are enough.
    if (removed.redisplay)
        view.RelistAccount();
    else if (view.ConsolidatedShown())
        view.RelistAccount(); // the figures of every member, a transfer's other side among them
    else
        view.ShowFigures(removed.figures);
    view.Window()->Layout();
    view.Window()->Refresh();
    // The messages wait until the list is redrawn, so the user reads them with the row already
    // gone.
    if (!removed.linkedAccount.empty())
        ShowMessage(AlsoDeletedMessage(removed.linkedAccount), view.Window());
    if (!removed.unmatchedTransfer.empty())
        ShowMessage(UnmatchedTransferMessage(
                        wxGetTranslation("This transaction is a transfer with account '*', but its corresponding "
                                         "transaction was not found there: only this transaction was deleted."),
                        removed.unmatchedTransfer),
                    view.Window());
    // The deletion itself stands in this case; only the share figures are out of date.
    // MoveOrDeleteRow asks for this report, DeleteOrUngroupRow does not.
    if (reportFiguresFailed && removed.outcome == ListCommandOutcome::FiguresFailed)
        ShowBaseFailure(wxGetTranslation("The share count and average price could not be updated."), removed.failure,
                        view.Window());
    view.RefreshReportMenus();
    // The row now at the deleted one's place is where the keys go on.
    ChooseListRow(view.TransactionList(), row);
}

// After a move is committed: Undo would put the row back under an Ordinal it still holds.
static void FinishTransfer(AccountView& view, ActionsSession& session, long row, const MoveResult& moved,
                           const MouvementRecord& undoRecord, const wxString& message)
{
    // The rows of an earlier deletion are dropped too, so after a move there is nothing to undo
    // until the next deletion.
    ForgetUndo(view, session);
    session.m_undoRecord = undoRecord;
    view.RemoveTransactionRow(row, Money(moved.row.GetInt("Montant")), moved.row.Get("DebitCredit"));
    if (view.ConsolidatedShown())
        view.RelistAccount(); // the row may have gone to another member, or its compensation come
    else
        view.ShowFigures(moved.figures);
    view.Window()->Layout();
    view.Window()->Refresh();
    ChooseListRow(view.TransactionList(), row);
    ShowMessage(message, view.Window());
}

// Says why a move was not done; true when it was.
static bool TransferDone(AccountView& view, const MoveResult& moved, const wxString& failure)
{
    // A refusal carries its own message to show as it is, while any other outcome but Done is
    // shown as a base failure under the caller's sentence.
    if (moved.outcome == ListCommandOutcome::Refused) {
        ShowMessage(moved.message, view.Window());
        return false;
    }
    if (moved.outcome != ListCommandOutcome::Done) {
        ShowBaseFailure(failure, moved.failure, view.Window());
        return false;
    }
    return true;
}

// Declared ahead because MoveOrDeleteRow hands stocks rows to it and its body comes later.
static void MoveOrDeleteStocksRow(AccountView& view, ActionsSession& session, long row);

// Serves current and stocks accounts alike: stocks rows branch off early, and the others go
// through the dialog to RemoveTransaction or MoveTransaction. Any other end of the dialog only
// deselects the row.
void MoveOrDeleteRow(AccountView& view, ActionsSession& session)
{
    const long row = CommandRow(view, session);
    if (row < 0)
        return;
    if (view.StocksShown()) {
        MoveOrDeleteStocksRow(view, session, row);
        return;
    }
    Books& books = view.TheBooks();
    TransactionListCtrl* list = view.TransactionList();
    wxString ordinal;
    const std::optional<StoredMovement> stored = ReadCommandMovement(view, session, row, ordinal);
    if (!stored)
        return;
    // Must outlive the dialog, since the record points at this array.
    wxArrayString targets;
    MoveOrDeleteMovementDTX record = CurrentRowRecord(view, row, *stored, wxString(), targets);
    record.Grouped = false; // Delete/Ungroup serves the composites
    wxString chosen;
    const int result = RunMoveOrDelete(view, record, chosen);
    // Taken after the dialog and before the base changes, so both branches work from the figures
    // shown before the command.
    const ListContext context = ContextOf(view, RowAccount(view, *stored));

    if (result == MoveOrDeleteMovement::EndDelete) {
        const RemovalResult removed = RemoveTransaction(*books.Bases().AnnualBase(), books.Bases().GeneralBase(), ordinal,
                                                        context, RemovalWords::Translated(), true);
        if (removed.outcome == ListCommandOutcome::Refused) {
            ShowMessage(removed.message, view.Window());
            return;
        }
        // FiguresFailed is deliberately not in this test: the transaction is gone by then, so the
        // list must follow, and FinishRemoval reports the figures.
        if (removed.outcome == ListCommandOutcome::Failed || removed.outcome == ListCommandOutcome::NotFound) {
            ShowBaseFailure(wxGetTranslation("The transaction could not be deleted. No changes made."), removed.failure,
                            view.Window());
            return;
        }
        FinishRemoval(view, session, row, removed, true);
        return;
    }
    if (result == MoveOrDeleteMovement::EndMove) {
        const MoveResult moved = MoveTransaction(*books.Bases().AnnualBase(), ordinal, chosen, context);
        if (!TransferDone(view, moved, wxGetTranslation("The transaction could not be moved. No changes made.")))
            return;
        wxString text = wxGetTranslation("Transaction transferred to account '*'");
        text.Replace("*", chosen);
        // The move is done even when the other side of a transfer was not found; the closing
        // message then gets a second paragraph naming that account.
        if (!moved.unmatchedTransfer.empty())
            text += "\n\n" + UnmatchedTransferMessage(
                                  wxGetTranslation("This transaction is a transfer with account '*', but its "
                                                   "corresponding transaction was not found there: only this "
                                                   "transaction was moved."),
                                  moved.unmatchedTransfer);
        FinishTransfer(view, session, row, moved, RecordOf(moved.row), text);
        return;
    }
    // The dialog was left without a choice: nothing was written, and the row merely loses its
    // selection.
    list->SetItemState(row, 0, wxLIST_STATE_SELECTED);
}

// Like MoveOrDeleteRow, but the record keeps its composite flag and the dialog may end with an
// ungrouping. A move has no branch here and is treated as leaving the dialog.
void DeleteOrUngroupRow(AccountView& view, ActionsSession& session)
{
    const long row = CommandRow(view, session);
    // CommandRow has already run at this point, so a totals row is taken away even when the stocks
    // test then ends the command.
    if (row < 0 || view.StocksShown())
        return;
    Books& books = view.TheBooks();
    TransactionListCtrl* list = view.TransactionList();
    wxString ordinal;
    const std::optional<StoredMovement> stored = ReadCommandMovement(view, session, row, ordinal);
    if (!stored)
        return;
    wxArrayString targets;
    MoveOrDeleteMovementDTX record = CurrentRowRecord(view, row, *stored, wxString(), targets);
    wxString chosen;
    const int result = RunMoveOrDelete(view, record, chosen);

    if (result == MoveOrDeleteMovement::EndDelete) {
        const RemovalResult removed = RemoveTransaction(*books.Bases().AnnualBase(), books.Bases().GeneralBase(), ordinal,
                                                        ContextOf(view, RowAccount(view, *stored)),
                                                        RemovalWords::Translated(), false);
        if (removed.outcome == ListCommandOutcome::Refused) {
            ShowMessage(removed.message, view.Window());
            return;
        }
        // Done and FiguresFailed both mean that the row has left the base, so both go on to
        // FinishRemoval.
        if (removed.outcome != ListCommandOutcome::Done && removed.outcome != ListCommandOutcome::FiguresFailed) {
            ShowBaseFailure(wxGetTranslation("The transaction could not be deleted. No changes made."), removed.failure,
                            view.Window());
            return;
        }
        FinishRemoval(view, session, row, removed, false);
        return;
    }
    if (result == MoveOrDeleteMovement::EndUngroup) {
        try {
            // The ungrouping acts in the row's own account, which on a consolidated account is the
            // member holding it.
            UngroupComposite(*books.Bases().AnnualBase(), ordinal, RowAccount(view, *stored));
        } catch (const wxSQLite3Exception& baseError) {
            ShowBaseFailure(wxGetTranslation("The composite amount could not be ungrouped. No changes made."), baseError,
                        view.Window());
            return;
        }
        // Ungrouping is not a matter of taking one row away, so the whole account is listed again.
        view.ShowCurrentAccount(view.CurrentAccount());
        return;
    }
    list->SetItemState(row, 0, wxLIST_STATE_SELECTED);
}

// Moves the transaction to another account and has it compensated on the original one. The dialog
// is run in its "AccountToAccount" mode, and only its move end code leads to a change.
void TransferRowToAccount(AccountView& view, ActionsSession& session)
{
    const long row = CommandRow(view, session);
    if (row < 0 || view.StocksShown())
        return;
    Books& books = view.TheBooks();
    TransactionListCtrl* list = view.TransactionList();
    wxString ordinal;
    const std::optional<StoredMovement> stored = ReadCommandMovement(view, session, row, ordinal);
    // A composite cannot be transferred this way; the command ends without a message.
    if (!stored || stored->nature == kNatureGlobal)
        return;
    wxArrayString targets;
    MoveOrDeleteMovementDTX record = CurrentRowRecord(view, row, *stored, "AccountToAccount", targets);
    wxString chosen;
    const int result = RunMoveOrDelete(view, record, chosen);
    if (result != MoveOrDeleteMovement::EndMove) {
        list->SetItemState(row, 0, wxLIST_STATE_SELECTED);
        return;
    }
    const MoveResult moved = AccountToAccount(*books.Bases().AnnualBase(), *books.Bases().GeneralBase(), ordinal, chosen,
                                              ContextOf(view, RowAccount(view, *stored)),
                                              wxGetTranslation("Account to account"));
    if (!TransferDone(view, moved,
                      wxGetTranslation("The transaction could not be transferred. No changes made.")))
        return;
    MouvementRecord undoRecord = RecordOf(moved.row);
    // The row came back with its former note, so the note is extended here with the same
    // translated label that AccountToAccount was given.
    undoRecord.Note = AccountToAccountNote(undoRecord.Note, wxGetTranslation("Account to account"));
    wxString text = wxGetTranslation("Transaction transferred to account '*' and compensated on the original account");
    text.Replace("*", chosen);
    FinishTransfer(view, session, row, moved, undoRecord, text);
}

// Unlike the current-account commands, this fills the dialog from the list's cells; only the
// Ordinal goes to the store functions to find the movement. The column numbers below must
// therefore follow the layout of the stocks list.
static void MoveOrDeleteStocksRow(AccountView& view, ActionsSession& session, long row)
{
    Books& books = view.TheBooks();
    TransactionListCtrl* list = view.TransactionList();
    const wxString ordinal = list->GetItemText(row, 0);
    session.m_lastOrdinal = ordinal;
    const wxString operation = list->GetItemText(row, 5);

    MoveOrDeleteMovementDTX record;
    record.Account = view.CurrentAccount();
    record.Font = view.Look().m_dialogFont;
    // 300 is the horizontal place used when the row's rectangle is unavailable; otherwise it is
    // the list coordinate that gets converted.
    record.PositionX = 300;
    wxRect rect;
    if (list->GetItemRect(row, rect)) {
        const wxPoint at =
            view.Window()->IsShown() ? list->ClientToScreen(wxPoint(300, rect.y)) : wxPoint(300, rect.y);
        record.PositionX = at.x;
        record.PositionY = at.y;
        record.RowHeight = rect.height;
    }
    record.DateAsShown = list->GetItemText(row, 1);
    record.SeparatorComma = books.Preferences().CommaSeparator();
    // Moving needs a second stocks account: with a single one, no names are offered and the
    // account is cleared.
    if (books.Lists().StockAccounts().size() > 1)
        record.AccountNames = &books.Lists().StockAccounts();
    else
        record.Account.clear();
    // The operation cell holds a translated word, so it is compared with the translation. A
    // dividend has its amount in column 10 and its share shown as the party; other operations use
    // column 6 for the amount and fill share and quantity.
    if (operation == wxGetTranslation("Dividends")) {
        record.InstrumentLabel = wxGetTranslation("Instrument");
        record.Instrument = wxGetTranslation("Dividends");
        record.PartyLabel = wxGetTranslation("Share");
        record.Party = list->GetItemText(row, 2);
        record.Amount = ShownStocksAmount(list->GetItemText(row, 10));
    } else {
        record.Share = list->GetItemText(row, 2);
        record.Quantity = list->GetItemText(row, 3);
        record.AmountLabel = wxGetTranslation("Amount");
        record.Amount = ShownStocksAmount(list->GetItemText(row, 6));
        record.InstrumentLabel = wxGetTranslation("Share name");
        record.PartyLabel = wxGetTranslation("Quantity");
    }
    record.Category = list->GetItemText(row, 8);
    record.Note = list->GetItemText(row, 11);
    wxString chosen;
    const int result = RunMoveOrDelete(view, record, chosen);
    const SecuritiesContext context{view.CurrentAccount(), view.AssociatedAccount()};

    // Both branches that go on assign this result; the third returns, so the tests below always
    // see the outcome of a real command.
    SecuritiesRemovalResult done;
    if (result == MoveOrDeleteMovement::EndDelete)
        done = DeleteSecuritiesMovement(*books.Bases().AnnualBase(), *books.Bases().GeneralBase(), ordinal, context,
                                        RemovalWords::Translated());
    else if (result == MoveOrDeleteMovement::EndMove)
        done = MoveSecuritiesMovement(*books.Bases().AnnualBase(), *books.Bases().GeneralBase(), ordinal, chosen,
                                      context);
    else {
        list->SetItemState(row, 0, wxLIST_STATE_SELECTED);
        return;
    }
    if (done.outcome == ListCommandOutcome::Refused) {
        if (result == MoveOrDeleteMovement::EndDelete)
            WarnStocks(view.Window(), done.message);
        else
            ShowMessage(done.message, view.Window());
        return;
    }
    // As with current accounts, FiguresFailed passes on: the movement has changed, so the list is
    // updated first and the failure told at the end.
    if (done.outcome == ListCommandOutcome::Failed || done.outcome == ListCommandOutcome::NotFound) {
        ShowBaseFailure(wxGetTranslation("The transaction could not be changed. No changes made."), done.failure,
                        view.Window());
        return;
    }
    TransactionRows& rows = list->Rows();
    rows.DeleteItem(row);
    // Rows after the deleted one move up and change parity: when row 3 goes, the former row 4
    // becomes row 3 and needs the odd colour. Earlier rows keep theirs.
    for (long i = row; i < rows.GetItemCount(); ++i)
        rows.SetItemBackgroundColour(i, i % 2 == 0 ? kStocksEvenColour : kStocksOddColour);
    // The rows were changed behind the control, so the list is told once, after all the colours
    // are set.
    list->RowsChanged();
    view.ListRowsChanged();
    // The cash row may have gone from the associated account shown in the header.
    view.ShowAccountHeader(view.CurrentAccount(), kStocksType);
    view.Window()->Layout();
    view.Window()->Refresh();
    if (!done.message.empty())
        ShowMessage(done.message + "\n\n", view.Window());
    if (done.outcome == ListCommandOutcome::FiguresFailed)
        ShowBaseFailure(wxGetTranslation("The share count and average price could not be updated."), done.failure,
                        view.Window());
    if (result == MoveOrDeleteMovement::EndDelete)
        view.RefreshReportMenus();
    // The selection goes on at the same index, now held by the row that followed.
    ChooseListRow(list, row);
}

// The rows put back become the selection, the first of them in view.
static void SelectRowsPutBack(TransactionListCtrl* list, const wxArrayString& ordinals)
{
    long first = -1;
    for (long row = 0; row < list->GetItemCount(); ++row) {
        const bool back = list->Rows().GetItemKind(row) == RowKind::Transaction &&
                          ordinals.Index(list->GetItemText(row, 0)) != wxNOT_FOUND;
        // The state is set on each row, not just the matching ones, so whatever was selected
        // before is cleared in the same pass.
        list->SetItemState(row, back ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
        if (back && first < 0)
            first = row;
    }
    if (first < 0)
        return;
    // Focus goes to the first row put back, so that the keyboard continues from there.
    list->SetItemState(first, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
    list->EnsureVisible(first);
}

// Puts the rows of the last deletion back into the base, then shows the account they belong to
// with them selected. A refusal or failure returns before the undo rows are cleared.
void UndoLastRemoval(AccountView& view, ActionsSession& session)
{
    view.CloseFloatingWindows();
    Books& books = view.TheBooks();
    // The undo rows are empty after a move, after a successful undo and before any deletion.
    if (!books.Bases().AnnualBase() || session.m_undoRows.empty())
        return;
    const UndoResult undone =
        UndoRemoval(*books.Bases().AnnualBase(), books.Bases().GeneralBase(), session.m_undoRows, session.m_undoSecurities);
    if (undone.outcome == ListCommandOutcome::Refused) {
        ShowMessage(undone.failure, view.Window());
        return;
    }
    if (undone.outcome == ListCommandOutcome::Failed) {
        // Kept: the user may try again once the clash is gone.
        ShowBaseFailure(wxGetTranslation("The transaction could not be put back. No changes made."), undone.failure,
                        view.Window());
        return;
    }
    // The Ordinals are collected before the session's rows are cleared, since SelectRowsPutBack
    // finds the rows by them.
    wxArrayString putBack;
    for (const std::vector<WholeRow>* rows : {&session.m_undoRows, &session.m_undoSecurities})
        for (const WholeRow& back : *rows)
            putBack.Add(back.Get("Ordinal"));
    session.m_undoRows.clear();
    session.m_undoSecurities.clear();
    view.EnableUndo(false);
    view.EnableReorder(true);
    // There are three cases: the account is the one shown and its list is only brought up to date,
    // it is a member of the shown consolidated account, which is listed again, or it is another
    // account, which is then shown.
    if (session.m_undoRecord.Compte == view.CurrentAccount() && !view.StocksShown()) {
        // The account shown stays as it is shown (its Totals to-date row too), with the row back.
        view.FollowFigures();
        view.UpdateCardUsage();
        view.ShowValidateState();
    } else if (view.ShowsMember(session.m_undoRecord.Compte)) {
        view.RelistAccount(); // the consolidated account stays shown, the row back among its members'
    } else {
        view.ShowCurrentAccount(session.m_undoRecord.Compte);
    }
    view.EnableUndo(false);
    SelectRowsPutBack(view.TransactionList(), putBack);
    if (undone.outcome == ListCommandOutcome::FiguresFailed)
        ShowBaseFailure(wxGetTranslation("The share count and average price could not be updated."), undone.failure,
                        view.Window());
}

// The selected transactions' debits and credits; summary rows are no transactions, whatever their cells say.
static SelectionSums SumSelection(TransactionListCtrl* list)
{
    SelectionSums sums;
    // The search starts from -1 so that row 0 is included, and returns -1 when no selected row is
    // left.
    for (long row = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = list->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) {
        if (list->Rows().GetItemKind(row) != RowKind::Transaction)
            continue;
        const wxString debit = list->GetItemText(row, kDebitColumn);
        // The credit cell is read only when the debit cell is empty, so a row counts on one side
        // only.
        const Money amount = SignedCellAmount(debit, debit.empty() ? list->GetItemText(row, kCreditColumn) : "");
        if (!debit.empty())
            sums.debits += -amount;
        else
            sums.credits += amount;
    }
    return sums;
}

void TotalizeSelection(AccountView& view)
{
    // With nothing selected the sums stay at their initial values, and the message is shown all
    // the same.
    const SelectionSums sums = SumSelection(view.TransactionList());
    ShowMessage(TotalizeMessage(wxGetTranslation("Total = %ld,%02ld \n\nTotal debits = %ld,%02ld \nTotal credits = "
                                                 "%ld,%02ld \n\nClick any line to remove selection"),
                                sums, ShownFormat::Of(view.TheBooks().Preferences())),
                view.Window());
}

// Ticks the selected transactions in the base, then copies the change to the cells and figures. It
// works only while the statement is shown.
void PlaceROnSelection(AccountView& view)
{
    Books& books = view.TheBooks();
    if (!books.Bases().AnnualBase() || !view.StatementShown())
        return;
    TransactionListCtrl* list = view.TransactionList();
    // Filled together, so index i means the same row in both and in the placed.changed flags that
    // answer the Ordinals.
    std::vector<long> selected;
    wxArrayString ordinals;
    for (long row = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = list->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) {
        if (list->Rows().GetItemKind(row) != RowKind::Transaction)
            continue;
        selected.push_back(row);
        ordinals.Add(list->GetItemText(row, 0));
    }
    if (ordinals.empty())
        return;
    // May be another base than the annual one, when the statement shown belongs to the previous
    // exercise.
    wxSQLite3Database& base = view.ShownRowsBase();
    PlaceRResult placed;
    try {
        placed = PlaceR(base, ordinals, ContextOf(view, view.CurrentAccount()));
    } catch (const wxSQLite3Exception& baseError) {
        ShowBaseFailure(wxGetTranslation("Rap failed. No changes made"), baseError, view.Window());
        // Nothing has been drawn yet, so cells and figures still show the state before the
        // command.
        return;
    }
    // Only rows that PlaceR reports as changed get the "r", so the mark of any other selected row
    // stays as displayed.
    for (size_t i = 0; i < selected.size(); ++i)
        if (placed.changed[i])
            list->SetItem(selected[i], kMarkColumn, "r");
    // Rows of the previous exercise's statement do not count in this exercise's balances.
    if (&base != books.Bases().AnnualBase())
        placed.figures.balances = view.ShownFigures().balances;
    view.ShowFigures(placed.figures);
    view.EnableValidate();
    view.Window()->Layout();
}
