// Calendar dates on <chrono>.
#include "store/civil_dates.h"

#include <algorithm>
#include <chrono>
#include <iterator>

namespace {

constexpr int kFirstYear = 1;
constexpr int kLastYear = 9999;

// A year of the same leap-ness that chrono's year holds whatever the year given (its range is
// +-32767; the Gregorian rule repeats every 400 years).
std::chrono::year SameRuleYear(int year)
{
    return std::chrono::year{(year % 400 + 400) % 400};
}

std::chrono::sys_days DayCount(int year, int month, int day)
{
    return std::chrono::year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                       std::chrono::day{static_cast<unsigned>(day)}};
}

} // namespace

bool IsLeapYear(int year)
{
    return SameRuleYear(year).is_leap();
}

int DaysInMonth(int year, int month)
{
    if (month < 1 || month > 12)
        return 0;
    const std::chrono::year_month_day_last last{SameRuleYear(year),
                                                std::chrono::month_day_last{std::chrono::month{static_cast<unsigned>(month)}}};
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

bool IsValidCalendarDate(int year, int month, int day)
{
    // wxDateTime's range; outside it a date cannot be shown or stored in four digits anyway.
    return year >= kFirstYear && year <= kLastYear && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month);
}

void WriteStoredDate(const CivilDate& date, char (&text)[10])
{
    const int year = date.year;
    const char written[10] = {static_cast<char>('0' + year / 1000 % 10), static_cast<char>('0' + year / 100 % 10),
                              static_cast<char>('0' + year / 10 % 10),   static_cast<char>('0' + year % 10),
                              '-', static_cast<char>('0' + date.month / 10), static_cast<char>('0' + date.month % 10),
                              '-', static_cast<char>('0' + date.day / 10),   static_cast<char>('0' + date.day % 10)};
    std::copy(std::begin(written), std::end(written), std::begin(text));
}

std::optional<CivilDate> MoveCivilDate(const CivilDate& date, int months, int days)
{
    if (!IsValidCalendarDate(date.year, date.month, date.day))
        return std::nullopt;
    const long long monthIndex = static_cast<long long>(date.year) * 12 + (date.month - 1) + months;
    const long long year = monthIndex >= 0 ? monthIndex / 12 : (monthIndex - 11) / 12;
    if (year < kFirstYear || year > kLastYear)
        return std::nullopt;
    const int newYear = static_cast<int>(year);
    const int newMonth = static_cast<int>(monthIndex - year * 12) + 1;
    const int clampedDay = std::min(date.day, DaysInMonth(newYear, newMonth));

    // Checked as a day count: a year beyond the four digits would not even fit chrono's year.
    const std::chrono::sys_days moved = DayCount(newYear, newMonth, clampedDay) + std::chrono::days{days};
    if (moved < DayCount(kFirstYear, 1, 1) || moved > DayCount(kLastYear, 12, 31))
        return std::nullopt;
    const std::chrono::year_month_day civil{moved};
    return CivilDate{static_cast<int>(civil.year()), static_cast<int>(static_cast<unsigned>(civil.month())),
                     static_cast<int>(static_cast<unsigned>(civil.day()))};
}
