// The QIF reader: file check, and records into transaction rows.
#include "interchange/qif_reader.h"

#include <algorithm>
#include <string_view>

#include <wx/datetime.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

namespace {

// Windows-1252 for the bytes 0x80 to 0x9F; the other bytes above 0x7F are Latin-1. The five
// unassigned bytes keep their value.
const wchar_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Strict UTF-8 check (no overlong forms, no surrogates, nothing above U+10FFFF).
bool IsValidUtf8(std::string_view bytes)
{
    size_t i = 0;
    const size_t n = bytes.size();
    while (i < n) {
        const unsigned char c = bytes[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra = 0;
        uint32_t code = 0;
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        if (i + extra >= n)
            return false;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char d = bytes[i + k];
            if ((d & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (d & 0x3F);
        }
        static const uint32_t minimum[] = {0, 0x80, 0x800, 0x10000};
        if (code < minimum[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

std::wstring Key(const wxString& name)
{
    return name.Lower().ToStdWstring();
}

bool AllDigits(const wxString& text)
{
    if (text.empty())
        return false;
    for (wxUniChar c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

bool ReadFileBytes(const wxString& path, std::string& bytes)
{
    wxLogNull quiet; // a missing file is the caller's message, not a log box
    wxFFile file(path, "rb");
    if (!file.IsOpened())
        return false;
    char buffer[65536];
    size_t got = 0;
    while ((got = file.Read(buffer, sizeof buffer)) > 0)
        bytes.append(buffer, got);
    return !file.Error();
}

bool IsRecordEnd(const wxString& line)
{
    return !line.empty() && line[0] == '^';
}

wxString OpeningBalanceText()
{
    return wxGetTranslation("Opening balance");
}

} // namespace

// Keeps the check's lines and proposes the year when they hold a transaction; drops them otherwise.
static void ProposeYear(QifFileCheck& check, int currentTwoDigitYear);

namespace {

bool IsBlank(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'\v' || c == L'\f';
}

// Works on a view of the line: a file holds one amount per record, each without a heap copy.
std::optional<QifAmount> AmountOfView(std::wstring_view text)
{
    if (text.size() > 64) // no amount is that long
        return std::nullopt;
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    QifAmount amount;
    if (!text.empty() && text.front() == L'-') {
        amount.debit = true;
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    // Where the decimal part starts: after the last mark, when one or two digits follow it.
    size_t decimals = 0;
    const size_t mark = text.find_last_of(L".,");
    if (mark != std::wstring_view::npos) {
        const size_t after = text.size() - mark - 1;
        if (after == 1 || after == 2)
            decimals = after;
    }
    size_t wholeDigits = 0;
    size_t fractionDigits = 0;
    size_t significant = 0; // digits from the first non-zero one
    long long cents = 0;
    long long fraction = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'.' || c == L',')
            continue;
        if (c < L'0' || c > L'9')
            return std::nullopt;
        if (decimals && i > mark) {
            ++fractionDigits;
            fraction = fraction * 10 + (c - L'0');
        } else {
            ++wholeDigits;
            if (significant || c != L'0')
                ++significant;
            if (significant > 13) // refused below; stops before an overflow
                continue;
            cents = cents * 10 + (c - L'0');
        }
    }
    if (!wholeDigits && !fractionDigits)
        return std::nullopt;
    // Marks alone, or a thousands mark first, are no amount.
    if (!wholeDigits && mark != 0)
        return std::nullopt;
    if (fractionDigits == 1)
        fraction *= 10;
    // Fifteen digits keep every sum of such amounts far inside 64 bits.
    if (cents != 0 && significant > 13)
        return std::nullopt;
    amount.cents = cents * 100 + fraction;
    if (amount.cents == 0)
        amount.debit = false;
    return amount;
}

} // namespace

std::optional<QifAmount> ParseQifAmount(const wxString& value)
{
    return AmountOfView(std::wstring_view(value.wc_str(), value.length()));
}

namespace {

std::optional<wxString> DateOfView(std::wstring_view value, int currentTwoDigitYear)
{
    if (value.size() > 64) // no date is that long
        return std::nullopt;
    long numbers[3] = {0, 0, 0};
    size_t digits[3] = {0, 0, 0};
    size_t part = 0;
    for (wchar_t c : value) {
        if (c == '/' || c == '\'' || c == '-') {
            if (++part > 2)
                return std::nullopt;
        } else if (c >= '0' && c <= '9') {
            if (++digits[part] > 4)
                return std::nullopt;
            numbers[part] = numbers[part] * 10 + (c - L'0');
        } else if (c != ' ' && c != '\t') {
            return std::nullopt;
        }
    }
    if (part != 2 || !digits[0] || !digits[1] || digits[0] > 2 || digits[1] > 2)
        return std::nullopt;
    const long month = numbers[0];
    const long day = numbers[1];
    long year = numbers[2];
    if (digits[2] == 2)
        year += currentTwoDigitYear < year ? 1900 : 2000;
    else if (digits[2] != 4 || year < 1000)
        return std::nullopt;
    if (month < 1 || month > 12 || day < 1)
        return std::nullopt;
    const int days =
        wxDateTime::GetNumberOfDays(static_cast<wxDateTime::Month>(month - 1), static_cast<int>(year));
    if (day > days)
        return std::nullopt;
    wchar_t text[10] = {wchar_t('0' + year / 1000), wchar_t('0' + year / 100 % 10), wchar_t('0' + year / 10 % 10),
                        wchar_t('0' + year % 10),   L'-',
                        wchar_t('0' + month / 10),  wchar_t('0' + month % 10),
                        L'-',                       wchar_t('0' + day / 10),
                        wchar_t('0' + day % 10)};
    return wxString(text, 10);
}

} // namespace

std::optional<wxString> ParseQifDate(const wxString& value, int currentTwoDigitYear)
{
    return DateOfView(std::wstring_view(value.wc_str(), value.length()), currentTwoDigitYear);
}

int TwoDigitYearOf(const wxString& today)
{
    long year = 0;
    today.Mid(2, 2).ToLong(&year);
    return static_cast<int>(year);
}

wxArrayString QifLinesOfBytes(const std::string& bytes)
{
    wxArrayString lines;
    QifLinesOfBytes(bytes, lines);
    return lines;
}

void QifLinesOfBytes(const std::string& bytes, wxArrayString& lines)
{
    size_t begin = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    const size_t n = bytes.size();
    const bool utf8 = IsValidUtf8(std::string_view(bytes).substr(begin));
    // wxArrayString grows by small steps, copying every line each time: room is made once.
    size_t count = 1;
    for (size_t i = begin; i < n; ++i)
        if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 >= n || bytes[i + 1] != '\n')))
            ++count;
    lines.clear();
    lines.Alloc(count);
    std::wstring line;
    // Each line is decoded on its own, straight from the bytes: the file is never held twice more.
    auto push = [&](size_t from, size_t to) {
        line.clear();
        for (size_t i = from; i < to;) {
            const unsigned char c = bytes[i];
            if (c < 0x80) {
                line += static_cast<wchar_t>(c);
                ++i;
            } else if (!utf8) {
                line += (c < 0xA0) ? kCp1252High[c - 0x80] : static_cast<wchar_t>(c);
                ++i;
            } else {
                const int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : 3;
                uint32_t code = c & (extra == 1 ? 0x1F : extra == 2 ? 0x0F : 0x07);
                for (int k = 1; k <= extra; ++k)
                    code = (code << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
                line += static_cast<wchar_t>(code);
                i += extra + 1;
            }
        }
        // Assigned in place: pushing a full string would copy it once more.
        lines.push_back(wxString());
        lines.Last().assign(line.data(), line.size());
    };
    while (begin < n) {
        size_t end = begin;
        while (end < n && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        push(begin, end);
        if (end >= n)
            break;
        begin = end + 1;
        if (bytes[end] == '\r' && begin < n && bytes[begin] == '\n')
            ++begin;
    }
}

bool ReadQifFile(const wxString& path, wxArrayString& lines)
{
    lines.clear();
    std::string bytes;
    if (!ReadFileBytes(path, bytes))
        return false;
    QifLinesOfBytes(bytes, lines);
    return true;
}

QifFileCheck CheckQifLines(const wxArrayString& fileLines, const wxString& path, int currentTwoDigitYear)
{
    QifFileCheck check;
    check.quickenName = wxFileName(path).GetName();
    size_t header = 0;
    while (header < fileLines.size() && !fileLines[header].StartsWith("!Type:Bank"))
        ++header;
    if (header >= fileLines.size())
        return check;
    // The section ends at the next '!' line: a later account or list is not this account's.
    check.lines.Alloc(fileLines.size() - header);
    for (size_t i = header + 1; i < fileLines.size() && !fileLines[i].StartsWith("!"); ++i)
        check.lines.push_back(fileLines[i]);
    check.firstLineNumber = static_cast<int>(header) + 2;
    ProposeYear(check, currentTwoDigitYear);
    return check;
}

QifFileCheck CheckQifFile(const wxString& path, int currentTwoDigitYear)
{
    QifFileCheck check;
    check.quickenName = wxFileName(path).GetName();
    std::string bytes;
    if (!ReadFileBytes(path, bytes))
        return check;
    // The header and the section's end are found in the bytes: only the section becomes lines.
    size_t at = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    int lineNumber = 1;
    auto nextLine = [&](size_t from) {
        size_t end = bytes.find_first_of("\r\n", from);
        if (end == std::string::npos)
            return bytes.size();
        return end + (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? 2 : 1);
    };
    while (at < bytes.size() && bytes.compare(at, 10, "!Type:Bank") != 0) {
        at = nextLine(at);
        ++lineNumber;
    }
    if (at >= bytes.size())
        return check;
    at = nextLine(at);
    size_t end = at;
    while (end < bytes.size() && bytes[end] != '!')
        end = nextLine(end);
    QifLinesOfBytes(bytes.substr(at, end - at), check.lines);
    check.firstLineNumber = lineNumber + 1;
    ProposeYear(check, currentTwoDigitYear);
    return check;
}

static void ProposeYear(QifFileCheck& check, int currentTwoDigitYear)
{
    // The first record, and after an opening balance the one that follows it.
    size_t i = 0;
    wxString date;
    bool found = false;
    for (int record = 0; record < 2 && !found; ++record) {
        bool meaningful = false;
        bool opening = false;
        wxString recordDate;
        for (; i < check.lines.size(); ++i) {
            const wxString& line = check.lines[i];
            if (IsRecordEnd(line)) {
                ++i;
                if (meaningful)
                    break;
                continue;
            }
            if (line.empty())
                continue;
            meaningful = true;
            if (line[0] == 'D' && recordDate.empty())
                recordDate = line.Mid(1);
            else if (line[0] == 'P' && line.Mid(1) == OpeningBalanceText())
                opening = true;
        }
        if (!meaningful)
            break;
        if (!opening) {
            date = recordDate;
            found = true;
        }
    }
    if (!found) {
        check.lines.clear();
        return;
    }
    if (const auto parsed = ParseQifDate(date, currentTwoDigitYear))
        check.proposedYear = parsed->Left(4);
    check.ok = true;
}

QifReader::QifReader(const wxArrayString& lines, int firstLineNumber, int currentTwoDigitYear, QifReaderLists lists,
                     QifCodeAsker askCode)
    : m_lines(lines),
      m_firstLineNumber(firstLineNumber),
      m_twoDigitYear(currentTwoDigitYear),
      m_lists(std::move(lists)),
      m_askCode(std::move(askCode)),
      m_openingText(OpeningBalanceText())
{
    for (const wxString& name : m_lists.categories)
        m_categoryKeys.insert(Key(name));
    for (const wxString& name : m_lists.thirdParties)
        m_thirdPartyKeys.insert(Key(name));
    for (const wxString& name : m_lists.instruments)
        m_instrumentNames.insert(name.ToStdWstring());
    for (size_t k = 0; k < m_lists.quickenCodes.size() && k < m_lists.programCodes.size(); ++k)
        m_codePairs.emplace(m_lists.quickenCodes[k].ToStdWstring(), m_lists.programCodes[k]);
}

bool QifReader::HasMoreRecords() const
{
    for (size_t i = m_index; i < m_lines.size(); ++i)
        if (!m_lines[i].empty() && !IsRecordEnd(m_lines[i]))
            return true;
    return false;
}

size_t QifReader::RecordCountBound() const
{
    size_t count = 1;
    for (const wxString& line : m_lines)
        if (IsRecordEnd(line))
            ++count;
    return count;
}

// A name met before in the same spelling needs no lower-case key: most records repeat names.
static bool SeenAsWritten(QifReader::NameSet& seen, const wxString& name)
{
    const std::wstring_view view(name.wc_str(), name.length());
    if (seen.find(view) != seen.end())
        return true;
    seen.emplace(view);
    return false;
}

void QifReader::NoteThirdParty(const wxString& name)
{
    if (name.empty() || SeenAsWritten(m_thirdPartiesAsWritten, name) || !m_thirdPartyKeys.insert(Key(name)).second)
        return;
    m_newThirdParties.push_back(name);
}

void QifReader::NoteCategory(const wxString& name)
{
    if (name.empty() || SeenAsWritten(m_categoriesAsWritten, name) || !m_categoryKeys.insert(Key(name)).second)
        return;
    m_newCategories.push_back(name);
}

bool QifReader::TranslateCode(const wxString& code, wxString& instrument)
{
    const std::wstring key = code.ToStdWstring();
    if (const auto pair = m_codePairs.find(key); pair != m_codePairs.end()) {
        instrument = pair->second;
        return true;
    }
    if (m_instrumentNames.count(key)) {
        m_codePairs.emplace(key, code);
        instrument = code;
        return true;
    }
    wxString chosen;
    if (!m_askCode || !m_askCode(code, m_lists.instruments, chosen))
        return false;
    m_codePairs.emplace(key, chosen);
    m_newQuickenCodes.push_back(code);
    m_newProgramCodes.push_back(chosen);
    instrument = chosen;
    return true;
}

QifReadStatus QifReader::Next(QifRecord& record, bool& more, wxString& error)
{
    static const wxString reconciled(L"R"), debitMark(L"D"), creditMark(L"C");
    record.cents = 0;
    MouvementRecord& row = record.row;
    row = MouvementRecord();
    row.Rapprochement = reconciled;
    more = false;

    while (m_index < m_lines.size() && (m_lines[m_index].empty() || IsRecordEnd(m_lines[m_index])))
        ++m_index;
    record.line = m_firstLineNumber + static_cast<int>(m_index);

    bool dated = false;
    bool amounted = false;
    bool transfer = false;
    const wxString& openingText = m_openingText;
    for (; m_index < m_lines.size(); ++m_index) {
        const wxString& line = m_lines[m_index];
        if (line.empty())
            continue;
        if (IsRecordEnd(line)) {
            ++m_index;
            break;
        }
        const int lineNumber = m_firstLineNumber + static_cast<int>(m_index);
        // Dates and amounts are read in place; only the kept texts are copied.
        const std::wstring_view field = std::wstring_view(line.wc_str(), line.length()).substr(1);
        const wchar_t kind = static_cast<wchar_t>(line[0].GetValue());
        wxString value = kind == 'D' || kind == 'T' || kind == 'U' ? wxString() : line.Mid(1);
        switch (kind) {
        case 'D': {
            auto date = DateOfView(field, m_twoDigitYear);
            if (!date) {
                error = wxString::Format(wxGetTranslation("Line %d: the date \"%s\" cannot be read."), lineNumber,
                                         line.Mid(1));
                return QifReadStatus::Invalid;
            }
            row.DateComptabilisation = *date;
            row.DateOperation = std::move(*date);
            dated = true;
            break;
        }
        case 'T':
        case 'U': {
            const auto amount = AmountOfView(field);
            if (!amount) {
                error = wxString::Format(wxGetTranslation("Line %d: the amount \"%s\" cannot be read."),
                                         lineNumber, line.Mid(1));
                return QifReadStatus::Invalid;
            }
            row.DebitCredit = amount->debit ? debitMark : creditMark;
            wchar_t digits[24];
            wchar_t* first = digits + 24;
            for (uint64_t rest = static_cast<uint64_t>(amount->cents);; rest /= 10) {
                *--first = static_cast<wchar_t>(L'0' + rest % 10);
                if (rest < 10)
                    break;
            }
            row.Montant.assign(first, digits + 24 - first);
            record.cents = amount->debit ? -amount->cents : amount->cents;
            amounted = true;
            break;
        }
        case 'P':
            if (value != openingText)
                NoteThirdParty(value);
            row.Tier = std::move(value);
            break;
        case 'L': {
            wxString category = std::move(value);
            if (category.StartsWith(L"[")) {
                transfer = true;
                if (row.Tier != openingText) {
                    wxString account = category.Mid(1);
                    if (account.EndsWith(L"]"))
                        account.RemoveLast();
                    row.Tier = account;
                    NoteThirdParty(account);
                }
                category = wxGetTranslation("Account to account transfer");
            }
            if (row.Tier != openingText)
                NoteCategory(category);
            row.Categorie = std::move(category);
            break;
        }
        case 'M':
            row.Note = std::move(value);
            break;
        case 'N':
            if (!TranslateCode(value, row.Instrument))
                return QifReadStatus::Refused;
            break;
        default:
            break; // cleared status, splits, addresses: not kept
        }
    }
    if (!dated) {
        error = wxString::Format(wxGetTranslation("The record at line %d has no date."), record.line);
        return QifReadStatus::Invalid;
    }
    if (!amounted) {
        error = wxString::Format(wxGetTranslation("The record at line %d has no amount."), record.line);
        return QifReadStatus::Invalid;
    }
    if (transfer && row.Tier == openingText)
        m_openingBalance = record.cents;
    if (record.cents >= INT32_MIN && record.cents <= INT32_MAX)
        row.amount = static_cast<int32_t>(record.cents < 0 ? -record.cents : record.cents);
    more = HasMoreRecords();
    return QifReadStatus::Read;
}
