// Text pictures of a base for comparisons: the full dump (schema and every row) and the schema
// outline (tables and columns by name, with affinity and keys) that ignores declaration spelling.
#pragma once

#include <string>

#include <wx/string.h>
#include <wx/wxsqlite3.h>

// Every sqlite_master entry in creation order with its SQL, then each table's rows in rowid order,
// each value rendered by SQLite's quote() so that 123 and '123' differ.
std::string DumpBase(wxSQLite3Database& base);
std::string DumpBaseFile(const wxString& path);

// Tables sorted by name, their columns sorted by name with type affinity, NOT NULL and key.
// Tables whose name ends in "Old" (kept copies of rebuilt tables) are left out.
std::string SchemaOutline(wxSQLite3Database& base);

// Runs a script of SQL statements (separated by ';' at line ends) on a base.
void RunSqlScript(wxSQLite3Database& base, const std::string& script);
