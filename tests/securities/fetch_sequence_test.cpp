// The order of work of quote and exchange-rate fetches: which page comes next and what is kept.
#include <gtest/gtest.h>

#include "securities/fetch_sequence.h"
#include "securities/quote_pages.h"

namespace {

// Drives the share quote and exchange rate sequences by hand, with literal page texts in place of
// a browser, and checks the step returned, the next address and the results kept. A skip call
// first passes the items that need or can have no page; the text of a page, a failed load or a
// decision to give up then moves the sequence on. Results stay aligned with the input lists, so an
// item without a result leaves an empty place instead of shifting the later ones.
const wxString kEuronext = "https://euronext.test";
const wxString kGeneral = "https://quotes.test";

// The four lists are parallel, matched by index, and the tests depend on their order. Share 0 is
// the Euronext one and has only an ISIN; shares 1 and 2 go to the general site and have only an
// exchange code. The empty strings keep the indexes in step.
ShareQuoteInputs ThreeShares()
{
    ShareQuoteInputs inputs;
    for (const char* name : {"ALPHA BETA", "GAMMA", "DELTA"})
        inputs.names.Add(name);
    for (const char* exchange : {"Euronext", "NYSE", "NASDAQ"})
        inputs.exchanges.Add(exchange);
    for (const char* isin : {"FR0000000001", "", ""})
        inputs.isinCodes.Add(isin);
    for (const char* code : {"", "XYZ:US", "DLT:US"})
        inputs.exchangeCodes.Add(code);
    return inputs;
}

// The two pages write numbers and dates differently: here a decimal comma and day first, on the
// general page a decimal point, a thousands comma and month first. Neither is accepted for a share
// of the other site.
const char* const kEuronextPage = "Cotation du 25/10/2024 - 17:35 +1 % 45,67 EUR";
const char* const kGeneralPage = "COMPANY INFO\n1,234.50 As of 11:15 AM EDT 03/07/2025";

TEST(ShareQuoteSequence, NormalModeReadsEveryShareAndGivesUpOnlyTheSilentOne)
{
    ShareQuoteSequence sequence(ThreeShares(), false, kEuronext, kGeneral);
    EXPECT_EQ(sequence.SkipUnreachable(), PageStep::Next);
    // The address joins the name in lower case, its space turned into a hyphen, to the ISIN: ALPHA
    // BETA gives alpha-beta-FR0000000001.
    EXPECT_EQ(sequence.CurrentUrl(), "https://euronext.test/actions/cours/alpha-beta-FR0000000001,FR.html");
    // NoMarker leaves the sequence on the same share, so a page still loading can be read again.
    EXPECT_EQ(sequence.OnPageText(""), PageStep::NoMarker);
    // The general site's page is no Euronext page: read again, nothing moves.
    EXPECT_EQ(sequence.OnPageText(kGeneralPage), PageStep::NoMarker);
    EXPECT_EQ(sequence.Index(), 0u);
    EXPECT_EQ(sequence.OnPageText(kEuronextPage), PageStep::Next);
    EXPECT_EQ(sequence.CurrentUrl(), "https://quotes.test/quote/XYZ:US");
    EXPECT_EQ(sequence.OnPageText("loading"), PageStep::NoMarker);
    // Giving up moves past GAMMA and stores nothing, so its quote and time stay empty.
    EXPECT_EQ(sequence.GiveUpItem(), PageStep::Next);
    EXPECT_EQ(sequence.CurrentUrl(), "https://quotes.test/quote/DLT:US");
    EXPECT_EQ(sequence.OnPageText(kGeneralPage), PageStep::Finished);
    EXPECT_TRUE(sequence.Finished());
    // A page that arrives after the end is harmless: the answer is still Finished and no fourth
    // quote is added.
    EXPECT_EQ(sequence.OnPageText(kGeneralPage), PageStep::Finished);

    ASSERT_EQ(sequence.Quotes().size(), 3u);
    EXPECT_EQ(sequence.Quotes()[0], "45,67");
    EXPECT_EQ(ShownQuoteTime(sequence.QuoteTimes()[0]), "25 Oct 2024 17:35 CET");
    EXPECT_EQ(sequence.Quotes()[1], "");
    EXPECT_EQ(ShownQuoteTime(sequence.QuoteTimes()[1]), "");
    // The general page's 1,234.50 is kept without its thousands comma and with a decimal comma, as
    // the Euronext quotes are.
    EXPECT_EQ(sequence.Quotes()[2], "1234,50");
    EXPECT_EQ(ShownQuoteTime(sequence.QuoteTimes()[2]), "07 Mar 2025 11h15 EDT");
    // Found belongs to validation: it stays false here although two quotes were read.
    EXPECT_FALSE(sequence.Found());
    EXPECT_EQ(sequence.Message(), "");
}

TEST(ShareQuoteSequence, ValidationEndsAtTheFirstMarker)
{
    ShareQuoteSequence sequence(ThreeShares(), true, kEuronext, kGeneral);
    EXPECT_EQ(sequence.SkipUnreachable(), PageStep::Next);
    EXPECT_EQ(sequence.OnPageText("Page not found"), PageStep::NoMarker);
    EXPECT_FALSE(sequence.Found());
    EXPECT_EQ(sequence.Quotes()[0], "");
    // The same page gave Next in normal mode; validation stops on share 0 with two shares left.
    EXPECT_EQ(sequence.OnPageText(kEuronextPage), PageStep::Finished);
    EXPECT_TRUE(sequence.Found());
    // Validation keeps the word FOUND where a report keeps the price, and no quote time.
    EXPECT_EQ(sequence.Quotes()[0], "FOUND");
    EXPECT_EQ(ShownQuoteTime(sequence.QuoteTimes()[0]), "");
}

// A site without address, and what the configuration says of it.
QuoteSite Unset(const char* missing)
{
    QuoteSite site;
    site.missing = missing;
    return site;
}

TEST(ShareQuoteSequence, SharesOfAnUnsetSiteAreSkippedSayingWhereItIsSet)
{
    ShareQuoteSequence sequence(ThreeShares(), false, Unset("set the Euronext site there"), kGeneral);
    EXPECT_EQ(sequence.SkipUnreachable(), PageStep::Next);
    // Only share 0 needs Euronext, so the skip stops at share 1, and the message is kept although
    // the fetch goes on.
    EXPECT_EQ(sequence.Index(), 1u);
    EXPECT_EQ(sequence.Message(), "set the Euronext site there");

    ShareQuoteInputs general = ThreeShares();
    // With share 0 moved to NYSE all three shares need the general site, so leaving that one unset
    // leaves nothing to fetch.
    general.exchanges[0] = "NYSE";
    ShareQuoteSequence validation(general, true, kEuronext, Unset("set the general site there"));
    EXPECT_EQ(validation.SkipUnreachable(), PageStep::Finished);
    EXPECT_FALSE(validation.Found());
    EXPECT_EQ(validation.Message(), "set the general site there");

    // Nothing said of the site: the plain message.
    ShareQuoteSequence bare(general, true, kEuronext, QuoteSite());
    EXPECT_EQ(bare.SkipUnreachable(), PageStep::Finished);
    EXPECT_EQ(bare.Message(), NoQuoteSiteMessage());

    // Short lists are read as empty codes, not past their end.
    ShareQuoteInputs shortLists;
    shortLists.names.Add("ALPHA");
    ShareQuoteSequence lone(shortLists, false, kEuronext, kGeneral);
    // With no exchange listed the share falls to the general site, and its missing code leaves the
    // address ending at the slash.
    EXPECT_EQ(lone.CurrentUrl(), "https://quotes.test/quote/");
}

// A page loaded and read without the share: a validation ends saying the page lacks it (not that
// the site never answered); a report gives that share up quietly and goes on.
TEST(ShareQuoteSequence, APageWithoutTheShareEndsTheValidationSayingSo)
{
    ShareQuoteSequence validation(ThreeShares(), true, kEuronext, kGeneral);
    EXPECT_EQ(validation.SkipUnreachable(), PageStep::Next);
    EXPECT_EQ(validation.OnPageText("<html>No such share</html>"), PageStep::NoMarker);
    // NoMarker alone never ends the validation; it is this call that settles that the share is not
    // there.
    EXPECT_EQ(validation.NotOnPage(), PageStep::Finished);
    EXPECT_FALSE(validation.Found());
    EXPECT_EQ(validation.Quotes()[0], "");
    EXPECT_EQ(validation.Message(), ShareNotOnPageMessage(kEuronext));

    ShareQuoteSequence report(ThreeShares(), false, kEuronext, kGeneral);
    EXPECT_EQ(report.SkipUnreachable(), PageStep::Next);
    EXPECT_EQ(report.NotOnPage(), PageStep::Next);
    // Unlike a failed load, a share missing from its page leaves a report without a message.
    EXPECT_EQ(report.Message(), "");
    EXPECT_EQ(report.Quotes()[0], "");
}

// A page that cannot be loaded at all (no network, no such host): a validation ends at once saying
// so, a report gives that share up and goes on with the next.
TEST(ShareQuoteSequence, APageNotLoadedEndsTheValidationAndSkipsTheShareOfAReport)
{
    ShareQuoteSequence validation(ThreeShares(), true, kEuronext, kGeneral);
    EXPECT_EQ(validation.SkipUnreachable(), PageStep::Next);
    EXPECT_EQ(validation.LoadFailed(), PageStep::Finished);
    EXPECT_FALSE(validation.Found());
    EXPECT_EQ(validation.Quotes()[0], "");
    EXPECT_EQ(validation.Message(), PageNotLoadedMessage(kEuronext));

    ShareQuoteSequence report(ThreeShares(), false, kEuronext, kGeneral);
    EXPECT_EQ(report.SkipUnreachable(), PageStep::Next);
    EXPECT_EQ(report.OnPageText(kEuronextPage), PageStep::Next);
    EXPECT_EQ(report.LoadFailed(), PageStep::Next);
    EXPECT_EQ(report.CurrentUrl(), "https://quotes.test/quote/DLT:US");
    // The message names the site of the share that failed, GAMMA's general one, and outlasts the
    // page read after it.
    EXPECT_EQ(report.Message(), PageNotLoadedMessage(kGeneral));
    EXPECT_EQ(report.OnPageText(kGeneralPage), PageStep::Finished);
    EXPECT_EQ(report.Quotes()[0], "45,67");
    EXPECT_EQ(report.Quotes()[1], "");
    EXPECT_EQ(ShownQuoteTime(report.QuoteTimes()[1]), "");
    EXPECT_EQ(report.Quotes()[2], "1234,50");

    wxArrayString currencies;
    currencies.Add("USD");
    currencies.Add("GBP");
    ExchangeRateSequence rates(currencies, "EUR", kGeneral);
    EXPECT_EQ(rates.SkipWithoutPage(), PageStep::Next);
    EXPECT_EQ(rates.LoadFailed(), PageStep::Next);
    EXPECT_EQ(rates.Message(), PageNotLoadedMessage(kGeneral));
    EXPECT_EQ(rates.CurrentUrl(), "https://quotes.test/quote/GBPEUR:CUR");
    EXPECT_EQ(rates.OnPageText("X-RATE\n\n1.1701\nEUR"), PageStep::Finished);
    ASSERT_EQ(rates.Rates().size(), 2u);
    // A failed rate is an empty optional, not a zero, and GBP keeps its own index 1.
    EXPECT_FALSE(rates.Rates()[0].has_value());
    EXPECT_DOUBLE_EQ(rates.Rates()[1].value(), 1.1701);
}

TEST(ExchangeRateSequence, ThePrincipalCurrencyKeepsRatesAligned)
{
    wxArrayString currencies;
    for (const char* code : {"USD", "EUR", "GBP", "CHF"})
        currencies.Add(code);
    ExchangeRateSequence sequence(currencies, "EUR", kGeneral);
    EXPECT_EQ(sequence.SkipWithoutPage(), PageStep::Next);
    EXPECT_EQ(sequence.CurrentUrl(), "https://quotes.test/quote/USDEUR:CUR");
    EXPECT_EQ(sequence.OnPageText("loading"), PageStep::NoMarker);
    EXPECT_EQ(sequence.OnPageText("X-RATE\n\n0.9234\nEUR"), PageStep::Next);
    // EUR follows USD and needs no page, so the skip is asked again before the address is read,
    // which is then GBP's.
    EXPECT_EQ(sequence.SkipWithoutPage(), PageStep::Next);
    EXPECT_EQ(sequence.CurrentUrl(), "https://quotes.test/quote/GBPEUR:CUR");
    // A page with its marker and no readable rate: no rate, and the fetch goes on.
    EXPECT_EQ(sequence.OnPageText("X-RATE\n\n--- EUR"), PageStep::Next);
    EXPECT_EQ(sequence.CurrentUrl(), "https://quotes.test/quote/CHFEUR:CUR");
    EXPECT_EQ(sequence.GiveUpItem(), PageStep::Finished);

    const auto& rates = sequence.Rates();
    ASSERT_EQ(rates.size(), 4u);
    EXPECT_DOUBLE_EQ(rates[0].value(), 0.9234);
    // The principal currency's rate is 1 without any page, at its own index between USD and GBP.
    EXPECT_DOUBLE_EQ(rates[1].value(), 1.0);
    EXPECT_FALSE(rates[2].has_value());
    EXPECT_FALSE(rates[3].has_value());
}

TEST(ExchangeRateSequence, OnlyThePrincipalOrNoSiteNeedsNoPage)
{
    wxArrayString principal;
    principal.Add("EUR");
    ExchangeRateSequence alone(principal, "EUR", QuoteSite());
    EXPECT_EQ(alone.SkipWithoutPage(), PageStep::Finished);
    ASSERT_EQ(alone.Rates().size(), 1u);
    EXPECT_DOUBLE_EQ(alone.Rates()[0].value(), 1.0);
    // An unset site is no matter when no currency needs a page, so nothing is said of it.
    EXPECT_EQ(alone.Message(), "");

    wxArrayString two;
    two.Add("USD");
    two.Add("EUR");
    ExchangeRateSequence noSite(two, "EUR", Unset("set the general site there"));
    EXPECT_EQ(noSite.SkipWithoutPage(), PageStep::Finished);
    ASSERT_EQ(noSite.Rates().size(), 2u);
    EXPECT_FALSE(noSite.Rates()[0].has_value());
    // USD is passed over for want of a site, yet EUR after it still gets its rate of 1.
    EXPECT_DOUBLE_EQ(noSite.Rates()[1].value(), 1.0);
    EXPECT_EQ(noSite.Message(), "set the general site there");
}

} // namespace
