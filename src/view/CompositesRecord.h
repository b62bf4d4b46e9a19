// What the callers of the groups editor, in every feature, hand it.
#pragma once

#include <wx/arrstr.h>
#include <wx/font.h>
#include <wx/object.h>

#include "view/group_kind.h"

class wxSQLite3Database;

// The record of the groups editor. Lists are borrowed from the caller; a list the caller does not
// hand (nullptr) is read as an empty list, and groupRows then lives in the dialog.
class CompositesDTX : public wxObject {
public:
    CompositesDTX() = default;

    wxSQLite3Database* db = nullptr;         // annual base of every statement
    wxString candidatesLabel;                // label above the candidates
    const wxArrayString* currencies = nullptr;     // codes offered by the currency choice
    wxFont font;
    wxString groupLabel;                     // label above the groups tree
    const wxArrayString* candidates = nullptr;     // categories or third parties to choose from
    wxArrayString* groupRows = nullptr;      // the kind's rows, sorted and updated in place
    wxString kindLabel;                      // the dialog's title
    const wxArrayString* groupKindLabels = nullptr; // the four kind labels, carried for the caller
    wxArrayString* accounts = nullptr;       // optional: takes and loses consolidated accounts
    wxString namePrompt;                     // title of the name box
    wxString consolidatedAccount;            // in: the one account shown; out: the last created
    GroupKind kind = GroupKind::Categories;  // the kind edited, set by the caller
    wxArrayString* accountTypes = nullptr;   // optional, parallel to accounts and kept in step

private:
    wxDECLARE_DYNAMIC_CLASS(CompositesDTX);
};
