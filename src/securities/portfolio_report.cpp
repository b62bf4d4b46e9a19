// The portfolio report's figures: held shares valued at their fetched quotes, the totals, and the
// recorded value of the portfolio.
#include "securities/portfolio_report.h"

#include <wx/intl.h>
#include <wx/wxsqlite3.h>

#include "securities/quote_pages.h"
#include "securities/share_values.h"
#include "store/amounts.h"
#include "store/text_dates.h"
#include "store/base_transaction.h"
#include "store/whole_units.h"

// The search runs over the currencies kept so far and case counts: "USD", "eur", "USD", "EUR"
// gives "USD", "eur", "EUR". ValuePortfolio finds a share's rate by the same exact match.
wxArrayString DistinctCurrencies(const wxArrayString& currencies)
{
    wxArrayString distinct;
    for (const wxString& currency : currencies)
        if (distinct.Index(currency, true) == wxNOT_FOUND)
            distinct.Add(currency);
    return distinct;
}

// Shares its rule with the page parsers, so a quote they kept is not refused here.
std::optional<double> ReadQuoteNumber(const wxString& text)
{
    return ReadQuoteValue(text);
}

PortfolioValuation ValuePortfolio(const PortfolioInputs& in)
{
    PortfolioValuation out;
    // Each share valued as the instant report and the global report value it; the totals add the
    // rows' figures as shown, and a share left out makes them "not available".
    ShownTotal totalValue, totalProfitOrLoss;
    // The names set the number of rows; the other lists may be shorter, so each is read with a
    // bound check.
    const size_t count = in.names.size();
    out.rows.resize(count);
    // Past the end of a list this gives an empty text, which ReadQuoteNumber takes as no number.
    auto at = [](const wxArrayString& list, size_t i) { return i < list.size() ? list[i] : wxString(); };
    for (size_t i = 0; i < count; ++i) {
        PortfolioRow& row = out.rows[i];
        const std::optional<double> quote = ReadQuoteNumber(at(in.quotes, i));
        const int32_t quantity = i < in.counts.size() ? in.counts[i] : 0;
        // An unreadable unit cost counts as 0, so the share's whole value then shows as profit.
        const double unitCost = ReadQuoteNumber(at(in.pamps, i)).value_or(0.0);
        const int index = in.rateCurrencies.Index(at(in.currencies, i), true);
        std::optional<double> rate;
        if (index != wxNOT_FOUND && static_cast<size_t>(index) < in.rates.size())
            rate = in.rates[static_cast<size_t>(index)];
        const ShareValue value = ValueShare(quantity, quote, rate);
        // A share left out is told by its cause: no quote or rate read, or, with both read, a
        // figure beyond what the books hold.
        const auto leaveOut = [&] {
            (quote && rate ? out.tooLarge : out.missing).Add(in.names[i]);
            totalValue.Add(std::nullopt);
            totalProfitOrLoss.Add(std::nullopt);
        };
        std::optional<Money> profitOrLoss;
        if (value.own) {
            // In the share's currency: 10 shares quoted 12.5 with a unit cost of 10 give 125 - 100
            // = 25. Reading *quote relies on ValueShare giving an own value only when there is a
            // quote.
            const double units = static_cast<double>(quantity) * *quote - static_cast<double>(quantity) * unitCost;
            try {
                // The result is dropped; the call is made for its throw. A profit too large in the
                // share's own currency leaves the share out even when a rate below 1 would bring
                // the converted figure back in range.
                MoneyCutFromUnits(units);
                if (rate)
                    profitOrLoss = MoneyCutFromUnits(*rate * units);
            } catch (const MoneyOverflow&) {
                // The row's figures are not set yet, so its cells stay empty.
                leaveOut();
                continue;
            }
        }
        if (!value.own) {
            leaveOut();
            continue;
        }
        // Set before the next test, so a share without a rate still shows its value in its own
        // currency while the totals leave it out.
        row.value = value.own;
        if (!value.principal || !profitOrLoss) {
            leaveOut();
            continue;
        }
        row.converted = value.principal;
        row.profitOrLoss = profitOrLoss;
        // The sign comes from the cut amount that the cell shows, not from the double it was
        // computed from.
        row.loss = profitOrLoss->IsNegative();
        totalValue.Add(value.principal);
        totalProfitOrLoss.Add(profitOrLoss);
    }
    out.complete = totalValue.Complete() && totalProfitOrLoss.Complete();
    out.totalValue = totalValue.Sum();
    out.totalProfitOrLoss = totalProfitOrLoss.Sum();
    // A total that is not available counts as zero here, so it is not marked as a loss.
    out.totalLoss = out.totalProfitOrLoss.value_or(Money()).IsNegative();
    return out;
}

wxString PortfolioCellText(std::optional<Money> figure, bool comma)
{
    return figure ? MoneyText(*figure, comma) : wxString();
}

wxString PortfolioTotalText(std::optional<Money> total, bool comma)
{
    return ShownTotalText(total, comma, false);
}

WholeUnits RecordedValue(Money total)
{
    return WholeUnits::Truncated(total);
}

namespace {

bool IsTimeOfDay(const wxString& time)
{
    // The length comes first, so the fixed positions read below exist.
    if (time.length() != 5 || (time[2] != ':' && time[2] != 'h'))
        return false;
    long hours = 0, minutes = 0;
    // ToLong also takes a sign, so "+9h30" would pass the range tests; the digit tests refuse it.
    return time.Mid(0, 2).ToLong(&hours, 10) && time.Mid(3, 2).ToLong(&minutes, 10) && hours >= 0 &&
           hours <= 23 && minutes >= 0 && minutes <= 59 && wxIsdigit(time[0]) && wxIsdigit(time[1]) &&
           wxIsdigit(time[3]) && wxIsdigit(time[4]);
}

} // namespace

std::optional<PortfolioStamp> StampOfQuote(const QuoteTime& quoteTime)
{
    if (!quoteTime.day)
        return std::nullopt;
    PortfolioStamp stamp{*quoteTime.day, quoteTime.timeOfDay};
    // An empty time is accepted and the stamp then holds the day alone; a malformed one refuses
    // the whole stamp.
    if (!stamp.time.empty() && !IsTimeOfDay(stamp.time))
        return std::nullopt;
    return stamp;
}

bool RecordPortfolioValue(wxSQLite3Database& generalBase, const PortfolioStamp& stamp, WholeUnits value)
{
    BaseTransaction transaction(generalBase);
    wxSQLite3Statement select =
        generalBase.PrepareStatement("SELECT * FROM StatBourse WHERE DateValeur=? AND HeureValeur=?");
    const wxString storedDate = StoredDate(stamp.date);
    select.Bind(1, storedDate);
    select.Bind(2, stamp.time);
    bool exists = false;
    {
        // The inner block closes the result set before the insert and the commit.
        wxSQLite3ResultSet rows = select.ExecuteQuery();
        exists = rows.NextRow();
    }
    if (!exists) {
        wxSQLite3Statement insert =
            generalBase.PrepareStatement("INSERT INTO StatBourse (DateValeur,HeureValeur,Valeur) values (?,?,?)");
        // The same stored date and time as in the search, so a later call with this stamp finds
        // the row and keeps its first value.
        insert.Bind(1, storedDate);
        insert.Bind(2, stamp.time);
        // wxLongLong selects the 64-bit overload of Bind.
        insert.Bind(3, wxLongLong(value.Count()));
        insert.ExecuteUpdate();
    }
    transaction.Commit();
    return !exists;
}

wxString PortfolioPrintTitle(const QuoteTime& quoteTime)
{
    wxString title = _("Shares portfolio?Quotes of *");
    // The star is filled in after translation, so a translated title must keep it.
    title.Replace("*", ShownQuoteTime(quoteTime));
    return title;
}

wxString MissingSharesText(const wxArrayString& missing)
{
    wxString text;
    for (const wxString& name : missing)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}
