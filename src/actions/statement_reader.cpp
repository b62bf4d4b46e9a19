// Reading a bank statement converted to text, line by line.
#include "actions/statement_reader.h"

#include <optional>

#include <wx/convauto.h>
#include <wx/strconv.h>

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
// group of one to three digits, then groups of exactly three, the last one before the ','. A
// single token may have any number of digits.
bool IsGroupedAmount(const wxArrayString& tokens, size_t from)
{
    const size_t last = tokens.size() - 1;
    const wxString whole = tokens[last].BeforeFirst(',');
    if (!OpensAmount(from == last ? whole : tokens[from]))
        return false;
    if (from == last)
        return true;
    if (tokens[from].length() > 3 || whole.length() != 3)
        return false;
    for (size_t k = from + 1; k < last; ++k)
        if (tokens[k].length() != 3)
            return false;
    return true;
}

// A number of the label that no amount written in thousands can hold: more than three digits, or
// a leading 0 that is no group of three (a reference, "000123", "0458").
bool IsReferenceNumber(const wxString& digits)
{
    return digits.length() > 3 || (digits.length() < 3 && !OpensAmount(digits));
}

// The amount at the end of the amount field, its blanks removed. Groups that read as one amount
// in thousands are that amount, whatever the label before them. Otherwise the label's own numbers
// stand before the amount: a reference ends the label, and the rest is the amount when it reads as
// one; else it is read only when one reading of the rest is possible ("MOIS 3 12,50"); when
// several are ("N 45 6 123,40"), or none, nothing is chosen and the line stays unmatched. Cents are
// exactly two digits: "0,5" is not read.
std::optional<wxString> AmountOfField(const wxString& field)
{
    // Converted statements may keep the no-break spaces a bank prints between thousands.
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
    for (size_t k = 0; k + 1 < tokens.size(); ++k)
        if (!AllDigits(tokens[k]))
            return std::nullopt;
    size_t start = 0;
    if (!IsGroupedAmount(tokens, 0))
        for (size_t k = 0; k + 1 < tokens.size(); ++k)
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
    wxString amount;
    for (size_t k = *from; k < tokens.size(); ++k)
        amount += tokens[k];
    return amount;
}

bool IsBlank(wxUniChar c)
{
    return c == ' ' || c == '\t' || c == wxUniChar(0x00A0) || c == wxUniChar(0x202F);
}

bool IsOperationLine(const wxString& line)
{
    return IsDayMonth(line.Mid(0, 5)) && IsDayMonth(line.Mid(6, 5));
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
                break;
            }
        return StatementLineKind::Skipped;
    }
    if (!IsDayMonth(line.Mid(6, 5)))
        return StatementLineKind::Skipped;

    row.date = first;
    row.instrument = currentInstrument;
    // The amount ends the line: a comma of the label ("DGFIP, IMPOT") stands before its own.
    const int comma = line.Find(',', true);
    const size_t end = comma == wxNOT_FOUND ? line.length() : static_cast<size_t>(comma);

    // The scan stops at the line's start when no letter or '/' stands before the comma.
    size_t amountStart = 0;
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
    wxString amount = line.Mid(amountStart);
    amount.Trim(false);
    amount.Trim(true);
    const std::optional<wxString> read = AmountOfField(line.Mid(amountStart));

    row.thirdParty = ThirdParty(line, amountStart, next, consumedNext);
    row.credit = currentInstrument == kTransferReceived || currentInstrument == kCheckDeposit ||
                 (currentInstrument == kDirectDebit && row.thirdParty.Contains(m_layout.refundMarker));
    row.mark.clear();
    if (!read) {
        // Shown as written, and matched with nothing.
        row.amount = amount;
        row.cents.reset();
        return StatementLineKind::Operation;
    }
    row.amount = *read;
    row.cents = ReadMoney(row.amount, true);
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
        if (parser.ParseLine(lines[i], next, consumedNext, row) == StatementLineKind::Operation) {
            parse.rows.push_back(row);
            row = StatementRow();
        }
        if (consumedNext)
            ++i;
    }
    parse.lastRow = row;
    return parse;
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
