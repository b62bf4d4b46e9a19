// The general base of a data folder: base-file listing, creation with default rows, opening.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class wxSQLite3Database;

// Font size written into the four font-size preferences of a new general base.
constexpr int kCreatedBaseFontSize = 11;

// Data folder (with or without its trailing separator) + base word + ".db".
wxString GeneralBaseFile(const wxString& dataFolder, const wxString& baseWord);

// Full paths of the "*.db" files directly inside the folder, in ascending case-sensitive order.
// A missing folder gives an empty list.
wxArrayString ListBaseFiles(const wxString& dataFolder);

enum class GeneralBaseFailure {
    None,
    Creation, // the new base could not be made: nothing is left in the folder
    Opening,  // the existing file could not be opened as a general base: it is left as it was
};

struct GeneralBaseOpening {
    bool ok = false;
    bool created = false;      // a new base: its preferences are the creation defaults, not read back
    GeneralBaseFailure failure = GeneralBaseFailure::None;
    wxString file;             // the general base path
    wxArrayString baseFiles;   // the folder's "*.db" files, listed before a missing base is created
    wxString error;            // the database's message, for the log only
    wxString message;          // on failure, for the user: names the file and the cause
};

// Opens the general base of the data folder on `base`, or creates it when its file is missing.
// An empty file counts as missing. A new base is made aside and renamed into place, so a failure
// leaves nothing behind. An existing base gains Preferences.LastShortlistUpdateMonth when it lacks
// it. On failure `base` is closed and the file is left as it was.
GeneralBaseOpening OpenOrCreateGeneralBase(wxSQLite3Database& base, const wxString& dataFolder,
                                           const wxString& baseWord);

// Creates the twelve tables and their default rows on an open, empty base, in one transaction.
// Throws wxSQLite3Exception when a statement fails; nothing is then committed.
void CreateGeneralBaseTables(wxSQLite3Database& base);

