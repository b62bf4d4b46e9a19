// Held shares valued as every window shows them: the portfolio, the instant shares report, the global
// report's share lines and the portfolio element detail.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "store/money.h"
#include "store/quote_time.h"
#include "view/shares_instant_result.h"

// A quote text with ',' or '.' as decimal separator; none for an empty text or no number.
std::optional<double> ReadQuote(const wxString& text);

// One held share valued as every window shows it (the portfolio, the instant report, the global
// report's share lines, the element detail): quantity x quote cut to the cent in the share's
// currency, and quantity x quote x rate cut to the cent in the principal currency. A total of share
// values is the sum of these figures as shown, never the cut of an unrounded sum. None where the
// quote is no number, the rate is unknown, or the figure is past what the books hold.
struct ShareValue {
    std::optional<Money> own;
    std::optional<Money> principal;
};
ShareValue ValueShare(int32_t quantity, std::optional<double> quote, std::optional<double> rate);

// A total of figures as shown. A figure left out (missing, or a sum past what the books hold)
// makes the total incomplete: it then reads "not available", never a smaller sum shown as whole.
class ShownTotal {
public:
    void Add(std::optional<Money> figure);
    bool Complete() const { return m_complete; }
    // The sum; none when incomplete.
    std::optional<Money> Sum() const;
    // The sum as a report cell (comma: ','; blankZero: the empty text for 0), or the translated
    // "not available".
    wxString Text(bool comma, bool blankZero) const;

private:
    Money m_sum;
    bool m_complete = true;
};

// The translated "not available" a figure or a total shows when a value it needs is missing.
wxString NotAvailableText();

// A total as its report cell shows it (comma: ','; blankZero: the empty text for 0), and the
// translated "not available" when a figure is left out of it.
wxString ShownTotalText(std::optional<Money> total, bool comma, bool blankZero);

// The borrowed lists of the instant report, only read; one entry per share except the two rate lists.
struct InstantReportLists {
    const wxArrayString* rateCurrencies = nullptr;
    const std::vector<double>* rates = nullptr;
    const wxArrayString* currencies = nullptr;
    const wxArrayString* exchanges = nullptr;
    const wxArrayString* names = nullptr;
    const std::vector<int32_t>* quantities = nullptr;
    const std::vector<QuoteTime>* quoteTimes = nullptr;
    const wxArrayString* quotes = nullptr;
};

// A report row: five cells of text and the quote's time, then the two values.
struct InstantReportRow {
    wxString name, quantity, exchange, quote;
    QuoteTime quoteTime;
    wxString currency;
    std::optional<Money> value;          // in the share's currency; none where the row is left out
    std::optional<Money> principalValue; // in the principal currency; the same
};

struct InstantReport {
    std::vector<InstantReportRow> rows;
    std::optional<Money> total; // in the principal currency; none when a row is left out of it
    SharesInstantResult handedBack; // the quotes as the rows read them, for the caller to keep
};

// One row per share, valued by ValueShare. A quote that is no number, or a currency without a
// rate, leaves both values out, and the total with them.
InstantReport BuildInstantReport(const InstantReportLists& lists);
// A value as the report's cell shows it, with ',' or '.': empty where it is left out, and for 0.
wxString InstantReportValueText(std::optional<Money> value, bool comma);

// The borrowed parallel lists of the element detail.
struct ElementDetailLists {
    const wxArrayString* isinCodes = nullptr;
    const wxArrayString* names = nullptr;
    const std::vector<int32_t>* quantities = nullptr;
    const wxArrayString* quotes = nullptr;
};

struct ElementDetailRow {
    wxString name, isin, quantity, quote, currency;
    std::optional<Money> value; // none where the quote is no number
};

struct ElementDetail {
    std::vector<ElementDetailRow> rows;
    std::optional<Money> total; // none when a line is left out of it
};

// One line per share, value = quantity x quote as ValueShare cuts it, and the total of the values
// as shown. A quote that is no number leaves the value out, and the total with it.
ElementDetail BuildElementDetail(const ElementDetailLists& lists, const wxString& currency);
// A line's value as its cell shows it, with '.' and two decimals: empty where it is left out.
wxString ElementDetailValueText(std::optional<Money> value);
