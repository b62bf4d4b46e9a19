// An account whose settings cannot be read: the display says why, after its own words, and asks the
// main window to close.
#include <gtest/gtest.h>

#include <wx/wxsqlite3.h>

#include "app/Accounts.h"
#include "support/MessageBoxes.h"
#include "support/StartUpFixture.h"
#include "support/WaitFor.h"

namespace {

TEST(DisplayFailure, AnAccountWhoseSettingsCannotBeReadNamesTheCauseAndClosesTheWindow)
{
    ProgramDataScope scope;
    auto* frame = new Accounts(nullptr, 10005, "Ravelund");
    StartFirstTime(frame, "Courant", "Checking");
    ASSERT_FALSE(frame->IsClosed());
    // Another program took the accounts' table away.
    wxSQLite3Database other;
    other.Open(frame->TheBooks().Bases().AnnualBaseFile());
    other.ExecuteUpdate("ALTER TABLE ComptesCourants RENAME TO Gone");
    other.Close();
    wxString text;
    wxTEST_DIALOG(frame->DisplayChosenAccount("Courant"),
                  ExpectMessageBox(&text).Describe("the account cannot be read"));
    EXPECT_EQ(text, "Error accessing ComptesCourants\n\nThe database reported an error.\nno such table: ComptesCourants");
    // The rest of the command ran on open bases; the close request reaches the frame's close
    // handler once the command has returned, and the frame goes.
    EXPECT_FALSE(frame->IsClosed());
    EXPECT_TRUE(WaitDestroyed(frame));
}

} // namespace
