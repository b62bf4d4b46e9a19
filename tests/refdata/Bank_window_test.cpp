// The banks dialog as a person uses it: right-click select and unselect, add, rename, merge and
// delete, with the main window's bank list following the base.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include "refdata/Bank.h"
#include "refdata/account_fixture.h"
#include "support/BankParts.h"
#include "support/RealInput.h"
#include "support/MessageBoxes.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"

namespace {

// Runs the banks dialog without a main window and compares, after the actions, the rows it shows,
// the Banks table and the list its record keeps. SetUp puts the same two banks in the table and in
// the list given to the dialog, plus one prototype on Banque Sud that shows whether a rename
// reaches MouvementsType. Open has to be called before the helpers that click, type or read rows,
// since it makes the dialog and its parts.
class BankWindow : public AnnualBaseFixture {
protected:
    void SetUp() override
    {
        AnnualBaseFixture::SetUp();
        base.ExecuteUpdate("INSERT INTO Banks (Name) VALUES ('Banque Sud'), ('Credit Nord')");
        base.ExecuteUpdate("INSERT INTO MouvementsType (Tier, Instrument, Categorie, Banque) VALUES "
                           "('Garage', 'Check', 'Car', 'Banque Sud')");
        banks.push_back("Banque Sud");
        banks.push_back("Credit Nord");
        // Only a pointer is handed over, so the list is a member that outlives the dialog.
        record.banks = &banks;
        record.font = wxFont(wxFontInfo(11).Family(wxFONTFAMILY_SWISS));
    }
    void TearDown() override
    {
        // Destroy on a wxWidgets top-level window only queues the deletion, so the pending events
        // are run after it.
        if (dialog)
            dialog->Destroy();
        ProcessPendingEvents();
    }

    void Open()
    {
        dialog = new Bank(nullptr, "Banks");
        // The record goes in before TransferDataToWindow, which fills the controls from it. Show,
        // unlike ShowModal, returns at once and leaves the test in control.
        dialog->SetRecord(record, books);
        dialog->TransferDataToWindow();
        dialog->Show();
        ProcessPendingEvents();
        parts = std::make_unique<BankParts>(dialog);
    }

    void RightClick(int row) { EXPECT_TRUE(ClickListRow(parts->list, row, wxMOUSE_BTN_RIGHT)); }
    void Type(const wxString& name) { EXPECT_TRUE(parts->TypeName(name)) << parts->name->GetValue(); }

    void Press(wxButton* button)
    {
        ASSERT_TRUE(button->IsEnabled()) << button->GetLabel();
        EXPECT_TRUE(PressButton(button));
    }

    wxString Rows()
    {
        wxArrayString rows;
        for (int i = 0; i < parts->list->GetItemCount(); ++i)
            rows.push_back(parts->list->GetItemText(i));
        return Joined(rows);
    }
    // Sorted by the query, so comparing Rows() or Kept() with it checks their order too.
    wxString Stored() { return Texts("SELECT Name FROM Banks ORDER BY Name"); }
    // The list the dialog leaves for the books.
    wxString Kept() { return Joined(dialog->Record().keptBanks); }

    BankDTX record;
    wxArrayString banks;
    Bank* dialog = nullptr;
    std::unique_ptr<BankParts> parts;
    BooksOnBases books{&base, nullptr}; // the displayed exercise's base
};

TEST_F(BankWindow, RightClickSelectsAndAgainUnselects)
{
    Open();
    EXPECT_EQ(Rows(), "Banque Sud|Credit Nord");
    EXPECT_EQ(parts->list->GetItemBackgroundColour(1), wxColour(182, 205, 255));
    RightClick(1);
    EXPECT_EQ(parts->name->GetValue(), "Credit Nord");
    EXPECT_EQ(parts->list->GetItemState(1, wxLIST_STATE_SELECTED), wxLIST_STATE_SELECTED);
    // While the field still holds the selected name there is nothing to rename, so Delete is
    // offered and Modify is not. Typing another name swaps the two.
    EXPECT_TRUE(parts->remove->IsEnabled());
    EXPECT_FALSE(parts->modify->IsEnabled());
    SaveWindowPng(dialog, "banks_selected");
    RightClick(1);
    EXPECT_EQ(parts->name->GetValue(), "");
    EXPECT_EQ(parts->list->GetItemState(1, wxLIST_STATE_SELECTED), 0);
    EXPECT_FALSE(parts->remove->IsEnabled());
    // The selection is dropped: a name typed now can only be added, never modify or delete a bank.
    Type("Zeta");
    EXPECT_TRUE(parts->add->IsEnabled());
    EXPECT_FALSE(parts->modify->IsEnabled());
    EXPECT_FALSE(parts->remove->IsEnabled());
    EXPECT_EQ(Stored(), "Banque Sud|Credit Nord");
}

TEST_F(BankWindow, AddTrimsAndKeepsEverythingSorted)
{
    Open();
    EXPECT_FALSE(parts->add->IsEnabled());
    Type("alpha  ");
    EXPECT_TRUE(parts->add->IsEnabled());
    Press(parts->add);
    // The blanks are cut and the first letter is raised: "alpha  " is stored as "Alpha".
    EXPECT_EQ(Stored(), "Alpha|Banque Sud|Credit Nord");
    EXPECT_EQ(Rows(), Stored());
    EXPECT_EQ(Kept(), Stored());
    EXPECT_EQ(parts->name->GetValue(), "");
    // Alpha sorts before both banks and so becomes row 0, whose colour differs from row 1's in the
    // test above.
    EXPECT_EQ(parts->list->GetItemBackgroundColour(0), wxColour(239, 210, 247));

    Type("Credit Nord");
    std::vector<wxString> texts;
    wxTEST_DIALOG(Press(parts->add), ExpectMessageBox(&texts));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "Bank already in the list");
    EXPECT_EQ(Kept(), Stored());
}

// Zeta sorts after Credit Nord, so the renamed row has to move from first to last, without its
// trailing blank.
TEST_F(BankWindow, RenameMovesTheRowAndItsPrototypes)
{
    Open();
    RightClick(0);
    Type("Zeta ");
    EXPECT_TRUE(parts->modify->IsEnabled());
    EXPECT_FALSE(parts->remove->IsEnabled());
    Press(parts->modify);
    EXPECT_EQ(Stored(), "Credit Nord|Zeta");
    EXPECT_EQ(Rows(), Stored());
    EXPECT_EQ(Kept(), Stored());
    EXPECT_EQ(Texts("SELECT Banque FROM MouvementsType"), "Zeta");
    EXPECT_EQ(parts->name->GetValue(), "");
    EXPECT_FALSE(parts->modify->IsEnabled());
}

// Add refuses a name already in the list, but a rename onto one is accepted: two rows become one,
// and the prototype of Banque Sud now names Credit Nord.
TEST_F(BankWindow, RenameOntoAnotherBankMerges)
{
    Open();
    RightClick(0);
    Type("Credit Nord");
    Press(parts->modify);
    EXPECT_EQ(Stored(), "Credit Nord");
    EXPECT_EQ(Rows(), "Credit Nord");
    EXPECT_EQ(Kept(), "Credit Nord");
    EXPECT_EQ(Texts("SELECT Banque FROM MouvementsType"), "Credit Nord");
    SaveWindowPng(dialog, "banks_merged");
}

TEST_F(BankWindow, DeleteRemovesRowBaseAndList)
{
    Open();
    // Row 1 is Credit Nord, the bank that no prototype names.
    RightClick(1);
    Press(parts->remove);
    EXPECT_EQ(Stored(), "Banque Sud");
    EXPECT_EQ(Rows(), "Banque Sud");
    EXPECT_EQ(Kept(), "Banque Sud");
    EXPECT_FALSE(parts->remove->IsEnabled());
}

TEST_F(BankWindow, FailedRenameSaysSoAndChangesNothing)
{
    // The trigger fires for each prototype row updated, so it needs the one SetUp put on Banque
    // Sud. Its text "no" is the last line of the message expected below.
    base.ExecuteUpdate("CREATE TRIGGER refuse BEFORE UPDATE ON MouvementsType BEGIN SELECT RAISE(ABORT, 'no'); END");
    Open();
    RightClick(0);
    Type("Zeta");
    std::vector<wxString> texts;
    wxTEST_DIALOG(Press(parts->modify), ExpectMessageBox(&texts));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "Update failed\n\nThe change breaks a rule of the base.\nno");
    // SQLite is back in autocommit mode, so the failed rename left no transaction open.
    EXPECT_TRUE(base.GetAutoCommit());
    EXPECT_EQ(Stored(), "Banque Sud|Credit Nord");
    EXPECT_EQ(Rows(), Stored());
    EXPECT_EQ(Kept(), Stored());
    EXPECT_EQ(Texts("SELECT Banque FROM MouvementsType"), "Banque Sud");
}

} // namespace
