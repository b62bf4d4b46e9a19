// What the callers of the groups editor, in every feature, hand it.
#pragma once

#include <wx/arrstr.h>
#include <wx/font.h>
#include <wx/object.h>

#include "view/group_kind.h"

// The record of the groups editor. The editor reads the lists it is given and works on its own
// copies; a list the caller does not hand (nullptr) is read as an empty list.
class CompositesDTX : public wxObject {
public:
    CompositesDTX() = default;

    wxString candidatesLabel;                // label above the candidates
    const wxArrayString* currencies = nullptr;     // codes offered by the currency choice
    wxFont font;
    wxString groupLabel;                     // label above the groups tree
    const wxArrayString* candidates = nullptr;     // categories or third parties to choose from
    const wxArrayString* groupRows = nullptr; // the kind's rows
    wxString kindLabel;                      // the dialog's title
    const wxArrayString* groupKindLabels = nullptr; // the four kind labels, carried for the caller
    const wxArrayString* accounts = nullptr; // optional: kept for the consolidated accounts created and deleted
    wxString namePrompt;                     // title of the name box
    wxString consolidatedAccount;            // in: the one account shown; out: the last created
    GroupKind kind = GroupKind::Categories;  // the kind edited, set by the caller
    const wxArrayString* accountTypes = nullptr; // optional, parallel to accounts

private:
    wxDECLARE_DYNAMIC_CLASS(CompositesDTX);
};

// What the groups editor hands back. Each change is written when it is made, so its lists follow
// the base whether it was finished or not.
struct GroupsEdited {
    bool finished = false;      // closed with Finished
    wxArrayString groupRows;    // the kind's rows, sorted, as the changes left them
    wxArrayString accounts;     // the accounts given, with the consolidated accounts created, less those deleted
    wxArrayString accountTypes; // parallel to accounts
};
