// The program's start on a screen a window manager manages, as on a person's desktop: the frame
// shows over a seeded book, painted, with no toolkit warning (any one fails the test run).
#include <gtest/gtest.h>

#include <optional>

#include <gdk/gdkx.h>

#include <wx/wxsqlite3.h>

#include "app/Accounts.h"
#include "app/RavelundApp.h"
#include "store/movement_rows.h"
#include "support/FixedToday.h"
#include "support/InterfaceLanguageScope.h"
#include "support/SeededBookTest.h"
#include "support/StartUpFixture.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"
#include "view/TransactionListCtrl.h"

namespace managed_start {

const char* const kAccount = "Compte courant";

struct StartCase {
    const char* name;
    const char* locale;
};

void PrintTo(const StartCase& start, std::ostream* out) { *out << start.name; }

// Whether a window manager manages this display (it was started before the test program).
bool WindowManagerRuns()
{
    GdkScreen* screen = gdk_screen_get_default();
    return screen != nullptr && GDK_IS_X11_SCREEN(screen) &&
           g_strcmp0(gdk_x11_screen_get_window_manager_name(screen), "unknown") != 0;
}

class ManagedStart : public SeededBookTest, public ::testing::WithParamInterface<StartCase> {
protected:
    void SetUp() override
    {
        if (!WindowManagerRuns())
            GTEST_SKIP() << "needs a window manager (run through tests/support/under-window-manager.sh)";
        language.emplace(GetParam().locale);
        frame = new Accounts(nullptr, 10005, "Ravelund");
        StartFirstTime(frame, kAccount, "Checking");
        ASSERT_FALSE(frame->IsClosed());
        wxSQLite3Database annual;
        wxSQLite3Database general;
        OpenClosedBases(frame, annual, general);
        ExecuteMovementInsert(annual, BuildMouvementInsert("Mouvements", NextOrdinal(general), kAccount,
                                                           "2026-03-10", "2026-03-10", "Transfer received",
                                                           "Association", "C", "245000", "Divers", "", "", 0,
                                                           "", ""));
        annual.Close();
        general.Close();
        frame = nullptr;
    }

    void TearDown() override
    {
        SeededBookTest::TearDown();
        language.reset();
    }

    std::optional<InterfaceLanguageScope> language;
    FixedToday today{wxDateTime(20, wxDateTime::Aug, 2026)};
};

TEST_P(ManagedStart, TheFrameShowsWithItsMenusAndList)
{
    frame = RavelundApp::CreateMainFrame();
    ASSERT_NE(frame, nullptr);
    frame->StartUp();
    ASSERT_FALSE(frame->IsClosed());
    ASSERT_TRUE(WaitFor([this] { return frame->IsShownOnScreen() && List() && List()->GetItemCount() > 0; }));
    ASSERT_TRUE(WaitPainted(frame));
    // The menu bar was laid out at the frame's real width, not in a placeholder.
    wxMenuBar* menus = frame->GetMenuBar();
    ASSERT_NE(menus, nullptr);
    EXPECT_GT(menus->GetSize().GetWidth(), frame->GetClientSize().GetWidth() / 2);
    SaveWindowPng(frame, wxString::Format("managed_start_%s", GetParam().name));
}

std::string CaseName(const ::testing::TestParamInfo<StartCase>& info) { return info.param.name; }

// Run on a screen that openbox manages (see tests/CMakeLists.txt).
INSTANTIATE_TEST_SUITE_P(UnderWindowManager, ManagedStart,
                         ::testing::Values(StartCase{"English", "C"}, StartCase{"French", "fr_FR.UTF-8"}),
                         CaseName);

} // namespace managed_start
