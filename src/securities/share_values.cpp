// The instant report's and the element detail's rows, worked out from the caller's lists.
#include "securities/share_values.h"

#include <cmath>

#include "securities/quote_pages.h"
#include "store/money.h"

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
    // The total adds the rows' figures as shown, each cut to the cent.
    Money total;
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
        if (quote && rate) {
            const double value = static_cast<double>(quantity) * *quote;
            // A value beyond what the books hold, alone or in the total, is left out like a
            // missing quote.
            try {
                const Money shown = MoneyCutFromUnits(value);
                const Money principal = MoneyCutFromUnits(*rate * value);
                total += principal;
                row.value = MoneyTextOrBlank(shown, lists.comma);
                row.principalValue = MoneyTextOrBlank(principal, lists.comma);
            } catch (const MoneyOverflow&) {
            }
        }
        report.rows.push_back(std::move(row));
    }
    report.total = MoneyTextOrBlank(total, lists.comma);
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
