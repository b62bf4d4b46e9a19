// The grid printout.
#include "view/PrintGrid.h"

#ifdef __WXGTK__
#include <cairo.h>
#endif

#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/dcprint.h>
#include <wx/geometry.h>
#include <wx/grid.h>
#include <wx/intl.h>
#include <wx/printdlg.h>
#include <wx/toplevel.h>

#include "store/text_dates.h"
#include "view/MessageBoxes.h"
#include "view/ScreenMetrics.h"
#include "store/program_clock.h"

PrintPageSetup PageSetupOf(const wxPageSetupDialogData& setup)
{
    PrintPageSetup page;
    const wxSize paper = setup.GetPaperSize();
    // Without a paper size in the set-up, the page keeps the size PrintPageSetup starts with.
    if (paper.x > 0 && paper.y > 0) {
        page.paperWidthMm = paper.x;
        page.paperHeightMm = paper.y;
    }
    page.landscape = setup.GetPrintData().GetOrientation() == wxLANDSCAPE;
    page.leftMm = setup.GetMarginTopLeft().x;
    page.topMm = setup.GetMarginTopLeft().y;
    page.rightMm = setup.GetMarginBottomRight().x;
    page.bottomMm = setup.GetMarginBottomRight().y;
    return page;
}

namespace {

// Where GTK moved the printer's context before handing it over, in device pixels: it translates it
// by margins of its own page set-up (in landscape by the gap between two of them), which the
// paper rectangle does not tell.
wxPoint2DDouble PrinterContextShift(wxDC& dc)
{
#ifdef __WXGTK__
    // Only a true printer context is asked for its shift; a context of another class, such as a
    // memory one, gets none.
    if (dynamic_cast<wxPrinterDC*>(&dc) != nullptr)
        if (auto* context = static_cast<cairo_t*>(dc.GetHandle())) {
            cairo_matrix_t matrix;
            cairo_get_matrix(context, &matrix);
            // The matrix offset already has the scale applied, so it is divided out: an offset of
            // 36 at a scale of 0.5 is a shift of 72. A scale that is not positive counts as no
            // shift.
            if (matrix.xx > 0 && matrix.yy > 0)
                return {matrix.x0 / matrix.xx, matrix.y0 / matrix.yy};
        }
#endif
    return {0, 0};
}

} // namespace

// Needs the printout's context to exist already. It sets both the scale and the origin, so that
// afterwards logical (0, 0) is the corner inside the margins and one logical unit is one screen
// pixel.
PrintArea ScalePrintout(wxPrintout& printout, const wxPageSetupDialogData& setup)
{
    wxDC* dc = printout.GetDC();
    int screenX = 0, screenY = 0, printerX = 0, printerY = 0;
    printout.GetPPIScreen(&screenX, &screenY);
    printout.GetPPIPrinter(&printerX, &printerY);
    // A density not reported falls back to 96 for the screen and to the screen's own for the
    // printer, which makes the scale 1 and avoids a division by zero.
    if (screenX <= 0)
        screenX = 96;
    if (printerX <= 0)
        printerX = screenX;
    const float scale = static_cast<float>(printerX) / static_cast<float>(screenX);
    int dcWidth = 0, dcHeight = 0, pageWidth = 0, pageHeight = 0;
    dc->GetSize(&dcWidth, &dcHeight);
    printout.GetPageSizePixels(&pageWidth, &pageHeight);
    // The context may be smaller than the page, as in a preview. With a 600 dpi printer and a 96
    // dpi screen the scale is 6.25; a context 500 wide for a page of 5000 brings it down to 0.625.
    const float overall = pageWidth > 0 ? static_cast<float>(dcWidth) / static_cast<float>(pageWidth) * scale : scale;
    dc->SetUserScale(overall, overall);
    // The page's (0, 0) is the corner of the printer's printable area; the margins are measured from
    // the paper's edge, which the paper rectangle places (at or before that corner).
    const PrintPageSetup page = PageSetupOf(setup);
    const wxRect paper = printout.GetPaperRectPixels();
    if (printerY <= 0)
        printerY = printerX;
    const double toContext = pageWidth > 0 ? static_cast<double>(dcWidth) / pageWidth : 1.0;
    const wxPoint2DDouble shift = PrinterContextShift(*dc);
    // Margins go from millimetres to printer pixels, then to the context's. A left margin of 20 mm
    // at 600 dpi is 472 pixels; with the paper's edge at -100, no shift and a full-size context,
    // the origin lies at 372.
    dc->SetDeviceOrigin(wxRound((paper.x + page.leftMm * printerX / 25.4 - shift.m_x) * toContext),
                        wxRound((paper.y + page.topMm * printerY / 25.4 - shift.m_y) * toContext));
    // The area is given in screen pixels per millimetre, the same logical units that the user
    // scale turns into printer pixels.
    return PrintableArea(page, screenX / 25.4);
}

namespace {

// The grid's titles, widths and texts as shown, and each column's own alignment.
PrintTable GridTable(wxGrid* grid, std::vector<double>& own)
{
    // Without a grid the table stays empty and `own` is left as it came.
    PrintTable table;
    if (grid == nullptr)
        return table;
    wxGridTableBase* cells = grid->GetTable();
    const int rows = grid->GetNumberRows();
    const int columns = grid->GetNumberCols();
    for (int c = 0; c < columns; ++c) {
        table.titles.push_back(grid->GetColLabelValue(c));
        table.screenWidths.push_back(grid->GetColSize(c));
        int horizontal = wxALIGN_LEFT, vertical = wxALIGN_CENTRE;
        // The first row speaks for its whole column; a grid without rows has its columns aligned
        // left.
        if (rows > 0)
            grid->GetCellAlignment(0, c, &horizontal, &vertical);
        // The alignment is kept as the share of the free room that goes before the text: 0 for
        // left, 0.5 for centred, 1 for right.
        own.push_back(horizontal == wxALIGN_RIGHT ? 1.0 : horizontal == wxALIGN_CENTRE ? 0.5 : 0.0);
    }
    for (int r = 0; r < rows; ++r) {
        table.rows.emplace_back();
        for (int c = 0; c < columns; ++c)
            table.rows.back().push_back(cells != nullptr ? cells->GetValue(r, c) : wxString());
    }
    return table;
}

} // namespace

wxString ForeseenPrintRefusal(wxPageSetupDialogData& setup, wxPrintData& data, PrintFonts& fonts,
                              const std::function<wxString(PrintArea, const PrintMeasure&)>& layOut)
{
    // One pixel is enough: the context serves only to measure texts, and nothing is drawn on it.
    wxBitmap bitmap(1, 1);
    wxMemoryDC dc(bitmap);
    const int ppi = dc.GetPPI().x > 0 ? dc.GetPPI().x : 96;
    const PrintMeasure measure = fonts.MeasureOn(dc);
    const PrintPageSetup given = PageSetupOf(setup);
    // The layout is run through the callback for an area that ChoosePrintOrientation proposes,
    // with the screen's pixels per millimetre as the unit, as ScalePrintout does for the printer.
    const PrintOrientation chosen =
        ChoosePrintOrientation(given, ppi / 25.4, [&](PrintArea area) { return layOut(area, measure); });
    // Set-up and print data are turned together, since the first gives the printable area and the
    // second goes to the printer's dialog. A refusal, or a page already in landscape, changes
    // neither.
    if (chosen.error.empty() && chosen.setup.landscape && !given.landscape) {
        setup.GetPrintData().SetOrientation(wxLANDSCAPE);
        data.SetOrientation(wxLANDSCAPE);
    }
    return chosen.error;
}

PrintFonts::PrintFonts(const wxFont& base, bool faceFromName) : m_base(base), m_faceFromName(faceFromName) {}

// Each size and style is made at its first request and then kept. The reference stays good while
// the PrintFonts lives, because adding to a std::map does not move its other entries.
const wxFont& PrintFonts::Get(int size, bool italic)
{
    const auto key = std::make_pair(size, italic);
    auto found = m_fonts.find(key);
    if (found == m_fonts.end()) {
        // A base font that is not usable also falls back to the face asked by name.
        wxFont font = m_faceFromName || !m_base.IsOk() ? ScreenMetrics::FaceFont("Tahoma", size) : m_base;
        font.SetPointSize(size);
        if (italic)
            font.SetStyle(wxFONTSTYLE_ITALIC);
        found = m_fonts.emplace(key, font).first;
    }
    return found->second;
}

// The function returned refers to this object and to the context, so both must outlive it. Each
// call leaves its font set on the context: a caller that draws afterwards must set its own.
PrintMeasure PrintFonts::MeasureOn(wxDC& dc)
{
    return [this, &dc](const wxString& text, int size) {
        dc.SetFont(Get(size));
        wxCoord width = 0, height = 0;
        dc.GetTextExtent(text, &width, &height);
        return PrintTextSize{width, height};
    };
}

// The context must already hold the font that textWidth was measured in, as the shortening below
// measures with it too.
void DrawClippedText(wxDC& dc, const wxString& text, int x, int y, int clipLeft, int clipWidth, int textWidth,
                     int lineHeight)
{
    if (textWidth < clipWidth) {
        dc.DrawText(text, x, y);
        return;
    }
    // Still too wide at the smallest size: shortened, with a mark that says so.
    const wxString mark = wxString::FromUTF8("\xE2\x80\xA6");
    // Halving finds the longest beginning that fits together with the mark. The middle is rounded
    // up so that the search always advances: with low 3 and high 4 it tries 4, where rounding down
    // would try 3 for ever. If no letter fits, low ends at 0 and the mark stands alone.
    size_t low = 0, high = text.length();
    while (low < high) {
        const size_t middle = (low + high + 1) / 2;
        if (dc.GetTextExtent(text.Left(middle) + mark).x < clipWidth)
            low = middle;
        else
            high = middle - 1;
    }
    // The mark follows the last letter kept, never a blank: it reads as the word cut.
    const wxString kept = text.Left(low).Trim(true);
    // The shortened text starts at clipLeft, not at x, which for a right-aligned or centred text
    // too wide for its room lies to the left of it. The clipping holds back a mark wider than the
    // room, and must be lifted again or later drawing would be cut.
    dc.SetClippingRegion(clipLeft, y, clipWidth, lineHeight);
    dc.DrawText(kept + mark, clipLeft, y);
    dc.DestroyClippingRegion();
}

PrintGrid::PrintGrid(wxGrid* grid, const wxString& title, const wxPageSetupDialogData& pageSetup, int printFontSize,
                     const wxFont& font, int dateOrder)
    : wxPrintout(_("Printout")),
      m_grid(grid),
      m_title(title),
      m_pageSetup(pageSetup),
      m_printFontSize(printFontSize),
      m_dateOrder(dateOrder),
      m_fonts(font, false)
{
}

void PrintGrid::Prepare()
{
    // Set before anything can fail, so that a failure is told once and not again at each later
    // callback.
    m_prepared = true;
    wxDC* dc = GetDC();
    if (dc == nullptr || !dc->IsOk()) {
        ShowMessage(_("Printer error"));
        return;
    }
    // The scale must be set before the layout measures: text extents come in logical units, the
    // same as the area's.
    m_area = ScalePrintout(*this, m_pageSetup);
    // The cell texts are read once: every page is drawn from them.
    std::vector<double> own;
    m_table = GridTable(m_grid, own);
    m_layout = LayoutGridPrint(m_table, own, m_area, m_printFontSize, m_fonts.MeasureOn(*dc));
    if (!m_layout.ok)
        ShowMessage(m_layout.error);
}

void PrintGrid::OnPreparePrinting()
{
    // The layout is made by whichever callback comes first with the work still to do; the others
    // find it ready.
    if (!m_prepared)
        Prepare();
}

void PrintGrid::OnBeginPrinting()
{
    if (!m_prepared)
        Prepare();
}

bool PrintGrid::HasPage(int page)
{
    // Pages count from 1. OnPrintPage asks this too, so a refused layout is never drawn.
    return m_layout.ok && page >= 1 && page <= m_layout.pageCount;
}

void PrintGrid::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo)
{
    // Preparing now, without a context, would report a printer error and mark the work as done, so
    // the real layout would never be made.
    if (!m_prepared && GetDC() == nullptr) {
        *minPage = *pageFrom = 1;
        *maxPage = *pageTo = kProvisionalLastPage;
        return;
    }
    if (!m_prepared)
        Prepare();
    // A layout that refused keeps one page in the range, never drawn (HasPage says no): GTK's
    // printer takes an empty range for a fault of the program.
    const int count = m_layout.ok ? m_layout.pageCount : (m_layout.error.empty() ? 0 : 1);
    *minPage = 1;
    *maxPage = count;
    *pageFrom = 1;
    *pageTo = count;
}

int PrintGrid::DrawPageHeader(int page)
{
    wxDC& dc = *GetDC();
    const int width = m_area.width;
    wxString line1 = m_title, line2 = m_title;
    // A title holds two lines parted by its first question mark: "Sales?March" prints "Sales"
    // above "March". A title without one stands on both lines.
    if (m_title.Find('?') != wxNOT_FOUND) {
        line1 = m_title.BeforeFirst('?');
        line2 = m_title.AfterFirst('?');
    }
    wxCoord w = 0, h1 = 0, h2 = 0, h3 = 0;
    dc.SetFont(m_fonts.Get(m_layout.headerFontSize));
    dc.GetTextExtent(line1, &w, &h1);
    dc.DrawText(line1, width / 2 - w / 2, 0);
    dc.SetFont(m_fonts.Get(m_layout.fontSize));
    dc.GetTextExtent(line2, &w, &h2);
    dc.DrawText(line2, width / 2 - w / 2, h1 + 3);
    const int y = h1 + h2 + 6;
    dc.DrawText(wxString::Format(_("Page %d/%d"), page, m_layout.pageCount), 0, y);
    const wxString printed = _("Printed on") + " " + ShownDate(CivilDateOf(ProgramToday()), m_dateOrder);
    dc.GetTextExtent(printed, &w, &h3);
    dc.DrawText(printed, width - w, y);
    // The height used, with 3 units after each of the three lines: heights of 20, 14 and 14 give
    // 57, where the table's top line is drawn.
    return h1 + h2 + h3 + 9;
}

bool PrintGrid::OnPrintPage(int page)
{
    // Returning false makes wxWidgets stop the job.
    if (!HasPage(page))
        return false;
    wxDC& dc = *GetDC();
    // Scaled for each page: a preview draws every page on a context of its own.
    ScalePrintout(*this, m_pageSetup);
    const int width = m_area.width;
    dc.SetPen(*wxBLACK_PEN);
    dc.SetTextForeground(*wxBLACK);
    const int top = DrawPageHeader(page);
    dc.DrawLine(0, top, width, top);

    dc.SetFont(m_fonts.Get(m_layout.fontSize));
    const size_t columns = m_layout.columnWidths.size();
    for (size_t c = 0; c < columns; ++c) {
        const int columnWidth = m_layout.columnWidths[c];
        // A column laid out without width, such as a hidden one, prints neither title nor cells.
        if (columnWidth <= 0)
            continue;
        const int left = m_layout.columnPositions[c] + kPrintCellGap;
        const int room = PrintCellRoom(columnWidth);
        // A title the screen breaks over lines prints line under line, each centred.
        const wxArrayString lines = TitleLines(m_table.titles[c]);
        for (size_t k = 0; k < lines.size(); ++k) {
            wxCoord w = 0, h = 0;
            dc.GetTextExtent(lines[k], &w, &h);
            DrawClippedText(dc, lines[k], left + (room - w) / 2, top + 3 + static_cast<int>(k) * m_layout.lineHeight,
                            left, room, w, m_layout.lineHeight);
        }
    }
    dc.DrawLine(0, top + m_layout.headingHeight + 3, width, top + m_layout.headingHeight + 3);

    int y = top + m_layout.headingHeight + 6;
    const wxPen dashed(*wxBLACK, 1, wxPENSTYLE_SHORT_DASH);
    for (int r = m_layout.FirstRow(page); r < m_layout.EndRow(page); ++r) {
        for (size_t c = 0; c < columns; ++c) {
            // This comes before the test for empty cells, so the dashed line is drawn even when
            // the totals cell has no text. The solid pen is put back for the lines of the frame.
            if (static_cast<int>(c) == m_layout.totalsColumn[r]) {
                dc.SetPen(dashed);
                dc.DrawLine(0, y + 3, width, y + 3);
                dc.SetPen(*wxBLACK_PEN);
                y += 6;
            }
            const int columnWidth = m_layout.columnWidths[c];
            const wxString& text = m_table.Cell(r, c);
            if (columnWidth <= 0 || text.empty())
                continue;
            wxCoord w = 0, h = 0;
            dc.GetTextExtent(text, &w, &h);
            // Inside the column's gaps: a right-aligned figure never meets the next column's text.
            const int left = m_layout.columnPositions[c] + kPrintCellGap;
            const int room = PrintCellRoom(columnWidth);
            // In a room of 100, a text 40 wide starts 60 in when aligned right (1.0) and 30 in
            // when centred (0.5).
            DrawClippedText(dc, text, left + static_cast<int>((room - w) * m_layout.alignments[c]), y, left, room, w,
                            m_layout.lineHeight);
        }
        y += m_layout.rowPitch;
    }
    // The frame reaches at least the foot of the printable area, and further if the rows do; it is
    // drawn last because only then is y known.
    const int bottom = std::max(y, m_area.height);
    dc.DrawLine(0, bottom, width, bottom);
    dc.DrawLine(0, top, 0, bottom);
    dc.DrawLine(width, top, width, bottom);
    return true;
}

void PrintGridDocument(wxGrid* grid, const wxString& title, wxPageSetupDialogData* pageSetup,
                       wxPrintData* printData, const wxFont& font, int printFontSize, int dateOrder)
{
    // Copies: a page turned to landscape is turned for this printout only.
    wxPageSetupDialogData setup = pageSetup != nullptr ? *pageSetup : wxPageSetupDialogData();
    wxPrintData data = printData != nullptr ? *printData : wxPrintData();
    {
        // Figures that cannot stand whole stop the printout before the printer's dialog.
        std::vector<double> own;
        // This table serves the check on the screen only; the printout reads the grid again when
        // it prepares.
        const PrintTable table = GridTable(grid, own);
        PrintFonts fonts(font, false);
        const wxString refusal =
            ForeseenPrintRefusal(setup, data, fonts, [&](PrintArea area, const PrintMeasure& measure) {
                return LayoutGridPrint(table, own, area, printFontSize, measure).error;
            });
        if (!refusal.empty()) {
            ShowMessage(refusal);
            return;
        }
    }
    // The set-up passed on may have been turned by the check above, and `data` with it. The layout
    // is made afresh on the printer's context and can still refuse there.
    PrintGrid printout(grid, title, setup, printFontSize, font, dateOrder);
    // A layout that refused at the printer has said why already.
    if (!RunPrintJob(grid != nullptr ? wxGetTopLevelParent(grid) : nullptr, printout, &data) &&
        printout.Layout().error.empty())
        ShowMessage(_("Printing abandoned"));
}

bool RunPrintJob(wxWindow* parent, wxPrintout& printout, const wxPrintData* printData)
{
    // The dialog works on a copy: what the user picks there serves this job and is not written
    // back to printData.
    wxPrintDialogData dialogData(printData != nullptr ? *printData : wxPrintData());
    wxPrinter printer(&dialogData);
    // GTK's dialog belongs to the window printed from.
    return printer.Print(parent, &printout, true);
}

namespace {
PageSetupPrompt& ThePageSetupPrompt()
{
    // Made at the first call, so a prompt can be set at any time, even while other static objects
    // are being built.
    static PageSetupPrompt prompt;
    return prompt;
}
} // namespace

void SetPageSetupPrompt(PageSetupPrompt prompt)
{
    ThePageSetupPrompt() = std::move(prompt);
}

bool RunPageSetupPrompt(wxWindow* parent, wxPageSetupDialogData& setup)
{
    // A prompt put in place answers alone: its result is passed on and no dialog is created.
    if (ThePageSetupPrompt())
        return ThePageSetupPrompt()(parent, setup);
    wxPageSetupDialog dialog(parent, &setup);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // Copied back only on OK, so a cancelled dialog leaves the caller's set-up as it was.
    setup = dialog.GetPageSetupDialogData();
    return true;
}
