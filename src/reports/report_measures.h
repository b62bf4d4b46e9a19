// Column widths and row height of the report grids, from text extents measured in the dialog font.
#pragma once

#include <functional>

#include <wx/arrstr.h>
#include <wx/string.h>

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
