// The frame's tables of shares, read from Titres of the general base.
#include "store/shares_table.h"

#include <wx/wxsqlite3.h>

namespace {

// Queries on Titres fill parallel lists, one appended entry per row, so a share is found at the
// same index in each list. Both loaders clear their table and then append through this shared
// helper; only the load of all shares also extends PampCounts and Costs, which stay empty for held
// shares. Single counts are read and written directly in the base, leaving loaded tables
// unchanged.
void AppendShare(SharesTable& table, wxSQLite3ResultSet& row)
{
    table.Names.Add(row.GetAsString("Nom"));
    table.Exchanges.Add(row.GetAsString("Bourse"));
    table.IsinCodes.Add(row.GetAsString("CodeISIN"));
    table.ExchangeCodes.Add(row.GetAsString("CodeExch"));
    table.Counts.push_back(row.GetInt("Nombre"));
    table.Pamps.Add(row.GetAsString("PAMP"));
    table.Quotes.Add(wxString());
    table.QuoteTimes.emplace_back();
    table.Currencies.Add(row.GetAsString("Devise"));
    ++table.Count;
}

} // namespace

void SharesTable::Clear()
{
    Names.Clear();
    Exchanges.Clear();
    IsinCodes.Clear();
    ExchangeCodes.Clear();
    Quotes.Clear();
    Currencies.Clear();
    QuoteTimes.clear();
    Counts.clear();
    Pamps.Clear();
    PampCounts.clear();
    Costs.clear();
    Count = 0;
}

int64_t LoadAllShares(wxSQLite3Database& generalBase, SharesTable& allShares)
{
    allShares.Clear();
    int64_t shareCount = 0;
    wxSQLite3ResultSet rows = generalBase.ExecuteQuery("SELECT * FROM Titres ORDER BY Nom");
    while (rows.NextRow()) {
        AppendShare(allShares, rows);
        // Summed in 64 bits, since several 32-bit counts can exceed the 32-bit range.
        shareCount += allShares.Counts.back();
        allShares.PampCounts.push_back(0);
        allShares.Costs.push_back(Money());
    }
    return shareCount;
}

ShareMenus ShareMenusFor(const SharesTable& allShares)
{
    int64_t shareCount = 0;
    for (const int32_t count : allShares.Counts)
        shareCount += count;
    // Counts of 5 and -5 add up to 0, so history is offered but portfolio is not.
    return ShareMenus{!allShares.Names.IsEmpty(), !allShares.Names.IsEmpty() && shareCount != 0};
}

void LoadHeldShares(wxSQLite3Database& generalBase, SharesTable& heldShares)
{
    heldShares.Clear();
    // The literal is text: SQLite compares it numerically only if Nombre has numeric affinity.
    wxSQLite3ResultSet rows = generalBase.ExecuteQuery("Select * FROM Titres WHERE Nombre > '0'");
    while (rows.NextRow())
        AppendShare(heldShares, rows);
}

int64_t ShareCount(wxSQLite3Database& generalBase, const wxString& share)
{
    wxSQLite3Statement query = generalBase.PrepareStatement("SELECT Nombre FROM Titres WHERE Nom=?");
    query.Bind(1, share);
    wxSQLite3ResultSet row = query.ExecuteQuery();
    // NextRow must succeed before column 0 is read.
    return row.NextRow() && !row.IsNull(0) ? row.GetInt64(0).GetValue() : 0;
}

void WriteShareCount(wxSQLite3Database& generalBase, const wxString& share, int64_t count)
{
    wxSQLite3Statement update = generalBase.PrepareStatement("UPDATE Titres SET Nombre=? WHERE Nom=?");
    // Bound as text, so the column's affinity decides the stored type.
    update.Bind(1, wxString::Format("%lld", static_cast<long long>(count)));
    update.Bind(2, share);
    // An unknown name updates no row and raises no error.
    update.ExecuteUpdate();
}
