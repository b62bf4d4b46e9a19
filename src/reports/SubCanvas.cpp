// The report table's canvas: one cell per row and month, the totals and the running balances;
// a click on an amount lists the transactions behind it.
#include "reports/SubScrolledWindow.h"

#include <algorithm>

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>

#include "reports/ReportTableHost.h"
#include "reports/ReportDrawing.h"
#include "reports/report_balances.h"
#include "store/money.h"

SubCanvas::SubCanvas(SubScrolledWindow* owner, SubColLabels* columnLabels, SubRowLabels* rowLabels)
    : wxPanel(owner, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel"),
      m_owner(owner), m_columnLabels(columnLabels), m_rowLabels(rowLabels)
{
    // The system then leaves the background alone, which avoids flicker, so OnPaint has to clear
    // the window itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &SubCanvas::OnPaint, this);
    Bind(wxEVT_LEFT_UP, &SubCanvas::OnLeftUp, this);
}

// Keeps the label windows in step with the canvas. They work out their offset from the owner's
// view start when they paint, so a refresh is enough: the month labels for a sideways move, the
// row labels for a vertical one.
void SubCanvas::ScrollWindow(int dx, int dy, const wxRect* rect)
{
    wxPanel::ScrollWindow(dx, dy, rect);
    Refresh();
    if (dx != 0)
        m_columnLabels->Refresh();
    if (dy != 0)
        m_rowLabels->Refresh();
}

// Paints one of two layouts. By third party, a month takes two columns, debit then credit, and
// painting ends there; otherwise a month takes one column, and the totals and running balances
// follow below the rows.
void SubCanvas::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    // Moves the origin by the scroll position, so everything below is drawn in table coordinates.
    m_owner->DoPrepareDC(dc);
    ReportTableHost* report = m_owner->Host();
    ReportState& state = report->State();
    const ReportTableLayout& g = report->Layout();
    const ReportDTX& record = report->Record();
    const bool comma = record.commaSeparator;
    const int w = g.columnWidth, h = g.rowHeight;
    if (record.look.font.IsOk())
        dc.SetFont(record.look.font);
    SetFont(dc.GetFont());
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    dc.SetBackgroundMode(wxTRANSPARENT);

    TextPainter painter(dc, m_painted, wxRect(m_owner->TableArea()));
    // The table point now at the window's top-left corner; with the window's size it bounds the
    // cells to draw.
    const wxPoint origin = m_owner->CalcUnscrolledPosition(wxPoint(0, 0));
    const wxSize size = GetClientSize();
    // Only what the window shows is drawn.
    ReportVisibleCells cells = ReportVisibleRange(state, g, origin.x, origin.y, size.x, size.y);
    const wxBitmap white = ReportCellPicture(w, h, kReportWhite);
    const wxBitmap band = ReportCellPicture(w, h, record.look.colour3);
    const wxBitmap totals = ReportCellPicture(w, h, record.look.colour4);

    if (state.byThirdParty) {
        // A month's pair starts on an even column: a first visible column of 5 goes back to 4, so
        // that debits and credits are not swapped.
        cells.firstColumn -= cells.firstColumn % 2;
        const wxString totalsName = _("Totals");
        for (int r = cells.firstRow; r < cells.endRow; ++r)
            for (int c = cells.firstColumn; c < cells.endColumn; ++c)
                dc.DrawBitmap(r % 2 == 0 ? white : band, c * w, r * h);
        dc.SetTextForeground(*wxBLACK);
        for (int r = cells.firstRow; r < cells.endRow; ++r) {
            // The totals row is known by its name, so the list must hold the same translated word.
            const bool isTotals = state.parties.thirdParties[r] == totalsName;
            for (int c = cells.firstColumn; c < cells.endColumn; c += 2) {
                // Entry 0 of monthOfColumn is passed over: columns 0 and 1 read entry 1, columns 4
                // and 5 entry 3.
                const size_t k = static_cast<size_t>(c / 2 + 1);
                if (k >= state.exercise.monthOfColumn.size())
                    break;
                const int m = state.exercise.monthOfColumn[k];
                Money debit = state.parties.debitAmounts[m][r];
                Money credit = state.parties.creditAmounts[m][r];
                if (isTotals) {
                    debit = state.parties.debitTotals[m];
                    credit = state.parties.creditTotals[m];
                    // The totals cells are drawn 5 pixels to the left, over the bands. Texts end
                    // 10 pixels before the column's edge, which is 5 inside the moved cell.
                    dc.DrawBitmap(totals, c * w - 5, r * h);
                    dc.DrawBitmap(totals, (c + 1) * w - 5, r * h);
                }
                if (!debit.IsZero())
                    painter.RightAligned(MoneyTextOrBlank(debit, comma), (c + 1) * w - 10, r * h + 1);
                if (!credit.IsZero())
                    painter.RightAligned(MoneyTextOrBlank(credit, comma), (c + 2) * w - 10, r * h + 1);
            }
        }
        return;
    }

    state.exercise.cellsPerMonth = 1;
    // Bands fall on the even rows here, on the odd ones in the third-party layout.
    for (int r = cells.firstRow; r < cells.endRow; ++r)
        for (int c = cells.firstColumn; c < cells.endColumn; ++c)
            dc.DrawBitmap(r % 2 == 0 ? band : white, c * w, r * h);
    // Chosen by the level of details, so that r, the row shown, indexes the amounts directly.
    const auto& amounts = state.showSubcategories ? state.categories.rowAmounts : state.categories.mainCategoryAmounts;
    for (int r = cells.firstRow; r < cells.endRow; ++r) {
        // A colon in the label marks a subcategory. With main categories alone on show, r does not
        // index rowLabels, hence the test of the level first.
        const bool sub = state.showSubcategories && r < static_cast<int>(state.categories.rowLabels.size()) &&
                         state.categories.rowLabels[r].Contains(":");
        dc.SetTextForeground(sub ? kReportDarkGrey : *wxBLUE);
        for (int c = cells.firstColumn; c < cells.endColumn; ++c) {
            const size_t k = static_cast<size_t>(c + 1);
            if (k >= state.exercise.monthOfColumn.size())
                break;
            const int m = state.exercise.monthOfColumn[k];
            // The amounts may be fewer than the rows; a missing or zero amount leaves the cell
            // empty.
            if (r >= static_cast<int>(amounts[m].size()) || amounts[m][r].IsZero())
                continue;
            painter.RightAligned(MoneyTextOrBlank(amounts[m][r], comma), (c + 1) * w - 5,
                                 state.showSubcategories ? r * h + 1 : r * h);
        }
    }

    // The totals row just below the last row, the running balances below it.
    const int top = state.categories.rowCount * h;
    // Entry 0 is not counted: 7 entries give 6 months. The cast comes before the subtraction, so
    // an empty list gives -1 and the loop does not run.
    const int months = std::min<int>(12, static_cast<int>(state.exercise.monthOfColumn.size()) - 1);
    dc.SetTextForeground(*wxBLACK);
    const ReportBalances balances = ReportRunningBalances(state, record.openingBalance);
    for (int k = 1; k <= months; ++k) {
        const int m = state.exercise.monthOfColumn[k];
        dc.DrawBitmap(totals, (k - 1) * w, top - 1);
        painter.RightAligned(MoneyTextOrBlank(state.categories.columnTotals[m], comma), k * w - 5, top - 2);
        dc.DrawBitmap(totals, (k - 1) * w, top + h - 1);
        // The balances count from 0 and k from 1: the third month reads months[2].
        painter.RightAligned(ReportBalanceText(balances.months[static_cast<size_t>(k - 1)], comma), k * w - 5, top + h - 2);
    }
}

void SubCanvas::OnLeftUp(wxMouseEvent& event)
{
    ReportTableHost* report = m_owner->Host();
    const ReportState& state = report->State();
    // The click comes in window coordinates, while cells are found in table coordinates.
    const wxPoint position = m_owner->CalcUnscrolledPosition(event.GetPosition());
    const std::optional<ReportCell> cell = ReportCellAt(state, report->Layout(), position.x, position.y);
    if (!cell) {
        event.Skip();
        return;
    }
    // A click on an empty cell ends here, without being passed on.
    if (!ReportCellHasAmount(state, cell->row, cell->slot))
        return;
    report->OpenDrillDown(this, cell->row, cell->slot, true);
}
