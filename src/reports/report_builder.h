// Builds the figures of a report by category, by third party or by budget from an annual base.
#pragma once

#include <wx/string.h>

#include "reports/built_report.h"
#include "reports/report_request.h"

class wxSQLite3Database;

enum class ReportBuildOutcome { Built, NoData, Failed };

struct ReportBuildResult {
    ReportBuildOutcome outcome = ReportBuildOutcome::NoData;
    wxString error; // Failed: what went wrong, for the user
};

// Builds into report the report the request names, over its choice and its exercise's months.
// NoData: nothing to show ("No data to display"). Failed: the base refused a query, or a sum passed
// what the books hold (MoneyOverflow's message); the report is then not to be shown.
ReportBuildResult BuildReport(const ReportRequest& request, wxSQLite3Database& db, BuiltReport& report);

// The screen-dependent figures the window measures.
struct ReportScreen {
    int clientWidth = 0;  // the display's client area
    int clientHeight = 0;
    int frameBorderWidth = 0;
    int frameBorderHeight = 0;
    int captionHeight = 0;
};

// How many rows and columns of the built report fit on the screen.
void FitReportToScreen(const ReportRequest& request, BuiltReport& report, const ReportScreen& screen);

// The categories every report but the budget and one-category reports leaves out, in the
// interface language: the translated bookkeeping categories, then the stored English ones.
wxArrayString ExcludedReportCategories();
