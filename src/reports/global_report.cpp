// The global report's figures: account values at the opening moment, the plan of lines, the completion.
#include "reports/global_report.h"

#include <cmath>
#include <limits>

#include <wx/intl.h>
#include <wx/wxsqlite3.h>

#include "securities/share_values.h"
#include "store/account_rows.h"
#include "store/account_types.h"
#include "store/amounts.h"
#include "store/text_dates.h"
#include "store/money_rows.h"
#include "store/row_day.h"
#include "view/transaction_list_fill.h"

namespace {

// The label carries a '*' where the currency goes: "Total liquidity (*)" with EUR becomes "Total
// liquidity (EUR)".
wxString WithCurrency(const wxString& translatedLabel, const wxString& currency)
{
    wxString text = translatedLabel;
    text.Replace("*", currency);
    return text;
}

// The comparison is case-sensitive and the first occurrence keeps its place. That order matters
// for rateCurrencies, whose positions are also those of the fetched rates.
void AddUnique(wxArrayString& list, const wxString& text)
{
    if (list.Index(text, true) == wxNOT_FOUND)
        list.Add(text);
}

// The recorded value of a valuation row: its note after "Recorded value: ", else its amount.
Money RecordedValueOf(const wxString& note, Money amount)
{
    // The note may carry the prefix in the current language or in English, so both are tried. An
    // empty prefix is skipped because it would match any note.
    for (const wxString& prefix : {wxGetTranslation("Recorded value: "), wxString("Recorded value: ")}) {
        if (!prefix.empty() && note.StartsWith(prefix))
            return ReadShownMoney(note.Mid(prefix.length()));
    }
    return amount;
}

} // namespace

// NULL and the empty text both count as lacking, and one such row is enough. An empty table gives
// false.
bool SharesLackCurrencyOrExchange(wxSQLite3Database& generalBase)
{
    wxSQLite3ResultSet rows = generalBase.ExecuteQuery(
        "SELECT 1 FROM Titres WHERE Devise = '' OR Devise IS NULL OR Bourse = '' OR Bourse IS NULL LIMIT 1");
    return rows.NextRow();
}

wxString GlobalStamp::Shown(int dateOrder) const
{
    // Without a 'T' the whole text is taken as the date and the time comes out empty, so the date
    // stands alone. With one, a time of "14:30:10" is cut to "14:30" and shown as "14h30".
    wxString shown = RowDay::FromStored(iso.BeforeFirst('T')).Shown(dateOrder);
    // "HH:MM" of the time, its seconds left out.
    wxString time = iso.AfterFirst('T').Left(5);
    if (!time.empty()) {
        time.Replace(":", "h");
        shown += " " + time;
    }
    return shown;
}

// Gives the account's row count and its amount just before stamp, which is itself excluded. The
// amount is the opening balance plus the signed movements, except for life insurance, which takes
// its latest recorded value. An amount without a value means that the figure is not available,
// which is different from zero. The COALESCE on Instrument keeps rows where it is NULL, since a
// bare comparison with NULL would drop them.
AccountValue ValueAccountAt(wxSQLite3Database& annualBase, const wxString& account, const wxString& type,
                            const wxString& stamp)
{
    AccountValue value;
    if (type == kConsolidationType)
        return value;
    // A composite counts by its head row; rows written before the columns existed hold NULL.
    wxSQLite3Statement sum = annualBase.PrepareStatement(
        "SELECT COUNT(*), COALESCE(SUM(CASE WHEN DebitCredit = 'D' THEN -Montant ELSE Montant END), 0) "
        "FROM Mouvements WHERE Compte = ? AND " + wxString(kAccountMoneyRows) + " AND DateOperation < ? "
        "AND COALESCE(Instrument, '') != 'Update value'");
    sum.Bind(1, account);
    sum.Bind(2, stamp);
    // Starts at zero; it is emptied when the sum overflows, and the end of the method tests for
    // that.
    std::optional<Money> movement = Money();
    try {
        wxSQLite3ResultSet moved = sum.ExecuteQuery();
        if (moved.NextRow()) {
            value.count = moved.GetInt(0);
            movement = StoredMoney(moved, 1);
        }
        moved.Finalize();
    } catch (const wxSQLite3Exception& error) {
        // The rows add up past what the books hold: the account's figure is not available, and
        // its rows are still counted for its list.
        if (!error.GetMessage().Contains("integer overflow"))
            throw;
        movement.reset();
        // The same conditions without the sum, so the count cannot fail for the same reason. They
        // must change together with those above.
        wxSQLite3Statement count = annualBase.PrepareStatement(
            "SELECT COUNT(*) FROM Mouvements WHERE Compte = ? AND " + wxString(kAccountMoneyRows) +
            " AND DateOperation < ? AND COALESCE(Instrument, '') != 'Update value'");
        count.Bind(1, account);
        count.Bind(2, stamp);
        wxSQLite3ResultSet counted = count.ExecuteQuery();
        if (counted.NextRow())
            value.count = counted.GetInt(0);
    }

    // This comes before the test for an overflowed sum because the value does not depend on the
    // movements. Among valuations of the same date the highest Ordinal wins.
    if (type == kLifeInsuranceType) {
        wxSQLite3Statement latest = annualBase.PrepareStatement(
            "SELECT Note, Montant FROM Mouvements WHERE Compte = ? "
            "AND Instrument IN ('Update value', 'Year-end value') AND DateOperation < ? "
            "ORDER BY DateOperation DESC, Ordinal DESC LIMIT 1");
        latest.Bind(1, account);
        latest.Bind(2, stamp);
        wxSQLite3ResultSet row = latest.ExecuteQuery();
        if (row.NextRow()) {
            // A NULL amount is read as zero, and matters only when the note holds no recorded
            // value.
            value.amount = RecordedValueOf(row.GetAsString(0), row.IsNull(1) ? Money() : StoredMoney(row, 1));
            return value;
        }
        row.Finalize();
        // With no valuation yet, the opening balance stands alone and the movements are not added.
        value.amount = OpeningBalanceOf(annualBase, account);
        return value;
    }
    if (!movement) {
        value.amount.reset();
        return value;
    }
    // Two amounts that each fit can still add up past what Money holds; the account then keeps its
    // count but has no figure.
    try {
        value.amount = OpeningBalanceOf(annualBase, account) + *movement;
    } catch (const MoneyOverflow&) {
        value.amount.reset();
    }
    return value;
}

int GlobalPlan::FirstLineOf(GlobalLineKind kind) const
{
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].kind == kind)
            return static_cast<int>(i);
    return -1;
}

// Lays out the report before any rate or quote is known, and fills in what the base alone can
// tell. Positions are kept as indexes, since the vector of lines grows. With three accounts in the
// principal currency, two foreign ones and shares in two currencies, the lines are 0 to 2, 3 and
// 4, liquidity at 5, shares at 6 and 7, their total at 8 and the whole at 9.
GlobalPlan PlanGlobalReport(wxSQLite3Database& annualBase, const wxString& principalCurrency, const wxString& stamp,
                            const wxArrayString& heldShareCurrencies, bool comma)
{
    GlobalPlan plan;
    plan.comma = comma;
    plan.principalCurrency = principalCurrency;
    // The principal currency comes first, so the other currencies start at position 1 of the
    // rates.
    plan.rateCurrencies.Add(principalCurrency);

    // An account without a currency is kept in the principal currency.
    wxSQLite3Statement accounts = annualBase.PrepareStatement(
        "SELECT Compte, COALESCE(Type, ''), COALESCE(Currency, '') FROM TousLesComptes "
        "WHERE COALESCE(Type, '') != ? ORDER BY Rank");
    accounts.Bind(1, wxString(kStocksType));
    wxSQLite3ResultSet rows = accounts.ExecuteQuery();
    wxArrayString seenForeign;
    while (rows.NextRow()) {
        const wxString name = rows.GetAsString(0);
        const wxString type = rows.GetAsString(1);
        const wxString currency = rows.GetAsString(2);
        if (type == kConsolidationType)
            continue;
        if (currency.empty() || currency == principalCurrency) {
            GlobalLine line;
            line.kind = GlobalLineKind::Account;
            line.account = name;
            line.label = name;
            const AccountValue value = ValueAccountAt(annualBase, name, type, stamp);
            line.value = value.amount;
            line.count = wxString::Format("%d", value.count);
            // Either side may have no figure, so the addition goes through ShownTotal rather than
            // a plain sum of Money.
            ShownTotal liquidity;
            liquidity.Add(plan.liquidityTotal);
            liquidity.Add(value.amount);
            plan.liquidityTotal = liquidity.Sum();
            plan.lines.push_back(line);
        } else if (seenForeign.Index(name, true) == wxNOT_FOUND) {
            // A foreign account is valued once, at its first row by Rank; its line is not added
            // yet, as the foreign lines follow all those in the principal currency.
            seenForeign.Add(name);
            ForeignAccount foreign;
            foreign.name = name;
            foreign.currency = currency;
            foreign.value = ValueAccountAt(annualBase, name, type, stamp);
            plan.foreignAccounts.push_back(foreign);
            AddUnique(plan.rateCurrencies, currency);
        }
    }
    rows.Finalize();

    // Currencies of shares join those of the accounts, so a currency used by both is asked for
    // once.
    for (const wxString& currency : heldShareCurrencies) {
        AddUnique(plan.shareCurrencies, currency);
        AddUnique(plan.rateCurrencies, currency);
    }

    for (ForeignAccount& foreign : plan.foreignAccounts) {
        // The size before the line is added is the position it will have. CompleteGlobalReport
        // uses it to fill in the label, count and value left blank here.
        foreign.line = static_cast<int>(plan.lines.size());
        GlobalLine line;
        line.kind = GlobalLineKind::ReservedAccount;
        line.account = foreign.name;
        plan.lines.push_back(line);
    }
    // Without shares there is no liquidity line either, even with foreign accounts; the final
    // total then holds the liquidity by itself.
    if (!plan.shareCurrencies.empty()) {
        plan.liquidityLine = static_cast<int>(plan.lines.size());
        GlobalLine liquidity;
        liquidity.kind = GlobalLineKind::LiquidityTotal;
        // With no foreign account the liquidity is already final and can be shown at once;
        // otherwise it has to wait for the rates.
        if (plan.foreignAccounts.empty()) {
            liquidity.label = WithCurrency(_("Total liquidity (*)"), principalCurrency);
            liquidity.value = plan.liquidityTotal;
        }
        plan.lines.push_back(liquidity);
        // These lines must directly follow the liquidity line, in the order of shareCurrencies:
        // the completion finds them by counting from it.
        for (size_t i = 0; i < plan.shareCurrencies.size(); ++i) {
            GlobalLine line;
            line.kind = GlobalLineKind::ShareCurrency;
            plan.lines.push_back(line);
        }
        plan.sharesLine = static_cast<int>(plan.lines.size());
        GlobalLine shares;
        shares.kind = GlobalLineKind::SharesTotal;
        plan.lines.push_back(shares);
    }
    plan.totalLine = static_cast<int>(plan.lines.size());
    GlobalLine total;
    total.kind = GlobalLineKind::TotalValue;
    plan.lines.push_back(total);
    return plan;
}

wxString GlobalValueText(const std::optional<Money>& value, bool comma)
{
    return value ? MoneyTextOrBlank(*value, comma) : NotAvailableText();
}

// The principal currency converts at 1 without looking at the web data. For another, the position
// in rateCurrencies is the position in web.rates; a list that is too short, an absent rate, or a
// NaN or infinite one all give no rate.
std::optional<double> RateOf(const GlobalPlan& plan, const GlobalWebData& web, const wxString& currency)
{
    if (currency == plan.principalCurrency)
        return 1.0;
    const int at = plan.rateCurrencies.Index(currency, true);
    if (at == wxNOT_FOUND || static_cast<size_t>(at) >= web.rates.size())
        return std::nullopt;
    const std::optional<double>& rate = web.rates[static_cast<size_t>(at)];
    if (!rate || !std::isfinite(*rate))
        return std::nullopt;
    return rate;
}

// Fills in the lines that PlanGlobalReport reserved, then the totals. It adds the foreign accounts
// into plan.liquidityTotal, so it is to be run once for a plan: a second run would start from a
// total that already holds them.
void CompleteGlobalReport(GlobalPlan& plan, const GlobalWebData& web)
{
    ShownTotal liquidity;
    liquidity.Add(plan.liquidityTotal);
    for (const ForeignAccount& foreign : plan.foreignAccounts) {
        GlobalLine& line = plan.lines[static_cast<size_t>(foreign.line)];
        line.label = foreign.name + " " + GlobalValueText(foreign.value.amount, plan.comma) + " (" + foreign.currency + ")";
        line.count = wxString::Format("%d", foreign.value.count);
        // Stays empty when the rate or the amount is missing, or when the conversion overflows;
        // the line then has no value, and its label still shows the amount in the account's own
        // currency.
        std::optional<Money> converted;
        const std::optional<double> rate = RateOf(plan, web, foreign.currency);
        if (rate && foreign.value.amount) {
            try {
                converted = MoneyAtRate(*foreign.value.amount, *rate);
            } catch (const MoneyOverflow&) {
            }
        }
        line.value = converted;
        liquidity.Add(converted);
    }
    // Without a sum the plan keeps its earlier total, while the liquidity line below takes the
    // missing figure.
    if (liquidity.Sum())
        plan.liquidityTotal = *liquidity.Sum();
    if (plan.liquidityLine >= 0) {
        GlobalLine& line = plan.lines[static_cast<size_t>(plan.liquidityLine)];
        line.label = WithCurrency(_("Total liquidity (*)"), plan.principalCurrency);
        line.value = liquidity.Sum();
    }

    // Each share as the instant report and the portfolio show it; a line and the shares total add
    // those figures as shown.
    ShownTotal sharesTotal;
    for (size_t c = 0; c < plan.shareCurrencies.size(); ++c) {
        const wxString& currency = plan.shareCurrencies[c];
        const std::optional<double> rate = RateOf(plan, web, currency);
        // own adds up in the share's currency for the label, converted in the principal currency
        // for the line's value.
        ShownTotal own, converted;
        for (size_t i = 0; i < web.currencies.size(); ++i) {
            if (web.currencies[i] != currency)
                continue;
            // Quotes and counts are matched to web.currencies by index. A list that is too short
            // gives no quote, or a count of 0, instead of a read past its end.
            const std::optional<double> quote = i < web.quotes.size() ? ReadQuote(web.quotes[i]) : std::nullopt;
            const int32_t count = i < web.counts.size() ? web.counts[i] : 0;
            const ShareValue value = ValueShare(count, quote, rate);
            own.Add(value.own);
            converted.Add(value.principal);
        }
        GlobalLine& line = plan.lines[static_cast<size_t>(plan.liquidityLine + 1) + c];
        wxString label = wxGetTranslation("Share values M*ontant (D*evise)");
        label.Replace("M*ontant", own.Text(plan.comma, true));
        label.Replace("D*evise", currency);
        line.label = label;
        line.value = converted.Sum();
        sharesTotal.Add(converted.Sum());
    }
    if (plan.sharesLine >= 0) {
        GlobalLine& line = plan.lines[static_cast<size_t>(plan.sharesLine)];
        line.label = WithCurrency(_("Total shares (*)"), plan.principalCurrency);
        line.value = sharesTotal.Sum();
    }
    GlobalLine& total = plan.lines[static_cast<size_t>(plan.totalLine)];
    total.label = WithCurrency(_("Total value (*)"), plan.principalCurrency);
    // Adds the two sums rather than the lines, so the total is right whether or not the plan has a
    // liquidity and a shares line.
    ShownTotal whole;
    whole.Add(liquidity.Sum());
    whole.Add(sharesTotal.Sum());
    total.value = whole.Sum();
}

// The conditions repeat those of ValueAccountAt, so that the list shows as many rows as the count
// beside the account; a change to one belongs in the other.
BoundQuery AccountListQuery(const wxString& account, const wxString& stamp)
{
    BoundQuery query;
    // The rows the account's figure adds up: a composite by its summary row, up to the report's moment.
    query.sql = wxString("SELECT ") + kFillColumns + " FROM Mouvements WHERE " + kAccountMoneyRows + " "
                "AND COALESCE(Instrument, '') != 'Update value' AND Compte = ? AND DateOperation < ? "
                "ORDER BY DateOperation, Ordinal";
    // The values go in the order of the question marks: the account, then the moment.
    query.values.Add(account);
    query.values.Add(stamp);
    return query;
}
