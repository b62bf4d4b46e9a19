// The information window: modeless, no close box, its message in the title bar.
#include <gtest/gtest.h>

#include <wx/stattext.h>

#include "view/Information.h"
#include "support/WaitFor.h"
#include "support/WindowParts.h"

TEST(InformationWindow, ShownModelessWithItsMessageAsTitle)
{
    auto* information = new Information(nullptr, "", wxDefaultPosition, wxSize(400, 50));
    information->SetTitle("Patience, installing the new version");
    ASSERT_TRUE(ShowOnScreen(information));
    EXPECT_TRUE(information->IsShown());
    EXPECT_FALSE(information->IsModal());
    EXPECT_EQ(information->GetTitle(), "Patience, installing the new version");
    EXPECT_FALSE(information->HasFlag(wxCLOSE_BOX));
    EXPECT_FALSE(information->HasFlag(wxSYSTEM_MENU));
    auto* message = PartNamed<wxStaticText>(information, "message");
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->GetLabel().empty());
    EXPECT_TRUE(message->HasFlag(wxALIGN_CENTRE));
    // Fitted to its content when shown: the empty text and its border.
    const wxSize client = information->GetClientSize();
    EXPECT_LT(client.x, 400);
    // No screenshot: its one text is its title, which only a window manager draws; on the bare screen
    // the window is an empty rectangle of one colour.
    information->Destroy();
    EXPECT_TRUE(WaitDestroyed(information));
}
