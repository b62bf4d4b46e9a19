// The report table: a fixed corner, month labels, row labels and the canvas of amounts, all drawn
// by hand from the report's figures; only the canvas scrolls, the labels follow it.
#pragma once

#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/window.h>

#include "view/PaintedTexts.h"

class ReportTableHost;
class SubCanvas;
class SubColLabels;
class SubCornerLabels;
class SubRowLabels;

class SubScrolledWindow : public wxScrolled<wxWindow> {
public:
    // The report that holds the table is its parent, seen through what the table needs of it.
    SubScrolledWindow(wxWindow* parent, ReportTableHost& report);
    ~SubScrolledWindow() override;

    void ScrollWindow(int dx, int dy, const wxRect* rect = nullptr) override;
    // The minimum size for the rows shown now.
    void UpdateMinimumSize();
    // The whole table's cells, the parts scrolled out of sight included: the canvas's scrolled area.
    wxSize TableArea() const;

    ReportTableHost* Host() const { return m_report; }
    SubCornerLabels* Corner() const { return m_corner; }
    SubColLabels* ColumnLabels() const { return m_columnLabels; }
    SubRowLabels* RowLabels() const { return m_rowLabels; }
    SubCanvas* Canvas() const { return m_canvas; }

protected:
    wxSize GetSizeAvailableForScrollTarget(const wxSize& size) override;

private:
    void OnSize(wxSizeEvent& event);

    ReportTableHost* m_report;
    SubCornerLabels* m_corner = nullptr;
    SubColLabels* m_columnLabels = nullptr;
    SubRowLabels* m_rowLabels = nullptr;
    SubCanvas* m_canvas = nullptr;
};

class SubCornerLabels : public wxWindow, public PaintedTexts {
public:
    SubCornerLabels(SubScrolledWindow* owner, const wxSize& size);
    ~SubCornerLabels() override = default;
    void OnPaint(wxPaintEvent& event);

private:
    SubScrolledWindow* m_owner;
};

class SubColLabels : public wxWindow, public PaintedTexts {
public:
    SubColLabels(SubScrolledWindow* owner, const wxSize& size);
    ~SubColLabels() override = default;
    void OnPaint(wxPaintEvent& event);

private:
    SubScrolledWindow* m_owner;
};

class SubRowLabels : public wxWindow, public PaintedTexts {
public:
    explicit SubRowLabels(SubScrolledWindow* owner);
    ~SubRowLabels() override = default;
    void OnPaint(wxPaintEvent& event);
    void OnLeftUp(wxMouseEvent& event);

private:
    SubScrolledWindow* m_owner;
    SubScrolledWindow* m_table;
};

class SubCanvas : public wxPanel, public PaintedTexts {
public:
    SubCanvas(SubScrolledWindow* owner, SubColLabels* columnLabels, SubRowLabels* rowLabels);
    ~SubCanvas() override = default;
    void ScrollWindow(int dx, int dy, const wxRect* rect = nullptr) override;
    void OnPaint(wxPaintEvent& event);
    void OnLeftUp(wxMouseEvent& event);

private:
    SubScrolledWindow* m_owner;
    SubColLabels* m_columnLabels;
    SubRowLabels* m_rowLabels;
};
