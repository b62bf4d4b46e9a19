// Paired timing of the program and the bare work, in one process or in fresh child processes.
#include "support/paired.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs a job's two sides in turns and reduces the seconds of each pair to benchmark counters,
// either inside this process or with every pair in a forked child. RunPair is the unit of work,
// and both timing loops collect its results in a vector whose size decides which side goes first
// next. A check that throws reaches the loop as an exception, or as text through a pipe from the
// child, and ends in SkipWithError with no counters set. The durability helpers stand apart, meant
// for a side's untimed preparation.
double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    // Sorted 1, 2, 3 gives values[1] = 2; sorted 1, 2, 3, 10 gives (2 + 3) / 2 = 2.5.
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The figures of all pairs, as the benchmark's counters.
void SetCounters(benchmark::State& state, const std::vector<PairTimes>& pairs)
{
    std::vector<double> program, bare, ratios;
    for (const PairTimes& pair : pairs) {
        program.push_back(pair.program * 1e3);
        bare.push_back(pair.bare * 1e3);
        // A pair without bare time would divide by zero, so it counts in the two time medians but
        // not in the ratio. The ratio is the median of ratios: pairs 2/1, 9/3 and 4/4 give 2,
        // where the medians 4 and 3 would give 1.33.
        if (pair.bare > 0)
            ratios.push_back(pair.program / pair.bare);
    }
    state.counters["program_ms"] = Median(program);
    state.counters["bare_ms"] = Median(bare);
    state.counters["ratio"] = Median(ratios);
}

} // namespace

namespace {

void SyncPath(const std::string& path, int flags)
{
    const int descriptor = open(path.c_str(), flags);
    if (descriptor < 0)
        return; // a file the run removes: nothing to write
    fsync(descriptor);
    close(descriptor);
}

} // namespace

void MakeDurable(std::initializer_list<std::string> files)
{
    for (const std::string& file : files) {
        SyncPath(file, O_RDONLY);
        // "books/a.db" syncs "books/" after the file; keeping the slash turns a file in the root
        // into "/" and not into an empty path.
        const auto slash = file.rfind('/');
        if (slash != std::string::npos)
            SyncPath(file.substr(0, slash + 1), O_RDONLY | O_DIRECTORY);
    }
}

void MakeAllDurable(const std::string& folder)
{
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (descriptor < 0)
        return;
    // The descriptor only picks the file system; syncfs then writes out all of it, not just this
    // folder.
    syncfs(descriptor);
    close(descriptor);
}

namespace {

// A side's failed check, named with its side.
void RunSide(const Side& side, SideTimer& timer, const char* name)
{
    try {
        side(timer);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string(name) + " side: " + e.what());
    }
}

} // namespace

PairTimes RunPair(const Side& program, const Side& bare, bool programFirst)
{
    // Each side has its own timer, so the result keeps the order program, bare whichever ran
    // first. If the first side throws, the second never runs.
    SideTimer programTimer, bareTimer;
    if (programFirst) {
        RunSide(program, programTimer, "program");
        RunSide(bare, bareTimer, "bare");
    } else {
        RunSide(bare, bareTimer, "bare");
        RunSide(program, programTimer, "program");
    }
    return {programTimer.Seconds(), bareTimer.Seconds()};
}

void TimePaired(benchmark::State& state, const Side& program, const Side& bare)
{
    std::vector<PairTimes> pairs;
    try {
        for (auto _ : state) {
            pairs.push_back(RunPair(program, bare, pairs.size() % 2 == 0));
            state.SetIterationTime(pairs.back().program);
        }
    } catch (const std::exception& e) {
        // Returning before SetCounters leaves a failed run without a ratio.
        state.SkipWithError(e.what());
        return;
    }
    SetCounters(state, pairs);
}

void TimeFirstPairedInChildren(benchmark::State& state, const std::function<PairTimes(bool programFirst)>& firstPair)
{
    std::vector<PairTimes> pairs;
    for (auto _ : state) {
        int channel[2];
        if (pipe(channel) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        const bool programFirst = pairs.size() % 2 == 0;
        std::fflush(nullptr); // nothing buffered is written twice
        const pid_t child = fork();
        if (child < 0) {
            state.SkipWithError("no child process");
            return;
        }
        if (child == 0) {
            close(channel[0]);
            // Negative times mean that no pair was measured; they are still sent when firstPair
            // throws, so the parent always finds a whole struct ahead of the words.
            PairTimes times{-1, -1};
            std::string failure;
            try {
                times = firstPair(programFirst);
            } catch (const std::exception& e) {
                failure = e.what();
            }
            // The times, then the failed check's words, which the parent reads to the end.
            bool written = write(channel[1], &times, sizeof times) == static_cast<ssize_t>(sizeof times);
            // A pipe may take fewer bytes than offered, so the loop goes on from what was sent.
            for (size_t sent = 0; written && sent < failure.size();) {
                const ssize_t wrote = write(channel[1], failure.data() + sent, failure.size() - sent);
                written = wrote > 0;
                sent += written ? static_cast<size_t>(wrote) : 0;
            }
            // The parent's objects, copied into the child, are not the child's to clean up.
            _exit(written ? 0 : 1);
        }
        // The parent has to drop its own writing end first: the read loop below ends only when no
        // writer is left.
        close(channel[1]);
        PairTimes times{-1, -1};
        const bool read = ::read(channel[0], &times, sizeof times) == static_cast<ssize_t>(sizeof times);
        std::string failure;
        char words[256];
        for (ssize_t got; (got = ::read(channel[0], words, sizeof words)) > 0;)
            failure.append(words, static_cast<size_t>(got));
        close(channel[0]);
        int status = 0;
        // Waiting comes after reading, since a child with more words than the pipe holds would
        // block in write and never exit.
        waitpid(child, &status, 0);
        // A child whose check failed still exits with 0 once its words are sent, so the negative
        // time is what tells it from a good run.
        if (!read || times.program < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            if (failure.empty())
                failure = WIFSIGNALED(status) ? "the child's run ended by signal " + std::to_string(WTERMSIG(status))
                                              : std::string("the child's run failed");
            state.SkipWithError(failure.c_str());
            return;
        }
        pairs.push_back(times);
        state.SetIterationTime(times.program);
    }
    SetCounters(state, pairs);
}
