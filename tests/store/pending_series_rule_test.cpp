// The series rule on rows alike: which of them are copies of the series of the row an action starts from.
#include <gtest/gtest.h>

#include <vector>

#include "store/pending_series_rule.h"

namespace {

// A row's day as the base holds it.
RowDay Day(const char* stored)
{
    // The text need not be a real date: the cases below pass "2024-04-31" and "bad" as well.
    return RowDay::FromStored(stored);
}

TEST(PendingSeriesRule, ASeriesKeepsItsDayOfTheMonthClampedToShortMonths)
{
    const struct {
        const char* name;
        std::vector<SeriesCandidate> alike; // in date order
        size_t own;
        // Positions in alike, the starting row included; vectors are compared in order, so they
        // are written ascending.
        std::vector<size_t> series;
    } cases[] = {
        {"another series alike on the 20th is not this one's",
         {{Day("2024-03-10"), Money(1250)}, {Day("2024-03-20"), Money(1250)}, {Day("2024-04-10"), Money(1250)},
          {Day("2024-04-20"), Money(1250)}, {Day("2024-05-10"), Money(1250)}},
         0, {0, 2, 4}},
        {"a series of the 30th through February's end",
         {{Day("2025-01-30"), Money(900)}, {Day("2025-02-28"), Money(900)}, {Day("2025-03-30"), Money(900)}},
         0, {0, 1, 2}},
        {"started from February's end, the 30th's copies follow",
         {{Day("2025-01-30"), Money(900)}, {Day("2025-02-28"), Money(900)}, {Day("2025-03-30"), Money(900)},
          {Day("2025-03-15"), Money(900)}},
         1, {1, 2}},
        {"a copy whose amount alone changed stays, an earlier copy does not",
         {{Day("2024-02-10"), Money(1250)}, {Day("2024-03-10"), Money(1250)}, {Day("2024-04-10"), Money(1400)},
          {Day("2024-05-10"), Money(1250)}},
         1, {1, 2, 3}},
        {"an older writer's day the month lacks stays in its series of the 31st",
         {{Day("2024-03-31"), Money(500)}, {Day("2024-04-31"), Money(500)}, {Day("2024-05-31"), Money(500)}},
         0, {0, 1, 2}},
        {"a row whose text is no date is no copy of a series",
         {{Day("2024-03-10"), Money(500)}, {Day("2024-04-10"), Money(500)}, {Day("bad"), Money(500)}},
         0, {0, 1}},
    };
    // The day expected in a month is the smaller of the series' day and the month's length: from
    // 30 January 2025, February gives 28 and March 30 again. A start on 28 February, its month's
    // last day, also accepts 30 March but not 15 March. The amount does not decide: the row of
    // 1400 stays between two of 1250. Rows before the starting one are left out, as position 0 is
    // when own is 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SeriesFrom(c.alike, c.own), c.series);
    }
}

} // namespace
