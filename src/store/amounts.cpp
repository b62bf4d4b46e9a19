// Amount texts, cents and the two text helpers every writer relies on.
#include "store/amounts.h"

#include <cstdio>
#include <cstdlib>
#include <cwctype>

namespace {

const wxString kAllowedAmountChars = "0123456789-,. ";

bool IsAllowed(wxUniChar c)
{
    return kAllowedAmountChars.Find(c) != wxNOT_FOUND;
}

wxUniChar SeparatorOf(bool comma)
{
    return comma ? ',' : '.';
}

bool IsAsciiSpace(wxUniChar c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

size_t CountOf(const wxString& text, wxUniChar c)
{
    return static_cast<size_t>(text.Freq(c));
}

void DeleteAll(wxString& text, wxUniChar c)
{
    size_t out = text.find(c);
    if (out == wxString::npos)
        return;
    for (size_t in = out; in < text.length(); ++in)
        if (text[in] != c)
            text[out++] = text[in];
    text.erase(out);
}

// True when the first occurrence of c stands above index 0 and more than two characters follow.
bool TooManyAfterFirst(const wxString& text, wxUniChar c)
{
    const int first = text.Find(c);
    return first > 0 && first < static_cast<int>(text.length()) - 3;
}

int FilterWholeText(wxString& text, int caret, bool comma)
{
    const wxString original = text;
    if (text.empty())
        return 0;
    for (size_t i = 0; i < text.length();) {
        const wxUniChar c = text[i];
        if (!IsAllowed(c) || (c == '-' && i != 0))
            text.erase(i, 1);
        else
            ++i;
    }
    if (text.empty())
        return 0;
    text.Trim(true).Trim(false);

    if (comma) {
        for (;;) {
            const int first = text.Find('.');
            if (first == wxNOT_FOUND || first >= static_cast<int>(text.length()) - 3)
                break;
            text.erase(static_cast<size_t>(first), 1);
        }
        text.Replace(".", ",");
        return static_cast<int>(text.length());
    }

    const int point = text.Find('.');
    const int length = static_cast<int>(text.length());
    if (point == wxNOT_FOUND) {
        const int firstComma = text.Find(',');
        if (firstComma == wxNOT_FOUND) {
            text += ".00";
            return caret;
        }
        if (firstComma == length - 3) {
            text.Replace(",", ".");
            return caret;
        }
        text = original;
        return -1;
    }
    if (point == length - 3) {
        DeleteAll(text, ',');
        return caret;
    }
    text = original;
    return -1;
}

int FilterKeystroke(wxString& text, int caret, bool comma, bool fieldVariant)
{
    if (caret <= 0)
        return 0;
    if (caret > static_cast<int>(text.length()))
        return caret;
    const wxUniChar c = text[static_cast<size_t>(caret - 1)];

    if (!IsAllowed(c)) {
        DeleteAll(text, c);
    } else if (comma && (c == '.' || c == ',')) {
        if (c == '.') {
            if (text.Find(',') != wxNOT_FOUND)
                DeleteAll(text, '.');
            text.Replace(".", ",");
        } else if (CountOf(text, ',') > 1) {
            text.erase(static_cast<size_t>(caret - 1), 1);
        }
        if (!fieldVariant && TooManyAfterFirst(text, ','))
            DeleteAll(text, ',');
    } else if (!comma && c == '.') {
        if (CountOf(text, '.') > 1)
            text.erase(static_cast<size_t>(caret - 1), 1);
        if (TooManyAfterFirst(text, '.'))
            DeleteAll(text, '.');
    }

    const int first = text.Find(SeparatorOf(comma));
    if (first != wxNOT_FOUND && static_cast<int>(text.length()) - first - 1 > 2)
        text.RemoveLast();
    return caret;
}

} // namespace

int FilterAmountText(wxString& text, int caret, bool comma, bool wholeText, bool fieldVariant)
{
    if (wholeText && caret > 1)
        return FilterWholeText(text, caret, comma);
    return FilterKeystroke(text, caret, comma, fieldVariant);
}

wxString AmountTextToCentsText(wxString text, bool comma)
{
    if (text.empty() || text == wxS("0") || text == wxS("0,00") || text == wxS("0.00"))
        return wxS("0");
    DeleteAll(text, ' ');
    wxUniChar separator = SeparatorOf(comma);
    if (text.Find(separator) == wxNOT_FOUND) {
        separator = SeparatorOf(!comma);
        if (text.Find(separator) == wxNOT_FOUND)
            return text + wxS("00");
    }
    const int d = text.Find(separator);
    DeleteAll(text, separator);
    const int n = static_cast<int>(text.length());
    if (n - d == 1)
        text += wxS("0");
    else if (n == d)
        text += wxS("00");
    return text;
}

int32_t ParseAmount(const wxString& text)
{
    return static_cast<int32_t>(ParseAmount64(text));
}

int64_t ParseAmount64(const wxString& text)
{
    // "1.234,56" and "1,234.56" carry a thousands mark: read the last separator as the
    // decimal mark so that neither is cut down to 1 or 1234 cents.
    wxString normalised = text;
    const int lastComma = normalised.Find(',', true);
    const int lastPoint = normalised.Find('.', true);
    if (lastComma != wxNOT_FOUND && lastPoint != wxNOT_FOUND)
        DeleteAll(normalised, lastComma > lastPoint ? '.' : ',');
    const wxString cents = AmountTextToCentsText(normalised, true);
    // The leading numeric part counts even when junk follows.
    long long value = 0;
    size_t i = 0;
    while (i < cents.length() && IsAsciiSpace(cents[i]))
        ++i;
    bool negative = false;
    if (i < cents.length() && (cents[i] == '-' || cents[i] == '+'))
        negative = cents[i++] == '-';
    for (; i < cents.length(); ++i) {
        const wxUniChar::value_type c = cents[i].GetValue();
        if (c < '0' || c > '9')
            break;
        if (value < INT64_C(100000000000000000))
            value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

wxString FormatAmount(int64_t cents, bool comma)
{
    if (cents == 0)
        return wxString();
    // Built by hand: this runs for every cell of every list and report.
    uint64_t magnitude =
        cents < 0 ? static_cast<uint64_t>(-(cents + 1)) + 1 : static_cast<uint64_t>(cents);
    char buffer[32];
    char* p = buffer + sizeof buffer;
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
    *--p = comma ? ',' : '.';
    do {
        *--p = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (cents < 0)
        *--p = '-';
    return wxString::FromAscii(p, static_cast<size_t>(buffer + sizeof buffer - p));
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
    wxString text = centsText.length() == 1 ? "0" + centsText : centsText;
    text.insert(text.length() - 2, separator);
    return text;
}

wxString DoubleToAmountText(double value, bool comma)
{
    // snprintf follows LC_NUMERIC; the C-locale form always uses '.', whatever the user's locale.
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%f", value);
    wxString text = wxString::FromAscii(buffer);
    const struct lconv* conv = std::localeconv();
    if (conv && conv->decimal_point && conv->decimal_point[0] && conv->decimal_point[0] != '.')
        text.Replace(wxString::FromAscii(conv->decimal_point), ".");
    if (comma)
        text.Replace(".", ",");
    const int separator = text.Find(SeparatorOf(comma));
    if (separator == wxNOT_FOUND)
        return text.Left(2);
    return text.Left(static_cast<size_t>(separator) + 3);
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
