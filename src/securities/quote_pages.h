// Addresses of the quote and exchange-rate pages, and the reading of their text.
#pragma once

#include <optional>

#include <wx/string.h>

#include "store/civil_dates.h"
#include "store/quote_time.h"

// How long a page may go without its marker before a fetch gives the item up, in milliseconds:
// $RAVELUND_FETCH_ITEM_LIMIT seconds when set to a positive number, else 20 seconds.
int FetchItemLimitMs();

// The quote page of one share: exchange exactly "Euronext" goes to the Euronext site by name and
// ISIN code, any other to the general site by exchange code. Empty when that site is not set.
wxString BuildQuoteUrl(const wxString& name, const wxString& exchange, const wxString& isinCode,
                       const wxString& exchangeCode, const wxString& euronextSite, const wxString& generalSite);

// The general site's page of the rate from currency to principal ("/quote/USDEUR:CUR").
wxString BuildExchangeRateUrl(const wxString& generalSite, const wxString& principal, const wxString& currency);

struct PageQuote {
    bool found = false; // the site's marker is in the text
    wxString quote;     // decimal comma, no thousands separator; may be empty
    QuoteTime quoteTime;
};

// A quote (in units) whose cents a 64-bit integer carries.
bool CentsFit(double quote);

// A quote text, ',' or '.' as its decimal mark, read as a number. None when it is no number, is
// negative, or is beyond what 64-bit cents carry: such a quote is a missing one.
std::optional<double> ReadQuoteValue(const wxString& text);

// "DD/MM/YYYY" read; nothing when it is no calendar date.
std::optional<CivilDate> ReadSlashDate(const wxString& text);

PageQuote ParseEuronextPage(const wxString& text);
PageQuote ParseGeneralQuotePage(const wxString& text);
// The parser of the share's site, chosen as the URL is.
PageQuote ParseQuotePage(const wxString& exchange, const wxString& text);

// "07 Mar 2025 11h15 EDT", "07 Mar 2025", "25 Oct 2024 17:35 CET": the month's name through the
// catalogue. Empty when the page gave no calendar day.
wxString ShownQuoteTime(const QuoteTime& time);

// The rate after "X-RATE" on a general-site page, read as a C-locale decimal up to the principal
// code (or the page's end). Nothing when the marker is missing or the text is no positive number.
std::optional<double> ParseExchangeRatePage(const wxString& text, const wxString& principal);
