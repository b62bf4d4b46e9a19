// The fonts, colours and screen measures the frame's windows share, set once at start-up.
#pragma once

#include <array>

#include <wx/colour.h>
#include <wx/font.h>

struct FrameLook {
    int m_screenWidth = 0;
    int m_screenHeight = 0;
    int m_buttonWidth = 0;
    wxFont m_dialogFont;
    wxFont m_frameFont;
    wxFont m_listFont;
    wxFont m_applicationFont;
    wxFont m_largeFont;
    std::array<wxColour, 7> m_colours;

    // --- queries
    // The room the frame leaves around the transaction list, across and down.
    int m_listWidthMargin = 42;
    int m_listHeightMargin = 0;
};
