// The category tree of the entry dialogs: what a click picks, and the first-letter scroll.
#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "view/Lettres.h"
#include "entry/CategoryTreePick.h"
#include "support/ModalActor.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"

namespace {

// A dialog holding a short tree: a root, main categories from "Aa 00" to "Zz 39", one of them
// ("Food") with two sub-categories, and the category text field beside it.
class TreeDialog {
public:
    TreeDialog() : dialog(nullptr, wxID_ANY, "Categories", wxDefaultPosition, wxSize(300, 260))
    {
        tree = new wxTreeCtrl(&dialog, wxID_ANY, wxDefaultPosition, wxSize(280, 160),
                              wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT | wxTR_SINGLE);
        text = new wxTextCtrl(&dialog, wxID_ANY, "typed");
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(tree, 1, wxEXPAND);
        sizer->Add(text, 0, wxEXPAND);
        // Its least size from the sizer: GTK never lays the field out narrower than it can be drawn.
        dialog.SetSizerAndFit(sizer);
        root = tree->AddRoot("Categories");
        for (char letter = 'A'; letter <= 'Z'; ++letter)
            for (int k = 0; k < 3; ++k) {
                const wxTreeItemId item =
                    tree->AppendItem(root, wxString::Format("%c%c %02d", letter, letter + 32, k));
                if (letter == 'M' && k == 0)
                    firstM = item;
            }
        food = tree->AppendItem(root, "Food");
        restaurant = tree->AppendItem(food, "Restaurant");
        tree->AppendItem(food, "Market");
        dialog.Layout();
        dialog.Show();
        EXPECT_TRUE(WaitFor([&] { return tree->IsShownOnScreen(); }));
    }
    ~TreeDialog() { dialog.Destroy(); }

    wxDialog dialog;
    wxTreeCtrl* tree = nullptr;
    wxTextCtrl* text = nullptr;
    wxTreeItemId root, firstM, food, restaurant;
};

TEST(CategoryTreePick, AClickPicksASubCategoryWithItsMainAndClearsForAMainWithSubs)
{
    TreeDialog shown;
    wxString category;
    EXPECT_EQ(PickCategory(shown.tree, shown.text, shown.restaurant, category), CategoryTreeChoice::Picked);
    EXPECT_EQ(category, "Food:Restaurant");
    EXPECT_EQ(PickCategory(shown.tree, shown.text, shown.firstM, category), CategoryTreeChoice::Picked);
    EXPECT_EQ(category, "Mm 00");
    EXPECT_EQ(shown.text->GetValue(), "typed"); // the caller shows what was picked
    EXPECT_EQ(PickCategory(shown.tree, shown.text, shown.food, category), CategoryTreeChoice::Cleared);
    EXPECT_TRUE(shown.text->GetValue().empty());
    EXPECT_EQ(PickCategory(shown.tree, shown.text, wxTreeItemId(), category), CategoryTreeChoice::Nothing);
}

// The keys come back to the tree once the picker closes: which window holds them is the window
// manager's to say, so this runs on a screen that one manages, as a person's desktop.
class CategoryTreeLetter : public ::testing::TestWithParam<int> {};

TEST_P(CategoryTreeLetter, ATypedLetterScrollsToItsFirstMainCategory)
{
    TreeDialog shown;
    ASSERT_TRUE(WaitFor([&] { return shown.dialog.IsActive(); })) << "the dialog never took the keyboard";
    ASSERT_FALSE(shown.tree->IsVisible(shown.firstM)) << "the tree is meant to be too short to show M";
    ModalActor<Lettres> answer([](Lettres& picker) { picker.EndModal('M'); });
    ScrollCategoryTreeToLetter(&shown.dialog, shown.tree, shown.root);
    EXPECT_TRUE(answer.Acted());
    EXPECT_TRUE(WaitFor([&] { return shown.tree->IsVisible(shown.firstM) && wxWindow::FindFocus() == shown.tree; }));
    EXPECT_TRUE(shown.tree->IsVisible(shown.firstM));
    EXPECT_EQ(wxWindow::FindFocus(), shown.tree);
    SaveWindowPng(&shown.dialog, "category_tree_letter_m");
}

INSTANTIATE_TEST_SUITE_P(UnderWindowManager, CategoryTreeLetter, ::testing::Values(0));

TEST(CategoryTreePick, AClosedPickerLeavesTheTreeWhereItWas)
{
    TreeDialog shown;
    const wxTreeItemId first = shown.tree->GetFirstVisibleItem();
    ModalActor<Lettres> answer([](Lettres& picker) { picker.EndModal(wxID_CANCEL); });
    ScrollCategoryTreeToLetter(&shown.dialog, shown.tree, shown.root);
    ProcessPendingEvents();
    EXPECT_TRUE(answer.Acted());
    EXPECT_EQ(shown.tree->GetFirstVisibleItem(), first);
    EXPECT_FALSE(shown.tree->IsVisible(shown.firstM));
}

} // namespace
