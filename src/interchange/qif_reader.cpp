// The QIF reader: file check, and records into transaction rows.
#include "interchange/qif_reader.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <new>

#include <sys/mman.h>
#include <unistd.h>
#include <string>
#include <string_view>
#include <vector>

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/strconv.h>

#include "store/civil_dates.h"
#include "store/instrument_names.h"
#include "store/regular_file.h"
#include "store/text_dates.h"
#include "store/money.h"

namespace {

// Windows-1252 for the bytes 0x80 to 0x9F, taken once from the toolkit's converter; the other
// bytes above 0x7F are Latin-1. The converter refuses the five unassigned bytes: they keep their
// value, so that no byte of a file is lost.
const std::array<uint32_t, 32>& Cp1252High()
{
    static const std::array<uint32_t, 32> table = [] {
        std::array<uint32_t, 32> codes{};
        wxCSConv windows1252("windows-1252");
        for (uint32_t i = 0; i < codes.size(); ++i) {
            const char byte = static_cast<char>(0x80 + i);
            wchar_t code[2] = {};
            const bool converted = windows1252.IsOk() && windows1252.ToWChar(code, 2, &byte, 1) == 1;
            codes[i] = converted ? static_cast<uint32_t>(code[0]) : 0x80 + i;
        }
        return codes;
    }();
    return table;
}

// Strict UTF-8 check (no overlong forms, no surrogates, nothing above U+10FFFF). The toolkit's
// UTF-8 converter lets surrogates, three-byte overlong forms and codes above U+10FFFF through: read
// as UTF-8 they would be stored as texts SQLite cannot hand back whole.
bool IsValidUtf8(std::string_view bytes)
{
    size_t i = 0;
    const size_t n = bytes.size();
    while (i < n) {
        // Eight plain ASCII bytes at a time: most of a file.
        if (i + 8 <= n) {
            uint64_t word;
            std::memcpy(&word, bytes.data() + i, 8);
            if ((word & 0x8080808080808080ull) == 0) {
                i += 8;
                continue;
            }
        }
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

wxString FromUtf8(std::string_view text)
{
    return wxString::FromUTF8(text.data(), text.size());
}

// A value quoted in a message: a long one is cut, the message has to fit its box.
wxString Quoted(std::string_view value)
{
    wxString text = FromUtf8(value.substr(0, 200));
    if (text.length() > 40 || value.size() > 200)
        text = text.Left(40) + wxString::FromUTF8("\u2026");
    return text;
}

std::string ToUtf8(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

// Names are compared without case: the lower-case form needs the full character set.
std::wstring Key(std::string_view name)
{
    return FromUtf8(name).Lower().ToStdWstring();
}

// Room for a text. A large one is asked in huge pages where the system has them: the first touch
// of fresh memory, page by page, costs more than reading the file.
QifText NewText(size_t size)
{
    constexpr size_t kHuge = size_t(2) << 20;
    if (size >= kHuge / 2) {
        const size_t rounded = (size + kHuge - 1) / kHuge * kHuge;
        if (void* room = std::aligned_alloc(kHuge, rounded)) {
#ifdef MADV_HUGEPAGE
            madvise(room, rounded, MADV_HUGEPAGE); // only a wish: ordinary pages otherwise
#endif
            return QifText(static_cast<char*>(room));
        }
    }
    QifText text(static_cast<char*>(std::malloc(size)));
    if (!text)
        throw std::bad_alloc();
    return text;
}

// The bytes are read into a buffer with one more byte, a NUL; `size` is the count read. The
// buffer is not cleared first: it is filled once, by the read.
bool ReadFileBytes(const wxString& path, QifText& bytes, size_t& size)
{
    // Only a regular file, opened without waiting: a FIFO or a folder at the name is no file.
    const int fd = OpenRegularFile(path);
    if (fd < 0)
        return false;
    wxFFile file(::fdopen(fd, "rb"));
    if (!file.IsOpened()) {
        ::close(fd);
        return false;
    }
    const wxFileOffset length = file.Length();
    if (length > static_cast<wxFileOffset>(UINT32_MAX) - 16)
        return false; // kept below 4 GB like any text the program reads
    // Room for the whole file and a little more; a file that grows meanwhile is read on to its end.
    size_t room = (length > 0 ? static_cast<size_t>(length) : 0) + 4096;
    bytes = NewText(room + 1);
    size = 0;
    size_t got = 0;
    while ((got = file.Read(bytes.get() + size, room - size)) > 0) {
        size += got;
        if (size > UINT32_MAX - 16)
            return false;
        if (size == room) {
            QifText larger = NewText(room * 2 + 1);
            std::copy(bytes.get(), bytes.get() + size, larger.get());
            bytes = std::move(larger);
            room *= 2;
        }
    }
    bytes[size] = '\0';
    return !file.Error();
}

// Section headers are written in any case ("!type:bank" by some banks).
bool StartsWithNoCase(std::string_view text, std::string_view start)
{
    if (text.size() < start.size())
        return false;
    for (size_t i = 0; i < start.size(); ++i) {
        const char a = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        const char b = start[i] >= 'A' && start[i] <= 'Z' ? static_cast<char>(start[i] - 'A' + 'a') : start[i];
        if (a != b)
            return false;
    }
    return true;
}

bool IsBankHeader(std::string_view line)
{
    return StartsWithNoCase(line, "!Type:Bank");
}

bool IsRecordEnd(std::string_view line)
{
    return !line.empty() && line[0] == '^';
}

// The lines of a split: its category, memo, amount and share.
bool IsSplitLine(std::string_view line)
{
    return !line.empty() && (line[0] == 'S' || line[0] == 'E' || line[0] == '$' || line[0] == '%');
}

bool IsSpaceByte(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// True when the bytes hold anything besides blanks and line ends: a section with a record.
bool HoldsContent(std::string_view bytes)
{
    for (const char c : bytes)
        if (!IsSpaceByte(c))
            return true;
    return false;
}

// Why a file with no bank records is refused: the sections it holds, and that only bank sections
// are imported. Empty when the file holds no section at all.
wxString NoBankRecordsMessage(const std::vector<std::string>& sections)
{
    if (sections.empty())
        return wxString();
    wxString names;
    for (const std::string& name : sections)
        names += (names.empty() ? "" : ", ") + FromUtf8(name);
    return wxString::Format(wxGetTranslation("The file holds no bank transactions: its sections are %s, and only "
                                             "the bank sections (!Type:Bank) are imported. Nothing was imported."),
                            names);
}

// Records of the "!Type:" sections a file holds besides the one imported, fed line by line.
// Account and option blocks describe the file and hold no records to import.
struct OtherRecords {
    size_t count = 0;
    bool inList = false;
    bool content = false;
    std::vector<std::string> sections; // the names after "!Type:", each once, as first written

    void Line(std::string_view line)
    {
        if (line.starts_with("!")) {
            End();
            inList = StartsWithNoCase(line, "!Type:");
            if (inList)
                Section(line.substr(6));
            return;
        }
        if (IsRecordEnd(line))
            End();
        else if (!line.empty())
            content = true;
    }
    void Section(std::string_view name)
    {
        while (!name.empty() && IsSpaceByte(name.back()))
            name.remove_suffix(1);
        if (name.empty() || name.size() > 40 || sections.size() >= 12)
            return;
        for (const std::string& seen : sections)
            if (seen.size() == name.size() && StartsWithNoCase(seen, name))
                return;
        sections.emplace_back(name);
    }
    // A record the file does not close counts too.
    void End()
    {
        if (inList && content)
            ++count;
        content = false;
    }
};

} // namespace

bool IsOpeningBalanceText(std::string_view payee)
{
    while (!payee.empty() && (payee.back() == ' ' || payee.back() == '\t'))
        payee.remove_suffix(1);
    while (!payee.empty() && (payee.front() == ' ' || payee.front() == '\t'))
        payee.remove_prefix(1);
    // The forms English and French programs write, and the catalogue's own.
    static const char* const kForms[] = {"opening balance", "solde initial", "solde d'ouverture",
                                         "solde d\u2019ouverture"};
    // A payee of another length is not worth a lower-case copy: most records are not the balance.
    const wxString translated = wxGetTranslation("Opening balance");
    const std::string translatedText = ToUtf8(translated);
    bool possible = payee.size() == translatedText.size();
    for (const char* form : kForms)
        possible = possible || payee.size() == std::strlen(form);
    if (!possible)
        return false;
    const wxString key = FromUtf8(payee).Lower();
    if (key == translated.Lower())
        return true;
    for (const char* form : kForms)
        if (key == wxString::FromUTF8(form))
            return true;
    return false;
}

// Proposes the year when the lines hold a transaction; drops the lines otherwise.
static void ProposeYear(QifFileCheck& check, int currentYear);

namespace {
// Lines [first, last) of a file's lines, by index from 0.
using LineSpans = std::vector<std::pair<size_t, size_t>>;
class SpanLines;
bool DecideDateOrder(QifFileCheck& check, const QifLines& lines, const LineSpans& spans, int currentYear,
                     const QifDateOrderAsker& askOrder);
bool DecideDecimalMark(QifFileCheck& check, const QifLines& lines, const LineSpans& spans,
                       const QifDecimalMarkAsker& askMark);
} // namespace

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// The digits and marks of an amount, its sign and blanks around it taken off; false when the text
// is no amount at all. Works on a view of the line: a file holds one amount per record, each
// without a heap copy.
bool AmountBody(std::string_view text, std::string_view& body, bool& debit)
{
    if (text.size() > 64) // no amount is that long
        return false;
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    debit = false;
    if (!text.empty() && text.front() == '-') {
        debit = true;
        text.remove_prefix(1);
    } else if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1); // a credit, as some banks write it
    }
    // A mark before the first digit with another mark after it ("T,300.00", "T-,109.59", as a bank
    // exports) opens no group: it is dropped.
    if (text.size() > 1 && (text.front() == ',' || text.front() == '.') && text.find_last_of(".,") != 0)
        text.remove_prefix(1);
    // A mark that ends the amount is a cut figure, not a decimal mark.
    if (text.empty() || text.back() == '.' || text.back() == ',')
        return false;
    body = text;
    return true;
}

// The decimal mark an amount's own text proves, whatever the file: the last of two marks, a mark
// that appears twice separates thousands, one that cannot separate them is decimal. Nothing for
// an amount without a mark, or whose mark is open (AmountMarkIsOpen).
std::optional<char> MarkProvedBy(std::string_view body)
{
    const size_t last = body.find_last_of(".,");
    if (last == std::string_view::npos || AmountMarkIsOpen(body))
        return std::nullopt;
    const char mark = body[last];
    const char other = mark == '.' ? ',' : '.';
    if (body.find(other) != std::string_view::npos)
        return mark;
    return body.find(mark) == last ? mark : other;
}

// The largest amount a file line may carry: every sum of a file's amounts stays far inside 64
// bits, and the figures of a currency of small units still fit.
constexpr AmountDigitsRule kQifAmountRule{INT64_C(999999999999999), true};

enum class AmountFault { None, NotAnAmount, Unsettled, PastCents };

// The amount read under the file's decimal mark ('.' or ',', 0 when the file has not settled it);
// `mark` is the decimal mark it was read with.
std::optional<QifAmount> AmountOfView(std::string_view text, char fileMark, AmountFault& fault, char& mark)
{
    mark = fileMark;
    fault = AmountFault::NotAnAmount;
    std::string_view body;
    QifAmount amount;
    if (!AmountBody(text, body, amount.debit))
        return std::nullopt;
    const std::optional<char> proved = MarkProvedBy(body);
    if (!proved && fileMark == 0 && AmountMarkIsOpen(body)) {
        fault = AmountFault::Unsettled;
        return std::nullopt;
    }
    mark = proved ? *proved : fileMark != 0 ? fileMark : '.';
    AmountRefusal why = AmountRefusal::NotAnAmount;
    const std::optional<Money> read = ReadAmountDigits(body, mark == ',', kQifAmountRule, &why);
    if (!read) {
        fault = why == AmountRefusal::TooManyDecimals ? AmountFault::PastCents : AmountFault::NotAnAmount;
        return std::nullopt;
    }
    fault = AmountFault::None;
    amount.amount = *read;
    if (amount.amount.IsZero())
        amount.debit = false;
    return amount;
}

} // namespace

std::optional<QifAmount> ParseQifAmount(const wxString& value, char decimalMark)
{
    AmountFault fault = AmountFault::None;
    char mark = 0;
    return AmountOfView(ToUtf8(value), decimalMark, fault, mark);
}

namespace {

// The three numbers of a date and how many digits each has; false when it is not three numbers.
bool DateParts(std::string_view value, long (&numbers)[3], size_t (&digits)[3])
{
    if (value.size() > 64) // no date is that long
        return false;
    size_t part = 0;
    for (char c : value) {
        if (c == '/' || c == '\'' || c == '-' || c == '.') {
            if (++part > 2)
                return false;
        } else if (c >= '0' && c <= '9') {
            if (++digits[part] > 4)
                return false;
            numbers[part] = numbers[part] * 10 + (c - '0');
        } else if (c != ' ' && c != '\t') {
            return false;
        }
    }
    return part == 2 && digits[0] && digits[1] && digits[0] <= 2 && digits[1] <= 2;
}

// Writes "YYYY-MM-DD" into `out`; false when refused.
bool DateInto(std::string_view value, int currentYear, QifDateOrder order, CivilDate& out)
{
    long numbers[3] = {0, 0, 0};
    size_t digits[3] = {0, 0, 0};
    if (!DateParts(value, numbers, digits))
        return false;
    const bool dayFirst = order == QifDateOrder::DayFirst;
    const long month = numbers[dayFirst ? 1 : 0];
    const long day = numbers[dayFirst ? 0 : 1];
    long year = numbers[2];
    if (digits[2] == 2)
        year = YearOfTwoDigits(static_cast<int>(year), currentYear);
    else if (digits[2] != 4 || year < 1000)
        return false;
    if (!IsValidCalendarDate(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)))
        return false;
    out = CivilDate{static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)};
    return true;
}

// A date outside the exercise whose rows are read; none is outside while no exercise is kept.
bool IsOutside(const std::optional<QifExercisePeriod>& days, const CivilDate& date)
{
    return days && (date < days->first || date > days->last);
}

std::optional<CivilDate> DateOfView(std::string_view value, int currentYear, QifDateOrder order)
{
    CivilDate date;
    if (!DateInto(value, currentYear, order, date))
        return std::nullopt;
    return date;
}

} // namespace

int YearOfTwoDigits(int twoDigits, int currentYear)
{
    const int latest = currentYear + kQifYearsAhead;
    return latest - ((latest - twoDigits) % 100 + 100) % 100;
}

std::optional<wxString> ParseQifDate(const wxString& value, int currentYear, QifDateOrder order)
{
    const auto date = DateOfView(ToUtf8(value), currentYear, order);
    if (!date)
        return std::nullopt;
    return StoredDate(*date);
}

bool QifLines::NextLine(size_t& at, std::string_view& line) const
{
    if (at >= m_end)
        return false;
    const char* text = m_text.get();
    size_t end = at;
    // Most bytes are above '\r': one comparison each.
    while (end < m_end && (static_cast<unsigned char>(text[end]) > '\r' || (text[end] != '\r' && text[end] != '\n')))
        ++end;
    line = std::string_view(text + at, end - at);
    if (end >= m_end)
        at = m_end;
    else
        at = end + (text[end] == '\r' && end + 1 < m_end && text[end + 1] == '\n' ? 2 : 1);
    return true;
}

std::string_view QifLines::operator[](size_t i) const
{
    size_t at = m_begin;
    std::string_view line;
    for (size_t k = 0; k <= i; ++k)
        if (!NextLine(at, line))
            return {};
    return line;
}

size_t QifLines::size() const
{
    size_t count = 0;
    size_t at = m_begin;
    std::string_view line;
    while (NextLine(at, line))
        ++count;
    return count;
}

void QifLines::clear()
{
    m_text.reset();
    m_begin = m_end = 0;
}

bool QifLines::operator==(const QifLines& other) const
{
    if (size() != other.size())
        return false;
    size_t at = m_begin;
    size_t otherAt = other.m_begin;
    std::string_view line, otherLine;
    while (NextLine(at, line)) {
        if (!other.NextLine(otherAt, otherLine) || line != otherLine)
            return false;
    }
    return true;
}

QifLines QifLines::Range(size_t first, size_t last) const
{
    QifLines range;
    if (first >= last || last > size())
        return range;
    size_t at = m_begin;
    size_t from = m_begin;
    size_t to = m_begin;
    std::string_view line;
    // The last line keeps its line end: an empty last line is still a line.
    for (size_t i = 0; i < last && NextLine(at, line); ++i) {
        if (i == first)
            from = static_cast<size_t>(line.data() - m_text.get());
        to = at;
    }
    range.m_text = NewText(to - from + 1);
    std::copy(m_text.get() + from, m_text.get() + to, range.m_text.get());
    range.m_text[to - from] = '\0';
    range.m_end = to - from;
    return range;
}

void QifLines::Narrow(size_t first, size_t last)
{
    size_t at = m_begin;
    size_t from = m_end;
    size_t to = m_end;
    std::string_view line;
    for (size_t i = 0; i < last && NextLine(at, line); ++i) {
        if (i == first)
            from = static_cast<size_t>(line.data() - m_text.get());
        to = at;
    }
    if (first >= last || from >= to) {
        clear();
        return;
    }
    m_begin = from;
    m_end = to;
}

QifLines QifLinesOfText(QifText bytes, size_t size, size_t from, size_t to)
{
    QifLines lines;
    if (to > UINT32_MAX)
        return lines; // read refuses such files
    const std::string_view range = std::string_view(bytes.get(), size).substr(from, to - from);
    if (IsValidUtf8(range)) {
        lines.m_text = std::move(bytes);
        lines.m_begin = from;
        lines.m_end = to;
    } else {
        // Line by line: a line that is valid UTF-8 stays as it is, any other is Windows-1252. One
        // stray byte does not garble the names of the other lines. Three UTF-8 bytes at most for
        // each byte.
        QifText text = NewText(range.size() * 3 + 1);
        char* out = text.get();
        const std::array<uint32_t, 32>& high = Cp1252High();
        size_t at = 0;
        while (at < range.size()) {
            size_t end = at;
            while (end < range.size() && range[end] != '\r' && range[end] != '\n')
                ++end;
            while (end < range.size() && (range[end] == '\r' || range[end] == '\n'))
                ++end; // line ends are ASCII either way
            const std::string_view line = range.substr(at, end - at);
            at = end;
            if (IsValidUtf8(line)) {
                out = std::copy(line.begin(), line.end(), out);
                continue;
            }
            for (const char byte : line) {
                const unsigned char c = static_cast<unsigned char>(byte);
                const uint32_t code = c < 0x80 ? c : c < 0xA0 ? high[c - 0x80] : c;
                if (code < 0x80) {
                    *out++ = static_cast<char>(code);
                } else if (code < 0x800) {
                    *out++ = static_cast<char>(0xC0 | (code >> 6));
                    *out++ = static_cast<char>(0x80 | (code & 0x3F));
                } else {
                    *out++ = static_cast<char>(0xE0 | (code >> 12));
                    *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                    *out++ = static_cast<char>(0x80 | (code & 0x3F));
                }
            }
        }
        *out = '\0';
        lines.m_end = static_cast<size_t>(out - text.get());
        lines.m_text = std::move(text);
    }
    return lines;
}

QifLines QifLinesOfBytes(std::string_view bytes)
{
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    QifText copy = NewText(bytes.size() + 1);
    std::copy(bytes.begin(), bytes.end(), copy.get());
    copy[bytes.size()] = '\0';
    return QifLinesOfText(std::move(copy), bytes.size(), 0, bytes.size());
}

bool ReadQifFile(const wxString& path, QifLines& lines)
{
    lines.clear();
    QifText bytes;
    size_t size = 0;
    if (!ReadFileBytes(path, bytes, size))
        return false;
    const size_t from = std::string_view(bytes.get(), size).substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    lines = QifLinesOfText(std::move(bytes), size, from, size);
    return true;
}

namespace {

// The file's bank sections that hold a record, where each runs, and the records of its other
// sections.
struct SectionScan {
    std::vector<QifBankSection> sections;
    LineSpans spans; // lines [header + 1, end) of each section
    OtherRecords others;
};

SectionScan ScanSections(const QifLines& lines)
{
    SectionScan scan;
    std::string_view line;
    size_t at = lines.Begin();
    // The name an "!Account" block gives the section after it: some programs write an empty
    // "!Type:Bank" before the block, and the account's real section after it.
    wxString account;
    bool inAccount = false;
    bool inBank = false;
    std::string_view bankHeader;
    QifBankSection section;
    bool content = false;      // the section holds more than blank lines
    bool recordOpen = false;   // a record has lines since the last "^"
    size_t header = 0;
    auto close = [&](size_t end) {
        if (!inBank)
            return;
        inBank = false;
        if (recordOpen)
            ++section.records;
        if (content) {
            section.lastLine = static_cast<int>(end);
            scan.sections.push_back(section);
            scan.spans.emplace_back(header + 1, end);
        } else {
            scan.others.Line(bankHeader); // an empty bank section is named among the file's sections
        }
    };
    size_t number = 0;
    for (; lines.NextLine(at, line); ++number) {
        if (line.starts_with("!")) {
            close(number);
            if (IsBankHeader(line)) {
                scan.others.End();
                scan.others.inList = false;
                inBank = true;
                bankHeader = line;
                header = number;
                section = QifBankSection();
                section.headerLine = static_cast<int>(number) + 1;
                section.account = account;
                content = recordOpen = false;
            } else {
                inAccount = StartsWithNoCase(line, "!Account");
                scan.others.Line(line);
            }
            account.clear();
            continue;
        }
        if (inBank) {
            if (IsRecordEnd(line)) {
                if (recordOpen)
                    ++section.records;
                recordOpen = false;
            } else if (HoldsContent(line)) {
                recordOpen = true;
            }
            content = content || HoldsContent(line);
            continue;
        }
        if (inAccount && line.starts_with("N"))
            account = FromUtf8(line.substr(1)).Strip(wxString::both);
        scan.others.Line(line);
    }
    close(number);
    scan.others.End();
    return scan;
}

// The check of the scanned lines, whose chosen section's lines `take` hands over.
template <typename Take>
QifFileCheck CheckScanned(const QifLines& fileLines, const wxString& path, int currentYear,
                          const QifDateOrderAsker& askOrder, const QifDecimalMarkAsker& askMark, size_t section,
                          Take take)
{
    QifFileCheck check;
    check.quickenName = wxFileName(path).GetName();
    SectionScan scan = ScanSections(fileLines);
    if (scan.sections.empty()) {
        check.error = NoBankRecordsMessage(scan.others.sections);
        return check;
    }
    check.bankSections = scan.sections;
    check.otherSectionRecords = scan.others.count;
    if (section >= scan.sections.size()) {
        check.error = wxString::Format(wxGetTranslation("The file holds no other bank section after line %d."),
                                       scan.sections.back().lastLine);
        return check;
    }
    check.section = section;
    // The order of day and month and the decimal mark are the file's: every bank section tells them.
    if (!DecideDateOrder(check, fileLines, scan.spans, currentYear, askOrder) ||
        !DecideDecimalMark(check, fileLines, scan.spans, askMark))
        return check;
    check.lines = take(scan.spans[section].first, scan.spans[section].second);
    check.firstLineNumber = static_cast<int>(scan.spans[section].first) + 1;
    ProposeYear(check, currentYear);
    return check;
}

} // namespace

QifFileCheck CheckQifLines(const QifLines& fileLines, const wxString& path, int currentYear,
                           const QifDateOrderAsker& askOrder, const QifDecimalMarkAsker& askMark, size_t section)
{
    return CheckScanned(fileLines, path, currentYear, askOrder, askMark, section,
                        [&](size_t first, size_t last) { return fileLines.Range(first, last); });
}

QifFileCheck CheckQifFile(const wxString& path, int currentYear, const QifDateOrderAsker& askOrder,
                          const QifDecimalMarkAsker& askMark, size_t section)
{
    QifLines lines;
    if (!ReadQifFile(path, lines)) {
        QifFileCheck check;
        check.quickenName = wxFileName(path).GetName();
        return check;
    }
    // The section keeps the file's own text: a large file is not copied.
    return CheckScanned(lines, path, currentYear, askOrder, askMark, section, [&](size_t first, size_t last) {
        QifLines kept = std::move(lines);
        kept.Narrow(first, last);
        return kept;
    });
}

namespace {

// The lines [first, last) of each span of a file's lines, in order, with their file line numbers.
class SpanLines {
public:
    SpanLines(const QifLines& lines, const LineSpans& spans) : m_lines(lines), m_spans(spans), m_at(lines.Begin()) {}

    bool Next(std::string_view& line)
    {
        while (m_span < m_spans.size()) {
            if (m_index >= m_spans[m_span].second) {
                ++m_span;
                continue;
            }
            if (!m_lines.NextLine(m_at, line))
                return false;
            if (m_index++ >= m_spans[m_span].first)
                return true;
        }
        return false;
    }
    // The file's line number of the line Next gave.
    int Number() const { return static_cast<int>(m_index); }

private:
    const QifLines& m_lines;
    const LineSpans& m_spans;
    size_t m_at;
    size_t m_span = 0;
    size_t m_index = 0; // lines passed
};

// A date's first two numbers when both are days of a month and one could only be a day: which
// order it proves, if any.
std::optional<QifDateOrder> OrderProvedBy(std::string_view value)
{
    long numbers[3] = {0, 0, 0};
    size_t digits[3] = {0, 0, 0};
    if (!DateParts(value, numbers, digits))
        return std::nullopt;
    const long first = numbers[0];
    const long second = numbers[1];
    if (first < 1 || second < 1 || first > 31 || second > 31 || (first > 12 && second > 12))
        return std::nullopt; // read neither way: the reader names its line
    if (first > 12)
        return QifDateOrder::DayFirst;
    if (second > 12)
        return QifDateOrder::MonthFirst;
    return std::nullopt;
}

// Decides the order from every date of the section; false, with the check's error, when the
// dates contradict each other or the user chose no order.
bool DecideDateOrder(QifFileCheck& check, const QifLines& lines, const LineSpans& spans, int currentYear,
                     const QifDateOrderAsker& askOrder)
{
    struct Proof {
        int line = 0;
        std::string_view date;
    } proofs[2];
    std::string_view twoWays; // the first date that reads differently in the two orders
    std::string_view line;
    bool inSplits = false; // a split's own lines are not read, nor are their dates
    for (SpanLines each(lines, spans); each.Next(line);) {
        const int number = each.Number();
        if (IsRecordEnd(line))
            inSplits = false;
        else if (IsSplitLine(line))
            inSplits = true;
        if (inSplits || !line.starts_with("D"))
            continue;
        const std::string_view date = line.substr(1);
        if (const auto order = OrderProvedBy(date)) {
            Proof& proof = proofs[*order == QifDateOrder::DayFirst];
            if (!proof.line)
                proof = {number, date};
            const Proof& other = proofs[*order != QifDateOrder::DayFirst];
            if (other.line) {
                check.error = wxString::Format(
                    wxGetTranslation("Line %d: the date \"%s\" cannot be read in the order of the date \"%s\" of line "
                                     "%d. The dates of the file contradict each other: nothing was imported."),
                    number, Quoted(date), Quoted(other.date), other.line);
                return false;
            }
        } else if (twoWays.empty()) {
            const auto monthFirst = DateOfView(date, currentYear, QifDateOrder::MonthFirst);
            const auto dayFirst = DateOfView(date, currentYear, QifDateOrder::DayFirst);
            if (monthFirst && dayFirst && *monthFirst != *dayFirst)
                twoWays = date;
        }
    }
    if (proofs[1].line) {
        check.dateOrder = QifDateOrder::DayFirst;
    } else if (proofs[0].line || twoWays.empty() || !askOrder) {
        check.dateOrder = QifDateOrder::MonthFirst;
    } else {
        const auto monthFirst = DateOfView(twoWays, currentYear, QifDateOrder::MonthFirst);
        const auto dayFirst = DateOfView(twoWays, currentYear, QifDateOrder::DayFirst);
        const auto chosen = askOrder(FromUtf8(twoWays), StoredDate(*monthFirst), StoredDate(*dayFirst));
        if (!chosen) {
            check.error = wxGetTranslation("No order of day and month was chosen for the dates: nothing was imported.");
            return false;
        }
        check.dateOrder = *chosen;
    }
    return true;
}

// Decides the file's decimal mark from every amount of the section (split amounts too: the file
// writes them alike); false, with the check's error, when amounts of open mark stand in a file
// that writes its decimals both ways or the user chose no mark.
bool DecideDecimalMark(QifFileCheck& check, const QifLines& lines, const LineSpans& spans,
                       const QifDecimalMarkAsker& askMark)
{
    struct Seen {
        int line = 0;
        std::string_view amount;
    } proofs[2], open; // proofs of '.' and of ','
    std::string_view line;
    for (SpanLines each(lines, spans); each.Next(line);) {
        const int number = each.Number();
        if (line.empty() || (line[0] != 'T' && line[0] != 'U' && line[0] != '$'))
            continue;
        std::string_view body;
        bool debit = false;
        if (!AmountBody(line.substr(1), body, debit))
            continue;
        Seen* seen = &open;
        if (const std::optional<char> mark = MarkProvedBy(body)) {
            AmountRefusal why = AmountRefusal::NotAnAmount;
            // Only an amount is a proof: "1.2.3" proves nothing.
            if (!ReadAmountDigits(body, *mark == ',', kQifAmountRule, &why) && why == AmountRefusal::NotAnAmount)
                continue;
            seen = &proofs[*mark == ','];
        } else if (!AmountMarkIsOpen(body)) {
            continue;
        }
        if (!seen->line)
            *seen = {number, line.substr(1)};
    }
    if (proofs[0].line && !proofs[1].line)
        check.decimalMark = '.';
    else if (proofs[1].line && !proofs[0].line)
        check.decimalMark = ',';
    if (!open.line)
        return true;
    if (proofs[0].line && proofs[1].line) {
        check.error = wxString::Format(
            wxGetTranslation("Line %d: the amount \"%s\" reads differently with '.' and with ',' as its decimal mark, "
                             "and the file writes its decimals with '.' (line %d) and with ',' (line %d): nothing "
                             "was imported."),
            open.line, Quoted(open.amount), proofs[0].line, proofs[1].line);
        return false;
    }
    if (check.decimalMark || !askMark)
        return true;
    const std::optional<char> chosen = askMark(FromUtf8(open.amount), open.line);
    if (!chosen || (*chosen != '.' && *chosen != ',')) {
        check.error = wxGetTranslation("No decimal mark was chosen for the amounts: nothing was imported.");
        return false;
    }
    check.decimalMark = *chosen;
    return true;
}

} // namespace

static void ProposeYear(QifFileCheck& check, int currentYear)
{
    // The first record that is no opening balance: opening balances may come before it.
    size_t at = check.lines.Begin();
    int number = check.firstLineNumber;
    std::string_view date;
    int dateLine = 0;
    int recordLine = 0;
    bool found = false;
    while (!found) {
        bool meaningful = false;
        bool opening = false;
        bool dated = false;
        std::string_view recordDate;
        int recordDateLine = 0;
        int start = 0;
        std::string_view line;
        for (; check.lines.NextLine(at, line); ++number) {
            if (IsRecordEnd(line)) {
                if (meaningful) {
                    ++number;
                    break;
                }
                continue;
            }
            if (line.empty())
                continue;
            if (!meaningful)
                start = number;
            meaningful = true;
            if (line[0] == 'D' && !dated) {
                recordDate = line.substr(1);
                recordDateLine = number;
                dated = true;
            } else if (line[0] == 'P' && IsOpeningBalanceText(line.substr(1)))
                opening = true;
        }
        if (!meaningful)
            break;
        if (!opening) {
            date = recordDate;
            dateLine = recordDateLine;
            recordLine = start;
            found = true;
        }
    }
    if (!found) {
        check.lines.clear();
        return;
    }
    // A year the dialog cannot propose is said, not left empty.
    if (!dateLine) {
        check.error = wxString::Format(wxGetTranslation("The record at line %d has no date."), recordLine);
        check.lines.clear();
        return;
    }
    const auto parsed = DateOfView(date, currentYear, check.dateOrder);
    if (!parsed) {
        check.error = wxString::Format(wxGetTranslation("Line %d: the date \"%s\" cannot be read."), dateLine,
                                       Quoted(date));
        check.lines.clear();
        return;
    }
    check.proposedYear = wxString::Format("%04d", parsed->year);
    check.firstDate = *parsed;
    check.ok = true;
}

QifReader::QifReader(const QifLines& lines, int firstLineNumber, int currentYear, QifReaderLists lists,
                     QifCodeAsker askCode, QifDateOrder order, char decimalMark)
    : m_lines(lines),
      m_firstLineNumber(firstLineNumber),
      m_order(order),
      m_decimalMark(decimalMark),
      m_at(lines.Begin()),
      m_currentYear(currentYear),
      m_lists(std::move(lists)),
      m_askCode(std::move(askCode)),
      m_transferText(ToUtf8(wxGetTranslation("Account to account transfer"))),
      m_checkNumberText(ToUtf8(wxGetTranslation("No. %s")))
{
    for (const wxString& name : m_lists.categories)
        m_categoryKeys.insert(name.Lower().ToStdWstring());
    for (const wxString& name : m_lists.thirdParties)
        m_thirdPartyKeys.insert(name.Lower().ToStdWstring());
    for (const wxString& name : m_lists.instruments)
        m_instrumentNames.insert(ToUtf8(name));
    // A blank code is no code: a pair stored for it by an earlier import is not used.
    for (size_t k = 0; k < m_lists.quickenCodes.size() && k < m_lists.programCodes.size(); ++k)
        if (!m_lists.quickenCodes[k].Strip(wxString::both).empty())
            m_codePairs.emplace(ToUtf8(m_lists.quickenCodes[k]), ToUtf8(m_lists.programCodes[k]));
}

void QifReader::KeepExerciseDays(const QifExercisePeriod& days)
{
    m_exerciseDays = days;
}

bool QifReader::HasMoreRecords() const
{
    size_t at = m_at;
    std::string_view line;
    while (m_lines.NextLine(at, line))
        if (!line.empty() && !IsRecordEnd(line))
            return true;
    return false;
}

size_t QifReader::RecordCountBound() const
{
    size_t count = 1;
    size_t at = m_lines.Begin();
    std::string_view line;
    while (m_lines.NextLine(at, line))
        if (IsRecordEnd(line))
            ++count;
    return count;
}

// A name met before in the same spelling needs no lower-case key: most records repeat names.
static bool SeenAsWritten(QifReader::NameSet& seen, std::string_view name)
{
    if (seen.find(name) != seen.end())
        return true;
    seen.emplace(name);
    return false;
}

void QifReader::NoteThirdParty(std::string_view name)
{
    if (name.empty() || SeenAsWritten(m_thirdPartiesAsWritten, name) || !m_thirdPartyKeys.insert(Key(name)).second)
        return;
    m_newThirdParties.push_back(FromUtf8(name));
}

void QifReader::NoteCategory(std::string_view name)
{
    if (name.empty() || SeenAsWritten(m_categoriesAsWritten, name) || !m_categoryKeys.insert(Key(name)).second)
        return;
    m_newCategories.push_back(FromUtf8(name));
}

bool QifReader::TranslateCode(std::string_view code, std::string_view& instrument)
{
    if (const auto pair = m_codePairs.find(code); pair != m_codePairs.end()) {
        instrument = pair->second;
        return true;
    }
    if (m_instrumentNames.find(code) != m_instrumentNames.end()) {
        instrument = m_codePairs.emplace(std::string(code), std::string(code)).first->second;
        return true;
    }
    const wxString asked = FromUtf8(code);
    wxString chosen;
    if (!m_askCode || !m_askCode(asked, m_lists.instruments, chosen))
        return false;
    instrument = m_codePairs.emplace(std::string(code), ToUtf8(chosen)).first->second;
    m_newQuickenCodes.push_back(asked);
    m_newProgramCodes.push_back(chosen);
    return true;
}

namespace {

constexpr size_t kLongestName = 255;
constexpr size_t kLongestNote = 4000;

// Characters, not bytes: a name in an accented script is as long as it reads.
size_t CharacterCount(std::string_view text)
{
    size_t count = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    return count;
}

// Why a kept text is refused, or nothing. A NUL would cut the text where it is stored.
wxString TextFault(std::string_view text, size_t longest, int lineNumber)
{
    if (text.find('\0') != std::string_view::npos)
        return wxString::Format(wxGetTranslation("Line %d: the text holds a NUL character."), lineNumber);
    if (text.size() > longest && CharacterCount(text) > longest) {
        if (longest == kLongestNote)
            return wxString::Format(wxGetTranslation("Line %d: the note is longer than 4,000 characters."), lineNumber);
        return wxString::Format(wxGetTranslation("Line %d: the name is longer than 255 characters."), lineNumber);
    }
    return wxString();
}

// A code of digits alone: a check's number, as a checkbook program writes it.
bool IsCheckNumber(std::string_view code)
{
    if (code.empty() || code.size() > 18)
        return false;
    for (const char c : code)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Why an amount is refused, naming its line.
wxString AmountFaultText(AmountFault fault, int lineNumber, const wxString& amount, char decimalMark)
{
    switch (fault) {
    case AmountFault::Unsettled:
        return wxString::Format(wxGetTranslation("Line %d: the amount \"%s\" reads differently with '.' and with ',' "
                                                 "as its decimal mark, and no amount of the file settles which."),
                                lineNumber, amount);
    case AmountFault::PastCents:
        return wxString::Format(wxGetTranslation("Line %d: the amount \"%s\" has decimals past the cents (its decimal "
                                                 "mark is '%c'): a transaction keeps whole cents."),
                                lineNumber, amount, decimalMark);
    default:
        return wxString::Format(wxGetTranslation("Line %d: the amount \"%s\" cannot be read."), lineNumber, amount);
    }
}

} // namespace

// What a record's lines gave so far.
struct QifReader::FieldsSeen {
    bool dated = false;
    bool amounted = false;
    bool transfer = false;
    bool split = false;
    bool payee = false;
    bool categorised = false;
    bool noted = false;
    bool coded = false;
    std::string_view memo;
    std::string_view checkNumber;
};

QifReadStatus QifReader::ReadField(std::string_view line, int lineNumber, QifRecord& record, FieldsSeen& seen,
                                   wxString& error)
{
    QifRow& row = record.row;
    const std::string_view value = line.substr(1);
    switch (line[0]) {
    case 'D': {
        if (!DateInto(value, m_currentYear, m_order, row.DateOperation)) {
            error = wxString::Format(wxGetTranslation("Line %d: the date \"%s\" cannot be read."), lineNumber,
                                     Quoted(value));
            return QifReadStatus::Invalid;
        }
        row.DateComptabilisation = row.DateOperation;
        seen.dated = true;
        break;
    }
    case 'T':
    case 'U': {
        AmountFault fault = AmountFault::None;
        char mark = 0;
        const auto amount = AmountOfView(value, m_decimalMark, fault, mark);
        if (!amount) {
            error = AmountFaultText(fault, lineNumber, Quoted(value), mark);
            return QifReadStatus::Invalid;
        }
        row.DebitCredit = amount->debit ? "D" : "C";
        row.Montant = amount->amount;
        record.amount = amount->debit ? -amount->amount : amount->amount;
        seen.amounted = true;
        break;
    }
    case 'P':
        if (error = TextFault(value, kLongestName, lineNumber); !error.empty())
            return QifReadStatus::Invalid;
        record.opening = IsOpeningBalanceText(value);
        row.Tier = value;
        seen.payee = true;
        break;
    case 'L': {
        if (error = TextFault(value, kLongestName, lineNumber); !error.empty())
            return QifReadStatus::Invalid;
        std::string_view category = value;
        if (category.starts_with("[")) {
            seen.transfer = true;
            if (!record.opening) {
                std::string_view account = category.substr(1);
                if (account.ends_with("]"))
                    account.remove_suffix(1);
                row.Tier = account;
            }
            category = m_transferText;
        }
        row.Categorie = category;
        seen.categorised = true;
        break;
    }
    case 'M':
        if (error = TextFault(value, kLongestNote, lineNumber); !error.empty())
            return QifReadStatus::Invalid;
        seen.memo = value;
        seen.noted = true;
        break;
    case 'N': {
        if (error = TextFault(value, kLongestName, lineNumber); !error.empty())
            return QifReadStatus::Invalid;
        std::string_view code = value;
        while (!code.empty() && IsBlank(code.back()))
            code.remove_suffix(1);
        while (!code.empty() && IsBlank(code.front()))
            code.remove_prefix(1);
        // An empty N line is no code; digits alone are a check's number, kept, not translated.
        if (IsCheckNumber(code))
            seen.checkNumber = code;
        else if (!code.empty() && !TranslateCode(value, row.Instrument))
            return QifReadStatus::Refused;
        seen.coded = seen.coded || !code.empty();
        break;
    }
    case 'S':
    case 'E':
    case '$':
    case '%':
        seen.split = true;
        break;
    default:
        break; // cleared status, addresses: not kept
    }
    return QifReadStatus::Read;
}

// The row's note: the check's number in the words of the check-number text, then the memo.
void QifReader::WriteNote(std::string& note, const FieldsSeen& seen) const
{
    note.clear();
    if (!seen.checkNumber.empty()) {
        note = m_checkNumberText;
        const size_t number = note.find("%s");
        if (number == std::string::npos)
            note.append(" ").append(seen.checkNumber);
        else
            note.replace(number, 2, seen.checkNumber);
        if (!seen.memo.empty())
            note.append(" - ").append(seen.memo);
    } else {
        note.assign(seen.memo);
    }
}

QifReadStatus QifReader::Next(QifRecord& record, bool& more, wxString& error)
{
    record.amount = Money();
    record.opening = false;
    record.outside = false;
    QifRow& row = record.row;
    // Field by field: the strings keep their room from record to record.
    row.DateComptabilisation = CivilDate();
    row.DateOperation = CivilDate();
    row.Instrument = {};
    row.Tier = {};
    row.DebitCredit = {};
    row.Montant = Money();
    row.Categorie = {};
    row.Note.clear();
    row.Rapprochement = "R";
    more = false;

    // Blank lines and empty records before the record are passed over.
    std::string_view line;
    size_t at = m_at;
    while (m_lines.NextLine(at, line) && (line.empty() || IsRecordEnd(line))) {
        m_at = at;
        ++m_index;
    }
    record.line = m_firstLineNumber + static_cast<int>(m_index);

    FieldsSeen seen;
    for (; m_lines.NextLine(m_at, line); ++m_index) {
        if (line.empty())
            continue;
        if (IsRecordEnd(line)) {
            ++m_index;
            break;
        }
        const int lineNumber = m_firstLineNumber + static_cast<int>(m_index);
        // Among the split lines a field the record already has is the split's: the record keeps its
        // own. One it lacks is still taken.
        if (seen.split && !IsSplitLine(line)) {
            const char kind = line[0];
            if ((kind == 'D' && seen.dated) || ((kind == 'T' || kind == 'U') && seen.amounted) ||
                (kind == 'P' && seen.payee) || (kind == 'L' && seen.categorised) || (kind == 'M' && seen.noted) ||
                (kind == 'N' && seen.coded))
                continue;
        }
        if (const QifReadStatus status = ReadField(line, lineNumber, record, seen, error);
            status != QifReadStatus::Read)
            return status;
    }
    if (!seen.dated) {
        error = wxString::Format(wxGetTranslation("The record at line %d has no date."), record.line);
        return QifReadStatus::Invalid;
    }
    if (!seen.amounted) {
        error = wxString::Format(wxGetTranslation("The record at line %d has no amount."), record.line);
        return QifReadStatus::Invalid;
    }
    // The opening balance comes before the rows, or names its account as a transfer does; any
    // other record of that payee is a row. Either way the account has one opening balance, never
    // beside a row: the same one written again is still that one, another is refused.
    record.opening = record.opening && (!m_rowRead || seen.transfer);
    if (record.opening) {
        if (m_openingLine && record.amount != m_openingBalance) {
            error = wxString::Format(wxGetTranslation("The record at line %d is a second opening balance of the "
                                                      "account, after the one at line %d."),
                                     record.line, m_openingLine);
            return QifReadStatus::Invalid;
        }
        if (!m_openingLine) {
            m_openingLine = record.line;
            m_openingBalance = record.amount;
        }
    } else {
        m_rowRead = true;
    }
    // A check is paid: the number says how, where the instruments know checks.
    if (!seen.checkNumber.empty() && row.Instrument.empty() && record.amount < Money())
        if (const auto check = m_instrumentNames.find(std::string_view(kCheck)); check != m_instrumentNames.end())
            row.Instrument = *check;
    WriteNote(row.Note, seen);
    record.outside = IsOutside(m_exerciseDays, row.DateOperation);
    // Names are noted once the record is whole: a payee that a transfer line replaced is in no row.
    if (!record.opening && !record.outside) {
        NoteThirdParty(row.Tier);
        NoteCategory(row.Categorie);
    }
    if (seen.split)
        ++m_splitRecords;
    more = HasMoreRecords();
    return QifReadStatus::Read;
}
