// Quote and exchange-rate fetches in a real browser view, on pages served from fixture folders.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>
#include <wx/webview.h>
#include <wx/weakref.h>

#include "securities/GetExchangeRate.h"
#include "securities/GetShareQuote.h"
#include "securities/quote_pages.h"
#include "securities/quote_sites.h"
#include "securities/securities_window_support.h"
#include "support/WaitFor.h"
#include "support/WindowParts.h"
#include "support/local_http_server.h"
#include "support/temp_folder.h"

namespace {

// The window that owns a fetch and receives its results.
class Owner : public wxFrame {
public:
    Owner() : wxFrame(nullptr, wxID_ANY, "owner")
    {
        Bind(EVT_SHARE_QUOTES_FETCHED, [this](WebFetchEvent& event) { result = event; });
        Bind(EVT_EXCHANGE_RATES_FETCHED, [this](WebFetchEvent& event) { result = event; });
    }
    std::optional<WebFetchEvent> result;
};

class FetchWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        wxSetEnv("RAVELUND_EURONEXT_SITE", SiteFolder("euronext"));
        wxSetEnv("RAVELUND_QUOTE_SITE", SiteFolder("quotes"));
        // No item limit a slow machine could reach: a test that needs the limit sets a short one for
        // an item that nothing else can end.
        wxSetEnv("RAVELUND_FETCH_ITEM_LIMIT", kUnreachableLimit);
        owner = new Owner;
    }
    void TearDown() override
    {
        owner->Destroy();
        ProcessPendingEvents();
        wxUnsetEnv("RAVELUND_EURONEXT_SITE");
        wxUnsetEnv("RAVELUND_QUOTE_SITE");
        wxUnsetEnv("RAVELUND_FETCH_ITEM_LIMIT");
    }

    // Seconds, under the program's own bound on the setting.
    static constexpr const char* kUnreachableLimit = "3000";
    // The browser starts with the first page: seconds on an idle machine, far more on a busy one.
    static constexpr int kFetchDeadlineMs = 6 * kWaitDeadlineMs;

    // The browser view a fetch loads its pages in, once its first page is asked for.
    static wxWebView* ViewOf(wxWindow* fetch) { return PartNamed<wxWebView>(fetch, wxWebViewNameStr); }

    // What the browser view of a fetch was asked to visit and what it loaded, as it goes.
    struct Visits {
        std::vector<wxString> asked;
        std::vector<wxString> loaded;
        bool Asked(const wxString& url) const { return std::find(asked.begin(), asked.end(), url) != asked.end(); }
        bool Loaded(const wxString& url) const { return std::find(loaded.begin(), loaded.end(), url) != loaded.end(); }
    };
    // Watches the fetch's view without taking the events from the fetch's own handlers.
    static std::shared_ptr<Visits> Watch(wxWindow* fetch)
    {
        auto visits = std::make_shared<Visits>();
        wxWebView* view = ViewOf(fetch);
        if (!view)
            return visits;
        view->Bind(wxEVT_WEBVIEW_NAVIGATING, [visits](wxWebViewEvent& event) {
            visits->asked.push_back(event.GetURL());
            event.Skip();
        });
        view->Bind(wxEVT_WEBVIEW_LOADED, [visits](wxWebViewEvent& event) {
            visits->loaded.push_back(event.GetURL());
            event.Skip();
        });
        return visits;
    }

    bool WaitForResult(int limitMs = kWaitDeadlineMs)
    {
        return WaitFor([&] { return owner->result.has_value(); }, limitMs);
    }

    static ShareQuoteInputs Shares(std::initializer_list<std::array<const char*, 4>> rows)
    {
        ShareQuoteInputs inputs;
        for (const auto& row : rows) {
            inputs.names.Add(row[0]);
            inputs.exchanges.Add(row[1]);
            inputs.isinCodes.Add(row[2]);
            inputs.exchangeCodes.Add(row[3]);
        }
        return inputs;
    }

    Owner* owner = nullptr;
};

TEST_F(FetchWindow, ThreeQuotesFromBothSites)
{
    wxWeakRef<GetShareQuote> fetch = new GetShareQuote(owner, "GetShareQuote", wxSize(400, 300));
    fetch->Start(Shares({{"Alpha Beta", "Euronext", "FR0000000001", ""},
                         {"GAMMA", "NYSE", "", "XYZ:US"},
                         {"DELTA", "Euronext", "FR0000000004", ""}}),
                 false);
    EXPECT_FALSE(fetch->IsShown());
    ASSERT_TRUE(WaitForResult(kFetchDeadlineMs));
    const WebFetchEvent& result = *owner->result;
    ASSERT_EQ(result.quotes.size(), 3u);
    EXPECT_EQ(result.quotes[0], "45,67");
    EXPECT_EQ(ShownQuoteTime(result.quoteTimes[0]), "25 Oct 2024 17:35 CET");
    EXPECT_EQ(result.quotes[1], "1234,50");
    EXPECT_EQ(ShownQuoteTime(result.quoteTimes[1]), "07 Mar 2025 11h15 EDT");
    EXPECT_EQ(result.quotes[2], "1234,50");
    EXPECT_EQ(ShownQuoteTime(result.quoteTimes[2]), "02 Jun 2025 09:05 CET");
    EXPECT_EQ(result.message, "");
    EXPECT_TRUE(WaitFor([&] { return !fetch; })) << "the fetch window destroys itself after its last share";
}

// The item limit is read when each item begins: the first item takes the limit set before Start,
// the later ones the limit set after it. Only the item that nothing else can end gets a short one,
// so a slow machine makes the test slower, never wrong.
TEST_F(FetchWindow, APageWithoutMarkerTimesOutAndTheNextShareStillComes)
{
    // Generous: a page that loads slowly on a busy machine still meets the limit, never a marker.
    wxSetEnv("RAVELUND_FETCH_ITEM_LIMIT", "15");
    wxStopWatch watch;
    auto* fetch = new GetShareQuote(owner, "GetShareQuote", wxSize(400, 300));
    fetch->Start(Shares({{"SILENT", "Euronext", "FR0000000005", ""}, {"GAMMA", "NYSE", "", "XYZ:US"}}), false);
    wxSetEnv("RAVELUND_FETCH_ITEM_LIMIT", kUnreachableLimit);
    ASSERT_TRUE(WaitForResult(kFetchDeadlineMs));
    const WebFetchEvent& result = *owner->result;
    EXPECT_EQ(result.quotes[0], "");
    EXPECT_EQ(ShownQuoteTime(result.quoteTimes[0]), "");
    EXPECT_EQ(result.quotes[1], "1234,50");
    EXPECT_GE(watch.Time(), 15000 - 500);
}

// After a failed load the browser reports the previous page loaded again: that page's quote is no
// quote of the missing share.
TEST_F(FetchWindow, APageThatFailsToLoadTakesNotThePreviousPagesQuote)
{
    wxSetEnv("RAVELUND_FETCH_ITEM_LIMIT", kUnreachableLimit);
    auto* fetch = new GetShareQuote(owner, "GetShareQuote", wxSize(400, 300));
    fetch->Start(Shares({{"GAMMA", "NYSE", "", "XYZ:US"}, {"MISSING", "NYSE", "", "NOPE:US"}}), false);
    wxSetEnv("RAVELUND_FETCH_ITEM_LIMIT", "4");
    ASSERT_TRUE(WaitForResult(kFetchDeadlineMs));
    const WebFetchEvent& result = *owner->result;
    EXPECT_EQ(result.quotes[0], "1234,50");
    EXPECT_EQ(result.quotes[1], "");
    EXPECT_EQ(ShownQuoteTime(result.quoteTimes[1]), "");
}

TEST_F(FetchWindow, ValidationProvesThePageOrSaysThePageLacksTheShare)
{
    auto* fetch = new GetShareQuote(owner, "GetShareQuote", wxSize(400, 300));
    fetch->Start(Shares({{"GAMMA", "NYSE", "", "XYZ:US"}}), true);
    ASSERT_TRUE(WaitForResult(kFetchDeadlineMs));
    EXPECT_TRUE(owner->result->found);
    EXPECT_EQ(owner->result->quotes[0], "FOUND");

    // A page without marker: read the program's own while after its load (the limit set up is
    // longer), then told as a page without the share, not left to the owner's wait for a site that
    // never answers.
    owner->result.reset();
    auto* silent = new GetShareQuote(owner, "GetShareQuote", wxSize(400, 300));
    silent->Start(Shares({{"SILENT", "Euronext", "FR0000000005", ""}}), true);
    ASSERT_TRUE(WaitForResult(kFetchDeadlineMs));
    EXPECT_FALSE(owner->result->found);
    EXPECT_EQ(owner->result->quotes[0], "");
    EXPECT_TRUE(owner->result->message.Contains("answered, but its page does not show this share."))
        << owner->result->message;
}

TEST_F(FetchWindow, NoSiteSetSaysWhereToSetIt)
{
    TempFolder programData;
    const wxString file = QuoteSitesFilePath(programData.Path(), "Ravelund");
    ASSERT_TRUE(PrepareQuoteSitesFile(file));
    wxUnsetEnv("RAVELUND_QUOTE_SITE");
    auto* fetch = new GetShareQuote(owner, "GetShareQuote", wxSize(400, 300));
    fetch->Start(Shares({{"GAMMA", "NYSE", "", "XYZ:US"}}), true);
    ASSERT_TRUE(WaitForResult());
    PrepareQuoteSitesFile(wxString());
    EXPECT_FALSE(owner->result->found);
    EXPECT_TRUE(owner->result->message.StartsWith("No quote website is set.\n\n")) << owner->result->message;
    EXPECT_TRUE(owner->result->message.Contains("\"GeneralQuoteSite=\" in the file\n" + file))
        << owner->result->message;
}

// A site that cannot be reached (as without a network): its share is given up at once, the others
// read, and the report is told why.
TEST_F(FetchWindow, AnUnreachableSiteIsToldAndItsShareGivenUp)
{
    wxString closed;
    {
        LocalHttpServer gone;
        closed = gone.Address();
    }
    LocalHttpServer server;
    server.Set("/quote/XYZ:US", LocalHttpServer::Answer{
                                    200, "<html><body><pre>COMPANY INFO\n98.20\nAs of 12:05 PM EDT 03/07/2025</pre></body></html>",
                                    {}, "Content-Type: text/html\r\n", false});
    wxSetEnv("RAVELUND_EURONEXT_SITE", closed);
    wxSetEnv("RAVELUND_QUOTE_SITE", server.Address());
    auto* fetch = new GetShareQuote(owner, "GetShareQuote", wxSize(400, 300));
    fetch->Start(Shares({{"ALPHA", "Euronext", "FR0000000001", ""}, {"GAMMA", "NYSE", "", "XYZ:US"}}), false);
    // Far within the item limit, which the fixture puts out of reach.
    ASSERT_TRUE(WaitForResult(kFetchDeadlineMs));
    const WebFetchEvent& result = *owner->result;
    ASSERT_EQ(result.quotes.size(), 2u);
    EXPECT_EQ(result.quotes[0], "");
    EXPECT_EQ(result.quotes[1], "98,20");
    EXPECT_EQ(result.message, "The quote website " + closed +
                                  " could not be reached.\nCheck the connection to the network, then try again.");
}

TEST_F(FetchWindow, TwoRatesWithThePrincipalBetween)
{
    auto* fetch = new GetExchangeRate(owner, "GetExchangeRate", wxSize(400, 300));
    wxArrayString currencies;
    for (const char* code : {"USD", "EUR", "GBP"})
        currencies.Add(code);
    fetch->Start(currencies, "EUR");
    ASSERT_TRUE(WaitForResult(kFetchDeadlineMs));
    const auto& rates = owner->result->rates;
    ASSERT_EQ(rates.size(), 3u);
    EXPECT_DOUBLE_EQ(rates[0].value(), 0.9234);
    EXPECT_DOUBLE_EQ(rates[1].value(), 1.0);
    // Its page has no principal code after the marker: the rate runs to the page's end.
    EXPECT_DOUBLE_EQ(rates[2].value(), 1.165);
}

TEST_F(FetchWindow, TheGeneralSiteOverHttp)
{
    LocalHttpServer server;
    server.Set("/quote/XYZ:US", LocalHttpServer::Answer{
                                    200, "<html><body><pre>COMPANY INFO\n98.20\nAs of 12:05 PM EDT 03/07/2025</pre></body></html>",
                                    {}, "Content-Type: text/html\r\n", false});
    wxSetEnv("RAVELUND_QUOTE_SITE", server.Address());
    auto* fetch = new GetShareQuote(owner, "GetShareQuote", wxSize(400, 300));
    fetch->Start(Shares({{"GAMMA", "NYSE", "", "XYZ:US"}}), false);
    ASSERT_TRUE(WaitForResult(kFetchDeadlineMs));
    EXPECT_EQ(owner->result->quotes[0], "98,20");
    EXPECT_EQ(ShownQuoteTime(owner->result->quoteTimes[0]), "07 Mar 2025 12h05 EDT");
}

// A name with accents and an apostrophe is asked of a real site encoded once, as UTF-8, and its page
// is found there.
TEST_F(FetchWindow, ANameWithAccentsAndAnApostropheIsAskedEncodedOnce)
{
    LocalHttpServer server;
    server.Set("/actions/cours/soci%C3%A9t%C3%A9-europ%C3%A9enne-d%27%C3%A9quipements-FR0000000009,FR.html",
               LocalHttpServer::Answer{200,
                                       "<html><body><pre>SOCIETE EUROPEENNE\nCotation du 03/06/2025 - 10:15\n"
                                       "Variation +1,20 % 87,65 EUR\n</pre></body></html>",
                                       {}, "Content-Type: text/html\r\n", false});
    wxSetEnv("RAVELUND_EURONEXT_SITE", server.Address());
    auto* fetch = new GetShareQuote(owner, "GetShareQuote", wxSize(400, 300));
    ShareQuoteInputs inputs;
    inputs.names.Add(wxString::FromUTF8("Soci\xC3\xA9t\xC3\xA9 europ\xC3\xA9" "enne d'\xC3\xA9quipements"));
    inputs.exchanges.Add("Euronext");
    inputs.isinCodes.Add("FR0000000009");
    inputs.exchangeCodes.Add("");
    fetch->Start(inputs, false);
    ASSERT_TRUE(WaitForResult(kFetchDeadlineMs));
    ASSERT_EQ(owner->result->quotes.size(), 1u);
    EXPECT_EQ(owner->result->quotes[0], "87,65");
    EXPECT_EQ(owner->result->message, "");
}

// A quote from a cache would be recorded under its old date: every fetch asks the server.
TEST_F(FetchWindow, APageRemovedFromTheServerIsAskedAgainNotTakenFromACache)
{
    LocalHttpServer server;
    LocalHttpServer::Answer page{200, "<html><body><pre>COMPANY INFO\n98.20\nAs of 12:05 PM EDT 03/07/2025</pre></body></html>",
                                 {}, "Content-Type: text/html\r\nCache-Control: public, max-age=86400\r\n", false};
    page.answerTimes = 1; // then the page is gone
    server.Set("/quote/CCH:US", page);
    wxSetEnv("RAVELUND_QUOTE_SITE", server.Address());
    owner->result.reset();
    auto* first = new GetShareQuote(owner, "GetShareQuote", wxSize(400, 300));
    first->Start(Shares({{"CACHED", "NYSE", "", "CCH:US"}}), false);
    ASSERT_TRUE(WaitForResult(kFetchDeadlineMs));
    EXPECT_EQ(owner->result->quotes[0], "98,20");
    EXPECT_EQ(ShownQuoteTime(owner->result->quoteTimes[0]), "07 Mar 2025 12h05 EDT");

    // The gone page has no quote: only the item limit would end its item, and the test stops it
    // once the page came from the server.
    owner->result.reset();
    wxWeakRef<GetShareQuote> second = new GetShareQuote(owner, "GetShareQuote", wxSize(400, 300));
    second->Start(Shares({{"CACHED", "NYSE", "", "CCH:US"}}), false);
    const std::shared_ptr<Visits> visits = Watch(second);
    const wxString url = server.Address() + "/quote/CCH:US";
    EXPECT_TRUE(WaitFor([&] { return server.Hits("/quote/CCH:US") == 2 && visits->Loaded(url); }, kFetchDeadlineMs));
    ProcessPendingEvents();
    EXPECT_FALSE(owner->result.has_value()) << owner->result->quotes[0];
    ASSERT_TRUE(second);
    second->Cancel();
    EXPECT_TRUE(WaitFor([&] { return !second; }));
    EXPECT_EQ(server.Hits("/quote/CCH:US"), 2);
}

// A page whose own script keeps the browser busy: the item's limit passes while the request for its
// text is still unanswered, and the fetch window goes. The late answer must find nothing gone.
TEST_F(FetchWindow, AnAnswerArrivingAfterTheWindowWentIsIgnored)
{
    LocalHttpServer server;
    server.Set("/quote/BUSY:US",
               LocalHttpServer::Answer{200,
                                       "<html><body><pre>Loading...</pre><script>window.onload = function() {"
                                       " setTimeout(function() { var t = Date.now(); while (Date.now() - t < 3000) {} }, 0);"
                                       " };</script></body></html>",
                                       {}, "Content-Type: text/html\r\n", false});
    wxSetEnv("RAVELUND_QUOTE_SITE", server.Address());
    wxWeakRef<GetShareQuote> fetch = new GetShareQuote(owner, "GetShareQuote", wxSize(400, 300));
    fetch->Start(Shares({{"BUSY", "NYSE", "", "BUSY:US"}}), false);
    // The page has loaded and its text is asked for while its script keeps it busy: the window goes
    // then, as when the window that asked for the quotes closes.
    ASSERT_TRUE(WaitFor([] { return PageFetchFrame::TextRequestsUnanswered() > 0; }, kFetchDeadlineMs));
    fetch->Cancel();
    ASSERT_TRUE(WaitFor([&] { return !fetch; }));
    EXPECT_FALSE(owner->result) << "a fetch that was called off tells no quotes";
    // Once the page's busy time is over, the answer to the text request comes, and goes harmlessly.
    EXPECT_TRUE(WaitFor([] { return PageFetchFrame::TextRequestsUnanswered() == 0; }));
    ProcessPendingEvents();
    EXPECT_EQ(CountFetchWindows(), 0);
}

// Pages whose quote no report can carry give no quote; the page still counts as read.
TEST_F(FetchWindow, HugeNegativeOrMissingQuotesAreMissing)
{
    LocalHttpServer server;
    const std::string html = "Content-Type: text/html\r\n";
    server.Set("/quote/HUGE:US", LocalHttpServer::Answer{
                                     200, "<html><body><pre>COMPANY INFO\n99,999,999,999,999,999.00\nAs of 03/07/2025</pre></body></html>",
                                     {}, html, false});
    server.Set("/quote/NEG:US", LocalHttpServer::Answer{
                                    200, "<html><body><pre>COMPANY INFO\n-12.00\nAs of 03/07/2025</pre></body></html>", {}, html, false});
    server.Set("/quote/NONE:US", LocalHttpServer::Answer{
                                     200, "<html><body><pre>COMPANY INFO\n\nAs of 03/07/2025</pre></body></html>", {}, html, false});
    wxSetEnv("RAVELUND_QUOTE_SITE", server.Address());
    auto* fetch = new GetShareQuote(owner, "GetShareQuote", wxSize(400, 300));
    fetch->Start(Shares({{"HUGE", "NYSE", "", "HUGE:US"}, {"NEG", "NYSE", "", "NEG:US"}, {"NONE", "NYSE", "", "NONE:US"}}),
                 false);
    ASSERT_TRUE(WaitForResult(kFetchDeadlineMs));
    const WebFetchEvent& result = *owner->result;
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(result.quotes[i], "") << i;
    EXPECT_EQ(server.Hits("/quote/HUGE:US"), 1);
    EXPECT_EQ(server.Hits("/quote/NONE:US"), 1);
}

TEST_F(FetchWindow, APageCannotLeadTheViewOffTheSites)
{
    LocalHttpServer site;
    LocalHttpServer elsewhere;
    const std::string html = "Content-Type: text/html\r\n";
    site.Set("/quote/RDR:US", LocalHttpServer::Answer{
                                  200, "<html><body><pre>Moving...</pre><script>window.location.href = '" +
                                           elsewhere.Address() + "/quote/RDR:US';</script></body></html>",
                                  {}, html, false});
    elsewhere.Set("/quote/RDR:US", LocalHttpServer::Answer{
                                       200, "<html><body><pre>COMPANY INFO\n66.60\nAs of 03/07/2025</pre></body></html>",
                                       {}, html, false});
    wxSetEnv("RAVELUND_QUOTE_SITE", site.Address());
    wxWeakRef<GetShareQuote> fetch = new GetShareQuote(owner, "GetShareQuote", wxSize(400, 300));
    fetch->Start(Shares({{"REDIRECTED", "NYSE", "", "RDR:US"}}), false);
    const std::shared_ptr<Visits> visits = Watch(fetch);
    // The page asks the view to go elsewhere and the view's answer is given at once; its own page
    // then finishes loading. Only the item limit, far off, would end the item: the test stops it.
    const wxString elsewhereUrl = elsewhere.Address() + "/quote/RDR:US";
    EXPECT_TRUE(WaitFor([&] { return visits->Asked(elsewhereUrl) && visits->Loaded(site.Address() + "/quote/RDR:US"); },
                        kFetchDeadlineMs));
    ProcessPendingEvents();
    EXPECT_EQ(site.Hits("/quote/RDR:US"), 1);
    EXPECT_EQ(elsewhere.Hits("/quote/RDR:US"), 0);
    EXPECT_FALSE(visits->Loaded(elsewhereUrl));
    EXPECT_FALSE(owner->result.has_value()) << owner->result->quotes[0];
    ASSERT_TRUE(fetch);
    fetch->Cancel();
    EXPECT_TRUE(WaitFor([&] { return !fetch; }));
    EXPECT_EQ(elsewhere.Hits("/quote/RDR:US"), 0);
}

TEST_F(FetchWindow, OnlyTheConfiguredSitesMayBeVisited)
{
    auto* fetch = new GetShareQuote(owner, "GetShareQuote", wxSize(400, 300));
    EXPECT_TRUE(fetch->IsAllowedUrl(SiteFolder("quotes") + "/quote/XYZ:US"));
    EXPECT_TRUE(fetch->IsAllowedUrl(SiteFolder("euronext") + "/actions/cours/a,FR.html"));
    EXPECT_FALSE(fetch->IsAllowedUrl(SiteFolder("quotes-elsewhere") + "/quote/XYZ:US"));
    EXPECT_FALSE(fetch->IsAllowedUrl("https://elsewhere.test/quote/XYZ:US"));
    EXPECT_FALSE(fetch->IsAllowedUrl("file:///etc/passwd"));
    EXPECT_EQ(GetShareQuote::BuildQuoteUrl("Alpha Beta", "Euronext", "FR0000000001", ""),
              SiteFolder("euronext") + "/actions/cours/alpha-beta-FR0000000001,FR.html");
    EXPECT_EQ(GetShareQuote::BuildQuoteUrl("Gamma", "euronext", "FR0000000003", "XYZ:US"),
              SiteFolder("quotes") + "/quote/XYZ:US");
    fetch->Cancel();
}

} // namespace
