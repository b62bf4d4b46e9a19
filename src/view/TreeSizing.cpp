// Sizing of tree controls to the items they hold.
#include "view/TreeSizing.h"

#include <algorithm>
#include <vector>

#include <wx/imaglist.h>
#include <wx/treectrl.h>

namespace {

// Room after a name, so that its last letter is not against the edge or under a scroll bar
// shown over the items.
constexpr int kAfterText = 12;
// Between an item's image and its name.
constexpr int kAfterImage = 4;

int ItemWidth(wxTreeCtrl* tree, const wxTreeItemId& item)
{
    wxFont font = tree->GetItemFont(item);
    if (!font.IsOk())
        font = tree->GetFont();
    if (tree->IsBold(item))
        font.MakeBold();
    int width = 0;
    tree->GetTextExtent(tree->GetItemText(item), &width, nullptr, nullptr, nullptr, &font);
    if (wxImageList* images = tree->GetImageList(); images != nullptr && tree->GetItemImage(item) >= 0) {
        int imageWidth = 0, imageHeight = 0;
        images->GetSize(tree->GetItemImage(item), imageWidth, imageHeight);
        width += imageWidth + kAfterImage;
    }
    return width;
}

} // namespace

void FitTreeToItems(wxTreeCtrl* tree, int widest)
{
    const wxTreeItemId root = tree->GetRootItem();
    if (!root.IsOk())
        return;
    // GTK's tree indents each level by its indent, after room for the open/close buttons; a
    // shown root is a level of its own.
    const bool rootShown = !tree->HasFlag(wxTR_HIDE_ROOT);
    const int indent = static_cast<int>(tree->GetIndent());
    const int start = static_cast<int>(tree->GetSpacing()) + (rootShown ? indent : 0);
    int longest = 0;
    std::vector<std::pair<wxTreeItemId, int>> pending{{root, 0}};
    while (!pending.empty()) {
        const auto [item, level] = pending.back();
        pending.pop_back();
        if (item != root || rootShown)
            longest = std::max(longest, start + level * indent + ItemWidth(tree, item) + kAfterText);
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk();
             child = tree->GetNextChild(item, cookie))
            pending.emplace_back(child, level + 1);
    }
    // The tree's border, and a scroll bar that takes room beside the items.
    const int outside = tree->GetSize().x - tree->GetClientSize().x;
    const wxSize made = tree->GetMinSize();
    const int madeWidth = made.x > 0 ? made.x : tree->GetSize().x;
    const int width = std::max(madeWidth, std::min(longest + std::max(0, outside), widest));
    if (width != made.x)
        tree->SetMinSize(wxSize(width, made.y > 0 ? made.y : tree->GetSize().y));
}
