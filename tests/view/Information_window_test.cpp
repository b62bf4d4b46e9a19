// The information window: modeless, no close box, its message in the title bar.
#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/stattext.h>

#include "view/Information.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"

TEST(InformationWindow, ShownModelessWithItsMessageAsTitle)
{
    auto* information = new Information(nullptr, "", wxDefaultPosition, wxSize(400, 50));
    information->SetTitle("Patience, installing the new version");
    information->Show();
    ASSERT_TRUE(WaitFor([&] { return information->IsShownOnScreen(); }));
    EXPECT_TRUE(information->IsShown());
    EXPECT_FALSE(information->IsModal());
    EXPECT_EQ(information->GetTitle(), "Patience, installing the new version");
    EXPECT_FALSE(information->HasFlag(wxCLOSE_BOX));
    EXPECT_FALSE(information->HasFlag(wxSYSTEM_MENU));
    EXPECT_TRUE(information->m_text->GetLabel().empty());
    EXPECT_TRUE(information->m_text->HasFlag(wxALIGN_CENTRE));
    // Fitted to its content when shown: the empty text and its border.
    const wxSize client = information->GetClientSize();
    EXPECT_LT(client.x, 400);
    const wxString png = SaveWindowPng(information, "Information_shown");
    EXPECT_TRUE(wxFileName::FileExists(png));
    information->Destroy();
    EXPECT_TRUE(WaitDestroyed(information));
}
