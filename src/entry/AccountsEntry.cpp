// The main frame's New transaction command: the entry dialog of the displayed account, then the new
// row appended to the list with the balances adjusted for it.
#include "app/Accounts.h"

#include <memory>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

#include "actions/Rapprochement.h"
#include "view/MessageBoxes.h"
#include "entry/MouvementCC.h"
#include "store/account_types.h"
#include "store/amounts.h"
#include "store/text_dates.h"
#include "store/term_translation.h"
#include "view/AccountViewControls.h"
#include "view/TransactionListCtrl.h"

namespace {

// Takes one entry from the open dialog to the updated main window. OnNewTransaction has
// FillEntryRecord load a record with the frame's settings and lists, shows the entry dialog
// modally, copies the record back and then branches on the dialog's result. A record marked
// Changed makes the list reload from the base; an unmarked one is added by hand as a single row.
// Balances, card usage and report menus come after the list, because some of them rely on the row
// just inserted. The record holds pointers into the frame, so the frame's lists must stay in place
// while the dialog is open.
const wxColour kNewRowColour(255, 220, 220);
const wxColour kFutureRowColour(220, 255, 255);
const wxColour kPastRowColour(220, 255, 220);

} // namespace

void Accounts::OnNewTransaction(wxCommandEvent& event)
{
    TraceHandler(__func__);
    CloseFloatingWindows();
    if (m_stocksDisplayed) {
        NewStocksTransaction();
        return;
    }
    if (!m_annualBase || !m_generalBase)
        return;

    // The opening of a base displays its first account without loading the type's instruments.
    if (m_instrumentNames.empty())
        LoadInstruments(m_accountType);
    // The dialog receives this same list by address, so it is put in order before the record is
    // filled.
    m_thirdParties.Sort();
    auto record = std::make_unique<MouvementCCDTX>();
    FillEntryRecord(*record);
    // No stored row exists yet; after OK the ordinal is read again from the dialog's copy, for
    // m_newOrdinals and for the list item.
    record->Ordinal = "-1";
    record->NewMovement = true;
    record->Changed = false;
    record->RowHeight = 0;
    record->RowY = 0;
    record->CompositeCount = 0;
    record->PreviousMonth = m_previousMonthCheck->GetValue();
    record->CardCutoffDay = m_cardCutoffDay;

    auto dialog = std::make_unique<MouvementCC>(this, wxGetTranslation("Financial account operation"));
    dialog->SetRecord(*record);
    const int result = dialog->ShowModal();
    *record = dialog->Record();
    // Must be read before the reset below, which destroys the dialog.
    const wxString savedTable = dialog->SavedTable();
    dialog.reset();

    // The order and the totals-to-date state go back to their defaults first, because the load
    // takes them as arguments. The accounts, opening balance and cut-off date stay as displayed.
    const auto reloadList = [this] {
        m_orderBy = m_defaultOrderBy;
        m_showTotalsToDate = false;
        m_totalsToDateRow = -1;
        LoadTransactionList(m_displayedAccounts, m_openingBalance, m_showTotalsToDate, m_orderBy, m_cutoffDate);
    };

    // Changed can be set on a cancelled dialog too: the list is then reloaded, but no ordinal is
    // remembered and no balance is followed.
    if (result == wxID_CANCEL) {
        if (record->Changed)
            reloadList();
        return;
    }
    // Any result other than OK or Cancel counts as a failed write. The rollback comes before the
    // message, which waits for the user.
    if (result != wxID_OK) {
        RollBackOpenTransactions();
        ShowMessage(wxGetTranslation("Updatefailed. Please retry"), this);
        return;
    }

    // The amount is put in after the redisplay so that it is the text left showing. This path ends
    // here, before the ordinal is remembered.
    if (m_accountType == kLifeInsuranceType) {
        RedisplayAccount(m_currentAccount, m_cutoffDate, m_statementRadio->GetValue(), false);
        m_balanceTexts[7]->SetLabel(InsertDecimalSeparator(record->Montant, m_commaSeparator));
        return;
    }
    m_newOrdinals.push_back(record->Ordinal);
    if (record->Changed)
        reloadList();

    // Only a row written into Mouvements belongs to the list; a reloaded list holds it already.
    const bool inList = savedTable == "Mouvements";
    if (inList && !record->Changed) {
        TransactionListCtrl* list = m_transactionList;
        long count = list->GetItemCount();
        if (count >= 4) {
            // The new row must precede the closing rows, so these are removed first, from the
            // bottom up to keep the indexes valid. With 10 rows ending in Net, rows 9 and 8 go,
            // count becomes 8 and the new row is inserted at 8.
            if (list->Rows().GetItemKind(count - 1) == RowKind::Net) {
                list->DeleteItem(count - 1);
                list->DeleteItem(count - 2);
                count -= 2;
            } else if (list->Rows().GetItemKind(count - 1) == RowKind::Totals) {
                list->DeleteItem(count - 1);
                count -= 1;
            }
        }
        m_accountingDates.push_back(record->DateComptabilisation);
        const long row = list->InsertItem(count, record->Ordinal);
        list->SetItem(row, 1, IsoToDisplayDate(record->DateOperation, m_dateOrder));
        list->SetItem(row, 2, IsoToDisplayDate(record->DateComptabilisation, m_dateOrder));
        list->SetItem(row, 4, DisplayOfStoredTerm(record->Instrument));
        list->SetItem(row, 5, record->Tier);
        list->SetItem(row, 9, record->Rapprochement);
        const wxString amount = InsertDecimalSeparator(record->Montant, m_commaSeparator);
        // Anything other than "C", an empty value included, goes to column 6.
        list->SetItem(row, record->DebitCredit == "C" ? 7 : 6, amount);
        list->SetItem(row, 10, DisplayOfStoredTerm(record->Categorie));
        list->SetItem(row, 11, record->Note);
        // The count includes the new row, so the date decides the colour only when that row stands
        // alone. The dates are ISO text, which sorts as dates do: "2024-03-10" is greater than
        // "2024-03-09".
        if (list->GetItemCount() > 1)
            list->SetItemBackgroundColour(row, kNewRowColour);
        else
            list->SetItemBackgroundColour(row, record->DateOperation > m_today ? kFutureRowColour : kPastRowColour);
        list->EnsureVisible(row);
        m_lastRow = row;
        m_rowCount = list->GetItemCount();
        if (row > 1)
            m_reorderButton->Enable(true);
    }
    if (inList) {
        if (record->Instrument == "Year-end value") {
            m_balanceTexts[7]->SetLabel(InsertDecimalSeparator(record->Montant, m_commaSeparator));
            m_balanceTexts[7]->SetForegroundColour(*wxBLACK);
            // m_lastRow is this entry's row only if it was inserted above; after a reload it may
            // point to another one.
            if (!record->Changed && m_lastRow >= 0)
                m_transactionList->SetItem(m_lastRow, 9, record->Rapprochement.Lower());
        } else {
            FollowFigures();
        }
        // Both ends of the period count: an operation dated today or exactly on m_thirtyDaysBack
        // updates the usage, a future one does not.
        if ((record->Instrument == "Card debit" || record->Instrument == "Card credit") &&
            record->DateOperation <= m_today && record->DateOperation >= m_thirtyDaysBack)
            UpdateCardUsage();
    }
    // Tested outside the inList block, so it applies whichever table the entry was saved in.
    if (record->Instrument == "Update value")
        RedisplayAccount(m_accountLabel->GetLabel(), m_cutoffDate, false, false);

    UpdateReportMenus(*m_annualBase);
    m_reorderButton->Enable(true);
}

// Lists are handed over by address and simple settings by value. The bases are passed as raw
// pointers while the frame keeps ownership, so call this once both are known to be open. Fields
// describing the movement itself, such as Ordinal and Changed, are left to the caller.
void Accounts::FillEntryRecord(MouvementCCDTX& record)
{
    record.AccountType = m_accountType;
    record.Db = m_annualBase.get();
    record.NextYearBaseFile = m_nextYearBaseFile;
    record.Instruments = &m_instrumentLabels;
    record.TiersCards = &m_thirdPartyCardNumbers;
    record.ExerciseStartMonth = m_exercise.monthStartOfExercise;
    record.BaseYear = m_yearText;
    record.FiscalExercise = !m_exercise.isCalendarYear;
    record.InstrumentSens = &m_instrumentDirections;
    record.PrototypeBanks = &m_prototypes.banks;
    record.CardNumbers = m_showCardNumber;
    record.MostUsedTiers = &m_mostUsedThirdParties;
    record.PrototypeCategories = &m_prototypes.categories;
    record.PrototypeInstruments = &m_prototypes.instruments;
    record.CardPaymentSystem = m_cardPaymentSystem;
    record.PrototypeTiers = &m_prototypes.thirdParties;
    // A reconciliation window that was never created counts as not shown.
    record.ReconcileShown = m_reconciliation != nullptr && m_reconciliation->IsShown();
    record.GeneralDb = m_generalBase.get();
    record.StatementView = m_statementRadio->GetValue();
    record.DataFolder = m_dataFolder;
    record.LedgerNumbers = m_showLedgerNumber;
    record.ScreenWidth = m_screenWidth;
    record.Tiers = &m_thirdParties;
    record.SeparatorComma = m_commaSeparator;
    record.OtherYearHint = m_otherYearHint;
    record.Categories = &m_categories;
    record.Banks = &m_banks;
    record.TermsDisplay = &m_dbTermsLocal;
    record.TermsEnglish = &m_dbTermsEnglish;
    record.ExerciseEndYear = m_exercise.endYear;
    record.ExerciseStartYear = m_exercise.startYear;
    record.CheckingAccounts = &m_checkingAccounts;
    record.CategorieCotisation = m_membershipCategory;
    record.Compte = m_currentAccount;
    record.DateFormat = m_dateOrder;
    record.Etablissement = m_accountBank;
    record.Font = m_dialogFont;
    record.YearText = m_yearText;
    record.InstrumentNames = &m_instrumentNames;
    record.ExerciseEndMonth = m_exercise.monthEndOfExercise;
    record.UsedLedgerNumbers = &m_usedLedgerNumbers;
}
