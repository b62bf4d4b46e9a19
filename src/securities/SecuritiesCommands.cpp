/*
 * Carries out the main window's securities commands: the history of shares, the valued portfolio,
 * the share register, and a new or changed stocks transaction. A command gathers what its dialog
 * needs from the books and the view into a record, runs the dialog modally and then takes the
 * outcome back. Records hold lists by address, so the lists have to live as long as the dialog
 * does. After the register or a transaction, the books take their share tables first and the view
 * is told afterwards through SharesChanged. The two transaction commands share the helpers that
 * fill the record, run the dialog and write the cells of a row.
 */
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
#include "store/display_cutoff.h"
#include "view/account_list.h"

// Two dialogs in turn: the first picks an account among those found in the annual bases, the
// second shows its shares. An unreadable base stops the command before the chooser opens, and
// leaving the chooser without OK ends it quietly.
void ShowSharesHistory(AccountView& view)
{
    Books& books = view.TheBooks();
    // The translated text is itself the value passed on as the account. SharesAccountHistory
    // recognises "all accounts" by comparing with the translation of this same string, so the
    // wording has to stay identical in both places.
    const wxString allAccounts = wxGetTranslation("All stock accounts");
    wxString failedFile;
    wxArrayString choices;
    {
        // The inner block ends the busy cursor before a message or the chooser appears; choices
        // and failedFile are declared outside it because they are used later.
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
    chooser.font = view.Look().m_dialogFont;
    chooser.accounts = &choices;
    ChoixCompte picker(view.Window(), wxGetTranslation("Select account"), wxDefaultPosition, wxSize(400, 300));
    picker.SetRecord(chooser);
    if (picker.ShowModal() != wxID_OK)
        return;
    // The picker works on its own record, so the chosen account has to be read back from there.
    chooser = picker.Record();

    SharesAccountHistoryDTX record;
    record.m_account = chooser.account;
    // A local copy, as with shareNames below: the record keeps only the address, and the local
    // lasts until the modal dialog has ended.
    wxArrayString baseFiles = books.Bases().AnnualBaseFiles();
    record.m_baseFiles = &baseFiles;
    record.m_font = view.Look().m_listFont;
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

// Values the held shares in a modal report, then stores the fetched quotes in the books. Without
// an open general base nothing happens; with a share that lacks a currency, or a base that can't
// be read, the person gets a message and no report opens.
void ShowSharesPortfolio(AccountView& view)
{
    Books& books = view.TheBooks();
    const FrameLook& look = view.Look();
    if (!books.Bases().GeneralBase() || !books.Bases().GeneralBase()->IsOpen())
        return;
    try {
        // Checked before anything is closed or reloaded, so a refusal leaves the floating windows
        // and the books' lists as they were.
        if (HasShareWithoutCurrency(*books.Bases().GeneralBase())) {
            ShowMessage(IncompleteSharesMessage(), view.Window());
            return;
        }
    } catch (const wxSQLite3Exception& e) {
        ShowBaseFailure(_("Database error: the list could not be read"), e, view.Window());
        return;
    }
    view.CloseFloatingWindows();
    // Has to come before the copy of the held shares just below, or the report would work on the
    // list as it stood before the reload.
    books.ReloadHeldSharesForQuotes();
    // The report fetches the quotes into its own copy; the books keep them after.
    SharesTable held = books.Lists().HeldShares();
    // The record points at these local copies, so the report's lists stay put while it is open,
    // whatever happens to the books' own.
    wxArrayString stockAccounts = books.Lists().StockAccounts();
    wxArrayString termsDisplay = books.Lists().DbTermsLocal();
    wxArrayString termsEnglish = books.Lists().DbTermsEnglish();
    wxArrayString baseFiles = books.Bases().AnnualBaseFiles();

    RapportPortefeuilleDTX record;
    record.stockAccounts = &stockAccounts;
    // Colours 0 and 1 are for the even and odd rows of the report's grid; 2 and 3 are for the list
    // of transactions opened from it.
    record.listOddRowColour = look.m_colours[3];
    record.displayPageSetupDialog = books.Preferences().DisplayPageSetupDialog();
    record.shares = &held;
    record.dateOrder = books.Preferences().DateOrder();
    record.termsDisplay = &termsDisplay;
    record.evenRowColour = look.m_colours[0];
    record.listEvenRowColour = look.m_colours[2];
    record.baseFiles = &baseFiles;
    record.baseWord = books.Bases().BaseWord();
    record.oddRowColour = look.m_colours[1];
    record.commaSeparator = books.Preferences().CommaSeparator();
    record.font = look.m_listFont;
    record.termsEnglish = &termsEnglish;
    record.principalCurrency = books.Preferences().PrincipalCurrency();
    record.windows = &view.Windows();

    // Closing stops the timers and the fetches before the dialog goes.
    RapportPortefeuille dialog(view.Window(), _("Shares portfolio"));
    BooksOnBases host = view.Host();
    dialog.SetRecord(record, host);
    dialog.ShowModal();
    // Quotes and times replace the old ones whole and match the shares by position, so held must
    // keep its order between filling the record and this point. This is done however the report
    // was closed; a share without an answer keeps the quote it was lent.
    held.Quotes = dialog.Quotes().quotes;
    held.QuoteTimes = dialog.Quotes().quoteTimes;
    books.Lists().KeepQuotes(held);
}

// Opens the share register on the general base and afterwards puts the share tables, read again,
// into the books. It does nothing when that base is absent or closed.
void ManageShares(AccountView& view)
{
    Books& books = view.TheBooks();
    const FrameLook& look = view.Look();
    if (!books.Bases().GeneralBase() || !books.Bases().GeneralBase()->IsOpen())
        return;
    GestionTitresDTX record;
    record.stockAccounts = &books.Lists().StockAccounts();
    record.today = StoredDate(books.Exercise().Today());
    record.commaSeparator = books.Preferences().CommaSeparator();
    record.font = look.m_dialogFont;
    record.oddRowColour = look.m_colours[0];
    record.evenRowColour = look.m_colours[5];
    // A data folder made in this session has not loaded its currencies yet: the base's are offered.
    wxArrayString storedCurrencies;
    // storedCurrencies is declared outside this test because the record may point at it for as
    // long as the dialog runs. The base is read only when the preferences offer no currency.
    if (books.Preferences().Currencies().empty()) {
        try {
            storedCurrencies = ReadCurrencyCodes(*books.Bases().GeneralBase());
        } catch (const wxSQLite3Exception& e) {
            // The register still opens, with no currency to offer.
            ShowBaseFailure(wxString(), e, view.Window());
        }
    }
    // One of two lists is chosen by address: the preferences' own when it has entries, otherwise
    // the one just read, which is empty if reading failed.
    record.currencies = books.Preferences().Currencies().empty() ? &storedCurrencies : &books.Preferences().Currencies();
    record.baseFiles = &books.Bases().AnnualBaseFiles();
    record.baseWord = books.Bases().BaseWord();

    GestionTitres dialog(view.Window(), _("Shares"));
    BooksOnBases host = view.Host();
    dialog.SetRecord(record, host);
    const int result = dialog.ShowModal();
    // A share added, changed or deleted counts however the register was closed.
    if (result != wxID_OK && !dialog.SharesChanged())
        return;
    // One read fills both tables, all shares and held shares, so the two lists given to the books
    // come from the same state of the base.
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

// Fills the part of the record that a new and a changed transaction have in common: account,
// exercise, look and lists. The caller still sets newMovement, and for a change the row itself.
// The lists are addresses into the books, not copies.
void FillSecuritiesRecord(AccountView& view, MouvementCTDTX& record)
{
    Books& books = view.TheBooks();
    const FrameLook& look = view.Look();
    const ShownAccountFacts shown = view.ShownAccount();

    record.account.name = view.CurrentAccount();
    record.account.associated = shown.associatedAccount;

    record.exercise.startYear = books.Exercise().Values().startYear;
    record.exercise.startMonth = books.Exercise().Values().monthStartOfExercise;
    record.exercise.endYear = books.Exercise().Values().endYear;
    record.exercise.endMonth = books.Exercise().Values().monthEndOfExercise;
    record.exercise.text = books.Exercise().YearText();
    record.exercise.today = books.Exercise().Today();
    record.exercise.dataFolder = books.Bases().DataFolder();

    record.look.commaSeparator = books.Preferences().CommaSeparator();
    record.look.dateOrder = books.Preferences().DateOrder();
    record.look.font = look.m_dialogFont;
    record.look.screenWidth = look.m_screenWidth;

    record.lists.instrumentLabels = &books.Lists().InstrumentLabels();
    record.lists.shareNames = &books.Lists().AllShares().Names;
    record.lists.displayTerms = &books.Lists().DbTermsLocal();
    record.lists.englishTerms = &books.Lists().DbTermsEnglish();
    record.lists.stockAccounts = &books.Lists().StockAccounts();
    record.lists.investmentCategories = &books.Lists().InvestmentCategories();
}

// Writes the twelve cells, columns 0 to 11, of one row that already exists in the list. Both a new
// and a changed transaction go through here, so they show alike. The caller must call RowsChanged
// afterwards.
void SetStocksRowCells(TransactionRows& rows, long row, const SecuritiesEntryRow& record, int dateOrder,
                       bool commaSeparator)
{
    // Quantities are shown without their sign, the operation column telling the direction: "-25"
    // appears as "25". A dividend shows no quantity at all, even if the record holds one. The
    // comparison needs the English term, which is translated only when it goes into its cell.
    wxString quantity = record.operation == "Dividends" ? wxString() : record.quantity;
    if (quantity.StartsWith("-"))
        quantity.Remove(0, 1);
    rows.SetItem(row, 0, record.ordinal);
    rows.SetItem(row, 1, record.operationDate.Shown(dateOrder));
    rows.SetItem(row, 2, record.share);
    rows.SetItem(row, 3, quantity);
    rows.SetItem(row, 4, FormatQuote(record.quote, commaSeparator));
    rows.SetItem(row, 5, wxGetTranslation(record.operation));
    // An amount the kind has not leaves its cell empty; a zero one shows.
    const auto cell = [commaSeparator](const std::optional<Money>& amount) {
        return amount ? MoneyText(*amount, commaSeparator) : wxString();
    };
    rows.SetItem(row, 6, cell(record.cost));
    rows.SetItem(row, 7, cell(record.fees));
    rows.SetItem(row, 8, record.category);
    rows.SetItem(row, 9, record.statementMark);
    rows.SetItem(row, 10, cell(record.dividends));
    rows.SetItem(row, 11, record.note);
}

// The stocks dialog placed by a row of the list (none: -1); on OK `saved` takes the row it ended with.
int RunStocksDialog(AccountView& view, TransactionListCtrl* list, long row, MouvementCTDTX& record,
                    SecuritiesEntryRow& saved)
{
    wxRect rect;
    // With row -1, or when the list can't give a rectangle, rowY and rowHeight keep the record's
    // own defaults.
    if (row >= 0 && list->GetItemRect(row, rect)) {
        // The rectangle is relative to the list, so the list's position is added: a list at 90
        // with the row at 40 gives 130.
        record.look.rowY = list->GetPosition().y + rect.y;
        record.look.rowHeight = rect.height;
    }
    BooksOnBases host(view.TheBooks().Bases().AnnualBase(), view.TheBooks().Bases().GeneralBase(),
                           &view.Windows());
    auto dialog = std::make_unique<MouvementCT>(view.Window(), wxGetTranslation("Stocks account operation"),
                                                wxSize(400, 300));
    dialog->SetRecord(record, host);
    // The dialog object outlives its modal run, so its Result can still be read below, after OK as
    // well as after a cancel.
    const int result = dialog->ShowModal();
    // The categories editor wrote the base on the dialog's own copy: the books read theirs again.
    if (dialog->Result().categoriesChanged) {
        Books& books = view.TheBooks();
        const wxString failure = books.LoadReferenceLists(*books.Bases().AnnualBase());
        if (!failure.empty())
            ShowMessage(failure, view.Window());
    }
    // On a cancel, saved is left untouched; callers must look at the returned code before using
    // it.
    if (result == wxID_OK)
        saved = dialog->Result().row;
    return result;
}

} // namespace

// Runs the stocks dialog for a new transaction and, on OK, appends the saved row to the displayed
// list. Both bases must be there, otherwise it returns after closing the floating windows.
void NewStocksTransaction(AccountView& view)
{
    view.CloseFloatingWindows();
    Books& books = view.TheBooks();
    if (!books.Bases().AnnualBase() || !books.Bases().GeneralBase())
        return;
    // The labels are loaded only when still empty, and before the record is filled, since the
    // dialog offers them from there.
    if (books.Lists().InstrumentLabels().empty())
        view.LoadInstruments(kStocksType);
    MouvementCTDTX record;
    FillSecuritiesRecord(view, record);
    record.newMovement = true;
    TransactionListCtrl* list = view.TransactionList();
    SecuritiesEntryRow saved;
    // The dialog is placed by the first row; an empty list has none, so -1 skips the placing.
    const int result = RunStocksDialog(view, list, list->GetItemCount() > 0 ? 0 : -1, record, saved);
    if (result == wxID_OK) {
        TransactionRows& rows = list->Rows();
        // The item count is the index after the last row, so the new one goes at the end. The
        // index returned is used for the cells, the colour and the scrolling.
        const long row = rows.InsertItem(rows.GetItemCount(), saved.ordinal);
        SetStocksRowCells(rows, row, saved, books.Preferences().DateOrder(), books.Preferences().CommaSeparator());
        // Stripes follow the zero-based index: the first row, 0, takes the even colour, the second
        // the odd one.
        rows.SetItemBackgroundColour(row, row % 2 == 0 ? kStocksEvenColour : kStocksOddColour);
        // The list has to learn of the added row before it can be asked to scroll to it.
        list->RowsChanged();
        list->EnsureVisible(row);
        view.RowAdded(row);
        if (list->GetItemCount() > 1)
            view.EnableReorder(true);
        // The cash row moved the associated account's balance shown in the header.
        view.ShowAccountHeader(view.CurrentAccount(), kStocksType);
    }
    // Runs after a cancel too; the books reload before the view is told, so that the view finds
    // the new lists.
    books.LoadShares();
    view.SharesChanged();
}

// Reads the row from the base, lets the dialog change it, and on OK rewrites the cells of the same
// row.
void ModifyStocksTransaction(AccountView& view, long row)
{
    Books& books = view.TheBooks();
    TransactionListCtrl* list = view.TransactionList();
    MouvementCTDTX record;
    FillSecuritiesRecord(view, record);
    record.newMovement = false;
    // These two settings replace what FillSecuritiesRecord has just put in, so they must stay
    // after that call.
    record.look.screenWidth = 0;
    record.lists.stockAccounts = nullptr;
    // The row is read from the base rather than from its cells, which carry display forms.
    const wxString ordinal = list->GetItemText(row, 0);
    try {
        const std::optional<StoredSecuritiesRow> stored = ReadSecuritiesRow(*books.Bases().AnnualBase(), ordinal);
        // The base no longer has this ordinal: the list is out of step with it, so the account is
        // displayed afresh and no dialog opens.
        if (!stored) {
            view.DisplayStocksAccount(view.CurrentAccount());
            return;
        }
        record.row.ordinal = ordinal;
        record.row.operationDate = stored->DateOperation;
        record.row.operation = stored->Operation;
        record.row.share = stored->Titre;
        record.row.quantity = stored->Nombre;
        record.row.cost = stored->CoutTitres;
        record.row.fees = stored->Frais;
        record.row.quote = stored->Cours;
        record.row.category = stored->Categorie;
        record.row.statementMark = stored->Rapprochement;
        record.row.note = stored->Note;
        record.row.dividends = stored->Dividends;
    } catch (const wxSQLite3Exception& baseError) {
        ShowBaseFailure(wxGetTranslation("Database Error\n\nTransaction not recorded"), baseError, view.Window());
        return;
    }
    SecuritiesEntryRow saved;
    const int result = RunStocksDialog(view, list, row, record, saved);
    if (result == wxID_OK) {
        // The ordinal identifies the row and doesn't change here. It is put back because
        // SetStocksRowCells writes column 0 from saved, and the next change looks the row up by
        // that cell.
        saved.ordinal = ordinal;
        SetStocksRowCells(list->Rows(), row, saved, books.Preferences().DateOrder(), books.Preferences().CommaSeparator());
        list->RowsChanged();
        view.ShowAccountHeader(view.CurrentAccount(), kStocksType);
        ChooseListRow(list, row);
    }
    books.LoadShares();
    view.SharesChanged();
}

// --- end of entrysec
