// Benchmark main: after the usual table, prints "<job>: ratio N.NN" for each pair of
// benchmarks named <job>/Ravelund and <job>/Bare (their medians when run with repetitions), and
// for each benchmark <job>/Paired that timed both sides in turns (its "ratio" counter). A run whose
// work check failed is named with the check, and the program then exits non-zero: a broken side
// must never read as a missing ratio.
#include <benchmark/benchmark.h>

#include "store/sqlite_setup.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) {
                failures_.push_back(run.benchmark_name() + ": " + run.error_message);
                continue;
            }
            // With repetitions, the median of each side is the figure least moved by a busy machine.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type != Run::RT_Iteration && !median)
                continue;
            const std::string name = run.run_name.function_name;
            const auto slash = name.find('/');
            if (slash == std::string::npos)
                continue;
            if (const auto ratio = run.counters.find("ratio"); ratio != run.counters.end()) {
                (median ? pairedMedians_ : paired_)[name.substr(0, slash)] = ratio->second.value;
                continue;
            }
            auto& times = median ? medians_ : times_;
            times[name.substr(0, slash)][name.substr(slash + 1, name.find('/', slash + 1) - slash - 1)] =
                run.GetAdjustedRealTime();
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const auto& [job, median] : medians_)
            times_[job] = median;
        for (const auto& [job, median] : pairedMedians_)
            paired_[job] = median;
        std::map<std::string, double> ratios = paired_;
        for (const auto& [job, sides] : times_) {
            const auto ours = sides.find("Ravelund");
            const auto bare = sides.find("Bare");
            if (ours != sides.end() && bare != sides.end() && bare->second > 0)
                ratios[job] = ours->second / bare->second;
        }
        for (const auto& [job, ratio] : ratios)
            std::printf("%s: ratio %.2f (program / bare)\n", job.c_str(), ratio);
        std::fflush(stdout);
        for (const std::string& failure : failures_)
            std::fprintf(stderr, "check failed: %s\n", failure.c_str());
    }

    bool Failed() const { return !failures_.empty(); }

private:
    std::map<std::string, std::map<std::string, double>> times_;
    std::map<std::string, std::map<std::string, double>> medians_;
    std::map<std::string, double> paired_; // median ratio of the pairs timed in turns
    std::map<std::string, double> pairedMedians_; // its median over repetitions
    std::vector<std::string> failures_;           // each errored run with its check
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The program's own SQLite mode, for its side and the bare side alike.
    UseEachConnectionFromOneThread();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.Failed() ? 1 : 0;
}
