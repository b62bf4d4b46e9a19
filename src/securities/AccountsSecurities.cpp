// The main frame's securities commands: New transaction and Modify on a stocks account open the
// securities transaction dialog, then the list shows what was saved.
#include "app/Accounts.h"

#include <memory>

#include <wx/bmpbuttn.h>
#include <wx/button.h>

#include "view/MessageBoxes.h"
#include "securities/MouvementCT.h"
#include "securities/securities_entry.h"
#include "store/account_types.h"
#include "store/shares_table.h"
#include "store/amounts.h"
#include "store/text_dates.h"
#include "view/TransactionListCtrl.h"
#include "view/display_cutoff.h"

// Runs the securities dialog for a new or an existing transaction and brings the list into line
// with the result. FillSecuritiesRecord lends the frame's bases, lists and preferences to a
// record, and the two callers then set what differs for them. After OK the record is copied back,
// the dialog is destroyed, and SetStocksRowCells writes the row in display form. Both paths then
// refresh the account header, and reload the held shares whether the dialog was accepted or
// cancelled.
void Accounts::FillSecuritiesRecord(MouvementCTDTX& record)
{
    record.AccountType = m_accountType;
    record.AnnualBase = m_annualBase.get();
    record.GeneralBase = m_generalBase.get();
    record.InstrumentLabels = &m_instrumentLabels;
    record.InstrumentDirections = &m_instrumentDirections;
    record.InstrumentNames = &m_instrumentNames;
    record.ExerciseStartMonth = m_exercise.monthStartOfExercise;
    record.ExerciseEndMonth = m_exercise.monthEndOfExercise;
    record.ExerciseStartYear = m_exercise.startYear;
    record.ExerciseEndYear = m_exercise.endYear;
    record.ExerciseText = m_yearText;
    record.DateOrder = m_dateOrder;
    record.Compte = m_currentAccount;
    record.CommaSeparator = m_commaSeparator;
    record.ShareNames = &AllShares.Names;
    record.CompteAssocie = m_associatedAccount;
    record.DisplayTerms = &m_dbTermsLocal;
    record.EnglishTerms = &m_dbTermsEnglish;
    record.BaseWord = m_baseWord;
    record.DataFolder = m_dataFolder;
    record.Etablissement = m_accountBank;
    record.Font = m_dialogFont;
    record.StockAccounts = &m_stockAccounts;
    record.InvestmentCategories = &m_investmentCategories;
    record.ScreenWidth = m_screenWidth;
}

void Accounts::NewStocksTransaction()
{
    if (!m_annualBase || !m_generalBase)
        return;
    // The record lends the address of these lists, so they are loaded before the dialog opens, and
    // only when still empty.
    if (m_instrumentLabels.empty())
        LoadInstruments(kStocksType);
    MouvementCTDTX record;
    FillSecuritiesRecord(record);
    record.NewMovement = true;
    const long count = m_transactionList->GetItemCount();
    wxRect rect;
    if (count > 0 && m_transactionList->GetItemRect(0, rect)) {
        // The row's rectangle is relative to the list, so the list's own position is added: a list
        // at 120 and a row at 24 give 144. An empty list leaves the record's defaults.
        record.ListRowY = m_transactionList->GetPosition().y + rect.y;
        record.ListRowHeight = rect.height;
    }
    auto dialog = std::make_unique<MouvementCT>(this, wxGetTranslation("Stocks account operation"), wxSize(400, 300));
    dialog->SetRecord(record);
    const int result = dialog->ShowModal();
    // The result has to be copied out now, because the dialog that holds it is destroyed next.
    if (result == wxID_OK)
        record = dialog->Record();
    dialog.reset();
    if (result == wxID_OK) {
        TransactionRows& rows = m_transactionList->Rows();
        // The item count before insertion is the index of the new last row.
        const long row = rows.InsertItem(rows.GetItemCount(), record.Ordinal);
        SetStocksRowCells(rows, row, record);
        // Rows count from 0, so the first row takes the even colour.
        rows.SetItemBackgroundColour(row, row % 2 == 0 ? kStocksEvenColour : kStocksOddColour);
        // The row was added to the row store directly, so the control is told of it before being
        // asked to scroll there.
        m_transactionList->RowsChanged();
        m_transactionList->EnsureVisible(row);
        m_rowCount = m_transactionList->GetItemCount();
        m_lastRow = row;
        // Reordering needs at least two rows.
        if (m_rowCount > 1)
            m_reorderButton->Enable(true);
        // The cash row moved the associated account's balance shown in the header.
        ShowAccountHeader(m_currentAccount, kStocksType);
    }
    LoadHeldShares();
}

void Accounts::SetStocksRowCells(TransactionRows& rows, long row, const MouvementCTDTX& record)
{
    // A dividend shows no quantity. For other operations a leading minus is dropped from the cell
    // alone, so "-12" shows as "12" while the record keeps its sign.
    wxString quantity = record.Operation == "Dividends" ? wxString() : record.Nombre;
    if (quantity.StartsWith("-"))
        quantity.Remove(0, 1);
    rows.SetItem(row, 0, record.Ordinal);
    rows.SetItem(row, 1, IsoToDisplayDate(record.DateOperation, m_dateOrder));
    rows.SetItem(row, 2, record.Titre);
    rows.SetItem(row, 3, quantity);
    rows.SetItem(row, 4, record.Cours);
    // The record keeps the untranslated operation, which the "Dividends" comparison above relies
    // on; translation happens only for the cell.
    rows.SetItem(row, 5, wxGetTranslation(record.Operation));
    // An empty amount stays an empty cell and is not passed on for formatting.
    rows.SetItem(row, 6, record.CoutTitres.empty() ? wxString() : InsertDecimalSeparator(record.CoutTitres, m_commaSeparator));
    rows.SetItem(row, 7, record.Frais.empty() ? wxString() : InsertDecimalSeparator(record.Frais, m_commaSeparator));
    rows.SetItem(row, 8, record.Categorie);
    rows.SetItem(row, 9, record.Rapprochement);
    rows.SetItem(row, 10, record.Dividends.empty() ? wxString() : InsertDecimalSeparator(record.Dividends, true));
    rows.SetItem(row, 11, record.Note);
}

void Accounts::ModifyStocksTransaction(long row)
{
    TransactionListCtrl* list = m_transactionList;
    MouvementCTDTX record;
    FillSecuritiesRecord(record);
    record.NewMovement = false;
    // These two lines override values FillSecuritiesRecord has just set, so they must come after
    // it.
    record.ScreenWidth = 0;
    record.StockAccounts = nullptr;
    // The row is read from the base rather than from its cells, which carry display forms.
    const wxString ordinal = list->GetItemText(row, 0);
    try {
        const std::optional<StoredSecuritiesRow> stored = ReadSecuritiesRow(*m_annualBase, ordinal);
        // The row is no longer in the base, so the list is out of date: the account is displayed
        // again and no dialog opens.
        if (!stored) {
            DisplayStocksAccount(m_currentAccount);
            return;
        }
        record.Ordinal = ordinal;
        record.DateOperation = stored->DateOperation;
        record.Operation = stored->Operation;
        record.Titre = stored->Titre;
        record.Nombre = stored->Nombre;
        record.CoutTitres = stored->CoutTitres.empty() ? wxString() : InsertDecimalSeparator(stored->CoutTitres, true);
        record.Frais = stored->Frais.empty() ? wxString() : InsertDecimalSeparator(stored->Frais, true);
        record.Cours = stored->Cours;
        record.Categorie = stored->Categorie;
        record.Rapprochement = stored->Rapprochement;
        record.Note = stored->Note;
        record.Dividends = stored->Dividends.empty() ? wxString() : InsertDecimalSeparator(stored->Dividends, true);
    } catch (const wxSQLite3Exception&) {
        ShowMessage(wxGetTranslation("Database Error\n\nTransaction not recorded"), this);
        return;
    }
    // The dialog's amount fields follow the separator preference.
    if (!m_commaSeparator) {
        // The three amounts were formatted with a comma above, so "1234,56" becomes "1234.56"
        // here.
        record.CoutTitres.Replace(",", ".");
        record.Frais.Replace(",", ".");
        record.Dividends.Replace(",", ".");
    }
    wxRect rect;
    if (list->GetItemRect(row, rect)) {
        record.ListRowY = list->GetPosition().y + rect.y;
        record.ListRowHeight = rect.height;
    }
    auto dialog = std::make_unique<MouvementCT>(this, wxGetTranslation("Stocks account operation"), wxSize(400, 300));
    dialog->SetRecord(record);
    const int result = dialog->ShowModal();
    if (result == wxID_OK)
        record = dialog->Record();
    dialog.reset();
    if (result == wxID_OK) {
        // The ordinal read from the list is put back over whatever the dialog returned, so the row
        // keeps its identity when its first cell is rewritten.
        record.Ordinal = ordinal;
        SetStocksRowCells(list->Rows(), row, record);
        list->RowsChanged();
        ShowAccountHeader(m_currentAccount, kStocksType);
    }
    LoadHeldShares();
}
