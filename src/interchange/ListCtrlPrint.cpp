// The transaction-list printout.
#include "interchange/ListCtrlPrint.h"

#include <algorithm>

#include <wx/dc.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/printdlg.h>
#include <wx/toplevel.h>
#include <wx/wxsqlite3.h>

#include "view/MessageBoxes.h"
#include "interchange/table_exports.h"
#include "store/account_rows.h"
#include "store/account_types.h"
#include "store/text_dates.h"
#include "store/program_clock.h"

// Copies the control's titles, widths and cell texts, so that choosing, laying out and drawing no
// longer depend on it. Row r of the table is item r of the list; code that passes selected
// positions relies on this.
PrintTable TableOfList(wxListCtrl& list)
{
    PrintTable table;
    const int columns = list.GetColumnCount();
    for (int c = 0; c < columns; ++c) {
        wxListItem item;
        // GetColumn fills in the fields named by the mask; without the text flag the titles would
        // come back empty.
        item.SetMask(wxLIST_MASK_TEXT);
        list.GetColumn(c, item);
        table.titles.push_back(item.GetText());
        table.screenWidths.push_back(list.GetColumnWidth(c));
    }
    const int rows = list.GetItemCount();
    table.rows.resize(rows);
    for (int r = 0; r < rows; ++r) {
        table.rows[r].reserve(columns);
        for (int c = 0; c < columns; ++c)
            table.rows[r].push_back(list.GetItemText(r, c));
    }
    return table;
}

// Nothing is measured here, because the printing framework sets the device context after
// construction. The layout waits for Prepare.
ListCtrlPrint::ListCtrlPrint(const PrintTable& table, const wxString& accountName, const ListPrintChoice& choice,
                             const wxString& accountType, bool commaSeparator, int dateOrder, int printFontSize,
                             const wxFont& font, const wxPageSetupDialogData& pageSetup)
    : wxPrintout(_("Printout")),
      m_table(table),
      m_accountName(accountName),
      m_choice(choice),
      m_stocks(accountType == kStocksType),
      m_commaSeparator(commaSeparator),
      m_dateOrder(dateOrder),
      m_printFontSize(printFontSize),
      m_fonts(font, true),
      m_pageSetup(pageSetup)
{
}

// Scales the device context and computes the layout that the page count and the drawing rely on.
void ListCtrlPrint::Prepare()
{
    // Set before anything can fail, so that a printer error or a refused layout is told once and
    // not again by the next hook that is called.
    m_prepared = true;
    wxDC* dc = GetDC();
    if (dc == nullptr || !dc->IsOk()) {
        ShowMessage(_("Printer error"));
        return;
    }
    // The scaling comes first: the layout has to fit the area it returns, and the fonts are
    // measured on the device context as scaled.
    m_area = ScalePrintout(*this, m_pageSetup);
    m_layout = LayoutListPrint(m_table, m_choice, m_stocks, m_area, m_printFontSize,
                               m_fonts.MeasureOn(*dc));
    if (!m_layout.ok)
        ShowMessage(m_layout.error);
}

// This hook, OnBeginPrinting and GetPageInfo can each be the first to need the layout. Whichever
// comes first computes it, and m_prepared spares the others.
void ListCtrlPrint::OnPreparePrinting()
{
    if (!m_prepared)
        Prepare();
}

void ListCtrlPrint::OnBeginPrinting()
{
    if (!m_prepared)
        Prepare();
}

// Pages count from 1: with a pageCount of 3, pages 0 and 4 are refused. A layout that is not ok
// has no page at all.
bool ListCtrlPrint::HasPage(int page)
{
    return m_layout.ok && page >= 1 && page <= m_layout.pageCount;
}

void ListCtrlPrint::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo)
{
    // Without a device context a provisional range is given and Prepare is not called: it would
    // report a printer error and mark the printout prepared, so the real layout would never be
    // computed.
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

// Draws from the top down: heading, page number and date, frame, column titles, then rows. The
// layout has already shared the rows out among the pages, so a change to the heights used here
// must be matched there. Returning false ends the print job.
bool ListCtrlPrint::OnPrintPage(int page)
{
    if (!HasPage(page))
        return false;
    wxDC& dc = *GetDC();
    // Each page is scaled on its own: a preview may draw them in any order.
    ScalePrintout(*this, m_pageSetup);
    const int width = m_area.width;
    const int height = m_area.height;
    dc.SetPen(*wxBLACK_PEN);
    dc.SetTextForeground(*wxBLACK);

    wxCoord w = 0, h0 = 0, h = 0;
    dc.SetFont(m_fonts.Get(m_layout.headerFontSize));
    wxString heading = _("Account") + " " + m_accountName;
    if (!m_choice.periodTitle.empty())
        heading += " " + m_choice.periodTitle;
    // The heading's height h0 places what follows. With h0 at 40 and a rowPitch of 30, the page
    // number stands at 40, the frame starts at 80, the titles at 82, their rule is at 115 and the
    // first row at 118.
    dc.GetTextExtent(heading, &w, &h0);
    dc.DrawText(heading, width / 2 - w / 2, 0);

    dc.SetFont(m_fonts.Get(m_layout.fontSize));
    dc.DrawText(wxString::Format(_("Page %d/%d"), page, m_layout.pageCount), 0, h0);
    const wxString printed = _("Printed on") + " " + ShownDate(CivilDateOf(ProgramToday()), m_dateOrder);
    dc.GetTextExtent(printed, &w, &h);
    dc.DrawText(printed, width - w - 3, h0);

    dc.DrawLine(0, 2 * h0, width, 2 * h0);
    dc.DrawLine(0, 2 * h0, 0, height + 1);
    dc.DrawLine(width, 2 * h0, width, height + 1);
    dc.DrawLine(0, height + 1, width, height + 1);

    const size_t columns = m_layout.columnWidths.size();
    const int lineHeight = m_layout.lineHeight;
    // Alignment is the share of the free room left before the text: with a room of 100 and a text
    // of 60, 0 starts it at the left edge, 0.5 moves it by 20 and 1.0 by 40. A text of 130 at 1.0
    // would start 30 before the edge, hence the left and room passed for clipping.
    auto drawCell = [&](const wxString& text, size_t c, int y, double alignment) {
        const int columnWidth = m_layout.columnWidths[c];
        if (columnWidth <= 0 || text.empty())
            return;
        wxCoord textWidth = 0, textHeight = 0;
        dc.GetTextExtent(text, &textWidth, &textHeight);
        // Inside the column's gaps: a right-aligned figure never meets the next column's text.
        const int left = m_layout.columnPositions[c] + kPrintCellGap;
        const int room = PrintCellRoom(columnWidth);
        DrawClippedText(dc, text, left + static_cast<int>((room - textWidth) * alignment), y, left, room, textWidth,
                        lineHeight);
    };
    for (size_t c = 0; c < columns; ++c)
        drawCell(m_table.titles[c], c, 2 * h0 + 2, m_layout.alignments[c]);
    dc.DrawLine(0, 2 * h0 + m_layout.rowPitch + 5, width, 2 * h0 + m_layout.rowPitch + 5);

    int y = 2 * h0 + m_layout.rowPitch + 8;
    // The label starts at the left of the frame, whatever the columns are, and is not clipped. A
    // negative column index means there is no such column, and that amount is left out.
    auto drawSummary = [&](const ListSummaryRow& row, int rowY) {
        dc.DrawText(row.label, 2, rowY);
        if (m_layout.amountColumns.debit >= 0)
            drawCell(MoneyTextOrBlank(row.debit, m_commaSeparator), m_layout.amountColumns.debit, rowY, 1.0);
        if (m_layout.amountColumns.credit >= 0)
            drawCell(MoneyTextOrBlank(row.credit, m_commaSeparator), m_layout.amountColumns.credit, rowY, 1.0);
        if (m_layout.amountColumns.balance >= 0)
            drawCell(MoneyTextOrBlank(row.balance, m_commaSeparator), m_layout.amountColumns.balance, rowY, 1.0);
    };
    // The opening row takes one row's height on the first page and pushes the entries below it
    // down.
    if (page == 1 && m_layout.openingRow) {
        drawSummary(m_layout.opening, y);
        y += m_layout.rowPitch;
    }
    // EndEntry is one past the page's last entry. An entry is a place in the layout's rows, not a
    // row of the table: with rows {4, 7, 9}, entry 1 draws table row 7, while totalsToDate is read
    // by entry.
    for (int entry = m_layout.FirstEntry(page); entry < m_layout.EndEntry(page); ++entry) {
        const int row = m_layout.rows[entry];
        const bool italic = m_layout.totalsToDate[entry];
        // Set before the cells are drawn, because drawCell measures the text in the font that is
        // current.
        dc.SetFont(m_fonts.Get(m_layout.fontSize, italic));
        for (size_t c = 0; c < columns; ++c)
            drawCell(m_table.Cell(row, c), c, y, m_layout.alignments[c]);
        y += m_layout.rowPitch;
    }
    // The last entry may have been in italics; without this the closing rows would be too.
    dc.SetFont(m_fonts.Get(m_layout.fontSize));
    // The closing rows follow the page's last entry, or start where the first would have been when
    // the page has none.
    if (page == m_layout.closingPage) {
        dc.DrawLine(0, y + 1, width, y + 1);
        y += 2;
        for (const ListSummaryRow& row : m_layout.closing) {
            drawSummary(row, y);
            y += m_layout.rowPitch;
        }
    }
    return true;
}

// Chooses the rows, tries the layout out, then runs the print job. A null list ends it at once; a
// null page set-up or null print data is replaced by defaults.
void PrintListCtrlDocument(wxSQLite3Database* annualBase, wxListCtrl* list, const wxString& accountName,
                           const wxString& accountType, const wxString& exerciseText, const std::vector<int>& selected,
                           int month, const wxArrayString& monthNames, wxPageSetupDialogData* pageSetup,
                           wxPrintData* printData, bool commaSeparator, int dateOrder, int printFontSize,
                           const wxFont& font)
{
    if (list == nullptr)
        return;
    const PrintTable table = TableOfList(*list);
    ListPrintRequest request;
    request.stocks = accountType == kStocksType;
    request.selected = selected;
    request.month = month;
    request.dateOrder = dateOrder;
    request.exerciseText = exerciseText;
    request.monthNames = monthNames;
    // For a stocks account, or without an open annual base, the opening balance keeps the
    // request's default.
    if (!request.stocks && annualBase != nullptr && annualBase->IsOpen())
        request.soldeInitial = OpeningBalanceOf(*annualBase, accountName);
    const ListPrintChoice choice = ChooseListRows(table, request);
    // A period without a row would send the printer nothing, or an empty page.
    if (choice.rows.empty()) {
        ShowMessage(wxString::Format(_("%s holds no transaction: nothing is printed."), choice.periodTitle));
        return;
    }
    // Copies: a page turned to landscape is turned for this printout only.
    wxPageSetupDialogData setup = pageSetup != nullptr ? *pageSetup : wxPageSetupDialogData();
    wxPrintData data = printData != nullptr ? *printData : wxPrintData();
    {
        // Figures that cannot stand whole stop the printout before the printer's dialog.
        PrintFonts fonts(font, true);
        // A trial run of the layout that Prepare computes later, with the same table, choice and
        // font size. Its error text alone is kept; the layout is computed again on the real device
        // context, whose area and measures may differ.
        const wxString refusal =
            ForeseenPrintRefusal(setup, data, fonts, [&](PrintArea area, const PrintMeasure& measure) {
                return LayoutListPrint(table, choice, request.stocks, area, printFontSize, measure).error;
            });
        if (!refusal.empty()) {
            ShowMessage(refusal);
            return;
        }
    }
    ListCtrlPrint printout(table, accountName, choice, accountType, commaSeparator, dateOrder, printFontSize, font,
                           setup);
    // A layout that refused has said why already.
    if (!RunPrintJob(wxGetTopLevelParent(list), printout, &data) && printout.Layout().error.empty())
        ShowMessage(_("Printing abandoned"));
}
