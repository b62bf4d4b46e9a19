// The look-ups of the entry dialog's set-up.
#include "entry/entry_setup.h"

#include <algorithm>
#include <optional>

#include <wx/filename.h>
#include <wx/wxsqlite3.h>

#include "refdata/membership_cards.h"
#include "store/amounts.h"
#include "store/preferences.h"

namespace {

// Gathers what a transaction entry needs before it is shown, by small independent look-ups that
// keep no state between calls. Most take an open base, bind their arguments into one query and
// turn a missing row into zero, false, an empty text or no value, so the caller needs no error
// path for absence. The calendar and the list of names are computed purely from the arguments.
// Database exceptions pass through to the caller, except where opening the next base or storing
// the warning preference turns them into a null pointer or false.
wxDateTime LastDay(int year, int month)
{
    // Months come in as 1 to 12 while wxDateTime::Month counts from 0, hence the - 1. The month's
    // length gives its last day: 2024 and 2 give 29 February 2024.
    return wxDateTime(wxDateTime::GetNumberOfDays(static_cast<wxDateTime::Month>(month - 1), year),
                      static_cast<wxDateTime::Month>(month - 1), year);
}

wxDateTime FirstDay(int year, int month)
{
    return wxDateTime(1, static_cast<wxDateTime::Month>(month - 1), year);
}

} // namespace

const char* const kMostUsedSeparator = "--------------------";

int64_t HighestCardNumber(wxSQLite3Database& annualBase, int exerciseStartYear)
{
    // Numbers of the year only, as numbers: text order would rank 2024-9 above 2024-10.
    wxSQLite3Statement query = annualBase.PrepareStatement(
        "SELECT MAX(CAST(substr(NCarte, 6) AS INTEGER)) FROM Tiers WHERE substr(NCarte, 1, 5) = ?");
    // The bound prefix is five characters, such as "2024-", matching substr(NCarte, 1, 5); the
    // number is then read from the sixth character, so "2024-010" counts as 10.
    query.Bind(1, wxString::Format("%d-", exerciseStartYear));
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    // MAX without GROUP BY yields a row even when no card matches, with NULL in it, so the null
    // test is what detects a year without cards.
    if (!rows.NextRow() || rows.IsNull(0))
        return 0;
    return rows.GetInt64(0).GetValue();
}

ThirdPartyCard ReadThirdPartyCard(wxSQLite3Database& annualBase, const wxString& tier, int exerciseStartYear)
{
    ThirdPartyCard card;
    const std::optional<wxString> stored = StoredMemberCard(annualBase, tier);
    // No stored value leaves found false. A stored but empty card still sets found, with nothing
    // to show.
    if (!stored)
        return card;
    card.found = true;
    card.stored = *stored;
    // A card of the exercise's year: "YYYY-" then its number.
    if (!card.stored.empty() && card.stored.StartsWith(wxString::Format("%d", exerciseStartYear)))
        card.shown = ShownCardNumber(card.stored);
    return card;
}

std::optional<wxString> ReadLedgerNumber(wxSQLite3Database& annualBase, const wxString& tier,
                                         const RowDay& dateOperation, Money amount)
{
    wxSQLite3Statement query = annualBase.PrepareStatement(
        "SELECT NumGrandLivre FROM Mouvements WHERE Tier=? AND DateOperation=? AND Montant=?");
    query.Bind(1, tier);
    query.Bind(2, dateOperation.Stored());
    BindMoney(query, 3, amount);
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    // The query has no ORDER BY: when several rows share third party, date and amount, whichever
    // SQLite returns first supplies the number.
    if (!rows.NextRow())
        return std::nullopt;
    return rows.GetAsString(0);
}

bool ReadFutureWarning(wxSQLite3Database& generalBase)
{
    wxSQLite3ResultSet rows = generalBase.ExecuteQuery("SELECT DisplayFutureTransactionWarning FROM Preferences");
    // Anything but exactly "Y", including a table without rows, reads as false.
    return rows.NextRow() && rows.GetAsString(0) == "Y";
}

wxArrayString ReadOtherAccounts(wxSQLite3Database& annualBase, const wxString& compte)
{
    wxArrayString accounts;
    wxSQLite3ResultSet rows = annualBase.ExecuteQuery("SELECT Compte FROM TousLesComptes");
    while (rows.NextRow()) {
        const wxString name = rows.GetAsString(0);
        if (name != compte)
            accounts.push_back(name);
    }
    return accounts;
}

wxString ReadCurrentAccountType(wxSQLite3Database& annualBase, const wxString& compte)
{
    wxSQLite3Statement type = annualBase.PrepareStatement("SELECT Type FROM ComptesCourants WHERE Compte = ?");
    type.Bind(1, compte);
    wxSQLite3ResultSet row = type.ExecuteQuery();
    return row.NextRow() ? row.GetAsString(0) : wxString();
}

bool HasYearEndValue(wxSQLite3Database& annualBase, const wxString& compte)
{
    wxSQLite3Statement query =
        annualBase.PrepareStatement("SELECT Montant FROM Mouvements WHERE Compte=? AND Instrument='Year-end value'");
    query.Bind(1, compte);
    return query.ExecuteQuery().NextRow();
}

void AddCategoryWhenMissing(wxSQLite3Database& annualBase, const wxString& category)
{
    // Test and insertion are one statement, so a second call with the same category adds no row.
    // The name is bound twice, once to insert and once to look for.
    wxSQLite3Statement insert = annualBase.PrepareStatement(
        "INSERT INTO Categories (Categorie) SELECT ? WHERE NOT EXISTS (SELECT 1 FROM Categories WHERE Categorie = ?)");
    insert.Bind(1, category);
    insert.Bind(2, category);
    insert.ExecuteUpdate();
}

EntryCalendar ComputeEntryCalendar(bool modifying, const RowDay& dateOperation, int startYear, int startMonth,
                                   int endYear, int endMonth, bool previousMonth, const wxDateTime& today)
{
    EntryCalendar calendar;
    calendar.date = today;
    // Without a readable stored date this stays empty, and the exercise's range is used below.
    const std::optional<CivilDate> stored = modifying ? dateOperation.date : std::nullopt;
    if (stored) {
        const wxDateTime own(static_cast<wxDateTime::wxDateTime_t>(stored->day),
                             static_cast<wxDateTime::Month>(stored->month - 1), stored->year);
        calendar.date = own;
        // An own date in 2024 gives a range from 1 January 2023 to 31 December 2025.
        calendar.lower = FirstDay(own.GetYear() - 1, 1);
        calendar.upper = LastDay(own.GetYear() + 1, 12);
    } else {
        calendar.lower = FirstDay(startYear, startMonth);
        calendar.upper = LastDay(endYear, endMonth);
    }
    // This comes after the range is chosen because it replaces the date, even an edited row's own,
    // and in January the range too: 15 January 2025 gives 15 December 2024 within 1 to 31 December
    // 2024. In other months the range stays as set above.
    if (previousMonth) {
        // wxDateSpan keeps the day within the shorter month.
        calendar.date = today - wxDateSpan::Month();
        if (today.GetMonth() == wxDateTime::Jan) {
            calendar.lower = FirstDay(today.GetYear() - 1, 12);
            calendar.upper = LastDay(today.GetYear() - 1, 12);
        }
    }
    // Today outside the exercise shown (a past or a coming one): the calendar can show no day out of
    // its range, and would stay on one it cannot leave; it opens on the exercise's nearest day.
    if (!modifying && calendar.lower.IsValid() && calendar.date.IsEarlierThan(calendar.lower))
        calendar.date = calendar.lower;
    // The upper bound is midnight at the start of the last day, so a time later that day also
    // moves back to midnight, without changing the day. With an exercise ending 31 December 2023,
    // 10 May 2024 becomes that last day.
    if (!modifying && calendar.upper.IsValid() && calendar.date.IsLaterThan(calendar.upper))
        calendar.date = calendar.upper;
    return calendar;
}

std::unique_ptr<wxSQLite3Database> OpenNextYearBase(const wxString& file)
{
    if (file.empty() || !wxFileName::FileExists(file))
        return nullptr;
    auto base = std::make_unique<wxSQLite3Database>();
    try {
        // The flags leave out creation, so a file that vanishes after the existence test makes the
        // opening fail instead of leaving a new empty base.
        base->Open(file, wxEmptyString, WXSQLITE_OPEN_READWRITE);
        // Opening is lazy: a first read tells a base from any other file.
        base->ExecuteQuery("SELECT COUNT(*) FROM sqlite_master").NextRow();
    } catch (const wxSQLite3Exception&) {
        return nullptr;
    }
    return base;
}

wxArrayString MostUsedListEntries(const wxArrayString& mostUsed, const wxArrayString& tiers, int lowestVisibleRow)
{
    wxArrayString entries;
    if (!mostUsed.empty()) {
        // Below 3 the subtraction could go negative and turn into a huge size_t, so the room is
        // set to 0. With 10 there is room for 8 names; a list of 5 shows all 5.
        const size_t room = lowestVisibleRow < 3 ? 0 : static_cast<size_t>(lowestVisibleRow - 2);
        const size_t shown = std::min(mostUsed.size(), room);
        for (size_t i = 0; i < shown; ++i)
            entries.push_back(mostUsed[i]);
        // Added even when the room is 0 and no most-used name was shown.
        entries.push_back(kMostUsedSeparator);
    }
    for (const wxString& tier : tiers)
        entries.push_back(tier);
    return entries;
}

bool IsCompositeCategory(const wxString& categorie, const wxString& grouped)
{
    // An empty text is contained in every string, so without the test on grouped an empty
    // translation would make every non-empty category composite.
    return !categorie.empty() && !grouped.empty() && categorie.Contains(grouped);
}

bool WriteFutureWarning(wxSQLite3Database& generalBase, bool show)
{
    try {
        StoreFutureWarning(generalBase, show);
        return true;
    } catch (const wxSQLite3Exception&) {
        return false;
    }
}
