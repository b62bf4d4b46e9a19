// The layout of a printed table (a grid, or the displayed account's transaction list): the fitted
// font size, the printed column widths and positions, the rows of each page and the closing sums.
// Worked out once before printing, so that any page can be drawn from its number alone.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>
#include "store/money.h"

// Width and height of a text drawn at a point size.
struct PrintTextSize {
    int width = 0;
    int height = 0;
};
using PrintMeasure = std::function<PrintTextSize(const wxString& text, int pointSize)>;

// The smallest body font the fitting goes down to. A text still too wide is shortened, with a mark;
// a figure or a date never is: the printout is refused instead.
constexpr int kSmallestPrintFontSize = 6;

// The table as shown: column titles, widths on screen (0 = hidden, never measured nor printed)
// and the cell texts, one vector per row.
struct PrintTable {
    wxArrayString titles;
    std::vector<int> screenWidths;
    std::vector<std::vector<wxString>> rows;

    const wxString& Cell(size_t row, size_t column) const;
};

// A figure, a code or a date ("12 345,67", "-0.40", "16-12-2026", "16 Dec 2026 17h35 CET",
// "FR0000120271"): digits with marks and fewer letters than digits, which a printout never cuts.
bool IsWholePrintText(const wxString& text);

// The font size and the columns' printed widths: each column sized to its widest cell and title at
// the size, the room left shared in proportion. From startSize down, the first size at which every
// text is whole; else, from chosenSize down, the first at which the text columns, giving up room
// (their texts shortened), leave every figure, date and figure column's title whole. A figure is
// never cut: none of them fitting at the smallest size is a refusal. `extraFigures` are figures
// drawn in a column beside the table's rows (a list's sums).
struct PrintColumnsFit {
    bool ok = false;    // false: a figure does not fit at the smallest size
    int fontSize = 0;
    std::vector<int> widths; // 0 for hidden columns; filling printableWidth when ok
    int tightColumn = -1;     // when not ok, the column whose figures need the most room
};
PrintColumnsFit FitPrintColumns(const PrintTable& table, const std::vector<std::pair<int, wxString>>& extraFigures,
                                int printableWidth, int startSize, int chosenSize, const PrintMeasure& measure);

// Printable area in logical units from the page set-up in millimetres, as the print job scales it.
struct PrintPageSetup {
    int paperWidthMm = 210;
    int paperHeightMm = 297;
    bool landscape = true;
    int leftMm = 20, topMm = 20, rightMm = 20, bottomMm = 20;
};
struct PrintArea {
    int width = 0;
    int height = 0;
};
PrintArea PrintableArea(const PrintPageSetup& setup, double unitsPerMm);

// The page a printout takes: the set-up as given when its layout prints; an upright page whose
// figures do not stand whole even at the smallest size turned to landscape when that holds them,
// since a figure is never cut; the refusal (the layout's error) when no page holds them.
struct PrintOrientation {
    PrintPageSetup setup;
    wxString error; // empty: the printout goes ahead on `setup`
};
PrintOrientation ChoosePrintOrientation(const PrintPageSetup& setup, double unitsPerMm,
                                        const std::function<wxString(PrintArea)>& layOut);

// The room kept free on each side of a printed cell: the texts of two neighbouring columns stand at
// least twice that apart, a few blanks of the printed font, and never read as one.
constexpr int kPrintCellGap = 5;

// A column's room for its texts: its width less the gap on each side (hidden columns stay 0).
int PrintCellRoom(int columnWidth);

// What both printouts share.
struct PrintLayoutBase {
    bool ok = false;
    wxString error; // why nothing can be printed
    int fontSize = 0;
    int headerFontSize = 0;
    int lineHeight = 0;
    int headerLineHeight = 0;
    int rowPitch = 0;
    int rowsPerPage = 0;
    int pageCount = 0;
    std::vector<int> columnWidths;     // printed widths, 0 for hidden columns
    std::vector<int> columnPositions;  // left edge of each column
    std::vector<double> alignments;    // part of a cell's free space left of its text
};

// ---- Grid printout

struct GridPrintLayout : PrintLayoutBase {
    int rowCount = 0;
    // The column titles' band: as many lines as the longest title holds (a screen heading may
    // break its title over two lines), and its height from the top rule to the rule under it.
    int headingLines = 1;
    int headingHeight = 0;
    // Per grid row, the first column whose cell is "Totals" (a dashed line above it, and that
    // cell and the rest of the page 6 units lower); -1 when none.
    std::vector<int> totalsColumn;
    // Rows [first, end) of the grid on a page (1-based page number).
    int FirstRow(int page) const { return (page - 1) * rowsPerPage; }
    int EndRow(int page) const;
};

// Alignment of a grid column by its number: left, then centred, then right; columns past the
// table take `ownAlignment` (the grid cell's own).
double GridColumnAlignment(size_t column, double ownAlignment);

// The lines of a column title, split at its line breaks.
wxArrayString TitleLines(const wxString& title);

// `ownAlignments` holds the grid's own alignment of each column (used past the table).
GridPrintLayout LayoutGridPrint(const PrintTable& table, const std::vector<double>& ownAlignments,
                                PrintArea area, int printFontSize, const PrintMeasure& measure);

// ---- Transaction-list printout

// Which rows of the list are printed.
struct ListPrintChoice {
    std::vector<int> rows;     // list rows printed, in order
    Money openingBalance;
    wxString periodTitle;
};

struct ListPrintRequest {
    bool stocks = false;         // a "Stocks" account: no opening or closing rows, no balance
    Money soldeInitial;    // the account's SoldeInitial (non-stocks)
    std::vector<int> selected;   // selected rows, ascending; empty when none
    int month = 0;               // 0 = all, else 1 to 12 (when nothing is selected)
    int dateOrder = 0;           // 0 YYYY-MM-DD, 1 DD-MM-YYYY, 2 MM-DD-YYYY
    int firstMonth = 1;          // the exercise's first month: months before the chosen one
    wxString exerciseText;
    wxArrayString monthNames;    // "All", "January" .. "December"
};

// The debit and credit columns (first titled "Debit", the next one) and the balance column (titled
// "Balance"), -1 when absent.
struct ListAmountColumns {
    int debit = -1;
    int credit = -1;
    int balance = -1;
};
ListAmountColumns FindListAmountColumns(const PrintTable& table);

ListPrintChoice ChooseListRows(const PrintTable& table, const ListPrintRequest& request);

// A label row drawn outside the list's rows: its text and its amounts, right-aligned in the debit,
// the credit and the balance column; a zero amount leaves its cell blank.
struct ListSummaryRow {
    wxString label;
    Money debit;
    Money credit;
    Money balance;
};

struct ListPrintLayout : PrintLayoutBase {
    std::vector<int> rows;             // list rows printed, in order
    std::vector<bool> totalsToDate;    // per printed row: drawn in italics, not summed
    bool openingRow = false;           // page 1 starts with the opening balance
    ListSummaryRow opening;
    std::vector<ListSummaryRow> closing; // "Totals", "Results", "Closing balance" on the last page
    int closingPage = 0;               // page that holds the closing rows, 0 when none
    Money debitTotal, creditTotal, net;
    std::vector<int> indents;          // added to x before each column, kept for later columns
    ListAmountColumns amountColumns;

    // Entries [first, end) of `rows` on a page (1-based).
    int FirstEntry(int page) const;
    int EndEntry(int page) const;
};

ListPrintLayout LayoutListPrint(const PrintTable& table, const ListPrintChoice& choice, bool stocks,
                                PrintArea area, int printFontSize, const PrintMeasure& measure);
