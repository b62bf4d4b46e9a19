#include "securities/SecuritiesCommands.h"

#include <memory>
#include <optional>

#include <wx/intl.h>
#include <wx/utils.h>
#include <wx/wxsqlite3.h>

#include "securities/GestionTitres.h"
#include "securities/MouvementCT.h"
#include "securities/RapportPortefeuille.h"
#include "securities/SharesAccountHistory.h"
#include "securities/securities_entry.h"
#include "securities/share_lists.h"
#include "securities/share_register.h"
#include "securities/shares_history.h"
#include "store/account_types.h"
#include "store/amounts.h"
#include "store/money.h"
#include "store/preferences.h"
#include "store/quote_text.h"
#include "store/text_dates.h"
#include "view/AccountView.h"
#include "view/ChoixCompte.h"
#include "view/FrameLook.h"
#include "view/MessageBoxes.h"
#include "view/TransactionListCtrl.h"
#include "view/books.h"
#include "view/display_cutoff.h"

void ShowSharesHistory(AccountView& view)
{
    Books& books = view.TheBooks();
    const wxString allAccounts = wxGetTranslation("All stock accounts");
    wxString failedFile;
    wxArrayString choices;
    {
        wxBusyCursor busy;
        choices = StockAccountChoices(books.Bases().AnnualBaseFiles(), books.Bases().BaseWord(), allAccounts, failedFile);
    }
    if (!failedFile.empty()) {
        ShowMessage(wxString::Format(wxGetTranslation("The base %s could not be read: nothing is shown."),
                                     failedFile),
                    view.Window());
        return;
    }
    ChoixCompteDTX chooser;
    chooser.db = books.Bases().AnnualBase();
    chooser.font = view.Look().m_dialogFont;
    chooser.accounts = &choices;
    ChoixCompte picker(view.Window(), wxGetTranslation("Select account"), wxDefaultPosition, wxSize(400, 300));
    picker.SetRecord(chooser);
    if (picker.ShowModal() != wxID_OK)
        return;
    chooser = picker.Record();

    SharesAccountHistoryDTX record;
    record.m_annualBase = books.Bases().AnnualBase();
    record.m_account = chooser.account;
    wxArrayString baseFiles = books.Bases().AnnualBaseFiles();
    record.m_baseFiles = &baseFiles;
    record.m_font = view.Look().m_listFont;
    record.m_generalBase = books.Bases().GeneralBase();
    record.m_rowColour = wxColour(220, 255, 220);
    wxArrayString shareNames = books.Lists().AllShares().Names;
    record.m_shareNames = &shareNames;
    record.m_baseWord = books.Bases().BaseWord();
    record.m_commaSeparator = books.Preferences().CommaSeparator();
    record.m_dateOrder = books.Preferences().DateOrder();
    SharesAccountHistory history(view.Window(), wxGetTranslation("Shares history"));
    history.SetRecord(record);
    history.ShowModal();
}

void ShowSharesPortfolio(AccountView& view)
{
    Books& books = view.TheBooks();
    const FrameLook& look = view.Look();
    if (!books.Bases().GeneralBase() || !books.Bases().GeneralBase()->IsOpen())
        return;
    try {
        if (HasShareWithoutCurrency(*books.Bases().GeneralBase())) {
            ShowMessage(IncompleteSharesMessage(), view.Window());
            return;
        }
    } catch (const wxSQLite3Exception& e) {
        ShowBaseFailure(_("Database error: the list could not be read"), e, view.Window());
        return;
    }
    view.CloseFloatingWindows();
    books.ReloadHeldSharesForQuotes();
    // The report fetches the quotes into its own copy; the books keep them after.
    SharesTable held = books.Lists().HeldShares();
    wxArrayString stockAccounts = books.Lists().StockAccounts();
    wxArrayString termsDisplay = books.Lists().DbTermsLocal();
    wxArrayString termsEnglish = books.Lists().DbTermsEnglish();
    wxArrayString baseFiles = books.Bases().AnnualBaseFiles();

    RapportPortefeuilleDTX record;
    record.stockAccounts = &stockAccounts;
    record.annualBase = books.Bases().AnnualBase();
    record.listOddRowColour = look.m_colours[3];
    record.displayPageSetupDialog = books.Preferences().DisplayPageSetupDialog();
    record.names = &held.Names;
    record.dateOrder = books.Preferences().DateOrder();
    record.pamps = &held.Pamps;
    record.termsDisplay = &termsDisplay;
    record.evenRowColour = look.m_colours[0];
    record.listEvenRowColour = look.m_colours[2];
    record.baseFiles = &baseFiles;
    record.baseWord = books.Bases().BaseWord();
    record.oddRowColour = look.m_colours[1];
    record.commaSeparator = books.Preferences().CommaSeparator();
    record.currencies = &held.Currencies;
    record.isinCodes = &held.IsinCodes;
    record.font = look.m_listFont;
    record.exchangeCodes = &held.ExchangeCodes;
    record.generalBase = books.Bases().GeneralBase();
    record.exchanges = &held.Exchanges;
    record.counts = &held.Counts;
    record.quoteTimes = &held.QuoteTimes;
    record.termsEnglish = &termsEnglish;
    record.principalCurrency = books.Preferences().PrincipalCurrency();
    record.quotes = &held.Quotes;
    record.windows = &view.Windows();

    // Closing stops the timers and the fetches before the dialog goes.
    RapportPortefeuille dialog(view.Window(), _("Shares portfolio"));
    dialog.SetRecord(record);
    dialog.ShowModal();
    held.Quotes = dialog.Quotes().quotes;
    held.QuoteTimes = dialog.Quotes().quoteTimes;
    books.Lists().KeepQuotes(held);
}

void ManageShares(AccountView& view)
{
    Books& books = view.TheBooks();
    const FrameLook& look = view.Look();
    if (!books.Bases().GeneralBase() || !books.Bases().GeneralBase()->IsOpen())
        return;
    GestionTitresDTX record;
    record.annualBase = books.Bases().AnnualBase();
    record.generalBase = books.Bases().GeneralBase();
    record.stockAccounts = &books.Lists().StockAccounts();
    record.today = StoredDate(books.Exercise().Today());
    record.commaSeparator = books.Preferences().CommaSeparator();
    record.font = look.m_dialogFont;
    record.oddRowColour = look.m_colours[0];
    record.evenRowColour = look.m_colours[5];
    // A data folder made in this session has not loaded its currencies yet: the base's are offered.
    wxArrayString storedCurrencies;
    if (books.Preferences().Currencies().empty()) {
        try {
            storedCurrencies = ReadCurrencyCodes(*books.Bases().GeneralBase());
        } catch (const wxSQLite3Exception& e) {
            // The register still opens, with no currency to offer.
            ShowBaseFailure(wxString(), e, view.Window());
        }
    }
    record.currencies = books.Preferences().Currencies().empty() ? &storedCurrencies : &books.Preferences().Currencies();
    record.baseFiles = &books.Bases().AnnualBaseFiles();
    record.baseWord = books.Bases().BaseWord();

    GestionTitres dialog(view.Window(), _("Shares"));
    dialog.SetRecord(record);
    const int result = dialog.ShowModal();
    // A share added, changed or deleted counts however the register was closed.
    if (result != wxID_OK && !dialog.SharesChanged())
        return;
    SharesTable all;
    SharesTable held;
    try {
        ReloadShareTables(*books.Bases().GeneralBase(), all, held);
    } catch (const wxSQLite3Exception& e) {
        ShowBaseFailure(wxGetTranslation("Update failed"), e, view.Window());
    }
    books.Lists().SetShares(all, held);
    view.SharesChanged();
}

// --- entrysec

namespace {

void FillSecuritiesRecord(AccountView& view, MouvementCTDTX& record)
{
    record.Windows = &view.Windows();
    Books& books = view.TheBooks();
    const FrameLook& look = view.Look();
    const ShownAccountFacts shown = view.ShownAccount();
    record.AccountType = view.CurrentAccountType();
    record.AnnualBase = books.Bases().AnnualBase();
    record.GeneralBase = books.Bases().GeneralBase();
    record.InstrumentLabels = &books.Lists().InstrumentLabels();
    record.InstrumentDirections = &books.Lists().InstrumentDirections();
    record.InstrumentNames = &books.Lists().InstrumentNames();
    record.ExerciseStartMonth = books.Exercise().Values().monthStartOfExercise;
    record.ExerciseEndMonth = books.Exercise().Values().monthEndOfExercise;
    record.ExerciseStartYear = books.Exercise().Values().startYear;
    record.ExerciseEndYear = books.Exercise().Values().endYear;
    record.ExerciseText = books.Exercise().YearText();
    record.DateOrder = books.Preferences().DateOrder();
    record.Compte = view.CurrentAccount();
    record.CommaSeparator = books.Preferences().CommaSeparator();
    record.ShareNames = &books.Lists().AllShares().Names;
    record.CompteAssocie = shown.associatedAccount;
    record.DisplayTerms = &books.Lists().DbTermsLocal();
    record.EnglishTerms = &books.Lists().DbTermsEnglish();
    record.BaseWord = books.Bases().BaseWord();
    record.DataFolder = books.Bases().DataFolder();
    record.Etablissement = shown.bank;
    record.Font = look.m_dialogFont;
    record.StockAccounts = &books.Lists().StockAccounts();
    record.InvestmentCategories = &books.Lists().InvestmentCategories();
    record.ScreenWidth = look.m_screenWidth;
    record.Today = books.Exercise().Today();
}

void SetStocksRowCells(TransactionRows& rows, long row, const MouvementCTDTX& record, int dateOrder,
                       bool commaSeparator)
{
    wxString quantity = record.Operation == "Dividends" ? wxString() : record.Nombre;
    if (quantity.StartsWith("-"))
        quantity.Remove(0, 1);
    rows.SetItem(row, 0, record.Ordinal);
    rows.SetItem(row, 1, record.DateOperation.Shown(dateOrder));
    rows.SetItem(row, 2, record.Titre);
    rows.SetItem(row, 3, quantity);
    rows.SetItem(row, 4, FormatQuote(record.Cours, commaSeparator));
    rows.SetItem(row, 5, wxGetTranslation(record.Operation));
    // An amount the kind has not leaves its cell empty; a zero one shows.
    const auto cell = [commaSeparator](const std::optional<Money>& amount) {
        return amount ? MoneyText(*amount, commaSeparator) : wxString();
    };
    rows.SetItem(row, 6, cell(record.CoutTitres));
    rows.SetItem(row, 7, cell(record.Frais));
    rows.SetItem(row, 8, record.Categorie);
    rows.SetItem(row, 9, record.Rapprochement);
    rows.SetItem(row, 10, cell(record.Dividends));
    rows.SetItem(row, 11, record.Note);
}

// The stocks dialog placed by a row of the list (none: -1); on OK the record takes what it ended with.
int RunStocksDialog(AccountView& view, TransactionListCtrl* list, long row, MouvementCTDTX& record)
{
    wxRect rect;
    if (row >= 0 && list->GetItemRect(row, rect)) {
        record.ListRowY = list->GetPosition().y + rect.y;
        record.ListRowHeight = rect.height;
    }
    auto dialog = std::make_unique<MouvementCT>(view.Window(), wxGetTranslation("Stocks account operation"),
                                                wxSize(400, 300));
    dialog->SetRecord(record);
    const int result = dialog->ShowModal();
    // The categories editor wrote the base on the dialog's own copy: the books read theirs again.
    if (dialog->Record().CategoriesChanged) {
        Books& books = view.TheBooks();
        const wxString failure = books.LoadReferenceLists(*books.Bases().AnnualBase());
        if (!failure.empty())
            ShowMessage(failure, view.Window());
    }
    if (result == wxID_OK)
        record = dialog->Record();
    return result;
}

} // namespace

void NewStocksTransaction(AccountView& view)
{
    view.CloseFloatingWindows();
    Books& books = view.TheBooks();
    if (!books.Bases().AnnualBase() || !books.Bases().GeneralBase())
        return;
    if (books.Lists().InstrumentLabels().empty())
        view.LoadInstruments(kStocksType);
    MouvementCTDTX record;
    FillSecuritiesRecord(view, record);
    record.NewMovement = true;
    TransactionListCtrl* list = view.TransactionList();
    const int result = RunStocksDialog(view, list, list->GetItemCount() > 0 ? 0 : -1, record);
    if (result == wxID_OK) {
        TransactionRows& rows = list->Rows();
        const long row = rows.InsertItem(rows.GetItemCount(), record.Ordinal);
        SetStocksRowCells(rows, row, record, books.Preferences().DateOrder(), books.Preferences().CommaSeparator());
        rows.SetItemBackgroundColour(row, row % 2 == 0 ? kStocksEvenColour : kStocksOddColour);
        list->RowsChanged();
        list->EnsureVisible(row);
        view.RowAdded(row);
        if (list->GetItemCount() > 1)
            view.EnableReorder(true);
        // The cash row moved the associated account's balance shown in the header.
        view.ShowAccountHeader(view.CurrentAccount(), kStocksType);
    }
    books.LoadShares();
    view.SharesChanged();
}

void ModifyStocksTransaction(AccountView& view, long row)
{
    Books& books = view.TheBooks();
    TransactionListCtrl* list = view.TransactionList();
    MouvementCTDTX record;
    FillSecuritiesRecord(view, record);
    record.NewMovement = false;
    record.ScreenWidth = 0;
    record.StockAccounts = nullptr;
    // The row is read from the base rather than from its cells, which carry display forms.
    const wxString ordinal = list->GetItemText(row, 0);
    try {
        const std::optional<StoredSecuritiesRow> stored = ReadSecuritiesRow(*books.Bases().AnnualBase(), ordinal);
        if (!stored) {
            view.DisplayStocksAccount(view.CurrentAccount());
            return;
        }
        record.Ordinal = ordinal;
        record.DateOperation = stored->DateOperation;
        record.Operation = stored->Operation;
        record.Titre = stored->Titre;
        record.Nombre = stored->Nombre;
        record.CoutTitres = stored->CoutTitres;
        record.Frais = stored->Frais;
        record.Cours = stored->Cours;
        record.Categorie = stored->Categorie;
        record.Rapprochement = stored->Rapprochement;
        record.Note = stored->Note;
        record.Dividends = stored->Dividends;
    } catch (const wxSQLite3Exception& baseError) {
        ShowBaseFailure(wxGetTranslation("Database Error\n\nTransaction not recorded"), baseError, view.Window());
        return;
    }
    const int result = RunStocksDialog(view, list, row, record);
    if (result == wxID_OK) {
        record.Ordinal = ordinal;
        SetStocksRowCells(list->Rows(), row, record, books.Preferences().DateOrder(), books.Preferences().CommaSeparator());
        list->RowsChanged();
        view.ShowAccountHeader(view.CurrentAccount(), kStocksType);
        ChooseListRow(list, row);
    }
    books.LoadShares();
    view.SharesChanged();
}

// --- end of entrysec
