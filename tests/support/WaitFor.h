// Window tests wait on what they check, never for a fixed time: a busy machine only makes them slower.
#pragma once

#include <functional>

// How long a window test waits for something that should happen at once on an idle machine.
constexpr int kWaitDeadlineMs = 20000;

// Runs the event loop until condition() holds or deadlineMs have passed. Returns whether it held.
// Use it as ASSERT_TRUE(WaitFor([&] { return ...; })) on the state the test goes on to check.
bool WaitFor(const std::function<bool()>& condition, int deadlineMs = kWaitDeadlineMs);

// Runs every event already queued and the idle handlers until nothing is left to do: what a
// programmatic change (a posted call, a layout, a refresh) needs before its result is read.
void ProcessPendingEvents();
