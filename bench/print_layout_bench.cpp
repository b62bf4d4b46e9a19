// The layout of a 20,000-row transaction list for printing (fitted font, pages, sums), against the
// bare work it cannot avoid: one measuring pass over every cell. Both sides run in turns; the first
// run of a process is timed apart, in fresh child processes.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "interchange/print_layout.h"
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
    const ListPrintLayout layout = LayoutListPrint(table, choice, false, false, PrintArea{971, 642}, 8, Measure);
    timer.Stop();
    if (!layout.ok || layout.pageCount < 2)
        throw std::runtime_error("no layout");
    benchmark::DoNotOptimize(layout.pageCount);
}

// One pass: every cell of every shown column measured once, through the same measuring function.
void MeasureOnce(const PrintTable& table, SideTimer& timer)
{
    const PrintMeasure measure = Measure;
    timer.Start();
    long long total = 0;
    for (const auto& row : table.rows)
        for (size_t c = 0; c < row.size(); ++c)
            if (table.screenWidths[c] > 0 && !row[c].empty())
                total += measure(row[c], 12).width;
    timer.Stop();
    benchmark::DoNotOptimize(total);
}

void Paired(benchmark::State& state)
{
    const PrintTable& table = TheList();
    const ListPrintChoice choice = AllRows();
    TimePaired(
        state, [&](SideTimer& timer) { LayoutProgram(table, choice, timer); },
        [&](SideTimer& timer) { MeasureOnce(table, timer); });
}

// The first layout of a process: the list is made in the child, untimed, before the pair.
void FirstPaired(benchmark::State& state)
{
    TimeFirstPairedInChildren(state, [](bool programFirst) {
        const PrintTable& table = TheList();
        const ListPrintChoice choice = AllRows();
        return RunPair([&](SideTimer& timer) { LayoutProgram(table, choice, timer); },
                       [&](SideTimer& timer) { MeasureOnce(table, timer); }, programFirst);
    });
}

BENCHMARK(FirstPaired)->Name("ListPrintLayoutFirstRun/Paired")->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Paired)->Name("ListPrintLayout/Paired")->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
