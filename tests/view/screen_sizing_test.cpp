// Screen-width rule, device-independent pixels and the narrow-screen notice.
#include <gtest/gtest.h>

#include "view/screen_sizing.h"

namespace {

// The widths sit on both sides of each limit, 1023 and 1024, 1366 and 1367, 1919 and 1920, so a
// limit moved by one pixel fails here. Below 1024 both sizes stay 0.
TEST(ScreenSizing, WidthChoosesFontSizeAndButtonWidth)
{
    struct Case {
        int width;
        bool wideEnough;
        int fontSize;
        int buttonWidth;
    };
    const Case cases[] = {
        {0, false, 0, 0},       {1000, false, 0, 0},  {1023, false, 0, 0}, {1024, true, 9, 50},
        {1280, true, 9, 50},    {1366, true, 9, 50},  {1367, true, 10, 70}, {1919, true, 10, 70},
        {1920, true, 11, 100},  {3840, true, 11, 100},
    };
    for (const Case& c : cases) {
        const ScreenSizing sizing = ChooseScreenSizing(c.width);
        EXPECT_EQ(sizing.wideEnough, c.wideEnough) << c.width;
        EXPECT_EQ(sizing.baseFontSize, c.fontSize) << c.width;
        EXPECT_EQ(sizing.buttonWidth, c.buttonWidth) << c.width;
    }
}

TEST(ScreenSizing, PhysicalPixelsToDeviceIndependentPixels)
{
    // The expected value is physical * 96 / dpi with the fraction dropped: 1536 * 96 / 120 =
    // 1228.8 gives 1228. A zero or negative density counts as 96, which leaves the width as it is.
    struct Case {
        int physical;
        int dpi;
        int expected;
    };
    const Case cases[] = {
        {1920, 96, 1920},
        {1920, 144, 1280}, // 150 %: a 1920-pixel screen counts as 1280
        {2560, 192, 1280}, // 200 %
        {1536, 120, 1228}, // 125 %
        {1000, 0, 1000},   // no density reported: 96
        {1000, -1, 1000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToDeviceIndependentPixels(c.physical, c.dpi), c.expected) << c.physical << " at " << c.dpi;
    // A 150 % display of 1920 pixels falls in the smallest font band.
    EXPECT_EQ(ChooseScreenSizing(ToDeviceIndependentPixels(1920, 144)).baseFontSize, 9);
}

TEST(ScreenSizing, NarrowScreenMessageNamesTheWidth)
{
    EXPECT_EQ(NarrowScreenMessage(1000),
              "This program requires a screen with a width of at least 1024 pixels; your screen is 1000 pixels wide");
    // 1023 is the widest screen still refused, so the notice must show the measured width and not
    // the limit of 1024 it also names.
    EXPECT_TRUE(NarrowScreenMessage(1023).EndsWith("your screen is 1023 pixels wide"));
}

} // namespace
