// What the transaction entry dialog looks up in the bases when it opens: card and ledger numbers,
// the other accounts, the future-date preference, the calendar's range, the next exercise's base,
// and the split of the most-used third parties.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/string.h>

#include "store/money.h"
#include "store/row_day.h"

class wxSQLite3Database;

// The highest card number handed out in the exercise's year ("2024-010" gives 10), compared as
// numbers; 0 when there is none.
int64_t HighestCardNumber(wxSQLite3Database& annualBase, int exerciseStartYear);

// A third party's stored card and the number the card field shows: the part after "YYYY-" when
// the card is of the exercise's year, nothing otherwise.
struct ThirdPartyCard {
    bool found = false;
    wxString stored;
    std::optional<wxString> shown;
};
ThirdPartyCard ReadThirdPartyCard(wxSQLite3Database& annualBase, const wxString& tier, int exerciseStartYear);

// The general-ledger number of the transaction with this third party, date and amount (amount as
// typed; read with ',' preferred); nothing when no row matches. An old row's kept text finds it.
std::optional<wxString> ReadLedgerNumber(wxSQLite3Database& annualBase, const wxString& tier,
                                         const RowDay& dateOperation, Money amount);

// Preference DisplayFutureTransactionWarning is "Y".
bool ReadFutureWarning(wxSQLite3Database& generalBase);

// Every account of TousLesComptes but this one, in table order.
wxArrayString ReadOtherAccounts(wxSQLite3Database& annualBase, const wxString& compte);

// The type of a current account (ComptesCourants); empty when it has no row.
wxString ReadCurrentAccountType(wxSQLite3Database& annualBase, const wxString& compte);

// True when the account already has its "Year-end value" transaction, of which an exercise holds one.
bool HasYearEndValue(wxSQLite3Database& annualBase, const wxString& compte);

// Adds the category unless it is there; written at once, on its own, so that it stays even if the
// entry is abandoned. A database error propagates.
void AddCategoryWhenMissing(wxSQLite3Database& annualBase, const wxString& category);

// The calendar's date and range.
struct EntryCalendar {
    wxDateTime date;
    wxDateTime lower;
    wxDateTime upper;
};
// A new transaction gets the exercise's range and today, or the range's nearest day when today lies
// outside it; an edited one its own date and the years around it (an old row's text that reads as
// no day is treated as a new transaction's). "Previous month" shows the same day a month back (the month's last day when it has
// no such day); in January it shows December of the previous year, its range that December.
EntryCalendar ComputeEntryCalendar(bool modifying, const RowDay& dateOperation, int startYear, int startMonth,
                                   int endYear, int endMonth, bool previousMonth, const wxDateTime& today);

// The next exercise's base, opened when its file is a readable base; nothing otherwise (a file
// that is no base counts as absent). Never creates a file.
std::unique_ptr<wxSQLite3Database> OpenNextYearBase(const wxString& file);

// The most-used list as shown: at most lowestVisibleRow - 2 most-used names and the separator
// when there is at least one, then every third party.
extern const char* const kMostUsedSeparator;
wxArrayString MostUsedListEntries(const wxArrayString& mostUsed, const wxArrayString& tiers, int lowestVisibleRow);

// A category holding the translated "Grouped" puts the dialog in composite mode.
bool IsCompositeCategory(const wxString& categorie, const wxString& grouped);

// Writes preference DisplayFutureTransactionWarning ("Y" to show the warning, "N" not to).
// False when the write failed; the preference is then unchanged.
bool WriteFutureWarning(wxSQLite3Database& generalBase, bool show);
