// Quote and exchange-rate pages: their addresses and the reading of their text.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include "securities/quote_pages.h"
#include "support/temp_folder.h"

namespace {

const wxString kEuronextSite = "https://euronext.test";
const wxString kGeneralSite = "https://quotes.test";

TEST(QuoteUrl, ExchangeChoosesTheSiteAndTheCodes)
{
    struct Case {
        const char* name;
        const char* exchange;
        const char* isin;
        const char* code;
        const char* url;
    } cases[] = {
        {"Alpha Beta", "Euronext", "FR0000000001", "", "https://euronext.test/actions/cours/alpha-beta-FR0000000001,FR.html"},
        {"ALPHA", "Euronext", "fr0000000002", "AL:FP", "https://euronext.test/actions/cours/alpha-fr0000000002,fr.html"},
        // Only "Euronext" as written goes to the Euronext site.
        {"Alpha Beta", "euronext", "FR0000000001", "AB:FP", "https://quotes.test/quote/AB:FP"},
        {"Gamma", "NYSE", "US0000000003", "XYZ:US", "https://quotes.test/quote/XYZ:US"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BuildQuoteUrl(c.name, c.exchange, c.isin, c.code, kEuronextSite, kGeneralSite), c.url) << c.name;
}

// A name with accents and an apostrophe reaches the address encoded once, as UTF-8; a code with
// a '/' or a '?' stays in its part of the address.
TEST(QuoteUrl, NamesAndCodesAreEncodedOnce)
{
    const struct {
        const char* name; // UTF-8
        const char* exchange;
        const char* isin;
        const char* code;
        const char* url;
    } cases[] = {
        {"Soci\xC3\xA9t\xC3\xA9 europ\xC3\xA9" "enne d'\xC3\xA9quipements", "Euronext", "FR0000000009", "",
         "https://euronext.test/actions/cours/soci%C3%A9t%C3%A9-europ%C3%A9enne-d%27%C3%A9quipements-FR0000000009,FR.html"},
        {"Alpha", "NYSE", "", "AB/../x?y#z", "https://quotes.test/quote/AB%2F..%2Fx%3Fy%23z"},
        {"Alpha", "NYSE", "", "M\xC3\xBCnchen R\xC3\xBC:GR", "https://quotes.test/quote/M%C3%BCnchen%20R%C3%BC:GR"},
    };
    for (const auto& c : cases) {
        const wxString url = BuildQuoteUrl(wxString::FromUTF8(c.name), c.exchange, c.isin, wxString::FromUTF8(c.code),
                                           kEuronextSite, kGeneralSite);
        EXPECT_EQ(url, c.url) << c.name;
        for (const wxUniChar ch : url)
            EXPECT_LT(ch.GetValue(), 0x80u) << url;
    }
}

TEST(QuoteUrl, AnUnsetSiteGivesNoAddress)
{
    EXPECT_EQ(BuildQuoteUrl("Alpha", "Euronext", "FR0000000001", "", "", kGeneralSite), "");
    EXPECT_EQ(BuildQuoteUrl("Alpha", "NYSE", "", "XYZ:US", kEuronextSite, ""), "");
    EXPECT_EQ(BuildExchangeRateUrl("", "EUR", "USD"), "");
    EXPECT_EQ(BuildExchangeRateUrl(kGeneralSite, "EUR", "USD"), "https://quotes.test/quote/USDEUR:CUR");
}

TEST(QuoteUrl, TheItemLimitComesFromTheEnvironment)
{
    wxUnsetEnv("RAVELUND_FETCH_ITEM_LIMIT");
    EXPECT_EQ(FetchItemLimitMs(), 20000);
    wxSetEnv("RAVELUND_FETCH_ITEM_LIMIT", "1.5");
    EXPECT_EQ(FetchItemLimitMs(), 1500);
    wxSetEnv("RAVELUND_FETCH_ITEM_LIMIT", "nonsense");
    EXPECT_EQ(FetchItemLimitMs(), 20000);
    wxUnsetEnv("RAVELUND_FETCH_ITEM_LIMIT");
}

// A page's text and what its parser reads from it.
struct PageCase {
    const char* text;
    bool found;
    const char* quote;
    const char* time;
};

void ExpectPages(PageQuote (*parse)(const wxString&), std::initializer_list<PageCase> cases)
{
    for (const PageCase& c : cases) {
        const PageQuote page = parse(wxString::FromUTF8(c.text));
        EXPECT_EQ(page.found, c.found) << c.text;
        EXPECT_EQ(page.quote, c.quote) << c.text;
        EXPECT_EQ(ShownQuoteTime(page.quoteTime), c.time) << c.text;
    }
}

TEST(QuotePage, GeneralSitePages)
{
    ExpectPages(ParseGeneralQuotePage, {
        {"Gamma Corp\nCOMPANY INFO\n1,234.50\nUSD\nAs of 11:15 AM EDT 03/07/2025\n", true, "1234,50",
         "07 Mar 2025 11h15 EDT"},
        {"COMPANY INFO\r\n98.20 As of 12:05 PM EDT 03/07/2025", true, "98,20", "07 Mar 2025 12h05 EDT"},
        {"COMPANY INFO\n45.00 As of 04:00 PM EDT 12/31/2024", true, "45,00", "31 Dec 2024 16h00 EDT"},
        {"COMPANY INFO\n\n7.5 closed. As of 03/07/2025", true, "7,5", "07 Mar 2025"},
        // The day is read month first, whatever its separators.
        {"COMPANY INFO\n7.5 As of 03.07.2025", true, "7,5", "07 Mar 2025"},
        {"COMPANY INFO\n7.5 As of 10:30 AM EDT 12-31-2024", true, "7,5", "31 Dec 2024 10h30 EDT"},
        // A number after three line breaks is not read; the page still has its marker.
        {"COMPANY INFO\n\n\n12.00 As of 03/07/2025", true, "", "07 Mar 2025"},
        // No "As of" after the number: a quote without time.
        {"COMPANY INFO\n12.00 closed", true, "12,00", ""},
        {"company info\n12.00 As of 03/07/2025", false, "", ""},
        // Negative, huge or malformed: a missing quote, the page still has its marker.
        {"COMPANY INFO\n-12.00 As of 03/07/2025", true, "", "07 Mar 2025"},
        {"COMPANY INFO\n99,999,999,999,999,999.00 As of 03/07/2025", true, "", "07 Mar 2025"},
        {"COMPANY INFO\n1.2.3 As of 03/07/2025", true, "", "07 Mar 2025"},
        {"COMPANY INFO\n As of 03/07/2025", true, "", "07 Mar 2025"},
        {"Page not found", false, "", ""},
    });
}

TEST(QuotePage, EuronextSitePages)
{
    ExpectPages(ParseEuronextPage, {
        {"ALPHA BETA\nCotation du 25/10/2024 - 17:35\nVariation +1,20 % 45,67 EUR", true, "45,67",
         "25 Oct 2024 17:35 CET"},
        // A blank before three digits separates thousands: the quote is not cut to its first group.
        {"Cotation du 02/06/2025 - 09:05 +0,5 % 1 234,50", true, "1234,50", "02 Jun 2025 09:05 CET"},
        {"Cotation du 02/06/2025 - 09:05 +0,5 % 1\u00a0234\u202f567,50 EUR", true, "1234567,50", "02 Jun 2025 09:05 CET"},
        {"Cotation du 02/06/2025 - 09:05 +0,5 % 12,50 123 EUR", true, "12,50", "02 Jun 2025 09:05 CET"},
        // What follows "% " must be a quote: a sign, a letter or a number no report can carry is none.
        {"Cotation du 02/06/2025 - 09:05 +0,5 % -5,5 EUR", true, "", "02 Jun 2025 09:05 CET"},
        {"Cotation du 02/06/2025 - 09:05 +0,5 % x5,5 EUR", true, "", "02 Jun 2025 09:05 CET"},
        {"Cotation du 02/06/2025 - 09:05 +0,5 % 99999999999999999999 EUR", true, "", "02 Jun 2025 09:05 CET"},
        {"Cotation du 02/06/2025 - 09:05 +0,5 % 1,2,3 EUR", true, "", "02 Jun 2025 09:05 CET"},
        {"Cotation du 02/06/2025 - 09:05 +0,5 % ", true, "", "02 Jun 2025 09:05 CET"},
        {"Cotation du 01/07/2025 - 10:00 -2 % 12.3x", true, "12.3", "01 Jul 2025 10:00 CET"},
        // No "% " after the date: no quote.
        {"Cotation du 01/07/2025 - 10:00 closed", true, "", "01 Jul 2025 10:00 CET"},
        {"Cotation du ", true, "", ""},
        {"Cotation du 25/10/2024 - 1", true, "", ""},
        {"Cotation du\n25/10/2024", false, "", ""},
    });
    // The exchange chooses the parser as it chooses the site.
    EXPECT_TRUE(ParseQuotePage("Euronext", "Cotation du 25/10/2024 - 17:35 x % 1,5").found);
    EXPECT_FALSE(ParseQuotePage("euronext", "Cotation du 25/10/2024 - 17:35 x % 1,5").found);
}

// A page whose day is no calendar day gives no quote time, on either site.
TEST(QuotePage, ADayThatIsNoDateGivesNoTime)
{
    for (const char* text : {"Cotation du 07/13/2025 - 17:35 % 1,5", "Cotation du 31/02/2025 - 17:35 % 1,5",
                             "Cotation du xx/03/2025 - 17:35 % 1,5"}) {
        const PageQuote page = ParseEuronextPage(text);
        EXPECT_FALSE(page.quoteTime.day) << text;
        EXPECT_EQ(ShownQuoteTime(page.quoteTime), "") << text;
    }
    for (const char* text : {"COMPANY INFO\n1.5 As of 11:15 AM EDT 13/07/2025", "COMPANY INFO\n1.5 As of 02/30/2025"}) {
        const PageQuote page = ParseGeneralQuotePage(text);
        EXPECT_FALSE(page.quoteTime.day) << text;
        EXPECT_EQ(ShownQuoteTime(page.quoteTime), "") << text;
    }
}

TEST(RatePage, TheRateAfterItsMarker)
{
    struct Case {
        const char* text;
        std::optional<double> rate;
    } cases[] = {
        {"USD to EUR\nX-RATE\n\n0.9234\nEUR per USD", 0.9234},
        {"X-RATE: 1.0850 EUR", 1.085},
        // No principal code after the marker: the number runs to the page's end.
        {"X-RATE\n\n1.25", 1.25},
        {"X-RATE\n\n1.25\nclosed", 1.25},
        {"X-RATE\n\nn/a EUR", std::nullopt},
        {"X-RATE\n\n0.0000 EUR", std::nullopt},
        {"X-RATE", std::nullopt},
        {"no marker 0.92 EUR", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<double> rate = ParseExchangeRatePage(wxString::FromUTF8(c.text), "EUR");
        ASSERT_EQ(rate.has_value(), c.rate.has_value()) << c.text;
        if (rate) {
            EXPECT_DOUBLE_EQ(*rate, *c.rate) << c.text;
        }
    }
}

// Every malformed sample is read without a fault, by every reader.
TEST(QuotePage, MalformedSamplesGiveNoFault)
{
    const wxString folder = wxString(RAVELUND_TESTS_DIR) + "/securities/data/malformed";
    wxArrayString files;
    wxDir::GetAllFiles(folder, &files, "*.txt");
    ASSERT_FALSE(files.empty());
    for (const wxString& file : files) {
        const wxString text = wxString::FromUTF8(ReadFileBytes(file));
        ParseEuronextPage(text);
        ParseGeneralQuotePage(text);
        const std::optional<double> rate = ParseExchangeRatePage(text, "EUR");
        if (rate) {
            EXPECT_TRUE(std::isfinite(*rate) && *rate > 0) << file;
        }
    }
}

} // namespace
