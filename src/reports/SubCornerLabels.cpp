// The report table's fixed corner: the legend, the budget headings and the exercise totals.
#include "reports/SubScrolledWindow.h"

#include <wx/dcclient.h>

#include "reports/ReportTableHost.h"
#include "reports/ReportDrawing.h"
#include "reports/budget_lines.h"
#include "reports/report_table_layout.h"
#include "store/money.h"

SubCornerLabels::SubCornerLabels(SubScrolledWindow* owner, const wxSize& size)
    : wxWindow(owner, wxID_ANY, wxDefaultPosition, size, 0, "panel"), m_owner(owner)
{
    // Keeps a sizer from squeezing the corner below the size it was given.
    SetMinSize(size);
    Bind(wxEVT_PAINT, &SubCornerLabels::OnPaint, this);
}

// Paints one of three layouts: third parties, budget or categories, the first two returning early.
// The corner stays fixed, so no scroll offset enters the positions.
void SubCornerLabels::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    ReportTableHost* report = m_owner->Host();
    const ReportState& state = report->State();
    const ReportTableLayout& g = report->Layout();
    const ReportDTX& record = report->Record();
    const int w = g.columnWidth, h = g.rowHeight, l = g.labelColumnWidth, d = g.budgetColumnWidth;
    const int r = g.cornerWidth, b = g.boxTop;
    // A font is needed even when the record has none, because the legend's font is made from it.
    const wxFont font = record.look.font.IsOk() ? record.look.font : GetFont();
    dc.SetFont(font);
    dc.SetBackgroundMode(wxTRANSPARENT);
    // Each text keeps to the column it is written over.
    const int height = GetClientSize().y;
    const auto column = [height](int left, int right) { return wxRect(left, 0, right - left, height); };
    TextPainter painter(dc, m_painted, wxRect(GetClientSize()));

    if (state.byThirdParty) {
        dc.SetTextForeground(*wxBLACK);
        // The room holds until the next SetRoom, so it has to be set before the texts it bounds.
        painter.SetRoom(column(l, l + 2 * w));
        painter.Centred(_("Exercise"), l, l + 2 * w, 5);
        DrawBox(dc, l, b, 2 * w, 3 * h);
        painter.SetRoom(column(l - 5, l + w - 5));
        painter.Centred(_("Debit"), l - 5, l + w - 5, h + 5);
        // Slot 0 holds the whole exercise; the month labels read their totals from the slots
        // listed in monthOfColumn.
        painter.Centred(MoneyTextOrBlank(state.parties.debitTotals[0], record.commaSeparator), l - 5, l + w - 5, 2 * h + 5);
        painter.SetRoom(column(l + w - 5, l + 2 * w - 5));
        painter.Centred(_("Credit"), l + w - 5, l + 2 * w - 5, h + 5);
        painter.Centred(MoneyTextOrBlank(state.parties.creditTotals[0], record.commaSeparator), l + w - 5, l + 2 * w - 5,
                        2 * h + 5);
        painter.SetRoom(column(l - 5, l + 2 * w - 5));
        // Credit less debit, as under the months, centred across both columns.
        painter.Centred(MoneyTextOrBlank(state.parties.creditTotals[0] - state.parties.debitTotals[0], record.commaSeparator), l - 5,
                        l + 2 * w - 5, 3 * h + 5);
        return;
    }

    dc.SetFont(ReportLegendFont(font));
    dc.SetTextForeground(*wxBLUE);
    const wxString first = _("Click a label to change");
    const wxString second = _("the level of details");
    painter.SetRoom(column(0, l));
    painter.Centred(first, 0, l, 10);
    // The second line is lowered by its own height: 14 pixels high, it starts at 24. It must be
    // measured while the legend's font is still set.
    painter.Centred(second, 0, l, 10 + dc.GetTextExtent(second).y);
    dc.SetFont(font);

    if (state.budgetMode) {
        painter.SetRoom(column(l, l + 3 * d));
        painter.Centred("Budget", l, l + 3 * d, 5);
        const wxString headings[] = {_("Expenditure"), _("Receipt"), _("Margin")};
        const Money totals[] = {state.budget.expenditureTotal, state.budget.receiptTotal, state.budget.marginTotal};
        // With l at 100 and d at 80 the boxes start at 103, 183 and 263 and are 78 wide, which
        // leaves 2 pixels between neighbours.
        for (int i = 0; i < 3; ++i)
            DrawBox(dc, l + i * d + 3, b, d - 2, h + 2);
        for (int i = 0; i < 3; ++i) {
            painter.SetRoom(column(l + i * d, l + (i + 1) * d));
            painter.Centred(headings[i], l + i * d, l + (i + 1) * d, h);
            // Headings are centred but totals end 5 pixels before the column's right edge, as the
            // budget amounts do in the row labels.
            painter.RightAligned(WholeUnitsText(totals[i]), l + (i + 1) * d - 5, b + 3);
        }
        dc.SetTextForeground(*wxBLACK);
        // The exercise column is the last w pixels of the corner, ending at r.
        painter.SetRoom(column(r - w, r));
        painter.Centred(_("Exercise"), r - w, r, h);
        DrawBox(dc, r - w - 3, b, w + 2, h + 2);
        painter.RightAligned(WholeUnitsText(state.budget.exerciseTotal), r - 5, b + 3);
        return;
    }

    DrawBox(dc, r - w - 1, b, w + 1, h + 2);
    painter.SetRoom(column(r - w, r));
    const wxString heading = ReportSlotName(state, report->MonthNames(), 0);
    painter.Centred(heading, r - w, r, 3);
    // Placed by the heading's measured height, so that a larger font pushes it down: a heading 15
    // pixels high puts the amount at 28.
    painter.RightAligned(MoneyTextOrBlank(state.categories.columnTotals[0], record.commaSeparator), r - 5,
                         dc.GetTextExtent(heading).y + 13);
}
