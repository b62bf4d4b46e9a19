// The rules of amount texts under Money's readers and writers (store/money.h), and the text
// helpers every writer relies on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <wx/string.h>

#include "store/money.h"

// How an amount's digits are read besides its decimal mark.
struct AmountDigitsRule {
    int64_t largest = kLargestAmountCents;
    // Decimals past the cents that are all 0 ("12.340") are read: a file's program may write three.
    // A person who types a third decimal is told instead.
    bool zerosPastCents = false;
};

// The rule every amount reader shares, typed or read from a file, once the text is only digits and
// the marks '.' and ',' (no sign, no blank). The decimal mark is the flag's mark (',' when comma
// is true), except that when both marks occur the last one is, and that the other mark is a decimal
// mark too when it occurs once and cannot be a thousands mark: at most two digits after it, or no
// first group of one to three digits before it. Any other mark is a thousands mark between groups
// of three digits, the first of one to three not led by 0. None, with the reason, for what is no
// amount, for decimals past the cents (see the rule) and for an amount beyond the rule's largest.
std::optional<Money> ReadAmountDigits(std::string_view digits, bool comma, const AmountDigitsRule& rule = {},
                                        AmountRefusal* refusal = nullptr);

// True when the digits read differently with '.' and with ',' as the decimal mark of their text: one
// mark, once, before exactly three digits and after a first group of one to three not led by 0
// ("1,234", "12.345"): thousands under one, three decimals under the other.
bool AmountMarkIsOpen(std::string_view digits);

// The message that says why an amount was refused.
wxString AmountRefusalMessage(AmountRefusal refusal);

// A stored text of cents ("1250") as shown ("12,50"); empty stays empty.
wxString InsertDecimalSeparator(const wxString& centsText, bool comma);

// Six decimals, never an exponent, with the decimal mark of the preference whatever the locale.
wxString DoubleToSixDecimals(double figure, bool comma);

wxString LongToString(long value);

wxString EscapeQuotes(wxString text);

// French title case for third parties: particles such as "de" and "la" stay lower case.
wxString CapitalizeName(wxString name);
