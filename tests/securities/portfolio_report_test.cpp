// The portfolio report's figures and its recording of the portfolio's value, on a real general base.
#include <gtest/gtest.h>

#include <cmath>

#include <wx/init.h>
#include <wx/translation.h>
#include <wx/wxsqlite3.h>

#include "app/interface_language.h"
#include "securities/portfolio_report.h"
#include "securities/quote_pages.h"
#include "store/general_base.h"
#include "store/text_dates.h"
#include "support/temp_folder.h"

namespace {

// Values hand-made shares and compares the rows, totals and lists of left-out shares with the text
// the report shows, then records values in the StatBourse table of a fresh general base. Share
// lists go through Inputs, which spreads them over the parallel lists ValuePortfolio reads. The
// stamp made by StampOfQuote is the key under which RecordPortfolioValue writes, so the tests of
// quote times and those of recording cover two ends of one path. The last tests check the print
// title, the list of currencies and the day read from each kind of page.
struct Share {
    const char* name;
    const char* pamp;
    int32_t count;
    const char* currency;
    const char* quote;
};

// One index stands for one share in all the lists, so each pass of the loop must add to every one
// of them.
PortfolioInputs Inputs(std::initializer_list<Share> shares)
{
    PortfolioInputs in;
    for (const Share& s : shares) {
        in.names.Add(s.name);
        in.pamps.Add(s.pamp);
        in.counts.push_back(s.count);
        in.currencies.Add(s.currency);
        in.quotes.Add(s.quote);
        in.quoteTimes.push_back(QuoteTime{CivilDate{2025, 3, 7}, "11h15", "EDT"});
    }
    // Needs the currencies filled by the loop above; the rates below follow the order of this
    // list, not that of the shares.
    in.rateCurrencies = DistinctCurrencies(in.currencies);
    // EUR is the principal currency at 1.0 and USD is worth 0.9. Another currency, such as GBP,
    // still gets an entry without a value, which keeps rates aligned with rateCurrencies.
    for (const wxString& currency : in.rateCurrencies)
        in.rates.push_back(currency == "EUR" ? 1.0 : currency == "USD" ? std::optional<double>(0.9) : std::nullopt);
    return in;
}

TEST(PortfolioValuation, ValuesProfitsAndTotals)
{
    struct Case {
        Share share;
        const char* value;
        const char* converted;
        const char* profitOrLoss;
        bool loss;
    };
    // Why the cuts matter: C's profit is 10.129 - 20 = -9.871, cut toward zero to -9,87. For D,
    // 0.29 x 100 gives 28.999999999999996 in doubles, so a plain cut would lose a cent and show
    // 0,28. E's 10 - 10.004 = -0.004 is cut to zero, and its loss flag has to agree with the text
    // shown.
    const Case cases[] = {
        // 3 x 12.5 = 37.5; at 0.9: 33.75, cost 3 x 10 = 30 -> (37.5 - 30) x 0.9 = 6.75
        {{"A", "10.000000", 3, "USD", "12,5"}, "37,50", "33,75", "6,75", false},
        // Principal currency: the same amount twice; bought at the quote: 0, blue
        {{"B", "12.5", 3, "EUR", "12,5"}, "37,50", "37,50", "0,00", false},
        // Below its cost: red; amounts cut to two decimals, not rounded
        {{"C", "20.00", 1, "EUR", "10,129"}, "10,12", "10,12", "-9,87", true},
        // 0.29 is no exact double: its cent is kept
        {{"D", "0", 1, "EUR", "0,29"}, "0,29", "0,29", "0,29", false},
        // A loss below the cent shows as no loss, never as "-0,00"
        {{"E", "10.004", 1, "EUR", "10"}, "10,00", "10,00", "0,00", false},
    };
    for (const Case& c : cases) {
        const PortfolioValuation v = ValuePortfolio(Inputs({c.share}));
        // An assertion that ends the test, since the lines below read rows[0].
        ASSERT_EQ(v.rows.size(), 1u);
        EXPECT_TRUE(v.rows[0].value && v.rows[0].converted) << c.share.name;
        EXPECT_EQ(PortfolioCellText(v.rows[0].value, true), c.value) << c.share.name;
        EXPECT_EQ(PortfolioCellText(v.rows[0].converted, true), c.converted) << c.share.name;
        EXPECT_EQ(PortfolioCellText(v.rows[0].profitOrLoss, true), c.profitOrLoss) << c.share.name;
        EXPECT_EQ(v.rows[0].loss, c.loss) << c.share.name;
        EXPECT_TRUE(v.missing.empty());
    }

    const PortfolioValuation all = ValuePortfolio(Inputs(
        {{"A", "10.000000", 3, "USD", "12,5"}, {"B", "12.5", 3, "EUR", "12,5"}, {"C", "20.00", 1, "EUR", "10,129"}}));
    // The totals add the rows as shown: 33,75 + 37,50 + 10,12; 6,75 + 0,00 - 9,87.
    EXPECT_EQ(all.totalValue, Money(8137));
    // Money counts cents, so 8137 is 81.37. With false the text has a decimal point, where true
    // gives the comma seen in the cells above.
    EXPECT_EQ(PortfolioTotalText(all.totalValue, false), "81.37");
    EXPECT_EQ(PortfolioTotalText(all.totalProfitOrLoss, false), "-3.12");
    EXPECT_TRUE(all.totalLoss);
}

TEST(PortfolioValuation, MissingQuoteOrRateIsNamedAndLeftOut)
{
    // GBP has no rate; D's page gave no quote.
    const PortfolioValuation v = ValuePortfolio(Inputs(
        {{"A", "10", 2, "EUR", "11"}, {"D", "5", 4, "EUR", ""}, {"G", "1", 10, "GBP", "2,5"}}));
    EXPECT_TRUE(v.rows[0].converted);
    // D fails at its quote and has no value at all. G gets as far as 10 x 2,5 = 25,00 in its own
    // currency, and only the conversion is absent.
    EXPECT_FALSE(v.rows[1].value);
    EXPECT_EQ(PortfolioCellText(v.rows[1].value, true), "");
    EXPECT_TRUE(v.rows[2].value);
    EXPECT_FALSE(v.rows[2].converted);
    EXPECT_EQ(PortfolioCellText(v.rows[2].value, true), "25,00");
    EXPECT_EQ(PortfolioCellText(v.rows[2].converted, true), "");
    // Both causes end in one list, in the order of the rows.
    EXPECT_EQ(MissingSharesText(v.missing), "D, G");
    // A's 22,00 alone would read as the portfolio's worth.
    EXPECT_FALSE(v.complete);
    EXPECT_EQ(PortfolioTotalText(v.totalValue, true), "not available");
    EXPECT_EQ(PortfolioTotalText(v.totalProfitOrLoss, true), "not available");
}

TEST(PortfolioValuation, RecordedValueTruncatesTowardZero)
{
    // Cents become whole units with the fraction dropped: -1234.99 gives -1234, not -1235, and 50
    // cents give 0. The last two amounts show that the count goes past 32 bits and that the
    // largest Money converts without overflow.
    EXPECT_EQ(RecordedValue(Money(123499)).Count(), 1234);
    EXPECT_EQ(RecordedValue(Money(-123499)).Count(), -1234);
    EXPECT_EQ(RecordedValue(Money(50)).Count(), 0);
    EXPECT_EQ(RecordedValue(Money(500000000070)).Count(), INT64_C(5000000000));
    EXPECT_EQ(RecordedValue(Money(INT64_MAX)).Count(), INT64_C(92233720368547758));
}

// A quote that is no figure the books can read is a missing quote; a quote read whose value passes
// what the books hold is told as such, not as a missing quote.
TEST(PortfolioValuation, HugeOrNegativeQuotesAreMissingQuotesAndHugeValuesTooLarge)
{
    // Amounts are held as 64-bit cents, at most about 9.22e18. V is worth about 2e19 units, far
    // past that. P is worth only 2, but its cost of 2 x 9e16 units is 1.8e19 cents. W has no rate,
    // so it is named as missing although its value is huge too.
    const struct {
        const char* name;
        Share share;
        bool tooLarge;
    } cases[] = {
        {"negative", {"N", "10", 2, "EUR", "-5,5"}, false},
        {"huge quote", {"H", "10", 1, "EUR", "99999999999999999999"}, false},
        // Each figure fits; their product does not.
        {"huge value", {"V", "10", 2000000000, "EUR", "9999999999"}, true},
        // The value fits; the profit over a huge average cost does not.
        {"huge profit", {"P", "90000000000000000", 2, "EUR", "1"}, true},
        {"no number", {"X", "10", 1, "EUR", "1.2.3"}, false},
        {"huge value, no rate", {"W", "10", 2000000000, "GBP", "9999999999"}, false},
    };
    for (const auto& c : cases) {
        // A is a good share in each case, which shows that one bad row is enough to withhold the
        // total.
        const PortfolioValuation v = ValuePortfolio(Inputs({{"A", "10", 2, "EUR", "11"}, c.share}));
        EXPECT_FALSE(v.rows[1].value && v.rows[1].converted) << c.name;
        // Holds for P as well: a profit that does not fit empties the converted cell even though
        // the value alone would fit.
        EXPECT_EQ(PortfolioCellText(v.rows[1].converted, true), "") << c.name;
        EXPECT_EQ(MissingSharesText(v.missing), c.tooLarge ? "" : c.share.name) << c.name;
        EXPECT_EQ(MissingSharesText(v.tooLarge), c.tooLarge ? c.share.name : "") << c.name;
        EXPECT_EQ(PortfolioTotalText(v.totalValue, true), "not available") << c.name;
    }
}

// Each share's value fits; together they pass what the books hold: each row shows its figures,
// the totals are not available, never wrapped nor shown without one of them.
TEST(PortfolioValuation, SharesPastTheTotalsRangeMakeThemNotAvailable)
{
    // 9e16 units are 9e18 cents, just under the 64-bit limit of about 9.22e18; two of them make
    // 1.8e19. With a cost of 0 the profit equals the value, so both totals go out of range.
    const PortfolioValuation v = ValuePortfolio(Inputs({{"A", "10", 2, "EUR", "11"},
                                                        {"H1", "0", 1, "EUR", "90000000000000000"},
                                                        {"H2", "0", 1, "EUR", "90000000000000000"}}));
    EXPECT_TRUE(v.rows[1].converted);
    EXPECT_EQ(PortfolioCellText(v.rows[1].converted, true), "90000000000000000,00");
    EXPECT_TRUE(v.rows[2].converted);
    EXPECT_EQ(PortfolioCellText(v.rows[2].converted, true), "90000000000000000,00");
    // No single share is at fault here, so none is named and only complete tells that the totals
    // cannot be shown.
    EXPECT_TRUE(v.missing.empty());
    EXPECT_FALSE(v.complete);
    EXPECT_EQ(PortfolioTotalText(v.totalValue, true), "not available");
    EXPECT_EQ(PortfolioTotalText(v.totalProfitOrLoss, true), "not available");
}

TEST(PortfolioValuation, StampOfTheQuotes)
{
    struct Case {
        const char* quoteDate;
        const char* timeOfDay;
        bool valid;
        const char* time;
    };
    const Case cases[] = {
        {"2025-03-07", "11h15", true, "11h15"},
        {"2024-10-25", "17:35", true, "17:35"},
        {"2025-03-07", "", true, ""},
        {"2025-03-07", "1h5", false, ""},
        {"2025-03-07", "24:00", false, ""},
        {"2025-03-07", "11x15", false, ""},
        {"", "11h15", false, ""},
        {"2025-02-31", "11h15", false, ""},
        {"2025-3-7", "11h15", false, ""},
    };
    for (const Case& c : cases) {
        // A quote date that is empty, not a calendar day or not zero-padded gives no stamp. An
        // empty time is accepted, but a malformed one such as "1h5" or "24:00" voids the whole
        // stamp, even with a good date.
        const std::optional<PortfolioStamp> stamp =
            StampOfQuote(QuoteTime{ReadStoredDate(c.quoteDate), c.timeOfDay, "EDT"});
        ASSERT_EQ(stamp.has_value(), c.valid) << c.timeOfDay << " " << c.quoteDate;
        if (stamp) {
            EXPECT_EQ(StoredDate(stamp->date), c.quoteDate);
            // The time keeps its page's own separator, 'h' or ':', and is not brought to one form.
            EXPECT_EQ(stamp->time, c.time);
        }
    }
}

// GoogleTest makes a new fixture for each test, so each starts with its own folder and an empty
// StatBourse.
class PortfolioRecord : public ::testing::Test {
protected:
    void SetUp() override
    {
        general.Open(folder.File("Ravelund.db"));
        CreateGeneralBaseTables(general);
    }
    // Sorted by the key, so the text does not depend on the order of insertion; an empty time
    // comes first within its day. An empty table gives "".
    wxString Rows()
    {
        wxSQLite3ResultSet rows =
            general.ExecuteQuery("SELECT DateValeur, HeureValeur, Valeur FROM StatBourse ORDER BY DateValeur, HeureValeur");
        wxString text;
        while (rows.NextRow())
            text += rows.GetAsString(0) + "," + rows.GetAsString(1) + "," + rows.GetAsString(2) + "|";
        return text;
    }
    // Declared before general so that it is destroyed after it: the base is closed while its
    // folder still stands.
    TempFolder folder;
    wxSQLite3Database general;
};

TEST_F(PortfolioRecord, OneRowPerQuoteDateAndTime)
{
    const PortfolioStamp stamp{CivilDate{2025, 3, 7}, "11h15"};
    EXPECT_TRUE(RecordPortfolioValue(general, stamp, RecordedValue(Money(123499))));
    // Same date and time as the row above: the call returns false and the first value, 1234,
    // stays. The next call has the same day with an empty time, which is a different key, so it
    // adds a row.
    EXPECT_FALSE(RecordPortfolioValue(general, stamp, WholeUnits(999)));
    EXPECT_TRUE(RecordPortfolioValue(general, PortfolioStamp{CivilDate{2025, 3, 7}, ""}, RecordedValue(Money(-123499))));
    // Autocommit is on when no transaction is open; this must also hold after the refused
    // recording.
    EXPECT_FALSE(general.GetAutoCommit() == false) << "no transaction left open";
    EXPECT_EQ(Rows(), "2025-03-07,,-1234|2025-03-07,11h15,1234|");
}

TEST_F(PortfolioRecord, AQuoteTextCannotReachTheStatement)
{
    // This time would end a string literal if pasted into SQL. It has to be stored as plain text:
    // the write succeeds and the table is still there.
    const PortfolioStamp stamp{CivilDate{2025, 3, 7}, "1'); DROP TABLE StatBourse; --"};
    EXPECT_TRUE(RecordPortfolioValue(general, stamp, WholeUnits(5)));
    EXPECT_TRUE(general.TableExists("StatBourse"));
}

TEST_F(PortfolioRecord, AFailedWriteLeavesNothing)
{
    // Makes SQLite refuse the insert. ABORT undoes the statement but leaves an open transaction
    // open, so the autocommit check below proves that the failed call ended its own.
    general.ExecuteUpdate("CREATE TRIGGER refuse BEFORE INSERT ON StatBourse BEGIN SELECT RAISE(ABORT, 'no'); END");
    EXPECT_THROW(RecordPortfolioValue(general, PortfolioStamp{CivilDate{2025, 3, 7}, "11h15"}, WholeUnits(5)), wxSQLite3Exception);
    EXPECT_TRUE(general.GetAutoCommit());
    EXPECT_EQ(Rows(), "");
}

TEST_F(PortfolioRecord, UnderTheFrenchCatalogueTheDateIsValid)
{
    // Comes before the language set-up, which needs wxWidgets initialised, and as the first local
    // it is also destroyed last.
    wxInitializer initializer;
    InterfaceLanguage french = SetUpInterfaceLanguage(RAVELUND_PROGRAM_DIR, wxLANGUAGE_FRENCH);
    ASSERT_TRUE(french.catalogueLoaded);
    const PageQuote page = ParseEuronextPage("ALPHA\nCotation du 10/02/2025 - 17:35\nVariation +1,20 % 45,67 EUR\n");
    // The shown month is the catalogue's, which the English month reader does not know.
    EXPECT_EQ(ShownQuoteTime(page.quoteTime), wxString::FromUTF8("10 F\xC3\xA9v 2025 17:35 CET"));
    // The shown text cannot be turned back into a date under this catalogue, so the stored date
    // has to come from quoteTime.day.
    EXPECT_EQ(MonthNameDateToIso(ShownQuoteTime(page.quoteTime)), "");
    EXPECT_EQ(page.quoteTime.day ? StoredDate(*page.quoteTime.day) : wxString(), "2025-02-10");
    // "Juin" and "Juillet" both begin "Jui": each is told apart by its own abbreviation.
    const struct {
        const char* text;
        const char* shown; // UTF-8
    } pages[] = {
        {"Cotation du 02/06/2025 - 09:05 +0,5 % 12,50", "02 Jun 2025 09:05 CET"},
        {"Cotation du 01/07/2025 - 10:00 +0,5 % 12,50", "01 Jul 2025 10:00 CET"},
        {"Cotation du 15/08/2025 - 10:00 +0,5 % 12,50", "15 Ao\xC3\xBB 2025 10:00 CET"},
    };
    for (const auto& p : pages)
        EXPECT_EQ(ShownQuoteTime(ParseEuronextPage(p.text).quoteTime), wxString::FromUTF8(p.shown)) << p.text;
    // This site writes the month first, so 07/01 is 1 July, and 02:10 PM is shown as 14h10.
    EXPECT_EQ(ShownQuoteTime(ParseGeneralQuotePage("COMPANY INFO\n1.5 As of 02:10 PM EDT 07/01/2025").quoteTime),
              "01 Jul 2025 14h10 EDT");
    const std::optional<PortfolioStamp> stamp = StampOfQuote(page.quoteTime);
    ASSERT_TRUE(stamp.has_value());
    EXPECT_TRUE(RecordPortfolioValue(general, *stamp, WholeUnits(46)));
    // The stamp carries the time without its zone: "CET" is shown but not stored.
    EXPECT_EQ(Rows(), "2025-02-10,17:35,46|");
    french.locale.reset();
}

TEST(PortfolioReportTexts, PrintTitleNamesTheQuotes)
{
    EXPECT_EQ(PortfolioPrintTitle(QuoteTime{CivilDate{2025, 3, 7}, "11h15", "EDT"}),
              "Shares portfolio?Quotes of 07 Mar 2025 11h15 EDT");
    EXPECT_EQ(PortfolioPrintTitle(QuoteTime{CivilDate{2025, 3, 7}, "", ""}), "Shares portfolio?Quotes of 07 Mar 2025");
    // Without a day the title keeps its trailing blank.
    EXPECT_EQ(PortfolioPrintTitle(QuoteTime()), "Shares portfolio?Quotes of ");
    wxArrayString currencies;
    for (const char* c : {"USD", "EUR", "USD", "usd", "EUR"})
        currencies.Add(c);
    const wxArrayString distinct = DistinctCurrencies(currencies);
    // Each currency is kept once, at its first appearance. Case counts, so "usd" is a currency
    // apart from "USD".
    ASSERT_EQ(distinct.size(), 3u);
    EXPECT_EQ(distinct[0], "USD");
    EXPECT_EQ(distinct[1], "EUR");
    EXPECT_EQ(distinct[2], "usd");
}

} // namespace

namespace {

TEST(QuoteDates, EachPageGivesItsQuoteDayInIsoForm)
{
    struct Case {
        bool euronext;
        const char* text;
        const char* date;
    };
    const Case cases[] = {
        {false, "COMPANY INFO\n98.20\nAs of 12:05 PM EDT 03/07/2025", "2025-03-07"},
        {false, "COMPANY INFO\n98.20\nAs of 03/07/2025", "2025-03-07"},
        {false, "COMPANY INFO\n98.20\nAs of 13/45/2025", ""},
        {true, "X\nCotation du 02/06/2025 - 09:05\nVariation -0,50 % 1,5 EUR", "2025-06-02"},
        {true, "X\nCotation du 31/02/2025 - 09:05\nVariation -0,50 % 1,5 EUR", ""},
    };
    for (const Case& c : cases) {
        // The same digits read differently by site: 02/06/2025 is 2 June on a Euronext page, while
        // 03/07/2025 is 7 March on a general one. A day that does not exist, such as 31/02, leaves
        // quoteTime.day unset, compared here as "".
        const PageQuote page = c.euronext ? ParseEuronextPage(c.text) : ParseGeneralQuotePage(c.text);
        EXPECT_EQ(page.quoteTime.day ? StoredDate(*page.quoteTime.day) : wxString(), c.date) << c.text;
    }
}

} // namespace
