// Amounts are whole cents; these turn typed and stored amount texts into cents and back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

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
// after the decimal mark. The mark of the flag is the decimal mark, the other one too when it has
// at most two digits after it and occurs once; when both occur the last one is the decimal mark.
// Blanks and the other mark between groups of three digits are thousands marks. None for a text
// that is no amount or beyond kLargestAmountCents, with the reason in refusal when asked.
std::optional<int64_t> ReadAmount(const wxString& text, bool comma, AmountRefusal* refusal = nullptr);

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
