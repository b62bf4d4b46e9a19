// The accounts' order, numbered from 0 without gaps.
#include "refdata/account_ranks.h"

#include <vector>

#include <wx/wxsqlite3.h>

// Finds the highest rank in use and closes gaps in the ranks. The renumbering first reads the
// accounts in order, then writes each one's place as its rank, so ranks 0, 2, 2 and NULL become 0,
// 1, 2 and 3.
std::optional<int> HighestAccountRank(wxSQLite3Database& base)
{
    wxSQLite3ResultSet highest = base.ExecuteQuery("SELECT MAX(Rank) FROM TousLesComptes");
    // MAX over an empty table or over NULL ranks alone still gives one row, holding NULL, so
    // NextRow by itself does not prove a rank.
    if (highest.NextRow() && !highest.IsNull(0))
        return highest.GetInt(0);
    return std::nullopt;
}

void RenumberAccountRanks(wxSQLite3Database& base)
{
    struct Row {
        wxLongLong rowid;
        wxString name;
        wxString rank;
    };
    // The rows are copied out before the first UPDATE, so that changing Rank cannot disturb the
    // order being read.
    std::vector<Row> rows;
    {
        wxSQLite3ResultSet ordered =
            base.ExecuteQuery("SELECT rowid, Compte, Rank FROM TousLesComptes ORDER BY Rank IS NULL, Rank, rowid");
        while (ordered.NextRow())
            rows.push_back({ordered.GetInt64(0), ordered.GetAsString(1), ordered.GetAsString(2)});
    }
    wxSQLite3Statement all = base.PrepareStatement("UPDATE TousLesComptes SET Rank = ? WHERE rowid = ?");
    wxSQLite3Statement current = base.PrepareStatement("UPDATE ComptesCourants SET Rank = ? WHERE Compte = ?");
    wxSQLite3Statement stocks = base.PrepareStatement("UPDATE ComptesTitres SET Rank = ? WHERE Compte = ?");
    for (size_t i = 0; i < rows.size(); ++i) {
        const int rank = static_cast<int>(i);
        // Compared as text: a NULL rank reads as an empty string and is therefore rewritten.
        if (rows[i].rank != wxString::Format("%d", rank)) {
            all.Bind(1, rank);
            all.Bind(2, rows[i].rowid);
            all.ExecuteUpdate();
            all.Reset();
        }
        // The account's own row may hold another rank than TousLesComptes: set it in any case.
        for (wxSQLite3Statement* own : {&current, &stocks}) {
            own->Bind(1, rank);
            own->Bind(2, rows[i].name);
            own->ExecuteUpdate();
            own->Reset();
        }
    }
}
