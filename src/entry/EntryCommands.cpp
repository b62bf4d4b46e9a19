#include "entry/EntryCommands.h"

#include <memory>

#include <wx/intl.h>

#include "entry/GestionPrototypes.h"
#include "entry/MouvementCC.h"
#include "store/account_types.h"
#include "store/amounts.h"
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
    if (!books.m_annualBase)
        return;
    const FrameLook& look = view.Look();
    GestionPrototypesDTX record;
    record.Db = books.m_annualBase.get();
    record.Font = look.m_dialogFont;
    record.Categories = &books.m_categories;
    record.InstrumentNames = &books.m_instrumentNames;
    record.Banks = &books.m_banks;
    record.TermsEnglish = &books.m_dbTermsEnglish;
    record.TermsDisplay = &books.m_dbTermsLocal;
    record.CheckingPro = view.CurrentAccountType() == kCheckingProType;
    record.OddRowColour = look.m_colours[0];
    record.EvenRowColour = look.m_colours[5];
    GestionPrototypes dialog(view.Window(), wxGetTranslation("Management of transaction prototypes"));
    dialog.SetRecord(record);
    const int result = dialog.ShowModal();
    // Written changes stay whichever button closed the dialog, so the lists follow them.
    if (result == wxID_OK || dialog.Wrote())
        LoadPrototypes(*books.m_annualBase, books.m_prototypes);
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
    view.NoteAccountingDate(record.DateComptabilisation);
    const long row = list->InsertItem(count, record.Ordinal);
    list->SetItem(row, 1, IsoToDisplayDate(record.DateOperation, books.m_dateOrder));
    list->SetItem(row, 2, IsoToDisplayDate(record.DateComptabilisation, books.m_dateOrder));
    list->SetItem(row, 4, DisplayOfStoredTerm(record.Instrument));
    list->SetItem(row, 5, record.Tier);
    list->SetItem(row, 9, record.Rapprochement);
    list->SetItem(row, record.DebitCredit == "C" ? 7 : 6, amount);
    list->SetItem(row, 10, DisplayOfStoredTerm(record.Categorie));
    list->SetItem(row, 11, record.Note);
    if (list->GetItemCount() > 1)
        list->SetItemBackgroundColour(row, kNewRowColour);
    else
        list->SetItemBackgroundColour(row, record.DateOperation > books.m_today ? kFutureRowColour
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
    if (!books.m_annualBase || !books.m_generalBase)
        return;

    // The opening of a base displays its first account without loading the type's instruments.
    if (books.m_instrumentNames.empty())
        view.LoadInstruments(view.CurrentAccountType());
    books.m_thirdParties.Sort();
    auto record = std::make_unique<MouvementCCDTX>();
    FillEntryRecord(view, *record);
    record->Ordinal = "-1";
    record->NewMovement = true;
    record->Changed = false;
    record->RowHeight = 0;
    record->RowY = 0;
    record->CompositeCount = 0;
    record->PreviousMonth = view.PreviousMonthChosen();
    record->CardCutoffDay = view.ShownAccount().cardCutoffDay;

    auto dialog = std::make_unique<MouvementCC>(view.Window(), wxGetTranslation("Financial account operation"));
    dialog->SetRecord(*record);
    const int result = dialog->ShowModal();
    *record = dialog->Record();
    const wxString savedTable = dialog->SavedTable();
    dialog.reset();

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

    const wxString amount = MoneyText(record->Amount, books.m_commaSeparator);
    if (view.CurrentAccountType() == kLifeInsuranceType) {
        view.RedisplayAccount(view.CurrentAccount(), books.m_cutoffDate, view.StatementViewChosen(), false);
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
            record->DateOperation <= books.m_today && record->DateOperation >= books.m_thirtyDaysBack)
            view.UpdateCardUsage();
    }
    if (record->Instrument == "Update value")
        view.RedisplayAccount(view.AccountLabel(), books.m_cutoffDate, false, false);

    view.RefreshReportMenus();
    view.EnableReorder(true);
}

void FillEntryRecord(AccountView& view, MouvementCCDTX& record)
{
    record.Windows = &view.Windows();
    Books& books = view.TheBooks();
    const FrameLook& look = view.Look();
    const ShownAccountFacts shown = view.ShownAccount();
    record.AccountType = view.CurrentAccountType();
    record.Db = books.m_annualBase.get();
    record.NextYearBaseFile = books.m_nextYearBaseFile;
    record.Instruments = &books.m_instrumentLabels;
    record.TiersCards = &books.m_thirdPartyCardNumbers;
    record.ExerciseStartMonth = books.m_exercise.monthStartOfExercise;
    record.BaseYear = books.m_yearText;
    record.FiscalExercise = !books.m_exercise.isCalendarYear;
    record.InstrumentSens = &books.m_instrumentDirections;
    record.PrototypeBanks = &books.m_prototypes.banks;
    record.CardNumbers = shown.cardNumbers;
    record.MostUsedTiers = &books.m_mostUsedThirdParties;
    record.PrototypeCategories = &books.m_prototypes.categories;
    record.PrototypeInstruments = &books.m_prototypes.instruments;
    record.CardPaymentSystem = books.m_cardPaymentSystem;
    record.PrototypeTiers = &books.m_prototypes.thirdParties;
    record.ReconcileShown = view.ReconciliationShown();
    record.GeneralDb = books.m_generalBase.get();
    record.StatementView = view.StatementViewChosen();
    record.DataFolder = books.m_dataFolder;
    record.LedgerNumbers = shown.ledgerNumbers;
    record.ScreenWidth = look.m_screenWidth;
    record.Tiers = &books.m_thirdParties;
    record.SeparatorComma = books.m_commaSeparator;
    record.OtherYearHint = shown.otherYearHint;
    record.Categories = &books.m_categories;
    record.Banks = &books.m_banks;
    record.TermsDisplay = &books.m_dbTermsLocal;
    record.TermsEnglish = &books.m_dbTermsEnglish;
    record.ExerciseEndYear = books.m_exercise.endYear;
    record.ExerciseStartYear = books.m_exercise.startYear;
    record.CheckingAccounts = &books.m_checkingAccounts;
    record.CategorieCotisation = books.m_membershipCategory;
    record.Compte = view.CurrentAccount();
    record.DateFormat = books.m_dateOrder;
    record.Etablissement = shown.bank;
    record.Font = look.m_dialogFont;
    record.YearText = books.m_yearText;
    record.InstrumentNames = &books.m_instrumentNames;
    record.ExerciseEndMonth = books.m_exercise.monthEndOfExercise;
    record.UsedLedgerNumbers = shown.usedLedgerNumbers;
}

// --- end of entrysec
