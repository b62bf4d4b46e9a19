// The checks and writes behind the Preferences dialog and command: days ahead, currencies, the
// Preferences row and the instrument of a card payment system.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include "refdata/principal_currency.h"
#include "store/civil_dates.h"
#include "store/display_cutoff_date.h"

class wxSQLite3Database;

// A days-ahead field OK accepts: empty (the setting stays) or a whole number of 0 or more whose
// cut-off from today falls on 9999-12-31 at the latest.
bool DaysInAdvanceAccepted(const wxString& text, const CivilDate& today);

// The DaysInAdvance setting the dialog hands back: "-1" with the month-end box, the field's
// number when it holds one, else the previous setting.
wxString DaysInAdvanceSetting(const wxString& fieldText, bool endOfMonth, const wxString& previous);

// The print font size after a step of the "-" or "+" button: it never goes below the frame's
// smallest font size.
int SteppedPrintFontSize(int size, int step);

enum class CurrencyAddition {
    Ignored,       // not three characters
    AlreadyListed, // listed already: nothing is added
    Added,
    Failed,        // the base refused the write; error says why
};

// A currency typed in the list's field: three characters, added in upper case unless listed.
CurrencyAddition AddTypedCurrency(wxSQLite3Database& generalBase, const wxString& typed, const wxArrayString& listed,
                             wxString& error);

// The future-date warning flag, written at once when its box is clicked.
bool StoreFutureDateWarning(wxSQLite3Database& generalBase, bool display, wxString& error);

// The eleven columns of the Preferences row that OK writes.
struct PreferencesRowValues {
    bool separatorComma = true;
    int dateFormat = 0;
    wxString daysInAdvance;
    bool displayAntiVirusMessage = true;
    bool displayPageSetupDialog = true;
    int listFontSize = 0;
    int printFontSize = 8;
    bool displayTotalsToDate = false;
    wxString principalCurrency;
    wxString cardPaymentSystem;
    wxString membershipCategory;
};

// The Preferences row as the dialog opens on it.
struct DialogPreferences {
    bool separatorComma = false;      // SeparatorComma is exactly "Y"
    int dateFormat = 0;               // DateYYYYMMDD, 0 when empty
    int printFontSize = 8;            // 8 when empty
    bool futureDateWarning = false;   // DisplayFutureTransactionWarning is exactly "Y"
    bool displayTotalsToDate = false; // DisplayTotalsToDate is exactly "Y"
    wxString principalCurrency;
};

// False without a Preferences row. Throws wxSQLite3Exception on a read failure.
bool ReadDialogPreferences(wxSQLite3Database& generalBase, DialogPreferences& values);

// One UPDATE in one transaction; false with the database's words in error when it failed.
bool StorePreferencesRow(wxSQLite3Database& generalBase, const PreferencesRowValues& values, wxString& error);

enum class CardSystemChange {
    Unchanged,
    Emptied, // no instrument has an empty name
    Added,   // the instrument, its term, or both were written
    Kept,    // an instrument and a term of that name were there already
    Failed,
};

// A changed card payment system becomes a debit instrument of the checking accounts, shown as
// itself; rows of that name already there are kept. Both rows are written in one transaction.
CardSystemChange AddCardPaymentSystem(wxSQLite3Database& annualBase, const wxString& previous, const wxString& name,
                                      wxString& error);

// The cut-off date a DaysInAdvance setting gives from today ("-1": the current month's bound).
DisplayCutoff CutoffForSetting(const CivilDate& today, const wxString& daysInAdvance);
