// Share counts and average purchase prices summed over the securities movements of every exercise base.
#include "store/holdings.h"

#include <unordered_map>

#include <wx/wxsqlite3.h>

#include "store/amounts.h"
#include "store/base_file.h"
#include "store/instrument_names.h"
#include "store/money.h"
#include "store/shares_table.h"

namespace {

// Names compare exactly; a map keeps the walk linear in the number of rows.
std::unordered_map<std::wstring, size_t> IndexOf(const wxArrayString& names)
{
    std::unordered_map<std::wstring, size_t> index;
    for (size_t i = 0; i < names.size(); ++i)
        index.emplace(names[i].ToStdWstring(), i);
    return index;
}

void OpenForReading(wxSQLite3Database& base, const wxString& path)
{
    base.Open(path, wxEmptyString, WXSQLITE_OPEN_READONLY);
    base.SetBusyTimeout(kBaseBusyTimeoutMs);
}

// A stored average price is a C-locale text; an empty or unreadable one counts as 0.
double StoredPrice(const wxString& text)
{
    double price = 0.0;
    if (!text.Strip(wxString::both).ToCDouble(&price))
        return 0.0;
    return price;
}

} // namespace

void RecomputeShareCounts(wxSQLite3Database& generalBase, const wxArrayString& exerciseFiles)
{
    wxArrayString names;
    {
        wxSQLite3ResultSet rows = generalBase.ExecuteQuery("SELECT Nom FROM Titres");
        while (rows.NextRow())
            names.Add(rows.GetAsString(0));
    }
    const auto index = IndexOf(names);
    std::vector<int64_t> shareCounts(names.size(), 0);

    for (const wxString& path : exerciseFiles) {
        wxSQLite3Database base;
        OpenForReading(base, path);
        wxSQLite3ResultSet rows = base.ExecuteQuery("SELECT Titre, Nombre FROM MouvementsTitres");
        while (rows.NextRow()) {
            const auto found = index.find(rows.GetAsString(0).ToStdWstring());
            if (found != index.end())
                shareCounts[found->second] += rows.GetInt64(1, 0).GetValue();
        }
        rows.Finalize();
        base.Close();
    }

    for (size_t i = 0; i < names.size(); ++i)
        WriteShareCount(generalBase, names[i], static_cast<int32_t>(shareCounts[i]));
}

void ComputeHoldingsAllYears(const wxArrayString& exerciseFiles, const wxArrayString& names,
                             std::vector<int32_t>& counts, std::vector<int32_t>& pampCounts,
                             std::vector<Money>& costs, wxArrayString& pamps)
{
    counts.assign(names.size(), 0);
    pampCounts.assign(names.size(), 0);
    costs.assign(names.size(), Money());
    while (pamps.size() < names.size())
        pamps.Add(wxString());
    std::vector<double> average(names.size(), 0.0);
    for (size_t i = 0; i < names.size(); ++i)
        average[i] = StoredPrice(pamps[i]);
    const auto index = IndexOf(names);

    for (const wxString& path : exerciseFiles) {
        wxSQLite3Database base;
        OpenForReading(base, path);
        wxSQLite3ResultSet rows = base.ExecuteQuery(
            "SELECT Titre, Nombre, Operation, CoutTitres, Frais FROM MouvementsTitres ORDER BY DateOperation");
        while (rows.NextRow()) {
            const auto found = index.find(rows.GetAsString(0).ToStdWstring());
            if (found == index.end())
                continue;
            const size_t j = found->second;
            const int32_t n = rows.GetInt(1, 0);
            const wxString operation = rows.GetAsString(2);
            if (operation == kBuy || operation == kNoCostSharesAddition) {
                costs[j] += StoredMoney(rows, 3);
                const int64_t q = pampCounts[j];
                // A quantity that cancels the counted one would divide by zero: nothing is then
                // held at any price, and the average is 0. The price rests on fees and cost as
                // stored, a fraction of a cent an older writer left included.
                if (q + n != 0)
                    average[j] = (static_cast<double>(q) * (average[j] * 100.0) +
                                  (StoredCentsFigure(rows, 4) + StoredCentsFigure(rows, 3))) /
                                 static_cast<double>(q + n) / 100.0;
                else
                    average[j] = 0.0;
                pamps[j] = wxString::FromCDouble(average[j], 6);
                pampCounts[j] += n;
            }
            counts[j] += n;
        }
        rows.Finalize();
        base.Close();
    }
}
