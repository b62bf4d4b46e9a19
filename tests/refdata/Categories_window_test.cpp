// The categories editor as a person uses it: the button rules, the capitalised first letter,
// add, rename, move and delete with their messages, the picker's hidden controls and its choice,
// and the main-category chooser.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>
#include <wx/wxsqlite3.h>

#include "refdata/Categories.h"
#include "refdata/SelectCategory.h"
#include "view/MessageBoxes.h"
#include "refdata/category_edit.h"
#include "store/exercise_folder.h"
#include "support/RealInput.h"
#include "support/MessageBoxes.h"
#include "support/ModalDriver.h"
#include "support/TextFit.h"
#include "support/UseDialog.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"

namespace {

std::string Outline(wxTreeCtrl* tree, const wxTreeItemId& parent, const char* separator = "|")
{
    std::string text;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = tree->GetFirstChild(parent, cookie); item.IsOk(); item = tree->GetNextChild(parent, cookie)) {
        if (!text.empty())
            text += separator;
        text += tree->GetItemText(item).utf8_string();
        if (tree->ItemHasChildren(item))
            text += "[" + Outline(tree, item, ",") + "]";
    }
    return text;
}

wxTreeItemId FindLabel(wxTreeCtrl* tree, const wxTreeItemId& parent, const wxString& label)
{
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = tree->GetFirstChild(parent, cookie); item.IsOk(); item = tree->GetNextChild(parent, cookie))
        if (tree->GetItemText(item) == label)
            return item;
    return {};
}

// Answers the main-category chooser by selecting an item, as a click would, then OK; keeps what it offered.
AnswerDialog<SelectCategory> ChooseMainCategory(const wxString& main, std::string* offered, wxString* title)
{
    return AnswerDialog<SelectCategory>([main, offered, title](SelectCategory* dialog) -> int {
        dialog->TransferDataToWindow();
        *offered = Outline(dialog->m_tree, dialog->m_tree->GetRootItem());
        *title = dialog->GetTitle();
        if (main.empty())
            return wxID_CANCEL;
        const wxTreeItemId item = FindLabel(dialog->m_tree, dialog->m_tree->GetRootItem(), main);
        dialog->m_tree->SelectItem(item);
        EXPECT_TRUE(dialog->m_okButton->IsEnabled());
        dialog->Record().selectedCategory = dialog->m_tree->GetItemText(item);
        return wxID_OK;
    });
}

class CategoriesWindow : public ::testing::Test {
protected:
    CategoriesWindow() : folder(2) {}

    void SetUp() override
    {
        folder.RunEverywhere("INSERT INTO Categories (Categorie) VALUES ('Car'),('Car:Fuel'),('Food'),('Transport')");
        folder.RunEverywhere("INSERT INTO Mouvements (Compte, Montant, Categorie) VALUES ('Bank', 100, 'Car:Fuel')");
        base.Open(folder.exercises[1], wxEmptyString, WXSQLITE_OPEN_READWRITE);
        categories = ReadCategories(base);
        files = folder.files;
        record.annualBase = &base;
        record.annualBaseFiles = &files;
        record.categories = &categories;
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
        dialog = new Categories(nullptr, "Categories");
        dialog->SetRecord(record);
        dialog->TransferDataToWindow();
        dialog->Show();
        ProcessPendingEvents();
    }

    wxTreeItemId Item(const wxString& fullName)
    {
        const wxTreeItemId root = dialog->m_tree->GetRootItem();
        const int colon = fullName.Find(':');
        if (colon == wxNOT_FOUND)
            return FindLabel(dialog->m_tree, root, fullName);
        return FindLabel(dialog->m_tree, FindLabel(dialog->m_tree, root, fullName.Left(colon)), fullName.Mid(colon + 1));
    }

    void Select(const wxString& fullName)
    {
        const wxTreeItemId item = fullName.empty() ? dialog->m_tree->GetRootItem() : Item(fullName);
        ASSERT_TRUE(item.IsOk()) << fullName;
        dialog->m_tree->SelectItem(item);
    }

    // Typing one character at a time, as the keyboard does.
    void Type(const wxString& text)
    {
        for (wxUniChar c : text)
            dialog->m_newItemText->WriteText(wxString(c));
    }

    void Press(wxButton* button) { EXPECT_TRUE(PressButton(button)) << button->GetLabel(); }

    void DoubleClickTree()
    {
        wxMouseEvent click(wxEVT_LEFT_DCLICK);
        dialog->OnTreeDoubleClick(click);
    }

    std::string Buttons() const
    {
        std::string states;
        for (wxButton* button : {dialog->m_addButton, dialog->m_renameButton, dialog->m_moveButton, dialog->m_deleteButton})
            states += button->IsShown() ? (button->IsEnabled() ? '1' : '0') : '-';
        return states;
    }

    std::string Tree() const { return Outline(dialog->m_tree, dialog->m_tree->GetRootItem()); }

    // Types a main category with the keys, clicks Add, then clicks Food and Delete, as a person
    // would; checks the base and that the tree grew past its made width. Returns the new item.
    wxTreeItemId AddWithTheKeysThenDeleteFood(const wxString& typed)
    {
        auto middle = [](const wxRect& rect) { return wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2); };
        Open();
        dialog->Raise();
        wxTreeCtrl* tree = dialog->m_tree;
        const int madeWidth = tree->GetSize().x;
        dialog->m_newItemText->SetFocus();
        if (!WaitFor([&] { return wxWindow::FindFocus() == dialog->m_newItemText; }))
            return {};
        wxUIActionSimulator keys;
        keys.Text(typed.utf8_str());
        wxString stored = typed;
        stored.MakeCapitalized();
        EXPECT_TRUE(WaitFor([&] { return dialog->m_newItemText->GetValue() == stored; }))
            << dialog->m_newItemText->GetValue();
        EXPECT_TRUE(ClickAt(middle(dialog->m_addButton->GetScreenRect())));
        EXPECT_TRUE(WaitFor([&] { return Item(stored).IsOk(); }));
        EXPECT_EQ(ExerciseFolder::Column(folder.exercises[1], "SELECT Categorie FROM Categories WHERE Categorie LIKE 'E%'"),
                  stored);

        wxRect food;
        if (!tree->GetBoundingRect(Item("Food"), food, true))
            return {};
        EXPECT_TRUE(ClickAt(tree->ClientToScreen(middle(food))));
        EXPECT_TRUE(WaitFor([&] { return dialog->m_deleteButton->IsEnabled(); }));
        EXPECT_TRUE(ClickAt(middle(dialog->m_deleteButton->GetScreenRect())));
        EXPECT_TRUE(WaitFor([&] { return !Item("Food").IsOk(); }));
        EXPECT_EQ(Tree(), "Car[Fuel]|" + stored.utf8_string() + "|Transport");
        EXPECT_GT(tree->GetSize().x, madeWidth);
        return Item(stored);
    }

    ExerciseFolder folder;
    wxSQLite3Database base;
    wxArrayString categories;
    wxArrayString files;
    CategoriesDTX record;
    Categories* dialog = nullptr;
    std::vector<wxString> messages, captions;
};

TEST_F(CategoriesWindow, EditModeButtonsFollowTheSelectionAndTheTypedName)
{
    Open();
    EXPECT_EQ(dialog->m_attachmentLabel->GetLabel(), "Attachment: Categories");
    EXPECT_EQ(Tree(), "Car[Fuel]|Food|Transport");
    EXPECT_EQ(Buttons(), "0000"); // add, rename, move, delete

    Type("abc");
    EXPECT_EQ(dialog->m_newItemText->GetValue(), "Abc");
    EXPECT_EQ(Buttons(), "1000");
    dialog->m_newItemText->Clear();
    Type("x");
    EXPECT_EQ(dialog->m_newItemText->GetValue(), "X");
    dialog->m_newItemText->Clear();
    dialog->m_newItemText->SetValue("abc"); // pasted at once
    EXPECT_EQ(dialog->m_newItemText->GetValue(), "abc");

    Select("Car");
    EXPECT_EQ(dialog->m_attachmentLabel->GetLabel(), "Attachment: Car");
    EXPECT_EQ(dialog->m_newItemText->GetValue(), "");
    EXPECT_EQ(Buttons(), "0001");
    Type("Auto");
    EXPECT_EQ(Buttons(), "1000");
    DoubleClickTree();
    EXPECT_EQ(dialog->m_originalText->GetValue(), "Car");
    EXPECT_FALSE(dialog->m_originalText->IsEnabled());
    EXPECT_TRUE(dialog->RenameArmed());
    Type("s");
    EXPECT_EQ(Buttons(), "0100");

    Select("Car:Fuel");
    EXPECT_EQ(dialog->m_attachmentLabel->GetLabel(), "Attachment: Car");
    EXPECT_EQ(Buttons(), "0011");
    Type("petrol");
    EXPECT_EQ(Buttons(), "0110");
    // Only blanks are no name.
    dialog->m_newItemText->SetValue("   ");
    EXPECT_EQ(Buttons(), "0011");
    SaveWindowPng(dialog, "categories_edit_mode");
}

TEST_F(CategoriesWindow, AddOffersASubCategoryAndRefusesAnExistingName)
{
    Open();
    Type("car insurance");
    wxTEST_DIALOG(Press(dialog->m_addButton), ExpectMessageBox(&messages, wxID_YES).Captions(&captions));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Shouldn't it rather be 'Insurance' attached to 'Car'?");
    EXPECT_EQ(captions[0], "");
    EXPECT_EQ(Tree(), "Car[Fuel,Insurance]|Food|Transport");
    EXPECT_EQ(wxJoin(categories, '|'), "Car|Car:Fuel|Car:Insurance|Food|Transport");
    EXPECT_EQ(dialog->Record().selectedCategory, "Car:Insurance");
    EXPECT_EQ(ExerciseFolder::Column(folder.exercises[1], "SELECT COUNT(*) FROM Categories WHERE Categorie = 'Car:Insurance'"), "1");
    EXPECT_TRUE(dialog->IsModified());

    // Fuel typed under Car is Car:Fuel, which exists; "fuel" too, as it would be stored.
    Select("Car");
    Type("fuel");
    wxTEST_DIALOG(Press(dialog->m_addButton), ExpectMessageBox(&messages).Captions(&captions));
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1], "Category 'Car:Fuel' already exists");
    EXPECT_EQ(captions[1], "Message");
    EXPECT_EQ(wxJoin(categories, '|'), "Car|Car:Fuel|Car:Insurance|Food|Transport");

    // The first sub-category of Food re-books Food's rows: the record says so.
    EXPECT_FALSE(dialog->Record().transactionsChanged);
    Select("Food");
    Type("bread");
    Press(dialog->m_addButton);
    EXPECT_EQ(Tree(), "Car[Fuel,Insurance]|Food[Bread,Food]|Transport");
    EXPECT_TRUE(dialog->Record().transactionsChanged);
    SaveWindowPng(dialog, "categories_after_add");
}

TEST_F(CategoriesWindow, RenameAndMoveReachBothExercisesAndRefillTheTree)
{
    Open();
    Select("Car:Fuel");
    Type("petrol");
    Press(dialog->m_renameButton);
    EXPECT_EQ(Tree(), "Car[Petrol]|Food|Transport");
    EXPECT_TRUE(dialog->Record().transactionsChanged);
    for (const wxString& file : folder.exercises)
        EXPECT_EQ(ExerciseFolder::Column(file, "SELECT Categorie FROM Mouvements"), "Car:Petrol");

    // The main category Car, after a double-click: its sub-category follows in the list and tree.
    Select("Car");
    DoubleClickTree();
    Type("auto");
    Press(dialog->m_renameButton);
    EXPECT_EQ(Tree(), "Auto[Petrol]|Food|Transport");
    EXPECT_EQ(wxJoin(categories, '|'), "Auto|Auto:Petrol|Food|Transport");

    // A rename onto an existing name is refused and changes nothing.
    Select("Auto");
    DoubleClickTree();
    Type("food");
    wxTEST_DIALOG(Press(dialog->m_renameButton), ExpectMessageBox(&messages).Captions(&captions));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Value already exists. Modification not possible");
    EXPECT_EQ(captions[0], "Message");
    EXPECT_EQ(Tree(), "Auto[Petrol]|Food|Transport");

    Select("Auto:Petrol");
    std::string offered;
    wxString title;
    wxTEST_DIALOG(Press(dialog->m_moveButton), ChooseMainCategory("Transport", &offered, &title),
                  ExpectMessageBox(&messages).Captions(&captions));
    EXPECT_EQ(offered, "Auto|Food|Transport");
    EXPECT_EQ(title, "Select a main category");
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1], "'Petrol' was detached from 'Auto' and attached to 'Transport'");
    EXPECT_EQ(captions[1], "Message");
    EXPECT_EQ(Tree(), "Auto|Food|Transport[Petrol]");
    EXPECT_EQ(ExerciseFolder::Column(folder.exercises[0], "SELECT Categorie FROM Mouvements"), "Transport:Petrol");

    // Cancelling the chooser changes nothing and leaves Move and Delete disabled.
    Select("Transport:Petrol");
    wxTEST_DIALOG(Press(dialog->m_moveButton), ChooseMainCategory("", &offered, &title));
    EXPECT_EQ(Tree(), "Auto|Food|Transport[Petrol]");
    EXPECT_FALSE(dialog->m_moveButton->IsEnabled());
    EXPECT_FALSE(dialog->m_deleteButton->IsEnabled());
}

TEST_F(CategoriesWindow, DeleteRefusesAUsedCategoryAndAsksBeforeTakingChildren)
{
    Open();
    Select("Car");
    wxTEST_DIALOG(Press(dialog->m_deleteButton), ExpectMessageBox(&messages).Captions(&captions));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "This category is in use and cannot be deleted");
    EXPECT_EQ(captions[0], "Message");
    EXPECT_EQ(Tree(), "Car[Fuel]|Food|Transport");

    base.ExecuteUpdate("INSERT INTO Categories (Categorie) VALUES ('Food:Bread')");
    categories = ReadCategories(base);
    dialog->TransferDataToWindow();
    Select("Food");
    wxTEST_DIALOG(Press(dialog->m_deleteButton), ExpectMessageBox(&messages, wxID_NO).Captions(&captions));
    EXPECT_EQ(messages[1], "Sure you want to delete category 'Food' and all its children?");
    EXPECT_EQ(captions[1], "");
    EXPECT_EQ(Tree(), "Car[Fuel]|Food[Bread]|Transport");
    Select("Food");
    wxTEST_DIALOG(Press(dialog->m_deleteButton), ExpectMessageBox(&messages, wxID_YES).Captions(&captions));
    EXPECT_EQ(Tree(), "Car[Fuel]|Transport");
    EXPECT_EQ(wxJoin(categories, '|'), "Car|Car:Fuel|Transport");
    EXPECT_TRUE(dialog->IsModified());
}

// A long name typed and added with the mouse widens the tree to show it whole, the window staying
// on the screen; deleting another category refills the tree and keeps that width.
TEST_F(CategoriesWindow, LongNameAddedThroughTheWindowShowsWhole)
{
    const wxTreeItemId item = AddWithTheKeysThenDeleteFood("entretien et reparation des batiments communs du vieux moulin");
    ASSERT_TRUE(item.IsOk());
    EXPECT_TRUE(WaitFor([&] { return FitReport(dialog, "categories").empty(); })) << FitReport(dialog, "categories");
    EXPECT_EQ(OffScreen(dialog), "");
    SaveWindowPng(dialog, "categories_long_name");
}

// Past the screen's width the tree takes what is left and scrolls sideways to the name.
TEST_F(CategoriesWindow, NameLongerThanTheScreenScrollsSideways)
{
    wxString endless;
    for (int i = 0; i < 8; ++i)
        endless += "entretien et reparation ";
    const wxTreeItemId item = AddWithTheKeysThenDeleteFood(endless.Trim());
    ASSERT_TRUE(item.IsOk());
    wxTreeCtrl* tree = dialog->m_tree;
    EXPECT_TRUE(WaitFor([&] { return tree->CanScroll(wxHORIZONTAL); }));
    wxRect shown;
    ASSERT_TRUE(tree->GetBoundingRect(item, shown, true));
    EXPECT_GE(tree->GetVirtualSize().x, shown.GetRight());
    EXPECT_EQ(OffScreen(dialog), "");
    SaveWindowPng(dialog, "categories_name_longer_than_the_screen");
}

TEST_F(CategoriesWindow, PickModeHidesTheEditingAndReturnsTheSelection)
{
    wxArrayString picked;
    record.pickMode = true;
    record.pickOnFinish = true;
    record.pickedCategories = &picked;
    Categories modal(nullptr, "Categories");
    modal.SetRecord(record);
    const int result = RunModal(modal, [&] {
        EXPECT_FALSE(modal.m_renameButton->IsShown());
        EXPECT_FALSE(modal.m_moveButton->IsShown());
        EXPECT_FALSE(modal.m_deleteButton->IsShown());
        EXPECT_FALSE(modal.m_originalText->IsShown());
        EXPECT_FALSE(modal.m_instruction->IsShown());
        const wxTreeItemId car = FindLabel(modal.m_tree, modal.m_tree->GetRootItem(), "Car");
        modal.m_tree->SelectItem(FindLabel(modal.m_tree, car, "Fuel"));
        EXPECT_FALSE(modal.m_newItemText->IsEnabled());
        modal.m_tree->SelectItem(modal.m_tree->GetRootItem());
        EXPECT_TRUE(modal.m_newItemText->IsEnabled());
        modal.m_tree->SelectItem(FindLabel(modal.m_tree, car, "Fuel"));
        wxMouseEvent click(wxEVT_LEFT_DCLICK);
        modal.OnTreeDoubleClick(click);
        EXPECT_FALSE(modal.RenameArmed());
        SaveWindowPng(&modal, "categories_pick_mode");
        EXPECT_TRUE(PressButton(modal.m_finishedButton));
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(modal.Record().selectedCategory, "Car:Fuel");
    EXPECT_TRUE(picked.empty());
}

TEST_F(CategoriesWindow, PickModeAddReturnsTheNewCategory)
{
    wxArrayString picked;
    record.pickMode = true;
    record.pickOnFinish = true;
    record.pickedCategories = &picked;
    Categories modal(nullptr, "Categories");
    modal.SetRecord(record);
    const int result = RunModal(modal, [&] {
        modal.m_tree->SelectItem(FindLabel(modal.m_tree, modal.m_tree->GetRootItem(), "Transport"));
        modal.m_newItemText->WriteText("t");
        modal.m_newItemText->WriteText("rain");
        EXPECT_TRUE(PressButton(modal.m_addButton));
        EXPECT_TRUE(PressButton(modal.m_finishedButton));
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(modal.Record().selectedCategory, "Transport:Train");
    EXPECT_EQ(wxJoin(picked, '|'), "Transport:Train");
}

TEST(SelectCategoryWindow, OkWaitsForASelectionAndReturnsItsLabel)
{
    wxArrayString mains = wxSplit("Transport|Food|Car", '|');
    SelectCategory chooser(nullptr, "Select category", wxSize(400, 300));
    chooser.Record().mainCategories = &mains;
    chooser.Record().title = "Select a main category";
    chooser.Record().positionX = 200;
    const int result = RunModal(chooser, [&] {
        EXPECT_EQ(chooser.GetTitle(), "Select a main category");
        EXPECT_EQ(Outline(chooser.m_tree, chooser.m_tree->GetRootItem()), "Car|Food|Transport");
        EXPECT_FALSE(chooser.m_okButton->IsEnabled());
        chooser.m_tree->SelectItem(FindLabel(chooser.m_tree, chooser.m_tree->GetRootItem(), "Food"));
        EXPECT_TRUE(chooser.m_okButton->IsEnabled());
        SaveWindowPng(&chooser, "select_category");
        EXPECT_TRUE(PressButton(chooser.m_okButton));
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(chooser.Record().selectedCategory, "Food");
}

TEST(SelectCategoryWindow, CancelAndAnEmptyListReturnNothing)
{
    wxArrayString mains;
    SelectCategory chooser(nullptr, "Select category", wxSize(400, 300));
    chooser.Record().mainCategories = &mains;
    const int result = RunModal(chooser, [&] {
        EXPECT_EQ(chooser.GetTitle(), "Select category");
        EXPECT_EQ(Outline(chooser.m_tree, chooser.m_tree->GetRootItem()), "");
        EXPECT_FALSE(chooser.m_okButton->IsEnabled());
        EXPECT_TRUE(PressButton(chooser.FindWindow(wxID_CANCEL)));
    });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(chooser.Record().selectedCategory, "");
}

} // namespace
