// The category windows' controls found as a person finds them: by identifier, or by the name given
// to a label.
#pragma once

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "refdata/Categories.h"
#include "refdata/SelectCategory.h"
#include "support/DialogParts.h"
#include "support/RealInput.h"
#include "support/TreeParts.h"

// The categories editor.
struct CategoriesEditorParts {
    explicit CategoriesEditorParts(wxWindow* editor)
        : tree(DialogPart<wxTreeCtrl>(editor, Categories::ID_TREE)),
          instruction(PartNamed<wxStaticText>(editor, "instruction")),
          attachment(PartNamed<wxStaticText>(editor, "attachment")),
          original(DialogPart<wxTextCtrl>(editor, Categories::ID_ORIGINAL_ITEM)),
          newItem(DialogPart<wxTextCtrl>(editor, Categories::ID_NEW_ITEM)),
          add(DialogPart<wxButton>(editor, Categories::ID_ADD)),
          rename(DialogPart<wxButton>(editor, Categories::ID_RENAME)),
          move(DialogPart<wxButton>(editor, Categories::ID_MOVE)),
          remove(DialogPart<wxButton>(editor, Categories::ID_DELETE)),
          finished(DialogPart<wxButton>(editor, wxID_OK)),
          abandon(DialogPart<wxButton>(editor, wxID_CANCEL))
    {
        EXPECT_NE(instruction, nullptr) << "the categories editor has no instruction";
        EXPECT_NE(attachment, nullptr) << "the categories editor has no attachment label";
    }

    wxTreeCtrl* tree;
    wxStaticText* instruction;
    wxStaticText* attachment;
    wxTextCtrl* original;
    wxTextCtrl* newItem;
    wxButton* add;
    wxButton* rename;
    wxButton* move;
    wxButton* remove;
    wxButton* finished;
    wxButton* abandon;

    wxTreeItemId Item(const wxString& fullName) const { return CategoryItem(tree, fullName); }
    // A click on the category's item ("" the root); true once it is selected.
    bool Pick(const wxString& fullName) const { return PickTreeItem(tree, Item(fullName)); }
    // Keys typed after what the new item's field holds; true once it shows shown.
    bool TypeNew(const wxString& keys, const wxString& shown) const
    {
        return TypeAtEnd(newItem, keys, [this, shown] { return newItem->GetValue() == shown; });
    }
};

// The main-category chooser.
struct CategoryChooserParts {
    explicit CategoryChooserParts(wxWindow* chooser)
        : tree(DialogPart<wxTreeCtrl>(chooser, SelectCategory::ID_TREE)),
          ok(DialogPart<wxButton>(chooser, wxID_OK)),
          cancel(DialogPart<wxButton>(chooser, wxID_CANCEL))
    {
    }

    wxTreeCtrl* tree;
    wxButton* ok;
    wxButton* cancel;
};
