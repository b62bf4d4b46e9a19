// The banks of an annual base and the caller's sorted bank list, kept in step: adds, renames
// (merging into an existing bank) and deletes, each in one transaction; the list changes only
// after the commit.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class wxSQLite3Database;

enum class BankWrite {
    Done,
    AlreadyListed, // Add of a name the list already holds: nothing written
    Empty,         // nothing but blanks: nothing written
    Failed,        // a statement failed: everything rolled back, the list untouched
};

struct BankResult {
    BankWrite outcome = BankWrite::Failed;
    wxString name;       // the trimmed name that was written
    bool merged = false; // a rename onto a bank that already existed
    int position = -1;   // the name's place in the list after the write; -1 when it left the list
    wxString failure;    // Failed: what went wrong, for the user
};

// Inserts the name into Banks as it is, inside the caller's transaction.
void InsertBank(wxSQLite3Database& base, const wxString& name);

// Adds the trimmed name to Banks and to banks (kept sorted, case-sensitive).
BankResult AddBank(wxSQLite3Database& base, wxArrayString& banks, const wxString& typed);
// Renames oldName to the trimmed typed name in Banks and in MouvementsType.Banque. When that name
// is already a bank, oldName disappears into it.
BankResult RenameBank(wxSQLite3Database& base, wxArrayString& banks, const wxString& oldName, const wxString& typed);
// Removes the bank from Banks and from banks; prototypes keep the name.
BankResult DeleteBank(wxSQLite3Database& base, wxArrayString& banks, const wxString& name);
