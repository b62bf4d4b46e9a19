// Texts, lists and days as the tests write them in place.
#pragma once

#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>

#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/string.h>

#include "store/money.h"

// A list as one line, its items separated by '|': a failure shows the whole list at once.
inline std::string Joined(const wxArrayString& list)
{
    wxString joined;
    for (size_t i = 0; i < list.size(); ++i)
        joined += (i ? "|" : "") + list[i];
    return joined.utf8_string();
}

// Test sources are UTF-8; a plain literal would go through the current (C) locale.
inline wxString U8(const char* text)
{
    return wxString::FromUTF8(text);
}

// A list written in place, in UTF-8.
inline wxArrayString TextArray(std::initializer_list<const char*> texts)
{
    wxArrayString list;
    for (const char* text : texts)
        list.push_back(wxString::FromUTF8(text));
    return list;
}

// A day written as people write it: month 1 is January.
inline wxDateTime Day(int year, int month, int day)
{
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), static_cast<wxDateTime::Month>(month - 1), year);
}

// An amount a test's table writes in place as its integer of cents ("4550").
inline Money CentsOf(const wxString& cents)
{
    long long value = 0;
    cents.ToLongLong(&value);
    return Money(value);
}

// A failure shows an amount as its cents.
inline void PrintTo(Money amount, std::ostream* out)
{
    *out << amount.Cents() << " cents";
}

// An amount a test's table holds as cents, none kept as none: compared with what a reader returns.
inline std::optional<Money> MaybeMoney(std::optional<int64_t> cents)
{
    return cents ? std::optional<Money>(Money(*cents)) : std::nullopt;
}

// An amount a test writes in cents: 1250_cents is 12.50.
constexpr Money operator""_cents(unsigned long long cents)
{
    return Money(static_cast<int64_t>(cents));
}

// A budget figure a test writes in whole units: 12_units is 12.00.
constexpr Money operator""_units(unsigned long long units)
{
    return Money(static_cast<int64_t>(units)).Times(100);
}
