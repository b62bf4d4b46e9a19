// Card usage over the last 30 days, from this exercise's base and, in early January, last year's.
#include "view/card_usage.h"
#include "store/money_rows.h"

#include <cstdlib>

#include <wx/filename.h>
#include <wx/wxsqlite3.h>

const char* const kCardUsageQuery =
    "SELECT CAST(SUM(Montant) AS INT) AS Total         FROM Mouvements WHERE         Instrument = ? AND Compte = ?"
    "         AND DateOperation BETWEEN ? AND ? ";

namespace {

// Both sums of the card-usage query in one pass over the account's rows.
const wxString kCardSums =
    "SELECT CAST(SUM(CASE WHEN Instrument = 'Card debit' THEN Montant END) AS INT), "
    "CAST(SUM(CASE WHEN Instrument = 'Card credit' THEN Montant END) AS INT) FROM Mouvements "
    "WHERE Compte = ? AND Instrument IN ('Card debit', 'Card credit') AND DateOperation BETWEEN ? AND ? AND " +
    wxString(kAccountMoneyRows);

void AddCardRows(wxSQLite3Database& base, const CardUsageRequest& request, CardUsage& usage)
{
    wxSQLite3Statement query = base.PrepareStatement(kCardSums);
    query.Bind(1, request.account);
    query.Bind(2, request.thirtyDaysBack);
    query.Bind(3, request.today);
    wxSQLite3ResultSet totals = query.ExecuteQuery();
    if (!totals.NextRow())
        return;
    usage.debits += totals.GetInt64(0, 0).GetValue();
    usage.credits += totals.GetInt64(1, 0).GetValue();
}

} // namespace

CardUsage ComputeCardUsage(wxSQLite3Database& annualBase, const CardUsageRequest& request)
{
    CardUsage usage;
    AddCardRows(annualBase, request, usage);

    if (request.today.Left(4) != request.thirtyDaysBack.Left(4) && !request.previousYearBaseFile.empty() &&
        wxFileName::FileExists(request.previousYearBaseFile)) {
        // A second handle leaves the main one, and any transaction open on it, alone.
        wxSQLite3Database previousYear;
        previousYear.Open(request.previousYearBaseFile, wxString(), WXSQLITE_OPEN_READONLY);
        AddCardRows(previousYear, request, usage);
        previousYear.Close();
        usage.previousYearRead = true;
    }
    usage.usage = usage.debits - usage.credits;
    return usage;
}

wxString CardUsageButtonLabel(int64_t usage)
{
    const int64_t units = usage / 100;  // truncates towards zero
    return wxString::Format("%lld", static_cast<long long>(units < 0 ? -units : units));
}

int64_t AdjustCardUsage(int64_t usage, const wxString& direction, int64_t amount)
{
    const int64_t magnitude = amount < 0 ? -amount : amount;
    return direction == "D" ? usage - magnitude : usage + magnitude;
}
