// The figures of the open report: rows, month slots, totals and budget lines, filled by BuildReport
// and read by the report window, its table and the drill-down. One instance per report window.
#pragma once

#include <array>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "reports/report_choice.h"
#include "store/civil_dates.h"
#include "store/money.h"

// Slot 0 is the exercise total, slots 1 to 12 the calendar months.
constexpr int kReportSlots = 13;
using ReportSlotAmounts = std::array<std::vector<Money>, kReportSlots>;
using ReportSlotTotals = std::array<Money, kReportSlots>;

// The months the report covers and how they fall into columns.
struct ReportColumns {
    int startMonth = 1, endMonth = 12;
    int startYearNumber = 0, endYearNumber = 0;
    bool calendarExercise = true;
    std::vector<int> monthOfColumn; // column -> month slot; entry 0 is slot 0
    int monthCount = 12;
    int monthColumns = 12;
    int columnCount = 0;
    int cellsPerMonth = 1;
};

// Report by category and budget report.
struct ReportCategoryFigures {
    wxArrayString rowLabels;
    wxArrayString mainCategories;
    ReportSlotAmounts rowAmounts;          // credits positive
    ReportSlotAmounts mainCategoryAmounts; // slot 0 not computed
    ReportSlotTotals columnTotals{};
    int groupRow = -1;                     // the group's own row when a category group was chosen
    int rowCount = 0;
};

// Report by third party.
struct ReportThirdPartyFigures {
    wxArrayString thirdParties; // sorted, then "Totals"
    ReportSlotAmounts debitAmounts;
    ReportSlotAmounts creditAmounts;
    ReportSlotTotals debitTotals{};
    ReportSlotTotals creditTotals{};
};

// Budget lines, whole units (Money rounded to the unit); line i is row i of the category rows.
struct ReportBudgetLines {
    wxArrayString rows;
    wxArrayString mainCategories;
    std::vector<Money> amounts;
    std::vector<Money> margins;
    std::vector<Money> exercise; // each line's figure of the exercise, rounded to whole units
    Money exerciseTotal;         // the sum of the main lines shown
    Money receiptTotal;
    Money expenditureTotal;
    Money marginTotal;
};

// What the table measured and how much of it fits on screen.
struct ReportTableMetrics {
    int columnWidth = 0;
    int rowHeight = 0;
    int cornerWidth = 0;
    int cornerHeight = 0;
    std::array<std::vector<unsigned char>, kReportSlots> cellMarks;
    int gap = 10;
    int visibleRows = 0;
    int visibleColumns = 0;
    int thirdPartyLabelOffset = 0;
    int categoryLabelOffset = 24;
    int budgetLabelOffset = 40;
};

struct ReportState {
    // Which report: the budget report is also a report by category.
    bool byThirdParty = false;
    bool byCategory = false;
    bool budgetMode = false;
    bool showSubcategories = true; // every row of the category rows, or the main categories only

    // Set by the window before the build.
    CivilDate today;   // named in the budget report's title
    int dateOrder = 1; // the preferences' order of that date

    // The choice the report was built from, and what it is called.
    ReportChoice choice;
    wxString accountsTitle;
    wxString title;
    bool hasData = false;

    ReportColumns exercise;
    ReportCategoryFigures categories;
    ReportThirdPartyFigures parties;
    ReportBudgetLines budget;
    ReportTableMetrics table;
};
