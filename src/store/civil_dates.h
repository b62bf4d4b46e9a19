// Calendar dates: the month lengths, the leap-year rule, a date's validity and moving a date by
// months and days, in one place for every reader and field that checks a date.
#pragma once

#include <compare>
#include <optional>

// A calendar date of the years four digits can write (1 to 9999).
struct CivilDate {
    int year = 0;
    int month = 0;
    int day = 0;

    friend bool operator==(const CivilDate&, const CivilDate&) = default;
    // Year, then month, then day: the calendar's order.
    friend auto operator<=>(const CivilDate&, const CivilDate&) = default;
};

bool IsLeapYear(int year);
// 0 for a month outside 1 to 12.
int DaysInMonth(int year, int month);
bool IsValidCalendarDate(int year, int month, int day);

// The base's form "YYYY-MM-DD" in ten characters, no terminator: for readers that build their
// own text and would not pay for a wxString per date. The date is one of years 1 to 9999.
void WriteStoredDate(const CivilDate& date, char (&text)[10]);

// Months first (the day clamps to the new month's end: January 31 plus one month is the end of
// February), then days. Nothing for a date that is not valid or a result outside years 1 to 9999.
std::optional<CivilDate> MoveCivilDate(const CivilDate& date, int months, int days);
