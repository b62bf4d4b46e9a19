// What a click or a typed letter in an entry dialog's category tree picks.
#pragma once

#include <wx/string.h>
#include <wx/treebase.h>

class wxTextCtrl;
class wxTreeCtrl;
class wxWindow;

enum class CategoryTreeChoice {
    Nothing, // no item, or the root (unselected again)
    Cleared, // a main category with sub-categories: the text is emptied and the item unselected
    Picked,  // category holds "Main" or "Main:Sub"
};

CategoryTreeChoice PickCategory(wxTreeCtrl* tree, wxTextCtrl* text, const wxTreeItemId& item, wxString& category);

// Asks for a letter in the letters window beside the tree and scrolls the tree to the first main
// category starting with it; the tree then has the focus.
void ScrollCategoryTreeToLetter(wxWindow* dialog, wxTreeCtrl* tree, const wxTreeItemId& root);
