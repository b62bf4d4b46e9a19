// The categories editor as a person uses it: the button rules, the capitalised first letter,
// add, rename, move and delete with their messages, the picker's hidden controls and its choice,
// and the main-category chooser.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/wxsqlite3.h>

#include "refdata/Categories.h"
#include "refdata/SelectCategory.h"
#include "view/MessageBoxes.h"
#include "refdata/category_edit.h"
#include "store/exercise_folder.h"
#include "support/CategoryParts.h"
#include "support/RealInput.h"
#include "support/MessageBoxes.h"
#include "support/ModalDriver.h"
#include "support/ModalWatch.h"
#include "support/TextFit.h"
#include "support/UseDialog.h"
#include "support/WaitFor.h"
#include "support/seed_movements.h"
#include "support/WindowShot.h"

namespace {

// Answers the main-category chooser as a person does: the item clicked, then OK (Cancel when main
// is empty); keeps what it offered and its caption.
ActInDialog<SelectCategory> ChooseMainCategory(const wxString& main, std::string* offered, wxString* title)
{
    return ActInDialog<SelectCategory>([main, offered, title](SelectCategory& dialog) {
        const CategoryChooserParts chooser(&dialog);
        *offered = TreeText(chooser.tree);
        *title = dialog.GetTitle();
        if (main.empty()) {
            EXPECT_TRUE(PressButton(chooser.cancel));
            return;
        }
        ASSERT_TRUE(PickTreeItem(chooser.tree, ChildLabelled(chooser.tree, chooser.tree->GetRootItem(), main)));
        EXPECT_TRUE(WaitFor([&] { return chooser.ok->IsEnabled(); }));
        EXPECT_TRUE(PressButton(chooser.ok));
    });
}

class CategoriesWindow : public ::testing::Test {
protected:
    CategoriesWindow() : folder(2) {}

    void SetUp() override
    {
        folder.RunEverywhere("INSERT INTO Categories (Categorie) VALUES ('Car'),('Car:Fuel'),('Food'),('Transport')");
        // The same payment in every exercise, each base's first row: the folder has no real general base.
        for (size_t i = 0; i < folder.exercises.size(); ++i) {
            wxSQLite3Database exercise;
            exercise.Open(folder.exercises[i], wxEmptyString, WXSQLITE_OPEN_READWRITE);
            SeedNumberedMovement(exercise, "1", {"Bank", wxString::Format("%d-03-02", 2010 + static_cast<int>(i)), "D",
                                                 "100", "", "Car:Fuel", "", "", "", ""});
        }
        base.Open(folder.exercises[1], wxEmptyString, WXSQLITE_OPEN_READWRITE);
        categories = ReadCategories(base);
        files = folder.files;
        record.annualBaseFiles = &files;
        record.categories = &categories;
        record.font = wxFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS));
    }
    void TearDown() override
    {
        parts.reset();
        if (dialog)
            dialog->Destroy();
        ProcessPendingEvents();
    }

    void Make()
    {
        dialog = new Categories(nullptr, "Categories");
        dialog->SetRecord(record, books);
        parts = std::make_unique<CategoriesEditorParts>(dialog);
    }

    void Open()
    {
        Make();
        dialog->TransferDataToWindow();
        dialog->Show();
        ProcessPendingEvents();
    }

    // The editor run modally, as its command runs it: body acts while it is shown, and ends it
    // with Finished to read what the record hands back.
    int RunEditor(const std::function<void()>& body)
    {
        Make();
        return RunModal(*dialog, body, 4 * kWaitDeadlineMs);
    }

    void Select(const wxString& fullName) { ASSERT_TRUE(parts->Pick(fullName)) << fullName; }
    // The list as the editor's changes left it, which it hands back.
    wxArrayString Kept() const { return dialog->Record().keptCategories.value_or(wxArrayString()); }

    // Keys typed after what the new item's field holds, as the keyboard does; shown is what it then shows.
    void Type(const wxString& keys, const wxString& shown) { EXPECT_TRUE(parts->TypeNew(keys, shown)); }

    void Press(wxButton* button) { EXPECT_TRUE(PressButton(button)) << button->GetLabel(); }

    void DoubleClickTree() { EXPECT_TRUE(DoubleClickTreeItem(parts->tree, parts->tree->GetSelection())); }

    std::string Buttons() const
    {
        std::string states;
        for (wxButton* button : {parts->add, parts->rename, parts->move, parts->remove})
            states += button->IsShown() ? (button->IsEnabled() ? '1' : '0') : '-';
        return states;
    }

    std::string Tree() const { return TreeText(parts->tree); }

    // Types a main category with the keys, clicks Add, then clicks Food and Delete, as a person
    // would; checks the base and that the tree grew past its made width. Returns the new item.
    wxTreeItemId AddWithTheKeysThenDeleteFood(const wxString& typed)
    {
        Open();
        dialog->Raise();
        wxTreeCtrl* tree = parts->tree;
        const int madeWidth = tree->GetSize().x;
        wxString stored = typed;
        stored.MakeCapitalized();
        if (!TypeIntoUntil(parts->newItem, typed, [&] { return parts->newItem->GetValue() == stored; }))
            return {};
        EXPECT_TRUE(PressButton(parts->add));
        EXPECT_TRUE(WaitFor([&] { return parts->Item(stored).IsOk(); }));
        EXPECT_EQ(ExerciseFolder::Column(folder.exercises[1], "SELECT Categorie FROM Categories WHERE Categorie LIKE 'E%'"),
                  stored);

        if (!parts->Pick("Food"))
            return {};
        EXPECT_TRUE(WaitFor([&] { return parts->remove->IsEnabled(); }));
        EXPECT_TRUE(PressButton(parts->remove));
        EXPECT_TRUE(WaitFor([&] { return !parts->Item("Food").IsOk(); }));
        EXPECT_EQ(Tree(), "Car[Fuel]|" + stored.utf8_string() + "|Transport");
        EXPECT_GT(tree->GetSize().x, madeWidth);
        return parts->Item(stored);
    }

    ExerciseFolder folder;
    wxSQLite3Database base;
    BooksOnBases books{&base, nullptr}; // the folder has no real general base
    wxArrayString categories;
    wxArrayString files;
    CategoriesDTX record;
    Categories* dialog = nullptr;
    std::unique_ptr<CategoriesEditorParts> parts;
    std::vector<wxString> messages, captions;
};

TEST_F(CategoriesWindow, EditModeButtonsFollowTheSelectionAndTheTypedName)
{
    Open();
    EXPECT_EQ(parts->attachment->GetLabel(), "Attachment: Categories");
    EXPECT_EQ(Tree(), "Car[Fuel]|Food|Transport");
    EXPECT_EQ(Buttons(), "0000"); // add, rename, move, delete

    Type("abc", "Abc");
    EXPECT_EQ(Buttons(), "1000");
    ASSERT_TRUE(TypeInto(parts->newItem, ""));
    Type("x", "X");
    ASSERT_TRUE(TypeInto(parts->newItem, ""));
    ASSERT_TRUE(PasteInto(parts->newItem, "abc")); // pasted at once: not capitalised

    Select("Car");
    EXPECT_EQ(parts->attachment->GetLabel(), "Attachment: Car");
    EXPECT_EQ(parts->newItem->GetValue(), "");
    EXPECT_EQ(Buttons(), "0001");
    Type("Auto", "Auto");
    EXPECT_EQ(Buttons(), "1000");
    DoubleClickTree();
    EXPECT_EQ(parts->original->GetValue(), "Car");
    EXPECT_FALSE(parts->original->IsEnabled());
    // Armed by the double-click: a name typed now renames rather than adds.
    Type("s", "Autos");
    EXPECT_EQ(Buttons(), "0100");

    Select("Car:Fuel");
    EXPECT_EQ(parts->attachment->GetLabel(), "Attachment: Car");
    EXPECT_EQ(Buttons(), "0011");
    Type("petrol", "Petrol");
    EXPECT_EQ(Buttons(), "0110");
    // Only blanks are no name.
    ASSERT_TRUE(TypeInto(parts->newItem, "   "));
    EXPECT_EQ(Buttons(), "0011");
    SaveWindowPng(dialog, "categories_edit_mode");
}

TEST_F(CategoriesWindow, AddOffersASubCategoryAndRefusesAnExistingName)
{
    const int result = RunEditor([&] {
        Type("car insurance", "Car insurance");
        wxTEST_DIALOG(Press(parts->add), ExpectMessageBox(&messages, wxID_YES).Captions(&captions));
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], "Shouldn't it rather be 'Insurance' attached to 'Car'?");
        EXPECT_EQ(captions[0], "Message"); // a question without a caption is titled "Message" too
        EXPECT_EQ(Tree(), "Car[Fuel,Insurance]|Food|Transport");
        EXPECT_EQ(wxJoin(Kept(), '|'), "Car|Car:Fuel|Car:Insurance|Food|Transport");
        EXPECT_EQ(dialog->Record().selectedCategory, "Car:Insurance");
        EXPECT_EQ(ExerciseFolder::Column(folder.exercises[1], "SELECT COUNT(*) FROM Categories WHERE Categorie = 'Car:Insurance'"), "1");

        // Fuel typed under Car is Car:Fuel, which exists; "fuel" too, as it would be stored.
        Select("Car");
        Type("fuel", "Fuel");
        wxTEST_DIALOG(Press(parts->add), ExpectMessageBox(&messages).Captions(&captions));
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_EQ(messages[1], "Category 'Car:Fuel' already exists");
        EXPECT_EQ(captions[1], "Message");
        EXPECT_EQ(wxJoin(Kept(), '|'), "Car|Car:Fuel|Car:Insurance|Food|Transport");

        // The first sub-category of Food re-books Food's rows: the record says so.
        EXPECT_FALSE(dialog->Record().transactionsChanged);
        Select("Food");
        Type("bread", "Bread");
        Press(parts->add);
        EXPECT_EQ(Tree(), "Car[Fuel,Insurance]|Food[Bread,Food]|Transport");
        EXPECT_TRUE(dialog->Record().transactionsChanged);
        SaveWindowPng(dialog, "categories_after_add");
        Press(parts->finished);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_TRUE(dialog->Record().modified);
}

TEST_F(CategoriesWindow, RenameAndMoveReachBothExercisesAndRefillTheTree)
{
    Open();
    Select("Car:Fuel");
    Type("petrol", "Petrol");
    Press(parts->rename);
    EXPECT_EQ(Tree(), "Car[Petrol]|Food|Transport");
    EXPECT_TRUE(dialog->Record().transactionsChanged);
    for (const wxString& file : folder.exercises)
        EXPECT_EQ(ExerciseFolder::Column(file, "SELECT Categorie FROM Mouvements"), "Car:Petrol");

    // The main category Car, after a double-click: its sub-category follows in the list and tree.
    Select("Car");
    DoubleClickTree();
    Type("auto", "Auto");
    Press(parts->rename);
    EXPECT_EQ(Tree(), "Auto[Petrol]|Food|Transport");
    EXPECT_EQ(wxJoin(Kept(), '|'), "Auto|Auto:Petrol|Food|Transport");

    // A rename onto an existing name is refused and changes nothing.
    Select("Auto");
    DoubleClickTree();
    Type("food", "Food");
    wxTEST_DIALOG(Press(parts->rename), ExpectMessageBox(&messages).Captions(&captions));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Value already exists. Modification not possible");
    EXPECT_EQ(captions[0], "Message");
    EXPECT_EQ(Tree(), "Auto[Petrol]|Food|Transport");

    Select("Auto:Petrol");
    std::string offered;
    wxString title;
    wxTEST_DIALOG(Press(parts->move), ChooseMainCategory("Transport", &offered, &title),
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
    wxTEST_DIALOG(Press(parts->move), ChooseMainCategory("", &offered, &title));
    EXPECT_EQ(Tree(), "Auto|Food|Transport[Petrol]");
    EXPECT_FALSE(parts->move->IsEnabled());
    EXPECT_FALSE(parts->remove->IsEnabled());
}

TEST_F(CategoriesWindow, DeleteRefusesAUsedCategoryAndAsksBeforeTakingChildren)
{
    const int result = RunEditor([&] {
        Select("Car");
        wxTEST_DIALOG(Press(parts->remove), ExpectMessageBox(&messages).Captions(&captions));
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], "This category is in use and cannot be deleted");
        EXPECT_EQ(captions[0], "Message");
        EXPECT_EQ(Tree(), "Car[Fuel]|Food|Transport");

        base.ExecuteUpdate("INSERT INTO Categories (Categorie) VALUES ('Food:Bread')");
        categories = ReadCategories(base);
        dialog->TransferDataToWindow();
        Select("Food");
        wxTEST_DIALOG(Press(parts->remove), ExpectMessageBox(&messages, wxID_NO).Captions(&captions));
        EXPECT_EQ(messages[1], "Sure you want to delete category 'Food' and all its children?");
        EXPECT_EQ(captions[1], "Message");
        EXPECT_EQ(Tree(), "Car[Fuel]|Food[Bread]|Transport");
        Select("Food");
        wxTEST_DIALOG(Press(parts->remove), ExpectMessageBox(&messages, wxID_YES).Captions(&captions));
        EXPECT_EQ(Tree(), "Car[Fuel]|Transport");
        EXPECT_EQ(wxJoin(Kept(), '|'), "Car|Car:Fuel|Transport");
        Press(parts->finished);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_TRUE(dialog->Record().modified);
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
    wxTreeCtrl* tree = parts->tree;
    EXPECT_TRUE(WaitFor([&] { return tree->CanScroll(wxHORIZONTAL); }));
    wxRect shown;
    ASSERT_TRUE(tree->GetBoundingRect(item, shown, true));
    EXPECT_GE(tree->GetVirtualSize().x, shown.GetRight());
    EXPECT_EQ(OffScreen(dialog), "");
    SaveWindowPng(dialog, "categories_name_longer_than_the_screen");
}

TEST_F(CategoriesWindow, PickModeHidesTheEditingAndReturnsTheSelection)
{
    record.pickMode = true;
    record.pickOnFinish = true;
    const int result = RunEditor([&] {
        EXPECT_FALSE(parts->rename->IsShown());
        EXPECT_FALSE(parts->move->IsShown());
        EXPECT_FALSE(parts->remove->IsShown());
        EXPECT_FALSE(parts->original->IsShown());
        EXPECT_FALSE(parts->instruction->IsShown());
        Select("Car:Fuel");
        EXPECT_FALSE(parts->newItem->IsEnabled());
        Select("");
        EXPECT_TRUE(parts->newItem->IsEnabled());
        Select("Car:Fuel");
        // A double-click picks; it arms no rename.
        DoubleClickTree();
        EXPECT_EQ(parts->original->GetValue(), "");
        EXPECT_TRUE(parts->original->IsEnabled());
        SaveWindowPng(dialog, "categories_pick_mode");
        Press(parts->finished);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(dialog->Record().selectedCategory, "Car:Fuel");
    EXPECT_TRUE(dialog->Record().pickedCategories.empty());
}

// A click in the picker's tree changes the attachment it names: a longer one may widen the window,
// a shorter one never shrinks it, so Finished stays where the person aims.
TEST_F(CategoriesWindow, PickerNeverShrinksFromClickToClick)
{
    record.pickMode = true;
    record.pickOnFinish = true;
    const int result = RunEditor([&] {
        Select("Transport");
        wxSize size = dialog->GetSize();
        for (const char* category : {"Car:Fuel", "Food", "", "Transport"}) {
            Select(category);
            EXPECT_GE(dialog->GetSize().x, size.x) << category;
            EXPECT_GE(dialog->GetSize().y, size.y) << category;
            size = dialog->GetSize();
        }
        Press(parts->finished);
    });
    EXPECT_EQ(result, wxID_OK);
}

TEST_F(CategoriesWindow, PickModeAddReturnsTheNewCategory)
{
    record.pickMode = true;
    record.pickOnFinish = true;
    const int result = RunEditor([&] {
        Select("Transport");
        Type("train", "Train");
        Press(parts->add);
        Press(parts->finished);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(dialog->Record().selectedCategory, "Transport:Train");
    EXPECT_EQ(wxJoin(dialog->Record().pickedCategories, '|'), "Transport:Train");
}

// Every change is written when it is made: an editor closed with Abandon still hands back the list
// its changes left, and the caller's list is only read.
TEST_F(CategoriesWindow, AbandonedEditorHandsBackTheListItsChangesLeft)
{
    WhenShown<Categories> abandon(
        [&](Categories& shown) {
            parts = std::make_unique<CategoriesEditorParts>(&shown);
            Select("Car");
            Type("tyres", "Tyres");
            Press(parts->add);
            EXPECT_TRUE(WaitFor([&] { return parts->Item("Car:Tyres").IsOk(); }));
        },
        {}, wxID_CANCEL);
    EXPECT_FALSE(RunCategoriesEditor(nullptr, books, record));
    parts.reset();
    EXPECT_TRUE(abandon.Acted());
    ASSERT_TRUE(record.keptCategories.has_value());
    EXPECT_EQ(wxJoin(*record.keptCategories, '|'), "Car|Car:Fuel|Car:Tyres|Food|Transport");
    EXPECT_EQ(wxJoin(record.pickedCategories, '|'), "Car:Tyres");
    EXPECT_EQ(wxJoin(categories, '|'), "Car|Car:Fuel|Food|Transport");
    EXPECT_EQ(record.selectedCategory, ""); // abandoned: nothing picked
}

TEST(SelectCategoryWindow, OkWaitsForASelectionAndReturnsItsLabel)
{
    wxArrayString mains = wxSplit("Transport|Food|Car", '|');
    SelectCategory chooser(nullptr, "Select category", wxSize(400, 300));
    chooser.Record().mainCategories = &mains;
    chooser.Record().title = "Select a main category";
    chooser.Record().positionX = 200;
    const CategoryChooserParts parts(&chooser);
    const int result = RunModal(chooser, [&] {
        EXPECT_EQ(chooser.GetTitle(), "Select a main category");
        EXPECT_EQ(TreeText(parts.tree), "Car|Food|Transport");
        EXPECT_FALSE(parts.ok->IsEnabled());
        ASSERT_TRUE(PickTreeItem(parts.tree, ChildLabelled(parts.tree, parts.tree->GetRootItem(), "Food")));
        EXPECT_TRUE(WaitFor([&] { return parts.ok->IsEnabled(); }));
        SaveWindowPng(&chooser, "select_category");
        EXPECT_TRUE(PressButton(parts.ok));
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(chooser.Record().selectedCategory, "Food");
}

TEST(SelectCategoryWindow, CancelAndAnEmptyListReturnNothing)
{
    wxArrayString mains;
    SelectCategory chooser(nullptr, "Select category", wxSize(400, 300));
    chooser.Record().mainCategories = &mains;
    const CategoryChooserParts parts(&chooser);
    const int result = RunModal(chooser, [&] {
        EXPECT_EQ(chooser.GetTitle(), "Select category");
        EXPECT_EQ(TreeText(parts.tree), "");
        EXPECT_FALSE(parts.ok->IsEnabled());
        EXPECT_TRUE(PressButton(parts.cancel));
    });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(chooser.Record().selectedCategory, "");
}

} // namespace
