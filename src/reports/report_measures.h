// Column widths and row height of the report grids, from text extents measured in the dialog font.
#pragma once

#include <functional>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "reports/built_report.h"
#include "reports/report_request.h"

struct TextExtent {
    int width = 0;
    int height = 0;
};
// Measures one text as it will be drawn; the window supplies it from a device context.
using TextMeasure = std::function<TextExtent(const wxString&)>;

struct ReportMeasures {
    int categoryColumnWidth = 0;
    int monthColumnWidth = 0;   // each of 17 equal value columns sharing the rest of the width
    int reportRowHeight = 0;
    int thirdPartyColumnWidth = 0;
};

constexpr int kReportValueColumns = 17;

ReportMeasures MeasureReportColumns(const wxArrayString& categories, const wxArrayString& thirdParties,
                                    int screenWidth, const TextMeasure& measure);

// The texts of a built report's figures that may take the most room in its cells: the largest and
// smallest figure of each kind, the running balances from the opening balance included. Amount
// cells hold the first list; the budget columns, whole units, the second. A running balance past what
// the books hold is refused with MoneyOverflow.
struct ReportFigureTexts {
    wxArrayString amounts;
    wxArrayString budget;
};
ReportFigureTexts ReportWidestFigures(const BuiltReport& report, Money openingBalance, bool comma);

// The widths a report table's own texts need, measured as drawn: the headings over the cells, the
// budget columns' headings, the opening balance, the row names as shown, "Totals", the running
// balances' label and the hint over the name column (legend: the hint's smaller font). Each stays
// within its column, two blanks apart from its neighbours. Never narrower than the widths given.
struct ReportTextWidths {
    int columnWidth = 0;       // W
    int labelColumnWidth = 0;  // L
    int budgetColumnWidth = 0; // d, when more than nine tenths of W
};
ReportTextWidths ReportWidthsForTexts(const ReportRequest& request, const BuiltReport& report,
                                      const wxArrayString& monthNames, const wxString& indent, Money openingBalance, bool comma,
                                      const ReportTextWidths& given, const TextMeasure& measure,
                                      const TextMeasure& legend);
