// A year's base made by an import for a year the folder lacked: marked from its making to the
// import's commit, so that a start after a stop in between removes it with what its making left.
#pragma once

#include <wx/string.h>

class wxSQLite3Database;

// Marks the base as made for an import not yet committed (inside the caller's transaction).
void MarkBaseMadeForImport(wxSQLite3Database& base);

// The import commits: the base is the books' from then on. Inside the import's own transaction;
// nothing on a base that was never marked.
void UnmarkBaseMadeForImport(wxSQLite3Database& base);

// What the start does for imports a stop left unfinished, once the folder's journals are settled:
// removes each base still marked that holds no transaction (with its journals), and each
// "<base>.db.part" a stopped creation left with its journals. A base that holds a transaction, or
// that is not marked, stays whatever its state.
void RemoveUnfinishedImportBases(const wxString& folder, const wxString& baseWord);
