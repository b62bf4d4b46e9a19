// An account whose settings cannot be read: the display says why, after its own words, and asks the
// main window to close. An account whose sums pass what the books hold: the list says it could not
// be filled, shows no part of it, and nothing is written or printed from it.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/wxsqlite3.h>

#include "app/Accounts.h"
#include "store/movement_rows.h"
#include "support/BooksOnDisk.h"
#include "support/FrameParts.h"
#include "support/MessageBoxes.h"
#include "support/ModalWatch.h"
#include "support/RealInput.h"
#include "support/StartUpFixture.h"
#include "support/WaitFor.h"
#include "support/seed_movements.h"
#include "support/WindowShot.h"
#include "view/TransactionListCtrl.h"

namespace {

// Every dialog other than a message box is noted by its title and cancelled.
class OtherDialogs : public wxModalDialogHook {
public:
    OtherDialogs() { Register(); }
    ~OtherDialogs() override { Unregister(); }
    std::vector<wxString> titles;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (dynamic_cast<wxMessageDialog*>(dialog) != nullptr)
            return wxID_NONE;
        titles.push_back(dialog->GetTitle());
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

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

// Three rows whose running sum passes 64 bits of cents, written by another program while the account
// is shown; a click on "Display running balance" loads the list again. The refusal is told, and the
// view then shows no row, says the list could not be filled, and shows no balance as a figure; nothing
// is exported or printed from it.
TEST(DisplayFailure, AListWhoseSumsPassTheBooksShowsNoPartOfIt)
{
    ProgramDataScope scope;
    auto* frame = new Accounts(nullptr, 10005, "Ravelund");
    StartFirstTime(frame, "Courant", "Checking");
    ASSERT_FALSE(frame->IsClosed());
    ASSERT_TRUE(ShowOnScreen(frame));
    {
        BaseOnDisk annual = AnnualOnDisk(frame);
        BaseOnDisk general = GeneralOnDisk(frame);
        const auto credit = [](const char* cents) {
            return SeededRow{"Courant", wxDateTime::Today().FormatISODate(), "C", cents, "Boulangerie", "Alimentation",
                             "", "", "", ""};
        };
        SeededOrdinals ordinals;
        SeedMovements(*annual, *general,
                      {{"bread", credit("1250")},
                       {"huge 1", credit("5000000000000000000")},
                       {"huge 2", credit("5000000000000000000")}},
                      ordinals);
    }
    MessageAnswers answers;
    auto* check = FrameControl<wxCheckBox>(frame, Accounts::ID_RUNNING_BALANCE_CHECK);
    const bool ticked = check->GetValue();
    const wxRect box = check->GetScreenRect();
    ASSERT_TRUE(ClickAt(wxPoint(box.x + 10, box.y + box.height / 2)));
    ASSERT_TRUE(WaitFor([&] { return check->GetValue() != ticked && !answers.messages.empty(); }));
    ProcessPendingEvents();
    EXPECT_NE(answers.messages.front().Find("too large for the books"), wxNOT_FOUND) << answers.messages.front();
    EXPECT_EQ(frame->Display().TransactionList()->GetItemCount(), 0);
    EXPECT_EQ(FrameControl<wxStaticText>(frame, Accounts::ID_ACTIONS_LABEL)->GetLabel(),
              "The list could not be filled: none of its rows is shown.");
    for (int place : {4, 5, 6, 7})
        EXPECT_EQ(BalanceText(frame, place)->GetLabel(), "not available") << place;
    SaveWindowPng(frame, "display_failure_sums_past_the_books");

    // Neither the Excel button nor Print goes on from the empty list: each says why, and opens no
    // month chooser, file chooser or printer dialog.
    OtherDialogs others;
    const struct {
        int button;
        const char* refusal;
    } commands[] = {{Accounts::ID_EXCEL_BUTTON, "The list could not be filled: no file is written."},
                    {Accounts::ID_PRINT_BUTTON, "The list could not be filled: nothing is printed."}};
    for (const auto& command : commands) {
        answers.messages.clear();
        ASSERT_TRUE(PressButton(FrameControl<wxButton>(frame, command.button))) << command.refusal;
        ASSERT_TRUE(WaitFor([&] { return !answers.messages.empty() || !others.titles.empty(); })) << command.refusal;
        EXPECT_EQ(answers.messages, std::vector<wxString>{command.refusal});
        EXPECT_TRUE(others.titles.empty()) << others.titles.front();
        others.titles.clear();
    }
    CloseProgram(frame);
    EXPECT_TRUE(WaitDestroyed(frame));
}

} // namespace
