// A million amounts and dates formatted and parsed, against snprintf/strtol of the same values.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "store/amounts.h"
#include "store/text_dates.h"

namespace {

// Formats and parses the same amounts and dates through the program's text functions and through
// plain snprintf and strtol, so that the two costs can be compared. One benchmark iteration runs
// the whole batch and hands its sum to DoNotOptimize, which keeps the compiler from dropping the
// conversions. Both date benchmarks draw on one list made on first use, while AddDays has no bare
// counterpart.
constexpr int kCount = 1000000;

void FormatParseAmounts(benchmark::State& state)
{
    for (auto _ : state) {
        long long sum = 0;
        for (int i = 0; i < kCount; ++i)
            sum += ReadShownMoney(MoneyTextOrBlank(Money(i * 7 - 3500000), true)).Cents();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(FormatParseAmounts)->Name("Amounts/Ravelund")->Unit(benchmark::kMillisecond);

void FormatParseAmountsBare(benchmark::State& state)
{
    char buffer[32];
    for (auto _ : state) {
        long long sum = 0;
        for (int i = 0; i < kCount; ++i) {
            const long v = i * 7 - 3500000;
            // The value is split in cents: -3499993 gives -34999 and, with the sign taken off the
            // remainder, 93, hence -34999,93.
            std::snprintf(buffer, sizeof buffer, "%ld,%02ld", v / 100, std::labs(v % 100));
            sum += std::strtol(buffer, nullptr, 10);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(FormatParseAmountsBare)->Name("Amounts/Bare")->Unit(benchmark::kMillisecond);

const std::vector<wxString>& IsoDates()
{
    static const std::vector<wxString> dates = [] {
        std::vector<wxString> v;
        v.reserve(kCount);
        // Days stop at 28, so the date exists in whichever month it falls; i = 45 gives
        // 2015-10-18.
        for (int i = 0; i < kCount; ++i)
            v.push_back(wxString::Format("%04d-%02d-%02d", 2000 + i % 30, 1 + i % 12, 1 + i % 28));
        return v;
    }();
    return dates;
}

void DisplayParseDates(benchmark::State& state)
{
    // Fetched before the loop, so that making the million strings is not timed.
    const auto& dates = IsoDates();
    for (auto _ : state) {
        long long sum = 0;
        for (const wxString& iso : dates) {
            int y, m, d;
            ParseIsoDate(DisplayToIsoDate(IsoToDisplayDate(iso, 1), 1), y, m, d);
            sum += y + m + d;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(DisplayParseDates)->Name("Dates/Ravelund")->Unit(benchmark::kMillisecond);

void DisplayParseDatesBare(benchmark::State& state)
{
    std::vector<std::string> dates;
    for (const wxString& iso : IsoDates())
        dates.push_back(iso.ToStdString());
    char display[16], back[16];
    for (auto _ : state) {
        long long sum = 0;
        for (const std::string& iso : dates) {
            // 2015-10-18 turns into 18-10-2015 by picking the pieces at offsets 8, 5 and 0; the
            // next call turns it back from offsets 6, 3 and 0.
            std::snprintf(display, sizeof display, "%.2s-%.2s-%.4s", iso.c_str() + 8, iso.c_str() + 5, iso.c_str());
            std::snprintf(back, sizeof back, "%.4s-%.2s-%.2s", display + 6, display + 3, display);
            sum += std::strtol(back, nullptr, 10) + std::strtol(back + 5, nullptr, 10) +
                   std::strtol(back + 8, nullptr, 10);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(DisplayParseDatesBare)->Name("Dates/Bare")->Unit(benchmark::kMillisecond);

void AddDays(benchmark::State& state)
{
    for (auto _ : state) {
        size_t total = 0;
        // A tenth of the count; the argument pairs repeat every 120 calls.
        for (int i = 0; i < kCount / 10; ++i)
            total += AddToDate("2026-01-31", i % 24, i % 40).length();
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(AddDays)->Name("AddToDate/Ravelund")->Unit(benchmark::kMillisecond);

} // namespace
