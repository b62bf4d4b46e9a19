// The instant report's and the element detail's rows, worked out from the caller's lists.
#include "securities/share_values.h"

#include <cmath>

#include "securities/quote_pages.h"
#include "store/amounts.h"

namespace {

template <typename List>
size_t SizeOf(const List* list)
{
    return list == nullptr ? 0 : list->size();
}

template <typename List>
auto EntryOf(const List* list, size_t i) -> typename List::value_type
{
    return i < SizeOf(list) ? (*list)[i] : typename List::value_type();
}

// Two decimals with '.', whatever the process's locale.
wxString FixedTwo(double value)
{
    return wxString::FromCDouble(value, 2);
}

} // namespace

std::optional<double> ReadQuote(const wxString& text)
{
    return ReadQuoteValue(text);
}

InstantReport BuildInstantReport(const InstantReportLists& lists)
{
    InstantReport report;
    double total = 0;
    const size_t count = SizeOf(lists.names);
    for (size_t i = 0; i < count; ++i) {
        InstantReportRow row;
        wxString quoteText = EntryOf(lists.quotes, i);
        quoteText.Replace(",", ".");
        if (i < SizeOf(lists.quotes))
            (*lists.quotes)[i] = quoteText;
        const int32_t quantity = EntryOf(lists.quantities, i);
        row.name = (*lists.names)[i];
        row.quantity = wxString::Format("%d", quantity);
        row.exchange = EntryOf(lists.exchanges, i);
        row.quote = quoteText;
        row.quoteTime = EntryOf(lists.quoteTimes, i);
        row.currency = EntryOf(lists.currencies, i);
        const std::optional<double> quote = ReadQuote(quoteText);
        std::optional<double> rate;
        if (lists.rateCurrencies != nullptr) {
            const int at = lists.rateCurrencies->Index(row.currency, true);
            if (at != wxNOT_FOUND && static_cast<size_t>(at) < SizeOf(lists.rates))
                rate = (*lists.rates)[at];
        }
        // A value beyond what 64-bit cents carry is left out like a missing quote.
        const double value = quote ? static_cast<double>(quantity) * *quote : 0;
        if (quote && rate && CentsFit(value) && CentsFit(*rate * value) && CentsFit(total / 100.0 + *rate * value)) {
            const double cents = value * 100.0;
            row.value = FormatAmount(static_cast<int64_t>(cents), true);
            row.principalValue = FormatAmount(static_cast<int64_t>(*rate * cents), true);
            total += *rate * cents;
        }
        report.rows.push_back(std::move(row));
    }
    report.total = FormatAmount(static_cast<int64_t>(total), true);
    return report;
}

ElementDetail BuildElementDetail(const ElementDetailLists& lists, const wxString& currency)
{
    ElementDetail detail;
    double total = 0;
    const size_t count = SizeOf(lists.names);
    for (size_t i = 0; i < count; ++i) {
        ElementDetailRow row;
        const int32_t quantity = EntryOf(lists.quantities, i);
        row.name = (*lists.names)[i];
        row.isin = EntryOf(lists.isinCodes, i);
        row.quantity = wxString::Format("%d", quantity);
        row.quote = EntryOf(lists.quotes, i);
        row.currency = currency;
        if (const std::optional<double> quote = ReadQuote(row.quote)) {
            const double value = static_cast<double>(quantity) * *quote;
            if (CentsFit(value) && CentsFit(total + value)) {
                row.value = FixedTwo(value);
                total += value;
            }
        }
        detail.rows.push_back(std::move(row));
    }
    detail.total = FixedTwo(total);
    return detail;
}
