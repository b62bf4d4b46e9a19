// A ".schema"-style text of a base, rebuilt from what SQLite reports, for golden comparisons.
#include "support/schema_dump.h"

#include <wx/arrstr.h>
#include <wx/wxsqlite3.h>

#include <set>

namespace {

// Finds the columns that are UNIQUE by themselves. Origin "u" marks an index made by a UNIQUE
// constraint, as against one from CREATE INDEX or a primary key. A constraint over several columns
// is left out, as it makes none of them unique alone.
std::set<wxString> UniqueColumns(wxSQLite3Database& base, const wxString& table)
{
    std::set<wxString> columns;
    wxArrayString uniqueIndexes;
    {
        wxSQLite3ResultSet indexes = base.ExecuteQuery("PRAGMA index_list(\"" + table + "\")");
        while (indexes.NextRow()) {
            if (indexes.GetAsString("origin") == "u")
                uniqueIndexes.Add(indexes.GetAsString("name"));
        }
    }
    for (const wxString& index : uniqueIndexes) {
        wxSQLite3ResultSet parts = base.ExecuteQuery("PRAGMA index_info(\"" + index + "\")");
        wxArrayString names;
        while (parts.NextRow())
            names.Add(parts.GetAsString("name"));
        if (names.size() == 1)
            columns.insert(names[0]);
    }
    return columns;
}

} // namespace

wxString DumpSchemaAndRows(wxSQLite3Database& base)
{
    // The names are gathered first, so this query is finished before the others run.
    wxArrayString tables;
    {
        wxSQLite3ResultSet rows =
            base.ExecuteQuery("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid");
        while (rows.NextRow())
            tables.Add(rows.GetAsString(0));
    }

    wxString text;
    for (const wxString& table : tables) {
        const std::set<wxString> unique = UniqueColumns(base, table);
        wxString columnsText, quotedColumns;
        wxSQLite3ResultSet columns = base.ExecuteQuery("PRAGMA table_info(\"" + table + "\")");
        // Builds the column list and, beside it, the expression that reads a row. The text for a
        // column keeps a fixed order: name, type, UNIQUE, NOT NULL, DEFAULT. Primary keys are not
        // written.
        while (columns.NextRow()) {
            const wxString name = columns.GetAsString("name");
            wxString column = name + " " + columns.GetAsString("type");
            if (unique.count(name))
                column += " UNIQUE";
            if (columns.GetInt("notnull"))
                column += " NOT NULL";
            if (!columns.IsNull("dflt_value"))
                column += " DEFAULT " + columns.GetAsString("dflt_value");
            columnsText += (columnsText.empty() ? "" : ", ") + column;
            // Columns a and b give quote("a")||','||quote("b"), so each row comes back as one
            // text. quote() turns a null into the word NULL; a bare null would make the whole
            // joined text null.
            quotedColumns += (quotedColumns.empty() ? "" : "||','||") + ("quote(\"" + name + "\")");
        }
        text += "CREATE TABLE " + table + " (" + columnsText + ");\n";

        // Ordered by rowid, so that equal bases give equal texts.
        wxSQLite3ResultSet rows =
            base.ExecuteQuery("SELECT " + quotedColumns + " FROM \"" + table + "\" ORDER BY rowid");
        while (rows.NextRow())
            text += "INSERT INTO " + table + " VALUES(" + rows.GetAsString(0) + ");\n";
    }
    return text;
}

wxString DumpSchemaAndRows(const wxString& file)
{
    wxSQLite3Database base;
    // Read-only, so a dump neither changes the file nor creates a missing one.
    base.Open(file, wxEmptyString, WXSQLITE_OPEN_READONLY);
    const wxString text = DumpSchemaAndRows(base);
    base.Close();
    return text;
}
