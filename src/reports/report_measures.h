// Column widths and row height of the report grids, from text extents measured in the dialog font.
#pragma once

#include <cstdint>
#include <functional>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "reports/report_state.h"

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
// cells hold the first list; the budget columns, whole units, the second.
struct ReportFigureTexts {
    wxArrayString amounts;
    wxArrayString budget;
};
ReportFigureTexts ReportWidestFigures(const ReportState& state, int64_t openingBalance, bool comma);
