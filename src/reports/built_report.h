// A built report: its titles, month columns, rows, totals and budget lines, and its table's measures.
#pragma once

#include <array>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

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
    int gap = 10;
    int visibleRows = 0;
    int visibleColumns = 0;
};

// What the builder makes of a request: the report's titles, its columns, its figures and the measures
// of its table. Read by the report window, its table and the drill-down.
struct BuiltReport {
    wxString accountsTitle; // what the chosen accounts are called
    wxString title;
    bool hasData = false;

    ReportColumns exercise;
    ReportCategoryFigures categories;
    ReportThirdPartyFigures parties;
    ReportBudgetLines budget;
    ReportTableMetrics table;
};
