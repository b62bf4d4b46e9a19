// Screen arithmetic of the main frame: device-independent pixels and the sizes chosen from the width.
#pragma once

#include <wx/string.h>

// Device-independent pixels are 96 to the inch.
constexpr int kStandardDotsPerInch = 96;
constexpr int kNarrowestScreenWidth = 1024;

// physical x 96 / dots per inch; a display that reports no density counts as 96.
int ToDeviceIndependentPixels(int physicalPixels, int dotsPerInch);

struct ScreenSizing {
    bool wideEnough = false; // false below 1024: the program cannot run on this screen
    int baseFontSize = 0;    // points
    int buttonWidth = 0;     // pixels, of the four command buttons
};

// Width of the work area in device-independent pixels -> base font size and button width.
ScreenSizing ChooseScreenSizing(int widthInDeviceIndependentPixels);

// The translated notice shown on a screen narrower than 1024, with the width filled in.
wxString NarrowScreenMessage(int widthInDeviceIndependentPixels);
