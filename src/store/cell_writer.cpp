// The ';' cell a spreadsheet does not read as a formula.
#include "store/cell_writer.h"

namespace {

bool IsDigitByte(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

bool CellNeedsProtection(const wxString& text)
{
    if (text.empty())
        return false;
    const wxUniChar first = text[0];
    return first == '=' || first == '+' || first == '-' || first == '@' || first == '\t' || first == '\r';
}

bool CellNeedsProtection(const std::string& utf8)
{
    if (utf8.empty())
        return false;
    const char first = utf8[0];
    return first == '=' || first == '+' || first == '-' || first == '@' || first == '\t' || first == '\r';
}

wxString ProtectedCell(const wxString& text)
{
    return CellNeedsProtection(text) ? "'" + text : text;
}

namespace {

// The marks that group a number's digits (blank, point, comma, apostrophe, the non-breaking
// blanks), as UTF-8: how many bytes one takes at `at`, 0 for none.
size_t GroupMarkBytes(std::string_view utf8, size_t at)
{
    const char c = utf8[at];
    if (c == ' ' || c == '.' || c == ',' || c == '\'')
        return 1;
    if (utf8.substr(at, 2) == "\xC2\xA0")
        return 2;
    if (utf8.substr(at, 3) == "\xE2\x80\xAF")
        return 3;
    return 0;
}

// CellNeedsProtection, except for "-" then digits with group marks ending on a digit: a number,
// nothing a formula could hide in.
bool GridCellNeedsApostrophe(std::string_view utf8)
{
    if (utf8.empty())
        return false;
    const char first = utf8[0];
    if (first != '=' && first != '+' && first != '-' && first != '@' && first != '\t' && first != '\r')
        return false;
    if (first != '-' || utf8.size() < 2 || !IsDigitByte(utf8[1]) || !IsDigitByte(utf8.back()))
        return true;
    for (size_t at = 1; at < utf8.size();) {
        if (IsDigitByte(utf8[at])) {
            ++at;
            continue;
        }
        const size_t mark = GroupMarkBytes(utf8, at);
        if (mark == 0)
            return true;
        at += mark;
    }
    return false;
}

} // namespace

wxString ProtectedGridCell(const wxString& text)
{
    if (!CellNeedsProtection(text))
        return text;
    const wxScopedCharBuffer bytes = text.utf8_str();
    return GridCellNeedsApostrophe(std::string_view(bytes.data(), bytes.length())) ? "'" + text : text;
}

void AppendSpreadsheetCell(std::string_view utf8, std::string& out)
{
    const bool apostrophe = GridCellNeedsApostrophe(utf8);
    if (utf8.find_first_of(";\"\r\n") == std::string_view::npos) {
        if (apostrophe)
            out += '\'';
        out.append(utf8);
        return;
    }
    out += '"';
    if (apostrophe)
        out += '\'';
    for (const char c : utf8) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

wxString SpreadsheetCell(const wxString& text)
{
    const wxScopedCharBuffer bytes = text.utf8_str();
    std::string cell;
    AppendSpreadsheetCell(std::string_view(bytes.data(), bytes.length()), cell);
    return wxString::FromUTF8(cell.data(), cell.size());
}
