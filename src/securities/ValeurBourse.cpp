// The portfolio value chart window: the values recorded over one period, drawn over a time axis.
#include "securities/ValeurBourse.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/wxsqlite3.h>

#include "view/MessageBoxes.h"
#include "view/WorkAreaFit.h"

// Draws the recorded portfolio values of one period as a chart in a modal window. ShowValueChart
// builds the window and calls LoadRows, which keeps the axis positions and the rows read from the
// general base; the window is shown only if that succeeds. The transfer then sizes the window to
// the display, and each paint has DrawChart work out the shapes again from the kept positions and
// rows. Painting therefore reads no database, and the chart follows the room the window has.
wxIMPLEMENT_DYNAMIC_CLASS(ValeursBourseDTX, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(ValeurBourse, PatternDialog);

wxBEGIN_EVENT_TABLE(ValeurBourse, PatternDialog)
    EVT_PAINT(ValeurBourse::OnPaint)
wxEND_EVENT_TABLE()

namespace {

wxSize DisplaySize()
{
    return wxGetDisplaySize();
}

} // namespace

ValeurBourse::ValeurBourse(wxWindow* parent, const wxString& title, const wxSize& size)
{
    CreatePatternDialog(parent, ID_VALEUR_BOURSE, title, wxDefaultPosition, size,
                        wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    SetSizer(new wxBoxSizer(wxVERTICAL));
    // The size hints fit the window to its still empty sizer, so the wanted size has to be set
    // again after them.
    GetSizer()->SetSizeHints(this);
    SetSize(size);
    Centre();
    KeepWithinWorkArea(this);
}

bool ValeurBourse::LoadRows(const ValeursBourseDTX& record, BooksHost& books, const CivilDate& today)
{
    wxSQLite3Database* generalBase = books.GeneralBase();
    m_record.font = record.font;
    m_record.period = record.period;
    m_width = DisplaySize().GetWidth();
    m_height = DisplaySize().GetHeight() - 80;
    // Cleared before anything can fail: a load that ends early or throws leaves no rows of a
    // former period, and DrawChart then draws no chart.
    m_rows.clear();
    const std::optional<ChartPeriod> period = ChartPeriodFromText(record.period);
    if (!period || !generalBase) {
        ShowMessage(_("No evolution to display"));
        return false;
    }
    // Comes before the reading, because its start and end bound the rows that are read.
    m_positions = BuildChartPositions(*period, today, m_width);
    try {
        m_rows = ReadChartRows(*generalBase, m_positions.start, m_positions.end);
    } catch (const wxSQLite3Exception& e) {
        ShowMessage(_("The recorded values could not be read.") + "\n" + e.GetMessage());
        return false;
    }
    if (m_rows.size() < 2) {
        ShowMessage(_("No evolution to display"));
        return false;
    }
    return true;
}

bool ValeurBourse::TransferDataToWindow()
{
    if (m_record.font.IsOk())
        SetFontRecursively(this, m_record.font);
    const wxSize display = DisplaySize();
    SetSize(display.GetWidth(), display.GetHeight() - 40);
    // On the screen, not on the window below (a tall portfolio would push it off the screen's foot).
    Centre(wxBOTH | wxCENTRE_ON_SCREEN);
    KeepWithinWorkArea(this);
    SetTitle(GetTitle() + " " + m_record.period);
    Refresh(true);
    return PatternDialog::TransferDataToWindow();
}

void ValeurBourse::OnPaint(wxPaintEvent&)
{
    // Drawn at every paint: a window uncovered again shows its chart again.
    wxPaintDC dc(this);
    DrawChart(dc);
}

void ValeurBourse::DrawChart(wxDC& dc)
{
    // The frame keeps 10 pixels from the window's sides and bottom, whatever room the window got.
    const wxSize inside = GetClientSize();
    const int width = inside.GetWidth() - 20;
    // The smaller height wins: on a display 1080 high m_height is 1000, so an inside 900 high
    // gives 890, and one 1030 high gives 1000.
    const int height = std::min(m_height, inside.GetHeight() - 10);
    TextPainter painter(dc, m_painted, wxRect(10, 0, width, height));
    if (m_rows.size() < 2)
        return;
    if (m_record.font.IsOk())
        dc.SetFont(m_record.font);
    else
        dc.SetFont(GetFont());
    dc.SetTextForeground(*wxBLACK);
    dc.SetBrush(*wxWHITE_BRUSH);
    // Measures with the font the surface has at that moment, so the font must be set before the
    // drawing is built; otherwise the labels would be placed for another text size.
    const ChartMeasure measure = [&dc](const wxString& text) {
        const wxSize size = dc.GetTextExtent(text);
        return ChartSize{size.GetWidth(), size.GetHeight()};
    };
    m_drawing = BuildChartDrawing(m_positions, m_rows, width, height, measure);
    const ChartDrawing& drawing = m_drawing;
    // Drawn in list order, so a later shape covers an earlier one where they overlap.
    for (const ChartShape& shape : drawing.shapes) {
        switch (shape.colour) {
        case ChartShape::Blue:
            dc.SetPen(wxPen(wxColour(0, 0, 255), 1, wxPENSTYLE_SOLID));
            break;
        case ChartShape::Red:
            dc.SetPen(wxPen(wxColour(255, 0, 0), 1, wxPENSTYLE_SOLID));
            break;
        case ChartShape::White:
            dc.SetPen(wxPen(wxColour(255, 255, 255), 1, wxPENSTYLE_SOLID));
            break;
        default:
            dc.SetPen(wxPen(wxColour(0, 0, 0), 1, wxPENSTYLE_SOLID));
            break;
        }
        switch (shape.kind) {
        case ChartShape::Rectangle:
            // For a rectangle or an ellipse x2 and y2 are the width and height, while for a line
            // they are its end point.
            dc.DrawRectangle(shape.x1, shape.y1, shape.x2, shape.y2);
            break;
        case ChartShape::Line:
            dc.DrawLine(shape.x1, shape.y1, shape.x2, shape.y2);
            break;
        case ChartShape::Ellipse:
            dc.DrawEllipse(shape.x1, shape.y1, shape.x2, shape.y2);
            break;
        case ChartShape::Text:
            painter.Text(shape.text, shape.x1, shape.y1);
            break;
        }
    }
}

void DrawValueLabel(wxDC& dc, WholeUnits value, int x, int y, bool centre, bool below)
{
    std::vector<ChartShape> shapes;
    // The code below relies on the order of the added shapes: the white box first, the text
    // second. The box is drawn first so that it clears the background without hiding the text.
    AddValueLabel(shapes, value, x, y, centre, below, [&dc](const wxString& text) {
        const wxSize size = dc.GetTextExtent(text);
        return ChartSize{size.GetWidth(), size.GetHeight()};
    });
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.SetPen(wxPen(wxColour(255, 255, 255), 1, wxPENSTYLE_SOLID));
    dc.DrawRectangle(shapes[0].x1, shapes[0].y1, shapes[0].x2, shapes[0].y2);
    dc.SetPen(wxPen(wxColour(0, 0, 0), 1, wxPENSTYLE_SOLID));
    dc.DrawText(shapes[1].text, shapes[1].x1, shapes[1].y1);
}

void ShowValueChart(wxWindow* parent, const ValeursBourseDTX& record, BooksHost& books, const CivilDate& today)
{
    const wxSize client = wxGetClientDisplayRect().GetSize();
    ValeurBourse chart(parent, "Valeur Bourse", wxSize(client.GetWidth() - 10, client.GetHeight() - 10));
    // On failure LoadRows has already told the user why, so nothing more is said here.
    if (!chart.LoadRows(record, books, today))
        return;
    chart.ShowModal();
}
