// Exercise months.
#include "refdata/fiscal_year.h"
#include "store/base_transaction.h"

#include <wx/wxsqlite3.h>

// The caller passes a month from 1 to 12, as nothing here checks it. January is singled out
// because 1 - 1 would give 0, which is no month.
int FiscalYearEndMonth(int startMonth)
{
    return startMonth == 1 ? 12 : startMonth - 1;
}

bool ReadExerciseMonths(wxSQLite3Database& generalBase, int& startMonth, int& endMonth)
{
    wxSQLite3ResultSet row =
        generalBase.ExecuteQuery("SELECT MonthStartOfExercise, MonthEndOfExercise FROM ExerciseDates");
    // With an empty table the function returns before it touches startMonth or endMonth, so the
    // caller's values stay as they were.
    if (!row.NextRow())
        return false;
    startMonth = row.GetInt(0);
    endMonth = row.GetInt(1);
    return true;
}

bool StoreExerciseMonths(wxSQLite3Database& generalBase, int startMonth, int endMonth)
{
    // Checked before the transaction opens, so a month outside 1-12 never reaches the base.
    if (startMonth < 1 || startMonth > 12 || endMonth < 1 || endMonth > 12)
        return false;
    try {
        // An immediate transaction so that two writers cannot both find the table empty.
        BaseTransaction transaction(generalBase, WXSQLITE_TRANSACTION_IMMEDIATE);
        // The SELECT yields its one row only while ExerciseDates is empty. Otherwise nothing is
        // inserted, yet the function still commits and returns true, so true does not mean that
        // these very months are the stored ones.
        wxSQLite3Statement insert = generalBase.PrepareStatement(
            "INSERT INTO ExerciseDates (MonthStartOfExercise,MonthEndOfExercise) SELECT ?,? "
            "WHERE NOT EXISTS (SELECT 1 FROM ExerciseDates)");
        insert.Bind(1, wxString::Format("%ld", static_cast<long>(startMonth)));
        insert.Bind(2, wxString::Format("%ld", static_cast<long>(endMonth)));
        insert.ExecuteUpdate();
        transaction.Commit();
        return true;
    } catch (const wxSQLite3Exception&) {
        return false;
    }
}
