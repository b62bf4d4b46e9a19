// The category tree as shown: main items and their subs, the root shown or hidden, the caller's
// list sorted, an absent list.
#include <gtest/gtest.h>

#include <string>

#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/treectrl.h>

#include "view/CategoryTree.h"
#include "support/TreeParts.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"

namespace {

class CategoryTreeWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        dialog = new wxDialog(nullptr, wxID_ANY, "Categories", wxDefaultPosition, wxDefaultSize,
                              wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        shownRoot = new wxTreeCtrl(dialog, wxID_ANY, wxDefaultPosition, wxSize(260, 320), wxTR_HAS_BUTTONS | wxTR_SINGLE);
        hiddenRoot = new wxTreeCtrl(dialog, wxID_ANY, wxDefaultPosition, wxSize(260, 320),
                                    wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT | wxTR_LINES_AT_ROOT | wxTR_SINGLE);
        row->Add(shownRoot, 1, wxEXPAND | wxALL, 5);
        row->Add(hiddenRoot, 1, wxEXPAND | wxALL, 5);
        dialog->SetSizerAndFit(row);
        dialog->Show();
        ProcessPendingEvents();
    }
    void TearDown() override
    {
        dialog->Destroy();
        ProcessPendingEvents();
    }

    wxDialog* dialog = nullptr;
    wxTreeCtrl* shownRoot = nullptr;
    wxTreeCtrl* hiddenRoot = nullptr;
};

TEST_F(CategoryTreeWindow, TwoLevelsUnderTheRootBothShownAndHidden)
{
    wxArrayString categories;
    for (const char* name : {"Food:Restaurant", "Car rental", "Food", "Car:Fuel", "Car", "Food:Groceries", "apple",
                             "Zoo", "Taxes:Income:Federal"})
        categories.push_back(name);
    wxArrayString copy = categories;

    const wxTreeItemId root = FillCategoryTree(shownRoot, "Categories", &categories);
    ASSERT_TRUE(root.IsOk());
    EXPECT_EQ(shownRoot->GetItemText(root), "Categories");
    const std::string expected = "Car|Car rental|Car[Fuel]|Food[Groceries,Restaurant]|Taxes[Income:Federal]|Zoo|apple";
    EXPECT_EQ(TreeText(shownRoot, root), expected);
    // The caller's list is left as it was: the tree is built from a copy.
    EXPECT_EQ(wxJoin(categories, ','), wxJoin(copy, ','));

    const wxTreeItemId hidden = FillCategoryTree(hiddenRoot, wxEmptyString, &copy);
    EXPECT_EQ(TreeText(hiddenRoot, hidden), expected);

    // Everything is expanded and enabled.
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = hiddenRoot->GetFirstChild(hidden, cookie); item.IsOk();
         item = hiddenRoot->GetNextChild(hidden, cookie))
        if (hiddenRoot->ItemHasChildren(item)) {
            EXPECT_TRUE(hiddenRoot->IsExpanded(item)) << hiddenRoot->GetItemText(item);
        }
    EXPECT_TRUE(shownRoot->IsExpanded(root));
    EXPECT_TRUE(hiddenRoot->IsEnabled());

    ProcessPendingEvents();
    SaveWindowPng(dialog, "category_tree");
}

TEST_F(CategoryTreeWindow, RefillReplacesTheItemsAndAnAbsentListIsEmpty)
{
    wxArrayString first;
    first.push_back("Old:Item");
    FillCategoryTree(hiddenRoot, wxEmptyString, &first);

    const wxTreeItemId root = FillCategoryTree(hiddenRoot, wxEmptyString, nullptr);
    ASSERT_TRUE(root.IsOk());
    EXPECT_EQ(hiddenRoot->GetChildrenCount(root, true), 0u);
    EXPECT_EQ(hiddenRoot->GetCount(), 0u); // the hidden root is not counted

    const wxTreeItemId shown = FillCategoryTree(shownRoot, "Categories", nullptr);
    EXPECT_EQ(shownRoot->GetItemText(shown), "Categories");
    EXPECT_EQ(shownRoot->GetChildrenCount(shown, true), 0u);

    EXPECT_FALSE(FillCategoryTree(nullptr, "Categories", &first).IsOk());
}

// Taken back, a hidden root's tree lights nothing, even after the idle time where the generic tree
// would light its root; a tree whose root shows keeps that behaviour.
TEST_F(CategoryTreeWindow, AHiddenRootIsNeverLit)
{
    wxArrayString categories;
    for (const char* name : {"Food", "Rent"})
        categories.push_back(name);
    KeepHiddenRootUnlit(hiddenRoot);
    KeepHiddenRootUnlit(shownRoot);
    for (wxTreeCtrl* tree : {hiddenRoot, shownRoot}) {
        const wxTreeItemId root = FillCategoryTree(tree, "Categories", &categories);
        wxTreeItemIdValue cookie;
        tree->SelectItem(tree->GetFirstChild(root, cookie));
        ASSERT_TRUE(tree->GetSelection().IsOk());
        tree->Unselect();
        // The idle time where the generic tree lights its root when nothing is lit.
        ProcessPendingEvents();
    }
    EXPECT_FALSE(hiddenRoot->GetSelection().IsOk()) << hiddenRoot->GetItemText(hiddenRoot->GetSelection());
    EXPECT_EQ(shownRoot->GetSelection(), shownRoot->GetRootItem());
}

} // namespace
