// The values shown by the instant shares report and the portfolio element detail.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>
#include <optional>
#include <vector>

// A quote text with ',' or '.' as decimal separator; none for an empty text or no number.
std::optional<double> ReadQuote(const wxString& text);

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
    wxString total; // in the principal currency, with the lists' mark; empty for 0
};

// One row per share: value = quantity x quote, then x the rate of its currency, amounts with ','
// and empty for 0. A quote that is no number, or a currency without a rate, leaves both values
// empty and out of the total.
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
    wxString total; // "%.2f"
};

// One line per share, value = quantity x quote as "%.2f" with '.', and the total of the values.
// A quote that is no number leaves the value empty and out of the total.
ElementDetail BuildElementDetail(const ElementDetailLists& lists, const wxString& currency);
