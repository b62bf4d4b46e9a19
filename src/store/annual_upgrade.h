// The annual base upgrade: brings an annual base of any age to the schema and stored vocabulary
// that the program reads, in one transaction, every step guarded by a test of the base itself.
#pragma once

#include <functional>

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include "store/base_outcome.h"
#include "store/term_translation.h"

// What the upgrade needs of the main frame; the frame fills it from its members and copies
// baseVersion back after the call.
struct AnnualUpgradeContext {
    wxString programVersion;       // the running program's version text
    wxString baseVersion;          // the general base's version text; set equal after a creation
    wxString generalBaseFile;      // path of the general base
    wxString baseWord;             // product word: a base of that name is the general base
    wxArrayString annualBaseFiles; // sorted paths of every *.db file of the data folder
    wxString principalCurrency;    // written into empty account currencies
    TermTranslator translator;     // display terms; the catalogue when empty
    // Opens or creates the general base at generalBaseFile; called when that file is missing
    // and the annual base must be created.
    std::function<void()> openOrCreateGeneralBase;
};

// Upgrades (or, when the file is missing, creates) the annual base at path on connection.
// Done when nothing was due, when the base was created, and when the upgrade committed: the
// connection is then open on path (left as it was by the two early returns). Failed when the
// creation or a step failed: everything was rolled back, the connection is closed and the outcome
// carries InitDBFailureText(path) and the database's words (or the creation's own text).
// Opening never creates a base.
BaseOutcome InitDB(AnnualUpgradeContext& context, const wxString& path, wxSQLite3Database& connection);

// The first line of an annual base's failed creation or upgrade, naming its file, in the
// interface's language ("InitDB " + path in English).
wxString InitDBFailureText(const wxString& path);

// The upgrade steps alone on an open annual base, in one transaction of their own. Throws
// (wxSQLite3Exception or std::exception) after rolling back when a step fails.
void UpgradeAnnualBase(wxSQLite3Database& base, const wxString& path, const AnnualUpgradeContext& context);
