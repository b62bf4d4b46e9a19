// The report table's row labels: names, budget columns and exercise amounts, following the canvas
// up and down; a click on a name switches the level of details, one on an amount drills down.
#include "reports/SubScrolledWindow.h"

#include <wx/dcclient.h>

#include "reports/ReportTableHost.h"
#include "reports/ReportDrawing.h"
#include "reports/budget_lines.h"
#include "reports/report_balances.h"
#include "store/money.h"

SubRowLabels::SubRowLabels(SubScrolledWindow* owner)
    : wxWindow(owner, wxID_ANY, wxDefaultPosition, wxSize(100, 600), 0, "panel"), m_owner(owner), m_table(owner)
{
    Bind(wxEVT_PAINT, &SubRowLabels::OnPaint, this);
    Bind(wxEVT_LEFT_UP, &SubRowLabels::OnLeftUp, this);
}

namespace {

// The row of rowLabels shown at index i.
int LabelIndex(const ReportState& state, int i)
{
    // With subcategories on show, the rows are those of rowLabels, in the same order.
    if (state.showSubcategories)
        return i;
    // Otherwise i counts main categories, and the name is looked up. With the labels Food,
    // Food:Bread and Home, and the mains Food and Home, i = 1 gives 2. The result is wxNOT_FOUND,
    // which is negative, when i is past the list or the name has no row; callers skip such a row.
    const wxArrayString& mains = state.budgetMode ? state.budget.mainCategories : state.categories.mainCategories;
    return i < static_cast<int>(mains.size()) ? state.categories.rowLabels.Index(mains[i]) : wxNOT_FOUND;
}

// What each kind of label column paints with, and the painting of each kind.
struct LabelCanvas {
    // The references are to locals of OnPaint and to the report's state, so a LabelCanvas must not
    // outlive the paint that makes it. OnPaint fills the fields by position: a change of their
    // order has to be made there too.
    wxDC& dc;
    TextPainter& painter;
    const ReportState& state;
    const ReportDTX& record;
    int w, h, l, d, r; // column, row, label, budget widths; the corner's right edge
    int offset;        // of the scrolled rows
    // The scroll offset is already taken off, so it serves as a window position as it stands.
    int top;           // of the totals row
    int tableHeight;
    const wxBitmap& nameCell;
    bool comma;

    // The labels scroll with the canvas's rows: their rooms are columns of the whole table's height.
    wxRect column(int left, int right) const { return wxRect(left, -offset, right - left, tableHeight); }
    void PaintThirdPartyRows();
    void PaintBudgetRows(const wxBitmap& totalsCell, const wxRect& exerciseColumn);
    void PaintCategoryRows(const wxBitmap& totalsCell, const wxRect& exerciseColumn);
};

// Paints a name and the exercise's debit and credit for a third party. No row is added below: the
// totals are one of the listed rows, told by its name.
void LabelCanvas::PaintThirdPartyRows()
{
    const wxBitmap white = ReportCellPicture(w, h, kReportWhite);
    const wxBitmap band = ReportCellPicture(w, h, record.look.colour3);
    const wxBitmap totals = ReportCellPicture(w, h, record.look.colour4);
    const wxString totalsName = _("Totals");
    for (int i = 0; i < state.categories.rowCount && i < static_cast<int>(state.parties.thirdParties.size()); ++i) {
        // From table to window position: with rows 20 high and an offset of 60, row 5 is drawn at
        // 40.
        const int y = i * h - offset;
        const wxString& name = state.parties.thirdParties[i];
        const bool isTotals = name == totalsName;
        dc.DrawBitmap(nameCell, 20, y);
        // The same banding as on the canvas, so that a band runs on across both windows.
        const wxBitmap& cell = isTotals ? totals : (i % 2 == 0 ? white : band);
        dc.DrawBitmap(cell, l, y);
        dc.DrawBitmap(cell, l + w, y);
        dc.SetTextForeground(isTotals ? *wxRED : *wxBLACK);
        painter.SetRoom(column(0, l));
        painter.Text(name, 20, y + 1);
        dc.SetTextForeground(*wxBLACK);
        // Slot 0 is the whole exercise. The totals row takes its figures from the totals, not from
        // the amounts at its own index.
        const Money debit = isTotals ? state.parties.debitTotals[0] : state.parties.debitAmounts[0][i];
        const Money credit = isTotals ? state.parties.creditTotals[0] : state.parties.creditAmounts[0][i];
        painter.SetRoom(column(l, l + w));
        painter.RightAligned(MoneyTextOrBlank(debit, comma), l + w - 5, y + 1);
        painter.SetRoom(column(l + w, l + 2 * w));
        painter.RightAligned(MoneyTextOrBlank(credit, comma), l + 2 * w - 5, y + 1);
    }
}

// Paints a name, three budget columns and the exercise amount on each row, then the totals row and
// the opening balance row. The months' cells beside them belong to the canvas.
void LabelCanvas::PaintBudgetRows(const wxBitmap& totalsCell, const wxRect& exerciseColumn)
{
    const wxBitmap lilac = ReportCellPicture(d, h, kReportLilac);
    const wxBitmap budgetTotals = ReportCellPicture(d, h, record.look.colour4);
    const wxBitmap framed = ReportCellPicture(d, h, record.look.colour3, record.look.colour4);
    const wxBitmap exercise = ReportCellPicture(w, h, record.look.colour3);
    // Starts 2 pixels in, like the cells drawn below, so that a text keeps to its own cell.
    const auto budgetColumn = [&](int c) { return column(l + 2 + c * d, l + 2 + (c + 1) * d); };
    for (int i = 0; i < state.categories.rowCount; ++i) {
        const int t = LabelIndex(state, i);
        // A row without a budget entry is left blank, but keeps its height because y goes by i.
        if (t < 0 || t >= static_cast<int>(state.budget.rows.size()))
            continue;
        const int y = i * h - offset;
        for (int c = 0; c < 3; ++c)
            dc.DrawBitmap(lilac, l + 2 + c * d, y);
        dc.DrawBitmap(nameCell, 5, y);
        dc.SetTextForeground(*wxBLACK);
        painter.SetRoom(column(0, l));
        painter.Text(ReportRowText(state.budget.rows[t], record.look.indent), 5, y);
        dc.SetTextForeground(state.budget.rows[t].Contains(":") ? kReportDarkGrey : *wxBLUE);
        // A missing amount counts as zero, which is not negative and so goes to the receipt
        // column.
        const Money budget = t < static_cast<int>(state.budget.amounts.size()) ? state.budget.amounts[t] : Money();
        // The sign picks the column and is then dropped: -120 goes to the expenditure column as
        // 120, and 300 to the receipt column beside it.
        painter.SetRoom(budgetColumn(budget.IsNegative() ? 0 : 1));
        painter.RightAligned(WholeUnitsText(budget.Magnitude()), budget.IsNegative() ? l + d - 5 : l + 2 * d - 5, y);
        painter.SetRoom(budgetColumn(2));
        // The margins and the exercise amounts are tested apart, as either list may be shorter
        // than the rows.
        if (t < static_cast<int>(state.budget.margins.size()))
            painter.RightAligned(WholeUnitsText(state.budget.margins[t]), l + 3 * d - 5, y);
        painter.SetRoom(exerciseColumn);
        if (t < static_cast<int>(state.budget.exercise.size()))
            painter.RightAligned(WholeUnitsText(state.budget.exercise[t]), r - 5, y);
    }
    dc.DrawBitmap(nameCell, 5, top);
    dc.SetTextForeground(*wxRED);
    painter.SetRoom(column(0, l));
    painter.Text(_("Totals"), 5, top + 2);
    for (int c = 0; c < 3; ++c)
        dc.DrawBitmap(budgetTotals, l + 2 + c * d, top + 1);
    // The cell is placed from the budget columns but its amount from the right edge r. A change to
    // the corner's widths has to keep the two together.
    dc.DrawBitmap(totalsCell, l + 3 * d + 17, top + 1);
    dc.SetTextForeground(*wxBLACK);
    // In the order of the columns, and of the headings in the corner.
    const Money budgetTotalsShown[] = {state.budget.expenditureTotal, state.budget.receiptTotal,
                                         state.budget.marginTotal};
    for (int c = 0; c < 3; ++c) {
        painter.SetRoom(budgetColumn(c));
        painter.RightAligned(WholeUnitsText(budgetTotalsShown[c]), l + (c + 1) * d - 5, top + 1);
    }
    painter.SetRoom(exerciseColumn);
    painter.RightAligned(WholeUnitsText(state.budget.exerciseTotal), r - 5, top + 1);
    const int balances = top + h;
    for (int c = 0; c < 3; ++c)
        dc.DrawBitmap(framed, l + 2 + c * d, balances + 2);
    dc.DrawBitmap(exercise, l + 3 * d + 17, balances + 2);
    dc.DrawBitmap(nameCell, 5, balances + 3);
    dc.SetTextForeground(*wxBLUE);
    // The label runs over the row's empty budget cells, up to the exercise cell.
    painter.SetRoom(column(0, r - w));
    painter.Text(_("Running balances (At start of exercise)"), 5, balances + 3);
    painter.SetRoom(exerciseColumn);
    // Shows the balance the exercise starts from; the canvas paints the months' balances on the
    // same row.
    painter.RightAligned(ReportOpeningBalanceText(ReportRunningBalances(state, record.openingBalance).opening, comma), r - 5,
                         balances + 3);
}

// Paints a name and the exercise amount on each row, then the totals row and the opening balance
// row.
void LabelCanvas::PaintCategoryRows(const wxBitmap& totalsCell, const wxRect& exerciseColumn)
{
    const wxBitmap white = ReportCellPicture(w, h, kReportWhite);
    for (int i = 0; i < state.categories.rowCount; ++i) {
        const int t = LabelIndex(state, i);
        if (t < 0)
            continue;
        const int y = i * h - offset;
        dc.DrawBitmap(nameCell, 5, y);
        dc.SetTextForeground(*wxBLACK);
        // There are no budget columns here, so a long name may run up to the exercise column.
        painter.SetRoom(column(0, r - w));
        painter.Text(ReportRowText(state.categories.rowLabels[t], record.look.indent), 5, y);
        dc.DrawBitmap(white, r - w, y);
        dc.SetTextForeground(state.categories.rowLabels[t].Contains(":") ? kReportDarkGrey : *wxBLUE);
        painter.SetRoom(exerciseColumn);
        // Read at t from the full list of rows, even when main categories alone are shown; the
        // canvas then reads mainCategoryAmounts at the row shown instead.
        painter.RightAligned(MoneyTextOrBlank(state.categories.rowAmounts[0][t], comma), r - 5, y);
    }
    dc.DrawBitmap(nameCell, 5, top);
    dc.SetTextForeground(*wxRED);
    painter.SetRoom(column(0, r - w));
    painter.Text(_("Totals"), 5, top);
    dc.DrawBitmap(totalsCell, r - w, top);
    dc.SetTextForeground(*wxBLACK);
    painter.SetRoom(exerciseColumn);
    painter.RightAligned(MoneyTextOrBlank(state.categories.columnTotals[0], comma), r - 5, top + 1);
    // The canvas's row under the totals runs from the accounts' opening balance: named as in the
    // budget report, with that balance in the exercise column.
    const int balances = top + h;
    dc.DrawBitmap(nameCell, 5, balances);
    dc.SetTextForeground(*wxBLUE);
    painter.SetRoom(column(0, r - w));
    painter.Text(_("Running balances (At start of exercise)"), 5, balances + 1);
    painter.SetRoom(exerciseColumn);
    painter.RightAligned(ReportOpeningBalanceText(ReportRunningBalances(state, record.openingBalance).opening, comma), r - 5,
                         balances + 1);
}

} // namespace

// Works out the scroll offset and the shared measures, then hands the painting to the method for
// the report's layout. The canvas refreshes this window when it moves up or down.
void SubRowLabels::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    ReportTableHost* report = m_owner->Host();
    const ReportState& state = report->State();
    const ReportTableLayout& g = report->Layout();
    const ReportDTX& record = report->Record();
    const int w = g.columnWidth, h = g.rowHeight, l = g.labelColumnWidth, d = g.budgetColumnWidth;
    const int r = g.cornerWidth;
    if (record.look.font.IsOk())
        dc.SetFont(record.look.font);
    dc.SetBackgroundMode(wxTRANSPARENT);
    int startY = 0;
    m_owner->GetViewStart(nullptr, &startY);
    // One vertical scroll unit is one row: a start of 4 with rows 20 high gives 80 pixels.
    const int offset = startY * h;
    // With 10 rows 20 high and an offset of 80, the totals row is at 120.
    const int top = state.categories.rowCount * h - offset; // the totals row
    const int tableHeight = m_owner->TableArea().y;
    TextPainter painter(dc, m_painted, wxRect(0, -offset, GetClientSize().x, tableHeight));

    // Kept in a local because the canvas below holds a reference to it.
    const wxBitmap nameCell = ReportCellPicture(l, h, kReportLightGrey);
    LabelCanvas canvas{dc, painter, state, record, w, h, l, d, r, offset, top, tableHeight, nameCell,
                       record.commaSeparator};
    if (state.byThirdParty) {
        canvas.PaintThirdPartyRows();
        return;
    }

    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    const wxBitmap totalsCell = ReportCellPicture(w, h, record.look.colour4);
    const wxRect exerciseColumn = canvas.column(r - w, r);
    if (state.budgetMode)
        canvas.PaintBudgetRows(totalsCell, exerciseColumn);
    else
        canvas.PaintCategoryRows(totalsCell, exerciseColumn);
}

// A click on an exercise amount opens its transactions. One on a name switches the level of
// details in a category report, and the windows are then sized and drawn again.
void SubRowLabels::OnLeftUp(wxMouseEvent& event)
{
    ReportTableHost* report = m_owner->Host();
    ReportState& state = report->State();
    int startY = 0;
    m_owner->GetViewStart(nullptr, &startY);
    // The scroll offset is added to y alone, since the labels do not move sideways.
    const ReportLabelClick click =
        ReportLabelClickAt(state, report->Layout(), event.GetX(), event.GetY() + startY * report->Layout().rowHeight);
    if (click.kind == ReportLabelClick::Kind::ExerciseRow) {
        // Slot 0 stands for the whole exercise, not a month.
        report->OpenDrillDown(this, click.row, 0, false);
        return;
    }
    if (click.kind != ReportLabelClick::Kind::LevelOfDetails)
        return;
    // In other reports the click leaves the level alone, though the sizing and redrawing below
    // still run.
    if (state.byCategory) {
        ToggleReportDetails(state);
        // Any name asks the refresh timer to bring the table back to its top-left.
        const wxString first = ReportShownRowName(state, 0);
        report->RequestBackToOrigin(first.empty() ? wxString("*") : first);
    }
    // Comes before the redrawing, because the number of rows shown depends on the level of
    // details.
    m_owner->UpdateMinimumSize();
    ClearBackground();
    Layout();
    Refresh();
    // The month labels, the corner and the canvas lie in the owner, and the report's state they
    // draw from has just changed.
    m_owner->Refresh();
    m_owner->GetParent()->Refresh(); // the report
    m_owner->GetParent()->Centre(wxBOTH);
}
