// Held shares valued as every window shows them: the portfolio, the instant shares report, the global
// report's share lines and the portfolio element detail.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "store/money.h"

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

// The borrowed lists of the instant report, one entry per share except the two rate lists.
struct InstantReportLists {
    const wxArrayString* rateCurrencies = nullptr;
    const std::vector<double>* rates = nullptr;
    const wxArrayString* currencies = nullptr;
    const wxArrayString* exchanges = nullptr;
    const wxArrayString* names = nullptr;
    const std::vector<int32_t>* quantities = nullptr;
    const wxArrayString* quoteTimes = nullptr;
    wxArrayString* quotes = nullptr; // its ',' become '.' in place
    bool comma = true;               // the decimal mark of the values
};

// The eight cells of a report row.
struct InstantReportRow {
    wxString name, quantity, exchange, quote, quoteTime, currency, value, principalValue;
};

struct InstantReport {
    std::vector<InstantReportRow> rows;
    wxString total; // in the principal currency, with the lists' mark; empty for 0; "not available" when a row is left out
};

// One row per share, valued by ValueShare, amounts with ',' and empty for 0. A quote that is no
// number, or a currency without a rate, leaves both values empty and the total "not available".
InstantReport BuildInstantReport(const InstantReportLists& lists);

// The borrowed parallel lists of the element detail.
struct ElementDetailLists {
    const wxArrayString* isinCodes = nullptr;
    const wxArrayString* names = nullptr;
    const std::vector<int32_t>* quantities = nullptr;
    const wxArrayString* quotes = nullptr;
};

struct ElementDetailRow {
    wxString name, isin, quantity, quote, currency, value;
};

struct ElementDetail {
    std::vector<ElementDetailRow> rows;
    wxString total; // with '.'; "not available" when a line is left out
};

// One line per share, value = quantity x quote as ValueShare cuts it, with '.' and two decimals,
// and the total of the values as shown. A quote that is no number leaves the value empty and the
// total "not available".
ElementDetail BuildElementDetail(const ElementDetailLists& lists, const wxString& currency);
