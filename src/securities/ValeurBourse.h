// The portfolio value chart window: the values recorded over one period, drawn over a time axis.
#pragma once

#include <vector>

#include <wx/font.h>

#include "view/BooksHost.h"
#include "view/DialogPattern.h"
#include "view/PaintedTexts.h"
#include "securities/value_chart.h"

class wxDC;
class wxPaintEvent;
class wxSQLite3Database;

class ValeursBourseDTX : public wxObject {
public:
    ValeursBourseDTX() = default;
    ~ValeursBourseDTX() override = default;

    wxFont font;
    wxString period;                          // one of the four translated period texts

private:
    wxDECLARE_DYNAMIC_CLASS(ValeursBourseDTX);
};

class ValeurBourse : public PatternDialog, public PaintedTexts {
public:
    enum { ID_VALEUR_BOURSE = 10484 };

    ValeurBourse() = default;
    ValeurBourse(wxWindow* parent, const wxString& title, const wxSize& size);

    // The period's rows are read here, before the window is shown: false (with the message said)
    // when there are fewer than two, and the window is then not to be shown.
    bool LoadRows(const ValeursBourseDTX& record, BooksHost& books, const CivilDate& today);

    bool TransferDataToWindow() override;
    void OnPaint(wxPaintEvent& event);

    // Draws the chart on any surface (the window's, or a bitmap's in tests), in the window's inside;
    // its texts are noted with the chart's frame as their room.
    void DrawChart(wxDC& dc);

    const ChartPositions& Positions() const { return m_positions; }
    // What the last drawing showed, positions as drawn.
    const ChartDrawing& Drawing() const { return m_drawing; }
    const std::vector<ChartRow>& Rows() const { return m_rows; }

private:
    ValeursBourseDTX m_record;
    ChartPositions m_positions;
    std::vector<ChartRow> m_rows;
    ChartDrawing m_drawing;
    int m_width = 0;  // W, the display's width: the drawing itself fits the window's inside
    int m_height = 0; // H, the bottom of the chart area, where the window's inside holds it

    wxDECLARE_DYNAMIC_CLASS(ValeurBourse);
    wxDECLARE_EVENT_TABLE();
};

// Draws one value label: a white box and the value's text.
void DrawValueLabel(wxDC& dc, WholeUnits value, int x, int y, bool centre, bool below);

// Opens the chart of a period over the parent; says so instead when fewer than two values were recorded.
void ShowValueChart(wxWindow* parent, const ValeursBourseDTX& record, BooksHost& books, const CivilDate& today);
