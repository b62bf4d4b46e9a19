// The order of work of a quote or exchange-rate fetch, one page after the other, without the browser.
#pragma once

#include <optional>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "securities/quote_sites.h"
#include "store/quote_time.h"

// What became of one page text handed to a sequence.
enum class PageStep {
    NoMarker, // read it again later: the item is not done
    Next,     // the item is done and another one is current
    Finished  // every item is done
};

// Shares whose quotes are wanted, index for index.
struct ShareQuoteInputs {
    wxArrayString names;
    wxArrayString exchanges;
    wxArrayString isinCodes;
    wxArrayString exchangeCodes;
};

// A share quote fetch. Validation mode wants only proof that the first share's page shows its
// site's marker; normal mode reads every share's quote and quote time.
class ShareQuoteSequence {
public:
    ShareQuoteSequence(ShareQuoteInputs inputs, bool validation, QuoteSite euronextSite, QuoteSite generalSite);

    bool Finished() const { return index_ >= Count(); }
    size_t Index() const { return index_; }
    size_t Count() const { return inputs_.names.size(); }
    bool Validation() const { return validation_; }
    // The page of the current share; empty when its site is not set.
    wxString CurrentUrl() const;

    PageStep OnPageText(const wxString& text);
    // The current share's page never showed its marker in time (normal mode): an empty quote.
    PageStep GiveUpItem();
    // Skips shares whose site is not set, noting in the message where to set it. Returns Finished
    // when none is left.
    PageStep SkipUnreachable();
    // The current share's page could not be loaded at all (no network, no such host, refused): in
    // validation mode the fetch ends saying so; in normal mode the share is given up.
    PageStep LoadFailed();
    // The current share's page was loaded and read for a while without the share: in validation
    // mode the fetch ends saying so at once; in normal mode the share is given up.
    PageStep NotOnPage();

    // Results: one entry per share. In validation mode quotes[0] reads "FOUND" once proven.
    const wxArrayString& Quotes() const { return quotes_; }
    const std::vector<QuoteTime>& QuoteTimes() const { return quoteTimes_; }
    bool Found() const { return found_; }
    const wxString& Message() const { return message_; }

private:
    PageStep Advance();

    ShareQuoteInputs inputs_;
    bool validation_;
    QuoteSite euronextSite_;
    QuoteSite generalSite_;
    size_t index_ = 0;
    bool found_ = false;
    wxArrayString quotes_;
    std::vector<QuoteTime> quoteTimes_;
    wxString message_;
};

// An exchange-rate fetch: one rate per currency into the principal currency, index for index.
class ExchangeRateSequence {
public:
    ExchangeRateSequence(wxArrayString currencies, wxString principal, QuoteSite generalSite);

    bool Finished() const { return index_ >= currencies_.size(); }
    size_t Index() const { return index_; }
    wxString CurrentUrl() const;

    PageStep OnPageText(const wxString& text);
    PageStep GiveUpItem();
    // The current currency's page could not be loaded at all: its rate is given up, saying so.
    PageStep LoadFailed();
    // Gives the principal currency its rate 1.0 without a page, and skips every currency when the
    // site is not set. Returns Finished when none is left to load.
    PageStep SkipWithoutPage();

    // No value where the page never showed a readable rate: never 0 nor NaN.
    const std::vector<std::optional<double>>& Rates() const { return rates_; }
    const wxString& Message() const { return message_; }

private:
    PageStep Advance();

    wxArrayString currencies_;
    wxString principal_;
    QuoteSite generalSite_;
    size_t index_ = 0;
    std::vector<std::optional<double>> rates_;
    wxString message_;
};

// The message of a fetch whose site is not set, where nothing says where it is set.
wxString NoQuoteSiteMessage();

// The message of a page loaded from its site that does not show the share.
wxString ShareNotOnPageMessage(const wxString& site);

// The message of a page that could not be loaded from its site.
wxString PageNotLoadedMessage(const wxString& site);
