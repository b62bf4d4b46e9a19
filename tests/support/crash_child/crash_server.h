// The crash child as a fork server: started once, it forks a fresh copy of itself for each run,
// so that a run pays neither the loading of its libraries nor a tracer stopping at each of theirs.
// Each copy starts from the server's state, where nothing is initialised and nothing is open.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// argv[1] that makes the crash child serve: `--serve FD`, FD a stream socket to the test.
inline constexpr const char* kCrashServerFlag = "--serve";

// A request: int32 flags, int32 count, then count strings (int32 length, bytes): the operation and
// its arguments. The reply: int32 pid of the forked copy (-1 when fork failed), then int32 its wait status.
enum CrashRunFlags : std::int32_t {
    kCrashRunWaitForTracer = 1, // the copy runs only once a tracer stops its system calls
    kCrashRunQuiet = 2,         // its standard output and error go to /dev/null
};

// The copy waits for its tracer by calling this until it returns kCrashTracerAnswer, which only a
// tracer injecting that return value gives (the call itself always fails): from then on, the tracer
// sees every call.
inline constexpr const char* kCrashGateCall = "getpgid";
inline constexpr long kCrashTracerAnswer = 4242;

// In the server: false when the requests end. In a forked copy: true, `command` replaced by its run's.
bool ServeCrashRuns(std::vector<std::string>& command);
