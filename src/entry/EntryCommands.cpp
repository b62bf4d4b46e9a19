/*
 * Runs the prototypes' manager and the entry of a new transaction, then brings the books' lists
 * and the displayed list into line with what the dialog did. For an entry, the dialog's record
 * points into a set of list copies; once the dialog has closed, its additions join the copies, the
 * copies go to the books, and the closing code then decides what the display does. A saved entry
 * is appended as a row, or shown by reloading the list or redisplaying the account. Filling the
 * record and merging the additions are functions of their own, shared with the editing of a stored
 * row.
 */
#include "entry/EntryCommands.h"

#include <memory>

#include <wx/intl.h>

#include "entry/GestionPrototypes.h"
#include "entry/MouvementCC.h"
#include "store/account_types.h"
#include "store/amounts.h"
#include "store/later_bases.h"
#include "store/money.h"
#include "store/term_translation.h"
#include "store/text_dates.h"
#include "view/AccountView.h"
#include "view/FrameLook.h"
#include "view/MessageBoxes.h"
#include "view/TransactionListCtrl.h"
#include "view/books.h"

// The record borrows the books' lists by pointer, so they must stay in place until the modal
// dialog has closed. Does nothing when no annual base is open.
void ManageTransactionPrototypes(AccountView& view)
{
    Books& books = view.TheBooks();
    if (!books.Bases().AnnualBase())
        return;
    const FrameLook& look = view.Look();
    GestionPrototypesDTX record;
    record.Font = look.m_dialogFont;
    record.Categories = &books.Lists().Categories();
    record.InstrumentNames = &books.Lists().InstrumentNames();
    record.Banks = &books.Lists().Banks();
    record.TermsEnglish = &books.Lists().DbTermsEnglish();
    record.TermsDisplay = &books.Lists().DbTermsLocal();
    record.CheckingPro = view.CurrentAccountType() == kCheckingProType;
    record.OddRowColour = look.m_colours[0];
    record.EvenRowColour = look.m_colours[5];
    GestionPrototypes dialog(view.Window(), wxGetTranslation("Management of transaction prototypes"));
    BooksOnBases host = view.Host();
    dialog.SetRecord(record, host);
    const int result = dialog.ShowModal();
    // Written changes stay whichever button closed the dialog, so the lists follow them.
    if (result == wxID_OK || dialog.Wrote())
        books.Lists().LoadPrototypes(*books.Bases().AnnualBase());
}

// --- entrysec

namespace {

const wxColour kNewRowColour(255, 220, 220);
const wxColour kFutureRowColour(220, 255, 255);
const wxColour kPastRowColour(220, 255, 220);

// A new row of the list shown, in place of the totals rows at its end; its position.
long AppendNewRow(AccountView& view, const EntryResult& record, const wxString& amount)
{
    Books& books = view.TheBooks();
    TransactionListCtrl* list = view.TransactionList();
    long count = list->GetItemCount();
    // The last row's kind tells how many closing rows to take off: two for Net, one for Totals.
    // With 12 items ending in Net, rows 11 and 10 go, count becomes 10 and the new row is inserted
    // at 10. The last row is deleted first so that the index of the one before it still holds. A
    // list of fewer than four items is left as it is.
    if (count >= 4) {
        if (list->Rows().GetItemKind(count - 1) == RowKind::Net) {
            list->DeleteItem(count - 1);
            list->DeleteItem(count - 2);
            count -= 2;
        } else if (list->Rows().GetItemKind(count - 1) == RowKind::Totals) {
            list->DeleteItem(count - 1);
            count -= 1;
        }
    }
    const int dateOrder = books.Preferences().DateOrder();
    // The view is given the date in its stored form, or empty text for none, while the cells below
    // show it in the order the preferences choose.
    view.NoteAccountingDate(record.accountingDate ? StoredDate(*record.accountingDate) : wxString());
    const long row = list->InsertItem(count, record.ordinal);
    list->SetItem(row, 1, record.operationDate ? ShownDate(*record.operationDate, dateOrder) : wxString());
    list->SetItem(row, 2,
                  record.accountingDate ? ShownDate(*record.accountingDate, dateOrder) : wxString());
    list->SetItem(row, 4, DisplayOfStoredTerm(record.instrument));
    list->SetItem(row, 5, record.thirdParty);
    list->SetItem(row, 9, record.statementMark);
    // Credits go to column 7; any mark other than "C", an empty one included, puts the amount in
    // column 6.
    list->SetItem(row, record.debitCredit == "C" ? 7 : 6, amount);
    list->SetItem(row, 10, DisplayOfStoredTerm(record.category));
    list->SetItem(row, 11, record.note);
    // The new row is already counted here, so more than one item means that the list held others.
    // A row that stands alone is coloured by its operation date instead; the comparison is strict,
    // so today's date takes the past colour.
    if (list->GetItemCount() > 1)
        list->SetItemBackgroundColour(row, kNewRowColour);
    else
        list->SetItemBackgroundColour(row, record.operationDate > books.Exercise().Today()
                                               ? kFutureRowColour
                                               : kPastRowColour);
    list->EnsureVisible(row);
    view.RowAdded(row);
    return row;
}

} // namespace

void NewTransaction(AccountView& view)
{
    view.CloseFloatingWindows();
    Books& books = view.TheBooks();
    if (!books.Bases().AnnualBase() || !books.Bases().GeneralBase())
        return;

    // The opening of a base displays its first account without loading the type's instruments.
    if (books.Lists().InstrumentNames().empty())
        view.LoadInstruments(view.CurrentAccountType());
    // The dialog's record will point into these copies, so they must outlive the dialog; they last
    // until this function returns.
    EntryListCopies lists = books.Lists().CopyForEntry();
    auto input = std::make_unique<MouvementCCDTX>();
    FillEntryRecord(view, *input, lists);
    // The fields set from here on are the ones FillEntryRecord leaves to its caller.
    input->row.newMovement = true;
    input->choices.previousMonth = view.PreviousMonthChosen();
    input->account.cardCutoffDay = view.ShownAccount().cardCutoffDay;

    BooksOnBases host(books.Bases().AnnualBase(), books.Bases().GeneralBase(), &view.Windows());
    auto dialog = std::make_unique<MouvementCC>(view.Window(), wxGetTranslation("Financial account operation"));
    dialog->SetRecord(*input, host);
    const int result = dialog->ShowModal();
    // Copied by value because the dialog is destroyed two lines below, while the result is read to
    // the end of the function.
    const EntryResult record = dialog->Result();
    const wxString savedTable = record.savedTable;
    dialog.reset();
    // Both steps come before the closing code is tested, so additions made in the dialog are kept
    // even after a cancel or a failure. Their order matters: the additions must be in the copies
    // before the books take the copies over.
    KeepEntryChanges(view, record, lists);
    books.Lists().KeepFromEntry(lists);

    // A cancelled dialog can still have changed stored rows; the list is then reloaded, though no
    // new row is added.
    if (result == wxID_CANCEL) {
        if (record.changed)
            view.ReloadListInDefaultOrder();
        return;
    }
    // A closing code other than OK or Cancel counts as a failed write: open transactions are
    // rolled back before the message appears.
    if (result != wxID_OK) {
        view.RollBackOpenTransactions();
        ShowMessage(wxGetTranslation("Updatefailed. Please retry"), view.Window());
        return;
    }

    const wxString amount = MoneyText(record.amount, books.Preferences().CommaSeparator());
    // Life insurance accounts are redisplayed whole, so the appending of a row and the other
    // updates below are skipped for them.
    if (view.CurrentAccountType() == kLifeInsuranceType) {
        view.RedisplayAccount(view.CurrentAccount(), books.Exercise().CutoffDate(), view.StatementViewChosen(), false);
        view.ShowReconciledText(amount, false);
        return;
    }
    view.NoteNewOrdinal(record.ordinal);
    if (record.changed)
        view.ReloadListInDefaultOrder();

    // Only a row written into Mouvements belongs to the list; a reloaded list holds it already.
    const bool inList = savedTable == "Mouvements";
    TransactionListCtrl* list = view.TransactionList();
    // Stays -1 when the entry went to another table or the list was reloaded; the position of the
    // new row is then unknown, which the test before the mark's rewriting relies on.
    long row = -1;
    if (inList && !record.changed)
        row = AppendNewRow(view, record, amount);
    if (inList) {
        // Instruments are compared by their stored English terms, not by the translated ones the
        // list shows. For a year-end value, the mark AppendNewRow has just written is replaced by
        // its lower-case form in the cell; the record keeps its own.
        if (record.instrument == "Year-end value") {
            view.ShowReconciledText(amount, true);
            if (row >= 0)
                list->SetItem(row, 9, record.statementMark.Lower());
        } else {
            view.FollowFigures();
        }
        // Card usage is refreshed only for a card operation dated from ThirtyDaysBack to today,
        // both ends included; one dated tomorrow leaves it alone.
        if ((record.instrument == "Card debit" || record.instrument == "Card credit") &&
            record.operationDate <= books.Exercise().Today() &&
            record.operationDate >= books.Exercise().ThirtyDaysBack())
            view.UpdateCardUsage();
    }
    // Tested outside the block above, so it also applies to an update value saved in a table other
    // than Mouvements.
    if (record.instrument == "Update value")
        view.RedisplayAccount(view.AccountLabel(), books.Exercise().CutoffDate(), false, false);

    view.RefreshReportMenus();
    view.EnableReorder(true);
}

// Expects `lists` to outlive the dialog, since the record keeps pointers into it. The row's own
// fields and the previous-month choice are not set here: each caller adds them.
void FillEntryRecord(AccountView& view, MouvementCCDTX& record, EntryListCopies& lists)
{
    Books& books = view.TheBooks();
    const FrameLook& look = view.Look();
    const ShownAccountFacts shown = view.ShownAccount();

    record.account.name = view.CurrentAccount();
    record.account.type = view.CurrentAccountType();
    record.account.bank = shown.bank;
    record.account.cardNumbers = shown.cardNumbers;
    record.account.ledgerNumbers = shown.ledgerNumbers;
    record.account.otherYearHint = shown.otherYearHint;

    const ExerciseValues& values = books.Exercise().Values();
    record.exercise.startYear = values.startYear;
    record.exercise.startMonth = values.monthStartOfExercise;
    record.exercise.endYear = values.endYear;
    record.exercise.endMonth = values.monthEndOfExercise;
    // True when the exercise does not follow the calendar year.
    record.exercise.fiscal = !values.isCalendarYear;
    record.exercise.yearText = books.Exercise().YearText();
    record.exercise.nextYearBaseFile = books.Bases().NextYearBaseFile();
    record.exercise.laterBases = LaterExerciseBases(books.Bases().BasePrefix(), values.startYear,
                                                    values.monthStartOfExercise, values.monthEndOfExercise);
    record.exercise.dataFolder = books.Bases().DataFolder();

    record.choices.statementView = view.StatementViewChosen();
    record.choices.commaSeparator = books.Preferences().CommaSeparator();
    record.choices.dateOrder = books.Preferences().DateOrder();
    record.choices.cardPaymentSystem = books.Preferences().CardPaymentSystem();
    record.choices.membershipCategory = books.Preferences().MembershipCategory();

    record.look.font = look.m_dialogFont;
    record.look.screenWidth = look.m_screenWidth;
    record.look.reconcileShown = view.ReconciliationShown();

    // Instruments and terms point straight at the books' lists; third parties, categories, banks
    // and prototypes point at the caller's copies, the ones KeepEntryChanges later adds to.
    record.lists.instrumentLabels = &books.Lists().InstrumentLabels();
    record.lists.instrumentNames = &books.Lists().InstrumentNames();
    record.lists.instrumentDirections = &books.Lists().InstrumentDirections();
    record.lists.thirdParties = &lists.thirdParties;
    record.lists.mostUsedThirdParties = &lists.mostUsedThirdParties;
    record.lists.categories = &lists.categories;
    record.lists.banks = &lists.banks;
    record.lists.usedLedgerNumbers = shown.usedLedgerNumbers;
    record.lists.termsDisplay = &books.Lists().DbTermsLocal();
    record.lists.termsEnglish = &books.Lists().DbTermsEnglish();
    record.lists.prototypeThirdParties = &lists.prototypes.thirdParties;
    record.lists.prototypeInstruments = &lists.prototypes.instruments;
    record.lists.prototypeCategories = &lists.prototypes.categories;
    record.lists.prototypeBanks = &lists.prototypes.banks;
}

// Updates the copies and the view but not the books' lists; passing the copies on with
// KeepFromEntry is left to the caller.
void KeepEntryChanges(AccountView& view, const EntryResult& result, EntryListCopies& lists)
{
    wxArrayString ledgerNumbers; // the one the entry took, if any
    KeepEntryAdditions(result.added, lists, ledgerNumbers);
    // Runs zero times when the entry took no ledger number.
    for (const wxString& number : ledgerNumbers)
        view.AddUsedLedgerNumber(number);
}

// --- end of entrysec
