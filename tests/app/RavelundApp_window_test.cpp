// The application object's frame, as a person sees it.
#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include "app/Accounts.h"
#include "app/RavelundApp.h"
#include "support/WindowShot.h"

TEST(RavelundAppWindow, ShowsFrameTitledRavelund)
{
    wxFrame* frame = RavelundApp::CreateMainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetTitle(), "Ravelund");
    EXPECT_TRUE(frame->IsShown());
    const wxString png = SaveWindowPng(frame, "empty_frame");
    EXPECT_TRUE(wxFileName::FileExists(png)) << png;
    frame->Destroy();
    PumpEvents(50);
}

TEST(RavelundAppWindow, MessageBoxesAreAnsweredByTheTest)
{
    int answer = 0;
    wxTEST_DIALOG(answer = wxMessageBox("Continue?", "Message", wxYES_NO | wxCENTRE),
                  wxExpectModal<wxMessageDialog>(wxNO).Describe("the question"));
    EXPECT_EQ(answer, wxNO);
}
