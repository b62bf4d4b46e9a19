// The program's one clock: a test's fixed moment, and the machine's again once it is given back.
#include <gtest/gtest.h>

#include "store/program_clock.h"

namespace {

TEST(ProgramClock, AFixedMomentGivesItsDayAndIsGivenBack)
{
    const ProgramClock previous = SetProgramClock([] { return wxDateTime(15, wxDateTime::Mar, 2024, 13, 5); });
    EXPECT_EQ(ProgramToday().FormatISOCombined(), "2024-03-15T00:00:00");
    EXPECT_EQ(ProgramNow().FormatISOCombined(), "2024-03-15T13:05:00");
    SetProgramClock(previous);
    // The machine's day again (read on both sides of the call, in case midnight passes between).
    const wxDateTime before = wxDateTime::Today();
    const wxDateTime today = ProgramToday();
    EXPECT_TRUE(today == before || today == wxDateTime::Today()) << today.FormatISODate();
}

} // namespace
