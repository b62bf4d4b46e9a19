// Window-test help for the securities dialogs.
#pragma once

#include <functional>
#include <utility>

#include <gtest/gtest.h>

#include <wx/ffile.h>
#include <wx/regex.h>
#include <wx/string.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>
#include <wx/utils.h>

#include "app/Accounts.h"
#include "app/FeatureWindowOpener.h"
#include "securities/MouvementCT.h"
#include "securities/PageFetchFrame.h"
#include "support/StartUpFixture.h"
#include "support/TreeParts.h"
#include "support/WaitFor.h"
#include "securities_fixture.h"

// The test's own quote pages, as a site address.
inline wxString SiteFolder(const char* site)
{
    return "file://" + wxString(RAVELUND_TESTS_DIR) + "/securities/data/sites/" + site;
}

// A first start whose quote sites are the test's own pages.
class QuoteSitesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        wxSetEnv("RAVELUND_EURONEXT_SITE", SiteFolder("euronext"));
        wxSetEnv("RAVELUND_QUOTE_SITE", SiteFolder("quotes"));
        frame = new Accounts(nullptr, 10005, "Ravelund");
        StartFirstTime(frame, "Courant", "Checking");
        ASSERT_FALSE(frame->IsClosed());
        ASSERT_TRUE(ShowOnScreen(frame));
    }
    void TearDown() override
    {
        if (!frame->IsClosed())
            CloseProgram(frame);
        ProcessPendingEvents();
        wxUnsetEnv("RAVELUND_EURONEXT_SITE");
        wxUnsetEnv("RAVELUND_QUOTE_SITE");
    }

    ProgramDataScope scope;
    Accounts* frame = nullptr;
};

// Acts on the securities dialog that the next command opens, from inside its modal loop.
class SecuritiesDriver {
public:
    explicit SecuritiesDriver(std::function<void(MouvementCT&)> action) : action_(std::move(action))
    {
        timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Act(); });
        timer_.StartOnce(50);
    }
    bool Acted() const { return acted_; }

private:
    void Act()
    {
        MouvementCT* dialog = nullptr;
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* found = dynamic_cast<MouvementCT*>(window); found && found->IsModal())
                dialog = found;
        if (dialog == nullptr) {
            if (++tries_ < kWaitDeadlineMs / 50)
                timer_.StartOnce(50);
            return;
        }
        acted_ = true;
        if (WaitFor([dialog] { return dialog->SetUpDone(); }))
            action_(*dialog);
        else
            ADD_FAILURE() << "the securities dialog never finished setting up";
        if (dialog->IsModal())
            dialog->EndModal(wxID_CANCEL);
    }

    std::function<void(MouvementCT&)> action_;
    wxTimer timer_;
    int tries_ = 0;
    bool acted_ = false;
};

// Quote pages read from the test's own files without a browser and answered at once: for tests
// about what is done with the quotes, not about loading pages.
class FixturePageSource : public PageSource {
public:
    // Like the browser view, the source loads the first page as it is made.
    FixturePageSource(PageFetchFrame& frame, const wxString& firstUrl) : frame_(frame) { Load(firstUrl); }
    void Load(const wxString& url) override
    {
        url_ = url;
        PageFetchFrame* frame = &frame_;
        frame_.CallAfter([frame, url] { frame->OnPageLoaded(url); });
    }
    void RequestText(long token) override
    {
        // The text a browser shows of the page: its body without the tags.
        wxString path = url_, html;
        wxFFile file;
        if (path.StartsWith("file://", &path) && file.Open(path, "rb"))
            file.ReadAll(&html);
        wxRegEx("<head>.*</head>").ReplaceAll(&html, "");
        wxRegEx("<[^>]*>").ReplaceAll(&html, "");
        PageFetchFrame* frame = &frame_;
        frame_.CallAfter([frame, token, html] { frame->PageText(token, html); });
    }

private:
    PageFetchFrame& frame_;
    wxString url_;
};

// The fetch windows still alive (a cancelled fetch may wait for its deletion).
inline int CountFetchWindows()
{
    int count = 0;
    for (wxWindow* window : wxTopLevelWindows)
        count += dynamic_cast<PageFetchFrame*>(window) != nullptr && !window->IsBeingDeleted();
    return count;
}

// Every fetch window deleted, not only closing, with its page source and timers, and every text
// request answered: nothing can arrive from a page any more once what is queued has run.
inline bool FetchingOver()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (dynamic_cast<PageFetchFrame*>(window) != nullptr)
            return false;
    return PageFetchFrame::TextRequestsUnanswered() == 0;
}

// The securities dialog's record over the test's bases, a new transaction of stocks account "T"
// whose current account is "K", with the lists a test fills.
class StocksDialogTest : public SecuritiesBases {
protected:
    MouvementCTDTX Record(bool comma = true)
    {
        MouvementCTDTX record;
        record.lists.instrumentLabels = &labels;
        record.exercise.startMonth = 1;
        record.exercise.endMonth = 12;
        record.exercise.startYear = record.exercise.endYear = 2024;
        record.exercise.text = "2024";
        record.look.dateOrder = 1;
        record.account.name = "T";
        record.account.associated = "K";
        record.look.commaSeparator = comma;
        record.lists.shareNames = &shares;
        record.lists.displayTerms = &display;
        record.lists.englishTerms = &english;
        record.lists.investmentCategories = &categories;
        record.lists.stockAccounts = &stockAccounts;
        record.newMovement = true;
        // Today as the frame gives it, inside the exercise.
        record.exercise.today = CivilDate{2024, 6, 14};
        record.look.screenWidth = 1280;
        return record;
    }

    FeatureWindowOpener windows;
    BooksOnBases host{&annual, &general, &windows}; // the bases the frame opens the dialog on
    wxArrayString labels, english, display, shares, categories, stockAccounts;
};
