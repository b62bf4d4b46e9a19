// The values of held shares, the instant shares report and the portfolio element detail.
#include <gtest/gtest.h>

#include "securities/share_values.h"
#include "support/values.h"

namespace {

TEST(ReadQuote, AcceptsEitherSeparatorAndRefusesNoNumber)
{
    EXPECT_EQ(ReadQuote("12,5"), 12.5);
    EXPECT_EQ(ReadQuote(" 12.5 "), 12.5);
    EXPECT_EQ(ReadQuote("0"), 0.0);
    EXPECT_EQ(ReadQuote("92233720368547750"), 92233720368547750.0);
    // Negative, or beyond what 64-bit cents carry: no quote.
    for (const char* bad : {"", "n/a", "12,5x", "1.2.3", "-5,5", "92233720368547760", "1e300", "inf"})
        EXPECT_FALSE(ReadQuote(bad).has_value()) << bad;
}

TEST(InstantReport, AValueBeyond64BitCentsIsLeftOutLikeAMissingQuote)
{
    wxArrayString rateCurrencies = TextArray({"EUR"});
    std::vector<double> rates = {1.0};
    wxArrayString currencies = TextArray({"EUR", "EUR", "EUR"});
    wxArrayString exchanges = TextArray({"PAR", "PAR", "PAR"});
    wxArrayString names = TextArray({"OK", "HUGE", "NEG"});
    // Each figure is readable; 2,000,000,000 x 9,999,999,999 is not a value in cents.
    std::vector<int32_t> quantities = {2, 2000000000, 3};
    std::vector<QuoteTime> times(3);
    wxArrayString quotes = TextArray({"10", "9999999999", "-4"});
    const InstantReport report = BuildInstantReport(
        {&rateCurrencies, &rates, &currencies, &exchanges, &names, &quantities, &times, &quotes});
    EXPECT_EQ(InstantReportValueText(report.rows[0].value, true), "20,00");
    EXPECT_EQ(InstantReportValueText(report.rows[1].value, true), "");
    EXPECT_EQ(InstantReportValueText(report.rows[1].principalValue, true), "");
    EXPECT_EQ(InstantReportValueText(report.rows[2].value, true), "");
    // Two rows left out: the total of the one left is no total of the shares.
    EXPECT_EQ(ShownTotalText(report.total, true, true), "not available");

    wxArrayString isin = TextArray({"FR1", "FR2"});
    const ElementDetail detail =
        BuildElementDetail({&isin, &names, &quantities, &quotes}, "EUR");
    EXPECT_EQ(ElementDetailValueText(detail.rows[0].value), "20.00");
    EXPECT_EQ(ElementDetailValueText(detail.rows[1].value), "");
    EXPECT_EQ(ShownTotalText(detail.total, false, false), "not available");
}

TEST(InstantReport, ValuesInTheShareCurrencyAndThePrincipalOne)
{
    wxArrayString rateCurrencies = TextArray({"EUR", "USD"});
    std::vector<double> rates = {1.0, 0.9};
    wxArrayString currencies = TextArray({"USD", "EUR", "EUR", "GBP", "EUR"});
    wxArrayString exchanges = TextArray({"NYSE", "PAR", "PAR", "LSE", "PAR"});
    wxArrayString names = TextArray({"US1", "FR1", "FR0", "GB1", "BAD"});
    std::vector<int32_t> quantities = {3, 4, 0, 2, 7};
    std::vector<QuoteTime> times(5);
    wxArrayString quotes = TextArray({"12,5", "10.25", "3,1", "5", "n/a"});
    InstantReportLists lists{&rateCurrencies, &rates, &currencies, &exchanges, &names, &quantities, &times, &quotes};

    const InstantReport report = BuildInstantReport(lists);
    ASSERT_EQ(report.rows.size(), 5u);
    EXPECT_EQ(InstantReportValueText(report.rows[0].value, true), "37,50");
    EXPECT_EQ(InstantReportValueText(report.rows[0].principalValue, true), "33,75");
    EXPECT_EQ(report.rows[0].quote, "12.5");
    EXPECT_EQ(report.rows[0].quantity, "3");
    EXPECT_EQ(InstantReportValueText(report.rows[1].value, true), "41,00");
    EXPECT_EQ(InstantReportValueText(report.rows[1].principalValue, true), "41,00");
    // Zero quantity, a currency without rate, a quote that is no number: empty and out of the total.
    for (size_t i : {2u, 3u, 4u}) {
        EXPECT_EQ(InstantReportValueText(report.rows[i].value, true), "") << i;
        EXPECT_EQ(InstantReportValueText(report.rows[i].principalValue, true), "") << i;
    }
    // GB1 without a rate and BAD without a quote are left out: the total is not the shares'.
    EXPECT_EQ(ShownTotalText(report.total, true, true), "not available");
    // Under the point the values read with it.
    const InstantReport pointed = BuildInstantReport(lists);
    EXPECT_EQ(InstantReportValueText(pointed.rows[0].value, false), "37.50");
    EXPECT_EQ(InstantReportValueText(pointed.rows[0].principalValue, false), "33.75");
    EXPECT_EQ(ShownTotalText(pointed.total, false, true), "not available");
    // The caller's quote texts now hold '.'.
    pointed.handedBack.KeepQuotesIn(quotes);
    EXPECT_EQ(std::vector<wxString>(quotes.begin(), quotes.end()),
              (std::vector<wxString>{"12.5", "10.25", "3.1", "5", "n/a"}));
}

// The report reads the lent quotes and hands back those it read with '.': a row past the lent
// quotes reads none and hands none back; the caller's quotes change only when it keeps them.
TEST(InstantReport, HandsBackTheQuotesItReadForTheCallerToKeep)
{
    const wxArrayString names = TextArray({"A", "B", "C"});
    const std::vector<int32_t> quantities = {1, 1, 1};
    const wxArrayString lent = TextArray({"1,5", "2.25"});
    InstantReportLists lists;
    lists.names = &names;
    lists.quantities = &quantities;
    lists.quotes = &lent;
    const InstantReport report = BuildInstantReport(lists);
    EXPECT_EQ(report.rows[2].quote, "");
    EXPECT_EQ(lent, TextArray({"1,5", "2.25"}));
    EXPECT_EQ(report.handedBack.quotes, TextArray({"1.5", "2.25"}));

    wxArrayString kept = TextArray({"1,5", "2.25", "3,75"});
    report.handedBack.KeepQuotesIn(kept);
    EXPECT_EQ(kept, TextArray({"1.5", "2.25", "3,75"}));
    wxArrayString shorter = TextArray({"9,9"});
    report.handedBack.KeepQuotesIn(shorter);
    EXPECT_EQ(shorter, TextArray({"1.5"}));
}

struct HeldShare {
    const char* name;
    const char* currency;
    int32_t quantity;
    const char* quote;
};

// The instant report of the shares, on the Paris exchange, with the rates of their currencies.
InstantReport InstantReportOf(const std::vector<HeldShare>& shares, const wxArrayString& rateCurrencies,
                              const std::vector<double>& rates)
{
    wxArrayString currencies, exchanges, names, quotes;
    std::vector<QuoteTime> times;
    std::vector<int32_t> quantities;
    for (const HeldShare& share : shares) {
        names.Add(share.name);
        currencies.Add(share.currency);
        exchanges.Add("PAR");
        quantities.push_back(share.quantity);
        times.emplace_back();
        quotes.Add(share.quote);
    }
    return BuildInstantReport({&rateCurrencies, &rates, &currencies, &exchanges, &names, &quantities, &times, &quotes});
}

// Each value is cut to the cent as shown, a cent of 0.29 kept, and the total is what the shown
// rows add up to (by hand: 0,29 + 0,89 + 0,89), not the cut of their unrounded sum.
TEST(InstantReport, TheTotalAddsTheRowsAsShown)
{
    const InstantReport report = InstantReportOf(
        {{"C29", "EUR", 1, "0,29"}, {"U1", "USD", 3, "0.333"}, {"U2", "USD", 3, "0.333"}}, TextArray({"EUR", "USD"}),
        {1.0, 0.9});
    EXPECT_EQ(InstantReportValueText(report.rows[0].value, true), "0,29");
    EXPECT_EQ(InstantReportValueText(report.rows[0].principalValue, true), "0,29");
    EXPECT_EQ(InstantReportValueText(report.rows[1].value, true), "0,99");
    EXPECT_EQ(InstantReportValueText(report.rows[1].principalValue, true), "0,89");
    EXPECT_EQ(ShownTotalText(report.total, true, true), "2,07");
}

// Two values that fit alone but not together: each row shows its value, the total is not
// available rather than wrapped or shown without one of them.
TEST(InstantReport, AValueThatWouldCarryTheTotalPastTheRangeMakesItNotAvailable)
{
    const InstantReport report = InstantReportOf(
        {{"H1", "EUR", 1, "90000000000000000"}, {"H2", "EUR", 1, "90000000000000000"}}, TextArray({"EUR"}), {1.0});
    EXPECT_EQ(InstantReportValueText(report.rows[0].principalValue, true), "90000000000000000,00");
    EXPECT_EQ(InstantReportValueText(report.rows[1].principalValue, true), "90000000000000000,00");
    EXPECT_EQ(ShownTotalText(report.total, true, true), "not available");
}

// Each case by hand: quantity x quote cut to the cent, then x the rate cut to the cent.
TEST(ShareValue, CutToTheCentInEachCurrency)
{
    const struct {
        const char* name;
        int32_t quantity;
        std::optional<double> quote, rate;
        std::optional<int64_t> own, principal; // cents
    } cases[] = {
        {"exact", 3, 12.5, 0.9, 3750, 3375},
        {"a cent of 0.29 kept", 1, 0.29, 1.0, 29, 29},
        {"cut, not rounded", 3, 12.345, 1.0, 3703, 3703},
        {"converted from the unrounded value", 3, 0.333, 0.9, 99, 89},
        {"zero quantity", 0, 3.1, 1.0, 0, 0},
        {"largest holding", 999999, 99999.99, 1.0, INT64_C(9999989000001), INT64_C(9999989000001)},
        {"no quote", 5, std::nullopt, 1.0, std::nullopt, std::nullopt},
        {"no rate", 2, 2.5, std::nullopt, 500, std::nullopt},
        {"past the books", 2000000000, 9999999999.0, 1.0, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const ShareValue value = ValueShare(c.quantity, c.quote, c.rate);
        EXPECT_EQ(value.own ? std::optional<int64_t>(value.own->Cents()) : std::nullopt, c.own) << c.name;
        EXPECT_EQ(value.principal ? std::optional<int64_t>(value.principal->Cents()) : std::nullopt, c.principal)
            << c.name;
    }
}

TEST(ShownTotal, AFigureLeftOutOrASumPastTheBooksIsNotAvailable)
{
    ShownTotal total;
    EXPECT_EQ(total.Text(true, true), "");
    EXPECT_EQ(total.Text(false, false), "0.00");
    total.Add(Money(150));
    total.Add(Money(-25));
    EXPECT_EQ(total.Sum(), Money(125));
    EXPECT_EQ(total.Text(true, true), "1,25");
    total.Add(std::nullopt);
    EXPECT_FALSE(total.Complete());
    EXPECT_EQ(total.Sum(), std::nullopt);
    EXPECT_EQ(total.Text(true, true), "not available");
    total.Add(Money(100)); // stays incomplete
    EXPECT_EQ(total.Text(true, false), "not available");

    ShownTotal past;
    past.Add(Money(INT64_MAX));
    past.Add(Money(1));
    EXPECT_EQ(past.Text(true, true), "not available");
}

TEST(InstantReport, NoShareGivesAnEmptyTotal)
{
    wxArrayString empty;
    std::vector<int32_t> none;
    std::vector<double> noRates;
    std::vector<QuoteTime> noTimes;
    const InstantReport report =
        BuildInstantReport({&empty, &noRates, &empty, &empty, &empty, &none, &noTimes, &empty});
    EXPECT_TRUE(report.rows.empty());
    EXPECT_EQ(ShownTotalText(report.total, true, true), "");
}

TEST(ElementDetail, LineValuesAndTotal)
{
    wxArrayString isin = TextArray({"FR0001", "FR0002", "FR0003"});
    wxArrayString names = TextArray({"A", "B", "C"});
    std::vector<int32_t> quantities = {3, 2, 5};
    wxArrayString quotes = TextArray({"12,5", "0.333", ""});
    const ElementDetail detail = BuildElementDetail({&isin, &names, &quantities, &quotes}, "EUR");
    ASSERT_EQ(detail.rows.size(), 3u);
    EXPECT_EQ(ElementDetailValueText(detail.rows[0].value), "37.50");
    EXPECT_EQ(detail.rows[0].quote, "12,5");
    EXPECT_EQ(detail.rows[0].currency, "EUR");
    // Cut to the cent as every window shows a share's value.
    EXPECT_EQ(ElementDetailValueText(detail.rows[1].value), "0.66");
    EXPECT_EQ(ElementDetailValueText(detail.rows[2].value), "");
    EXPECT_EQ(ShownTotalText(detail.total, false, false), "not available");
    quotes[2] = "0";
    EXPECT_EQ(ShownTotalText(BuildElementDetail({&isin, &names, &quantities, &quotes}, "EUR").total, false, false), "38.16");

    wxArrayString empty;
    std::vector<int32_t> none;
    EXPECT_EQ(ShownTotalText(BuildElementDetail({&empty, &empty, &none, &empty}, "EUR").total, false, false), "0.00");
}

} // namespace
