// Card usage over the last 30 days, from this exercise's base and, in early January, last year's.
#include "view/card_usage.h"

#include <cstdlib>

#include <wx/filename.h>
#include <wx/wxsqlite3.h>

const char* const kCardUsageQuery =
    "SELECT CAST(SUM(Montant) AS INT) AS Total         FROM Mouvements WHERE         Instrument = ? AND Compte = ?"
    "         AND DateOperation BETWEEN ? AND ? ";

namespace {

int64_t SumCardRows(wxSQLite3Database& base, const wxString& instrument, const CardUsageRequest& request)
{
    wxSQLite3Statement query = base.PrepareStatement(kCardUsageQuery);
    query.Bind(1, instrument);
    query.Bind(2, request.account);
    query.Bind(3, request.thirtyDaysBack);
    query.Bind(4, request.today);
    wxSQLite3ResultSet total = query.ExecuteQuery();
    return total.NextRow() ? static_cast<int64_t>(total.GetInt64(0, 0).GetValue()) : 0;
}

} // namespace

CardUsage ComputeCardUsage(wxSQLite3Database& annualBase, const CardUsageRequest& request)
{
    CardUsage usage;
    usage.debits = SumCardRows(annualBase, "Card debit", request);
    usage.credits = SumCardRows(annualBase, "Card credit", request);

    if (request.today.Left(4) != request.thirtyDaysBack.Left(4) && !request.previousYearBaseFile.empty() &&
        wxFileName::FileExists(request.previousYearBaseFile)) {
        // A second handle leaves the main one, and any transaction open on it, alone.
        wxSQLite3Database previousYear;
        previousYear.Open(request.previousYearBaseFile, wxString(), WXSQLITE_OPEN_READONLY);
        usage.credits += SumCardRows(previousYear, "Card credit", request);
        usage.debits += SumCardRows(previousYear, "Card debit", request);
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
