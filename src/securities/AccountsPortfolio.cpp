// The main frame's Shares portfolio command: the held shares valued at their web quotes.
#include "app/Accounts.h"

#include <wx/wxsqlite3.h>

#include "view/MessageBoxes.h"
#include "securities/RapportPortefeuille.h"
#include "securities/share_register.h"

// Opens the portfolio dialog on the held shares, once the general base is open and no share lacks
// a currency. PrepareHeldSharesForQuotes reloads the lists, then a record lends them to the dialog
// along with the bases, colours and preferences. The dialog is modal, so this method does not
// return before it closes.
void Accounts::OnSharesPortfolio(wxCommandEvent& event)
{
    TraceHandler(__func__);
    if (!m_generalBase || !m_generalBase->IsOpen())
        return;
    try {
        // An incomplete share or a failed read ends the command here, before floating windows are
        // closed or the lists reloaded.
        if (HasShareWithoutCurrency(*m_generalBase)) {
            ShowMessage(IncompleteSharesMessage(), this);
            return;
        }
    } catch (const wxSQLite3Exception&) {
        ShowMessage(_("Database error: the list could not be read"), this);
        return;
    }
    // This blanks the quotes and their times and sizes them to the share names, so an index means
    // the same share in these lists.
    PrepareHeldSharesForQuotes();

    RapportPortefeuilleDTX record;
    record.stockAccounts = &m_stockAccounts;
    record.annualBase = m_annualBase.get();
    record.listOddRowColour = m_colours[3];
    record.displayPageSetupDialog = m_displayPageSetupDialog;
    // The record holds the address of the frame's own list, not a copy.
    record.names = &HeldShares.Names;
    record.dateOrder = m_dateOrder;
    record.pamps = &HeldShares.Pamps;
    record.termsDisplay = &m_dbTermsLocal;
    record.evenRowColour = m_colours[0];
    record.listEvenRowColour = m_colours[2];
    record.baseFiles = &m_annualBaseFiles;
    record.baseWord = m_baseWord;
    record.oddRowColour = m_colours[1];
    record.commaSeparator = m_commaSeparator;
    record.currencies = &HeldShares.Currencies;
    record.isinCodes = &HeldShares.IsinCodes;
    record.font = m_listFont;
    record.exchangeCodes = &HeldShares.ExchangeCodes;
    record.generalBase = m_generalBase.get();
    record.exchanges = &HeldShares.Exchanges;
    record.counts = &HeldShares.Counts;
    record.quoteTimes = &HeldShares.QuoteTimes;
    record.termsEnglish = &m_dbTermsEnglish;
    record.principalCurrency = m_principalCurrency;
    record.quotes = &HeldShares.Quotes;

    // Closing stops the timers and the fetches before the dialog goes.
    RapportPortefeuille dialog(this, _("Shares portfolio"));
    dialog.SetRecord(record);
    dialog.ShowModal();
}
