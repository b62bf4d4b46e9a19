// Window-test help for the securities dialogs.
#pragma once

#include <functional>
#include <utility>

#include <gtest/gtest.h>

#include <wx/string.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include "app/Accounts.h"
#include "securities/MouvementCT.h"
#include "securities/PageFetchFrame.h"
#include "support/StartUpFixture.h"
#include "support/WindowShot.h"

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
    }
    void TearDown() override
    {
        if (!frame->IsClosed())
            frame->OnClose();
        PumpEvents(50);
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
            if (++tries_ < 100)
                timer_.StartOnce(50);
            return;
        }
        acted_ = true;
        for (int i = 0; i < 150 && !dialog->SetUpDone(); ++i)
            PumpEvents(20);
        if (dialog->SetUpDone())
            action_(*dialog);
        if (dialog->IsModal())
            dialog->EndModal(wxID_CANCEL);
    }

    std::function<void(MouvementCT&)> action_;
    wxTimer timer_;
    int tries_ = 0;
    bool acted_ = false;
};

// The fetch windows still alive (a cancelled fetch may wait for its deletion).
inline int CountFetchWindows()
{
    int count = 0;
    for (wxWindow* window : wxTopLevelWindows)
        count += dynamic_cast<PageFetchFrame*>(window) != nullptr && !window->IsBeingDeleted();
    return count;
}
