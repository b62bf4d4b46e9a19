// The order of work of a quote or exchange-rate fetch, one page after the other, without the browser.
#include "securities/fetch_sequence.h"

#include <utility>

#include <wx/intl.h>

#include "securities/quote_pages.h"

// Steps through the shares or currencies of a fetch, one page at a time, and collects a result for
// each. The caller loads the page at CurrentUrl and hands its text to OnPageText; NoMarker leaves
// the same item current, so that the page can be read again, while the other answers mean the item
// is done. Items that need no page or have no site are passed over by the skip methods, which
// belong before a load. Failures still advance, so one bad page does not hold up the rest, and the
// message keeps the last problem noted.
wxString NoQuoteSiteMessage()
{
    return _("No quote website is set.");
}

wxString PageNotLoadedMessage(const wxString& site)
{
    return wxString::Format(_("The quote website %s could not be reached.\nCheck the connection to the network, "
                              "then try again."),
                            site);
}

wxString ShareNotOnPageMessage(const wxString& site)
{
    return wxString::Format(_("The quote website %s answered, but its page does not show this share.\nCheck the "
                              "share's name, exchange and codes, then try again."),
                            site);
}

namespace {

// What to tell of a site that has no address.
wxString MissingSite(const QuoteSite& site)
{
    return site.missing.empty() ? NoQuoteSiteMessage() : site.missing;
}

} // namespace

ShareQuoteSequence::ShareQuoteSequence(ShareQuoteInputs inputs, bool validation, QuoteSite euronextSite,
                                       QuoteSite generalSite)
    : inputs_(std::move(inputs)), validation_(validation), euronextSite_(std::move(euronextSite)),
      generalSite_(std::move(generalSite))
{
    // Lists shorter than the names would be read past their end.
    const size_t count = inputs_.names.size();
    // The count comes from inputs_, as the parameter has been moved from. Missing entries become
    // empty texts, and the results get their full size here, so that they can be written by index.
    for (wxArrayString* list : {&inputs_.exchanges, &inputs_.isinCodes, &inputs_.exchangeCodes})
        while (list->size() < count)
            list->Add(wxString());
    quotes_.assign(count, wxString());
    quoteTimes_.assign(count, QuoteTime());
}

wxString ShareQuoteSequence::CurrentUrl() const
{
    if (Finished())
        return wxString();
    return BuildQuoteUrl(inputs_.names[index_], inputs_.exchanges[index_], inputs_.isinCodes[index_],
                         inputs_.exchangeCodes[index_], euronextSite_.address, generalSite_.address);
}

PageStep ShareQuoteSequence::Advance()
{
    // Validation looks at one share only, so any outcome that advances ends the whole fetch.
    if (validation_)
        index_ = Count();
    else
        ++index_;
    return Finished() ? PageStep::Finished : PageStep::Next;
}

PageStep ShareQuoteSequence::OnPageText(const wxString& text)
{
    // A text that arrives after the last item must not be used to index the lists.
    if (Finished())
        return PageStep::Finished;
    if (text.empty())
        return PageStep::NoMarker;
    const PageQuote page = ParseQuotePage(inputs_.exchanges[index_], text);
    if (!page.found) {
        quotes_[index_].clear();
        return PageStep::NoMarker;
    }
    if (validation_) {
        found_ = true;
        // A mark in place of the quote: validation proves the page and keeps neither its quote nor
        // its time.
        quotes_[index_] = "FOUND";
        return Advance();
    }
    quotes_[index_] = page.quote;
    quoteTimes_[index_] = page.quoteTime;
    return Advance();
}

PageStep ShareQuoteSequence::GiveUpItem()
{
    if (Finished())
        return PageStep::Finished;
    quotes_[index_].clear();
    quoteTimes_[index_] = QuoteTime();
    return Advance();
}

PageStep ShareQuoteSequence::SkipUnreachable()
{
    while (!Finished() && CurrentUrl().empty()) {
        // Only the exact exchange name "Euronext" selects the Euronext site; the others use the
        // general one. In validation mode one pass ends the loop, since giving up the first share
        // finishes the fetch.
        message_ = MissingSite(inputs_.exchanges[index_] == "Euronext" ? euronextSite_ : generalSite_);
        GiveUpItem();
    }
    return Finished() ? PageStep::Finished : PageStep::Next;
}

PageStep ShareQuoteSequence::LoadFailed()
{
    if (Finished())
        return PageStep::Finished;
    // The message is made before the item is given up, because that moves index_ on and the
    // exchange read would be another share's, or past the end.
    message_ = PageNotLoadedMessage(inputs_.exchanges[index_] == "Euronext" ? euronextSite_.address
                                                                            : generalSite_.address);
    return GiveUpItem();
}

PageStep ShareQuoteSequence::NotOnPage()
{
    if (Finished())
        return PageStep::Finished;
    // In normal mode the share just gets an empty quote, and an earlier message is left as it was.
    if (validation_)
        message_ = ShareNotOnPageMessage(inputs_.exchanges[index_] == "Euronext" ? euronextSite_.address
                                                                                 : generalSite_.address);
    return GiveUpItem();
}

ExchangeRateSequence::ExchangeRateSequence(wxArrayString currencies, wxString principal, QuoteSite generalSite)
    : currencies_(std::move(currencies)), principal_(std::move(principal)), generalSite_(std::move(generalSite))
{
}

wxString ExchangeRateSequence::CurrentUrl() const
{
    if (Finished())
        return wxString();
    return BuildExchangeRateUrl(generalSite_.address, principal_, currencies_[index_]);
}

// Each caller adds one entry to rates_ just before this, so rates_ is as long as index_ and lines
// up with the currencies.
PageStep ExchangeRateSequence::Advance()
{
    ++index_;
    return Finished() ? PageStep::Finished : PageStep::Next;
}

PageStep ExchangeRateSequence::OnPageText(const wxString& text)
{
    if (Finished())
        return PageStep::Finished;
    // Nothing is added to rates_ here, so repeated readings of one page cannot shift the later
    // rates.
    if (text.empty() || !text.Contains("X-RATE"))
        return PageStep::NoMarker;
    // The marker is there: an unreadable rate stays without value rather than stalling the rest.
    rates_.push_back(ParseExchangeRatePage(text, principal_));
    return Advance();
}

PageStep ExchangeRateSequence::LoadFailed()
{
    if (Finished())
        return PageStep::Finished;
    message_ = PageNotLoadedMessage(generalSite_.address);
    return GiveUpItem();
}

PageStep ExchangeRateSequence::GiveUpItem()
{
    if (Finished())
        return PageStep::Finished;
    rates_.push_back(std::nullopt);
    return Advance();
}

// Needed before each load, not just the first: with USD, EUR and principal EUR, the first call
// stops at USD, and only a call after its page gives EUR its 1.0.
PageStep ExchangeRateSequence::SkipWithoutPage()
{
    while (!Finished()) {
        // Tested before the address, so the principal currency gets its rate even when no site is
        // set.
        if (currencies_[index_] == principal_) {
            rates_.push_back(1.0);
            Advance();
        } else if (generalSite_.address.empty()) {
            message_ = MissingSite(generalSite_);
            GiveUpItem();
        } else {
            break;
        }
    }
    return Finished() ? PageStep::Finished : PageStep::Next;
}
