// Written from the rule, not from the program's own search for a mirror.
#include "support/transfer_pairs.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/wxsqlite3.h>

namespace {

bool HasTable(wxSQLite3Database& base, const wxString& table)
{
    wxSQLite3Statement query = base.PrepareStatement("SELECT 1 FROM sqlite_master WHERE type='table' AND name=?");
    query.Bind(1, table);
    return query.ExecuteQuery().NextRow();
}

// For every transfer row: its values, the rows of the other account that mirror it, and the rows
// of its own account alike to it (itself included).
wxString PairQuery(const wxString& table)
{
    // A composite's lines are no transfer's side, whatever their instrument.
    const wxString transfer = " IN ('Transfer sent','Transfer received','Advance','Buy up')";
    // Builds the condition that the row under this alias is a transfer's side. A NULL Nature is
    // read as '' because NULL NOT IN (...) is NULL, which would drop the row from the check.
    const auto side = [&](const char* row) {
        return wxString(" AND ") + row + ".Instrument" + transfer + " AND COALESCE(" + row +
               ".Nature, '') NOT IN ('Global','Detail','Multi','Split')";
    };
    // TransferPairFaults reads these columns by position: 6 is the count of mirrors, 7 the count
    // of rows alike. "WHERE 1" gives the condition from side(), which starts with AND, something
    // to follow.
    return "SELECT r.Ordinal, r.Compte, r.Tier, r.DateOperation, r.Montant, r.DebitCredit, "
           "(SELECT COUNT(*) FROM " + table + " m WHERE m.Compte = r.Tier AND m.Tier = r.Compte AND "
           "m.DateOperation = r.DateOperation AND m.Montant = r.Montant AND m.DebitCredit IN ('D','C') AND "
           "m.DebitCredit <> r.DebitCredit" + side("m") + "), "
           "(SELECT COUNT(*) FROM " + table + " s WHERE s.Compte = r.Compte AND s.Tier = r.Tier AND "
           "s.DateOperation = r.DateOperation AND s.Montant = r.Montant AND s.DebitCredit = r.DebitCredit" +
           side("s") + ") "
           "FROM " + table + " r WHERE 1" + side("r") +
           " AND r.Tier IN (SELECT Compte FROM ComptesCourants) ORDER BY r.Ordinal";
}

template <typename Visit>
void EachTransferRow(const wxString& folder, Visit visit)
{
    wxArrayString files;
    wxDir::GetAllFiles(folder, &files, "*.db", wxDIR_FILES);
    // The directory gives its files in no set order; sorted, the faults come out the same from run
    // to run.
    files.Sort();
    for (const wxString& file : files) {
        try {
            wxSQLite3Database base;
            base.Open(file, wxEmptyString, WXSQLITE_OPEN_READONLY);
            // A base locked by another connection is waited for up to two seconds before the query
            // throws.
            base.SetBusyTimeout(2000);
            if (!HasTable(base, "ComptesCourants"))
                continue;
            for (const wxString table : {"Mouvements", "MouvementsEnAttente"}) {
                if (!HasTable(base, table))
                    continue;
                // The visitor gets the live result set standing on its row, so it must read what
                // it needs before returning and must not advance it.
                wxSQLite3ResultSet rows = base.ExecuteQuery(PairQuery(table));
                while (rows.NextRow())
                    visit(wxFileName(file).GetFullName() + " " + table, rows);
            }
        } catch (const wxSQLite3Exception&) {
            // A file that is no base (damaged, or a text named .db) holds no transfer.
        }
    }
}

} // namespace

std::vector<wxString> TransferPairFaults(const wxString& folder)
{
    std::vector<wxString> faults;
    // Comparing the two counts pairs equal transfers without matching rows one by one. With two
    // alike rows in one account and a single mirror in the other, each of the two reports 1 mirror
    // for 2 alike, and the mirror reports 2 for 1.
    EachTransferRow(folder, [&](const wxString& where, wxSQLite3ResultSet& row) {
        const wxString described = wxString::Format("%s: row %s of '%s' naming '%s', %s, %s %s", where,
                                                    row.GetAsString(0), row.GetAsString(1), row.GetAsString(2),
                                                    row.GetAsString(3), row.GetAsString(5), row.GetAsString(4));
        const int mirrors = row.GetInt(6);
        const int alike = row.GetInt(7);
        if (row.GetAsString(1) == row.GetAsString(2))
            faults.push_back(described + " names its own account");
        else if (row.GetAsString(5) != "D" && row.GetAsString(5) != "C")
            faults.push_back(described + " has no direction");
        else if (mirrors != alike)
            faults.push_back(described + wxString::Format(" has %d mirror(s) for %d row(s) alike", mirrors, alike));
    });
    return faults;
}

int TransferRowCount(const wxString& folder)
{
    // An empty list of faults also comes from a folder without transfers; this count lets a test
    // tell the two apart.
    int count = 0;
    EachTransferRow(folder, [&](const wxString&, wxSQLite3ResultSet&) { ++count; });
    return count;
}
