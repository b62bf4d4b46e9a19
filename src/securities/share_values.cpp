// Held shares valued as every window shows them, and the instant report's and the element detail's
// rows worked out from the caller's lists.
#include "securities/share_values.h"

#include <wx/intl.h>

#include "securities/quote_pages.h"
#include "store/money.h"

namespace {

// Values shares from quantity, quote and rate, and builds the rows and totals of the instant
// report and the element detail. Both builders walk parallel lists by index: the names decide the
// number of rows, and a null or shorter list yields default entries instead of being read past its
// end. Each row is valued by ValueShare, and the figure already cut goes into a ShownTotal, so the
// total matches the rows. One missing figure leaves that total without a sum for good.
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

} // namespace

std::optional<double> ReadQuote(const wxString& text)
{
    return ReadQuoteValue(text);
}

ShareValue ValueShare(int32_t quantity, std::optional<double> quote, std::optional<double> rate)
{
    ShareValue value;
    if (!quote)
        return value;
    // Both figures are cut from this uncut product: 1 share at 1.0075 with rate 10 gives 1.00 and
    // 10.07, not 10 times 1.00.
    const double units = static_cast<double>(quantity) * *quote;
    try {
        value.own = MoneyCutFromUnits(units);
        if (rate)
            value.principal = MoneyCutFromUnits(*rate * units);
    } catch (const MoneyOverflow&) {
        // own may already be set when the principal figure overflows; clearing both avoids a
        // half-valued share.
        value.own.reset();
        value.principal.reset();
    }
    return value;
}

void ShownTotal::Add(std::optional<Money> figure)
{
    // Once incomplete, the total stays so whatever is added later, and m_sum no longer matters.
    if (!m_complete)
        return;
    if (!figure) {
        m_complete = false;
        return;
    }
    try {
        m_sum += *figure;
    } catch (const MoneyOverflow&) {
        m_complete = false;
    }
}

std::optional<Money> ShownTotal::Sum() const
{
    if (!m_complete)
        return std::nullopt;
    // With nothing added the total is complete, so an empty report has a zero sum, not a missing
    // one.
    return m_sum;
}

wxString ShownTotal::Text(bool comma, bool blankZero) const
{
    return ShownTotalText(Sum(), comma, blankZero);
}

wxString ShownTotalText(std::optional<Money> total, bool comma, bool blankZero)
{
    // Tested before blankZero, so a missing total cannot pass for a blank zero.
    if (!total)
        return NotAvailableText();
    return blankZero ? MoneyTextOrBlank(*total, comma) : MoneyText(*total, comma);
}

wxString NotAvailableText()
{
    return wxGetTranslation("not available");
}

InstantReport BuildInstantReport(const InstantReportLists& lists)
{
    InstantReport report;
    ShownTotal total;
    const size_t count = SizeOf(lists.names);
    for (size_t i = 0; i < count; ++i) {
        InstantReportRow row;
        // EntryOf returns a copy, so turning "12,5" into "12.5" leaves the caller's list as it
        // was.
        wxString quoteText = EntryOf(lists.quotes, i);
        quoteText.Replace(",", ".");
        // Only quotes that exist are handed back: 3 names with 2 quotes give 3 rows but 2 quotes.
        if (i < SizeOf(lists.quotes))
            report.handedBack.quotes.Add(quoteText);
        const int32_t quantity = EntryOf(lists.quantities, i);
        row.name = (*lists.names)[i];
        row.quantity = wxString::Format("%d", quantity);
        row.exchange = EntryOf(lists.exchanges, i);
        row.quote = quoteText;
        row.quoteTime = EntryOf(lists.quoteTimes, i);
        row.currency = EntryOf(lists.currencies, i);
        std::optional<double> rate;
        if (lists.rateCurrencies != nullptr) {
            // The currency's position, matched with case, selects the rate. No match, or a
            // position past the end of rates, leaves the rate unknown.
            const int at = lists.rateCurrencies->Index(row.currency, true);
            if (at != wxNOT_FOUND && static_cast<size_t>(at) < SizeOf(lists.rates))
                rate = (*lists.rates)[at];
        }
        const ShareValue value = ValueShare(quantity, ReadQuote(quoteText), rate);
        // A row without its value in the principal currency shows neither: it is left out.
        if (value.principal) {
            row.value = value.own;
            row.principalValue = value.principal;
        }
        total.Add(value.principal);
        report.rows.push_back(std::move(row));
    }
    report.total = total.Sum();
    return report;
}

wxString InstantReportValueText(std::optional<Money> value, bool comma)
{
    // A missing value and a zero both give an empty cell here, unlike in ElementDetailValueText.
    return value ? MoneyTextOrBlank(*value, comma) : wxString();
}

ElementDetail BuildElementDetail(const ElementDetailLists& lists, const wxString& currency)
{
    ElementDetail detail;
    ShownTotal total;
    const size_t count = SizeOf(lists.names);
    for (size_t i = 0; i < count; ++i) {
        ElementDetailRow row;
        const int32_t quantity = EntryOf(lists.quantities, i);
        row.name = (*lists.names)[i];
        row.isin = EntryOf(lists.isinCodes, i);
        row.quantity = wxString::Format("%d", quantity);
        // The quote keeps its separator in the row, since ReadQuote accepts either.
        row.quote = EntryOf(lists.quotes, i);
        row.currency = currency;
        // Every line is in the one currency of the record.
        const ShareValue value = ValueShare(quantity, ReadQuote(row.quote), 1.0);
        row.value = value.own;
        total.Add(value.own);
        detail.rows.push_back(std::move(row));
    }
    detail.total = total.Sum();
    return detail;
}

wxString ElementDetailValueText(std::optional<Money> value)
{
    // Zero is printed, so an empty cell means a missing value.
    return value ? MoneyText(*value, false) : wxString();
}
