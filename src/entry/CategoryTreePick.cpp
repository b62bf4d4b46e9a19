// The category picked in an entry dialog's category tree, by a click or by its first letter.
#include "entry/CategoryTreePick.h"

#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "view/Lettres.h"
#include "entry/prototype_edit.h"

CategoryTreeChoice PickCategory(wxTreeCtrl* tree, wxTextCtrl* text, const wxTreeItemId& item, wxString& category)
{
    if (!item.IsOk())
        return CategoryTreeChoice::Nothing;
    const wxTreeItemId root = tree->GetRootItem();
    // Unselect, not UnselectAll: the generic tree's selection is its current row, which only
    // Unselect takes back (UnselectAll puts the rows' light out and leaves the keys on the row).
    if (item == root) {
        tree->Unselect();
        return CategoryTreeChoice::Nothing;
    }
    const wxTreeItemId parent = tree->GetItemParent(item);
    const bool main = !parent.IsOk() || parent == root;
    if (main && tree->ItemHasChildren(item)) {
        // A main category with sub-categories is not a category of its own.
        text->ChangeValue(wxEmptyString);
        tree->CallAfter([tree] { tree->Unselect(); });
        return CategoryTreeChoice::Cleared;
    }
    category = CategoryOfItem(tree->GetItemText(item), main ? wxString() : tree->GetItemText(parent), main);
    return CategoryTreeChoice::Picked;
}

void ScrollCategoryTreeToLetter(wxWindow* dialog, wxTreeCtrl* tree, const wxTreeItemId& root)
{
    const wxPoint where = dialog->GetPosition() + wxPoint(tree->GetPosition().x, 0);
    Lettres picker(dialog, wxID_ANY, wxEmptyString, where);
    const int letter = picker.ShowModal();
    if (letter > 0 && letter != wxID_CANCEL && root.IsOk()) {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId item = tree->GetFirstChild(root, cookie); item.IsOk();
             item = tree->GetNextChild(root, cookie)) {
            const wxString label = tree->GetItemText(item);
            if (!label.empty() && label[0] == wxUniChar(letter)) {
                tree->ScrollTo(item);
                break;
            }
        }
    }
    tree->SetFocus();
}
