// The main frame's Global report command: every account and the shares held, valued now.
#include "app/Accounts.h"

#include <wx/wxsqlite3.h>

#include "view/MessageBoxes.h"
#include "reports/GlobalReport.h"
#include "reports/global_report.h"

void Accounts::OnGlobalReport(wxCommandEvent& event)
{
    TraceHandler(__func__);
    // The report takes both bases, the general one for the shares and the annual one for the
    // accounts, so the command does nothing unless both are open.
    if (!m_generalBase || !m_generalBase->IsOpen() || !m_annualBase || !m_annualBase->IsOpen())
        return;
    try {
        // Tested before any quote is prepared or any window opens, so shares with missing data end
        // the command with the explanation alone. A failed read has its own message and ends it
        // too.
        if (SharesLackCurrencyOrExchange(*m_generalBase)) {
            ShowMessage(_("Before using this function, please update the shares to include the currency, "
                          "the exchange,\nthe Isin code for shares traded on Euronext, or the "
                          "Bloomberg-type codes for the other shares"),
                        this);
            return;
        }
    } catch (const wxSQLite3Exception&) {
        ShowMessage(_("Database error: the list could not be read"), this);
        return;
    }
    // Must stay ahead of the record, which points into HeldShares.
    PrepareHeldSharesForQuotes();

    GlobalReportDTX record;
    record.annualBase = m_annualBase.get();
    // The share lists are passed as pointers, not copies: HeldShares must outlive the dialog, and
    // a change to it is visible there.
    record.shareCounts = &HeldShares.Counts;
    record.shareQuoteTimes = &HeldShares.QuoteTimes;
    record.font = m_listFont;
    record.shareQuotes = &HeldShares.Quotes;
    record.lineColour = m_colours[2];
    record.detailColour = m_colours[3];
    record.shareExchanges = &HeldShares.Exchanges;
    record.generalBase = m_generalBase.get();
    record.shareCurrencies = &HeldShares.Currencies;
    record.totalColour = m_colours[0];
    record.nameColour = m_colours[4];
    record.principalCurrency = m_principalCurrency;
    record.shareExchangeCodes = &HeldShares.ExchangeCodes;
    record.shareIsinCodes = &HeldShares.IsinCodes;
    record.shareNames = &HeldShares.Names;

    // Closing stops the timers and the fetches before the dialog goes.
    GlobalReport dialog(this, _("Global report"));
    // The record arrives after construction, so the dialog's constructor cannot use it; it must be
    // set before ShowModal.
    dialog.m_record = record;
    dialog.ShowModal();
}
