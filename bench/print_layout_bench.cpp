// The layout of a 20,000-row transaction list for printing (fitted font, pages, sums), against the
// bare work it cannot avoid: the largest size at which every cell fits, found by measuring, and
// the sums. Both sides run in turns; the first
// run of a process is timed apart, in fresh child processes.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "view/print_layout.h"
#include "support/paired.h"

namespace {

constexpr int kRows = 20000;

// Advance widths of a proportional face at 10 points, by character; a size scales them. Both
// sides call it through the layout's function type, as the printouts call the drawing context.
PrintTextSize Measure(const wxString& text, int size)
{
    int width = 0;
    for (const wxUniChar c : text) {
        const int code = static_cast<int>(c.GetValue());
        width += code == ' ' ? 3 : code >= '0' && code <= '9' ? 6 : code >= 'A' && code <= 'Z' ? 7 : 5;
    }
    return {width * size / 10, size + size / 3};
}

const PrintTable& TheList()
{
    static const PrintTable table = [] {
        PrintTable list;
        const struct {
            const char* title;
            int width;
        } columns[] = {{"Ordinal", 0},     {"Date", 80},       {"Transaction", 90}, {"Third party", 170},
                       {"Debit", 80},      {"Credit", 80},     {"Balance", 90},     {"Category", 160},
                       {"Note", 160},      {"Rec", 30}};
        for (const auto& c : columns) {
            list.titles.push_back(c.title);
            list.screenWidths.push_back(c.width);
        }
        for (int r = 0; r < kRows; ++r) {
            const bool debit = r % 3 != 0;
            const wxString amount = wxString::Format("%d.%02d", (r * 37) % 5000, r % 100);
            list.rows.push_back({wxString::Format("%d", r + 1), wxString::Format("2025-%02d-%02d", 1 + r % 12, 1 + r % 28),
                                 "Transfer", wxString::Format("Third party number %d", r % 2000),
                                 debit ? amount : wxString(), debit ? wxString() : amount,
                                 wxString::Format("%d.00", r), wxString::Format("Category %d:Subcategory", r % 300),
                                 wxString::Format("A note about transaction %d", r), r % 2 ? "X" : ""});
        }
        return list;
    }();
    return table;
}

ListPrintChoice AllRows()
{
    ListPrintChoice choice;
    for (int r = 0; r < kRows; ++r)
        choice.rows.push_back(r);
    return choice;
}

void LayoutProgram(const PrintTable& table, const ListPrintChoice& choice, SideTimer& timer)
{
    timer.Start();
    const ListPrintLayout layout = LayoutListPrint(table, choice, false, PrintArea{971, 642}, 8, Measure);
    timer.Stop();
    if (!layout.ok || layout.pageCount < 2)
        throw std::runtime_error("no layout");
    benchmark::DoNotOptimize(layout.pageCount);
}

// The cents of an amount cell written "123.45".
long long Cents(const wxString& text)
{
    long long cents = 0;
    for (const wxUniChar c : text)
        if (c >= '0' && c <= '9')
            cents = cents * 10 + (c.GetValue() - '0');
    return cents;
}

// The same job bare: the largest size from the starting one down at which every cell of every
// shown column fits its column (a size is dropped at its first cell that does not fit), then the
// debits and credits summed. The widths are the layout's: the screen widths stretched to the page.
void FitBare(const PrintTable& table, const std::vector<int>& widths, SideTimer& timer)
{
    const PrintMeasure measure = Measure;
    timer.Start();
    int size = 12; // the print size and 4
    for (; size > 1; --size) {
        bool fits = true;
        for (size_t r = 0; fits && r < table.rows.size(); ++r)
            for (size_t c = 0; fits && c < widths.size(); ++c)
                fits = widths[c] <= 0 || table.rows[r][c].empty() || measure(table.rows[r][c], size).width < widths[c];
        if (fits)
            break;
    }
    long long debits = 0, credits = 0;
    for (const auto& row : table.rows) {
        debits += Cents(row[4]);
        credits += Cents(row[5]);
    }
    timer.Stop();
    benchmark::DoNotOptimize(size);
    benchmark::DoNotOptimize(debits + credits);
}

// The page's width less the columns' indents, shared out in proportion to the screen widths.
std::vector<int> PrintWidths(const PrintTable& table)
{
    const int indents = 2 + 4 * 4; // the first column's start, then Transaction, Category, Note and Rec
    long long sum = 0;
    for (const int w : table.screenWidths)
        sum += w;
    std::vector<int> widths;
    for (const int w : table.screenWidths)
        widths.push_back(static_cast<int>(w + static_cast<double>(971 - indents - sum) * w / sum));
    return widths;
}

void Paired(benchmark::State& state)
{
    const PrintTable& table = TheList();
    const ListPrintChoice choice = AllRows();
    const std::vector<int> widths = PrintWidths(table);
    TimePaired(
        state, [&](SideTimer& timer) { LayoutProgram(table, choice, timer); },
        [&](SideTimer& timer) { FitBare(table, widths, timer); });
}

// The first layout of a process: the list is made in the child, untimed, before the pair.
void FirstPaired(benchmark::State& state)
{
    TimeFirstPairedInChildren(state, [](bool programFirst) {
        const PrintTable& table = TheList();
        const ListPrintChoice choice = AllRows();
        const std::vector<int> widths = PrintWidths(table);
        return RunPair([&](SideTimer& timer) { LayoutProgram(table, choice, timer); },
                       [&](SideTimer& timer) { FitBare(table, widths, timer); }, programFirst);
    });
}

BENCHMARK(FirstPaired)->Name("ListPrintLayoutFirstRun/Paired")->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Paired)->Name("ListPrintLayout/Paired")->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
