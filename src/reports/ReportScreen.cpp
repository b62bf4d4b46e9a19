// Report screen fit inputs read from the display.
#include "reports/ReportScreen.h"

#include "view/ScreenMetrics.h"

// The client size is that of the display's work area. Frame and caption sizes are handed over
// beside it, not subtracted from it here.
ReportScreen MeasureReportScreen()
{
    const wxRect area = ScreenMetrics::WorkArea();
    ReportScreen screen;
    screen.clientWidth = area.GetWidth();
    screen.clientHeight = area.GetHeight();
    screen.frameBorderWidth = ScreenMetrics::GetMetric(wxSYS_FRAMESIZE_X);
    screen.frameBorderHeight = ScreenMetrics::GetMetric(wxSYS_FRAMESIZE_Y);
    screen.captionHeight = ScreenMetrics::GetMetric(wxSYS_CAPTION_Y);
    return screen;
}
