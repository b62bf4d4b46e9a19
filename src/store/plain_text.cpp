// Small checks and escapes of plain texts.
#include "store/plain_text.h"

wxString ShortMonthName(const wxString& monthName)
{
    constexpr size_t kShortMonthLetters = 4;
    return monthName.Left(kShortMonthLetters);
}

bool AllDigits(const wxString& text)
{
    // Without this test an empty text would pass, as the loop finds no wrong character.
    if (text.empty())
        return false;
    for (const wxUniChar c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

wxString EscapeLike(const wxString& text)
{
    wxString escaped;
    for (const wxUniChar c : text) {
        // The backslash is escaped too: a_b\c becomes a\_b\\c.
        if (c == '\\' || c == '%' || c == '_')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}
