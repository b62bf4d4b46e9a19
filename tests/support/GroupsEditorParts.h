// The groups editor's controls found as a person finds them: by the identifier each carries, the
// box of the group's name by its name.
#pragma once

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "refdata/Composites.h"
#include "support/DialogParts.h"

class GroupsEditorParts : public DialogParts {
public:
    explicit GroupsEditorParts(const wxWindow& editor) : DialogParts(editor, "groups editor") {}

    wxChoice* Currency() const { return Part<wxChoice>(Composites::ID_CURRENCY_CHOICE); }
    wxTreeCtrl* CandidateTree() const { return Part<wxTreeCtrl>(Composites::ID_CANDIDATE_TREE); }
    wxListBox* CandidateList() const { return Part<wxListBox>(Composites::ID_CANDIDATE_LIST); }
    wxBitmapButton* AddMember() const { return Part<wxBitmapButton>(Composites::ID_ADD_MEMBER); }
    wxTreeCtrl* GroupTree() const { return Part<wxTreeCtrl>(Composites::ID_GROUP_TREE); }
    wxStaticBox* NameBox() const { return Named<wxStaticBox>("groupNameBox"); }
    wxTextCtrl* NameText() const { return Part<wxTextCtrl>(Composites::ID_GROUP_NAME); }
    wxButton* AddGroup() const { return Part<wxButton>(Composites::ID_ADD_GROUP); }
    wxButton* Delete() const { return Part<wxButton>(Composites::ID_DELETE); }
};
