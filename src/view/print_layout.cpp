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

// Rows whose text ends above the page's bottom, the first at rowsTop; 0 when not even one does.
int RowsPerPage(int pageHeight, int rowsTop, int lineHeight, int rowPitch)
{
    const int room = pageHeight - rowsTop - lineHeight;
    if (room < 0 || rowPitch <= 0)
        return 0;
    return room / rowPitch + 1;
}

// Fits the font and the columns' widths into `printableWidth` and takes the line heights; false
// (with the error) when nothing can be printed.
bool FitAndMeasure(const PrintTable& table, const std::vector<std::pair<int, wxString>>& extraFigures,
                   int printableWidth, int printFontSize, const PrintMeasure& measure, PrintLayoutBase& layout)
{
    if (std::none_of(table.screenWidths.begin(), table.screenWidths.end(), [](int w) { return w > 0; })) {
        layout.error = wxGetTranslation("There is no column to print.");
        return false;
    }
    const PrintColumnsFit fit =
        FitPrintColumns(table, extraFigures, printableWidth, printFontSize + 4, printFontSize, measure);
    if (!fit.ok) {
        wxString title = fit.tightColumn >= 0 && static_cast<size_t>(fit.tightColumn) < table.titles.size()
                             ? table.titles[fit.tightColumn]
                             : wxString();
        title.Replace("\r\n", " ");
        title.Replace("\n", " ");
        layout.error = wxString::Format(wxGetTranslation("The figures of the column \"%s\" do not fit across the "
                                                         "page, even in the smallest print size and on a landscape "
                                                         "page, and a figure is never cut: nothing is printed. "
                                                         "Choose narrower margins or a larger paper."),
                                        title);
        return false;
    }
    layout.columnWidths = fit.widths;
    layout.fontSize = fit.fontSize;
    layout.lineHeight = measure("ABC", layout.fontSize).height;
    layout.rowPitch = layout.lineHeight + 3;
    layout.headerFontSize = layout.fontSize + 4;
    layout.headerLineHeight = measure("ABC", layout.headerFontSize).height;
    return true;
}

} // namespace

namespace {

bool IsMarkInFigure(wxUniChar::value_type v)
{
    switch (v) {
    case ' ': case 0xA0: case 0x2009: case 0x202F: // blanks between thousands
    case '.': case ',': case '-': case '+': case 0x2212: case '/': case ':': case '%': case '\'': case '(': case ')':
    case '$': case 0xA3: case 0xA5: case 0x20AC: // currency signs
        return true;
    default:
        return false;
    }
}

// A shortened text keeps about this much of itself.
const wxString& ShortenedTextFloor()
{
    static const wxString floor = "Mmmmmm";
    return floor;
}

// The widest texts of a column kept from the first measure, which stand for all at other sizes.
constexpr size_t kKeptPerColumn = 4;
struct Kept {
    int width;
    size_t row;
};
void Keep(std::vector<Kept>& kept, int width, size_t row)
{
    if (kept.size() < kKeptPerColumn) {
        kept.push_back({width, row});
        return;
    }
    auto least = std::min_element(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.width < b.width; });
    if (width > least->width)
        *least = {width, row};
}

// The widest figure, text and title line of each column at a size.
struct ColumnNeeds {
    std::vector<int> figure, text, title;
};

// A column in which a text of that width stands strictly inside its room.
int ColumnFor(int textWidth)
{
    return textWidth > 0 ? textWidth + 2 * kPrintCellGap + 1 : 0;
}

class ColumnMeasure {
public:
    ColumnMeasure(const PrintTable& table, const std::vector<std::pair<int, wxString>>& extra,
                  const PrintMeasure& measure)
        : m_table(table), m_extra(extra), m_measure(measure), m_columns(table.screenWidths.size())
    {
    }

    // Every cell measured; keeps the widest of each column and kind when asked.
    ColumnNeeds All(int size, bool keep)
    {
        ColumnNeeds needs = Fixed(size);
        if (keep) {
            m_keptFigures.assign(m_columns, {});
            m_keptTexts.assign(m_columns, {});
        }
        // Row by row: the memory of one row, whatever the length of the list.
        for (size_t r = 0; r < m_table.rows.size(); ++r)
            for (size_t c = 0; c < m_columns; ++c) {
                if (m_table.screenWidths[c] <= 0)
                    continue;
                const wxString& text = m_table.Cell(r, c);
                if (text.empty())
                    continue;
                const int width = m_measure(text, size).width;
                const bool figure = IsWholePrintText(text);
                (figure ? needs.figure : needs.text)[c] = std::max((figure ? needs.figure : needs.text)[c], width);
                if (keep)
                    Keep(figure ? m_keptFigures[c] : m_keptTexts[c], width, r);
            }
        return needs;
    }

    // The kept cells only.
    ColumnNeeds KeptOnly(int size)
    {
        ColumnNeeds needs = Fixed(size);
        for (size_t c = 0; c < m_columns; ++c) {
            for (const ::Kept& kept : m_keptFigures[c])
                needs.figure[c] = std::max(needs.figure[c], m_measure(m_table.Cell(kept.row, c), size).width);
            for (const ::Kept& kept : m_keptTexts[c])
                needs.text[c] = std::max(needs.text[c], m_measure(m_table.Cell(kept.row, c), size).width);
        }
        return needs;
    }

private:
    // The titles and the figures beside the rows.
    ColumnNeeds Fixed(int size)
    {
        ColumnNeeds needs;
        needs.figure.assign(m_columns, 0);
        needs.text.assign(m_columns, 0);
        needs.title.assign(m_columns, 0);
        for (size_t c = 0; c < m_columns && c < m_table.titles.size(); ++c)
            if (m_table.screenWidths[c] > 0)
                for (const wxString& line : TitleLines(m_table.titles[c]))
                    needs.title[c] = std::max(needs.title[c], m_measure(line, size).width);
        for (const auto& [column, text] : m_extra)
            if (column >= 0 && static_cast<size_t>(column) < m_columns && m_table.screenWidths[column] > 0)
                needs.figure[column] = std::max(needs.figure[column], m_measure(text, size).width);
        return needs;
    }

    const PrintTable& m_table;
    const std::vector<std::pair<int, wxString>>& m_extra;
    const PrintMeasure& m_measure;
    size_t m_columns;
    std::vector<std::vector<::Kept>> m_keptFigures, m_keptTexts;
};

struct ColumnsDecision {
    bool fits = false;
    bool whole = false; // every text whole, not only the figures
    std::vector<int> widths;
};

// Room shared out in proportion to the weights; what rounding leaves goes to the last weighted column.
void ShareOut(std::vector<int>& widths, const std::vector<long long>& weights, long long room)
{
    long long total = 0;
    for (long long w : weights)
        total += w;
    if (total <= 0 || room <= 0)
        return;
    long long given = 0;
    int last = -1;
    for (size_t c = 0; c < widths.size(); ++c) {
        if (weights[c] <= 0)
            continue;
        const long long share = room * weights[c] / total;
        widths[c] += static_cast<int>(share);
        given += share;
        last = static_cast<int>(c);
    }
    widths[last] += static_cast<int>(room - given);
}

ColumnsDecision Decide(const ColumnNeeds& needs, const std::vector<int>& screenWidths, int printableWidth,
                       int floorWidth)
{
    const size_t columns = screenWidths.size();
    std::vector<int> natural(columns, 0), minimum(columns, 0);
    long long naturalSum = 0, minimumSum = 0;
    for (size_t c = 0; c < columns; ++c) {
        if (screenWidths[c] <= 0)
            continue;
        // An empty column keeps a blank's room.
        natural[c] = std::max(ColumnFor(std::max({needs.figure[c], needs.text[c], needs.title[c]})), ColumnFor(1));
        // A figure column's title stands whole above its figures; a text column shortens to a floor.
        const int whole = needs.figure[c] > 0 ? ColumnFor(std::max(needs.figure[c], needs.title[c])) : 0;
        minimum[c] = std::max(whole, std::min(natural[c], ColumnFor(floorWidth)));
        naturalSum += natural[c];
        minimumSum += minimum[c];
    }
    ColumnsDecision decision;
    if (naturalSum <= printableWidth) {
        decision.fits = decision.whole = true;
        decision.widths = natural;
        ShareOut(decision.widths, std::vector<long long>(natural.begin(), natural.end()), printableWidth - naturalSum);
    } else if (minimumSum <= printableWidth) {
        decision.fits = true;
        decision.widths = minimum;
        // The room left makes whole as many shortened texts as it can, the narrowest first; the
        // columns still short share the rest evenly.
        long long room = printableWidth - minimumSum;
        std::vector<size_t> wanting;
        for (size_t c = 0; c < columns; ++c)
            if (natural[c] > minimum[c])
                wanting.push_back(c);
        std::sort(wanting.begin(), wanting.end(),
                  [&](size_t a, size_t b) { return natural[a] - minimum[a] < natural[b] - minimum[b]; });
        size_t next = 0;
        while (next < wanting.size()) {
            const size_t c = wanting[next];
            const long long even = room / static_cast<long long>(wanting.size() - next);
            if (natural[c] - minimum[c] > even)
                break;
            decision.widths[c] = natural[c];
            room -= natural[c] - minimum[c];
            ++next;
        }
        std::vector<long long> shares(columns, 0);
        for (size_t k = next; k < wanting.size(); ++k)
            shares[wanting[k]] = 1;
        ShareOut(decision.widths, shares, room);
    }
    return decision;
}

} // namespace

bool IsWholePrintText(const wxString& text)
{
    int digits = 0;
    int letters = 0;
    for (wxUniChar ch : text) {
        const wxUniChar::value_type v = ch.GetValue();
        if (v >= '0' && v <= '9')
            ++digits;
        else if (IsMarkInFigure(v))
            continue;
        else if ((v >= 'a' && v <= 'z') || (v >= 'A' && v <= 'Z') || (v >= 0xC0 && v <= 0x24F))
            ++letters;
        else
            return false;
    }
    // Fewer letters than digits: a month's short name, a time's "h", a currency's or a zone's code.
    return digits > 0 && letters <= digits;
}

PrintColumnsFit FitPrintColumns(const PrintTable& table, const std::vector<std::pair<int, wxString>>& extraFigures,
                                int printableWidth, int startSize, int chosenSize, const PrintMeasure& measure)
{
    PrintColumnsFit fit;
    const size_t columns = table.screenWidths.size();
    fit.widths.assign(columns, 0);
    const int start = std::max(startSize, kSmallestPrintFontSize);
    ColumnMeasure cells(table, extraFigures, measure);
    ColumnNeeds smallest;
    for (int size = start; size >= kSmallestPrintFontSize; --size) {
        // The kept texts stand for all at each size; a size they pass is checked on every cell.
        ColumnNeeds needs = size == start ? cells.All(size, true) : cells.KeptOnly(size);
        const int floorWidth = measure(ShortenedTextFloor(), size).width;
        ColumnsDecision decision = Decide(needs, table.screenWidths, printableWidth, floorWidth);
        const bool shortenedWanted = size <= chosenSize || size == kSmallestPrintFontSize;
        if (decision.fits && size != start && (decision.whole || shortenedWanted)) {
            needs = cells.All(size, false);
            decision = Decide(needs, table.screenWidths, printableWidth, floorWidth);
        }
        smallest = needs;
        if (decision.fits && (decision.whole || shortenedWanted)) {
            fit.ok = true;
            fit.fontSize = size;
            fit.widths = decision.widths;
            return fit;
        }
    }
    fit.fontSize = kSmallestPrintFontSize;
    int widest = 0;
    for (size_t c = 0; c < columns; ++c)
        if (table.screenWidths[c] > 0 && smallest.figure[c] > widest) {
            widest = smallest.figure[c];
            fit.tightColumn = static_cast<int>(c);
        }
    return fit;
}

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

PrintOrientation ChoosePrintOrientation(const PrintPageSetup& setup, double unitsPerMm,
                                        const std::function<wxString(PrintArea)>& layOut)
{
    PrintOrientation chosen{setup, layOut(PrintableArea(setup, unitsPerMm))};
    if (chosen.error.empty() || setup.landscape)
        return chosen;
    PrintPageSetup turned = setup;
    turned.landscape = true;
    // The upright page's reason stands when the turned one does not print either.
    if (layOut(PrintableArea(turned, unitsPerMm)).empty())
        chosen = {turned, wxString()};
    return chosen;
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
    if (!FitAndMeasure(table, {}, area.width, printFontSize, measure, layout))
        return layout;
    int x = 0;
    for (size_t c = 0; c < columns; ++c) {
        layout.columnPositions.push_back(x);
        x += layout.columnWidths[c];
        layout.alignments.push_back(GridColumnAlignment(c, c < ownAlignments.size() ? ownAlignments[c] : 0.0));
    }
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
            return ShownDateMonth(table.Cell(row, kLabelColumn), request.dateOrder) == request.month;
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
            // 0 for a row with no month (a total row's label).
            const int m = ShownDateMonth(table.Cell(before, kLabelColumn), request.dateOrder).value_or(0);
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

// Each column's alignment and indent, by title (hidden columns take no indent); gives the room the
// indents take.
int PlaceListColumnRules(ListPrintLayout& layout, const PrintTable& table, bool stocks)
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
    return indentSum;
}

// Each column's left edge, after its indent.
void PlaceListColumns(ListPrintLayout& layout)
{
    const size_t columns = layout.columnWidths.size();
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
    layout.rows = choice.rows;
    AddUpListRows(layout, table, amounts);
    // The sums printed above and under the rows are figures of their columns, in either mark.
    const bool summaries = !stocks && amounts.debit >= 0 && amounts.credit >= 0;
    std::vector<std::pair<int, wxString>> sums;
    const Money closingBalance = choice.openingBalance + layout.net;
    const Money result = layout.creditTotal > layout.debitTotal ? layout.creditTotal - layout.debitTotal
                                                                : layout.debitTotal - layout.creditTotal;
    for (const bool comma : {false, true}) {
        if (!summaries)
            break;
        for (const Money& amount : {layout.debitTotal, result, choice.openingBalance, closingBalance})
            sums.emplace_back(amounts.debit, MoneyTextOrBlank(amount, comma));
        for (const Money& amount : {layout.creditTotal, result, choice.openingBalance, closingBalance})
            sums.emplace_back(amounts.credit, MoneyTextOrBlank(amount, comma));
        for (const Money& amount : {choice.openingBalance, closingBalance})
            sums.emplace_back(amounts.balance, MoneyTextOrBlank(amount, comma));
    }
    // The indents come out of the width, so the table stays inside its frame.
    const int indents = PlaceListColumnRules(layout, table, stocks);
    if (!FitAndMeasure(table, sums, area.width - indents, printFontSize, measure, layout))
        return layout;
    PlaceListColumns(layout);
    // The rows start below the heading, the page line, the column titles and their rule.
    const int rowsTop = 2 * layout.headerLineHeight + layout.rowPitch + 8;
    layout.rowsPerPage = RowsPerPage(area.height, rowsTop, layout.lineHeight, layout.rowPitch);
    if (layout.rowsPerPage <= 0) {
        layout.error = wxGetTranslation("The page is too small for one row.");
        return layout;
    }

    if (layout.rows.empty()) {
        layout.ok = true; // no page: the job ends as abandoned
        return layout;
    }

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
