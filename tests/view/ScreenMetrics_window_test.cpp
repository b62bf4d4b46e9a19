// Screen metrics and fonts on the test display: GTK's missing values come back as fixed fallbacks.
#include <gtest/gtest.h>

#include <wx/fontenum.h>

#include "view/ScreenMetrics.h"

namespace {

// A work area narrower than 1024 pixels skips the test; from there on the exact size is required.
// At 96 dots per inch a device-independent pixel equals a screen pixel, so both sizes agree.
TEST(ScreenMetrics, WorkAreaOfTheTestScreen)
{
    const wxRect area = ScreenMetrics::WorkArea();
    if (area.width < 1024)
        GTEST_SKIP() << "checked on the 1280 x 1024 test screen";
    EXPECT_EQ(area, wxRect(0, 0, 1280, 1024));
    EXPECT_EQ(ScreenMetrics::DotsPerInch(), 96);
    EXPECT_EQ(ScreenMetrics::WorkAreaInDeviceIndependentPixels(), wxSize(1280, 1024));
}

// wxWidgets reports a metric it does not know as a negative number. Each metric is therefore
// checked by what this display reports: a negative one must give its fallback, another must pass
// through unchanged, and the value must be above zero in both cases.
TEST(ScreenMetrics, MetricsGtkDoesNotReportGetTheirFallback)
{
    const wxSystemMetric metrics[] = {wxSYS_CAPTION_Y, wxSYS_MENU_Y,   wxSYS_FRAMESIZE_X, wxSYS_FRAMESIZE_Y,
                                      wxSYS_BORDER_X,  wxSYS_EDGE_Y,   wxSYS_SMALLICON_X, wxSYS_WINDOWMIN_X,
                                      wxSYS_ICON_X,    wxSYS_VSCROLL_X, wxSYS_SCREEN_X};
    for (wxSystemMetric metric : metrics) {
        const int reported = wxSystemSettings::GetMetric(metric);
        const int value = ScreenMetrics::GetMetric(metric);
        EXPECT_GT(value, 0) << metric;
        if (reported < 0)
            EXPECT_EQ(value, ScreenMetrics::FallbackMetric(metric)) << metric;
        else
            EXPECT_EQ(value, reported) << metric;
    }
    // Without a window manager GTK knows no caption or menu height.
    EXPECT_EQ(ScreenMetrics::GetMetric(wxSYS_CAPTION_Y), 23);
    EXPECT_EQ(ScreenMetrics::GetMetric(wxSYS_MENU_Y), 20);
}

// Whether Tahoma or Arial is installed varies, so the expected face is chosen by asking the font
// list. Size and weight must be kept in both cases: a missing face changes the face name only.
TEST(ScreenMetrics, MissingFaceFallsBackToTheDefaultSansFace)
{
    const wxFont sans = ScreenMetrics::DefaultSansFont();
    ASSERT_TRUE(sans.IsOk());
    for (const char* face : {"Tahoma", "Arial"}) {
        const wxFont font = ScreenMetrics::FaceFont(face, 12, wxFONTWEIGHT_BOLD);
        ASSERT_TRUE(font.IsOk()) << face;
        EXPECT_EQ(font.GetPointSize(), 12) << face;
        EXPECT_EQ(font.GetWeight(), wxFONTWEIGHT_BOLD) << face;
        if (wxFontEnumerator::IsValidFacename(face))
            EXPECT_EQ(font.GetFaceName(), face);
        else
            EXPECT_EQ(font.GetFaceName(), sans.GetFaceName()) << face;
    }
    // Here an installed face must come back under its own name; without it there is nothing to
    // check.
    if (wxFontEnumerator::IsValidFacename("DejaVu Sans")) {
        EXPECT_EQ(ScreenMetrics::FaceFont("DejaVu Sans", 9).GetFaceName(), "DejaVu Sans");
    }
    EXPECT_EQ(ScreenMetrics::DefaultSansFont(14).GetPointSize(), 14);
}

} // namespace
