// Drawing helpers shared by the report table's windows.
#include "reports/ReportDrawing.h"

#include <algorithm>

#include <wx/brush.h>
#include <wx/dcmemory.h>
#include <wx/pen.h>

// Draws the pictures, font and boxes the report table is made of; each helper works from its
// arguments alone and keeps nothing between calls.
wxBitmap ReportCellPicture(int width, int height, const wxColour& fill, const wxColour& frame)
{
    // A cell 1 pixel wide or narrower still gets a 1-pixel bitmap, since one without size would be
    // invalid.
    wxBitmap picture(std::max(1, width - 1), std::max(1, height - 1));
    wxMemoryDC dc(picture);
    // With no frame colour the outline takes the fill's.
    dc.SetPen(wxPen(frame.IsOk() ? frame : fill));
    dc.SetBrush(wxBrush(fill));
    dc.DrawRectangle(0, 0, picture.GetWidth(), picture.GetHeight());
    dc.SelectObject(wxNullBitmap);
    return picture;
}

wxFont ReportLegendFont(const wxFont& font)
{
    wxFont legend = font;
    legend.SetFractionalPointSize(font.GetFractionalPointSize() * 0.8333);
    return legend;
}

void DrawBox(wxDC& dc, int x, int y, int width, int height)
{
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(x, y, width, height);
}

