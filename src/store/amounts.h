// Amounts are whole cents; these turn typed and stored amount texts into cents and back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <wx/string.h>

// Reads a text the program wrote (a list cell, a total): the leading numeric part, in 64 bits.
// When both ',' and '.' occur, the last one is the decimal mark and the other thousands marks.
// Typed or imported text goes through ReadAmount, which refuses what is no amount.
int64_t ParseAmount(const wxString& text);

// The largest amount one field or one file line may carry: sums of years of such amounts still
// fit in 64 bits.
constexpr int64_t kLargestAmountCents = INT64_C(9999999999999); // 99,999,999,999.99

enum class AmountRefusal { NotAnAmount, TooLarge, TooManyDecimals };

// Reads a typed or imported amount into cents: an optional '-', digits, and at most two decimals
// after the decimal mark. Blanks anywhere are dropped; the rest is read as ReadAmountDigits reads it
// with the mark of the flag as the decimal mark. None for a text that is no amount or beyond
// kLargestAmountCents, with the reason in refusal when asked.
std::optional<int64_t> ReadAmount(const wxString& text, bool comma, AmountRefusal* refusal = nullptr);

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
std::optional<int64_t> ReadAmountDigits(std::string_view digits, bool comma, const AmountDigitsRule& rule = {},
                                        AmountRefusal* refusal = nullptr);

// True when the digits read differently with '.' and with ',' as the decimal mark of their text: one
// mark, once, before exactly three digits and after a first group of one to three not led by 0
// ("1,234", "12.345"): thousands under one, three decimals under the other.
bool AmountMarkIsOpen(std::string_view digits);

// The message that says why an amount was refused.
wxString AmountRefusalMessage(AmountRefusal refusal);

// Zero gives the empty text. Takes 64 bits so that sums and balances format too.
wxString FormatAmount(int64_t cents, bool comma);
// The same text appended as bytes (nothing for zero): for the lists and exports that write it row by row.
void AppendAmountText(int64_t cents, bool comma, std::string& out);

wxString InsertDecimalSeparator(const wxString& centsText, bool comma);

// Formatted in the C locale whatever the process's numeric locale, then cut to two decimals.
wxString DoubleToAmountText(double value, bool comma);

// Six decimals, never an exponent, with the decimal mark of the preference whatever the locale.
wxString DoubleToSixDecimals(double value, bool comma);

wxString LongToString(long value);

wxString EscapeQuotes(wxString text);

// French title case for third parties: particles such as "de" and "la" stay lower case.
wxString CapitalizeName(wxString name);
