// Reading a bank statement converted to text, line by line.
#include "actions/statement_reader.h"

#include <optional>

#include <wx/convauto.h>
#include <wx/intl.h>
#include <wx/strconv.h>

#include "store/amounts.h"
#include "store/instrument_names.h"
#include "store/plain_text.h"
#include "store/regular_file.h"

namespace {

constexpr int kLabelStart = 12;

bool IsLetterOrSlash(wxUniChar c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '/';
}

// From start up to the amount field; the rest of the line when start lies beyond it.
wxString UpToAmount(const wxString& line, int start, size_t amountStart)
{
    if (start < 0)
        start = 0;
    if (static_cast<size_t>(start) > amountStart)
        return line.Mid(start);
    return line.Mid(start, amountStart - start);
}

// The integer part of a group that may open an amount: no leading 0 unless it is a lone 0.
bool OpensAmount(const wxString& digits)
{
    return AllDigits(digits) && (digits.length() == 1 || digits[0] != '0');
}

// Blank-separated tokens [from, end) read as one amount whose blanks separate thousands: a first
// group of one to three digits, then groups of exactly three, the last one before the ',', as
// every amount reader groups thousands (ReadAmountDigits). A single token may have any number of
// digits, but no leading 0: a label's reference ("012,50") is no amount.
bool IsGroupedAmount(const wxArrayString& tokens, size_t from)
{
    const size_t last = tokens.size() - 1;
    if (from == last)
        return OpensAmount(tokens[last].BeforeFirst(','));
    wxString grouped;
    for (size_t k = from; k <= last; ++k)
        grouped += (k > from ? "." : "") + tokens[k];
    return ReadAmountDigits(std::string(grouped.utf8_str()), true).has_value();
}

// A number of the label that no amount written in thousands can hold: more than three digits, or
// a leading 0 that is no group of three (a reference, "000123", "0458").
bool IsReferenceNumber(const wxString& digits)
{
    return digits.length() > 3 || (digits.length() < 3 && !OpensAmount(digits));
}

// The blank-separated tokens of an amount field whose last one is a figure with two cents; nothing
// for any other field. Converted statements may keep the no-break spaces a bank prints between
// thousands.
std::optional<wxArrayString> AmountTokens(const wxString& field)
{
    wxString blanks = field;
    blanks.Replace(wxString(wxUniChar(0x00A0)), " ");
    blanks.Replace(wxString(wxUniChar(0x202F)), " ");
    wxArrayString tokens;
    for (const wxString& token : wxSplit(blanks, ' ', 0))
        if (!token.empty())
            tokens.push_back(token);
    if (tokens.empty())
        return std::nullopt;
    const wxString& lastToken = tokens.back();
    const wxString cents = lastToken.AfterFirst(',');
    if (!AllDigits(lastToken.BeforeFirst(',')) || cents.length() != 2 || !AllDigits(cents))
        return std::nullopt;
    return tokens;
}

// The amount as shown: its tokens from `from` on, without their blanks.
wxString Joined(const wxArrayString& tokens, size_t from)
{
    wxString amount;
    for (size_t k = from; k < tokens.size(); ++k)
        amount += tokens[k];
    return amount;
}

// The amount at the end of the amount field, its blanks removed. Groups that read as one amount
// in thousands are that amount, whatever the label before them. Otherwise the label's own numbers
// stand before the amount: a reference ends the label, and the rest is the amount when it reads as
// one; else it is read only when one reading of the rest is possible ("MOIS 3 12,50"); when
// several are ("N 45 6 123,40"), or none, nothing is chosen and the line stays unmatched. Cents are
// exactly two digits: "0,5" is not read.
std::optional<wxString> AmountOfField(const wxString& field)
{
    const std::optional<wxArrayString> read = AmountTokens(field);
    if (!read)
        return std::nullopt;
    const wxArrayString& tokens = *read;
    // A number of the label that is no whole number ("TENUE 2,0 13,00", "1,5%") ends the label.
    size_t start = 0;
    for (size_t k = 0; k + 1 < tokens.size(); ++k)
        if (!AllDigits(tokens[k]))
            start = k + 1;
    if (!IsGroupedAmount(tokens, start))
        for (size_t k = start; k + 1 < tokens.size(); ++k)
            if (IsReferenceNumber(tokens[k]))
                start = k + 1;
    std::optional<size_t> from;
    if (IsGroupedAmount(tokens, start)) {
        from = start;
    } else {
        for (size_t k = start + 1; k < tokens.size(); ++k) {
            if (!IsGroupedAmount(tokens, k))
                continue;
            if (from)
                return std::nullopt;
            from = k;
        }
    }
    if (!from)
        return std::nullopt;
    return Joined(tokens, *from);
}

bool IsBlank(wxUniChar c)
{
    return c == ' ' || c == '\t' || c == wxUniChar(0x00A0) || c == wxUniChar(0x202F);
}

bool IsOperationLine(const wxString& line)
{
    return IsDayMonth(line.Mid(0, 5)) && IsDayMonth(line.Mid(6, 5));
}

bool IsDigit(wxUniChar c)
{
    return c >= '0' && c <= '9';
}

// One or two digits, a '.', '/' or '-', a digit: a line that starts with a date of some form.
bool StartsWithADate(const wxString& line)
{
    size_t digits = 0;
    while (digits < line.length() && digits < 3 && IsDigit(line[digits]))
        ++digits;
    return (digits == 1 || digits == 2) && digits + 1 < line.length() &&
           (line[digits] == '.' || line[digits] == '/' || line[digits] == '-') && IsDigit(line[digits + 1]);
}

// Where a line that keeps its columns has its label end and its amount field start: at the last
// run of two blanks or more, or a tab, after the label's first character. Nothing for a line
// written with single blanks.
struct Columns {
    size_t labelEnd;
    size_t amountStart;
};

std::optional<Columns> ColumnsOf(const wxString& line)
{
    size_t end = line.length();
    while (end > static_cast<size_t>(kLabelStart) && IsBlank(line[end - 1]))
        --end;
    size_t at = static_cast<size_t>(kLabelStart) - 1; // the blank after the value date
    while (at < end && IsBlank(line[at]))
        ++at;
    std::optional<Columns> columns;
    while (at < end) {
        if (!IsBlank(line[at])) {
            ++at;
            continue;
        }
        const size_t run = at;
        bool tab = false;
        for (; at < end && IsBlank(line[at]); ++at)
            tab = tab || line[at] == '\t';
        if (at - run >= 2 || tab)
            columns = Columns{run, at};
    }
    return columns;
}

// The amount field of a line in columns, whole: one amount, its thousands single blanks.
std::optional<wxString> AmountOfColumn(const wxString& field)
{
    const std::optional<wxArrayString> tokens = AmountTokens(field);
    if (!tokens)
        return std::nullopt;
    for (size_t k = 0; k + 1 < tokens->size(); ++k)
        if (!AllDigits((*tokens)[k]))
            return std::nullopt;
    if (!IsGroupedAmount(*tokens, 0))
        return std::nullopt;
    return Joined(*tokens, 0);
}

} // namespace

const std::vector<StatementLayout>& StatementLayouts()
{
    static const std::vector<StatementLayout> layouts = {{
        "BNP",
        {
            {"VIREMENTS RECUS", kTransferReceived},
            {"VIREMENTS EMIS", kTransferSent},
            {"PRELEVEMENTS/AMORTISSEMENTS DE PRETS", kDirectDebit},
            {"CHEQUES EMIS", kCheck},
            {"RETRAITS ESPECES", kWithdrawal},
            {"PAIEMENTS PAR CARTE", kCardDebit},
            {"SERVICES BANCAIRES-COTISATIONS ET FRAIS", "Bank services"},
            {"DEPOT CHEQUES", kCheckDeposit},
            {"DIVERS", kDirectDebit},
            {"GROUPEE DE SERVICES ESPRIT LIBRE", kDirectDebit},
        },
        "/DE",
        "VIRT CPTE A CPTE",
        "VIRT CPTE A CPTE",
        "VIR INSTANTANE EMI",
        "VIREMENT ETRANGER",
        "/BEN",
        "PRELEVEMENT SEPA",
        "REMBOURST",
        "Retrait DAB",
    }};
    return layouts;
}

bool IsDayMonth(const wxString& text)
{
    if (text.length() != 5 || text[2] != '.')
        return false;
    long value = 0;
    return text.Mid(0, 2).ToLong(&value, 10) && text.Mid(3, 2).ToLong(&value, 10);
}

wxString StatementParser::ThirdParty(const wxString& line, size_t amountStart, const wxString* next,
                                     bool& consumedNext) const
{
    const wxString& instrument = currentInstrument;
    // Where a marker is missing the label starts after the two dates ("DD.MM DD.MM ").
    const auto after = [&line](const wxString& marker, int skip) {
        const int at = line.Find(marker);
        return at == wxNOT_FOUND ? kLabelStart : at + skip;
    };
    if (instrument == kTransferReceived)
        return UpToAmount(line, after(m_layout.payerMarker, 1), amountStart);
    if (instrument == kTransferSent) {
        if (line.Contains(m_layout.accountToAccount))
            return m_layout.accountToAccountParty;
        if (line.Contains(m_layout.instantTransfer)) {
            // A dated line is an operation of its own, never this one's beneficiary.
            if (!next || IsOperationLine(*next))
                return wxString();
            consumedNext = true;
            const int start = next->Find(m_layout.beneficiaryMarker) + 4;
            return next->Mid(start);
        }
        if (line.Contains(m_layout.foreignTransfer))
            return line.Mid(after(m_layout.beneficiaryMarker, 6));
        return wxString();
    }
    if (instrument == kDirectDebit) {
        return UpToAmount(line, after(m_layout.directDebitMarker, static_cast<int>(m_layout.directDebitMarker.length())),
                          amountStart);
    }
    if (instrument == kWithdrawal)
        return m_layout.withdrawalParty;
    return UpToAmount(line, after(m_layout.payerMarker, 4), amountStart);
}

StatementLineKind StatementParser::ParseLine(const wxString& line, const wxString* next, bool& consumedNext,
                                             StatementRow& row)
{
    consumedNext = false;
    if (line.empty())
        return StatementLineKind::Skipped;
    const wxString first = line.Mid(0, 5);
    if (!IsDayMonth(first)) {
        for (const StatementSectionTitle& title : m_layout.titles)
            if (line == title.title) {
                currentInstrument = title.instrument;
                return StatementLineKind::Skipped;
            }
        // A date of another form ("07/03", "06.03.26") leads an operation this layout cannot place.
        return StartsWithADate(line) ? StatementLineKind::Unplaced : StatementLineKind::Skipped;
    }
    // One date, or a date whose year follows it: no value date where the layout has it.
    if (line.length() <= 5 || !IsBlank(line[5]) || !IsDayMonth(line.Mid(6, 5)))
        return StatementLineKind::Unplaced;

    row.dateAsWritten = first;
    row.instrument = currentInstrument;
    size_t amountStart = 0;
    size_t labelEnd = 0;
    std::optional<wxString> read;
    if (const std::optional<Columns> columns = ColumnsOf(line)) {
        labelEnd = columns->labelEnd;
        amountStart = columns->amountStart;
        read = AmountOfColumn(line.Mid(amountStart));
    } else {
        // The amount ends the line: a comma of the label ("DGFIP, IMPOT") stands before its own.
        const int comma = line.Find(',', true);
        const size_t end = comma == wxNOT_FOUND ? line.length() : static_cast<size_t>(comma);
        // The scan stops at the line's start when no letter or '/' stands before the comma.
        for (size_t i = end; i > 0; --i)
            if (IsLetterOrSlash(line[i - 1])) {
                amountStart = i;
                break;
            }
        // Digits written against the label's last letter or '/' ("REF/987", "4974XXXXXXXX1234") are
        // part of the label.
        if (amountStart > 0)
            while (amountStart < line.length() && !IsBlank(line[amountStart]))
                ++amountStart;
        labelEnd = amountStart;
        read = AmountOfField(line.Mid(amountStart));
    }
    wxString amount = line.Mid(amountStart);
    amount.Trim(false);
    amount.Trim(true);

    row.thirdParty = ThirdParty(line, labelEnd, next, consumedNext);
    row.credit = currentInstrument == kTransferReceived || currentInstrument == kCheckDeposit ||
                 (currentInstrument == kDirectDebit && row.thirdParty.Contains(m_layout.refundMarker));
    row.mark.clear();
    if (!read) {
        // Shown as written, and matched with nothing.
        row.amountAsWritten = amount;
        row.cents.reset();
        return StatementLineKind::Operation;
    }
    row.amountAsWritten = *read;
    row.cents = ReadMoney(row.amountAsWritten, true);
    return StatementLineKind::Operation;
}

StatementParse ParseStatement(const wxArrayString& lines, const StatementLayout& layout)
{
    StatementParse parse;
    StatementParser parser(layout);
    StatementRow row;
    // The first line is the converter's heading, never an operation.
    for (size_t i = 1; i < lines.size(); ++i) {
        bool consumedNext = false;
        const wxString* next = i + 1 < lines.size() ? &lines[i + 1] : nullptr;
        switch (parser.ParseLine(lines[i], next, consumedNext, row)) {
        case StatementLineKind::Operation:
            parse.rows.push_back(row);
            row = StatementRow();
            break;
        case StatementLineKind::Unplaced:
            parse.unplaced.push_back({static_cast<int>(i) + 1, lines[i]});
            break;
        case StatementLineKind::Skipped:
            break;
        }
        if (consumedNext)
            ++i;
    }
    parse.lastRow = row;
    return parse;
}

wxString StatementReadingMessage(const StatementParse& parse, const wxString& path)
{
    const wxString form = wxGetTranslation("An operation line starts with its date and its value date, written "
                                           "DD.MM DD.MM.");
    if (parse.unplaced.empty())
        return parse.rows.empty() ? wxString::Format(wxGetTranslation("No operation was found in %s."), path) + " " + form
                                  : wxString();
    wxString text = wxString::Format(wxGetTranslation("Lines of %s that could not be placed: %zu."), path,
                                     parse.unplaced.size()) +
                    " " + form + "\n";
    // The first ones, each cut to what a box shows: the rest are counted.
    constexpr size_t kListed = 12;
    constexpr size_t kShownCharacters = 70;
    for (size_t k = 0; k < parse.unplaced.size() && k < kListed; ++k) {
        const StatementUnplacedLine& unplaced = parse.unplaced[k];
        wxString shown = unplaced.text.Left(kShownCharacters);
        if (unplaced.text.length() > kShownCharacters)
            shown += wxString::FromUTF8("\u2026");
        text += "\n" + wxString::Format(wxGetTranslation("Line %d: %s"), unplaced.line, shown);
    }
    if (parse.unplaced.size() > kListed)
        text += "\n" + wxString::Format(wxGetTranslation("And %zu more."), parse.unplaced.size() - kListed);
    return text;
}

wxArrayString SplitStatementText(const wxString& text)
{
    wxArrayString lines;
    wxString line;
    for (size_t i = 0; i < text.length(); ++i) {
        const wxUniChar c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < text.length() && text[i + 1] == '\n')
                ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

wxString DecodeStatementText(const std::string& bytes)
{
    if (bytes.empty())
        return wxString();
    const unsigned char b0 = bytes[0];
    const unsigned char b1 = bytes.size() > 1 ? bytes[1] : 0;
    if (bytes.size() >= 3 && b0 == 0xEF && b1 == 0xBB && static_cast<unsigned char>(bytes[2]) == 0xBF)
        return wxString::FromUTF8(bytes.data() + 3, bytes.size() - 3);
    if ((b0 == 0xFF && b1 == 0xFE) || (b0 == 0xFE && b1 == 0xFF) || (b0 == 0 && b1 == 0)) {
        wxConvAuto conv;
        return wxString(bytes.data(), conv, bytes.size());
    }
    const wxString utf8 = wxString::FromUTF8(bytes.data(), bytes.size());
    if (!utf8.empty())
        return utf8;
    wxCSConv cp1252(wxFONTENCODING_CP1252);
    return wxString(bytes.data(), cp1252, bytes.size());
}

StatementFileRead ReadStatementLines(const wxString& path, wxArrayString& lines)
{
    lines.clear();
    std::string bytes;
    switch (ReadRegularFile(path, bytes, kLargestStatementBytes)) {
    case RegularFileRead::Read:
        break;
    case RegularFileRead::TooLarge:
        return StatementFileRead::TooLarge;
    default:
        return StatementFileRead::Unreadable;
    }
    lines = SplitStatementText(DecodeStatementText(bytes));
    for (const wxString& line : lines)
        if (line.length() > kLongestStatementLine) {
            lines.clear();
            return StatementFileRead::TooLarge;
        }
    return StatementFileRead::Read;
}

bool ReadStatementFile(const wxString& path, wxArrayString& lines)
{
    return ReadStatementLines(path, lines) == StatementFileRead::Read;
}
