// Screen arithmetic of the main frame: device-independent pixels and the sizes chosen from the width.
#include "view/screen_sizing.h"

#include <wx/translation.h>

int ToDeviceIndependentPixels(int physicalPixels, int dotsPerInch)
{
    if (dotsPerInch <= 0)
        dotsPerInch = kStandardDotsPerInch;
    // 64 bits: a product of two screen figures stays far from overflow, but costs nothing.
    return static_cast<int>(static_cast<long long>(physicalPixels) * kStandardDotsPerInch / dotsPerInch);
}

ScreenSizing ChooseScreenSizing(int width)
{
    if (width < kNarrowestScreenWidth)
        return {false, 0, 0};
    if (width <= 1366)
        return {true, 9, 50};
    if (width <= 1919)
        return {true, 10, 70};
    return {true, 11, 100};
}

wxString NarrowScreenMessage(int width)
{
    wxString message = wxGetTranslation(
        "This program requires a screen with a width of at least 1024 pixels; your screen is P*ixels pixels wide");
    message.Replace("P*ixels", wxString::Format("%d", width));
    return message;
}
