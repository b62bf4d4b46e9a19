// What a report is asked for: which report, over which accounts, third parties and categories, and
// how it is shown. The builder only reads it; the window keeps it for the report's life.
#pragma once

#include "reports/report_choice.h"
#include "store/civil_dates.h"

// The exercise's months: from startMonth of startYear to endMonth of endYear.
struct ReportMonths {
    int startMonth = 1;
    int endMonth = 12;
    int startYear = 0;
    int endYear = 0;
};

struct ReportRequest {
    // Which report: the budget report is also a report by category.
    bool byThirdParty = false;
    bool byCategory = false;
    bool budgetMode = false;
    bool showSubcategories = true; // every row of the category rows, or the main categories only

    CivilDate today;   // named in the budget report's title
    int dateOrder = 1; // the preferences' order of that date

    ReportChoice choice; // the accounts, third parties and categories chosen
    ReportMonths months;
};
