// Column widths and row height of the report grids, from text extents measured in the dialog font.
#include "reports/report_measures.h"

#include <algorithm>

#include <wx/translation.h>

ReportMeasures MeasureReportColumns(const wxArrayString& categories, const wxArrayString& thirdParties,
                                    int screenWidth, const TextMeasure& measure)
{
    ReportMeasures result;

    // A "main:sub" category is drawn on two lines in the reports, so each part is measured alone.
    int widest = 0;
    const wxString allAccounts = wxGetTranslation("All accounts");
    for (const wxString& category : categories) {
        const int colon = category.Find(':');
        if (colon != wxNOT_FOUND) {
            widest = std::max(widest, measure(category.Left(colon + 1)).width);
            widest = std::max(widest, measure(category.Mid(colon + 1)).width);
        } else {
            widest = std::max(widest, measure(category).width);
        }
        widest = std::max(widest, measure(allAccounts).width);
    }
    result.categoryColumnWidth = widest + widest / 5;

    const TextExtent december = measure(wxGetTranslation("December"));
    result.reportRowHeight = december.height + 5;
    result.monthColumnWidth = (screenWidth - result.categoryColumnWidth) / kReportValueColumns;

    int widestThirdParty = 0;
    for (const wxString& name : thirdParties)
        widestThirdParty = std::max(widestThirdParty, measure(name).width);
    result.thirdPartyColumnWidth = widestThirdParty + 10;
    return result;
}
