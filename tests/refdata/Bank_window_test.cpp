// The banks dialog as a person uses it: right-click select and unselect, add, rename, merge and
// delete, with the main window's bank list following the base.
#include <gtest/gtest.h>

#include <vector>

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include "refdata/Bank.h"
#include "refdata/account_fixture.h"
#include "support/RealInput.h"
#include "support/MessageBoxes.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"

namespace {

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
        record.db = &base;
        record.banks = &banks;
        record.font = wxFont(wxFontInfo(11).Family(wxFONTFAMILY_SWISS));
    }
    void TearDown() override
    {
        if (dialog)
            dialog->Destroy();
        ProcessPendingEvents();
    }

    void Open()
    {
        dialog = new Bank(nullptr, "Banks");
        dialog->SetRecord(record);
        dialog->TransferDataToWindow();
        dialog->Show();
        ProcessPendingEvents();
    }

    void RightClick(int row) { EXPECT_TRUE(ClickListRow(dialog->m_list, row, wxMOUSE_BTN_RIGHT)); }

    void Press(wxButton* button)
    {
        ASSERT_TRUE(button->IsEnabled()) << button->GetLabel();
        EXPECT_TRUE(PressButton(button));
    }

    wxString Rows()
    {
        wxArrayString rows;
        for (int i = 0; i < dialog->m_list->GetItemCount(); ++i)
            rows.push_back(dialog->m_list->GetItemText(i));
        return Joined(rows);
    }
    wxString Stored() { return Texts("SELECT Name FROM Banks ORDER BY Name"); }

    BankDTX record;
    wxArrayString banks;
    Bank* dialog = nullptr;
};

TEST_F(BankWindow, RightClickSelectsAndAgainUnselects)
{
    Open();
    EXPECT_EQ(Rows(), "Banque Sud|Credit Nord");
    EXPECT_EQ(dialog->m_list->GetItemBackgroundColour(1), wxColour(182, 205, 255));
    RightClick(1);
    EXPECT_EQ(dialog->m_name->GetValue(), "Credit Nord");
    EXPECT_EQ(dialog->m_list->GetItemState(1, wxLIST_STATE_SELECTED), wxLIST_STATE_SELECTED);
    EXPECT_TRUE(dialog->m_delete->IsEnabled());
    EXPECT_FALSE(dialog->m_modify->IsEnabled());
    SaveWindowPng(dialog, "banks_selected");
    RightClick(1);
    EXPECT_EQ(dialog->m_name->GetValue(), "");
    EXPECT_EQ(dialog->m_list->GetItemState(1, wxLIST_STATE_SELECTED), 0);
    EXPECT_FALSE(dialog->m_delete->IsEnabled());
    EXPECT_EQ(dialog->m_selectedRow, -1);
    // Without a selection, Modify and Delete do nothing.
    wxCommandEvent none;
    dialog->OnModify(none);
    dialog->OnDelete(none);
    EXPECT_EQ(Stored(), "Banque Sud|Credit Nord");
}

TEST_F(BankWindow, AddTrimsAndKeepsEverythingSorted)
{
    Open();
    EXPECT_FALSE(dialog->m_add->IsEnabled());
    dialog->m_name->SetValue("a");
    EXPECT_EQ(dialog->m_name->GetValue(), "A");
    dialog->m_name->AppendText("lpha  ");
    EXPECT_TRUE(dialog->m_add->IsEnabled());
    Press(dialog->m_add);
    EXPECT_EQ(Stored(), "Alpha|Banque Sud|Credit Nord");
    EXPECT_EQ(Rows(), Stored());
    EXPECT_EQ(Joined(banks), Stored());
    EXPECT_EQ(dialog->m_name->GetValue(), "");
    EXPECT_EQ(dialog->m_list->GetItemBackgroundColour(0), wxColour(239, 210, 247));

    dialog->m_name->SetValue("Credit Nord");
    std::vector<wxString> texts;
    wxTEST_DIALOG(Press(dialog->m_add), ExpectMessageBox(&texts));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "Bank already in the list");
    EXPECT_EQ(Joined(banks), Stored());
}

TEST_F(BankWindow, RenameMovesTheRowAndItsPrototypes)
{
    Open();
    RightClick(0);
    dialog->m_name->SetValue("Zeta ");
    EXPECT_TRUE(dialog->m_modify->IsEnabled());
    EXPECT_FALSE(dialog->m_delete->IsEnabled());
    Press(dialog->m_modify);
    EXPECT_EQ(Stored(), "Credit Nord|Zeta");
    EXPECT_EQ(Rows(), Stored());
    EXPECT_EQ(Joined(banks), Stored());
    EXPECT_EQ(Texts("SELECT Banque FROM MouvementsType"), "Zeta");
    EXPECT_EQ(dialog->m_name->GetValue(), "");
    EXPECT_FALSE(dialog->m_modify->IsEnabled());
}

TEST_F(BankWindow, RenameOntoAnotherBankMerges)
{
    Open();
    RightClick(0);
    dialog->m_name->SetValue("Credit Nord");
    Press(dialog->m_modify);
    EXPECT_EQ(Stored(), "Credit Nord");
    EXPECT_EQ(Rows(), "Credit Nord");
    EXPECT_EQ(Joined(banks), "Credit Nord");
    EXPECT_EQ(Texts("SELECT Banque FROM MouvementsType"), "Credit Nord");
    SaveWindowPng(dialog, "banks_merged");
}

TEST_F(BankWindow, DeleteRemovesRowBaseAndList)
{
    Open();
    RightClick(1);
    Press(dialog->m_delete);
    EXPECT_EQ(Stored(), "Banque Sud");
    EXPECT_EQ(Rows(), "Banque Sud");
    EXPECT_EQ(Joined(banks), "Banque Sud");
    EXPECT_FALSE(dialog->m_delete->IsEnabled());
}

TEST_F(BankWindow, FailedRenameSaysSoAndChangesNothing)
{
    base.ExecuteUpdate("CREATE TRIGGER refuse BEFORE UPDATE ON MouvementsType BEGIN SELECT RAISE(ABORT, 'no'); END");
    Open();
    RightClick(0);
    dialog->m_name->SetValue("Zeta");
    std::vector<wxString> texts;
    wxTEST_DIALOG(Press(dialog->m_modify), ExpectMessageBox(&texts));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "Update failed\n\nThe change breaks a rule of the base.\nno");
    EXPECT_TRUE(base.GetAutoCommit());
    EXPECT_EQ(Stored(), "Banque Sud|Credit Nord");
    EXPECT_EQ(Rows(), Stored());
    EXPECT_EQ(Joined(banks), Stored());
    EXPECT_EQ(Texts("SELECT Banque FROM MouvementsType"), "Banque Sud");
}

} // namespace
