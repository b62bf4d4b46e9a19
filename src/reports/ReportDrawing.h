// Drawing helpers shared by the report table's windows.
#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/string.h>

// The report's fixed colours.
const wxColour kReportWhite(255, 255, 255);
const wxColour kReportLilac(239, 210, 247);
const wxColour kReportLightGrey(222, 222, 222);
const wxColour kReportDarkGrey(120, 120, 120);

// A cell's background: one pixel narrower and lower than the cell, so that the gaps draw the grid.
wxBitmap ReportCellPicture(int width, int height, const wxColour& fill, const wxColour& frame = wxNullColour);

// The hint's font over the name column: the report's, a little smaller.
wxFont ReportLegendFont(const wxFont& font);

// A white box with a black outline.
void DrawBox(wxDC& dc, int x, int y, int width, int height);
