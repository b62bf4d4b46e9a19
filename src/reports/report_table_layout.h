// Where things are in a report table: sizes per report mode, the cell under a click, the row of a
// click in the exercise column, the visible range, the month headings and the level of details.
#pragma once

#include <optional>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "reports/built_report.h"
#include "reports/report_request.h"

// The sizes of a report table, in pixels.
struct ReportTableLayout {
    int columnWidth = 0;       // W: one cell column
    int rowHeight = 0;         // H
    int labelColumnWidth = 0;  // L: the name column of the row labels
    int budgetColumnWidth = 0; // d = 9W/10
    int cornerWidth = 0;       // R: row labels and corner
    int cornerHeight = 0;      // K: column labels and corner
    int scrollUnitX = 0;       // one month
    int boxTop = 0;            // top of the totals boxes in the column labels and the corner
};

// The sizes for the report the request names; also copies W, H, R and K into the report's table
// measures, which fit it to the screen. A budget column is nine tenths of a cell, or the width
// given when more (its heading may need more).
ReportTableLayout LayoutReportTable(const ReportRequest& request, BuiltReport& report, int columnWidth, int rowHeight,
                                    int rowLabelWidth, int budgetColumnWidth = 0);

// "Jan-Dec", then "January" to "December", translated: index = month slot.
wxArrayString ReportMonthNames();
// The name of a month slot; the exercise's (slot 0) is "Jan-Dec" for a calendar exercise and
// made of its first and last months for another.
wxString ReportSlotName(const BuiltReport& report, const wxArrayString& monthNames, int slot);

// The year a month slot falls in: the end year up to the end month, the start year after it.
int ReportYearOfSlot(const BuiltReport& report, int slot);

// The heading of month column k (0 for the first): the month's name for a January-to-December
// exercise, else its first four letters and the year's last two digits.
wxString ReportColumnHeading(const BuiltReport& report, const wxArrayString& monthNames, int column);

// A month cell of the canvas: the row shown and the month slot.
struct ReportCell {
    int row = 0;
    int slot = 0;
};

// The cell at a position of the whole table (the click plus the scroll offset); none right of the
// last column, on or below the totals row, on the third-party "Totals" row, or left of or above
// the table.
std::optional<ReportCell> ReportCellAt(const ReportRequest& request, const BuiltReport& report,
                                       const ReportTableLayout& layout, int x, int y);

// A row's name as the row labels write it: a sub-category ("main:sub") as the indent and its part
// after the colon.
wxString ReportRowText(const wxString& name, const wxString& indent);

// The name of the row shown at index row (category, budget line or third party).
wxString ReportShownRowName(const ReportRequest& request, const BuiltReport& report, int row);

// The amount drawn in a cell: not zero when a month cell of that row shows an amount (in a report
// by third party, its debit or its credit).
bool ReportCellHasAmount(const ReportRequest& request, const BuiltReport& report, int row, int slot);

// What a release on the row labels at a position of the whole label column means.
struct ReportLabelClick {
    enum class Kind { Nothing, LevelOfDetails, ExerciseRow };
    Kind kind = Kind::Nothing;
    int row = 0; // the shown row, for ExerciseRow
};
ReportLabelClick ReportLabelClickAt(const ReportRequest& request, const BuiltReport& report,
                                    const ReportTableLayout& layout, int x, int y);

// Switches between every row and the main categories only (category and budget reports): the
// request's level of details, and the rows the report shows.
void ToggleReportDetails(ReportRequest& request, BuiltReport& report);

// The cell columns and rows a viewport of the canvas shows, from its top-left corner in the whole
// table: [firstColumn, endColumn) and [firstRow, endRow), within the report.
struct ReportVisibleCells {
    int firstColumn = 0;
    int endColumn = 0;
    int firstRow = 0;
    int endRow = 0;
};
ReportVisibleCells ReportVisibleRange(const BuiltReport& report, const ReportTableLayout& layout, int left, int top,
                                      int width, int height);
