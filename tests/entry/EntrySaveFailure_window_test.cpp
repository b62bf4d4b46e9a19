// A transaction typed into the entry dialog on a general base that cannot grow (a full disk): OK
// shows the message with its cause, the dialog stays open with what was typed, nothing is written.
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "entry/entry_dialog_fixture.h"
#include "entry/entry_setup.h"
#include "entry/entry_window_support.h"
#include "support/EntryDialogParts.h"
#include "support/ModalDriver.h"
#include "support/NativeMessageBoxes.h"
#include "support/RealInput.h"
#include "support/WaitFor.h"

namespace {

// Drives the entry dialog through a save that must fail, then checks the screen and both bases.
// The fixture adds the categories and a third party, and FillTheDisk caps the general base at its
// present size. The test then types a transaction, presses OK, collects the message and leaves by
// Cancel. The cap has to be in place before OK is pressed, and the counts at the end rest on the
// Ordinals rows that FillTheDisk wrote.
class EntrySaveFailure : public EntryDialogOnJune15 {
protected:
    void SetUp() override
    {
        EntryDialogOnJune15::SetUp();
        // The test picks "Loisirs" in the category tree, so it has to be in this list.
        for (const char* category : {"Alimentation", "Loisirs"})
            categories.push_back(category);
        // Not the name the test types: "Nouveau" is a third party still unknown, and the final
        // count on Tiers shows that it was not added.
        tiers.push_back("Garage");
    }
    // Many small rows that the next number makes longer: the base needs pages it may not take.
    void FillTheDisk()
    {
        // Emptied first, so that the final counts are exact and the first row inserted gets rowid
        // 1.
        general.ExecuteUpdate("DELETE FROM Ordinals");
        general.ExecuteUpdate("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                              "INSERT INTO Ordinals (Ordinal) SELECT 1 FROM n");
        // This is 2 to the power 40, which SQLite keeps in six bytes, while a 1 takes one byte at
        // most. Raising the other 2999 rows to such a number would need nearly 15000 bytes more.
        general.ExecuteUpdate("UPDATE Ordinals SET Ordinal = 1099511627776 WHERE rowid = 1");
        // Read once the rows are in, so that the cap equals the size reached. SQLite keeps this
        // limit for the connection and does not write it in the file.
        const int pages = general.ExecuteScalar("PRAGMA page_count");
        general.ExecuteQuery(wxString::Format("PRAGMA max_page_count = %d", pages));
    }

};

TEST_F(EntrySaveFailure, AFullDiskIsNamedTheDialogStaysAndNothingIsWritten)
{
    FillTheDisk();
    MouvementCC dialog(nullptr, "Financial account operation");
    dialog.SetRecord(DialogRecord("A", "Checking", kCalendar2024), DialogBases(kCalendar2024));
    std::vector<NativeBoxes::Seen> seen;
    const int result = RunModal(dialog, [&] {
        ASSERT_TRUE(WaitForSetUp(dialog));
        PickDay(dialog, wxDateTime(10, wxDateTime::May, 2024));
        ASSERT_TRUE(TypeInto(EntryParts(dialog).ThirdPartyText(), "Nouveau"));
        ASSERT_TRUE(TypeInto(EntryParts(dialog).AmountText(), "12,50"));
        ASSERT_TRUE(ChooseListBoxItem(EntryParts(dialog).InstrumentList(), EntryParts(dialog).InstrumentList()->FindString("Check", true)));
        const wxTreeItemId leisure = TreeItem(EntryParts(dialog).CategoryTree(), "Loisirs");
        ASSERT_TRUE(leisure.IsOk());
        ASSERT_TRUE(PickTreeItem(EntryParts(dialog).CategoryTree(), leisure));
        ASSERT_TRUE(WaitFor([&] { return EntryParts(dialog).OkButton()->IsEnabled(); }));
        {
            NativeBoxes boxes(GTK_RESPONSE_OK);
            ASSERT_TRUE(PressButton(EntryParts(dialog).OkButton()));
            // Waits until a box has been seen and has gone again, so that the checks below find
            // the entry dialog alone.
            ASSERT_TRUE(WaitFor([&] { return !boxes.seen.empty() && !boxes.Showing(); }));
            // Copied out because boxes ends with this block, and the message is checked after the
            // dialog has closed.
            seen = boxes.seen;
        }
        // Nothing lost: the dialog is still open with what was typed.
        EXPECT_TRUE(IsStillModal(dialog));
        EXPECT_EQ(EntryParts(dialog).ThirdPartyText()->GetValue(), "Nouveau");
        EXPECT_EQ(EntryParts(dialog).AmountText()->GetValue(), "12,50");
        EXPECT_EQ(EntryParts(dialog).CategoryText()->GetValue(), "Loisirs");
        EXPECT_TRUE(EntryParts(dialog).OkButton()->IsEnabled());
        ASSERT_TRUE(PressButton(EntryParts(dialog).CancelButton()));
    });
    EXPECT_EQ(result, wxID_CANCEL);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].message.StartsWith("Update Error in Ordinals\n\nOperation abandoned\n\nThe disk is full."))
        << seen[0].message;
    EXPECT_TRUE(Rows(calendar, "Mouvements").empty());
    EXPECT_EQ(Count(calendar, "SELECT COUNT(*) FROM Tiers"), 0);
    // One row above 1 means that none of the 2999 others kept a new number; the next count shows
    // that the large one was not replaced either.
    EXPECT_EQ(Count(general, "SELECT COUNT(*) FROM Ordinals WHERE Ordinal > 1"), 1);
    EXPECT_EQ(Count(general, "SELECT COUNT(*) FROM Ordinals WHERE Ordinal = 1099511627776"), 1);
}

} // namespace
