// The main frame's Management / Shares command: the share register, then its tables of shares.
#include "app/Accounts.h"

#include <wx/bmpbuttn.h>

#include "view/MessageBoxes.h"
#include "securities/GestionTitres.h"
#include "securities/share_lists.h"
#include "securities/share_register.h"
#include "store/account_types.h"

void Accounts::OnManageShares(wxCommandEvent& event)
{
    TraceHandler(__func__);
    if (!m_generalBase || !m_generalBase->IsOpen())
        return;
    GestionTitresDTX record;
    record.annualBase = m_annualBase.get();
    record.generalBase = m_generalBase.get();
    record.stockAccounts = &m_stockAccounts;
    record.today = m_today;
    record.commaSeparator = m_commaSeparator;
    record.font = m_dialogFont;
    record.oddRowColour = m_colours[0];
    record.evenRowColour = m_colours[5];
    // A data folder made in this session has not loaded its currencies yet: the base's are offered.
    wxArrayString storedCurrencies;
    if (m_currencies.empty()) {
        try {
            storedCurrencies = ReadCurrencyCodes(*m_generalBase);
        } catch (const wxSQLite3Exception&) {
        }
    }
    record.currencies = m_currencies.empty() ? &storedCurrencies : &m_currencies;
    record.baseFiles = &m_annualBaseFiles;
    record.baseWord = m_baseWord;

    GestionTitres dialog(this, _("Shares"));
    dialog.SetRecord(record);
    const int result = dialog.ShowModal();
    // A share added, changed or deleted counts however the register was closed.
    if (result != wxID_OK && !dialog.SharesChanged())
        return;
    try {
        ReloadShareTables(*m_generalBase, AllShares, HeldShares);
    } catch (const wxSQLite3Exception&) {
        ShowMessage(wxGetTranslation("Update failed"), this);
    }
    if (m_accountType == kStocksType)
        if (wxWindow* button = FindWindow(ID_NEW_TRANSACTION_BUTTON))
            button->Enable(true);
}

void Accounts::PrepareHeldSharesForQuotes()
{
    CloseFloatingWindows();
    LoadHeldShares();
    const size_t count = HeldShares.Names.size();
    HeldShares.Quotes.assign(count, wxString());
    HeldShares.QuoteTimes.assign(count, wxString());
}
