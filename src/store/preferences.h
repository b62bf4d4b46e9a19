// The preference values of the main frame, read from the general base.
#pragma once

#include "store/civil_dates.h"
#include "store/display_cutoff_date.h"
#include "store/shares_table.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>

class wxSQLite3Database;

// One field per frame value, named as the frame member without its "m_" prefix.
struct PreferenceValues {
    // The Preferences row; without a row integers are 0, texts empty and flags false.
    int baseFontSize = 0;
    bool commaSeparator = false;     // SeparatorComma is exactly "Y"
    int dateOrder = 0;               // 0 "YYYY-MM-DD", 1 "DD-MM-YYYY", 2 "MM-DD-YYYY"
    wxString daysInAdvanceText;      // as stored
    int daysInAdvance = 0;           // -1 = to the end of the current month
    // today + daysInAdvance, or the whole month for -1
    DisplayCutoff cutoff;
    bool displayAntiVirusMessage = false;
    bool displayPageSetupDialog = false;
    int listFontSize = 0;
    int applicationFontSize = 0;
    int maxApplicationFontSize = 0;
    bool displayTotalsToDate = false;
    wxString principalCurrency;
    wxString cardPaymentSystem;
    wxString membershipCategory;     // CategorieCotisation

    wxArrayString currencies;        // in the order the base returns them
    wxArrayString exchanges;         // "ShortName:LongName", ordered by ShortName

    // ExerciseDates; both 0 when the exercise months were never asked for.
    int monthStartOfExercise = 0;
    int monthEndOfExercise = 0;
    bool calendarExercise = false;   // start month 1 and end month 12

    wxString baseVersion;            // Versions.Version; empty without a row

    SharesTable AllShares;
    SharesTable HeldShares;
    bool sharesPortfolioEnabled = false; // menu "Shares portfolio": some share count is held
    bool sharesHistoryEnabled = false;   // menu "Shares history": Titres has a row
};

// Reads every preference value from the open general base; `today` only
// serves the cut-off date. Throws wxSQLite3Exception when a table or column is missing.
PreferenceValues LoadPreferences(wxSQLite3Database& generalBase, const CivilDate& today);

// The membership-fee category as stored now (a category rename may have changed it); empty
// without a row. Throws wxSQLite3Exception on a read failure.
wxString ReadMembershipCategory(wxSQLite3Database& generalBase);

// Font sizes written back by the font buttons, each in one transaction; false when the write failed.
// With alsoMaximum the stored maximum takes the same size.
bool StoreApplicationFontSize(wxSQLite3Database& generalBase, int size, bool alsoMaximum);
bool StoreListFontSize(wxSQLite3Database& generalBase, int size);

// Preference DisplayFutureTransactionWarning: "Y" shows the warning before a transaction dated in
// the future, "N" not. Throws wxSQLite3Exception when the write fails.
void StoreFutureWarning(wxSQLite3Database& generalBase, bool show);

// The currency codes of the general base, ascending. Throws wxSQLite3Exception on a read failure.
wxArrayString ReadCurrencyCodes(wxSQLite3Database& generalBase);
// True when the general base holds the code, whatever its case.
bool CurrencyStored(wxSQLite3Database& generalBase, const wxString& code);
// Adds the code as it is, inside the caller's transaction.
void InsertCurrency(wxSQLite3Database& generalBase, const wxString& code);

// The page set-up no longer offered before printing. Throws wxSQLite3Exception when the write fails.
void TurnOffPageSetupDialog(wxSQLite3Database& generalBase);
// The printouts' font size: PrintFontSize, or 8 without a row or a value. Throws wxSQLite3Exception
// on a read failure.
int ReadPrintFontSize(wxSQLite3Database& generalBase);

// The smallest size the "-" font buttons go down to: below it no font is readable.
constexpr int kSmallestFontSize = 6;
