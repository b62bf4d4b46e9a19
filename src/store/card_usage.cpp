// Card usage over the last 30 days, from every exercise base that holds some of those days.
#include "store/card_usage.h"
#include "store/money_rows.h"

#include <cstdlib>
#include <optional>
#include <vector>

#include <wx/filename.h>
#include <wx/wxsqlite3.h>
#include "store/money.h"
#include "store/text_dates.h"
#include "store/whole_units.h"

// Totals an account's card debits and credits between two dates and keeps their difference as the
// usage. ComputeCardUsage adds the rows of the handle it is given, then asks CardUsageOtherBases
// which further files to read and adds each through a short-lived handle. The sums gather in one
// CardUsage, so the difference is taken only after the last base.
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

// Adds to usage instead of setting it, so one call per base builds the total; BETWEEN takes in
// both end days.
void AddCardRows(wxSQLite3Database& base, const CardUsageRequest& request, CardUsage& usage)
{
    wxSQLite3Statement query = base.PrepareStatement(kCardSums);
    query.Bind(1, request.account);
    query.Bind(2, StoredDate(request.thirtyDaysBack));
    query.Bind(3, request.today ? StoredDate(*request.today) : wxString());
    wxSQLite3ResultSet totals = query.ExecuteQuery();
    if (!totals.NextRow())
        return;
    usage.debits += StoredMoney(totals, 0);
    usage.credits += StoredMoney(totals, 1);
}

// The first day of the exercise that holds today; nothing while today is not known.
std::optional<CivilDate> ExerciseStartOfToday(const CardUsageRequest& request)
{
    const std::optional<CivilDate>& today = request.today;
    if (!today)
        return std::nullopt;
    // A month outside 1 to 12 counts as January. With start 7 and today 2024-03-10, month 3 comes
    // before 7, so the exercise began on 2023-07-01.
    const int start = request.exerciseStartMonth >= 1 && request.exerciseStartMonth <= 12 ? request.exerciseStartMonth : 1;
    return CivilDate{today->month >= start ? today->year : today->year - 1, start, 1};
}

} // namespace

std::vector<wxString> CardUsageOtherBases(const CardUsageRequest& request)
{
    std::vector<wxString> files;
    // Starts with the main base's file, so its rows are not counted a second time.
    std::vector<wxFileName> read;
    if (!request.annualBaseFile.empty())
        read.emplace_back(request.annualBaseFile);
    const auto add = [&](const wxString& file) {
        if (file.empty() || !wxFileName::FileExists(file))
            return;
        const wxFileName name(file);
        for (const wxFileName& done : read)
            if (name.SameAs(done))
                return;
        read.push_back(name);
        files.push_back(file);
    };
    const std::optional<CivilDate> exerciseStart = ExerciseStartOfToday(request);
    // For a January start and today 2024-01-15, the span begins on 2023-12-16, before 2024-01-01,
    // so the previous base is needed.
    if (exerciseStart && request.thirtyDaysBack < *exerciseStart)
        add(request.previousYearBaseFile);
    add(request.todayBaseFile);
    return files;
}

CardUsage ComputeCardUsage(wxSQLite3Database& annualBase, const CardUsageRequest& request)
{
    CardUsage usage;
    AddCardRows(annualBase, request, usage);
    // A second handle leaves the main one, and any transaction open on it, alone.
    for (const wxString& file : CardUsageOtherBases(request)) {
        wxSQLite3Database other;
        other.Open(file, wxString(), WXSQLITE_OPEN_READONLY);
        AddCardRows(other, request, usage);
        other.Close();
        // The list keeps each name as the request spelled it, so comparing the texts is enough
        // here.
        if (file == request.previousYearBaseFile)
            usage.previousYearRead = true;
    }
    usage.usage = usage.debits - usage.credits;
    return usage;
}

// The sign of amount does not matter: from a usage of 100, removing -30 gives 70 with "D" and 130
// with any other direction.
Money AdjustCardUsage(Money usage, const wxString& direction, Money amount)
{
    const Money magnitude = amount.Magnitude();
    return direction == "D" ? usage - magnitude : usage + magnitude;
}
