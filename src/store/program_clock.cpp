/*
 * Keeps one replaceable clock function in a static made at its first use; ProgramNow calls it, or
 * the machine's clock while it is empty.
 */
#include "store/program_clock.h"

#include <utility>

namespace {

ProgramClock& Clock()
{
    static ProgramClock clock;
    return clock;
}

} // namespace

ProgramClock SetProgramClock(ProgramClock clock)
{
    ProgramClock previous = std::move(Clock());
    Clock() = std::move(clock);
    return previous;
}

wxDateTime ProgramNow()
{
    return Clock() ? Clock()() : wxDateTime::Now();
}

wxDateTime ProgramToday()
{
    return ProgramNow().GetDateOnly();
}
