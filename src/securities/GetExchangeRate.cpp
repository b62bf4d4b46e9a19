// The hidden window that reads exchange rates into the principal currency from the general quote site.
#include "securities/GetExchangeRate.h"

#include "securities/quote_sites.h"

// Adapts an exchange rate sequence to the page-fetching base window: Start builds the sequence,
// and the overrides pass what the base reports to it and hand back the step it chooses. Before
// Start there is no sequence, so they answer with an empty address or Finished, and FillResults
// leaves the event untouched.
GetExchangeRate::GetExchangeRate(wxWindow* parent, const wxString& title, const wxSize& size)
    : PageFetchFrame(parent, ID_GET_EXCHANGE_RATE, title, size)
{
}

void GetExchangeRate::Start(const wxArrayString& currencies, const wxString& principal)
{
    const QuoteSites sites = CurrentQuoteSites();
    AllowSites(sites);
    // The sequence must be in place before Begin, because the overrides read it; emplace also
    // replaces one left by an earlier Start.
    sequence_.emplace(currencies, principal, sites.general);
    Begin();
}

wxString GetExchangeRate::CurrentUrl() const
{
    return sequence_ ? sequence_->CurrentUrl() : wxString();
}

PageStep GetExchangeRate::TextRead(const wxString& text)
{
    return sequence_ ? sequence_->OnPageText(text) : PageStep::Finished;
}

PageStep GetExchangeRate::GiveUpItem()
{
    return sequence_ ? sequence_->GiveUpItem() : PageStep::Finished;
}

PageStep GetExchangeRate::ItemNotLoaded()
{
    return sequence_ ? sequence_->LoadFailed() : PageStep::Finished;
}

PageStep GetExchangeRate::SkipWithoutPage()
{
    return sequence_ ? sequence_->SkipWithoutPage() : PageStep::Finished;
}

void GetExchangeRate::FillResults(WebFetchEvent& event) const
{
    if (!sequence_)
        return;
    event.rates = sequence_->Rates();
    event.message = sequence_->Message();
}
