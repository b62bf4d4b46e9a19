// The category tree: a flat list of category names shown as main categories and their subs.
#include "view/CategoryTree.h"

#include <algorithm>
#include <vector>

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
        // The first main item is kept for the scroll below; it stays invalid for an empty list,
        // and without a root label nothing is then scrolled.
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
    // The null colour drops a grey set earlier, so the names return to the tree's default colour.
    tree->SetForegroundColour(enable ? wxNullColour : wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    tree->Refresh();
}

bool IsChoosableCategoryRow(const wxTreeCtrl* tree, const wxTreeItemId& item)
{
    if (!item.IsOk() || item == tree->GetRootItem())
        return false;
    const wxTreeItemId parent = tree->GetItemParent(item);
    // A row directly under the root is a main category. With Food holding Bread, and Rent holding
    // nothing, Food is refused while Bread and Rent are accepted.
    const bool main = !parent.IsOk() || parent == tree->GetRootItem();
    return !(main && tree->ItemHasChildren(item));
}

namespace {

// The rows as the tree shows them, top to bottom: a collapsed row's children are not shown.
void CollectShownRows(const wxTreeCtrl* tree, const wxTreeItemId& item, std::vector<wxTreeItemId>& rows)
{
    // Each level of the recursion walks with its own cookie, so descending into a child does not
    // disturb its parent's walk.
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk();
         child = tree->GetNextChild(item, cookie)) {
        // A row goes in before its children, which gives the top-to-bottom order both key handlers
        // count on.
        rows.push_back(child);
        if (tree->ItemHasChildren(child) && tree->IsExpanded(child))
            CollectShownRows(tree, child, rows);
    }
}

} // namespace

void MoveByKeysToChoosableRows(wxTreeCtrl* tree)
{
    tree->Bind(wxEVT_KEY_DOWN, [tree](wxKeyEvent& event) {
        const int key = event.GetKeyCode();
        const bool down = key == WXK_DOWN || key == WXK_NUMPAD_DOWN;
        const bool up = key == WXK_UP || key == WXK_NUMPAD_UP;
        if ((!down && !up) || event.HasAnyModifiers() || !tree->GetRootItem().IsOk()) {
            event.Skip();
            return;
        }
        std::vector<wxTreeItemId> rows;
        if (!(tree->GetWindowStyle() & wxTR_HIDE_ROOT))
            rows.push_back(tree->GetRootItem());
        // A hidden root's children are listed whatever its expanded state, since it has no row to
        // open.
        if (tree->IsExpanded(tree->GetRootItem()) || (tree->GetWindowStyle() & wxTR_HIDE_ROOT))
            CollectShownRows(tree, tree->GetRootItem(), rows);
        const wxTreeItemId lit = tree->GetSelection();
        const auto at = lit.IsOk() ? std::find(rows.begin(), rows.end(), lit) : rows.end();
        // A missing selection, or one inside a collapsed branch, starts just outside the rows: of
        // five rows, Down begins at -1 and looks at 0 first, Up begins at 5 and looks at 4.
        long index = at == rows.end() ? (down ? -1 : static_cast<long>(rows.size())) : at - rows.begin();
        const long step = down ? 1 : -1;
        // With the rows root, Food, Bread, Rent and Food holding Bread, Down from the root passes
        // over index 1 and lights Bread at index 2.
        for (index += step; index >= 0 && index < static_cast<long>(rows.size()); index += step)
            if (IsChoosableCategoryRow(tree, rows[static_cast<size_t>(index)])) {
                // The event is not skipped here, so the tree adds no move of its own.
                tree->SelectItem(rows[static_cast<size_t>(index)]);
                tree->EnsureVisible(rows[static_cast<size_t>(index)]);
                return;
            }
        // No row to choose that way: the lit one stays.
    });
}

void KeepHiddenRootUnlit(wxTreeCtrl* tree)
{
    tree->Bind(wxEVT_TREE_SEL_CHANGING, [tree](wxTreeEvent& event) {
        // Only the hidden root is vetoed; other changes are skipped on, so that further handlers
        // still see them.
        if (tree->HasFlag(wxTR_HIDE_ROOT) && event.GetItem().IsOk() && event.GetItem() == tree->GetRootItem())
            event.Veto();
        else
            event.Skip();
    });
}

void MoveByKeysFromNothingLit(wxTreeCtrl* tree)
{
    tree->Bind(wxEVT_KEY_DOWN, [tree](wxKeyEvent& event) {
        const int key = event.GetKeyCode();
        const bool down = key == WXK_DOWN || key == WXK_NUMPAD_DOWN;
        const bool up = key == WXK_UP || key == WXK_NUMPAD_UP;
        // A lit row leaves the key to the tree, so this handler makes just the first move.
        if ((!down && !up) || event.HasAnyModifiers() || tree->GetSelection().IsOk() ||
            !tree->GetRootItem().IsOk()) {
            event.Skip();
            return;
        }
        std::vector<wxTreeItemId> rows;
        if (!tree->HasFlag(wxTR_HIDE_ROOT))
            rows.push_back(tree->GetRootItem());
        if (tree->IsExpanded(tree->GetRootItem()) || tree->HasFlag(wxTR_HIDE_ROOT))
            CollectShownRows(tree, tree->GetRootItem(), rows);
        if (rows.empty())
            return;
        const wxTreeItemId row = down ? rows.front() : rows.back();
        tree->SelectItem(row);
        tree->EnsureVisible(row);
    });
}

void LightNothingWhenTakenBack(wxTreeCtrl* tree)
{
    // The two work together: were the hidden root lit, GetSelection would return a valid item and
    // the key handler would leave the arrows to the tree.
    KeepHiddenRootUnlit(tree);
    MoveByKeysFromNothingLit(tree);
}
