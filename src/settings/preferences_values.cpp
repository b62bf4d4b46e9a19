// The checks and writes behind the Preferences dialog and command.
#include "settings/preferences_values.h"

#include <wx/intl.h>
#include <wx/wxsqlite3.h>

#include <climits>

#include "refdata/instrument_edit.h"
#include "refdata/principal_currency.h"
#include "store/preferences.h"
#include "store/base_transaction.h"
#include "store/base_error.h"

namespace {

// Digits only, at most INT_MAX.
bool IsDayCount(const wxString& text, long& value)
{
    if (text.empty())
        return false;
    // ToLong alone would also take a sign or leading blanks, so "+5" and " 5" have to be stopped
    // here; "007" passes and gives 7.
    for (const wxUniChar c : text)
        if (c < '0' || c > '9')
            return false;
    // The bound matters where long is wider than int: "2147483648" converts there but is refused,
    // which keeps a caller's cast to int exact. The value counts only when the result is true.
    return text.ToLong(&value) && value <= INT_MAX;
}

} // namespace

// The text is parsed before the date is worked out, so the cast sees only 0 to INT_MAX.
bool DaysInAdvanceAccepted(const wxString& text, const CivilDate& today)
{
    if (text.empty())
        return true;
    long value = 0;
    // Past 9999-12-31 the cut-off cannot be written: it would not be known.
    return IsDayCount(text, value) && CutoffFor(today, static_cast<int>(value)).IsKnown();
}

// Today's date plays no part here: a number whose cut-off lies too far ahead is returned like any
// other, and DaysInAdvanceAccepted is the check that refuses it.
wxString DaysInAdvanceSetting(const wxString& fieldText, bool endOfMonth, const wxString& previous)
{
    // The box outranks the field: with "30" typed and the box ticked the setting is still "-1".
    if (endOfMonth)
        return "-1";
    long value = 0;
    // Formatting the parsed number again drops leading zeros, so "007" is handed back as "7".
    if (IsDayCount(fieldText, value))
        return wxString::Format("%ld", value);
    return previous;
}

int SteppedPrintFontSize(int size, int step)
{
    const int next = size + step;
    // A step that would pass the limit is dropped, not shortened: with a limit of 8, a step of -2
    // from 9 stays at 9. Steps up are not checked, so a size already below the limit can still
    // grow.
    if (step < 0 && next < kSmallestFontSize)
        return size;
    return next;
}

bool ReadDialogPreferences(wxSQLite3Database& generalBase, DialogPreferences& values)
{
    wxSQLite3ResultSet row = generalBase.ExecuteQuery(
        "SELECT SeparatorComma, DateYYYYMMDD, PrintFontSize, DisplayFutureTransactionWarning, DisplayTotalsToDate, "
        "PrincipalCurrency FROM Preferences");
    // Without a row the caller's values are left untouched.
    if (!row.NextRow())
        return false;
    values.separatorComma = row.GetAsString(0) == "Y";
    // Columns count from 0 in the order of the SELECT; the second argument is what a NULL column
    // yields.
    values.dateFormat = row.GetInt(1, 0);
    values.printFontSize = row.GetInt(2, 8);
    values.futureDateWarning = row.GetAsString(3) == "Y";
    values.displayTotalsToDate = row.GetAsString(4) == "Y";
    values.principalCurrency = row.GetAsString(5);
    return true;
}

CurrencyAddition AddTypedCurrency(wxSQLite3Database& generalBase, const wxString& typed, const wxArrayString& listed,
                             wxString& error)
{
    if (typed.length() != 3)
        return CurrencyAddition::Ignored;
    const wxString code = typed.Upper();
    // The comparison ignores case, so "eur" finds a listed "Eur". It looks at the list passed in,
    // not at the base.
    for (const wxString& known : listed)
        if (known.CmpNoCase(code) == 0)
            return CurrencyAddition::AlreadyListed;
    const BaseOutcome added = AddCurrency(generalBase, code);
    if (!added) {
        error = BaseFailureText(wxString::Format(_("The currency %s cannot be added to the base."), code), added.Failure());
        return CurrencyAddition::Failed;
    }
    return CurrencyAddition::Added;
}

bool StoreFutureDateWarning(wxSQLite3Database& generalBase, bool display, wxString& error)
{
    // Commit comes last in the block, so an exception from an earlier step skips it and ends as
    // false with the text in error.
    try {
        BaseTransaction transaction(generalBase);
        StoreFutureWarning(generalBase, display);
        transaction.Commit();
    } catch (const wxSQLite3Exception& e) {
        error = DescribeBaseError(e);
        return false;
    }
    return true;
}

bool StorePreferencesRow(wxSQLite3Database& generalBase, const PreferencesRowValues& values, wxString& error)
{
    // ReadDialogPreferences compares with exactly "Y", so the flags must be written in this form.
    const auto flag = [](bool on) { return wxString(on ? "Y" : "N"); };
    try {
        BaseTransaction transaction(generalBase);
        // DisplayFutureTransactionWarning is not among the columns, since StoreFutureDateWarning
        // writes it separately. There is no WHERE, so the values go to every row of the table.
        wxSQLite3Statement update = generalBase.PrepareStatement(
            "UPDATE Preferences SET SeparatorComma = ?, DateYYYYMMDD = ?, DaysInAdvance = ?, "
            "DisplayAntiVirusMessage = ?, DisplayPageSetupDialog = ?, ListControlFontSize = ?, "
            "PrintFontSize = ?, DisplayTotalsToDate = ?, PrincipalCurrency = ?, CardPaymentSystem = ?, "
            "CategorieCotisation = ?");
        // Parameters count from 1 in the order of the question marks; a column added to the
        // statement shifts the numbers after it.
        update.Bind(1, flag(values.separatorComma));
        update.Bind(2, wxString::Format("%d", values.dateFormat));
        update.Bind(3, values.daysInAdvance);
        update.Bind(4, flag(values.displayAntiVirusMessage));
        update.Bind(5, flag(values.displayPageSetupDialog));
        update.Bind(6, wxString::Format("%d", values.listFontSize));
        update.Bind(7, wxString::Format("%d", values.printFontSize));
        update.Bind(8, flag(values.displayTotalsToDate));
        update.Bind(9, values.principalCurrency);
        update.Bind(10, values.cardPaymentSystem);
        update.Bind(11, values.membershipCategory);
        update.ExecuteUpdate();
        transaction.Commit();
    } catch (const wxSQLite3Exception& e) {
        error = DescribeBaseError(e);
        return false;
    }
    return true;
}

namespace {

// The statement must hold one parameter, which receives the name.
bool RowExists(wxSQLite3Database& base, const char* sql, const wxString& name)
{
    wxSQLite3Statement select = base.PrepareStatement(sql);
    select.Bind(1, name);
    wxSQLite3ResultSet rows = select.ExecuteQuery();
    return rows.NextRow();
}

} // namespace

CardSystemChange AddCardPaymentSystem(wxSQLite3Database& annualBase, const wxString& previous, const wxString& name,
                                      wxString& error)
{
    // Tested before the empty name, so a system that was empty and stays empty is Unchanged, not
    // Emptied.
    if (name == previous)
        return CardSystemChange::Unchanged;
    if (name.empty())
        return CardSystemChange::Emptied;
    bool added = false;
    try {
        BaseTransaction transaction(annualBase);
        if (!InstrumentExists(annualBase, name)) {
            wxSQLite3Statement insert = annualBase.PrepareStatement(
                "INSERT INTO Instruments (Instrument,Sens,Display,Checking,\"Checking Pro\",\"Life Insurance\","
                "Savings,Stocks,Loan) VALUES (?,'D','Y','Y','Y','N','N','N','N')");
            insert.Bind(1, name);
            insert.ExecuteUpdate();
            added = true;
        }
        // Checked apart from the instrument: if only the term is missing, only the term is
        // inserted and the result is still Added.
        if (!RowExists(annualBase, "SELECT 1 FROM DBTerms WHERE en = ?", name)) {
            wxSQLite3Statement insert = annualBase.PrepareStatement("INSERT INTO DBTerms (en, fr) VALUES (?, ?)");
            insert.Bind(1, name);
            // Both languages get the same text, so the name reads alike in either.
            insert.Bind(2, name);
            insert.ExecuteUpdate();
            added = true;
        }
        // One commit covers both inserts: if the term's insert throws, the instrument's is not
        // committed either.
        transaction.Commit();
    } catch (const wxSQLite3Exception& e) {
        error = DescribeBaseError(e);
        return CardSystemChange::Failed;
    }
    return added ? CardSystemChange::Added : CardSystemChange::Kept;
}

DisplayCutoff CutoffForSetting(const CivilDate& today, const wxString& daysInAdvance)
{
    long days = 0;
    // Text that is no number, and anything below -1, counts as 0 days: "abc" and "-5" both give 0,
    // while "-1" goes through to CutoffFor.
    if (!daysInAdvance.ToLong(&days) || days < -1)
        days = 0;
    return CutoffFor(today, static_cast<int>(days));
}
