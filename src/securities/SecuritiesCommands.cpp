#include "securities/SecuritiesCommands.h"

#include <wx/intl.h>
#include <wx/utils.h>
#include <wx/wxsqlite3.h>

#include "securities/GestionTitres.h"
#include "securities/RapportPortefeuille.h"
#include "securities/SharesAccountHistory.h"
#include "securities/share_lists.h"
#include "securities/share_register.h"
#include "securities/shares_history.h"
#include "view/AccountView.h"
#include "view/ChoixCompte.h"
#include "view/FrameLook.h"
#include "view/MessageBoxes.h"
#include "view/books.h"

void ShowSharesHistory(AccountView& view)
{
    Books& books = view.TheBooks();
    const wxString allAccounts = wxGetTranslation("All stock accounts");
    wxString failedFile;
    wxArrayString choices;
    {
        wxBusyCursor busy;
        choices = StockAccountChoices(books.m_annualBaseFiles, books.m_baseWord, allAccounts, failedFile);
    }
    if (!failedFile.empty()) {
        ShowMessage(wxString::Format(wxGetTranslation("The base %s could not be read: nothing is shown."),
                                     failedFile),
                    view.Window());
        return;
    }
    ChoixCompteDTX chooser;
    chooser.db = books.m_annualBase.get();
    chooser.font = view.Look().m_dialogFont;
    chooser.accounts = &choices;
    ChoixCompte picker(view.Window(), wxGetTranslation("Select account"), wxDefaultPosition, wxSize(400, 300));
    picker.SetRecord(chooser);
    if (picker.ShowModal() != wxID_OK)
        return;
    chooser = picker.Record();

    SharesAccountHistoryDTX record;
    record.m_annualBase = books.m_annualBase.get();
    record.m_account = chooser.account;
    record.m_baseFiles = &books.m_annualBaseFiles;
    record.m_font = view.Look().m_listFont;
    record.m_generalBase = books.m_generalBase.get();
    record.m_rowColour = wxColour(220, 255, 220);
    record.m_shareNames = &books.AllShares.Names;
    record.m_baseWord = books.m_baseWord;
    SharesAccountHistory history(view.Window(), wxGetTranslation("Shares history"));
    history.SetRecord(record);
    history.ShowModal();
}

void ShowSharesPortfolio(AccountView& view)
{
    Books& books = view.TheBooks();
    const FrameLook& look = view.Look();
    if (!books.m_generalBase || !books.m_generalBase->IsOpen())
        return;
    try {
        if (HasShareWithoutCurrency(*books.m_generalBase)) {
            ShowMessage(IncompleteSharesMessage(), view.Window());
            return;
        }
    } catch (const wxSQLite3Exception&) {
        ShowMessage(_("Database error: the list could not be read"), view.Window());
        return;
    }
    view.CloseFloatingWindows();
    books.ReloadHeldSharesForQuotes();

    RapportPortefeuilleDTX record;
    record.stockAccounts = &books.m_stockAccounts;
    record.annualBase = books.m_annualBase.get();
    record.listOddRowColour = look.m_colours[3];
    record.displayPageSetupDialog = books.m_displayPageSetupDialog;
    record.names = &books.HeldShares.Names;
    record.dateOrder = books.m_dateOrder;
    record.pamps = &books.HeldShares.Pamps;
    record.termsDisplay = &books.m_dbTermsLocal;
    record.evenRowColour = look.m_colours[0];
    record.listEvenRowColour = look.m_colours[2];
    record.baseFiles = &books.m_annualBaseFiles;
    record.baseWord = books.m_baseWord;
    record.oddRowColour = look.m_colours[1];
    record.commaSeparator = books.m_commaSeparator;
    record.currencies = &books.HeldShares.Currencies;
    record.isinCodes = &books.HeldShares.IsinCodes;
    record.font = look.m_listFont;
    record.exchangeCodes = &books.HeldShares.ExchangeCodes;
    record.generalBase = books.m_generalBase.get();
    record.exchanges = &books.HeldShares.Exchanges;
    record.counts = &books.HeldShares.Counts;
    record.quoteTimes = &books.HeldShares.QuoteTimes;
    record.termsEnglish = &books.m_dbTermsEnglish;
    record.principalCurrency = books.m_principalCurrency;
    record.quotes = &books.HeldShares.Quotes;
    record.windows = &view.Windows();

    // Closing stops the timers and the fetches before the dialog goes.
    RapportPortefeuille dialog(view.Window(), _("Shares portfolio"));
    dialog.SetRecord(record);
    dialog.ShowModal();
}

void ManageShares(AccountView& view)
{
    Books& books = view.TheBooks();
    const FrameLook& look = view.Look();
    if (!books.m_generalBase || !books.m_generalBase->IsOpen())
        return;
    GestionTitresDTX record;
    record.annualBase = books.m_annualBase.get();
    record.generalBase = books.m_generalBase.get();
    record.stockAccounts = &books.m_stockAccounts;
    record.today = books.m_today;
    record.commaSeparator = books.m_commaSeparator;
    record.font = look.m_dialogFont;
    record.oddRowColour = look.m_colours[0];
    record.evenRowColour = look.m_colours[5];
    // A data folder made in this session has not loaded its currencies yet: the base's are offered.
    wxArrayString storedCurrencies;
    if (books.m_currencies.empty()) {
        try {
            storedCurrencies = ReadCurrencyCodes(*books.m_generalBase);
        } catch (const wxSQLite3Exception&) {
        }
    }
    record.currencies = books.m_currencies.empty() ? &storedCurrencies : &books.m_currencies;
    record.baseFiles = &books.m_annualBaseFiles;
    record.baseWord = books.m_baseWord;

    GestionTitres dialog(view.Window(), _("Shares"));
    dialog.SetRecord(record);
    const int result = dialog.ShowModal();
    // A share added, changed or deleted counts however the register was closed.
    if (result != wxID_OK && !dialog.SharesChanged())
        return;
    try {
        ReloadShareTables(*books.m_generalBase, books.AllShares, books.HeldShares);
    } catch (const wxSQLite3Exception&) {
        ShowMessage(wxGetTranslation("Update failed"), view.Window());
    }
    view.SharesRegisterChanged();
}
