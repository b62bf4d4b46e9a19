// The layout of printed grids and transaction lists.
#include "view/print_layout.h"

#include <algorithm>
#include <utility>

#include <wx/intl.h>

#include "store/amounts.h"
#include "store/text_dates.h"

namespace {

const wxString& EmptyText()
{
    static const wxString empty;
    return empty;
}

// The widths the texts are fitted into: each column's room.
std::vector<int> CellRooms(const std::vector<int>& columnWidths)
{
    std::vector<int> rooms;
    for (int width : columnWidths)
        rooms.push_back(PrintCellRoom(width));
    return rooms;
}

// Rows whose text ends above the page's bottom, the first at rowsTop; 0 when not even one does.
int RowsPerPage(int pageHeight, int rowsTop, int lineHeight, int rowPitch)
{
    const int room = pageHeight - rowsTop - lineHeight;
    if (room < 0 || rowPitch <= 0)
        return 0;
    return room / rowPitch + 1;
}

// Fits the font and takes the line heights; false (with the error) when nothing can be printed.
bool FitAndMeasure(const PrintTable& table, PrintArea area, int printFontSize, const PrintMeasure& measure,
                   PrintLayoutBase& layout)
{
    if (std::none_of(layout.columnWidths.begin(), layout.columnWidths.end(), [](int w) { return w > 0; })) {
        layout.error = wxGetTranslation("There is no column to print.");
        return false;
    }
    layout.fontSize = FitPrintFontSize(table, CellRooms(layout.columnWidths), printFontSize + 4, measure);
    layout.lineHeight = measure("ABC", layout.fontSize).height;
    layout.rowPitch = layout.lineHeight + 3;
    layout.headerFontSize = layout.fontSize + 4;
    layout.headerLineHeight = measure("ABC", layout.headerFontSize).height;
    (void)area;
    return true;
}

} // namespace

int PrintCellRoom(int columnWidth)
{
    return columnWidth > 0 ? std::max(1, columnWidth - 2 * kPrintCellGap) : 0;
}

const wxString& PrintTable::Cell(size_t row, size_t column) const
{
    if (row >= rows.size() || column >= rows[row].size())
        return EmptyText();
    return rows[row][column];
}

std::vector<int> StretchColumnWidths(const std::vector<int>& screenWidths, int printableWidth)
{
    std::vector<int> widths(screenWidths.size(), 0);
    long long pixels = 0;
    for (int w : screenWidths)
        pixels += std::max(w, 0);
    if (pixels <= 0)
        return widths;
    for (size_t c = 0; c < screenWidths.size(); ++c) {
        const int w = std::max(screenWidths[c], 0);
        if (w == 0)
            continue;
        const float stretched = static_cast<float>(w) + static_cast<float>(printableWidth - pixels) * w / pixels;
        widths[c] = std::max(static_cast<int>(stretched), 0);
    }
    return widths;
}

int FitPrintFontSize(const PrintTable& table, const std::vector<int>& widths, int startSize,
                     const PrintMeasure& measure)
{
    // Measured once at the starting size, keeping the texts that came closest to their column's
    // width. Each smaller size tries those first, so a size that fails is known after a few
    // texts; only a size that passes them costs a whole pass. Nothing per cell is kept.
    struct Entry {
        double fill; // text width / column width at the starting size
        size_t row;
        size_t column;
    };
    auto wider = [](const Entry& a, const Entry& b) { return a.fill > b.fill; };
    constexpr size_t kWidest = 256;
    std::vector<Entry> widest; // a heap whose top is the narrowest kept
    widest.reserve(kWidest + 1);
    bool fits = true;
    // Row by row: the order does not change the outcome, and keeps to the memory of one row.
    for (size_t r = 0; r < table.rows.size(); ++r) {
        for (size_t c = 0; c < widths.size(); ++c) {
            if (widths[c] <= 0)
                continue;
            const wxString& text = table.Cell(r, c);
            if (text.empty())
                continue;
            const int width = measure(text, startSize).width;
            if (width >= widths[c])
                fits = false;
            const Entry entry{static_cast<double>(width) / widths[c], r, c};
            if (widest.size() < kWidest || wider(entry, widest.front())) {
                widest.push_back(entry);
                std::push_heap(widest.begin(), widest.end(), wider);
                if (widest.size() > kWidest) {
                    std::pop_heap(widest.begin(), widest.end(), wider);
                    widest.pop_back();
                }
            }
        }
    }
    if (fits)
        return startSize;
    std::sort(widest.begin(), widest.end(), wider);
    auto allFit = [&](int size) {
        for (const Entry& entry : widest)
            if (measure(table.Cell(entry.row, entry.column), size).width >= widths[entry.column])
                return false;
        for (size_t r = 0; r < table.rows.size(); ++r)
            for (size_t c = 0; c < widths.size(); ++c) {
                if (widths[c] <= 0)
                    continue;
                const wxString& text = table.Cell(r, c);
                if (!text.empty() && measure(text, size).width >= widths[c])
                    return false;
            }
        return true;
    };
    int size = startSize;
    while (size > kSmallestPrintFontSize) {
        --size;
        if (allFit(size))
            return size;
    }
    return size;
}

PrintArea PrintableArea(const PrintPageSetup& setup, double unitsPerMm)
{
    const int shortSide = std::min(setup.paperWidthMm, setup.paperHeightMm);
    const int longSide = std::max(setup.paperWidthMm, setup.paperHeightMm);
    PrintArea area;
    if (!setup.landscape) {
        const int across = shortSide - setup.leftMm - setup.rightMm;
        area.width = static_cast<int>(across * unitsPerMm);
        if (across > 0)
            area.height = static_cast<int>(static_cast<double>(area.width) *
                                           (longSide - setup.topMm - setup.bottomMm) / across);
    } else {
        const int down = shortSide - setup.topMm - setup.bottomMm;
        area.height = static_cast<int>(down * unitsPerMm);
        if (down > 0)
            area.width = static_cast<int>(static_cast<double>(area.height) *
                                          (longSide - setup.leftMm - setup.rightMm) / down);
    }
    area.width = std::max(area.width, 0);
    area.height = std::max(area.height, 0);
    return area;
}

// ---- Grid

int GridPrintLayout::EndRow(int page) const
{
    return std::min(page * rowsPerPage, rowCount);
}

wxArrayString TitleLines(const wxString& title)
{
    wxString text = title;
    text.Replace("\r\n", "\n");
    return wxSplit(text, '\n', '\0');
}

double GridColumnAlignment(size_t column, double ownAlignment)
{
    static const double table[8] = {0.0, 0.5, 0.5, 0.5, 0.5, 0.5, 1.0, 1.0};
    return column < 8 ? table[column] : ownAlignment;
}

GridPrintLayout LayoutGridPrint(const PrintTable& table, const std::vector<double>& ownAlignments,
                                PrintArea area, int printFontSize, const PrintMeasure& measure)
{
    GridPrintLayout layout;
    const size_t columns = table.screenWidths.size();
    layout.columnWidths = StretchColumnWidths(table.screenWidths, area.width);
    int x = 0;
    for (size_t c = 0; c < columns; ++c) {
        layout.columnPositions.push_back(x);
        x += layout.columnWidths[c];
        layout.alignments.push_back(GridColumnAlignment(c, c < ownAlignments.size() ? ownAlignments[c] : 0.0));
    }
    if (!FitAndMeasure(table, area, printFontSize, measure, layout))
        return layout;
    for (const wxString& title : table.titles)
        layout.headingLines = std::max(layout.headingLines, static_cast<int>(TitleLines(title).size()));
    layout.headingHeight = layout.rowPitch + (layout.headingLines - 1) * layout.lineHeight;
    // The rows start below the two title lines, the page line, the column titles and their rule.
    const int rowsTop = layout.headerLineHeight + 2 * layout.lineHeight + 9 + layout.headingHeight + 6;
    layout.rowsPerPage = RowsPerPage(area.height, rowsTop, layout.lineHeight, layout.rowPitch);
    if (layout.rowsPerPage <= 0) {
        layout.error = wxGetTranslation("The page is too small for one row.");
        return layout;
    }
    layout.rowCount = static_cast<int>(table.rows.size());
    const wxString totals = wxGetTranslation("Totals");
    layout.totalsColumn.assign(table.rows.size(), -1);
    for (size_t r = 0; r < table.rows.size(); ++r)
        for (size_t c = 0; c < table.rows[r].size(); ++c)
            if (table.rows[r][c] == totals) {
                layout.totalsColumn[r] = static_cast<int>(c);
                break;
            }
    layout.pageCount = (layout.rowCount + layout.rowsPerPage - 1) / layout.rowsPerPage;
    layout.ok = true;
    return layout;
}

// ---- Transaction list

ListAmountColumns FindListAmountColumns(const PrintTable& table)
{
    ListAmountColumns found;
    const wxString debit = wxGetTranslation("Debit");
    for (size_t c = 0; c < table.titles.size(); ++c)
        if (table.titles[c] == debit) {
            found.debit = static_cast<int>(c);
            if (c + 1 < table.titles.size())
                found.credit = static_cast<int>(c + 1);
            break;
        }
    const wxString balance = wxGetTranslation("Balance");
    for (size_t c = 0; c < table.titles.size(); ++c)
        if (table.titles[c] == balance && table.screenWidths.size() > c && table.screenWidths[c] > 0) {
            found.balance = static_cast<int>(c);
            break;
        }
    return found;
}

int MonthOfShownDate(const wxString& shown, int dateOrder)
{
    const int month = IsoMonth(DisplayToIsoDate(shown, dateOrder));
    return month >= 1 && month <= 12 ? month : 0;
}

namespace {

constexpr int kLabelColumn = 1; // the date column, which holds the label of a total row

// `label` is the translated "Totals to-date", looked up once by the caller: lists have thousands of rows.
bool IsTotalsToDate(const PrintTable& table, size_t row, const wxString& label)
{
    return table.Cell(row, kLabelColumn) == label;
}

// The balance after a row: its debit taken off, its credit added; a "Totals to-date" row moves nothing.
void MoveBalance(const PrintTable& table, const ListAmountColumns& amounts, const wxString& totalsToDate,
                 size_t row, Money& balance)
{
    if (IsTotalsToDate(table, row, totalsToDate))
        return;
    if (amounts.debit >= 0)
        balance -= ReadListedMoney(table.Cell(row, amounts.debit));
    if (amounts.credit >= 0)
        balance += ReadListedMoney(table.Cell(row, amounts.credit));
}

} // namespace

ListPrintChoice ChooseListRows(const PrintTable& table, const ListPrintRequest& request)
{
    ListPrintChoice choice;
    const ListAmountColumns amounts = FindListAmountColumns(table);
    const int count = static_cast<int>(table.rows.size());
    Money balance = request.stocks ? Money() : request.soldeInitial;
    const wxString totalsToDate = wxGetTranslation("Totals to-date");
    auto move = [&](int row) {
        if (!request.stocks)
            MoveBalance(table, amounts, totalsToDate, row, balance);
    };
    if (!request.selected.empty()) {
        for (int row : request.selected)
            if (row >= 0 && row < count)
                choice.rows.push_back(row);
        for (int row = 0; !choice.rows.empty() && row < choice.rows.front(); ++row)
            move(row);
    } else if (request.month <= 0) {
        int last = count - 1;
        if (last >= 0 && table.Cell(last, kLabelColumn) == wxGetTranslation("Net"))
            --last;
        if (last >= 0 && table.Cell(last, kLabelColumn) == wxGetTranslation("Totals"))
            --last;
        for (int row = 0; row <= last; ++row)
            choice.rows.push_back(row);
        choice.periodTitle = request.exerciseText;
    } else {
        if (request.month < static_cast<int>(request.monthNames.size()))
            choice.periodTitle = request.monthNames[request.month] + " " + request.exerciseText;
        else
            choice.periodTitle = request.exerciseText;
        auto inMonth = [&](int row) {
            return MonthOfShownDate(table.Cell(row, kLabelColumn), request.dateOrder) == request.month;
        };
        // The balance takes the rows before the month, up to the list's summary rows; when the
        // month has no row, only the rows of the exercise's earlier months.
        const wxString totals = wxGetTranslation("Totals");
        const wxString net = wxGetTranslation("Net");
        auto isSummary = [&](int r) {
            const wxString& label = table.Cell(r, kLabelColumn);
            return label == totals || label == net;
        };
        auto monthOrder = [&](long m) { return (m - request.firstMonth + 12) % 12; };
        int row = 0;
        while (row < count && !inMonth(row))
            ++row;
        const bool found = row < count;
        for (int before = 0; before < row && !isSummary(before); ++before) {
            const int m = MonthOfShownDate(table.Cell(before, kLabelColumn), request.dateOrder);
            if (found || (m != 0 && monthOrder(m) < monthOrder(request.month)))
                move(before);
        }
        // The month's rows, with a "Totals to-date" row that stands among them.
        int end = row;
        for (int next = row; next < count; ++next) {
            if (inMonth(next))
                end = next + 1;
            else if (!IsTotalsToDate(table, next, totalsToDate))
                break;
        }
        for (; row < end; ++row)
            choice.rows.push_back(row);
    }
    choice.openingBalance = balance;
    return choice;
}

int ListPrintLayout::FirstEntry(int page) const
{
    if (page <= 1)
        return 0;
    return std::min(static_cast<int>(rows.size()), (page - 1) * rowsPerPage - (openingRow ? 1 : 0));
}

int ListPrintLayout::EndEntry(int page) const
{
    return std::min(static_cast<int>(rows.size()), page * rowsPerPage - (openingRow ? 1 : 0));
}

namespace {

// Each column's alignment, indent, width and position: alignment and indent by title, hidden
// columns take no indent.
void PlaceListColumns(ListPrintLayout& layout, const PrintTable& table, bool stocks, const PrintArea& area)
{
    const size_t columns = table.screenWidths.size();
    struct Rule {
        const char* title;
        double alignment;
        int indent;
    };
    static const Rule rules[] = {
        {"Debit", 1.0, 0},     {"Credit", 1.0, 0},   {"Balance", 1.0, 0},  {"Rec", 0.5, 4},      {"Quote", 1.0, 0},
        {"Shares cost", 1.0, 0}, {"Fees", 1.0, 0},   {"Dividends", 1.0, 0}, {"Quantity", 0.5, 0},
        {"Transaction", 0.0, 4}, {"Category", 0.0, 4}, {"Note", 0.0, 4},
    };
    int indentSum = 2; // the first column starts 2 units in
    for (size_t c = 0; c < columns; ++c) {
        double alignment = 0.0;
        int indent = 0;
        const wxString title = c < table.titles.size() ? table.titles[c] : wxString();
        for (const Rule& rule : rules)
            if (title == wxGetTranslation(rule.title)) {
                alignment = rule.alignment;
                indent = (stocks && wxString(rule.title) == "Rec") ? 0 : rule.indent;
                break;
            }
        if (table.screenWidths[c] <= 0)
            indent = 0;
        layout.alignments.push_back(alignment);
        layout.indents.push_back(indent);
        indentSum += indent;
    }
    // The indents come out of the width, so the table stays inside its frame.
    layout.columnWidths = StretchColumnWidths(table.screenWidths, area.width - indentSum);
    int x = 2;
    for (size_t c = 0; c < columns; ++c) {
        x += layout.indents[c];
        layout.columnPositions.push_back(x);
        x += layout.columnWidths[c];
    }
}

// Each chosen row marked when it is a totals-to-date row; the others added up by column.
void AddUpListRows(ListPrintLayout& layout, const PrintTable& table, const ListAmountColumns& amounts)
{
    const wxString totalsToDate = wxGetTranslation("Totals to-date");
    for (int row : layout.rows) {
        const bool totals = IsTotalsToDate(table, row, totalsToDate);
        layout.totalsToDate.push_back(totals);
        if (totals)
            continue;
        if (amounts.debit >= 0) {
            const Money amount = ReadListedMoney(table.Cell(row, amounts.debit));
            layout.debitTotal += amount;
            layout.net -= amount;
        }
        if (amounts.credit >= 0) {
            const Money amount = ReadListedMoney(table.Cell(row, amounts.credit));
            layout.creditTotal += amount;
            layout.net += amount;
        }
    }
}

} // namespace

ListPrintLayout LayoutListPrint(const PrintTable& table, const ListPrintChoice& choice, bool stocks,
                                PrintArea area, int printFontSize, const PrintMeasure& measure)
{
    ListPrintLayout layout;
    const ListAmountColumns amounts = FindListAmountColumns(table);
    PlaceListColumns(layout, table, stocks, area);
    {
        // Each text, the titles too, within its column's room.
        PrintLayoutBase inner = layout;
        if (!FitAndMeasure(table, area, printFontSize, measure, inner)) {
            layout.error = inner.error;
            return layout;
        }
        PrintTable titles;
        titles.screenWidths = table.screenWidths;
        titles.rows.emplace_back(table.titles.begin(), table.titles.end());
        const int size = FitPrintFontSize(titles, CellRooms(inner.columnWidths), inner.fontSize, measure);
        layout.fontSize = size;
        layout.lineHeight = measure("ABC", size).height;
        layout.rowPitch = layout.lineHeight + 3;
        layout.headerFontSize = size + 4;
        layout.headerLineHeight = measure("ABC", layout.headerFontSize).height;
    }
    // The rows start below the heading, the page line, the column titles and their rule.
    const int rowsTop = 2 * layout.headerLineHeight + layout.rowPitch + 8;
    layout.rowsPerPage = RowsPerPage(area.height, rowsTop, layout.lineHeight, layout.rowPitch);
    if (layout.rowsPerPage <= 0) {
        layout.error = wxGetTranslation("The page is too small for one row.");
        return layout;
    }

    layout.rows = choice.rows;
    AddUpListRows(layout, table, amounts);
    if (layout.rows.empty()) {
        layout.ok = true; // no page: the job ends as abandoned
        return layout;
    }

    const bool summaries = !stocks && amounts.debit >= 0 && amounts.credit >= 0;
    layout.openingRow = summaries;
    layout.amountColumns = amounts;
    auto amountRow = [&](const wxString& label, Money amount, bool inDebit) {
        return inDebit ? ListSummaryRow{label, amount, Money(), Money()} : ListSummaryRow{label, Money(), amount, Money()};
    };
    // A balance is no movement: it goes in the list's balance column when there is one.
    auto balanceRow = [&](const wxString& label, Money amount) {
        if (amounts.balance < 0)
            return amountRow(label, amount, amount.IsNegative());
        return ListSummaryRow{label, Money(), Money(), amount};
    };
    if (summaries)
        layout.opening = balanceRow(wxGetTranslation("Opening balance"), choice.openingBalance);
    const int entries = static_cast<int>(layout.rows.size()) + (layout.openingRow ? 1 : 0);
    layout.pageCount = (entries + layout.rowsPerPage - 1) / layout.rowsPerPage;
    if (summaries) {
        const int usedOnLast = entries - (layout.pageCount - 1) * layout.rowsPerPage;
        // Closing rows that do not fit start a page of their own.
        if (layout.rowsPerPage - usedOnLast < 3)
            ++layout.pageCount;
        layout.closingPage = layout.pageCount;
        layout.closing.push_back(ListSummaryRow{wxGetTranslation("Totals"), layout.debitTotal, layout.creditTotal, Money()});
        const bool creditLarger = layout.creditTotal > layout.debitTotal;
        layout.closing.push_back(amountRow(wxGetTranslation("Results"),
                                           creditLarger ? layout.creditTotal - layout.debitTotal
                                                        : layout.debitTotal - layout.creditTotal,
                                           !creditLarger));
        const Money closing = choice.openingBalance + layout.net;
        layout.closing.push_back(balanceRow(wxGetTranslation("Closing balance"), closing));
    }
    layout.ok = true;
    return layout;
}
