// Management > Third parties and Management > Most frequent third parties from the main window, as
// a new user goes: add "anne du moulin" with two lines of information, rename her, try to delete a
// third party that a transaction uses, then regenerate the most-used list.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/wxsqlite3.h>

#include "app/Accounts.h"
#include "refdata/GestionTiers.h"
#include "refdata/MostFrequentThirdParties.h"
#include "support/MessageBoxes.h"
#include "support/RealInput.h"
#include "support/StartUpFixture.h"
#include "support/ThirdPartyParts.h"
#include "support/UseDialog.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"
#include "support/BooksOnDisk.h"
#include "view/TransactionListCtrl.h"
#include "store/text_dates.h"

namespace {

// A failed press is recorded as a test failure, but the caller carries on and the open dialog can
// still be finished.
void SendPress(wxButton* button)
{
    EXPECT_TRUE(PressButton(button));
}

// Starts the main window as on a first run, with one account, and books three payments to Garage
// straight into the base on disk. The tests then open the dialogs through menu commands and
// compare what the window holds in memory, what its transaction rows show and what the base
// stores. Whatever is written on disk by the fixture has to be loaded or displayed again before
// the window knows of it.
class NewUser : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new Accounts(nullptr, 10005, "Ravelund");
        StartFirstTime(frame, "Courant", "Checking");
        // A start that failed leaves the frame closed, and nothing below could work on it.
        ASSERT_FALSE(frame->IsClosed());
        AnnualOnDisk(frame)->ExecuteUpdate("INSERT INTO Tiers (Tier, InfoDivers) VALUES ('Garage', '')");
        // Books 4500, 4501 and 4502 cents, so the three debits differ in amount.
        for (int i = 0; i < 3; ++i)
            Book("Garage", 4500 + i);
        // The rows above were written behind the window's back: the reference lists are read again
        // for Garage, then the account is displayed again for its movements.
        frame->LoadReferenceLists(*frame->TheBooks().Bases().AnnualBase());
        frame->DisplayCurrentAccount(frame->Display().CurrentAccount(), frame->TheBooks().Bases().AnnualBaseFile(), false);
        frame->Show();
        ProcessPendingEvents();
    }
    void TearDown() override
    {
        // The frame is null if SetUp stopped before creating it, and it must not be closed a
        // second time if it is closed already.
        if (frame && !frame->IsClosed())
            CloseProgram(frame);
        ProcessPendingEvents();
    }

    // A debit of today, as the entry dialog would book it.
    void Book(const wxString& thirdParty, int cents)
    {
        // The fields are positional: account, date, direction, amount, third party, and so on. The
        // texts behind c_str() and utf8_str() are temporaries that last until the end of this
        // statement.
        SeedMovementOnDisk(frame, {"Courant", StoredDate(frame->TheBooks().Exercise().Today()), "D", std::to_string(cents).c_str(),
                                   thirdParty.utf8_str(), "", "", "", "", "", "Card"});
    }

    void Command(int id) { EXPECT_TRUE(ChooseMenuItem(frame, id)); }

    // The Third party column of the account's transaction rows.
    std::string ShownThirdParties()
    {
        std::string shown;
        for (long row = 0; row < frame->Display().TransactionList()->GetItemCount(); ++row) {
            // Columns count from 0, so this is the sixth one.
            const wxString name = frame->Display().TransactionList()->GetItemText(row, 5);
            // Rows without a third party are left out, so three Garage payments give
            // "Garage|Garage|Garage" whatever other rows the list has.
            if (name.empty())
                continue;
            if (!shown.empty())
                shown += "|";
            shown += name.utf8_string();
        }
        return shown;
    }

    ProgramDataScope scope;
    Accounts* frame = nullptr;
};

// One continuous scenario: each step works on what the previous one left, so the blocks cannot be
// reordered. The expected lists grow from Garage alone to two names, then carry the new name to
// the end.
TEST_F(NewUser, AddsRenamesAndCannotDeleteAUsedThirdPartyThenRegeneratesTheMostUsed)
{
    wxTEST_DIALOG(Command(Accounts::ID_THIRD_PARTIES), UseDialog<GestionTiers>([](GestionTiers* dialog) {
                      EXPECT_EQ(dialog->GetTitle(), "Third parties");
                      const ThirdPartiesEditorParts parts(dialog);
                      // The dialog capitalises while the user types but leaves the particle "du"
                      // in lower case. The typing helper is therefore given the corrected text to
                      // wait for, not the typed one.
                      EXPECT_TRUE(TypeIntoUntil(parts.name, "anne du moulin",
                                                [&] { return parts.name->GetValue() == "Anne du Moulin"; }))
                          << parts.name->GetValue();
                      const wxString info = "12 chemin des Vignes\n21200 Beaune";
                      EXPECT_TRUE(TypeAtEnd(parts.info, info, [&] { return parts.info->GetValue() == info; }));
                      SaveWindowPng(dialog, "user_third_parties_1_typed");
                      SendPress(parts.add);
                  }, "user_third_parties_2_added"));
    // Read from the window's lists in memory, with no reload by the test: finishing the dialog has
    // to bring them up to date.
    EXPECT_EQ(wxJoin(frame->TheBooks().Lists().ThirdParties(), '|'), "Anne du Moulin|Garage");

    // She is paid once, as the entry dialog would book it.
    Book("Anne du Moulin", 2000);
    // Book writes to the base alone, so the account is displayed again before its rows are read.
    frame->DisplayCurrentAccount(frame->Display().CurrentAccount(), frame->TheBooks().Bases().AnnualBaseFile(), false);
    ASSERT_EQ(ShownThirdParties(), "Anne du Moulin|Garage|Garage|Garage");

    wxTEST_DIALOG(Command(Accounts::ID_THIRD_PARTIES), UseDialog<GestionTiers>([](GestionTiers* dialog) {
                      const ThirdPartiesEditorParts parts(dialog);
                      // The right click loads the entry into the fields, which also shows that
                      // both lines of information were stored by the first visit.
                      EXPECT_TRUE(parts.RightClick("Anne du Moulin"));
                      EXPECT_EQ(parts.info->GetValue(), "12 chemin des Vignes\n21200 Beaune");
                      // The letter after the hyphen is capitalised too: "-roy" becomes "-Roy".
                      EXPECT_TRUE(TypeAtEnd(parts.name, "-roy",
                                            [&] { return parts.name->GetValue() == "Anne du Moulin-Roy"; }))
                          << parts.name->GetValue();
                      SaveWindowPng(dialog, "user_third_parties_3_renaming");
                      SendPress(parts.modify);
                  }, "user_third_parties_4_renamed"));
    EXPECT_EQ(wxJoin(frame->TheBooks().Lists().ThirdParties(), '|'), "Anne du Moulin-Roy|Garage");
    // Finished after a rename shows the account again with the new name.
    EXPECT_EQ(ShownThirdParties(), "Anne du Moulin-Roy|Garage|Garage|Garage");
    ProcessPendingEvents();
    SaveWindowPng(frame, "user_third_parties_5_account");

    // Shared by the two message boxes that follow, hence one message after the refusal and two
    // after the regeneration.
    std::vector<wxString> messages;
    // The expectations are consumed in the order the dialogs appear: the editor first, then the
    // box that its Delete button raises while the editor is still open.
    wxTEST_DIALOG(Command(Accounts::ID_THIRD_PARTIES), UseDialog<GestionTiers>([](GestionTiers* dialog) {
                      const ThirdPartiesEditorParts parts(dialog);
                      EXPECT_TRUE(parts.RightClick("Garage"));
                      SendPress(parts.remove);
                  }, "user_third_parties_6_delete_refused", wxID_CANCEL),
                  ExpectMessageBox(&messages));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "'Garage' cannot be removed since it is used in transactions");
    EXPECT_EQ(wxJoin(frame->TheBooks().Lists().ThirdParties(), '|'), "Anne du Moulin-Roy|Garage");

    // Here too the message box opens within the dialog, during the press, and is answered before
    // the list is read on the next line.
    wxTEST_DIALOG(Command(Accounts::ID_MOST_FREQUENT_THIRD_PARTIES),
                  UseDialog<MostFrequentThirdParties>([](MostFrequentThirdParties* dialog) {
                      EXPECT_EQ(dialog->GetTitle(), "Most frequent third parties");
                      const MostUsedThirdPartiesParts parts(dialog);
                      SendPress(parts.regenerate);
                      // Garage has three payments and makes the list; the renamed third party,
                      // paid once, does not.
                      EXPECT_EQ(wxJoin(parts.list->GetStrings(), '|'), "Garage");
                  }, "user_third_parties_7_most_used_regenerated"),
                  ExpectMessageBox(&messages));
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1], "The list of most used third party was regenerated");
    EXPECT_EQ(wxJoin(frame->TheBooks().Lists().MostUsedThirdParties(), '|'), "Garage");
}

// A rename reaches the short list of most used third parties, stored and shown by the entry dialog.
TEST_F(NewUser, RenameReachesTheMostUsedList)
{
    // The SQL insert does not reach the list in memory, so the same name is set there on the next
    // line. The rename then has two copies to correct.
    AnnualOnDisk(frame)->ExecuteUpdate("INSERT INTO MostUsedTiers (Tier, Count) VALUES ('Garage', 3)");
    frame->TheBooks().Lists().SetMostUsedThirdParties(wxSplit("Garage", '|'));
    wxTEST_DIALOG(Command(Accounts::ID_THIRD_PARTIES), UseDialog<GestionTiers>([](GestionTiers* dialog) {
                      const ThirdPartiesEditorParts parts(dialog);
                      EXPECT_TRUE(parts.RightClick("Garage"));
                      EXPECT_TRUE(TypeAtEnd(parts.name, " central",
                                            [&] { return parts.name->GetValue() == "Garage Central"; }))
                          << parts.name->GetValue();
                      SendPress(parts.modify);
                  }, "user_third_parties_most_used_renamed"));
    // Neither list is reloaded by the test, so both new names come from the dialog's own work.
    EXPECT_EQ(wxJoin(frame->TheBooks().Lists().ThirdParties(), '|'), "Garage Central");
    EXPECT_EQ(wxJoin(frame->TheBooks().Lists().MostUsedThirdParties(), '|'), "Garage Central");
    // The connection is kept in a named variable because the result set is read after the query
    // statement ends; a temporary would be gone by then.
    BaseOnDisk onDisk = AnnualOnDisk(frame);
    wxSQLite3ResultSet stored = onDisk->ExecuteQuery("SELECT Tier || '/' || Count FROM MostUsedTiers");
    ASSERT_TRUE(stored.NextRow());
    // The row is renamed in place: Garage/3 becomes Garage Central/3, the count being kept.
    EXPECT_EQ(stored.GetAsString(0), "Garage Central/3");
}

} // namespace
