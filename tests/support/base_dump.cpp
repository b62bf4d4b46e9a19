// Dumps and outlines of bases used by the store tests.
#include "support/base_dump.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <vector>

namespace {

// The order text is joined into the SQL as it stands, so it must be a column of sqlite_master.
// SQLite's own tables, such as sqlite_sequence, are left out.
std::vector<wxString> TableNames(wxSQLite3Database& base, const char* order)
{
    std::vector<wxString> names;
    wxSQLite3ResultSet rows = base.ExecuteQuery(
        wxString("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite%' ORDER BY ") + order);
    while (rows.NextRow())
        names.push_back(rows.GetAsString(0));
    return names;
}

// Doubles inner quotes so that any name can stand in a statement: a"b becomes "a""b".
wxString Quoted(const wxString& identifier)
{
    wxString text = identifier;
    text.Replace("\"", "\"\"");
    return "\"" + text + "\"";
}

// Reduces a declared type to SQLite's column affinity. The order of the tests matters: VARCHAR(20)
// gives TEXT, but FLOATING POINT gives INTEGER, since INT is looked for first.
std::string Affinity(wxString declared)
{
    declared.MakeUpper();
    if (declared.Contains("INT"))
        return "INTEGER";
    if (declared.Contains("CHAR") || declared.Contains("CLOB") || declared.Contains("TEXT"))
        return "TEXT";
    if (declared.empty() || declared.Contains("BLOB"))
        return "BLOB";
    if (declared.Contains("REAL") || declared.Contains("FLOA") || declared.Contains("DOUB"))
        return "REAL";
    return "NUMERIC";
}

} // namespace

std::string DumpBase(wxSQLite3Database& base)
{
    std::ostringstream out;
    {
        wxSQLite3ResultSet rows =
            base.ExecuteQuery("SELECT type, name, sql FROM sqlite_master ORDER BY rowid");
        while (rows.NextRow())
            out << rows.GetAsString(0).utf8_string() << " " << rows.GetAsString(1).utf8_string() << ": "
                << rows.GetAsString(2).utf8_string() << "\n";
    }
    for (const wxString& table : TableNames(base, "rowid")) {
        std::vector<wxString> columns;
        {
            wxSQLite3Statement info = base.PrepareStatement("SELECT name FROM pragma_table_info(?)");
            info.Bind(1, table);
            wxSQLite3ResultSet rows = info.ExecuteQuery();
            while (rows.NextRow())
                columns.push_back(rows.GetAsString(0));
        }
        // Columns a and b give SELECT quote("a")||'|'||quote("b"). Without quote(), one NULL would
        // turn the whole joined row into NULL; with it, the text 1 and the number 1 also stay
        // distinct.
        wxString select = "SELECT ";
        for (size_t i = 0; i < columns.size(); ++i)
            select += (i ? "||'|'||quote(" : "quote(") + Quoted(columns[i]) + ")";
        select += " FROM " + Quoted(table) + " ORDER BY rowid";
        out << "rows of " << table.utf8_string() << "\n";
        wxSQLite3ResultSet rows = base.ExecuteQuery(select);
        while (rows.NextRow())
            out << "  " << rows.GetAsString(0).utf8_string() << "\n";
    }
    return out.str();
}

std::string DumpBaseFile(const wxString& path)
{
    wxSQLite3Database base;
    // Read-only, so that dumping neither creates nor changes the file.
    base.Open(path, wxEmptyString, WXSQLITE_OPEN_READONLY);
    return DumpBase(base);
}

// Tables and columns come out sorted by name and types as affinities, so two bases that differ
// only in creation order, column order or type spelling give the same outline.
std::string SchemaOutline(wxSQLite3Database& base)
{
    std::ostringstream out;
    for (const wxString& table : TableNames(base, "name")) {
        if (table.EndsWith("Old"))
            continue;
        std::map<std::string, std::string> columns;
        wxSQLite3Statement info = base.PrepareStatement("SELECT name, type, \"notnull\", pk FROM pragma_table_info(?)");
        info.Bind(1, table);
        wxSQLite3ResultSet rows = info.ExecuteQuery();
        while (rows.NextRow()) {
            std::string line = Affinity(rows.GetAsString(1));
            if (rows.GetInt(2))
                line += " NOT NULL";
            // pk is the column's place in the primary key, counted from 1, so each column of a
            // composite key is marked.
            if (rows.GetInt(3))
                line += " KEY";
            columns[rows.GetAsString(0).utf8_string()] = line;
        }
        out << table.utf8_string() << "\n";
        for (const auto& [name, line] : columns)
            out << "  " << name << " " << line << "\n";
    }
    return out.str();
}

// A statement runs once a line ends in a semicolon, trailing blanks aside; one in mid-line does
// not end it.
void RunSqlScript(wxSQLite3Database& base, const std::string& script)
{
    std::istringstream in(script);
    std::string line, statement;
    while (std::getline(in, line)) {
        // Only a line that starts with the dashes is dropped; an indented comment stays in the
        // statement.
        if (line.rfind("--", 0) == 0)
            continue;
        statement += line + "\n";
        const auto end = line.find_last_not_of(" \t\r");
        if (end != std::string::npos && line[end] == ';') {
            base.ExecuteUpdate(wxString::FromUTF8(statement));
            statement.clear();
        }
    }
    // A last statement without its semicolon still runs; leftover blank lines do not.
    if (statement.find_first_not_of(" \t\r\n") != std::string::npos)
        base.ExecuteUpdate(wxString::FromUTF8(statement));
}
