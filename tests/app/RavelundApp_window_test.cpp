// The application object's frame, as a person sees it.
#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include "app/Accounts.h"
#include "app/RavelundApp.h"
#include "view/ScreenMetrics.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"

// Creates the main frame and checks its id, title, visibility and position, then separately checks
// that a modal message box can be answered from code.
TEST(RavelundAppWindow, ShowsFrameTitledRavelund)
{
    if (ScreenMetrics::WorkAreaInDeviceIndependentPixels().x < 1024)
        GTEST_SKIP() << "on a narrow screen the frame gives up (NarrowScreen tests)";
    Accounts* frame = RavelundApp::CreateMainFrame();
    // Fatal, because the checks below dereference the pointer.
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetId(), 10005);
    EXPECT_EQ(frame->GetTitle(), "Ravelund");
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(wxTheApp->GetTopWindow(), frame);
    SaveWindowPng(frame, "application_frame");
    // Placed at the top-left corner once shown.
    EXPECT_EQ(frame->GetPosition(), wxPoint(0, 0));
    // wxWidgets defers deleting a top-level window, so the test waits for its destruction before
    // ending.
    frame->Destroy();
    EXPECT_TRUE(WaitDestroyed(frame));
}

TEST(RavelundAppWindow, MessageBoxesAreAnsweredByTheTest)
{
    // Zero differs from wxNO, so the final check cannot pass on the initial value.
    int answer = 0;
    wxTEST_DIALOG(answer = wxMessageBox("Continue?", "Message", wxYES_NO | wxCENTRE),
                  wxExpectModal<wxMessageDialog>(wxNO).Describe("the question"));
    EXPECT_EQ(answer, wxNO);
}
