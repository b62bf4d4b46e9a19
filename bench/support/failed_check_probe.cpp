// A benchmark program whose work checks fail, one each way a benchmark checks its work: the ratio
// main must name each check and exit non-zero, and still print the ratio of the job that held.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "support/paired.h"

namespace {

void Work(SideTimer& timer)
{
    timer.Start();
    benchmark::DoNotOptimize(timer.Seconds());
    timer.Stop();
}

void WrongProgramSide(SideTimer& timer)
{
    Work(timer);
    throw std::runtime_error("planted paired check");
}

void PairedHeld(benchmark::State& state) { TimePaired(state, Work, Work); }
void PairedFailed(benchmark::State& state) { TimePaired(state, WrongProgramSide, Work); }

void FirstFailed(benchmark::State& state)
{
    TimeFirstPairedInChildren(state, [](bool programFirst) { return RunPair(WrongProgramSide, Work, programFirst); });
}

void SideFailed(benchmark::State& state)
{
    for (auto _ : state)
        state.SkipWithError("planted side check");
}

void SideHeld(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(state.iterations());
}

} // namespace

BENCHMARK(PairedHeld)->Name("Held/Paired")->Iterations(3)->UseManualTime();
BENCHMARK(PairedFailed)->Name("PairedFailed/Paired")->Iterations(3)->UseManualTime();
BENCHMARK(FirstFailed)->Name("FirstFailed/Paired")->Iterations(2)->UseManualTime();
BENCHMARK(SideFailed)->Name("SideFailed/Ravelund")->Iterations(2);
BENCHMARK(SideHeld)->Name("SideFailed/Bare")->Iterations(2);
