// The third-parties editor's operations on the annual base: add, change, delete, each one write,
// with the caller's list of names changed only once the base holds the change.
#pragma once

#include <map>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

class wxSQLite3Database;

struct ThirdPartyRow {
    wxString name;
    wxString info; // line breaks kept
};

// Every row of Tiers, ascending by name, read in one query.
std::vector<ThirdPartyRow> ReadThirdParties(wxSQLite3Database& base);

// The additional information of every third party, by name, read in one query.
std::map<wxString, wxString> ReadThirdPartyInfos(wxSQLite3Database& base);

// The information as the list shows it: on one line, each line break a blank.
wxString InfoOnOneLine(const wxString& info);

enum class ThirdPartyEdit { Done, Blank, Exists, InUse, Failed };

struct ThirdPartyResult {
    ThirdPartyEdit outcome = ThirdPartyEdit::Failed;
    wxString failure; // Failed: what went wrong, for the user
};

// Inserts name (as typed) with its information. Exists when the list already holds exactly this
// name (case counts). One transaction; on Done the name is appended and the list sorted, otherwise
// neither list nor base changed.
ThirdPartyResult AddThirdParty(wxSQLite3Database& base, wxArrayString& thirdParties, const wxString& name,
                               const wxString& info);

// True when the base holds that third party (case counts).
bool ThirdPartyExists(wxSQLite3Database& base, const wxString& name);

// Inserts a third party met in a transaction, with its stored card (empty for none).
void InsertThirdPartyWithCard(wxSQLite3Database& base, const wxString& name, const wxString& card);

// True when a movement of this base names the third party (pending rows and prototypes do not count).
bool ThirdPartyInUse(wxSQLite3Database& base, const wxString& name);

// Deletes a third party no movement uses. One transaction; on Done the name leaves the list.
ThirdPartyResult DeleteThirdParty(wxSQLite3Database& base, wxArrayString& thirdParties, const wxString& name);

// Replaces the information of that third party alone, in this base. One transaction. The cause of
// a failure, empty when the information was written.
wxString ChangeThirdPartyInfo(wxSQLite3Database& base, const wxString& name, const wxString& info);

struct ThirdPartyChange {
    bool done = false;    // the base holds the change; the list was read again
    bool renamed = false; // the name changed in every exercise of the folder
    wxString name;        // the third party's name afterwards
    wxString failure;     // the text to show, with its cause (also when renamed but the information failed)
};

// Modify: a new name (storedName against the capitalised typed name) is carried into every
// exercise of the folder; a changed information is then written for the third party in this base.
// A failure's text is in the change; on failure nothing else changes.
ThirdPartyChange ModifyThirdParty(wxSQLite3Database& base, const wxArrayString* files, wxArrayString& thirdParties,
                                  const wxString& storedName, const wxString& typedName, const wxString& info,
                                  bool infoChanged);

// The button states of the editor.
struct ThirdPartyButtons {
    bool add = false;
    bool modify = false;
    bool remove = false;
};

// No row chosen: Add follows a non-blank name, Delete goes off with an empty name and otherwise
// keeps its state. A row chosen: Modify follows a change, Delete an untouched non-empty name, Add
// keeps its state.
ThirdPartyButtons ThirdPartyButtonStates(ThirdPartyButtons current, bool rowChosen, const wxString& name,
                                         bool nameChanged, bool infoChanged);

// The row of the first name whose first character, upper-cased, is letter; -1 when none.
int FirstRowStartingWith(const wxArrayString& names, wxUniChar letter);
