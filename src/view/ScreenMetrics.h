// What the program asks of the screen: work area, density, system metrics and fonts, with fallbacks
// for the values GTK does not report.
#pragma once

#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/settings.h>
#include <wx/string.h>

namespace ScreenMetrics {

// The primary display's work area (screen minus panels) in the toolkit's pixels; the whole screen
// when no work area is reported.
wxRect WorkArea();

// Dots per inch of the primary display as the desktop scales it (96 at 100 %, 144 at 150 %).
int DotsPerInch();

// The work area in device-independent pixels (96 to the inch).
wxSize WorkAreaInDeviceIndependentPixels();

// wxSystemSettings::GetMetric, with a fixed value where GTK answers -1 (frame, caption, menu sizes).
int GetMetric(wxSystemMetric metric, const wxWindow* window = nullptr);

// The value GetMetric falls back to for a metric GTK does not report.
int FallbackMetric(wxSystemMetric metric);

// A font of the given face and size; a face that is not installed gives the default sans face.
wxFont FaceFont(const wxString& faceName, int pointSize, wxFontWeight weight = wxFONTWEIGHT_NORMAL);

// The desktop's default sans font at the given size (its own size when pointSize <= 0).
wxFont DefaultSansFont(int pointSize = 0);

} // namespace ScreenMetrics
