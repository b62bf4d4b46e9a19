// Calendar dates: the leap-year rule, month ends, validity and moving by months and days.
#include <gtest/gtest.h>

#include <string>

#include "store/civil_dates.h"

namespace {

// Each table gives dates as plain numbers to one function and compares the answer, from the leap
// rule through month lengths and validity to moves and the stored text. Accepted years run from 1
// to 9999, which keeps the text at ten characters. A move cuts the day to the end of a shorter
// month, and gives no value when the start is invalid or the result leaves those years.
TEST(CivilDates, LeapYearsFollowTheGregorianRule)
{
    const struct {
        int year;
        bool leap;
    } cases[] = {{1900, false}, {2000, true}, {2023, false}, {2024, true}, {2100, false}, {2400, true}, {1, false}, {4, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(IsLeapYear(c.year), c.leap) << c.year;
        EXPECT_EQ(DaysInMonth(c.year, 2), c.leap ? 29 : 28) << c.year;
    }
}

TEST(CivilDates, MonthEnds)
{
    const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int month = 1; month <= 12; ++month)
        EXPECT_EQ(DaysInMonth(2023, month), lengths[month - 1]) << month;
    // A month outside 1 to 12 has length 0, which is an answer a caller can compare with and not
    // an error.
    EXPECT_EQ(DaysInMonth(2023, 0), 0);
    EXPECT_EQ(DaysInMonth(2023, 13), 0);
}

TEST(CivilDates, ValidDates)
{
    // The year 100000000 is divisible by 400, so its 29 February would pass the leap rule; only
    // the limit on years refuses it.
    const struct {
        int year, month, day;
        bool valid;
    } cases[] = {
        {2024, 2, 29, true},  {2023, 2, 29, false}, {1900, 2, 29, false}, {2000, 2, 29, true},
        {2100, 2, 29, false}, {2024, 4, 30, true},  {2024, 4, 31, false}, {2024, 12, 31, true},
        {2024, 1, 0, false},  {2024, 0, 10, false}, {2024, 13, 1, false}, {2024, 6, -1, false},
        {1, 1, 1, true},      {9999, 12, 31, true}, {0, 6, 1, false},     {10000, 1, 1, false},
        {100000000, 2, 29, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsValidCalendarDate(c.year, c.month, c.day), c.valid) << c.year << "-" << c.month << "-" << c.day;
}

TEST(CivilDates, MovesByMonthsThenDays)
{
    // A move may cross several years: 14 months back from February 2024 is February 2023 after
    // twelve, then December 2022.
    const struct {
        CivilDate from;
        int months, days;
        CivilDate to;
    } cases[] = {
        {{2024, 1, 31}, 1, 0, {2024, 2, 29}},  // clamped to a leap February's end
        {{2023, 1, 31}, 1, 0, {2023, 2, 28}},
        {{2100, 1, 31}, 1, 0, {2100, 2, 28}},
        {{2024, 3, 31}, -1, 0, {2024, 2, 29}},
        {{2024, 11, 15}, 3, 0, {2025, 2, 15}},
        {{2024, 2, 15}, -14, 0, {2022, 12, 15}},
        {{2024, 2, 28}, 0, 1, {2024, 2, 29}},
        {{2023, 2, 28}, 0, 1, {2023, 3, 1}},
        {{2024, 12, 31}, 0, 1, {2025, 1, 1}},
        {{2024, 3, 1}, 0, -1, {2024, 2, 29}},
        {{2024, 1, 31}, 1, 1, {2024, 3, 1}},  // months first, then days
    };
    for (const auto& c : cases) {
        const std::optional<CivilDate> moved = MoveCivilDate(c.from, c.months, c.days);
        // The check must stop the test here, because the value is dereferenced just below.
        ASSERT_TRUE(moved.has_value()) << c.from.year << "-" << c.from.month << "-" << c.from.day;
        EXPECT_EQ(*moved, c.to) << c.from.year << "-" << c.from.month << "-" << c.from.day << " +" << c.months
                                << "m " << c.days << "d gave " << moved->year << "-" << moved->month << "-" << moved->day;
    }
}

TEST(CivilDates, RefusesAnInvalidDateOrAResultOutsideFourDigits)
{
    // The start itself is checked: 29 February 2023 is refused although 29 March exists, and the
    // next line is refused although nothing is moved.
    EXPECT_FALSE(MoveCivilDate({2023, 2, 29}, 1, 0));
    EXPECT_FALSE(MoveCivilDate({2024, 13, 1}, 0, 0));
    EXPECT_FALSE(MoveCivilDate({9999, 12, 31}, 0, 1));
    EXPECT_FALSE(MoveCivilDate({9999, 12, 1}, 1, 0));
    EXPECT_FALSE(MoveCivilDate({1, 1, 1}, 0, -1));
    // This lands some 166 million years ahead and must come back as no value, not as a wrapped
    // year.
    EXPECT_FALSE(MoveCivilDate({2024, 1, 1}, 2000000000, 0));
}

// Years below 1000 keep their leading zeros, so the texts sort as the dates do.
TEST(CivilDates, WritesTheStoredForm)
{
    const struct {
        CivilDate date;
        const char* text;
    } cases[] = {{{2024, 2, 29}, "2024-02-29"}, {{1, 1, 1}, "0001-01-01"}, {{999, 12, 31}, "0999-12-31"},
                 {{9999, 12, 31}, "9999-12-31"}};
    for (const auto& c : cases) {
        // The ten characters fill the buffer with no terminating zero, so the string below has to
        // be built with its length.
        char text[10];
        WriteStoredDate(c.date, text);
        EXPECT_EQ(std::string(text, 10), c.text);
    }
}

} // namespace
