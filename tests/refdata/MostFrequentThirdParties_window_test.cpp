// The most-used third parties dialog: the list shown, Delete pressed twice removing one entry,
// and Regenerate refilling the list from the movements.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/uiaction.h>
#include <wx/wxsqlite3.h>

#include "view/MessageBoxes.h"
#include "refdata/MostFrequentThirdParties.h"
#include "store/annual_schema.h"
#include "store/exercise_folder.h"
#include "store/most_used_tiers.h"
#include "support/RealInput.h"
#include "support/FixedToday.h"
#include "support/MessageBoxes.h"
#include "support/ModalDriver.h"
#include "support/ThirdPartyParts.h"
#include "support/WaitFor.h"
#include "support/seed_movements.h"
#include "support/WindowShot.h"
#include "support/temp_folder.h"

namespace {

// Runs the dialog modeless on a real annual base in a temporary folder. SetUp seeds three ranked
// names, reads them into mostUsed, and hands the dialog a pointer to that list through the record
// and access to the base through books. The tests then work the actual controls and compare the
// list box, the dialog's own record and the stored table, which have to agree after an edit.
class MostFrequentWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        baseFile = folder.File(wxString::Format("Ravelund%d.db", today.GetYear()));
        ASSERT_TRUE(CreateAnnualBase(baseFile, [](const wxString& english) { return english; }));
        // The doubled quote is SQL for a single one, so the stored name is O'Hara. A name with an
        // apostrophe makes the later delete prove its quoting as well.
        ExerciseFolder::Run(baseFile, "INSERT INTO MostUsedTiers VALUES ('Bakery', 30), ('O''Hara', 20), ('Shop', 12)");
        // Without the create flag, a missing file makes Open fail instead of quietly producing an
        // empty base.
        base.Open(baseFile, wxEmptyString, WXSQLITE_OPEN_READWRITE);
        mostUsed = ReadMostUsedTiers(base);
        MostFrequentThirdPartiesDTX record;
        // wxDateTime counts months from 0: June is 5, and the record gets 6.
        record.month = today.GetMonth() + 1;
        record.year = today.GetYear();
        record.baseFile = baseFile;
        record.font = wxFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS));
        record.mostUsed = &mostUsed;
        dialog = new MostFrequentThirdParties(nullptr, "Most frequent third parties");
        dialog->SetRecord(record, books);
        parts = std::make_unique<MostUsedThirdPartiesParts>(dialog);
        dialog->TransferDataToWindow();
        dialog->Show();
        ProcessPendingEvents();
    }
    void TearDown() override
    {
        // The parts refer to controls inside the dialog, so they are dropped before it.
        parts.reset();
        // Destroy may just queue a top-level window for deletion. The events are processed here,
        // while the base and the list the dialog was given still exist.
        dialog->Destroy();
        ProcessPendingEvents();
    }

    void Press(wxButton* button)
    {
        EXPECT_TRUE(PressButton(button));
    }

    void Choose(int index) { EXPECT_TRUE(ChooseListBoxItem(parts->list, index)); }

    std::string Shown() const { return wxJoin(parts->list->GetStrings(), '|').utf8_string(); }

    // Members are destroyed in reverse order, so the base below closes before the folder holding
    // its file goes.
    TempFolder folder;
    // The program's today, which ends the ranking's year.
    FixedToday fixedToday{wxDateTime(15, wxDateTime::Jun, 2026)};
    // Read from fixedToday, so it must stay declared after it.
    const wxDateTime today = fixedToday.Day();
    wxString baseFile;
    wxSQLite3Database base;
    BooksOnBases books{&base, nullptr}; // the displayed exercise's base
    wxArrayString mostUsed;
    MostFrequentThirdParties* dialog = nullptr;
    std::unique_ptr<MostUsedThirdPartiesParts> parts;
};

// Entry 1 is O'Hara. Once it is gone, Shop moves up to index 1, and the second press must not take
// it: the deletion leaves nothing selected, so there is nothing more to remove.
TEST_F(MostFrequentWindow, DeletePressedTwiceRemovesOneEntry)
{
    EXPECT_EQ(Shown(), "Bakery|O'Hara|Shop");
    EXPECT_EQ(parts->list->GetSelection(), wxNOT_FOUND);
    EXPECT_FALSE(parts->remove->IsEnabled());
    SaveWindowPng(dialog, "MostFrequentThirdParties_opened");

    Choose(1);
    EXPECT_TRUE(parts->remove->IsEnabled());
    Press(parts->remove);
    Press(parts->remove);
    EXPECT_EQ(Shown(), "Bakery|Shop");
    EXPECT_EQ(wxJoin(dialog->Record().keptMostUsed, '|'), "Bakery|Shop");
    EXPECT_EQ(wxJoin(mostUsed, '|'), "Bakery|O'Hara|Shop"); // the caller's list is only read
    EXPECT_EQ(ExerciseFolder::Column(baseFile, "SELECT Tier FROM MostUsedTiers"), "Bakery|Shop");
    EXPECT_EQ(parts->list->GetSelection(), wxNOT_FOUND);
    // With the removal done, End is the default button, so Return closes the dialog.
    EXPECT_EQ(dialog->GetDefaultItem(), parts->end);
}

// Eleven movements go to Grocer and four to Florist, all dated today, 15 June 2026. Garage gets
// twelve dated 1 July, which would put it first if later dates counted. The list and the record
// then show Grocer and Florist, while the table receives Grocer alone, with its count of 11.
TEST_F(MostFrequentWindow, RegenerateRanksTheMovementsAndSaysSo)
{
    const wxString date = today.Format("%Y-%m-%d");
    // Numbered 1 to 15 in the fresh base, which has no general base beside it; a garage paid only
    // after the program's today has not been used within the year, however often.
    for (int i = 1; i <= 15; ++i)
        SeedNumberedMovement(base, wxString::Format("%d", i),
                             {"Bank", date, "D", "1000", i <= 11 ? "Grocer" : "Florist", "", "", "", "", ""});
    for (int i = 16; i <= 27; ++i)
        SeedNumberedMovement(base, wxString::Format("%d", i),
                             {"Bank", "2026-07-01", "D", "1000", "Garage", "", "", "", "", ""});
    std::vector<wxString> messages, captions;
    wxTEST_DIALOG(Press(parts->regenerate), ExpectMessageBox(&messages).Captions(&captions));
    // Stops the test here if no box came, since the next lines index the first element.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "The list of most used third party was regenerated");
    EXPECT_EQ(captions[0], "Message");
    EXPECT_EQ(Shown(), "Grocer|Florist");
    EXPECT_EQ(wxJoin(dialog->Record().keptMostUsed, '|'), "Grocer|Florist");
    EXPECT_EQ(ExerciseFolder::Column(baseFile, "SELECT Tier || '/' || Count FROM MostUsedTiers"), "Grocer/11");
    SaveWindowPng(dialog, "MostFrequentThirdParties_regenerated");
}

TEST_F(MostFrequentWindow, EscapeAndReturnBothEndThroughEnd)
{
    // SetUp showed the dialog modeless, so it is hidden before being run modally.
    dialog->Hide();
    const int escaped = RunModal(*dialog, [&] {
        wxUIActionSimulator().Char(WXK_ESCAPE);
        // Waits inside the modal run, so the key has taken effect before the driver returns.
        EXPECT_TRUE(WaitFor([&] { return !dialog->IsModal(); }));
    });
    EXPECT_EQ(escaped, wxID_OK);
    const int returned = RunModal(*dialog, [&] {
        // Simulated keys go to whatever has the focus, so the second showing is allowed to settle
        // first.
        ProcessPendingEvents();
        wxUIActionSimulator keyboard;
        keyboard.Char(WXK_RETURN);
    });
    EXPECT_EQ(returned, wxID_OK);
}

} // namespace
