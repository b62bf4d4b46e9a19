// The report table's month labels: headings and month totals, following the canvas sideways.
#include "reports/SubScrolledWindow.h"

#include <algorithm>

#include <wx/dcclient.h>

#include "reports/ReportTableHost.h"
#include "reports/ReportDrawing.h"
#include "store/money.h"

SubColLabels::SubColLabels(SubScrolledWindow* owner, const wxSize& size)
    : wxWindow(owner, wxID_ANY, wxDefaultPosition, size, 0, "panel"), m_owner(owner)
{
    Bind(wxEVT_PAINT, &SubColLabels::OnPaint, this);
}

// This window does not scroll itself: it subtracts the canvas's sideways offset from each column's
// position. The canvas refreshes it when it moves sideways.
void SubColLabels::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    ReportTableHost* report = m_owner->Host();
    const ReportState& state = report->State();
    const ReportTableLayout& g = report->Layout();
    const bool comma = report->Record().commaSeparator;
    const int w = g.columnWidth, h = g.rowHeight, b = g.boxTop;
    if (report->Record().look.font.IsOk())
        dc.SetFont(report->Record().look.font);
    dc.SetBackgroundMode(wxTRANSPARENT);
    dc.SetTextForeground(*wxBLACK);
    int startX = 0;
    m_owner->GetViewStart(&startX, nullptr);
    // GetViewStart counts scroll units, not pixels: a start of 3 with units of 20 gives 60.
    const int offset = startX * g.scrollUnitX;
    // The headings scroll with the canvas's columns: their room is the whole table's width.
    TextPainter painter(dc, m_painted, wxRect(-offset, 0, m_owner->TableArea().x, GetClientSize().y));
    // The entries after the first bound the month count, since the loops read entry k + 1.
    const int months = std::min<int>(state.exercise.monthCount, static_cast<int>(state.exercise.monthOfColumn.size()) - 1);

    if (state.byThirdParty) {
        for (int k = 0; k < months; ++k) {
            // A month is two columns wide: with w at 80 and an offset of 60, the third month (k =
            // 2) starts at 320 - 60 = 260.
            const int x0 = k * 2 * w - offset;
            const int m = state.exercise.monthOfColumn[k + 1];
            painter.Centred(ReportSlotName(state, report->MonthNames(), m), x0, x0 + 2 * w, 5);
            // Three rows high, for the debit and credit headings, their totals and the difference.
            DrawBox(dc, x0, b, 2 * w, 3 * h);
            painter.Centred(_("Debit"), x0, x0 + w, h + 5);
            painter.Centred(_("Credit"), x0 + w, x0 + 2 * w, h + 5);
            painter.Centred(MoneyTextOrBlank(state.parties.debitTotals[m], comma), x0, x0 + w, 2 * h + 5);
            painter.Centred(MoneyTextOrBlank(state.parties.creditTotals[m], comma), x0 + w, x0 + 2 * w, 2 * h + 5);
            // Credit less debit, so a month with more spent than received comes out negative.
            painter.Centred(MoneyTextOrBlank(state.parties.creditTotals[m] - state.parties.debitTotals[m], comma), x0, x0 + 2 * w,
                            3 * h + 5);
        }
        return;
    }

    for (int k = 0; k < months; ++k) {
        const int x0 = k * w - offset;
        const int m = state.exercise.monthOfColumn[k + 1];
        // The heading goes by the column's position k, the total below by the slot m. A budget
        // report writes the heading one row height down.
        painter.Centred(ReportColumnHeading(state, report->MonthNames(), k), x0, x0 + w, state.budgetMode ? h : 3);
        DrawBox(dc, x0, b, w, h + 2);
        painter.Centred(MoneyTextOrBlank(state.categories.columnTotals[m], comma), x0, x0 + w, b + 3);
    }
}
