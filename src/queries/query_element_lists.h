// The names a query can be built from, read from the bases of its period.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include "store/term_translation.h"

class wxSQLite3Database;

struct QueryElementLists {
    wxArrayString instruments;      // translated, sorted
    wxArrayString thirdParties;
    wxArrayString categories;
    wxArrayString accounts;         // checking accounts
    wxArrayString categoryGroups;   // rows "group" and "group:member"
    wxArrayString thirdPartyGroups;
    wxArrayString accountGroups;
};

// Reads every base of files read-only, one after the other (no attachment, so any number), and
// merges each list as distinct values in SQLite's text order. A base is never created. On failure
// returns false, the lists empty, with the file that failed.
bool LoadQueryElementLists(const wxArrayString& baseFiles, QueryElementLists& lists,
                           const TermTranslator& translator = {}, wxString* failedFile = nullptr);

// The translated instruments offered for an account's type, from the fixed list of account types;
// false when the base holds no account of that name (the caller keeps its list then). A database
// error propagates.
bool InstrumentsOfAccount(wxSQLite3Database& base, const wxString& account, wxArrayString& labels,
                          const TermTranslator& translator = {});
