// A tree's items found by the labels it shows, and what it shows written out.
#pragma once

#include <string>

#include <wx/treectrl.h>

// The item of a tree under parent that shows that label; none when no child does.
inline wxTreeItemId ChildLabelled(wxTreeCtrl* tree, const wxTreeItemId& parent, const wxString& label)
{
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = tree->GetFirstChild(parent, cookie); item.IsOk(); item = tree->GetNextChild(parent, cookie))
        if (tree->GetItemText(item) == label)
            return item;
    return {};
}

// The item of a category ("Main" or "Main:Sub") under the tree's root, the root itself for ""; none
// when the tree does not show it.
inline wxTreeItemId CategoryItem(wxTreeCtrl* tree, const wxString& fullName)
{
    wxTreeItemId item = tree->GetRootItem();
    if (fullName.empty())
        return item;
    for (const wxString& label : wxSplit(fullName, ':', '\0'))
        if (item.IsOk())
            item = ChildLabelled(tree, item, label);
    return item;
}

// What the tree shows under parent, as "Car[Fuel,Insurance]|Food": labels joined by '|', an item's
// children in brackets.
inline std::string TreeText(wxTreeCtrl* tree, const wxTreeItemId& parent, const char* separator = "|")
{
    std::string text;
    if (!parent.IsOk())
        return text;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = tree->GetFirstChild(parent, cookie); item.IsOk(); item = tree->GetNextChild(parent, cookie)) {
        if (!text.empty())
            text += separator;
        text += tree->GetItemText(item).utf8_string();
        if (tree->ItemHasChildren(item))
            text += "[" + TreeText(tree, item, ",") + "]";
    }
    return text;
}

inline std::string TreeText(wxTreeCtrl* tree)
{
    return TreeText(tree, tree->GetRootItem());
}
