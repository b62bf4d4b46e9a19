// The day the program takes for today, fixed for the life of the object, so that a window test
// gives the same result whatever day it runs.
#pragma once

#include <wx/datetime.h>

#include "store/program_clock.h"

class FixedToday {
public:
    explicit FixedToday(const wxDateTime& day) : day_(day), previous_(SetProgramClock([day] { return day; })) {}
    ~FixedToday() { SetProgramClock(previous_); }
    FixedToday(const FixedToday&) = delete;
    FixedToday& operator=(const FixedToday&) = delete;

    const wxDateTime& Day() const { return day_; }

private:
    wxDateTime day_;
    ProgramClock previous_;
};
