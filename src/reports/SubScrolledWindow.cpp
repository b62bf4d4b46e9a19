// The report table window: lays out its four parts and keeps the labels in step with the canvas.
#include "reports/SubScrolledWindow.h"

#include <algorithm>

#include <wx/sizer.h>

#include "reports/ReportTableHost.h"

// Builds a two-by-two grid, with corner and month labels on top and row labels and canvas below,
// and makes the canvas the scroll target. The canvas receives both label windows, so they are
// created before it. The sizes and the scroll range come from the report's State and Layout, and
// each later resize goes through OnSize.
SubScrolledWindow::SubScrolledWindow(wxWindow* parent, ReportTableHost& report)
    : wxScrolled<wxWindow>(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL, "panel"),
      m_report(&report)
{
    const ReportState& state = report.State();
    const ReportTableLayout& layout = report.Layout();
    SetFont(report.Record().look.font);
    m_corner = new SubCornerLabels(this, wxSize(layout.cornerWidth, layout.cornerHeight));
    m_columnLabels = new SubColLabels(this, wxSize(wxDefaultCoord, layout.cornerHeight));
    m_rowLabels = new SubRowLabels(this);
    m_canvas = new SubCanvas(this, m_columnLabels, m_rowLabels);
    SetTargetWindow(m_canvas);

    auto* sizer = new wxFlexGridSizer(2, 2, state.table.gap, state.table.gap);
    sizer->Add(m_corner, 0, wxEXPAND);
    sizer->Add(m_columnLabels, 0, wxEXPAND);
    sizer->Add(m_rowLabels, 0, wxEXPAND);
    sizer->Add(m_canvas, 0, wxEXPAND);
    sizer->AddGrowableRow(1);
    sizer->AddGrowableCol(1);
    SetSizer(sizer);

    // One vertical scroll unit is one row, so a step moves by a whole row. The range has the same
    // rowCount + 3 rows as UpdateMinimumSize.
    SetScrollbars(layout.scrollUnitX, layout.rowHeight, state.exercise.monthColumns, state.categories.rowCount + 3);
    SetTargetWindow(m_canvas);
    Scroll(0, 0);
    UpdateMinimumSize();
    Bind(wxEVT_SIZE, &SubScrolledWindow::OnSize, this);
}

SubScrolledWindow::~SubScrolledWindow() = default;

void SubScrolledWindow::UpdateMinimumSize()
{
    const ReportState& state = m_report->State();
    const ReportTableLayout& layout = m_report->Layout();
    // With 10 categories the height is 13 rows plus the corner height.
    SetMinSize(wxSize(state.table.visibleColumns * layout.columnWidth + layout.cornerWidth + 28,
                      (state.categories.rowCount + 3) * layout.rowHeight + layout.cornerHeight));
}

wxSize SubScrolledWindow::TableArea() const
{
    int unitX = 0, unitY = 0;
    GetScrollPixelsPerUnit(&unitX, &unitY);
    const wxSize shown = m_canvas->GetClientSize();
    // The larger value wins on each axis: 40 lines of 20 pixels give 800 when 600 are shown, and
    // 900 when 900 are shown.
    return wxSize(std::max(shown.x, GetScrollLines(wxHORIZONTAL) * unitX),
                  std::max(shown.y, GetScrollLines(wxVERTICAL) * unitY));
}

void SubScrolledWindow::ScrollWindow(int dx, int dy, const wxRect* rect)
{
    wxWindow::ScrollWindow(dx, dy, rect);
}

wxSize SubScrolledWindow::GetSizeAvailableForScrollTarget(const wxSize& size)
{
    const ReportTableLayout& layout = m_report->Layout();
    // The labels take their strip from this window, so the scrollbars must be worked out from what
    // is left for the canvas.
    return wxSize(size.x - layout.cornerWidth, size.y - layout.cornerHeight);
}

void SubScrolledWindow::OnSize(wxSizeEvent& event)
{
    // The canvas needs its new size before the scrollbars are adjusted to it.
    Layout();
    AdjustScrollbars();
    event.Skip();
}
