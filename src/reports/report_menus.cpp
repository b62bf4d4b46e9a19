// Which report and budget menu items the content of an annual base allows.
#include "reports/report_menus.h"

#include <optional>

#include <wx/filename.h>
#include <wx/wxsqlite3.h>

#include "store/date_period.h"
#include "store/reference_lists.h"

namespace {

// Derives the menu states from what the bases hold. ComputeReportMenus first settles whether
// reports are allowed, looking into the previous base only when the displayed one has no
// transaction and the exercise is not January to December. It then sets the items in order, later
// tests overriding earlier ones; an item left unset keeps its state.
bool HasRow(wxSQLite3Database& db, const char* sql)
{
    return db.ExecuteScalar(sql) != 0;
}

} // namespace

ReportMenuStates ComputeReportMenus(wxSQLite3Database& base, int startMonth, int endMonth, int todayYear,
                                    const wxString& previousBaseFile)
{
    ReportMenuStates states;
    const int accounts = AccountCount(base);
    const bool previousExists = !previousBaseFile.empty() && wxFileName::FileExists(previousBaseFile);
    bool reportsAllowed = false;
    if (HasRow(base, "SELECT EXISTS (SELECT 1 FROM Mouvements)") || (startMonth == 1 && endMonth == 12)) {
        reportsAllowed = true;
    } else {
        // Returns before any item is given a value.
        if (!previousExists) {
            states.incoherent = true;
            return states;
        }
        // The new exercise's transactions may still sit in the previous base, after the bound.
        wxSQLite3Database previous;
        previous.Open(previousBaseFile, wxEmptyString, WXSQLITE_OPEN_READONLY);
        // From the new exercise's first day on, open after it.
        const PeriodCondition days =
            BindPeriod(DatePeriod{CivilDate{todayYear, startMonth, 1}, std::nullopt}, "DateOperation");
        wxSQLite3Statement query =
            previous.PrepareStatement("SELECT EXISTS (SELECT 1 FROM Mouvements WHERE " + days.sql + ")");
        query.Bind(1, days.values.at(0));
        wxSQLite3ResultSet found = query.ExecuteQuery();
        reportsAllowed = found.NextRow() && found.GetInt(0) != 0;
        // Result and statement are released before their connection closes.
        found.Finalize();
        query.Finalize();
        previous.Close();
        if (!reportsAllowed)
            states.budgetReport = false;
    }
    states.byCategory = reportsAllowed;
    states.byThirdParty = reportsAllowed;
    if (reportsAllowed)
        states.global = true;
    // Comes after the line that allows it, so fewer than two accounts wins.
    if (accounts < 2)
        states.global = false;
    if (!previousExists)
        states.budgetFromLastYear = false;
    if (!HasRow(base, "SELECT EXISTS (SELECT 1 FROM Budget)")) {
        states.budgetReport = false;
        states.modifyBudget = false;
    } else {
        // Without reports the false set above stands, even with a budget.
        if (reportsAllowed)
            states.budgetReport = true;
        states.modifyBudget = true;
    }
    return states;
}
