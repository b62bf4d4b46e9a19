// The main frame's list commands that take a transaction away or hand it elsewhere: Move/Delete,
// Delete/Ungroup, Account to account, Undo, and the selection commands Totalize and Place 'r'.
#include "app/Accounts.h"

#include <memory>

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

#include "actions/MoveOrDeleteMovement.h"
#include "actions/list_actions.h"
#include "view/MessageBoxes.h"
#include "store/account_types.h"
#include "store/amounts.h"
#include "store/money_rows.h"
#include "store/reference_lists.h"
#include "store/text_dates.h"
#include "store/term_translation.h"
#include "view/AccountHeaderView.h"
#include "view/TransactionListCtrl.h"

namespace {

// Keeps a stored row in the form the Undo fields use. Montant is taken twice, as text and as a
// whole number of cents.
MouvementRecord RecordOf(const WholeRow& row)
{
    MouvementRecord record;
    record.Ordinal = row.Get("Ordinal");
    record.Compte = row.Get("Compte");
    record.DateComptabilisation = row.Get("DateComptabilisation");
    record.DateOperation = row.Get("DateOperation");
    record.Instrument = row.Get("Instrument");
    record.Tier = row.Get("Tier");
    record.DebitCredit = row.Get("DebitCredit");
    record.Montant = row.Get("Montant");
    record.amount = row.GetInt("Montant");
    record.Categorie = row.Get("Categorie");
    record.Rapprochement = row.Get("Rapprochement");
    record.Note = row.Get("Note");
    return record;
}

// An Ordinal of "-1" says that the removal had no linked row, so the field never carries a mirror
// left from an earlier command.
MouvementRecord NoMirror()
{
    MouvementRecord record;
    record.Ordinal = "-1";
    return record;
}

// The linked row's account named in the closing message.
wxString AlsoDeletedMessage(const wxString& account)
{
    // The account replaces the asterisk after translation, so translators handle one sentence and
    // must keep the asterisk in it.
    wxString text = wxGetTranslation("The corresponding transaction in account '*' was also deleted.");
    text.Replace("*", account);
    return text;
}

void WarnStocks(wxWindow* parent, const wxString& text)
{
    wxMessageDialog dialog(parent, text, wxGetTranslation("Delete stocks transaction"), wxOK | wxICON_EXCLAMATION);
    dialog.ShowModal();
}

} // namespace

// A command acts on a transaction row; on the "Totals to-date" row it only takes that row away.
// Returns the row to act on, or -1.
static long CommandRow(Accounts& frame)
{
    // Each row command calls this first. It checks that the annual base is open, so callers may
    // dereference it, and that the remembered selection still lies within the list, which may have
    // shrunk since the click.
    TransactionListCtrl* list = frame.m_transactionList;
    const long row = frame.m_selectedRow;
    if (!frame.m_annualBase || row < 0 || row >= list->GetItemCount())
        return -1;
    const RowKind kind = list->Rows().GetItemKind(row);
    // Either the row's kind or the remembered index identifies the totals row. Deleting it touches
    // the list alone, never the base, and -1 then tells the caller that there is nothing more to
    // do.
    if (kind == RowKind::TotalsToDate || row == frame.m_totalsToDateRow) {
        list->DeleteItem(row);
        frame.m_totalsToDateRow = -1;
        frame.m_rowCount = list->GetItemCount();
        return -1;
    }
    // Other summary rows are refused as well, but they stay in the list.
    return kind == RowKind::Transaction ? row : -1;
}

// The dialog record for a row of a current account, from the stored row (the cells only locate it).
// `targets` receives the accounts Move may reach; the record points at it.
static MoveOrDeleteMovementDTX CurrentRowRecord(Accounts& frame, long row, const StoredMovement& stored,
                                                const wxString& mode, wxArrayString& targets)
{
    // The record borrows the annual base and the target list. That is why `targets` belongs to the
    // caller: it must live until the dialog has closed.
    MoveOrDeleteMovementDTX record;
    record.Db = frame.m_annualBase.get();
    record.Account = frame.m_currentAccount;
    record.Font = frame.m_dialogFont;
    record.AccountType = frame.m_accountType;
    wxRect rect;
    // Gives the dialog the row's place, starting at the third-party column. The rectangle is in
    // list coordinates and is turned into screen coordinates only when the frame is shown. If the
    // row has no rectangle, the record's own defaults stand.
    if (frame.m_transactionList->GetItemRect(row, rect)) {
        const wxPoint at = frame.IsShown() ? frame.m_transactionList->ClientToScreen(wxPoint(frame.m_thirdPartyLeft, rect.y))
                                           : wxPoint(frame.m_thirdPartyLeft, rect.y);
        record.PositionX = at.x;
        record.PositionY = at.y;
        record.RowHeight = rect.height;
    }
    // Instrument and category are stored as terms and have to be turned into their display form;
    // party and note are passed as stored.
    record.Instrument = DisplayOfStoredTerm(stored.instrument);
    record.Party = stored.tier;
    record.Amount = stored.montant;
    record.SeparatorComma = frame.m_commaSeparator;
    record.AmountLabel = wxGetTranslation("Amount");
    record.InstrumentLabel = wxGetTranslation("Instrument");
    record.PartyLabel = wxGetTranslation("Party");
    record.Number = 0;
    record.Date = IsoToDisplayDate(stored.dateOperation, frame.m_dateOrder);
    record.Note = stored.note;
    record.Category = DisplayOfStoredTerm(stored.categorie);
    record.Grouped = stored.nature == kNatureGlobal;
    // With no account to move to, AccountNames stays unset and Account is emptied.
    targets = TransferTargetAccounts(*frame.m_annualBase, frame.m_currentAccount);
    if (!targets.empty())
        record.AccountNames = &targets;
    else
        record.Account.clear();
    record.Mode = mode;
    return record;
}

// Packs the frame's figures for the store functions, which return updated ones instead of touching
// the frame. The counts change names on the way: m_pendingMarkCount becomes tickedCount and
// m_otherMarkCount becomes validatedCount. ApplyFigures maps them back, so change both together.
static ListContext ContextOf(const Accounts& frame)
{
    ListContext context;
    context.account = frame.m_currentAccount;
    context.today = frame.m_today;
    context.thirtyDaysBack = frame.m_thirtyDaysBack;
    context.figures.balances = frame.m_balances;
    context.figures.cardUsage = frame.m_cardUsage;
    context.figures.tickedCount = frame.m_pendingMarkCount;
    context.figures.validatedCount = frame.m_otherMarkCount;
    return context;
}

// Brings a command's returned figures back into the frame. The members are set first because the
// display calls at the end take no arguments and work from the frame's state.
static void ApplyFigures(Accounts& frame, const DisplayFigures& figures)
{
    frame.m_balances = figures.balances;
    frame.m_pendingMarkCount = figures.tickedCount;
    frame.m_otherMarkCount = figures.validatedCount;
    // The card button is redrawn only when its usage has really changed.
    if (frame.m_cardUsage != figures.cardUsage) {
        frame.m_cardUsage = figures.cardUsage;
        ShowCardUsage(frame.m_cardLimitButton, frame.m_cardUsage);
    }
    frame.DisplayBalances();
    frame.FollowFigures();
    frame.ShowValidateButton();
}

// Emptying m_undoRows is what makes OnUndo do nothing; disabling the button merely shows it.
// m_undoRecord is left alone, and FinishTransfer sets it afterwards.
static void ForgetUndo(Accounts& frame)
{
    frame.m_undoRows.clear();
    frame.m_undoSecurities.clear();
    frame.m_undoMirrorRecord = NoMirror();
    frame.m_undoButton->Enable(false);
}

// Runs the dialog; after Move the record comes back with the chosen account.
static int RunMoveOrDelete(Accounts& frame, MoveOrDeleteMovementDTX& record)
{
    // The returned code tells the caller which button ended the dialog. For any result but Move
    // the caller's record stays as it was filled, so ChosenAccount may be read only after EndMove.
    auto dialog = std::make_unique<MoveOrDeleteMovement>(&frame, wxGetTranslation("Move or Delete Movement"));
    dialog->SetRecord(record);
    const int result = dialog->ShowModal();
    if (result == MoveOrDeleteMovement::EndMove)
        record = dialog->Record();
    return result;
}

// The row a list command acts on, read again from the base: the list's cells may be stale. None
// when the row is gone or could not be read (that says so).
static std::optional<StoredMovement> ReadCommandMovement(Accounts& frame, long row, wxString& ordinal)
{
    // Cell 0 holds the Ordinal, the one cell relied on here. A read error is reported in this
    // function, so callers just return when they get no movement and add no message of their own.
    ordinal = frame.m_transactionList->GetItemText(row, 0);
    frame.m_lastOrdinal = ordinal;
    try {
        return ReadStoredMovement(*frame.m_annualBase, ordinal);
    } catch (const wxSQLite3Exception&) {
        ShowMessage(wxGetTranslation("Database Error\n\nNo changes made"), &frame);
        return std::nullopt;
    }
}

// Takes one row out of the list and keeps everything indexed by row in step: the accounting dates,
// the totals row's position, the running balances and the row count. `removed` must be the row as
// stored, since its amount and direction correct the balances.
void Accounts::RemoveListRow(long row, const WholeRow& removed)
{
    TransactionListCtrl* list = m_transactionList;
    // The totals row has no accounting date, so rows below it sit one place further down than
    // their dates. With the totals row at 3, removing row 5 erases date 4, while removing row 2
    // erases date 2.
    const long dateIndex = m_totalsToDateRow >= 0 && m_totalsToDateRow < row ? row - 1 : row;
    if (dateIndex >= 0 && static_cast<size_t>(dateIndex) < m_accountingDates.size())
        m_accountingDates.erase(m_accountingDates.begin() + dateIndex);
    // A totals row below the removed one moves up by one: from 3 to 2 when row 1 goes.
    if (m_totalsToDateRow > row)
        --m_totalsToDateRow;
    // The row model is changed directly, and the control is told once, by RowsChanged, when the
    // balances are right too.
    list->Rows().DeleteItem(row);
    const int64_t cents = removed.GetInt("Montant");
    // The removed amount gets its sign here: a "C" row of 1250 cents is passed on as 1250, other
    // rows as -1250. After the deletion, `row` already names the row that followed the removed
    // one.
    const wxString direction = removed.Get("DebitCredit");
    ::UpdateRunningBalances(list->Rows(), row, direction == "C" ? cents : -cents, direction, m_commaSeparator);
    list->RowsChanged();
    m_rowCount = list->GetItemCount();
}

// After a deletion is committed: keep what Undo needs, take the row away, show the new figures.
static void FinishRemoval(Accounts& frame, long row, const RemovalResult& removed, bool reportFiguresFailed)
{
    // Everything Undo needs is stored before the list changes. OnUndo puts back m_undoRows and
    // m_undoSecurities, and takes from m_undoRecord the account to return to.
    frame.m_undoRecord = RecordOf(removed.row);
    frame.m_undoMirrorRecord = removed.mirror ? RecordOf(*removed.mirror) : NoMirror();
    frame.m_undoRows = removed.removed;
    frame.m_undoSecurities = removed.securities;
    frame.RemoveListRow(row, removed.row);
    // Undo is offered for every account type except stocks.
    frame.m_undoButton->Enable(frame.m_accountType != kStocksType);
    // When the removal asks for a redisplay, the account is loaded again with the same cutoff date
    // and statement choice, and the returned figures are not applied. Otherwise the list, already
    // corrected in place, only needs the new figures.
    if (removed.redisplay)
        frame.RedisplayAccount(frame.m_currentAccount, frame.m_cutoffDate, frame.m_statementRadio->GetValue(), false);
    else
        ApplyFigures(frame, removed.figures);
    frame.Layout();
    frame.Refresh();
    // An empty linkedAccount means that there is no second deletion to report. The messages come
    // after the refresh, when the row has already left the list.
    if (!removed.linkedAccount.empty())
        ShowMessage(AlsoDeletedMessage(removed.linkedAccount), &frame);
    // FiguresFailed means that the deletion stands and only the share count and average price were
    // left behind. The caller's flag decides whether the user is told.
    if (reportFiguresFailed && removed.outcome == ListCommandOutcome::FiguresFailed)
        ShowMessage(wxGetTranslation("The share count and average price could not be updated."), &frame);
    frame.UpdateReportMenus(*frame.m_annualBase);
}

// After a move is committed: Undo would put the row back under an Ordinal it still holds.
static void FinishTransfer(Accounts& frame, long row, const MoveResult& moved, const MouvementRecord& undoRecord,
                           const wxString& message)
{
    // Called before m_undoRecord is set. Since m_undoRows is now empty, that record alone can't
    // trigger an Undo.
    ForgetUndo(frame);
    frame.m_undoRecord = undoRecord;
    // The row as stored supplies the amount and direction for the balances below it; the figures
    // returned with the move are applied next.
    frame.RemoveListRow(row, moved.row);
    ApplyFigures(frame, moved.figures);
    frame.Layout();
    frame.Refresh();
    ShowMessage(message, &frame);
}

// Says why a move was not done; true when it was.
static bool TransferDone(Accounts& frame, const MoveResult& moved, const wxString& failure)
{
    // A refusal brings its own explanation, which is shown as it is. Every other outcome than Done
    // gets the caller's general text.
    if (moved.outcome == ListCommandOutcome::Refused) {
        ShowMessage(moved.message, &frame);
        return false;
    }
    if (moved.outcome != ListCommandOutcome::Done) {
        ShowMessage(failure, &frame);
        return false;
    }
    return true;
}

// Asks what to do with the selected row, then lets the store change the base, and touches the list
// only once that has succeeded. Each failure path returns before the list or the Undo data is
// changed.
void Accounts::OnMoveDelete(wxCommandEvent&)
{
    TraceHandler(__func__);
    const long row = CommandRow(*this);
    if (row < 0)
        return;
    // A stocks list has other columns and other store functions, so its rows take a separate path
    // before any movement is read.
    if (m_stocksDisplayed) {
        MoveOrDeleteStocksRow(row);
        return;
    }
    TransactionListCtrl* list = m_transactionList;
    wxString ordinal;
    const std::optional<StoredMovement> stored = ReadCommandMovement(*this, row, ordinal);
    if (!stored)
        return;
    wxArrayString targets;
    MoveOrDeleteMovementDTX record = CurrentRowRecord(*this, row, *stored, wxString(), targets);
    record.Grouped = false; // Delete/Ungroup serves the composites
    const int result = RunMoveOrDelete(*this, record);
    // Taken after the dialog has closed, so the figures are those of the moment the command runs.
    const ListContext context = ContextOf(*this);

    if (result == MoveOrDeleteMovement::EndDelete) {
        const RemovalResult removed =
            RemoveTransaction(*m_annualBase, m_generalBase.get(), ordinal, context, RemovalWords::Translated(), true);
        // FiguresFailed is not in this test: the row is gone from the base by then, so it must
        // leave the list as well.
        if (removed.outcome == ListCommandOutcome::Failed || removed.outcome == ListCommandOutcome::NotFound) {
            ShowMessage(wxGetTranslation("The transaction could not be deleted. No changes made."), this);
            return;
        }
        FinishRemoval(*this, row, removed, true);
        return;
    }
    if (result == MoveOrDeleteMovement::EndMove) {
        const MoveResult moved = MoveTransaction(*m_annualBase, ordinal, record.ChosenAccount, context);
        if (!TransferDone(*this, moved, wxGetTranslation("The transaction could not be moved. No changes made.")))
            return;
        wxString text = wxGetTranslation("Transaction transferred to account '*'");
        text.Replace("*", record.ChosenAccount);
        FinishTransfer(*this, row, moved, RecordOf(moved.row), text);
        return;
    }
    // The dialog was left without a choice: the row stays, only its selection is removed.
    list->SetItemState(row, 0, wxLIST_STATE_SELECTED);
}

// Follows the same steps as OnMoveDelete but leaves Grouped as CurrentRowRecord set it, so the
// dialog knows when the row is a composite.
void Accounts::OnDeleteUngroup(wxCommandEvent&)
{
    TraceHandler(__func__);
    const long row = CommandRow(*this);
    if (row < 0 || m_stocksDisplayed)
        return;
    TransactionListCtrl* list = m_transactionList;
    wxString ordinal;
    const std::optional<StoredMovement> stored = ReadCommandMovement(*this, row, ordinal);
    if (!stored)
        return;
    wxArrayString targets;
    MoveOrDeleteMovementDTX record = CurrentRowRecord(*this, row, *stored, wxString(), targets);
    const int result = RunMoveOrDelete(*this, record);

    if (result == MoveOrDeleteMovement::EndDelete) {
        const RemovalResult removed = RemoveTransaction(*m_annualBase, m_generalBase.get(), ordinal,
                                                        ContextOf(*this), RemovalWords::Translated(), false);
        // Written as a list of accepted outcomes: anything but Done or FiguresFailed, a refusal
        // included, ends with the general message and an unchanged list.
        if (removed.outcome != ListCommandOutcome::Done && removed.outcome != ListCommandOutcome::FiguresFailed) {
            ShowMessage(wxGetTranslation("The transaction could not be deleted. No changes made."), this);
            return;
        }
        FinishRemoval(*this, row, removed, false);
        return;
    }
    if (result == MoveOrDeleteMovement::EndUngroup) {
        try {
            UngroupComposite(*m_annualBase, ordinal, m_currentAccount);
        } catch (const wxSQLite3Exception&) {
            ShowMessage(wxGetTranslation("The composite amount could not be ungrouped. No changes made."), this);
            return;
        }
        // After ungrouping, the account is loaded again instead of being corrected in place as
        // after a deletion. The reload also returns the account type.
        m_accountType = DisplayCurrentAccount(m_currentAccount, m_annualBaseFile, false);
        return;
    }
    list->SetItemState(row, 0, wxLIST_STATE_SELECTED);
}

void Accounts::OnAccountToAccount(wxCommandEvent&)
{
    TraceHandler(__func__);
    const long row = CommandRow(*this);
    if (row < 0 || m_stocksDisplayed)
        return;
    TransactionListCtrl* list = m_transactionList;
    wxString ordinal;
    const std::optional<StoredMovement> stored = ReadCommandMovement(*this, row, ordinal);
    // A composite amount can't be transferred this way; the command ends without a message, before
    // the dialog opens.
    if (!stored || stored->nature == kNatureGlobal)
        return;
    wxArrayString targets;
    MoveOrDeleteMovementDTX record = CurrentRowRecord(*this, row, *stored, "AccountToAccount", targets);
    const int result = RunMoveOrDelete(*this, record);
    if (result != MoveOrDeleteMovement::EndMove) {
        list->SetItemState(row, 0, wxLIST_STATE_SELECTED);
        return;
    }
    // Both bases are passed as objects, so the general base must be open here as well as the
    // annual one.
    const MoveResult moved = AccountToAccount(*m_annualBase, *m_generalBase, ordinal, record.ChosenAccount,
                                              ContextOf(*this), wxGetTranslation("Account to account"));
    if (!TransferDone(*this, moved, wxGetTranslation("The transaction could not be transferred. No changes made.")))
        return;
    MouvementRecord undoRecord = RecordOf(moved.row);
    // The kept record gets the note built from the same translated words as were handed to the
    // transfer, so the two agree.
    undoRecord.Note = AccountToAccountNote(undoRecord.Note, wxGetTranslation("Account to account"));
    wxString text = wxGetTranslation("Transaction transferred to account '*' and compensated on the original account");
    text.Replace("*", record.ChosenAccount);
    FinishTransfer(*this, row, moved, undoRecord, text);
}

// The dialog record is filled from the list's cells, unlike that of a cash row, which is read
// again from the base. The fixed column numbers below must follow the layout of the stocks list.
// Only the Ordinal, the chosen account and the context go on to the store functions.
void Accounts::MoveOrDeleteStocksRow(long row)
{
    TransactionListCtrl* list = m_transactionList;
    const wxString ordinal = list->GetItemText(row, 0);
    m_lastOrdinal = ordinal;
    // This cell holds the operation as displayed, so it is compared below with the translated word
    // for dividends, not with a stored term.
    const wxString operation = list->GetItemText(row, 5);

    MoveOrDeleteMovementDTX record;
    record.Db = m_annualBase.get();
    record.Account = m_currentAccount;
    record.Font = m_dialogFont;
    // Stands when the row has no rectangle; otherwise the converted position replaces it.
    record.PositionX = 300;
    wxRect rect;
    if (list->GetItemRect(row, rect)) {
        const wxPoint at = IsShown() ? list->ClientToScreen(wxPoint(300, rect.y)) : wxPoint(300, rect.y);
        record.PositionX = at.x;
        record.PositionY = at.y;
        record.RowHeight = rect.height;
    }
    record.Date = list->GetItemText(row, 1);
    record.SeparatorComma = m_commaSeparator;
    record.AccountType = m_accountType;
    record.Number = 0;
    // A move needs a second stocks account. With one or none the list is not handed over and
    // Account is emptied, as for cash rows without targets.
    if (m_stockAccounts.size() > 1)
        record.AccountNames = &m_stockAccounts;
    else
        record.Account.clear();
    if (operation == wxGetTranslation("Dividends")) {
        record.InstrumentLabel = wxGetTranslation("Instrument");
        record.Instrument = wxGetTranslation("Dividends");
        record.PartyLabel = wxGetTranslation("Share");
        record.Party = list->GetItemText(row, 2);
        record.Amount = list->GetItemText(row, 10);
    } else {
        // For a share movement the labels change their role: the instrument label announces the
        // share's name and the party label its quantity. The amount comes from column 6, whereas a
        // dividend's comes from column 10.
        record.Share = list->GetItemText(row, 2);
        record.Quantity = list->GetItemText(row, 3);
        record.AmountLabel = wxGetTranslation("Amount");
        record.Amount = list->GetItemText(row, 6);
        record.InstrumentLabel = wxGetTranslation("Share name");
        record.PartyLabel = wxGetTranslation("Quantity");
    }
    record.Category = list->GetItemText(row, 8);
    record.Note = list->GetItemText(row, 11);
    const int result = RunMoveOrDelete(*this, record);
    // The associated account goes along because the movement can have a cash row there.
    const SecuritiesContext context{m_currentAccount, m_associatedAccount};

    SecuritiesRemovalResult done;
    if (result == MoveOrDeleteMovement::EndDelete)
        done = DeleteSecuritiesMovement(*m_annualBase, *m_generalBase, ordinal, context, RemovalWords::Translated());
    else if (result == MoveOrDeleteMovement::EndMove)
        done = MoveSecuritiesMovement(*m_annualBase, *m_generalBase, ordinal, record.ChosenAccount, context);
    else {
        list->SetItemState(row, 0, wxLIST_STATE_SELECTED);
        return;
    }
    // A refused deletion gets the box with its own title, a refused move the ordinary message.
    // Nothing has changed in the list at this point.
    if (done.outcome == ListCommandOutcome::Refused) {
        if (result == MoveOrDeleteMovement::EndDelete)
            WarnStocks(this, done.message);
        else
            ShowMessage(done.message, this);
        return;
    }
    if (done.outcome == ListCommandOutcome::Failed || done.outcome == ListCommandOutcome::NotFound) {
        ShowMessage(wxGetTranslation("The transaction could not be changed. No changes made."), this);
        return;
    }
    TransactionRows& rows = list->Rows();
    // RemoveListRow is not used here: a stocks list only needs the row taken out and its stripes
    // put right.
    rows.DeleteItem(row);
    // Rows below the removed one move up and change between even and odd: old row 5 becomes row 4
    // and takes the even colour. Rows above keep theirs, so the loop starts at the gap.
    for (long i = row; i < rows.GetItemCount(); ++i)
        rows.SetItemBackgroundColour(i, i % 2 == 0 ? kStocksEvenColour : kStocksOddColour);
    list->RowsChanged();
    m_rowCount = list->GetItemCount();
    // The cash row may have gone from the associated account shown in the header.
    ShowAccountHeader(m_currentAccount, kStocksType);
    Layout();
    Refresh();
    // A completed command can bring a message too, so the text is tested apart from the outcome.
    if (!done.message.empty())
        ShowMessage(done.message + "\n\n", this);
    if (done.outcome == ListCommandOutcome::FiguresFailed)
        ShowMessage(wxGetTranslation("The share count and average price could not be updated."), this);
    if (result == MoveOrDeleteMovement::EndDelete)
        UpdateReportMenus(*m_annualBase);
}

// Puts back the rows of the last deletion, securities included. With no kept rows it does nothing
// more than close the floating windows.
void Accounts::OnUndo(wxCommandEvent&)
{
    TraceHandler(__func__);
    CloseFloatingWindows();
    if (!m_annualBase || m_undoRows.empty())
        return;
    const ListCommandOutcome outcome =
        UndoRemoval(*m_annualBase, m_generalBase.get(), m_undoRows, m_undoSecurities);
    if (outcome == ListCommandOutcome::Failed) {
        // Kept: the user may try again once the clash is gone.
        ShowMessage(wxGetTranslation("The transaction could not be put back. No changes made."), this);
        return;
    }
    // Cleared once the rows are back, so a second Undo can't insert them again.
    m_undoRows.clear();
    m_undoSecurities.clear();
    m_undoButton->Enable(false);
    m_reorderButton->Enable(true);
    // Returns to the account the row was deleted from, since the user may have opened another one
    // in the meantime.
    m_currentAccount = m_undoRecord.Compte;
    m_accountType = DisplayCurrentAccount(m_currentAccount, m_annualBaseFile, false);
    // Repeated after the account has been loaded, so the button ends up disabled whatever the
    // reload did to it.
    m_undoButton->Enable(false);
    if (outcome == ListCommandOutcome::FiguresFailed)
        ShowMessage(wxGetTranslation("The share count and average price could not be updated."), this);
}

// Adds up the selected transactions in cents and keeps both totals positive for ordinary cells.
// Both results are zeroed first, so an empty selection gives zero for each.
void Accounts::SumSelection(int64_t& debits, int64_t& credits)
{
    debits = 0;
    credits = 0;
    TransactionListCtrl* list = m_transactionList;
    // Starting from -1 makes the search begin at the first row; -1 comes back when no selected row
    // is left.
    for (long row = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = list->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) {
        // Summary rows are no transactions, whatever their cells say.
        if (list->Rows().GetItemKind(row) != RowKind::Transaction)
            continue;
        const wxString debit = list->GetItemText(row, kDebitColumn);
        // The credit cell is read only when the debit cell is empty, so a row counts on one side
        // only. A debit that arrives as -1250 is negated below and adds 1250 to the debits.
        const int64_t amount = SignedCellAmount(debit, debit.empty() ? list->GetItemText(row, kCreditColumn) : "");
        if (!debit.empty())
            debits += -amount;
        else
            credits += amount;
    }
}

void Accounts::OnTotalize(wxCommandEvent&)
{
    TraceHandler(__func__);
    SelectionSums sums;
    SumSelection(sums.debits, sums.credits);
    // The text holds three pairs of whole units and two-digit cents: total, debits, credits. A
    // translation must keep the pairs in this order, because the values are filled in by position.
    ShowMessage(TotalizeMessage(wxGetTranslation("Total = %ld,%02ld \n\nTotal debits = %ld,%02ld \nTotal credits = "
                                                 "%ld,%02ld \n\nClick any line to remove selection"),
                                sums),
                this);
}

// Ticks the selected transactions with "r", but only while the statement radio is selected. The
// base is written first; the cells, counts and button follow when that has worked.
void Accounts::OnPlaceR(wxCommandEvent&)
{
    TraceHandler(__func__);
    if (!m_annualBase || m_statementRadio == nullptr || !m_statementRadio->GetValue())
        return;
    TransactionListCtrl* list = m_transactionList;
    // Filled side by side, so entry i of both lists means the same row. PlaceR's `changed` flags
    // follow the order of the Ordinals and are matched to the rows by that index.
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
    // Kept in a variable because its address is compared with the annual base further down.
    wxSQLite3Database& base = MarkBase();
    PlaceRResult placed;
    try {
        placed = PlaceR(base, ordinals, ContextOf(*this));
    } catch (const wxSQLite3Exception&) {
        ShowMessage(wxGetTranslation("Rap failed. No changes made"), this);
        return;
    }
    // Only rows that PlaceR reports as changed get the new cell text; the others keep the mark
    // they show.
    for (size_t i = 0; i < selected.size(); ++i)
        if (placed.changed[i])
            list->SetItem(selected[i], kMarkColumn, "r");
    // Rows of the previous exercise's statement do not count in this exercise's balances.
    if (&base != m_annualBase.get())
        placed.figures.balances = m_balances;
    // The counts are taken over for either base; only the balances were put back above when the
    // marks went to another base.
    ApplyFigures(*this, placed.figures);
    // Comes after ApplyFigures, which runs ShowValidateButton, so that the button ends up enabled.
    m_validateButton->Enable(true);
    Layout();
}
