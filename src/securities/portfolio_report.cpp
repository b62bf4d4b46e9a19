// The portfolio report's figures: held shares valued at their fetched quotes, the totals, and the
// recorded value of the portfolio.
#include "securities/portfolio_report.h"

#include <cmath>

#include <wx/intl.h>
#include <wx/wxsqlite3.h>

#include "securities/quote_pages.h"
#include "store/amounts.h"
#include "store/text_dates.h"
#include "store/base_transaction.h"

wxArrayString DistinctCurrencies(const wxArrayString& currencies)
{
    wxArrayString distinct;
    for (const wxString& currency : currencies)
        if (distinct.Index(currency, true) == wxNOT_FOUND)
            distinct.Add(currency);
    return distinct;
}

std::optional<double> ReadQuoteNumber(const wxString& text)
{
    return ReadQuoteValue(text);
}

namespace {

// A total shows whole, zero as "0,00".
wxString TotalText(int64_t cents, bool comma)
{
    return cents == 0 ? DoubleToAmountText(0.0, comma) : FormatAmount(cents, comma);
}

} // namespace

PortfolioValuation ValuePortfolio(const PortfolioInputs& in)
{
    PortfolioValuation out;
    // The totals add the rows' figures as shown, each cut to the cent.
    int64_t totalValueCents = 0;
    int64_t totalProfitOrLossCents = 0;
    const size_t count = in.names.size();
    out.rows.resize(count);
    auto at = [](const wxArrayString& list, size_t i) { return i < list.size() ? list[i] : wxString(); };
    for (size_t i = 0; i < count; ++i) {
        PortfolioRow& row = out.rows[i];
        const std::optional<double> quote = ReadQuoteNumber(at(in.quotes, i));
        const double quantity = i < in.counts.size() ? in.counts[i] : 0;
        const double unitCost = ReadQuoteNumber(at(in.pamps, i)).value_or(0.0);
        const double value = quote ? quantity * *quote : 0;
        const double profitOrLoss = value - quantity * unitCost;
        // A value beyond what 64-bit cents carry is a missing quote: it could not be recorded.
        if (!quote || !CentsFit(value) || !CentsFit(profitOrLoss)) {
            out.missing.Add(in.names[i]);
            continue;
        }
        row.hasQuote = true;
        row.value = DoubleToAmountText(value, in.comma);

        const int index = in.rateCurrencies.Index(at(in.currencies, i), true);
        std::optional<double> rate;
        if (index != wxNOT_FOUND && static_cast<size_t>(index) < in.rates.size())
            rate = in.rates[static_cast<size_t>(index)];
        if (!rate || !CentsFit(*rate * value) || !CentsFit(*rate * profitOrLoss) ||
            !CentsFit(out.totalValue + *rate * value) || !CentsFit(out.totalProfitOrLoss + *rate * profitOrLoss)) {
            out.missing.Add(in.names[i]);
            continue;
        }
        row.hasRate = true;
        row.converted = DoubleToAmountText(*rate * value, in.comma);
        row.profitOrLoss = DoubleToAmountText(*rate * profitOrLoss, in.comma);
        row.loss = *rate * profitOrLoss < 0;
        totalValueCents += ParseAmount(row.converted);
        totalProfitOrLossCents += ParseAmount(row.profitOrLoss);
        out.totalValue = static_cast<double>(totalValueCents) / 100.0;
        out.totalProfitOrLoss = static_cast<double>(totalProfitOrLossCents) / 100.0;
    }
    out.totalValueText = TotalText(totalValueCents, in.comma);
    out.totalProfitOrLossText = TotalText(totalProfitOrLossCents, in.comma);
    out.totalLoss = totalProfitOrLossCents < 0;
    return out;
}

std::optional<int64_t> RecordedValue(double total)
{
    if (!CentsFit(total))
        return std::nullopt;
    return static_cast<int64_t>(std::trunc(total));
}

namespace {

bool IsTimeOfDay(const wxString& time)
{
    if (time.length() != 5 || (time[2] != ':' && time[2] != 'h'))
        return false;
    long hours = 0, minutes = 0;
    return time.Mid(0, 2).ToLong(&hours, 10) && time.Mid(3, 2).ToLong(&minutes, 10) && hours >= 0 &&
           hours <= 23 && minutes >= 0 && minutes <= 59 && wxIsdigit(time[0]) && wxIsdigit(time[1]) &&
           wxIsdigit(time[3]) && wxIsdigit(time[4]);
}

} // namespace

std::optional<PortfolioStamp> StampOfQuote(const wxString& quoteTime, const wxString& quoteDate)
{
    int year = 0, month = 0, day = 0;
    if (quoteDate.length() != 10 || quoteDate[4] != '-' || quoteDate[7] != '-' ||
        !ParseIsoDate(quoteDate, year, month, day) || !IsValidCalendarDate(year, month, day))
        return std::nullopt;
    PortfolioStamp stamp;
    stamp.date = quoteDate;
    // "DD Mon YYYY" then, when the page gave one, a blank and the time of day.
    if (quoteTime.length() > 11) {
        stamp.time = quoteTime.Mid(12, 5);
        if (!IsTimeOfDay(stamp.time))
            return std::nullopt;
    }
    return stamp;
}

bool RecordPortfolioValue(wxSQLite3Database& generalBase, const PortfolioStamp& stamp, int64_t value)
{
    BaseTransaction transaction(generalBase);
    wxSQLite3Statement select =
        generalBase.PrepareStatement("SELECT * FROM StatBourse WHERE DateValeur=? AND HeureValeur=?");
    select.Bind(1, stamp.date);
    select.Bind(2, stamp.time);
    bool exists = false;
    {
        wxSQLite3ResultSet rows = select.ExecuteQuery();
        exists = rows.NextRow();
    }
    if (!exists) {
        wxSQLite3Statement insert =
            generalBase.PrepareStatement("INSERT INTO StatBourse (DateValeur,HeureValeur,Valeur) values (?,?,?)");
        insert.Bind(1, stamp.date);
        insert.Bind(2, stamp.time);
        insert.Bind(3, static_cast<wxLongLong>(value));
        insert.ExecuteUpdate();
    }
    transaction.Commit();
    return !exists;
}

wxString PortfolioPrintTitle(const wxString& quoteTime)
{
    wxString title = _("Shares portfolio?Quotes of *");
    title.Replace("*", quoteTime);
    return title;
}

wxString MissingSharesText(const wxArrayString& missing)
{
    wxString text;
    for (const wxString& name : missing)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}
