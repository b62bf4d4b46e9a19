// The third-parties editor as a person uses it: the capitalised name while typing, right-click to
// choose and again to let go, Add, Modify and Delete with their messages, and the letter picker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/wxsqlite3.h>

#include "view/Lettres.h"
#include "view/MessageBoxes.h"
#include "refdata/GestionTiers.h"
#include "refdata/third_party_edit.h"
#include "store/exercise_folder.h"
#include "support/SteadyBars.h"
#include "support/RealInput.h"
#include "support/MessageBoxes.h"
#include "support/UseDialog.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"

namespace {

AnswerDialog<Lettres> PickLetter(int letter)
{
    return AnswerDialog<Lettres>([letter](Lettres*) { return letter; });
}

class GestionTiersWindow : public ::testing::Test {
protected:
    GestionTiersWindow() : folder(2) {}

    void SetUp() override
    {
        folder.RunEverywhere("INSERT INTO Tiers (Tier, InfoDivers) VALUES ('Boulangerie', 'rue du Four\nLyon'), "
                             "('Dupont', ''), ('Garage', '')");
        folder.RunEverywhere("INSERT INTO Mouvements (Compte, Tier, Montant) VALUES ('Bank', 'Garage', 100)");
        base.Open(folder.exercises[1], wxEmptyString, WXSQLITE_OPEN_READWRITE);
        for (const ThirdPartyRow& row : ReadThirdParties(base))
            names.push_back(row.name);
        files = folder.files;
        record.db = &base;
        record.annualBaseFiles = &files;
        record.thirdParties = &names;
        record.oddRowColour = wxColour(220, 255, 255);
        record.evenRowColour = wxColour(255, 220, 220);
        record.font = wxFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS));
    }
    void TearDown() override
    {
        if (dialog)
            dialog->Destroy();
        ProcessPendingEvents();
    }

    void Open()
    {
        dialog = new GestionTiers(nullptr, "Third parties");
        dialog->SetRecord(record);
        dialog->TransferDataToWindow();
        dialog->Show();
        ProcessPendingEvents();
    }

    void Type(wxTextCtrl* field, const wxString& text)
    {
        for (wxUniChar c : text)
            field->WriteText(wxString(c));
    }

    void Press(wxButton* button)
    {
        EXPECT_TRUE(PressButton(button));
    }

    void RightClick(long row) { EXPECT_TRUE(ClickListRow(dialog->m_list, row, wxMOUSE_BTN_RIGHT)); }

    std::string Buttons() const
    {
        std::string states;
        for (wxButton* button : {dialog->m_addButton, dialog->m_modifyButton, dialog->m_deleteButton})
            states += button->IsEnabled() ? '1' : '0';
        return states;
    }

    std::string Rows() const
    {
        std::string rows;
        for (int row = 0; row < dialog->m_list->GetItemCount(); ++row) {
            if (row)
                rows += "|";
            rows += dialog->m_list->GetItemText(row, 0).utf8_string();
            const wxString info = dialog->m_list->GetItemText(row, 1);
            if (!info.empty())
                rows += "/" + info.utf8_string();
        }
        return rows;
    }

    bool Selected(long row) const { return dialog->m_list->GetItemState(row, wxLIST_STATE_SELECTED) != 0; }

    ExerciseFolder folder;
    wxSQLite3Database base;
    wxArrayString names;
    wxArrayString files;
    GestionTiersDTX record;
    GestionTiers* dialog = nullptr;
    std::vector<wxString> messages, captions;
};

TEST_F(GestionTiersWindow, ShowsEveryThirdPartyWithItsInformationOnOneLine)
{
    Open();
    EXPECT_EQ(dialog->m_countLabel->GetLabel(), "3 items");
    EXPECT_EQ(Rows(), "Boulangerie/rue du Four Lyon|Dupont|Garage");
    EXPECT_EQ(dialog->m_list->GetItemBackgroundColour(0), wxColour(255, 220, 220));
    EXPECT_TRUE(HasSteadyScrollbars(dialog->m_list)); // the third parties grow with the books
    EXPECT_EQ(dialog->m_list->GetItemBackgroundColour(1), wxColour(220, 255, 255));
    EXPECT_EQ(Buttons(), "000");
    EXPECT_EQ(dialog->GetDefaultItem(), dialog->m_finishedButton);
    const wxSize size = dialog->GetSize();
    EXPECT_LE(size.x, 1280);
    EXPECT_LE(size.y, 1024);
    EXPECT_GT(dialog->PageRows(), 5);
    SaveWindowPng(dialog, "GestionTiers_opened");
}

TEST_F(GestionTiersWindow, TypedNameIsCapitalisedAndAddKeepsItsLineBreaks)
{
    Open();
    Type(dialog->m_nameText, "   ");
    EXPECT_EQ(Buttons(), "000"); // a blank name cannot be added
    dialog->m_nameText->Clear();
    Type(dialog->m_nameText, "anne du moulin");
    EXPECT_EQ(dialog->m_nameText->GetValue(), "Anne du Moulin");
    EXPECT_EQ(dialog->m_nameText->GetInsertionPoint(), 14);
    dialog->m_nameText->SetInsertionPoint(2);
    dialog->m_nameText->WriteText("N");
    EXPECT_EQ(dialog->m_nameText->GetValue(), "Annne du Moulin");
    EXPECT_EQ(dialog->m_nameText->GetInsertionPoint(), 3); // the caret stays where it was
    dialog->m_nameText->Clear();
    Type(dialog->m_nameText, "anne du moulin");
    EXPECT_EQ(Buttons(), "100");
    dialog->m_infoText->ChangeValue("3 chemin du Moulin\nBeaune");
    SaveWindowPng(dialog, "GestionTiers_typing");
    Press(dialog->m_addButton);

    EXPECT_EQ(Rows(), "Anne du Moulin/3 chemin du Moulin Beaune|Boulangerie/rue du Four Lyon|Dupont|Garage");
    EXPECT_EQ(wxJoin(names, '|'), "Anne du Moulin|Boulangerie|Dupont|Garage");
    EXPECT_EQ(dialog->m_list->GetItemBackgroundColour(0), wxColour(255, 220, 220));
    EXPECT_EQ(dialog->m_list->GetItemBackgroundColour(1), wxColour(220, 255, 255));
    EXPECT_EQ(ExerciseFolder::Column(folder.exercises[1], "SELECT InfoDivers FROM Tiers WHERE Tier = 'Anne du Moulin'"),
              "3 chemin du Moulin\nBeaune");
    EXPECT_EQ(dialog->m_nameText->GetValue(), "");
    EXPECT_EQ(Buttons(), "000");

    Type(dialog->m_nameText, "dupont");
    wxTEST_DIALOG(Press(dialog->m_addButton), ExpectMessageBox(&messages).Captions(&captions));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Third party already in the list");
    EXPECT_EQ(captions[0], "Message");
    EXPECT_EQ(ExerciseFolder::Column(folder.exercises[1], "SELECT COUNT(*) FROM Tiers"), "4");
}

TEST_F(GestionTiersWindow, RightClickChoosesARowAndAgainLetsItGo)
{
    Open();
    dialog->m_list->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    RightClick(0);
    EXPECT_EQ(dialog->SelectedRow(), 0);
    EXPECT_EQ(dialog->m_nameText->GetValue(), "Boulangerie");
    EXPECT_EQ(dialog->m_infoText->GetValue(), "rue du Four\nLyon");
    EXPECT_EQ(Buttons(), "001");
    SaveWindowPng(dialog, "GestionTiers_row_chosen");

    dialog->m_nameText->SetInsertionPointEnd();
    dialog->m_nameText->WriteText("s");
    EXPECT_EQ(Buttons(), "010"); // an edited name cannot be deleted, only modified

    RightClick(0);
    EXPECT_EQ(dialog->SelectedRow(), -1);
    EXPECT_EQ(dialog->m_nameText->GetValue(), "");
    EXPECT_EQ(dialog->m_infoText->GetValue(), "");
    EXPECT_FALSE(Selected(0));

    RightClick(1);
    EXPECT_EQ(dialog->m_nameText->GetValue(), "Dupont");
    dialog->m_infoText->AppendText("  ");
    EXPECT_EQ(Buttons(), "001"); // blanks alone change no information
    dialog->m_infoText->AppendText("Paris");
    EXPECT_EQ(Buttons(), "011");
}

TEST_F(GestionTiersWindow, ModifyRenamesInEveryExerciseAndChangesInformationAlone)
{
    Open();
    RightClick(1);
    dialog->m_infoText->ChangeValue("Paris");
    wxCommandEvent typed(wxEVT_TEXT, GestionTiers::ID_INFO);
    dialog->OnInfoText(typed);
    Press(dialog->m_modifyButton);
    EXPECT_EQ(Rows(), "Boulangerie/rue du Four Lyon|Dupont/Paris|Garage");
    EXPECT_EQ(ExerciseFolder::Column(folder.exercises[1], "SELECT Tier || '/' || InfoDivers FROM Tiers ORDER BY Tier"),
              "Boulangerie/rue du Four\nLyon|Dupont/Paris|Garage/");
    EXPECT_TRUE(dialog->Record().changed);

    RightClick(2);
    dialog->m_nameText->SetInsertionPointEnd();
    Type(dialog->m_nameText, " central");
    Press(dialog->m_modifyButton);
    EXPECT_EQ(Rows(), "Boulangerie/rue du Four Lyon|Dupont/Paris|Garage Central");
    EXPECT_EQ(wxJoin(names, '|'), "Boulangerie|Dupont|Garage Central");
    EXPECT_EQ(ExerciseFolder::Column(folder.exercises[0], "SELECT Tier FROM Mouvements"), "Garage Central");
    EXPECT_EQ(dialog->SelectedRow(), -1);
    EXPECT_EQ(Buttons(), "000");
}

TEST_F(GestionTiersWindow, DeleteIsRefusedForAThirdPartyInUse)
{
    Open();
    RightClick(2);
    wxTEST_DIALOG(Press(dialog->m_deleteButton), ExpectMessageBox(&messages).Captions(&captions));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "'Garage' cannot be removed since it is used in transactions");
    EXPECT_EQ(captions[0], "Message");
    EXPECT_EQ(Rows(), "Boulangerie/rue du Four Lyon|Dupont|Garage");

    RightClick(1);
    Press(dialog->m_deleteButton);
    EXPECT_EQ(Rows(), "Boulangerie/rue du Four Lyon|Garage");
    EXPECT_EQ(wxJoin(names, '|'), "Boulangerie|Garage");
    EXPECT_EQ(dialog->m_list->GetItemBackgroundColour(1), wxColour(220, 255, 255));
    EXPECT_EQ(ExerciseFolder::Column(folder.exercises[1], "SELECT Tier FROM Tiers ORDER BY Tier"), "Boulangerie|Garage");
    EXPECT_EQ(ExerciseFolder::Column(folder.exercises[0], "SELECT COUNT(*) FROM Tiers"), "3");
}

TEST_F(GestionTiersWindow, LetterPickerBringsTheFirstNameOfTheLetterNearTheTop)
{
    wxString values;
    for (char letter = 'A'; letter <= 'P'; ++letter)
        for (int i = 0; i < 6; ++i)
            values += wxString::Format("%s('%c%c name %d')", values.empty() ? "" : ",", letter, 'a' + i, i);
    ExerciseFolder::Run(folder.exercises[1], "INSERT INTO Tiers (Tier) VALUES " + values);
    names.clear();
    for (const ThirdPartyRow& row : ReadThirdParties(base))
        names.push_back(row.name);
    Open();
    const long first = dialog->m_list->FindItem(-1, "Ma name 0");
    ASSERT_GT(first, 30);

    wxTEST_DIALOG(
        {
            wxCommandEvent press(wxEVT_BUTTON, GestionTiers::ID_LETTERS);
            dialog->OnLetters(press);
        },
        PickLetter('M'));
    ProcessPendingEvents();
    EXPECT_TRUE(Selected(first));
    const long top = dialog->m_list->GetTopItem();
    EXPECT_LE(top, first);
    EXPECT_GE(top, first - 3);
    EXPECT_EQ(dialog->SelectedRow(), -1); // the fields are not touched
    SaveWindowPng(dialog, "GestionTiers_letter_M");

    // No name begins with Z: nothing more is selected or scrolled.
    wxTEST_DIALOG(
        {
            wxCommandEvent press(wxEVT_BUTTON, GestionTiers::ID_LETTERS);
            dialog->OnLetters(press);
        },
        PickLetter('Z'));
    ProcessPendingEvents();
    EXPECT_EQ(dialog->m_list->GetSelectedItemCount(), 1);
    EXPECT_EQ(dialog->m_list->GetTopItem(), top);
}

} // namespace
