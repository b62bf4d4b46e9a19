// Reading the instruments of an account type and saving their presentation order.
#include "actions/presentation_order.h"
#include "store/base_error.h"
#include "store/base_transaction.h"

#include <algorithm>

#include <wx/wxsqlite3.h>

namespace {

// The type columns are the ones the schema gives table Instruments besides its own three.
bool IsTypeColumn(wxSQLite3Database& base, const wxString& name)
{
    wxSQLite3ResultSet columns = base.ExecuteQuery("PRAGMA table_info(Instruments)");
    while (columns.NextRow()) {
        const wxString column = columns.GetAsString(1);
        if (column == name && column != "Instrument" && column != "Sens" && column != "Display")
            return true;
    }
    return false;
}

} // namespace

wxArrayString InstrumentsOfAccountType(wxSQLite3Database& base, const wxString& typeColumn)
{
    wxArrayString instruments;
    if (!IsTypeColumn(base, typeColumn))
        return instruments;
    // A column name cannot be bound as a value, so it is quoted as an identifier, with inner
    // double quotes doubled.
    wxString quoted = typeColumn;
    quoted.Replace("\"", "\"\"");
    wxSQLite3ResultSet rows = base.ExecuteQuery("SELECT Instrument FROM Instruments WHERE \"" + quoted + "\"='Y'");
    while (rows.NextRow())
        instruments.push_back(rows.GetAsString(0));
    return instruments;
}

BaseOutcome SavePresentationOrder(wxSQLite3Database& base, const wxString& account,
                                  const std::vector<RankedInstrument>& rows)
{
    std::vector<std::pair<long, wxString>> ranked;
    for (const RankedInstrument& row : rows) {
        long rank = 0;
        wxString text = row.rankText;
        // The whole trimmed text must be a number: " 3 " gives 3, while "", "2.5", "3a" and "0"
        // leave the row out.
        if (text.Trim().Trim(false).ToLong(&rank, 10) && rank >= 1)
            ranked.emplace_back(rank, row.instrument);
    }
    // Only the insertion order changes; ranks are stored as typed, so 5, 2, 2 is saved as 2, 2, 5,
    // not renumbered.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    try {
        BaseTransaction transaction(base);
        // The deletion runs even when no rank was valid, which leaves the account without a saved
        // order.
        wxSQLite3Statement remove = base.PrepareStatement("DELETE FROM PresentationReleve WHERE Compte = ?");
        remove.Bind(1, account);
        remove.ExecuteUpdate();
        wxSQLite3Statement insert =
            base.PrepareStatement("INSERT INTO PresentationReleve (compte,Instrument,Rank) VALUES (?,?,?)");
        for (const auto& [rank, instrument] : ranked) {
            insert.Reset();
            insert.Bind(1, account);
            insert.Bind(2, instrument);
            insert.Bind(3, wxLongLong(rank));
            insert.ExecuteUpdate();
        }
        // Both statements are closed before the commit, so none is open when the transaction ends.
        insert.Finalize();
        remove.Finalize();
        transaction.Commit();
        return BaseOutcome();
    } catch (const wxSQLite3Exception& e) {
        return BaseOutcome::Failed(DescribeBaseError(e));
    }
}
