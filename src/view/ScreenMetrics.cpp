// What the program asks of the screen: work area, density, system metrics and fonts, with fallbacks
// for the values GTK does not report.
#include "view/ScreenMetrics.h"

#include <cmath>

#include <wx/display.h>
#include <wx/fontenum.h>

#include "view/screen_sizing.h"

namespace ScreenMetrics {

wxRect WorkArea()
{
    if (wxDisplay::GetCount() > 0) {
        const wxDisplay display(0u);
        wxRect area = display.GetClientArea();
        if (area.width > 0 && area.height > 0)
            return area;
        area = display.GetGeometry();
        if (area.width > 0 && area.height > 0)
            return area;
    }
    const wxSize size = wxGetDisplaySize();
    return wxRect(0, 0, size.x, size.y);
}

int DotsPerInch()
{
    // GTK lays windows out in its own scaled pixels; the scale factor is what Windows calls the
    // display's DPI over 96. The physical density (GetPPI) comes from the monitor's reported
    // millimetres and is not what sizes the desktop.
    if (wxDisplay::GetCount() == 0)
        return kStandardDotsPerInch;
    const double scale = wxDisplay(0u).GetScaleFactor();
    if (!(scale > 0))
        return kStandardDotsPerInch;
    return static_cast<int>(std::lround(scale * kStandardDotsPerInch));
}

wxSize WorkAreaInDeviceIndependentPixels()
{
    // GTK already gives the work area in scaled pixels; the physical size is that times the scale.
    const wxRect area = WorkArea();
    const int dpi = DotsPerInch();
    const int physicalWidth = static_cast<int>(static_cast<long long>(area.width) * dpi / kStandardDotsPerInch);
    const int physicalHeight = static_cast<int>(static_cast<long long>(area.height) * dpi / kStandardDotsPerInch);
    return wxSize(ToDeviceIndependentPixels(physicalWidth, dpi), ToDeviceIndependentPixels(physicalHeight, dpi));
}

int FallbackMetric(wxSystemMetric metric)
{
    // The sizes a standard desktop uses at 96 dots per inch.
    switch (metric) {
    case wxSYS_BORDER_X:
    case wxSYS_BORDER_Y:
        return 1;
    case wxSYS_EDGE_X:
    case wxSYS_EDGE_Y:
        return 2;
    case wxSYS_FRAMESIZE_X:
    case wxSYS_FRAMESIZE_Y:
        return 4;
    case wxSYS_CURSOR_X:
    case wxSYS_CURSOR_Y:
    case wxSYS_ICON_X:
    case wxSYS_ICON_Y:
        return 32;
    case wxSYS_SMALLICON_X:
    case wxSYS_SMALLICON_Y:
        return 16;
    case wxSYS_HSCROLL_Y:
    case wxSYS_VSCROLL_X:
    case wxSYS_HSCROLL_ARROW_X:
    case wxSYS_HSCROLL_ARROW_Y:
    case wxSYS_VSCROLL_ARROW_X:
    case wxSYS_VSCROLL_ARROW_Y:
    case wxSYS_HTHUMB_X:
    case wxSYS_VTHUMB_Y:
        return 17;
    case wxSYS_DCLICK_X:
    case wxSYS_DCLICK_Y:
    case wxSYS_DRAG_X:
    case wxSYS_DRAG_Y:
        return 4;
    case wxSYS_ICONSPACING_X:
    case wxSYS_ICONSPACING_Y:
        return 75;
    case wxSYS_WINDOWMIN_X:
        return 136;
    case wxSYS_WINDOWMIN_Y:
        return 39;
    case wxSYS_CAPTION_Y:
        return 23;
    case wxSYS_MENU_Y:
        return 20;
    case wxSYS_SCREEN_X:
        return wxGetDisplaySize().x;
    case wxSYS_SCREEN_Y:
        return wxGetDisplaySize().y;
    case wxSYS_DCLICK_MSEC:
        return 500;
    case wxSYS_CARET_ON_MSEC:
    case wxSYS_CARET_OFF_MSEC:
        return 500;
    case wxSYS_CARET_TIMEOUT_MSEC:
        return 0;
    default:
        return 0;
    }
}

int GetMetric(wxSystemMetric metric, const wxWindow* window)
{
    const int value = wxSystemSettings::GetMetric(metric, window);
    return value >= 0 ? value : FallbackMetric(metric);
}

wxFont DefaultSansFont(int pointSize)
{
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    if (!font.IsOk())
        font = wxFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS));
    if (pointSize > 0)
        font.SetPointSize(pointSize);
    return font;
}

wxFont FaceFont(const wxString& faceName, int pointSize, wxFontWeight weight)
{
    wxFont font = DefaultSansFont(pointSize);
    // Asking fontconfig for a missing face would silently pick some substitute; the default sans
    // face is the known one.
    if (!faceName.empty() && wxFontEnumerator::IsValidFacename(faceName))
        font.SetFaceName(faceName);
    font.SetWeight(weight);
    return font;
}

} // namespace ScreenMetrics
