// A ".schema"-style text of a base, rebuilt from what SQLite reports, for golden comparisons.
#pragma once

#include <wx/string.h>

class wxSQLite3Database;

// For each table in creation order: one "CREATE TABLE" line rebuilt from PRAGMA table_info
// (name, declared type, UNIQUE, NOT NULL, DEFAULT), then one "INSERT INTO" line per row in
// rowid order with SQLite's quote() of each value, so storage classes show (1 vs '1').
wxString DumpSchemaAndRows(wxSQLite3Database& base);

// The same for the base file, opened read-only.
wxString DumpSchemaAndRows(const wxString& file);
