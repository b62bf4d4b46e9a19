// The category tree: a flat list of category names shown as main categories and their subs.
#include "view/CategoryTree.h"

#include <wx/settings.h>
#include <wx/treectrl.h>

#include "view/category_tree.h"

wxTreeItemId FillCategoryTree(wxTreeCtrl* tree, wxString rootLabel, const wxArrayString* categories)
{
    if (!tree)
        return {};
    // The branches are built from a copy: the caller's list stays as it is.
    wxArrayString sorted = categories ? *categories : wxArrayString();
    const std::vector<CategoryBranch> branches = BuildCategoryBranches(sorted);

    // One redraw after all insertions.
    tree->Freeze();
    tree->DeleteAllItems();
    const wxTreeItemId root = tree->AddRoot(rootLabel);
    wxTreeItemId firstMain;
    for (const CategoryBranch& branch : branches) {
        const wxTreeItemId main = tree->AppendItem(root, branch.main);
        if (!firstMain.IsOk())
            firstMain = main;
        for (const wxString& sub : branch.subs)
            tree->AppendItem(main, sub);
    }
    tree->ExpandAll();
    tree->Thaw();
    tree->Refresh(true);

    const bool rootHidden = tree->HasFlag(wxTR_HIDE_ROOT);
    if (rootLabel.empty()) {
        if (firstMain.IsOk())
            tree->EnsureVisible(firstMain);
    } else if (!rootHidden) {
        tree->EnsureVisible(root);
    }
    EnableTree(tree, true);
    return root;
}

void EnableTree(wxTreeCtrl* tree, bool enable)
{
    if (tree == nullptr)
        return;
    tree->Enable(enable);
    tree->SetForegroundColour(enable ? wxNullColour : wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    tree->Refresh();
}
