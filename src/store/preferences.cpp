// Turns the content of the general base into the frame's preference values.
#include "store/preferences.h"

#include "store/text_dates.h"
#include "store/base_transaction.h"

#include <wx/wxsqlite3.h>

namespace {

void ReadPreferencesRow(wxSQLite3Database& base, PreferenceValues& preferences)
{
    // Only the first row counts. Columns are read by name, so their order in the table does not
    // matter.
    wxSQLite3ResultSet row = base.ExecuteQuery("SELECT * FROM Preferences");
    if (!row.NextRow())
        return; // no row: the defaults of the struct are the values
    preferences.baseFontSize = row.GetInt("BaseFontSize");
    preferences.commaSeparator = row.GetAsString("SeparatorComma") == "Y";
    preferences.dateOrder = row.GetInt("DateYYYYMMDD");
    // One column read twice: the text keeps what was stored, the number serves the cut-off date.
    preferences.daysInAdvanceText = row.GetAsString("DaysInAdvance");
    preferences.daysInAdvance = row.GetInt("DaysInAdvance");
    preferences.displayAntiVirusMessage = row.GetAsString("DisplayAntiVirusMessage") == "Y";
    preferences.displayPageSetupDialog = row.GetAsString("DisplayPageSetupDialog") == "Y";
    preferences.listFontSize = row.GetInt("ListControlFontSize");
    preferences.applicationFontSize = row.GetInt("ApplicationFontSize");
    preferences.maxApplicationFontSize = row.GetInt("MaxApplicationFontSize");
    preferences.displayTotalsToDate = row.GetAsString("DisplayTotalsToDate") == "Y";
    preferences.principalCurrency = row.GetAsString("PrincipalCurrency");
    preferences.cardPaymentSystem = row.GetAsString("CardPaymentSystem");
    preferences.membershipCategory = row.GetAsString("CategorieCotisation");
}

} // namespace

wxString ReadMembershipCategory(wxSQLite3Database& generalBase)
{
    wxSQLite3ResultSet row = generalBase.ExecuteQuery("SELECT CategorieCotisation FROM Preferences");
    return row.NextRow() ? row.GetAsString(0) : wxString();
}

// Fills a fresh struct table by table. An exception from a query leaves the function, so the
// caller gets no half-filled values.
PreferenceValues LoadPreferences(wxSQLite3Database& base, const CivilDate& today)
{
    PreferenceValues preferences;
    ReadPreferencesRow(base, preferences);
    // Must follow ReadPreferencesRow: before it daysInAdvance is still 0, the struct's default.
    preferences.cutoff = CutoffFor(today, preferences.daysInAdvance);

    {
        // These queries stand in blocks of their own, so each result set is closed before the next
        // query starts.
        wxSQLite3ResultSet rows = base.ExecuteQuery("SELECT * FROM Currencies");
        while (rows.NextRow())
            preferences.currencies.Add(rows.GetAsString("Currency"));
    }
    {
        wxSQLite3ResultSet rows = base.ExecuteQuery("SELECT * FROM Exchanges ORDER BY ShortName");
        while (rows.NextRow())
            preferences.exchanges.Add(rows.GetAsString("ShortName") + ":" + rows.GetAsString("LongName"));
    }
    {
        wxSQLite3ResultSet row = base.ExecuteQuery("SELECT * FROM ExerciseDates");
        if (row.NextRow()) {
            preferences.monthStartOfExercise = row.GetInt("MonthStartOfExercise");
            preferences.monthEndOfExercise = row.GetInt("MonthEndOfExercise");
        }
        // Months 1 and 12 make a calendar exercise; 4 and 3 do not, nor do the 0 and 0 left when
        // there is no row.
        preferences.calendarExercise =
            preferences.monthStartOfExercise == 1 && preferences.monthEndOfExercise == 12;
    }
    {
        wxSQLite3ResultSet row = base.ExecuteQuery("SELECT Version from Versions");
        if (row.NextRow())
            preferences.baseVersion = row.GetAsString(0);
    }

    LoadAllShares(base, preferences.AllShares);
    // The menu states are worked out from AllShares, so that list must be loaded first.
    const ShareMenus menus = ShareMenusFor(preferences.AllShares);
    preferences.sharesHistoryEnabled = menus.history;
    preferences.sharesPortfolioEnabled = menus.portfolio;
    LoadHeldShares(base, preferences.HeldShares);
    return preferences;
}

namespace {

// Runs one UPDATE in a transaction of its own for both font-size functions, and turns a database
// exception into false.
bool StoreFontSize(wxSQLite3Database& generalBase, const char* sql, int size)
{
    try {
        BaseTransaction transaction(generalBase);
        wxSQLite3Statement update = generalBase.PrepareStatement(sql);
        // Parameters count from 1 and each takes the same size: with alsoMaximum the statement has
        // two, so size 12 sets both columns to 12.
        for (int i = 1; i <= update.GetParamCount(); ++i)
            update.Bind(i, wxString::Format("%d", size));
        update.ExecuteUpdate();
        transaction.Commit();
        return true;
    } catch (const wxSQLite3Exception&) {
        return false;
    }
}

} // namespace

bool StoreApplicationFontSize(wxSQLite3Database& generalBase, int size, bool alsoMaximum)
{
    return StoreFontSize(generalBase,
                         alsoMaximum ? "UPDATE Preferences SET MaxApplicationFontSize=?,ApplicationFontSize=?"
                                     : "UPDATE Preferences SET ApplicationFontSize=?",
                         size);
}

bool StoreListFontSize(wxSQLite3Database& generalBase, int size)
{
    return StoreFontSize(generalBase, "UPDATE Preferences SET ListControlFontSize=?", size);
}

void StoreFutureWarning(wxSQLite3Database& generalBase, bool show)
{
    wxSQLite3Statement update = generalBase.PrepareStatement("UPDATE Preferences SET DisplayFutureTransactionWarning = ?");
    update.Bind(1, wxString(show ? "Y" : "N"));
    update.ExecuteUpdate();
}

wxArrayString ReadCurrencyCodes(wxSQLite3Database& generalBase)
{
    wxArrayString codes;
    wxSQLite3ResultSet rows = generalBase.ExecuteQuery("SELECT Currency FROM Currencies ORDER BY Currency");
    while (rows.NextRow())
        codes.push_back(rows.GetAsString(0));
    return codes;
}

bool CurrencyStored(wxSQLite3Database& generalBase, const wxString& code)
{
    // Both sides go through upper, so "eur" finds a stored "EUR"; SQLite's built-in upper folds
    // ASCII letters only. One row is enough to answer.
    wxSQLite3Statement query = generalBase.PrepareStatement("SELECT 1 FROM Currencies WHERE upper(Currency) = upper(?) LIMIT 1");
    query.Bind(1, code);
    return query.ExecuteQuery().NextRow();
}

void InsertCurrency(wxSQLite3Database& generalBase, const wxString& code)
{
    // Does not look for the code first: CurrencyStored is the check that ignores case, and has to
    // come before the insert if doubles are unwanted.
    wxSQLite3Statement insert = generalBase.PrepareStatement("INSERT INTO Currencies (Currency) VALUES (?)");
    insert.Bind(1, code);
    insert.ExecuteUpdate();
}

void TurnOffPageSetupDialog(wxSQLite3Database& generalBase)
{
    // No transaction is opened here and no WHERE limits the update: every Preferences row takes
    // the 'N', which LoadPreferences then reads as false.
    generalBase.ExecuteUpdate("UPDATE Preferences SET DisplayPageSetupDialog='N'");
}

int ReadPrintFontSize(wxSQLite3Database& generalBase)
{
    wxSQLite3ResultSet row = generalBase.ExecuteQuery("SELECT PrintFontSize FROM Preferences");
    // NULL is tested apart, since GetInt would give 0 for it; a stored 0 is returned as it is, not
    // replaced by 8.
    if (row.NextRow() && !row.IsNull(0))
        return row.GetInt(0);
    return 8;
}
