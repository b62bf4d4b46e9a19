// The books' rules, checked on the bases as they lie on disk.
#include "support/book_rules.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/wxsqlite3.h>

#include "actions/pending_series.h"
#include "store/civil_dates.h"
#include "support/transfer_pairs.h"

namespace {

// Compares the name exactly, case included, and ignores views, so callers can skip a base that
// lacks the table instead of having their next query throw.
bool BaseHasTable(wxSQLite3Database& base, const wxString& table)
{
    wxSQLite3Statement query = base.PrepareStatement("SELECT 1 FROM sqlite_master WHERE type='table' AND name=?");
    query.Bind(1, table);
    return query.ExecuteQuery().NextRow();
}

// Zero stands for an unknown month; ExerciseOfFile turns down whatever lies outside 1 to 12, so a
// folder without these months yields no exercise.
struct ExerciseMonths {
    int start = 0;
    int end = 0;
};

// The exercise months of the general base of that folder, none when it has none.
ExerciseMonths MonthsOfFolder(const wxString& folder)
{
    ExerciseMonths months;
    wxArrayString files;
    // With wxDIR_FILES alone the search stays in this folder, so the months of a sub-folder's
    // general base never apply to its parent.
    wxDir::GetAllFiles(folder, &files, "*.db", wxDIR_FILES);
    for (const wxString& file : files) {
        // The try sits inside the loop so that a file SQLite cannot read is passed over and the
        // remaining ones are still looked at.
        try {
            wxSQLite3Database base;
            base.Open(file, wxEmptyString, WXSQLITE_OPEN_READONLY);
            if (!BaseHasTable(base, "ExerciseDates"))
                continue;
            wxSQLite3ResultSet rows =
                base.ExecuteQuery("SELECT MonthStartOfExercise, MonthEndOfExercise FROM ExerciseDates");
            // Only the first row counts, and an empty table leaves the months as they were. Should
            // several bases hold the table, the last one read wins.
            if (rows.NextRow()) {
                months.start = rows.GetInt(0);
                months.end = rows.GetInt(1);
            }
        } catch (const wxSQLite3Exception&) {
        }
    }
    return months;
}

// The first and last day of the exercise a base's name tells ("…2026.db" or "…2025-2026.db"), empty
// when the name or the months tell none.
std::pair<wxString, wxString> ExerciseOfFile(const wxString& file, const ExerciseMonths& months)
{
    const wxString name = wxFileName(file).GetName();
    if (months.start < 1 || months.start > 12 || months.end < 1 || months.end > 12)
        return {};
    long first = 0, last = 0;
    // A dash fifth from the end marks a two-year name: in "Books2025-2026" the last nine
    // characters are "2025-2026", and the dash stands just before the last four.
    const bool fiscal = name.length() >= 9 && name[name.length() - 5] == '-';
    if (fiscal) {
        // The two years must follow each other: 2025-2026 passes, 2025-2027 gives no exercise.
        if (!name.Right(9).Left(4).ToLong(&first) || !name.Right(4).ToLong(&last) || last != first + 1)
            return {};
    } else if (name.length() < 4 || !name.Right(4).ToLong(&first)) {
        return {};
    } else {
        last = first;
    }
    // The form of the name must agree with the months: January to December needs a single year,
    // other months need two. "Books2026" with April to March therefore tells nothing. Years below
    // 1000 are refused too, which keeps the dates at four-digit years that compare correctly as
    // text.
    if (fiscal == (months.start == 1 && months.end == 12) || first < 1000)
        return {};
    // For 2025-2026 with months 4 and 3 this gives 2025-04-01 and 2026-03-31. The month's length
    // is asked for the closing year, which matters when the exercise ends in February.
    return {wxString::Format("%04ld-%02d-01", first, months.start),
            wxString::Format("%04ld-%02d-%02d", last, months.end, DaysInMonth(static_cast<int>(last), months.end))};
}

// The join uses IS for the nullable details, so two rows that both lack a Tier or an amount still
// match; with = a NULL on both sides would hide the double.
void CheckPostedAndPending(wxSQLite3Database& base, const wxString& where, std::vector<wxString>& faults)
{
    // The same transaction in both tables: its number and what it is (a number alone met twice is a
    // numbering the seed chose, not a row posted and left pending).
    wxSQLite3ResultSet rows = base.ExecuteQuery(
        "SELECT m.Ordinal, m.Compte FROM Mouvements m JOIN MouvementsEnAttente p ON p.Ordinal = m.Ordinal AND "
        "p.Compte IS m.Compte AND p.DateOperation IS m.DateOperation AND p.Montant IS m.Montant AND "
        "p.DebitCredit IS m.DebitCredit AND p.Tier IS m.Tier ORDER BY m.Ordinal");
    while (rows.NextRow())
        faults.push_back(where + ": row " + rows.GetAsString(0) + " of '" + rows.GetAsString(1) +
                         "' is both posted and pending");
}

void CheckDates(wxSQLite3Database& base, const wxString& where, const std::pair<wxString, wxString>& exercise,
                std::vector<wxString>& faults)
{
    // Without a known exercise there are no bounds to hold the rows to, so the base passes this
    // check unexamined.
    if (exercise.first.empty())
        return;
    // The GLOB keeps only dates shaped YYYY-MM-DD, for which text order is date order; rows with a
    // NULL or differently written date are not reported here. Both bounds belong to the exercise:
    // when it ends on 2026-03-31, that day passes and 2026-04-01 is a fault.
    wxSQLite3Statement query = base.PrepareStatement(
        "SELECT Ordinal, Compte, DateOperation FROM Mouvements WHERE DateOperation GLOB "
        "'[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]' AND (DateOperation < ? OR DateOperation > ?) ORDER BY Ordinal");
    query.Bind(1, exercise.first);
    query.Bind(2, exercise.second);
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    while (rows.NextRow())
        faults.push_back(where + ": row " + rows.GetAsString(0) + " of '" + rows.GetAsString(1) + "' dated " +
                         rows.GetAsString(2) + " lies outside the exercise " + exercise.first + " to " +
                         exercise.second);
}

// From each pending row, its following copies; from each of those, the same copies from its date on.
void CheckSeries(wxSQLite3Database& base, const wxString& where, std::vector<wxString>& faults)
{
    // Only rows with a NULL, empty or 'Global' Nature start a series. The ordinals are gathered
    // first, and the block closes its result set before the helpers query the same base.
    std::vector<wxString> ordinals;
    {
        wxSQLite3ResultSet rows = base.ExecuteQuery(
            "SELECT Ordinal FROM MouvementsEnAttente WHERE COALESCE(Nature, '') IN ('', 'Global') ORDER BY Ordinal");
        while (rows.NextRow())
            ordinals.push_back(rows.GetAsString(0));
    }
    // Dates are kept for rows of every Nature, because the comparison below looks up whichever
    // ordinals FollowingCopies returns.
    std::map<wxString, wxString> dates;
    {
        wxSQLite3ResultSet rows = base.ExecuteQuery("SELECT Ordinal, DateOperation FROM MouvementsEnAttente");
        while (rows.NextRow())
            dates[rows.GetAsString(0)] = rows.GetAsString(1);
    }
    // Each row's series is worked out once and then compared in memory. A row that ReadPendingRow
    // does not return gets no entry and is left out of the comparison.
    std::map<wxString, std::vector<wxString>> following;
    for (const wxString& ordinal : ordinals) {
        const std::optional<PendingRow> row = ReadPendingRow(base, ordinal);
        if (row)
            following[ordinal] = FollowingCopies(base, *row);
    }
    for (const auto& [ordinal, copies] : following) {
        for (const wxString& copy : copies) {
            if (copy == ordinal || following.count(copy) == 0)
                continue;
            // If row 5 yields 5, 6 and 7, dated January, February and March, row 6 must yield 6
            // and 7. Copies sharing the same date stay in, since the test is >=.
            std::vector<wxString> expected;
            for (const wxString& other : copies)
                if (dates[other] >= dates[copy])
                    expected.push_back(other);
            // The vectors are compared element by element, so the same ordinals in another order
            // also count as a fault.
            if (following[copy] != expected) {
                wxString taken;
                for (const wxString& other : following[copy])
                    taken += " " + other;
                faults.push_back(where + ": the series of row " + ordinal + " holds row " + copy +
                                 ", whose own series is" + (taken.empty() ? wxString(" empty") : taken));
            }
        }
    }
}

// A composite's line is written alone, never with a mirror: naming an account under a transfer's
// instrument, it would take money from its account and give it to none.
void CheckCompositeLines(wxSQLite3Database& base, const wxString& where, std::vector<wxString>& faults)
{
    // The query below names ComptesCourants; in a base without it SQLite would throw, and the
    // caller would drop the checks still to come for that base.
    if (!BaseHasTable(base, "ComptesCourants"))
        return;
    for (const wxString table : {"Mouvements", "MouvementsEnAttente"}) {
        // A table name cannot be a bound parameter, so it is joined into the SQL; it comes only
        // from the two literals above.
        wxSQLite3ResultSet rows = base.ExecuteQuery(
            "SELECT Ordinal, Compte, Tier, Instrument FROM " + table +
            " WHERE Nature IN ('Detail','Multi','Split') AND Instrument IN "
            "('Transfer sent','Transfer received','Advance','Buy up') AND Tier IN (SELECT Compte FROM "
            "ComptesCourants) ORDER BY Ordinal");
        while (rows.NextRow())
            faults.push_back(where + " " + table + ": composite line " + rows.GetAsString(0) + " of '" +
                             rows.GetAsString(1) + "' names the account '" + rows.GetAsString(2) + "' under '" +
                             rows.GetAsString(3) + "': a transfer with no other side");
    }
}

// A pending row lies in the base of its date's exercise once that base exists: an earlier base's
// pending rows are not read when the later exercise is shown nor posted by its starts.
void CheckPendingPlace(wxSQLite3Database& base, const wxString& where, const std::pair<wxString, wxString>& exercise,
                       const std::map<wxString, std::pair<wxString, wxString>>& laterExercises,
                       std::vector<wxString>& faults)
{
    if (exercise.first.empty())
        return;
    for (const auto& [file, later] : laterExercises) {
        // The map covers every annual base of the folder, this one included; keeping only
        // exercises that start after this one ends drops it and the earlier ones. For a base
        // ending 2025-12-31, the one starting 2026-01-01 is kept, and a pending row dated
        // 2026-02-10 is then a fault.
        if (later.first.empty() || later.first <= exercise.second)
            continue;
        wxSQLite3Statement query = base.PrepareStatement(
            "SELECT Ordinal, Compte, DateOperation FROM MouvementsEnAttente WHERE DateOperation BETWEEN ? AND ? "
            "ORDER BY Ordinal");
        query.Bind(1, later.first);
        query.Bind(2, later.second);
        wxSQLite3ResultSet rows = query.ExecuteQuery();
        while (rows.NextRow())
            faults.push_back(where + ": pending row " + rows.GetAsString(0) + " of '" + rows.GetAsString(1) +
                             "' dated " + rows.GetAsString(2) + " stays here while " + file +
                             ", the base of its exercise, exists");
    }
}

} // namespace

// Works in passes: transfer pairs by folder, then months and exercises, then the rules of each
// base. The exercises must all be known before the first base is checked, because
// CheckPendingPlace compares a base with its neighbours.
std::vector<wxString> BookRuleFaults(const wxString& folder)
{
    std::vector<wxString> faults;
    // An empty or missing folder gives the same empty result as books without faults, so a caller
    // that must tell them apart has to test the folder itself.
    if (folder.empty() || !wxDirExists(folder))
        return faults;
    wxArrayString files;
    wxDir::GetAllFiles(folder, &files, "*.db");
    // Sorting makes the per-base faults come out in the same order on every run, whatever order
    // the disk lists the files in.
    files.Sort();
    std::set<wxString> folders;
    for (const wxString& file : files)
        folders.insert(wxFileName(file).GetPath());
    for (const wxString& each : folders)
        for (const wxString& fault : TransferPairFaults(each))
            faults.push_back(fault);
    std::map<wxString, ExerciseMonths> monthsOf;
    for (const wxString& path : folders)
        monthsOf[path] = MonthsOfFolder(path);
    // The exercise of every annual base, by folder and file name.
    std::map<wxString, std::map<wxString, std::pair<wxString, wxString>>> exercisesOf;
    for (const wxString& file : files) {
        const std::pair<wxString, wxString> exercise =
            ExerciseOfFile(file, monthsOf[wxFileName(file).GetPath()]);
        // Bases whose name or months tell no exercise stay out of the map, so they never count as
        // the later home of a pending row.
        if (!exercise.first.empty())
            exercisesOf[wxFileName(file).GetPath()][wxFileName(file).GetFullName()] = exercise;
    }
    for (const wxString& file : files) {
        const wxString where = wxFileName(file).GetFullName();
        // An SQLite exception ends the checks of this base only; faults already added for it stay
        // in the list.
        try {
            wxSQLite3Database base;
            base.Open(file, wxEmptyString, WXSQLITE_OPEN_READONLY);
            // A lock held by another connection is waited for up to two seconds before the read
            // fails.
            base.SetBusyTimeout(2000);
            if (!BaseHasTable(base, "Mouvements") || !BaseHasTable(base, "MouvementsEnAttente"))
                continue;
            const wxString path = wxFileName(file).GetPath();
            const std::pair<wxString, wxString> exercise = ExerciseOfFile(file, monthsOf[path]);
            CheckPostedAndPending(base, where, faults);
            CheckDates(base, where + " Mouvements", exercise, faults);
            CheckSeries(base, where + " MouvementsEnAttente", faults);
            CheckCompositeLines(base, where, faults);
            CheckPendingPlace(base, where + " MouvementsEnAttente", exercise, exercisesOf[path], faults);
        } catch (const wxSQLite3Exception&) {
            // Not a base the program could open either: no books to check.
        }
    }
    return faults;
}
