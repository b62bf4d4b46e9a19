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

void ManageTransactionPrototypes(AccountView& view)
{
    Books& books = view.TheBooks();
    if (!books.Bases().AnnualBase())
        return;
    const FrameLook& look = view.Look();
    GestionPrototypesDTX record;
    record.Db = books.Bases().AnnualBase();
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
    dialog.SetRecord(record);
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
long AppendNewRow(AccountView& view, const MouvementCCDTX& record, const wxString& amount)
{
    Books& books = view.TheBooks();
    TransactionListCtrl* list = view.TransactionList();
    long count = list->GetItemCount();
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
    view.NoteAccountingDate(record.DateComptabilisation ? StoredDate(*record.DateComptabilisation) : wxString());
    const long row = list->InsertItem(count, record.Ordinal);
    list->SetItem(row, 1, record.DateOperation ? ShownDate(*record.DateOperation, dateOrder) : wxString());
    list->SetItem(row, 2,
                  record.DateComptabilisation ? ShownDate(*record.DateComptabilisation, dateOrder) : wxString());
    list->SetItem(row, 4, DisplayOfStoredTerm(record.Instrument));
    list->SetItem(row, 5, record.Tier);
    list->SetItem(row, 9, record.Rapprochement);
    list->SetItem(row, record.DebitCredit == "C" ? 7 : 6, amount);
    list->SetItem(row, 10, DisplayOfStoredTerm(record.Categorie));
    list->SetItem(row, 11, record.Note);
    if (list->GetItemCount() > 1)
        list->SetItemBackgroundColour(row, kNewRowColour);
    else
        list->SetItemBackgroundColour(row, record.DateOperation > books.Exercise().Today()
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
    EntryListCopies lists = books.Lists().CopyForEntry();
    auto record = std::make_unique<MouvementCCDTX>();
    FillEntryRecord(view, *record, lists);
    record->Ordinal = "-1";
    record->NewMovement = true;
    record->Changed = false;
    record->RowHeight = 0;
    record->RowY = 0;
    record->CompositeCount = 0;
    record->PreviousMonth = view.PreviousMonthChosen();
    record->CardCutoffDay = view.ShownAccount().cardCutoffDay;

    auto dialog = std::make_unique<MouvementCC>(view.Window(), wxGetTranslation("Financial account operation"));
    dialog->SetRecord(*record, {books.Bases().AnnualBase(), books.Bases().GeneralBase()});
    const int result = dialog->ShowModal();
    *record = dialog->Record();
    const wxString savedTable = dialog->SavedTable();
    dialog.reset();
    KeepEntryChanges(view, *record, lists);
    books.Lists().KeepFromEntry(lists);

    if (result == wxID_CANCEL) {
        if (record->Changed)
            view.ReloadListInDefaultOrder();
        return;
    }
    if (result != wxID_OK) {
        view.RollBackOpenTransactions();
        ShowMessage(wxGetTranslation("Updatefailed. Please retry"), view.Window());
        return;
    }

    const wxString amount = MoneyText(record->Amount, books.Preferences().CommaSeparator());
    if (view.CurrentAccountType() == kLifeInsuranceType) {
        view.RedisplayAccount(view.CurrentAccount(), books.Exercise().CutoffDate(), view.StatementViewChosen(), false);
        view.ShowReconciledText(amount, false);
        return;
    }
    view.NoteNewOrdinal(record->Ordinal);
    if (record->Changed)
        view.ReloadListInDefaultOrder();

    // Only a row written into Mouvements belongs to the list; a reloaded list holds it already.
    const bool inList = savedTable == "Mouvements";
    TransactionListCtrl* list = view.TransactionList();
    long row = -1;
    if (inList && !record->Changed)
        row = AppendNewRow(view, *record, amount);
    if (inList) {
        if (record->Instrument == "Year-end value") {
            view.ShowReconciledText(amount, true);
            if (row >= 0)
                list->SetItem(row, 9, record->Rapprochement.Lower());
        } else {
            view.FollowFigures();
        }
        if ((record->Instrument == "Card debit" || record->Instrument == "Card credit") &&
            record->DateOperation <= books.Exercise().Today() &&
            record->DateOperation >= books.Exercise().ThirtyDaysBack())
            view.UpdateCardUsage();
    }
    if (record->Instrument == "Update value")
        view.RedisplayAccount(view.AccountLabel(), books.Exercise().CutoffDate(), false, false);

    view.RefreshReportMenus();
    view.EnableReorder(true);
}

void FillEntryRecord(AccountView& view, MouvementCCDTX& record, EntryListCopies& lists)
{
    record.Windows = &view.Windows();
    Books& books = view.TheBooks();
    const FrameLook& look = view.Look();
    const ShownAccountFacts shown = view.ShownAccount();
    record.AccountType = view.CurrentAccountType();
    record.NextYearBaseFile = books.Bases().NextYearBaseFile();
    record.Instruments = &books.Lists().InstrumentLabels();
    record.ExerciseStartMonth = books.Exercise().Values().monthStartOfExercise;
    record.FiscalExercise = !books.Exercise().Values().isCalendarYear;
    record.InstrumentSens = &books.Lists().InstrumentDirections();
    record.PrototypeBanks = &lists.prototypes.banks;
    record.CardNumbers = shown.cardNumbers;
    record.MostUsedTiers = &lists.mostUsedThirdParties;
    record.PrototypeCategories = &lists.prototypes.categories;
    record.PrototypeInstruments = &lists.prototypes.instruments;
    record.CardPaymentSystem = books.Preferences().CardPaymentSystem();
    record.PrototypeTiers = &lists.prototypes.thirdParties;
    record.ReconcileShown = view.ReconciliationShown();
    record.StatementView = view.StatementViewChosen();
    record.DataFolder = books.Bases().DataFolder();
    record.LedgerNumbers = shown.ledgerNumbers;
    record.ScreenWidth = look.m_screenWidth;
    record.Tiers = &lists.thirdParties;
    record.SeparatorComma = books.Preferences().CommaSeparator();
    record.OtherYearHint = shown.otherYearHint;
    record.Categories = &lists.categories;
    record.Banks = &lists.banks;
    record.TermsDisplay = &books.Lists().DbTermsLocal();
    record.TermsEnglish = &books.Lists().DbTermsEnglish();
    record.ExerciseEndYear = books.Exercise().Values().endYear;
    record.ExerciseStartYear = books.Exercise().Values().startYear;
    record.LaterBases = LaterExerciseBases(books.Bases().BasePrefix(), record.ExerciseStartYear,
                                           books.Exercise().Values().monthStartOfExercise,
                                           books.Exercise().Values().monthEndOfExercise);
    record.CategorieCotisation = books.Preferences().MembershipCategory();
    record.Compte = view.CurrentAccount();
    record.DateFormat = books.Preferences().DateOrder();
    record.Etablissement = shown.bank;
    record.YearText = books.Exercise().YearText();
    record.Font = look.m_dialogFont;
    record.InstrumentNames = &books.Lists().InstrumentNames();
    record.ExerciseEndMonth = books.Exercise().Values().monthEndOfExercise;
    record.UsedLedgerNumbers = shown.usedLedgerNumbers;
}

void KeepEntryChanges(AccountView& view, const MouvementCCDTX& record, EntryListCopies& lists)
{
    wxArrayString ledgerNumbers; // the one the entry took, if any
    KeepEntryAdditions(record.Added, lists, ledgerNumbers);
    for (const wxString& number : ledgerNumbers)
        view.AddUsedLedgerNumber(number);
}

// --- end of entrysec
