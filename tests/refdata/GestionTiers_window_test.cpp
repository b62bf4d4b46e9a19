// The third-parties editor as a person uses it: the capitalised name while typing, right-click to
// choose and again to let go, Add, Modify and Delete with their messages, and the letter picker.
#include <gtest/gtest.h>

#include <memory>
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
#include "support/ThirdPartyParts.h"
#include "support/RealInput.h"
#include "support/MessageBoxes.h"
#include "support/UseDialog.h"
#include "support/WaitFor.h"
#include "support/seed_movements.h"
#include "support/WindowShot.h"

namespace {

// The lambda ignores the picker it is handed and answers with the letter's character code, so no
// button inside the picker is pressed.
AnswerDialog<Lettres> PickLetter(int letter)
{
    return AnswerDialog<Lettres>([letter](Lettres*) { return letter; });
}

// SetUp prepares the bases and the record but leaves the dialog uncreated, so a test can still
// change the base or the names before it calls Open(). `parts` is null until then, and the helpers
// that read controls through it need Open() first.
class GestionTiersWindow : public ::testing::Test {
protected:
    // Two exercises: the dialog displays exercises[1], and exercises[0] shows what a change does
    // to the other base.
    GestionTiersWindow() : folder(2) {}

    void SetUp() override
    {
        // The rows differ on purpose: Boulangerie has information with a line break, Dupont has
        // none and no payment, and Garage is named by the payment below.
        folder.RunEverywhere("INSERT INTO Tiers (Tier, InfoDivers) VALUES ('Boulangerie', 'rue du Four\nLyon'), "
                             "('Dupont', ''), ('Garage', '')");
        // The same payment in every exercise, each base's first row: the folder has no real general base.
        for (size_t i = 0; i < folder.exercises.size(); ++i) {
            // Opened without the create flag, so a wrong path fails instead of leaving a new empty
            // base. The connection ends with each turn of the loop.
            wxSQLite3Database exercise;
            exercise.Open(folder.exercises[i], wxEmptyString, WXSQLITE_OPEN_READWRITE);
            // The year follows the index: 2010-03-02 in exercises[0], 2011-03-02 in exercises[1].
            SeedNumberedMovement(exercise, "1", {"Bank", wxString::Format("%d-03-02", 2010 + static_cast<int>(i)), "D",
                                                 "100", "Garage", "", "", "", "", ""});
        }
        base.Open(folder.exercises[1], wxEmptyString, WXSQLITE_OPEN_READWRITE);
        for (const ThirdPartyRow& row : ReadThirdParties(base))
            names.push_back(row.name);
        files = folder.files;
        // The record takes the addresses of the fixture's arrays, so `files` and `names` must
        // outlive the dialog's use of them.
        record.annualBaseFiles = &files;
        record.thirdParties = &names;
        record.oddRowColour = wxColour(220, 255, 255);
        record.evenRowColour = wxColour(255, 220, 220);
        record.font = wxFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS));
    }
    void TearDown() override
    {
        parts.reset();
        // Destroy() on a top-level window puts off the deletion, so events are run afterwards,
        // while the base and arrays the dialog was given still exist. A test that fails before
        // Open() leaves `dialog` null.
        if (dialog)
            dialog->Destroy();
        ProcessPendingEvents();
    }

    void Open()
    {
        dialog = new GestionTiers(nullptr, "Third parties");
        // The record must be in place before TransferDataToWindow(), which fills the controls from
        // it.
        dialog->SetRecord(record, books);
        parts = std::make_unique<ThirdPartiesEditorParts>(dialog);
        dialog->TransferDataToWindow();
        dialog->Show();
        ProcessPendingEvents();
    }

    // Keys typed after what the field holds, as the keyboard does; shown is what it then shows.
    void Type(wxTextCtrl* field, const wxString& keys, const wxString& shown)
    {
        // `shown` is the whole content of the field, not just the added part: typing "s" after
        // "Boulangerie" waits for "Boulangeries".
        EXPECT_TRUE(TypeAtEnd(field, keys, [&] { return field->GetValue() == shown; })) << "'" << field->GetValue() << "'";
    }

    void Clear(wxTextCtrl* field) { EXPECT_TRUE(TypeInto(field, "")); }

    void Press(wxButton* button)
    {
        EXPECT_TRUE(PressButton(button));
    }

    // The same call chooses a row or lets it go, depending on whether that row is already chosen.
    void RightClick(long row) { EXPECT_TRUE(ClickListRow(parts->list, row, wxMOUSE_BTN_RIGHT)); }

    // One digit each for Add, Modify and Delete, in that order, 1 when enabled: "010" means Modify
    // alone.
    std::string Buttons() const
    {
        std::string states;
        for (wxButton* button : {parts->add, parts->modify, parts->remove})
            states += button->IsEnabled() ? '1' : '0';
        return states;
    }

    // Rows are joined by "|", and the information follows a "/" when there is some, as in
    // "Boulangerie/rue du Four Lyon|Dupont|Garage".
    std::string Rows() const
    {
        std::string rows;
        for (int row = 0; row < parts->list->GetItemCount(); ++row) {
            if (row)
                rows += "|";
            rows += parts->list->GetItemText(row, 0).utf8_string();
            const wxString info = parts->list->GetItemText(row, 1);
            if (!info.empty())
                rows += "/" + info.utf8_string();
        }
        return rows;
    }

    bool Selected(long row) const { return parts->list->GetItemState(row, wxLIST_STATE_SELECTED) != 0; }

    // No row chosen: the fields are empty.
    void NothingChosen() const
    {
        // The list's selection is not looked at, so this can hold while a row is highlighted, as
        // after the letter picker.
        EXPECT_EQ(parts->name->GetValue(), "");
        EXPECT_EQ(parts->info->GetValue(), "");
    }

    // Members are destroyed in reverse order, so `base` closes its file before `folder` goes.
    // `books` keeps the address of `base` and has to stay below it.
    ExerciseFolder folder;
    wxSQLite3Database base;
    BooksOnBases books{&base, nullptr}; // the displayed exercise's base
    wxArrayString names;
    wxArrayString files;
    GestionTiersDTX record;
    GestionTiers* dialog = nullptr;
    std::unique_ptr<ThirdPartiesEditorParts> parts;
    std::vector<wxString> messages, captions;
};

TEST_F(GestionTiersWindow, ShowsEveryThirdPartyWithItsInformationOnOneLine)
{
    Open();
    EXPECT_EQ(parts->count->GetLabel(), "3 items");
    // The line break stored for Boulangerie is shown as a space in the list.
    EXPECT_EQ(Rows(), "Boulangerie/rue du Four Lyon|Dupont|Garage");
    // Counting starts at 0, so the first row takes evenRowColour and the second oddRowColour.
    EXPECT_EQ(parts->list->GetItemBackgroundColour(0), wxColour(255, 220, 220));
    EXPECT_TRUE(HasSteadyScrollbars(parts->list)); // the third parties grow with the books
    EXPECT_EQ(parts->list->GetItemBackgroundColour(1), wxColour(220, 255, 255));
    EXPECT_EQ(Buttons(), "000");
    EXPECT_EQ(dialog->GetDefaultItem(), parts->finished);
    const wxSize size = dialog->GetSize();
    EXPECT_LE(size.x, 1280);
    EXPECT_LE(size.y, 1024);
    // A page of the letter picker: the list shows whole rows, enough to scroll by more than five.
    EXPECT_GT(parts->list->GetCountPerPage(), 8);
    SaveWindowPng(dialog, "GestionTiers_opened");
}

TEST_F(GestionTiersWindow, TypedNameIsCapitalisedAndAddKeepsItsLineBreaks)
{
    Open();
    // Blanks typed into the empty name: leading blanks are dropped, and a blank name cannot be added.
    ASSERT_TRUE(ClickControl(parts->name));
    // Real keys go to whichever control has the focus, so the spaces must wait until the name
    // field has it.
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == parts->name; }));
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(PressRealKey(WXK_SPACE));
    EXPECT_EQ(parts->name->GetValue(), "");
    EXPECT_EQ(Buttons(), "000");
    Clear(parts->name);
    Type(parts->name, "anne du moulin", "Anne du Moulin");
    // "Anne du Moulin" has 14 characters: the caret is still at the end although the text was
    // recapitalised during typing.
    EXPECT_EQ(parts->name->GetInsertionPoint(), 14);
    // Home and two Rights put the caret at 2, between the two n's. The typed N makes "AnNne",
    // lowered to "Annne", and the caret ends at 2 + 1 = 3.
    for (int key : {WXK_HOME, WXK_RIGHT, WXK_RIGHT})
        ASSERT_TRUE(PressRealKey(key));
    ASSERT_TRUE(PressRealKey('n', wxMOD_SHIFT)); // N, which the name's rule lowers again
    EXPECT_TRUE(WaitFor([&] { return parts->name->GetValue() == "Annne du Moulin"; })) << parts->name->GetValue();
    EXPECT_EQ(parts->name->GetInsertionPoint(), 3); // the caret stays where it was
    Clear(parts->name);
    Type(parts->name, "anne du moulin", "Anne du Moulin");
    EXPECT_EQ(Buttons(), "100");
    Type(parts->info, "3 chemin du Moulin\nBeaune", "3 chemin du Moulin\nBeaune");
    SaveWindowPng(dialog, "GestionTiers_typing");
    Press(parts->add);

    EXPECT_EQ(Rows(), "Anne du Moulin/3 chemin du Moulin Beaune|Boulangerie/rue du Four Lyon|Dupont|Garage");
    // The new name takes its alphabetical place in the record's list as well as on screen.
    EXPECT_EQ(wxJoin(dialog->Record().keptThirdParties, '|'), "Anne du Moulin|Boulangerie|Dupont|Garage");
    EXPECT_EQ(parts->list->GetItemBackgroundColour(0), wxColour(255, 220, 220));
    EXPECT_EQ(parts->list->GetItemBackgroundColour(1), wxColour(220, 255, 255));
    // The base keeps the line break that the list shows as a space.
    EXPECT_EQ(ExerciseFolder::Column(folder.exercises[1], "SELECT InfoDivers FROM Tiers WHERE Tier = 'Anne du Moulin'"),
              "3 chemin du Moulin\nBeaune");
    NothingChosen();
    EXPECT_EQ(Buttons(), "000");

    // The capital makes this the same name as the seeded Dupont, so Add answers with a message.
    Type(parts->name, "dupont", "Dupont");
    wxTEST_DIALOG(Press(parts->add), ExpectMessageBox(&messages).Captions(&captions));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Third party already in the list");
    EXPECT_EQ(captions[0], "Message");
    // Three seeded rows plus Anne du Moulin: the refused name added nothing.
    EXPECT_EQ(ExerciseFolder::Column(folder.exercises[1], "SELECT COUNT(*) FROM Tiers"), "4");
}

TEST_F(GestionTiersWindow, RightClickChoosesARowAndAgainLetsItGo)
{
    Open();
    // A left click comes first to show that it does not count as choosing. If it did, the right
    // click would let the row go and the fields would be empty.
    EXPECT_TRUE(ClickListRow(parts->list, 0));
    RightClick(0);
    EXPECT_TRUE(Selected(0));
    EXPECT_EQ(parts->name->GetValue(), "Boulangerie");
    EXPECT_EQ(parts->info->GetValue(), "rue du Four\nLyon");
    EXPECT_EQ(Buttons(), "001");
    SaveWindowPng(dialog, "GestionTiers_row_chosen");

    Type(parts->name, "s", "Boulangeries");
    EXPECT_EQ(Buttons(), "010"); // an edited name cannot be deleted, only modified

    // Letting the row go also discards the edited name.
    RightClick(0);
    NothingChosen();
    EXPECT_FALSE(Selected(0));

    RightClick(1);
    EXPECT_EQ(parts->name->GetValue(), "Dupont");
    Type(parts->info, "  ", "  ");
    EXPECT_EQ(Buttons(), "001"); // blanks alone change no information
    Type(parts->info, "Paris", "  Paris");
    // Real information enables Modify, and Delete stays enabled because the name itself is
    // unedited.
    EXPECT_EQ(Buttons(), "011");
}

TEST_F(GestionTiersWindow, ModifyRenamesInEveryExerciseAndChangesInformationAlone)
{
    Open();
    RightClick(1);
    ASSERT_TRUE(TypeInto(parts->info, "Paris"));
    Press(parts->modify);
    EXPECT_EQ(Rows(), "Boulangerie/rue du Four Lyon|Dupont/Paris|Garage");
    // Read from the base, Boulangerie still has its line break and Garage ends in a bare "/"
    // because its information is empty.
    EXPECT_EQ(ExerciseFolder::Column(folder.exercises[1], "SELECT Tier || '/' || InfoDivers FROM Tiers ORDER BY Tier"),
              "Boulangerie/rue du Four\nLyon|Dupont/Paris|Garage/");
    EXPECT_TRUE(dialog->Record().changed);

    RightClick(2);
    Type(parts->name, " central", "Garage Central");
    Press(parts->modify);
    EXPECT_EQ(Rows(), "Boulangerie/rue du Four Lyon|Dupont/Paris|Garage Central");
    EXPECT_EQ(wxJoin(dialog->Record().keptThirdParties, '|'), "Boulangerie|Dupont|Garage Central");
    // exercises[0] is not the displayed base, so finding the new name in its payment proves that
    // the rename went beyond `base`.
    EXPECT_EQ(ExerciseFolder::Column(folder.exercises[0], "SELECT Tier FROM Mouvements"), "Garage Central");
    NothingChosen();
    EXPECT_EQ(Buttons(), "000");
}

TEST_F(GestionTiersWindow, DeleteIsRefusedForAThirdPartyInUse)
{
    Open();
    // Garage is the name in the seeded payment, which is what makes the refusal happen.
    RightClick(2);
    wxTEST_DIALOG(Press(parts->remove), ExpectMessageBox(&messages).Captions(&captions));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "'Garage' cannot be removed since it is used in transactions");
    EXPECT_EQ(captions[0], "Message");
    EXPECT_EQ(Rows(), "Boulangerie/rue du Four Lyon|Dupont|Garage");

    RightClick(1);
    Press(parts->remove);
    EXPECT_EQ(Rows(), "Boulangerie/rue du Four Lyon|Garage");
    EXPECT_EQ(wxJoin(dialog->Record().keptThirdParties, '|'), "Boulangerie|Garage");
    // Garage moved up from row 2 to row 1, so its background must change from the even colour to
    // the odd one.
    EXPECT_EQ(parts->list->GetItemBackgroundColour(1), wxColour(220, 255, 255));
    EXPECT_EQ(ExerciseFolder::Column(folder.exercises[1], "SELECT Tier FROM Tiers ORDER BY Tier"), "Boulangerie|Garage");
    // Unlike a rename, the deletion stays in the displayed exercise: the other base keeps its
    // three rows.
    EXPECT_EQ(ExerciseFolder::Column(folder.exercises[0], "SELECT COUNT(*) FROM Tiers"), "3");
}

TEST_F(GestionTiersWindow, LetterPickerBringsTheFirstNameOfTheLetterNearTheTop)
{
    wxString values;
    // Sixteen letters with six names each give 96 rows, from "Aa name 0" to "Pf name 5", enough to
    // make the list scroll.
    for (char letter = 'A'; letter <= 'P'; ++letter)
        for (int i = 0; i < 6; ++i)
            values += wxString::Format("%s('%c%c name %d')", values.empty() ? "" : ",", letter, 'a' + i, i);
    ExerciseFolder::Run(folder.exercises[1], "INSERT INTO Tiers (Tier) VALUES " + values);
    // SetUp read the names before these rows existed. The record points at this same array, so it
    // is refilled in place before Open().
    names.clear();
    for (const ThirdPartyRow& row : ReadThirdParties(base))
        names.push_back(row.name);
    Open();
    const long first = parts->list->FindItem(-1, "Ma name 0");
    // The 72 names from A to L, with Boulangerie, Dupont and Garage, come before it, so the row
    // starts well below the first page and must be scrolled to.
    ASSERT_GT(first, 30);

    wxTEST_DIALOG(Press(parts->letters), PickLetter('M'));
    ProcessPendingEvents();
    EXPECT_TRUE(Selected(first));
    const long top = parts->list->GetTopItem();
    EXPECT_LE(top, first);
    // Up to three rows may stay visible above the found name.
    EXPECT_GE(top, first - 3);
    NothingChosen(); // the fields are not touched
    SaveWindowPng(dialog, "GestionTiers_letter_M");

    // No name begins with Z: nothing more is selected or scrolled.
    wxTEST_DIALOG(Press(parts->letters), PickLetter('Z'));
    ProcessPendingEvents();
    // The one selected row is still the M name, and the list has not moved from `top`.
    EXPECT_EQ(parts->list->GetSelectedItemCount(), 1);
    EXPECT_EQ(parts->list->GetTopItem(), top);
}

} // namespace
