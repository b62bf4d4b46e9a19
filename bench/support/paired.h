// A job timed in the program and as the bare work in turns, inside one benchmark: a busy disk or
// processor then weighs on both sides of each pair alike, where two benchmarks run one after the
// other would each meet a different moment of the machine. The figure is the median of the
// pairs' ratios.
#pragma once

#include <chrono>
#include <functional>
#include <initializer_list>
#include <string>

#include <benchmark/benchmark.h>

// Times the parts of a side's run that the user waits for; what a side does between Stop and
// Start (fresh copies of the files, closing connections) is not counted.
class SideTimer {
public:
    void Start() { started_ = std::chrono::steady_clock::now(); }
    void Stop() { total_ += std::chrono::steady_clock::now() - started_; }
    double Seconds() const { return std::chrono::duration<double>(total_).count(); }

private:
    std::chrono::steady_clock::time_point started_;
    std::chrono::steady_clock::duration total_{};
};

// One side's run: it prepares what it needs, then times its work with the timer. It throws on a
// failure.
using Side = std::function<void(SideTimer& timer)>;

// Writes the files (and their folders' entries) to the disk, untimed: a timed run's syncs then
// write the job's own pages, not the copies and books its preparation made.
void MakeDurable(std::initializer_list<std::string> files);
// The same for every file of the file system that holds folder.
void MakeAllDurable(const std::string& folder);

struct PairTimes {
    double program = 0; // seconds
    double bare = 0;
};

// Runs each side once, in the order given.
PairTimes RunPair(const Side& program, const Side& bare, bool programFirst);

// Each iteration runs both sides once, the side that goes first changing from one iteration to
// the next. The benchmark's time is the program's (register it with UseManualTime()); its
// counters hold both sides' medians and the median ratio, which the ratio main prints.
void TimePaired(benchmark::State& state, const Side& program, const Side& bare);

// The first run of each side in a process: each iteration starts a child process that calls
// firstPair, which makes its own books and runs one pair with RunPair; the side that goes first
// changes from one child to the next, and the figures come back through a pipe. Work done once
// per process (the heap's first growth, the first touch of code) is paid by whichever side meets
// it first, as a user would.
void TimeFirstPairedInChildren(benchmark::State& state, const std::function<PairTimes(bool programFirst)>& firstPair);
