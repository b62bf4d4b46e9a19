// The list behind an amount of a report table: its query with bound values, its period and the
// parts of its heading.
#pragma once

#include <optional>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "reports/built_report.h"
#include "reports/report_request.h"
#include "store/date_period.h"

class wxSQLite3Database;
class wxSQLite3Statement;

struct ReportDrillDown {
    // The columns the list reads (kFillColumns) of "Mouvements WHERE ...", with a '?' for every value,
    // and the values in order.
    wxString sql;
    wxArrayString values;
    // A month or the whole exercise, its first and last days.
    DatePeriod period;
    int slot = 0;      // the month slot, 0 for the whole exercise
    wxString yearText; // the month's year; the current year for the whole exercise
    bool byThirdParty = false;
    bool budgetMode = false;
    wxString modeTitle;      // "Details by category" or "Details by third-party"
    wxString rowName;        // the category or the third party of the row
    wxString headerTemplate; // "Transactions for '<row>' during $ ?"
    wxString monthName;      // what "$" becomes
    wxString accountLabel;   // the accounts' name; empty when the report covers all accounts
    ReportSelection accounts;
    wxString heading; // the heading as the list shows it
    wxString table = "Mouvements";
};

// The drill-down of the shown row at index row over month slot (0: the whole exercise); none for
// a row the table does not show. currentYear is the calendar year of today, as text.
std::optional<ReportDrillDown> BuildReportDrillDown(const ReportRequest& request, const BuiltReport& report, int row,
                                                    int slot, const wxString& currentYear);

// The heading of a list over a template: "$" the month name, "?" the accounts ("for account '...'",
// or "for all accounts" when the report covers every account).
wxString ReportDetailHeading(const wxString& headerTemplate, const wxString& monthName, const ReportSelection& accounts,
                             const wxString& accountLabel);

// The drill-down's statement on db with its values bound, ready to run.
wxSQLite3Statement PrepareDrillDown(wxSQLite3Database& db, const ReportDrillDown& drillDown);

// True when the drill-down's query finds at least one transaction.
bool DrillDownHasRows(wxSQLite3Database& db, const ReportDrillDown& drillDown);
