// The hidden window that reads the latest quote of shares from their quote pages.
#include "securities/GetShareQuote.h"

#include "securities/quote_pages.h"
#include "securities/quote_sites.h"

// Reads share quotes through the page-fetching base window, leaving the choice of page and next
// step to a sequence built in Start. The overrides forward to that sequence and answer with an
// empty address or Finished while there is none.
GetShareQuote::GetShareQuote(wxWindow* parent, const wxString& title, const wxSize& size)
    : PageFetchFrame(parent, ID_GET_SHARE_QUOTE, title, size)
{
}

void GetShareQuote::Start(const ShareQuoteInputs& inputs, bool validation)
{
    const QuoteSites sites = CurrentQuoteSites();
    AllowSites(sites);
    sequence_.emplace(inputs, validation, sites.euronext, sites.general);
    Begin();
}

wxString GetShareQuote::BuildQuoteUrl(const wxString& name, const wxString& exchange, const wxString& isinCode,
                                     const wxString& exchangeCode)
{
    // Reads the configured sites at each call, so it works without a window or a Start. The
    // leading :: reaches the free function; without it the name would find this four-argument
    // member and not compile.
    const QuoteSites sites = CurrentQuoteSites();
    return ::BuildQuoteUrl(name, exchange, isinCode, exchangeCode, sites.euronext.address, sites.general.address);
}

wxString GetShareQuote::CurrentUrl() const
{
    return sequence_ ? sequence_->CurrentUrl() : wxString();
}

PageStep GetShareQuote::TextRead(const wxString& text)
{
    return sequence_ ? sequence_->OnPageText(text) : PageStep::Finished;
}

PageStep GetShareQuote::GiveUpItem()
{
    return sequence_ ? sequence_->GiveUpItem() : PageStep::Finished;
}

PageStep GetShareQuote::ItemNotLoaded()
{
    return sequence_ ? sequence_->LoadFailed() : PageStep::Finished;
}

PageStep GetShareQuote::SkipWithoutPage()
{
    return sequence_ ? sequence_->SkipUnreachable() : PageStep::Finished;
}

PageStep GetShareQuote::ItemNotOnPage()
{
    return sequence_ ? sequence_->NotOnPage() : PageStep::Finished;
}

bool GetShareQuote::ItemHasLimit() const
{
    // False in validation mode, and also before Start, when no sequence can tell the mode.
    return sequence_ && !sequence_->Validation();
}

void GetShareQuote::FillResults(WebFetchEvent& event) const
{
    if (!sequence_)
        return;
    event.quotes = sequence_->Quotes();
    event.quoteTimes = sequence_->QuoteTimes();
    event.found = sequence_->Found();
    event.message = sequence_->Message();
}
