// Sizing of grids to the texts they show, and their place in the keyboard's path.
#include "view/GridSizing.h"

#include <algorithm>
#include <vector>

#include <wx/grid.h>
#include "view/ScreenMetrics.h"
#include "view/column_fit.h"

namespace {

// Room a grid cell keeps around its text, and beside a label.
constexpr int kCellMargin = 12;
// Only the longest texts of a column are worth measuring in a proportional font.
constexpr size_t kMeasured = 8;

} // namespace

void WidenGridColumnsToTexts(wxGrid* grid)
{
    wxWindow* cells = grid->GetGridWindow();
    const wxFont labelFont = grid->GetLabelFont();
    for (int column = 0; column < grid->GetNumberCols(); ++column) {
        const int width = grid->GetColSize(column);
        if (width <= 0 || !grid->IsColShown(column))
            continue;
        int needed = 0;
        int x = 0;
        cells->GetTextExtent(grid->GetColLabelValue(column), &x, nullptr, nullptr, nullptr, &labelFont);
        needed = x + kCellMargin;
        // Cells of one font are measured by their longest texts; a cell of its own font is measured.
        std::vector<wxString> texts;
        for (int row = 0; row < grid->GetNumberRows(); ++row) {
            const wxString text = grid->GetCellValue(row, column);
            if (text.empty())
                continue;
            const wxFont font = grid->GetCellFont(row, column);
            if (font == grid->GetDefaultCellFont()) {
                texts.push_back(text);
                continue;
            }
            cells->GetTextExtent(text, &x, nullptr, nullptr, nullptr, &font);
            needed = std::max(needed, x + kCellMargin);
        }
        const wxFont cellFont = grid->GetDefaultCellFont();
        for (const wxString& text : LongestTexts(texts, kMeasured)) {
            cells->GetTextExtent(text, &x, nullptr, nullptr, nullptr, &cellFont);
            needed = std::max(needed, x + kCellMargin);
        }
        if (needed > width)
            grid->SetColSize(column, needed);
    }
}

void FitGridWidthToColumns(wxGrid* grid, int widest)
{
    // The grid's own border and GTK's spacing beside its scroll bar.
    constexpr int kBorders = 8;
    int width = grid->GetRowLabelSize() + ScreenMetrics::GetMetric(wxSYS_VSCROLL_X, grid) + kBorders;
    for (int column = 0; column < grid->GetNumberCols(); ++column)
        if (grid->IsColShown(column))
            width += std::max(0, grid->GetColSize(column));
    width = std::min(width, widest);
    const wxSize made = grid->GetMinSize();
    if (width > made.x)
        grid->SetMinSize(wxSize(width, made.y > 0 ? made.y : grid->GetSize().y));
}

bool FoldGridColumnLabels(wxGrid* grid)
{
    bool folded = false;
    for (int column = 0; column < grid->GetNumberCols(); ++column) {
        wxString label = grid->GetColLabelValue(column);
        if (label.Contains("\n"))
            continue;
        const size_t middle = label.length() / 2;
        size_t best = wxString::npos;
        for (size_t at = 0; at < label.length(); ++at)
            if (label[at] == ' ' && (best == wxString::npos || (at > middle ? at - middle : middle - at) <
                                                                   (best > middle ? best - middle : middle - best)))
                best = at;
        if (best == wxString::npos)
            continue;
        label[best] = '\n';
        grid->SetColLabelValue(column, label);
        folded = true;
    }
    if (folded) {
        int height = 0;
        const wxFont font = grid->GetLabelFont();
        grid->GetGridColLabelWindow()->GetTextExtent("Mg", nullptr, &height, nullptr, nullptr, &font);
        grid->SetColLabelSize(std::max(grid->GetColLabelSize(), 2 * height + kCellMargin / 2));
    }
    return folded;
}

void LeaveGridByTab(wxGrid* grid)
{
    grid->Bind(wxEVT_GRID_TABBING, [grid](wxGridEvent& event) {
        grid->Navigate(event.ShiftDown() ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward);
    });
}
