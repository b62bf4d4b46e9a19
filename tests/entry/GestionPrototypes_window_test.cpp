// The prototype list and the prototype edit dialog on screen: shading, widths, delete, modify, the
// bank picker and the category tree, as a person uses them.
#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/treectrl.h>

#include "entry/GestionPrototypes.h"
#include "entry/Prototype.h"
#include "entry/entry_fixture.h"
#include "entry/entry_window_support.h"
#include "entry/prototype_edit.h"
#include "support/MessageBoxes.h"
#include "support/ModalDriver.h"
#include "support/PrototypeParts.h"
#include "support/RealInput.h"
#include "support/UseDialog.h"
#include "support/WaitFor.h"

namespace {

// Works the prototype list and its edit dialog on three seeded prototypes, then compares the
// screen with the base. Run opens the list, lets a callback act and abandons the list if it is
// still open; Stored reads the rows afterwards. An edit dialog opened from the list is answered by
// a hook and gets sent events, while shown dialogs also get real clicks. This function selects a
// main category by its label, or a subcategory under it, and leaves the selection alone when there
// is no match.
void SelectTreeItem(wxTreeCtrl* tree, const wxString& main, const wxString& sub = wxString())
{
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = tree->GetFirstChild(tree->GetRootItem(), cookie); item.IsOk();
         item = tree->GetNextChild(tree->GetRootItem(), cookie)) {
        if (tree->GetItemText(item) != main)
            continue;
        if (sub.empty()) {
            tree->SelectItem(item);
            return;
        }
        // The inner walk has its own cookie: wx keeps the place of a walk in it, and sharing one
        // would lose the place among the main categories.
        wxTreeItemIdValue inner;
        for (wxTreeItemId child = tree->GetFirstChild(item, inner); child.IsOk();
             child = tree->GetNextChild(item, inner)) {
            if (tree->GetItemText(child) == sub) {
                tree->SelectItem(child);
                return;
            }
        }
    }
}

void SelectRow(wxListCtrl* list, long row)
{
    EXPECT_TRUE(ClickListRow(list, row));
    // The click reaches the list through the event loop, so the row may not be selected yet when
    // the call returns.
    EXPECT_TRUE(WaitFor([&] { return list->GetItemState(row, wxLIST_STATE_SELECTED) != 0; }));
}

// A choice made on screen, by a real pick from the list.
void ChooseInstrument(Prototype& dialog, const wxString& shown)
{
    EXPECT_TRUE(PickEntry(PrototypeEditParts(&dialog).instrument, shown));
}

// Sent: the edit dialog opened from the list is answered by the testing hook and never shown.
void SendInstrument(Prototype& dialog, const wxString& shown)
{
    wxChoice* choice = PrototypeEditParts(&dialog).instrument;
    // Selecting from code sends no event in wx, so the handler would not hear of the choice; the
    // event is built and sent by hand below.
    choice->SetStringSelection(shown);
    wxCommandEvent chosen(wxEVT_CHOICE, choice->GetId());
    chosen.SetEventObject(choice);
    chosen.SetString(shown);
    choice->GetEventHandler()->ProcessEvent(chosen);
}

// Sent, as above.
void SendBank(Prototype& dialog, const wxString& bank)
{
    wxComboBox* picker = PrototypeEditParts(&dialog).bankPicker;
    // This changes what the picker shows and nothing else; the dialog learns of the bank from the
    // event sent next.
    picker->SetStringSelection(bank);
    wxCommandEvent chosen(wxEVT_COMBOBOX, picker->GetId());
    chosen.SetEventObject(picker);
    picker->GetEventHandler()->ProcessEvent(chosen);
}

// A real double click on a row, returning once the program has received both releases.
void DoubleClickRow(wxListCtrl* list, long row)
{
    wxRect rect;
    ASSERT_TRUE(list->GetItemRect(row, rect));
    // Counted before the click, since the wait compares with a running total: from 5 releases it
    // waits for 7, one for each click of the pair.
    const int before = MouseReleasesSeen();
    // The point is 20 pixels in from the row's left edge and halfway down it, turned from the
    // list's coordinates into those of the screen.
    ASSERT_TRUE(DoubleClickAt(list->ClientToScreen(wxPoint(rect.x + 20, rect.y + rect.height / 2))));
    EXPECT_TRUE(WaitFor([&] { return MouseReleasesSeen() >= before + 2; }));
}

// Answers the edit dialog opened by the list: lets the action act, confirms it.
AnswerDialog<Prototype> EditPrototype(std::function<void(Prototype&)> action)
{
    // The action is copied into the callback, which runs after this function has returned.
    return AnswerDialog<Prototype>([action](Prototype* dialog) -> int {
        // wx fills the controls when a dialog is shown. This one never is, so they are filled by
        // hand before the action reads them.
        dialog->TransferDataToWindow();
        action(*dialog);
        // Confirm decides the result, so the list is told wxID_OK only when the edit dialog
        // accepted its content.
        return dialog->Confirm() ? wxID_OK : wxID_CANCEL;
    });
}

// The three prototypes stand on rows 0, 1 and 2 of the list as Garage, O'Brien and Zoo, and the
// tests address them by these numbers.
class PrototypeDialogs : public EntryBases {
protected:
    void SetUp() override
    {
        EntryBases::SetUp();
        for (const char* row : {"Garage|Check|Car|Banque Une", "O'Brien|Client check|Food|Banque Deux",
                                "Zoo|Check|Leisure|"}) {
            // wxSplit keeps the empty cell after a final bar, so "Zoo|Check|Leisure|" gives four
            // cells too, the bank being empty.
            wxArrayString cells = wxSplit(row, '|');
            // The values are bound, not pasted into the SQL, where the apostrophe of O'Brien would
            // end the string.
            wxSQLite3Statement insert = calendar.PrepareStatement("INSERT INTO MouvementsType VALUES (?,?,?,?)");
            for (int i = 0; i < 4; ++i)
                insert.Bind(i + 1, cells[i]);
            insert.ExecuteUpdate();
        }
        // A colon parts a main category from its subcategory: "Car:Fuel" is the item Fuel under
        // Car in the tree.
        for (const char* category : {"Car", "Car:Fuel", "Food", "Leisure"})
            categories.push_back(category);
        // The order matters: the bank picker opens on the first entry, "Banque Deux", and the
        // modify test relies on that.
        banks.push_back("Banque Deux");
        banks.push_back("Banque Une");
    }

    // The record points to lists owned by the fixture, so these must outlive the dialog that
    // receives it.
    GestionPrototypesDTX Record(bool pro)
    {
        GestionPrototypesDTX record;
        record.Banks = &banks;
        record.CheckingPro = pro;
        record.TermsEnglish = &termsEnglish;
        record.TermsDisplay = &termsDisplay;
        record.Categories = &categories;
        record.InstrumentNames = &instrumentNames;
        return record;
    }

    // Gives instrument, category and bank joined by bars, or "missing" without a row. Zoo reads
    // "Check|Leisure|", its empty bank leaving the bar at the end.
    wxString Stored(const wxString& tier)
    {
        for (const PrototypeRow& row : ReadPrototypes(calendar)) {
            if (row.tier == tier)
                return row.instrument + "|" + row.categorie + "|" + row.banque;
        }
        return "missing";
    }

    int Run(bool pro, const std::function<void(GestionPrototypes&)>& action, bool* wrote = nullptr)
    {
        GestionPrototypes dialog(nullptr, "Management of transaction prototypes");
        dialog.SetRecord(Record(pro), books);
        const int result = RunModal(dialog, [&] {
            action(dialog);
            // The action may have ended the dialog itself with "Finished"; Abandon is pressed only
            // if it did not, so that the modal loop ends in both cases.
            if (dialog.IsModal())
                ClickButton(PrototypeListParts(&dialog).abandon);
        });
        // Asked after the modal loop, while the dialog object still exists.
        if (wrote)
            *wrote = dialog.Wrote();
        return result;
    }

    wxArrayString categories;
    BooksOnBases books{&calendar, &general}; // the bases the frame opens the dialogs on
};

TEST_F(PrototypeDialogs, ListShowsRowsShadedAndWidthFollowsTheBankColumn)
{
    Run(false, [&](GestionPrototypes& dialog) {
        const PrototypeListParts parts(&dialog);
        wxListCtrl* list = parts.list;
        ASSERT_EQ(list->GetItemCount(), 3);
        EXPECT_EQ(list->GetColumnCount(), 3);
        // Three columns take 600 pixels; the bank column of the professional list below adds 200
        // and makes it 800.
        EXPECT_EQ(list->GetSize().x, 600);
        EXPECT_EQ(list->GetItemText(1, 0), "O'Brien");
        // The base holds "Client check" for this row; the list shows the display term instead.
        EXPECT_EQ(list->GetItemText(1, 1), U8Entry("Chèque client"));
        EXPECT_EQ(list->GetItemBackgroundColour(0), wxColour(255, 220, 220));
        EXPECT_EQ(list->GetItemBackgroundColour(1), wxColour(220, 255, 255));
        EXPECT_FALSE(parts.modify->IsEnabled());
        EXPECT_FALSE(parts.remove->IsEnabled());
        SaveWindowPng(&dialog, "prototypes_list");
    });
    Run(true, [&](GestionPrototypes& dialog) {
        const PrototypeListParts parts(&dialog);
        EXPECT_EQ(parts.list->GetColumnCount(), 4);
        EXPECT_EQ(parts.list->GetSize().x, 800);
        EXPECT_EQ(parts.list->GetItemText(0, 3), "Banque Une");
        EXPECT_LE(dialog.GetSize().x, 1280);
        SaveWindowPng(&dialog, "prototypes_list_pro");
    });
    // The list reads its rows when it opens, so emptying the table between two runs is enough to
    // get the empty list.
    calendar.ExecuteUpdate("DELETE FROM MouvementsType");
    Run(false, [&](GestionPrototypes& dialog) {
        const PrototypeListParts parts(&dialog);
        EXPECT_EQ(parts.list->GetItemCount(), 0);
        EXPECT_EQ(parts.list->GetColumnCount(), 3);
    });
}

TEST_F(PrototypeDialogs, DeleteActsOnTheSelectedRowOnce)
{
    bool wrote = false;
    const int result = Run(false, [&](GestionPrototypes& dialog) {
        const PrototypeListParts parts(&dialog);
        SelectRow(parts.list, 1);
        ASSERT_TRUE(parts.remove->IsEnabled());
        ClickButton(parts.remove);
        EXPECT_EQ(parts.list->GetItemCount(), 2);
        EXPECT_FALSE(parts.remove->IsEnabled()) << "nothing is selected after a deletion";
        EXPECT_FALSE(parts.modify->IsEnabled());
        // A real click on the disabled button does nothing.
        ASSERT_TRUE(ClickAt(MiddleOf(parts.remove->GetScreenRect())));
        // Pending events are handled before counting, so that a deletion started by the click
        // would already show.
        ProcessPendingEvents();
        EXPECT_EQ(parts.list->GetItemCount(), 2);
    }, &wrote);
    // Run left by Abandon, hence wxID_CANCEL. The deletion had already been written and is not
    // undone.
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_TRUE(wrote) << "the frame reloads after Abandon too";
    EXPECT_EQ(Stored("O'Brien"), "missing");
    EXPECT_EQ(Stored("Zoo"), "Check|Leisure|");
}

// A deletion the base refuses is said with the base's cause; the row stays, listed and stored.
TEST_F(PrototypeDialogs, RefusedDeletionNamesItsCause)
{
    // The trigger aborts each deletion with the text "no", which has to come back as the last line
    // of the message.
    calendar.ExecuteUpdate("CREATE TRIGGER refuse BEFORE DELETE ON MouvementsType BEGIN SELECT RAISE(ABORT, 'no'); END");
    wxString text;
    Run(false, [&](GestionPrototypes& dialog) {
        const PrototypeListParts parts(&dialog);
        SelectRow(parts.list, 1);
        ASSERT_TRUE(parts.remove->IsEnabled());
        wxTEST_DIALOG(ClickButton(parts.remove), ExpectMessageBox(&text).Describe("the refusal"));
        EXPECT_EQ(parts.list->GetItemCount(), 3);
    });
    EXPECT_EQ(text, "Update failed\n\nThe change breaks a rule of the base.\nno");
    EXPECT_NE(Stored("O'Brien"), "missing");
}

TEST_F(PrototypeDialogs, RightClickDeletesTheClickedRowAfterConfirmation)
{
    Run(false, [&](GestionPrototypes& dialog) {
        const PrototypeListParts parts(&dialog);
        // Row 0 is selected while row 2 gets the right click, so the test tells the clicked row
        // from the selected one: Zoo must go and Garage stay.
        SelectRow(parts.list, 0);
        // The question comes once the click's handler has returned.
        wxString asked;
        // The wait belongs to the action given to wxTEST_DIALOG: its hook lasts only as long as
        // that action, and the question comes later than the click.
        const auto rightClick = [&] {
            // Without this the text left by the first question would end the second wait at once.
            asked.clear();
            EXPECT_TRUE(ClickListRow(parts.list, 2, wxMOUSE_BTN_RIGHT));
            EXPECT_TRUE(WaitFor([&] { return !asked.empty(); }));
        };
        wxTEST_DIALOG(rightClick(), ExpectMessageBox(&asked, wxID_NO).Describe("Confirm the suppression?"));
        EXPECT_EQ(asked, "Confirm the suppression?");
        EXPECT_EQ(parts.list->GetItemCount(), 3);
        wxTEST_DIALOG(rightClick(), ExpectMessageBox(&asked, wxID_YES).Describe("Confirm the suppression?"));
        EXPECT_EQ(parts.list->GetItemCount(), 2);
        EXPECT_EQ(parts.list->GetItemText(0, 0), "Garage");
        ClickButton(parts.finished);
    });
    EXPECT_EQ(Stored("Zoo"), "missing");
    EXPECT_EQ(Stored("Garage"), "Check|Car|Banque Une");
}

TEST_F(PrototypeDialogs, ModifyAndDoubleClickEditThePrototype)
{
    Run(true, [&](GestionPrototypes& dialog) {
        const PrototypeListParts parts(&dialog);
        SelectRow(parts.list, 0);
        // The hook is in place before the button is pressed, because the press returns only after
        // the edit dialog has been answered.
        wxTEST_DIALOG(ClickButton(parts.modify), EditPrototype([](Prototype& edit) {
                          const PrototypeEditParts parts(&edit);
                          EXPECT_EQ(parts.thirdParty->GetValue(), "Garage");
                          EXPECT_EQ(parts.bankText->GetValue(), "Banque Une");
                          // The picker shows the first bank of the list, not the prototype's own,
                          // which stands in the text beside it.
                          EXPECT_EQ(parts.bankPicker->GetValue(), "Banque Deux");
                          // Selecting a tree item does send its event, so the category text
                          // follows without one made by hand.
                          SelectTreeItem(parts.categoryTree, "Car", "Fuel");
                          EXPECT_EQ(parts.categoryText->GetValue(), "Car:Fuel");
                          SendInstrument(edit, "Client check");
                      }).Describe("the prototype edit"));
        EXPECT_EQ(parts.list->GetItemText(0, 2), "Car:Fuel");
        EXPECT_EQ(parts.list->GetItemText(0, 3), "Banque Une") << "no bank picked: the bank stays";

        wxTEST_DIALOG(DoubleClickRow(parts.list, 1),
                      EditPrototype([](Prototype& edit) {
                          const PrototypeEditParts parts(&edit);
                          EXPECT_EQ(parts.thirdParty->GetValue(), "O'Brien");
                          SelectTreeItem(parts.categoryTree, "Car");
                          // Here the choice of a bank is announced, so the bank is replaced; in
                          // the edit before it, without that event, it stayed.
                          SendBank(edit, "Banque Une");
                      }).Describe("the prototype edit"));
        EXPECT_EQ(parts.list->GetItemText(1, 0), "O'Brien");
        EXPECT_EQ(parts.list->GetItemText(1, 3), "Banque Une");
        ClickButton(parts.finished);
    });
    EXPECT_EQ(Stored("Garage"), "Client check|Car:Fuel|Banque Une");
    // The instrument was not touched in this edit and keeps its stored value, while category and
    // bank are the new ones.
    EXPECT_EQ(Stored("O'Brien"), "Client check|Car|Banque Une");
}

TEST_F(PrototypeDialogs, EditDialogOnScreen)
{
    PrototypeDTX record;
    record.Banks = &banks;
    // Without the professional account the two bank controls stay hidden, as checked below.
    record.CheckingPro = false;
    record.TermsEnglish = &termsEnglish;
    record.TermsDisplay = &termsDisplay;
    record.Categories = &categories;
    record.InstrumentNames = &instrumentNames;
    record.Tier = "Zoo";
    record.Instrument = "Check";
    record.Categorie = "Leisure";
    Prototype dialog(nullptr, "Prototype");
    dialog.SetRecord(record, books);
    const int result = RunModal(dialog, [&] {
        const PrototypeEditParts parts(&dialog);
        EXPECT_FALSE(parts.bankPicker->IsShown());
        EXPECT_FALSE(parts.bankText->IsShown());
        // This dialog is run by the test itself and is on screen, so the instrument can be picked
        // with real input.
        ChooseInstrument(dialog, "Transfer sent");
        SaveWindowPng(&dialog, "prototype_edit");
        ClickButton(parts.ok);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(Stored("Zoo"), "Transfer sent|Leisure|");
}

} // namespace

namespace {

TEST_F(PrototypeDialogs, LetterBringsItsFirstThirdPartyToTheTop)
{
    for (int i = 0; i < 60; ++i) {
        wxSQLite3Statement insert = calendar.PrepareStatement("INSERT INTO MouvementsType VALUES (?,'Check','Food','')");
        // The number runs on across both letters: b00 to b29, then M30 to M59. The first M is
        // therefore M30, with enough rows after it to let it reach the top of the list.
        insert.Bind(1, wxString::Format("%c%02d", i < 30 ? 'b' : 'M', i));
        insert.ExecuteUpdate();
    }
    Run(false, [&](GestionPrototypes& dialog) {
        const PrototypeListParts parts(&dialog);
        wxListCtrl* list = parts.list;
        EXPECT_EQ(list->GetTopItem(), 0);
        // No row begins with Q, so the list must stay where it is instead of jumping to a
        // neighbouring letter.
        dialog.ScrollToLetter('Q');
        ProcessPendingEvents();
        EXPECT_EQ(list->GetTopItem(), 0) << "no third party begins with Q";
        dialog.ScrollToLetter('M');
        EXPECT_TRUE(WaitFor([&] { return list->GetItemText(list->GetTopItem(), 0) == "M30"; }));
        // The wait alone would only report false; this comparison prints the row that is really at
        // the top.
        EXPECT_EQ(list->GetItemText(list->GetTopItem(), 0), "M30");
        dialog.ScrollToLetter('B');
        EXPECT_TRUE(WaitFor([&] { return list->GetItemText(list->GetTopItem(), 0) == "b00"; }));
        EXPECT_EQ(list->GetItemText(list->GetTopItem(), 0), "b00") << "the first letter is compared upper-cased";
    });
}

} // namespace
