// Amount texts, cents and the two text helpers every writer relies on.
#include "store/amounts.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cmath>
#include <cwctype>

#include <wx/intl.h>

namespace {

wxUniChar SeparatorOf(bool comma)
{
    return comma ? ',' : '.';
}

bool IsAsciiSpace(wxUniChar c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

} // namespace

Money ReadShownMoney(const wxString& text)
{
    // Read in one pass with no copy: this runs for every cell of every list and total. The reading
    // is that of the text with its thousands marks, blanks and decimal mark taken out and padded to
    // two decimals. "1.234,56" and "1,234.56" carry a thousands mark: the last separator is the
    // decimal mark, so that neither is cut down to 1 or 1234 cents.
    const size_t length = text.length();
    size_t lastComma = wxString::npos, lastPoint = wxString::npos;
    for (size_t i = 0; i < length; ++i) {
        const wxUniChar::value_type c = text[i].GetValue();
        if (c == ',')
            lastComma = i;
        else if (c == '.')
            lastPoint = i;
    }
    wxUniChar::value_type thousands = 0;
    if (lastComma != wxString::npos && lastPoint != wxString::npos)
        thousands = lastComma > lastPoint ? '.' : ',';
    const bool hasDecimalMark = (lastComma != wxString::npos && thousands != ',') ||
                                (lastPoint != wxString::npos && thousands != '.');

    // The leading numeric part counts even when junk follows.
    enum class Stage { Blanks, Digits };
    Stage stage = Stage::Blanks;
    bool negative = false;
    bool ended = false;
    uint64_t value = 0;
    uint64_t limit = UINT64_C(9223372036854775807);
    auto take = [&](wxUniChar::value_type c) {
        if (stage == Stage::Blanks) {
            if (IsAsciiSpace(c))
                return;
            stage = Stage::Digits;
            if (c == '-' || c == '+') {
                negative = c == '-';
                limit = negative ? UINT64_C(9223372036854775808) : UINT64_C(9223372036854775807);
                return;
            }
        }
        if (c < '0' || c > '9') {
            ended = true;
            return;
        }
        const uint64_t digit = c - '0';
        // A digit that would pass the 64-bit range ends the number rather than wrap it.
        if (value > (limit - digit) / 10) {
            ended = true;
            return;
        }
        value = value * 10 + digit;
    };

    bool pastDecimalMark = false;
    int decimals = 0;
    for (size_t i = 0; i < length && !ended; ++i) {
        const wxUniChar::value_type c = text[i].GetValue();
        if (c == ' ' || c == thousands)
            continue;
        if (c == ',' || c == '.') {
            pastDecimalMark = true;
            continue;
        }
        if (pastDecimalMark)
            ++decimals;
        take(c);
    }
    for (int pad = hasDecimalMark ? 2 - std::min(decimals, 2) : 2; pad > 0 && !ended; --pad)
        take('0');
    if (negative)
        return Money(value == UINT64_C(9223372036854775808) ? INT64_MIN : -static_cast<int64_t>(value));
    return Money(static_cast<int64_t>(value));
}

namespace {

// Blanks a person or a bank puts between thousands: the space and the no-break spaces.
bool IsAmountBlank(wxUniChar c)
{
    return c == ' ' || c == 0x00A0 || c == 0x202F;
}

bool IsAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A first group of thousands: one to three digits, not led by 0.
bool OpensGroups(std::string_view whole)
{
    if (whole.empty() || whole.size() > 3 || whole[0] == '0')
        return false;
    for (const char c : whole)
        if (!IsAsciiDigit(c))
            return false;
    return true;
}

// An integer part whose thousands marks (if any) separate groups of three digits after a first
// group that opens them.
bool IsGroupedInteger(std::string_view digits, char mark)
{
    const size_t first = digits.find(mark);
    if (first == std::string_view::npos)
        return true;
    if (!OpensGroups(digits.substr(0, first)))
        return false;
    size_t group = 0;
    for (size_t i = first + 1; i <= digits.size(); ++i) {
        if (i == digits.size() || digits[i] == mark) {
            if (group != 3)
                return false;
            group = 0;
        } else {
            ++group;
        }
    }
    return true;
}

} // namespace

bool AmountMarkIsOpen(std::string_view digits)
{
    const size_t mark = digits.find_first_of(".,");
    if (mark == std::string_view::npos || digits.find_first_of(".,", mark + 1) != std::string_view::npos)
        return false;
    const std::string_view after = digits.substr(mark + 1);
    return after.size() == 3 && IsAsciiDigit(after[0]) && IsAsciiDigit(after[1]) && IsAsciiDigit(after[2]) &&
           OpensGroups(digits.substr(0, mark));
}

std::optional<Money> ReadAmountDigits(std::string_view body, bool comma, const AmountDigitsRule& rule,
                                      AmountRefusal* refusal)
{
    const auto refuse = [refusal](AmountRefusal why) -> std::optional<Money> {
        if (refusal)
            *refusal = why;
        return std::nullopt;
    };
    for (const char c : body)
        if (!IsAsciiDigit(c) && c != ',' && c != '.')
            return refuse(AmountRefusal::NotAnAmount);
    const char own = comma ? ',' : '.';
    const char other = comma ? '.' : ',';
    const size_t lastOwn = body.rfind(own);
    const size_t lastOther = body.rfind(other);
    char decimal = 0;
    char thousands = 0;
    if (lastOwn != std::string_view::npos && lastOther != std::string_view::npos) {
        decimal = lastOwn > lastOther ? own : other;
        thousands = lastOwn > lastOther ? other : own;
    } else if (lastOwn != std::string_view::npos) {
        decimal = own;
    } else if (lastOther != std::string_view::npos) {
        // The other mark once is a decimal mark where it cannot separate thousands ("12,5", "0,125").
        const bool once = body.find(other) == lastOther;
        const bool asDecimal =
            once && (body.size() - lastOther - 1 <= 2 || !OpensGroups(body.substr(0, lastOther)));
        (asDecimal ? decimal : thousands) = other;
    }

    std::string_view integer = body;
    std::string_view decimals;
    if (decimal != 0) {
        const size_t at = body.find(decimal);
        if (at != body.rfind(decimal))
            return refuse(AmountRefusal::NotAnAmount);
        integer = body.substr(0, at);
        decimals = body.substr(at + 1);
        if (decimals.find_first_of(".,") != std::string_view::npos)
            return refuse(AmountRefusal::NotAnAmount);
        if (decimals.size() > 2) {
            const bool zeros = decimals.find_first_not_of('0', 2) == std::string_view::npos;
            if (!rule.zerosPastCents || !zeros)
                return refuse(AmountRefusal::TooManyDecimals);
            decimals = decimals.substr(0, 2);
        }
    }
    if (thousands != 0 && !IsGroupedInteger(integer, thousands))
        return refuse(AmountRefusal::NotAnAmount);
    if (integer.empty() && decimals.empty())
        return refuse(AmountRefusal::NotAnAmount);

    int64_t cents = 0;
    for (const char c : integer) {
        if (c == thousands)
            continue;
        cents = cents * 10 + (c - '0');
        if (cents > rule.largest / 100)
            return refuse(AmountRefusal::TooLarge);
    }
    cents *= 100;
    if (!decimals.empty())
        cents += (decimals[0] - '0') * 10 + (decimals.size() > 1 ? decimals[1] - '0' : 0);
    if (cents > rule.largest)
        return refuse(AmountRefusal::TooLarge);
    return Money(cents);
}

std::optional<Money> ReadMoney(const wxString& text, bool comma, AmountRefusal* refusal)
{
    std::string body;
    bool negative = false;
    bool started = false;
    for (size_t i = 0; i < text.length(); ++i) {
        const wxUniChar c = text[i];
        if (IsAmountBlank(c) || IsAsciiSpace(c))
            continue; // blanks around the amount, or between its thousands
        if (c == '-' && !started && !negative) {
            negative = true;
            continue;
        }
        if (!c.IsAscii() || (!IsAsciiDigit(static_cast<char>(c.GetValue())) && c != ',' && c != '.')) {
            if (refusal)
                *refusal = AmountRefusal::NotAnAmount;
            return std::nullopt;
        }
        started = true;
        body += static_cast<char>(c.GetValue());
    }
    const std::optional<Money> amount = ReadAmountDigits(body, comma, AmountDigitsRule(), refusal);
    if (!amount)
        return std::nullopt;
    return negative ? -*amount : *amount;
}

wxString AmountRefusalMessage(AmountRefusal refusal)
{
    if (refusal == AmountRefusal::TooLarge)
        return wxGetTranslation("The amount is too large: at most 99 999 999 999.99");
    if (refusal == AmountRefusal::TooManyDecimals)
        return wxGetTranslation("At most two decimals after the decimal mark");
    return wxGetTranslation("This is not an amount");
}

namespace {

// The digits of a non-zero amount written backwards from end ("-1234,56"); returns where they start.
// Built by hand: this runs for every cell of every list, report and export.
template <class Char>
Char* WriteAmountBackwards(Money amount, bool comma, Char* end)
{
    // Unsigned, so that the most negative amount has its magnitude too.
    const int64_t signedCents = amount.Cents();
    uint64_t magnitude =
        signedCents < 0 ? static_cast<uint64_t>(-(signedCents + 1)) + 1 : static_cast<uint64_t>(signedCents);
    Char* p = end;
    *--p = static_cast<Char>('0' + magnitude % 10);
    magnitude /= 10;
    *--p = static_cast<Char>('0' + magnitude % 10);
    magnitude /= 10;
    *--p = comma ? ',' : '.';
    do {
        *--p = static_cast<Char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (amount.IsNegative())
        *--p = '-';
    return p;
}

} // namespace

wxString MoneyTextOrBlank(Money amount, bool comma)
{
    if (amount.IsZero())
        return wxString();
    // Straight into the string's own character type: no conversion on the way.
    wxChar buffer[32];
    wxChar* const end = buffer + sizeof buffer / sizeof *buffer;
    const wxChar* p = WriteAmountBackwards(amount, comma, end);
    return wxString(p, static_cast<size_t>(end - p));
}

void AppendMoneyText(Money amount, bool comma, std::string& out)
{
    if (amount.IsZero())
        return;
    char buffer[32];
    char* const end = buffer + sizeof buffer;
    const char* p = WriteAmountBackwards(amount, comma, end);
    out.append(p, static_cast<size_t>(end - p));
}

wxString InsertDecimalSeparator(const wxString& centsText, bool comma)
{
    const wxUniChar separator = SeparatorOf(comma);
    if (centsText.empty())
        return centsText;
    if (centsText == "0")
        return wxString("0") + separator + "00";
    if (centsText.Find(separator) > 0)
        return centsText;
    // Below one unit the units' 0 is shown too: 40 cents are "0,40", never ",40".
    const bool negative = centsText.StartsWith("-");
    wxString text = negative ? centsText.Mid(1) : centsText;
    while (text.length() < 3)
        text.Prepend("0");
    text.insert(text.length() - 2, separator);
    return negative ? "-" + text : text;
}

wxString DoubleToSixDecimals(double figure, bool comma)
{
    // Always '.' first: to_chars knows no locale. The largest double takes 316 characters.
    char buffer[512];
    const std::to_chars_result written =
        std::to_chars(buffer, buffer + sizeof buffer, figure, std::chars_format::fixed, 6);
    wxString text = wxString::FromAscii(buffer, static_cast<size_t>(written.ptr - buffer));
    if (comma)
        text.Replace(".", ",");
    return text;
}

Money MoneyCutFromUnits(double units)
{
    // The six decimals' text, as the figures were always shown, cut after the cents.
    if (!std::isfinite(units) || std::fabs(units) >= 9.2e16)
        RefuseMoneyOverflow();
    const wxString text = DoubleToSixDecimals(units, false);
    const int point = text.Find('.');
    const wxString whole = text.Left(static_cast<size_t>(point));
    const bool negative = whole.StartsWith("-");
    long long cents = 0;
    if (!(negative ? whole.Mid(1) : whole).ToLongLong(&cents))
        RefuseMoneyOverflow();
    const wxString decimals = text.Mid(static_cast<size_t>(point) + 1, 2);
    cents = cents * 100 + (decimals[0].GetValue() - '0') * 10 + (decimals[1].GetValue() - '0');
    return Money(negative ? -cents : cents);
}

double MoneyUnits(Money amount)
{
    return static_cast<double>(amount.Cents()) / 100.0;
}

wxString LongToString(long value)
{
    return wxString::Format("%ld", value);
}

wxString EscapeQuotes(wxString text)
{
    text.Replace("'", "''");
    return text;
}

namespace {

bool IsNameSeparator(wxUniChar c)
{
    const wxUniChar::value_type v = c.GetValue();
    return (v < 127 && std::iswspace(static_cast<wint_t>(v))) || c == '-' || c == '\'';
}

bool IsAsciiBlank(wxUniChar c)
{
    const wxUniChar::value_type v = c.GetValue();
    return v < 127 && std::iswspace(static_cast<wint_t>(v));
}

bool IsParticle(const wxString& word)
{
    static const char* const particles[] = {"de", "des", "du", "d'", "en", "et", "la", "le", "l'", "les"};
    for (const char* particle : particles)
        if (word == particle)
            return true;
    return false;
}

} // namespace

wxString CapitalizeName(wxString name)
{
    if (name.empty())
        return name;
    size_t start = 0;
    while (start < name.length() && IsAsciiBlank(name[start]))
        ++start;
    name.erase(0, start);

    wxString result;
    result.reserve(name.length());
    size_t capital = 0;
    for (size_t i = 0; i < name.length(); ++i) {
        const wxUniChar c = name[i];
        if (!IsNameSeparator(c)) {
            result += i == capital ? wxString(c).Upper() : wxString(c).Lower();
            continue;
        }
        result += c;
        if (i + 1 >= name.length())
            continue;
        size_t end = i + 1;
        while (end < name.length() && !IsAsciiBlank(name[end]) && name[end] != '-')
            ++end;
        const wxString word = name.Mid(i + 1, end - i - 1);
        if (word.empty())
            continue;
        const wxUniChar first = word[0];
        if (first != 'd' && first != 'e' && first != 'l')
            capital = i + 1;
        else if (word.length() == 1 || IsParticle(word))
            ; // a particle keeps its lower case
        else if (word[1] == '\'')
            capital = i + 3;
        else
            capital = i + 1;
    }
    result.Replace("  ", " ");
    result.Replace(" -", "-");
    result.Replace("- ", "-");
    result.Replace(" '", "'");
    result.Replace("' ", "'");
    return result;
}

// The common shapes "-123.45" and "-123,45" in a single pass; at most 18 digits, so the value cannot
// pass 64 bits and both readings agree.
Money ReadListedMoney(const wxString& text)
{
    const size_t length = text.length();
    if (length == 0)
        return Money();
    if (length >= 4 && length <= 19) {
        const wxStringCharType* p = text.wx_str();
        size_t i = p[0] == '-' ? 1 : 0;
        const size_t mark = length - 3;
        auto digit = [&](size_t at) { return p[at] >= '0' && p[at] <= '9'; };
        if (mark > i && (p[mark] == '.' || p[mark] == ',') && digit(mark + 1) && digit(mark + 2)) {
            int64_t value = 0;
            for (; i < mark && digit(i); ++i)
                value = value * 10 + (p[i] - '0');
            if (i == mark) {
                value = value * 100 + (p[mark + 1] - '0') * 10 + (p[mark + 2] - '0');
                return Money(p[0] == '-' ? -value : value);
            }
        }
    }
    return ReadShownMoney(text);
}
