// Any page text through the quote and exchange-rate readers.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "securities/quote_pages.h"

// Feeds one text to three page parsers and traps when a result breaks a rule: the general quote
// holds no point, and an exchange rate, if one is found, is finite and above zero.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const wxString text = wxString::FromUTF8(reinterpret_cast<const char*>(data), size);
    ShownQuoteTime(ParseEuronextPage(text).quoteTime);
    const PageQuote general = ParseGeneralQuotePage(text);
    if (general.quote.Contains("."))
        __builtin_trap();
    ShownQuoteTime(general.quoteTime);
    const std::optional<double> rate = ParseExchangeRatePage(text, "EUR");
    if (rate && (!std::isfinite(*rate) || *rate <= 0))
        __builtin_trap();
    return 0;
}
