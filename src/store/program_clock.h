// The program's one clock: every today and every moment the program shows, compares or writes in a
// name is read here, so that a test that sets the day sets it for every window, printout and file.
#pragma once

#include <functional>

#include <wx/datetime.h>

using ProgramClock = std::function<wxDateTime()>;

// Sets the clock and gives the one it replaces; an empty function restores the machine's.
ProgramClock SetProgramClock(ProgramClock clock);

// The moment, and its day at midnight.
wxDateTime ProgramNow();
wxDateTime ProgramToday();
