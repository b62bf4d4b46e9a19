// Reading a bank statement converted to text, line by line.
#include "actions/statement_reader.h"

#include <algorithm>
#include <optional>

#include <wx/convauto.h>
#include <wx/intl.h>
#include <wx/strconv.h>

#include "store/amounts.h"
#include "store/instrument_names.h"
#include "store/plain_text.h"
#include "store/regular_file.h"

namespace {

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
    // Thousands apart by points ("1.234,56") stand in one token, never joined to blank groups.
    if (tokens[last].Contains('.'))
        return from == last && tokens[last][0] != '0' &&
               ReadAmountDigits(std::string(tokens[last].utf8_str()), true).has_value();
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

bool IsBlank(wxUniChar c)
{
    return c == ' ' || c == '\t' || c == wxUniChar(0x00A0) || c == wxUniChar(0x202F);
}

// The blank-separated tokens of an amount field whose last one is a figure with two cents, and
// where each starts in the field; nothing for any other field. Converted statements may keep the
// no-break spaces a bank prints between thousands.
std::optional<wxArrayString> AmountTokens(const wxString& field, bool pointThousands,
                                         std::vector<size_t>* starts = nullptr)
{
    wxArrayString tokens;
    for (size_t at = 0; at < field.length();) {
        if (IsBlank(field[at])) {
            ++at;
            continue;
        }
        const size_t start = at;
        while (at < field.length() && !IsBlank(field[at]))
            ++at;
        tokens.push_back(field.Mid(start, at - start));
        if (starts)
            starts->push_back(start);
    }
    if (tokens.empty())
        return std::nullopt;
    const wxString& lastToken = tokens.back();
    const wxString cents = lastToken.AfterFirst(',');
    if (cents.length() != 2 || !AllDigits(cents))
        return std::nullopt;
    if (AllDigits(lastToken.BeforeFirst(',')))
        return tokens;
    // Groups of three apart by points, the first of one to three digits.
    if (!pointThousands)
        return std::nullopt;
    wxArrayString groups = wxSplit(lastToken.BeforeFirst(','), '.', '\0');
    if (groups.size() < 2 || groups[0].empty() || groups[0].length() > 3)
        return std::nullopt;
    for (const wxString& group : groups)
        if (!AllDigits(group) || (&group != &groups[0] && group.length() != 3))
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
// exactly two digits: "0,5" is not read. `at` is where the amount starts in the field.
std::optional<wxString> AmountOfField(const wxString& field, bool pointThousands, size_t& at)
{
    std::vector<size_t> starts;
    const std::optional<wxArrayString> read = AmountTokens(field, pointThousands, &starts);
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
    at = starts[*from];
    return Joined(tokens, *from);
}

// Where an operation line's label starts: after its date, the blanks that follow (one, or the run a
// converter that keeps the page's layout writes), its value date and the blanks after it. Nothing
// for a line that does not start so.
std::optional<size_t> LabelStartOf(const wxString& line)
{
    if (!IsDayMonth(line.Mid(0, 5)))
        return std::nullopt;
    size_t at = 5;
    while (at < line.length() && IsBlank(line[at]))
        ++at;
    if (at == 5 || !IsDayMonth(line.Mid(at, 5)))
        return std::nullopt;
    at += 5;
    while (at < line.length() && IsBlank(line[at]))
        ++at;
    return at;
}

bool IsOperationLine(const wxString& line)
{
    return LabelStartOf(line).has_value();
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

// A field of a line that keeps its columns: [start, end) in the line.
struct Field {
    size_t start = 0;
    size_t end = 0;
};

// The fields of a line from `from` on, apart at each run of two blanks or more and at each tab;
// the blanks that end the line are no field. One field for a line written with single blanks.
std::vector<Field> FieldsOf(const wxString& line, size_t from)
{
    std::vector<Field> fields;
    size_t end = line.length();
    while (end > from && IsBlank(line[end - 1]))
        --end;
    size_t at = from;
    while (at < end && IsBlank(line[at]))
        ++at;
    size_t start = at;
    while (at < end) {
        if (!IsBlank(line[at])) {
            ++at;
            continue;
        }
        const size_t run = at;
        bool tab = false;
        for (; at < end && IsBlank(line[at]); ++at)
            tab = tab || line[at] == '\t';
        if (at - run >= 2 || tab) {
            fields.push_back({start, run});
            start = at;
        }
    }
    if (start < end)
        fields.push_back({start, end});
    return fields;
}

// An amount written in a column: its cents without sign, the sign it was written with, and the
// text shown for it (digits, the mark, the cents).
struct ColumnAmount {
    Money cents;
    int sign = 0; // -1 for '-', +1 for '+', 0 without
    wxString shown;
    Money Signed() const { return sign < 0 ? Money() - cents : cents; }
};

// A field read as one amount in the statement's decimal mark, two cents after it: its thousands
// apart by single blanks (no-break or not) or by the other mark, in groups of three; a sign may
// lead. A field that is anything more is no amount.
std::optional<ColumnAmount> ReadColumnAmount(const wxString& field, wxUniChar mark)
{
    ColumnAmount amount;
    wxString text = field;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        amount.sign = text[0] == '-' ? -1 : 1;
        text = text.Mid(1);
    }
    const int at = text.Find(mark, true);
    if (at == wxNOT_FOUND)
        return std::nullopt;
    const wxString cents = text.Mid(at + 1);
    if (cents.length() != 2 || !AllDigits(cents))
        return std::nullopt;
    const wxUniChar other = mark == ',' ? '.' : ',';
    wxArrayString groups;
    groups.push_back(wxString());
    for (size_t k = 0; k < static_cast<size_t>(at); ++k) {
        const wxUniChar c = text[k];
        if (IsDigit(c)) {
            groups.back() += c;
        } else if ((c == other || IsBlank(c)) && c != '\t' && !groups.back().empty()) {
            groups.push_back(wxString());
        } else {
            return std::nullopt;
        }
    }
    if (groups.back().empty() || !OpensAmount(groups[0]) || (groups.size() > 1 && groups[0].length() > 3))
        return std::nullopt;
    wxString digits;
    for (size_t k = 0; k < groups.size(); ++k) {
        if (k > 0 && groups[k].length() != 3)
            return std::nullopt;
        digits += groups[k];
    }
    const std::optional<Money> read = ReadMoney(digits + "," + cents, true);
    if (!read)
        return std::nullopt;
    amount.cents = *read;
    amount.shown = digits + wxString(mark) + cents;
    return amount;
}

// The amounts that end a line in columns, each with its field; the label's first field is never one.
struct PlacedAmount {
    Field field;
    ColumnAmount amount;
};

std::vector<PlacedAmount> TrailingAmounts(const wxString& line, const std::vector<Field>& fields, wxUniChar mark)
{
    std::vector<PlacedAmount> amounts;
    for (size_t k = fields.size(); k > 1; --k) {
        const Field& field = fields[k - 1];
        const std::optional<ColumnAmount> read = ReadColumnAmount(line.Mid(field.start, field.end - field.start), mark);
        if (!read)
            break;
        amounts.insert(amounts.begin(), PlacedAmount{field, *read});
    }
    return amounts;
}

// The heading column nearest to a field: the one it overlaps, or the closest; the nearer middle
// between two.
const StatementHeadColumn& NearestHead(const std::vector<StatementHeadColumn>& heads, const Field& field)
{
    const auto gap = [&field](const StatementHeadColumn& head) -> size_t {
        if (field.end <= head.start)
            return head.start - field.end;
        if (head.end <= field.start)
            return field.start - head.end;
        return 0;
    };
    const auto middles = [&field](const StatementHeadColumn& head) {
        const long long a = static_cast<long long>(field.start + field.end);
        const long long b = static_cast<long long>(head.start + head.end);
        return a > b ? a - b : b - a;
    };
    const StatementHeadColumn* best = &heads.front();
    for (const StatementHeadColumn& head : heads)
        if (gap(head) < gap(*best) || (gap(head) == gap(*best) && middles(head) < middles(*best)))
            best = &head;
    return *best;
}

// A word of a heading without its accents and case ("Débit" is "debit").
wxString PlainWord(const wxString& word)
{
    wxString plain;
    for (wxUniChar c : word) {
        if (c == wxUniChar(0x00E9) || c == wxUniChar(0x00C9) || c == wxUniChar(0x00E8) || c == wxUniChar(0x00C8))
            c = 'e';
        else if (c == wxUniChar(0x00F4) || c == wxUniChar(0x00D4))
            c = 'o';
        plain += wxString(c).Lower();
    }
    while (!plain.empty() && (plain.Last() == ':' || plain.Last() == '.'))
        plain.RemoveLast();
    return plain;
}

} // namespace

std::vector<StatementHeadColumn> StatementHeadColumns(const wxString& line)
{
    using Kind = StatementHeadColumn::Kind;
    static const struct {
        const char* first;
        const char* second; // the next word of a name of two, else empty
        Kind kind;
    } names[] = {{"debit", "", Kind::Debit},         {"debits", "", Kind::Debit},
                 {"credit", "", Kind::Credit},       {"credits", "", Kind::Credit},
                 {"montant", "", Kind::Amount},      {"montants", "", Kind::Amount},
                 {"amount", "", Kind::Amount},       {"amounts", "", Kind::Amount},
                 {"solde", "", Kind::Balance},       {"soldes", "", Kind::Balance},
                 {"balance", "", Kind::Balance},     {"withdrawal", "", Kind::Debit},
                 {"withdrawals", "", Kind::Debit},   {"deposit", "", Kind::Credit},
                 {"deposits", "", Kind::Credit},     {"retrait", "", Kind::Debit},
                 {"retraits", "", Kind::Debit},      {"depot", "", Kind::Credit},
                 {"depots", "", Kind::Credit},       {"paid", "out", Kind::Debit},
                 {"paid", "in", Kind::Credit},       {"money", "out", Kind::Debit},
                 {"money", "in", Kind::Credit}};
    struct Word {
        wxString plain;
        size_t start = 0;
        size_t end = 0;
    };
    std::vector<Word> words;
    for (size_t at = 0; at < line.length();) {
        if (IsDigit(line[at]))
            return {};
        if (IsBlank(line[at])) {
            ++at;
            continue;
        }
        const size_t start = at;
        while (at < line.length() && !IsBlank(line[at])) {
            if (IsDigit(line[at]))
                return {};
            ++at;
        }
        words.push_back({PlainWord(line.Mid(start, at - start)), start, at});
    }
    std::vector<StatementHeadColumn> heads;
    bool amountColumn = false;
    for (size_t w = 0; w < words.size(); ++w)
        for (const auto& name : names) {
            if (words[w].plain != name.first)
                continue;
            const bool pair = *name.second != '\0';
            // The two words of a name stand one blank apart: further apart they are two columns.
            if (pair && (w + 1 == words.size() || words[w + 1].plain != name.second ||
                         words[w + 1].start != words[w].end + 1))
                continue;
            heads.push_back({name.kind, words[w].start, words[pair ? w + 1 : w].end});
            amountColumn = amountColumn || name.kind != Kind::Balance;
            if (pair)
                ++w;
            break;
        }
    if (heads.size() < 2 || !amountColumn)
        return {};
    return heads;
}

namespace {

// How a running balance moves from `before` to `after` by `amount`: up (a credit), down (a debit),
// or by something else (nothing).
std::optional<bool> BalanceMove(Money before, Money after, Money amount)
{
    try {
        const Money change = after - before;
        if (change == amount)
            return true;
        if (Money() - change == amount)
            return false;
    } catch (const MoneyOverflow&) {
    }
    return std::nullopt;
}

// The decimal mark most amounts that end the statement's lines in columns are written with.
wxUniChar StatementDecimalMark(const wxArrayString& lines)
{
    int commas = 0;
    int points = 0;
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::optional<size_t> labelStart = LabelStartOf(lines[i]);
        if (!labelStart)
            continue;
        const std::vector<Field> fields = FieldsOf(lines[i], *labelStart);
        if (fields.size() < 2)
            continue;
        const Field& last = fields.back();
        const wxString tail = lines[i].Mid(last.start, last.end - last.start);
        commas += ReadColumnAmount(tail, ',').has_value();
        points += ReadColumnAmount(tail, '.').has_value();
    }
    return points > commas ? wxUniChar('.') : wxUniChar(',');
}

// Whether a balance goes from `before` to `after` by the amounts between, each a debit or a credit.
bool MovesBy(Money before, Money after, const std::vector<Money>& amounts)
{
    const size_t count = amounts.size();
    for (unsigned long signs = 0; signs < (1UL << count); ++signs) {
        int64_t change = 0;
        for (size_t k = 0; k < count; ++k)
            change += (signs >> k & 1) ? amounts[k].Cents() : -amounts[k].Cents();
        if (before.Cents() + change == after.Cents())
            return true;
    }
    return false;
}

// Where the running balance stands among the two amounts that end lines in columns: the one whose
// change from a line to the next such line is the other amount of that line, with the lone amounts
// of the lines between when a statement prints its balance on some lines only, in every pair of such
// lines, and in one at least. Nothing when the sums show no such column.
std::optional<size_t> RunningBalanceFromEnd(const wxArrayString& lines, wxUniChar mark)
{
    // Beyond this many lines without a balance the signs' combinations are not tried.
    constexpr size_t kMostBetween = 12;
    int agree[2] = {0, 0};
    int disagree[2] = {0, 0};
    std::optional<std::vector<PlacedAmount>> previous;
    std::vector<Money> between; // the lone amounts since the previous line with two
    for (size_t i = 1; i < lines.size(); ++i) {
        const wxString& line = lines[i];
        const std::optional<size_t> labelStart = LabelStartOf(line);
        if (!labelStart) {
            // A title, a heading or a page's foot leaves the run of operations as it was; a line
            // that may be an operation of another form breaks it.
            if (StartsWithADate(line)) {
                previous.reset();
                between.clear();
            }
            continue;
        }
        const std::vector<Field> fields = FieldsOf(line, *labelStart);
        std::vector<PlacedAmount> amounts;
        if (fields.size() >= 2)
            amounts = TrailingAmounts(line, fields, mark);
        if (amounts.size() == 1 && previous && between.size() < kMostBetween) {
            between.push_back(amounts[0].amount.cents);
            continue;
        }
        if (amounts.size() != 2) {
            previous.reset();
            between.clear();
            continue;
        }
        if (previous) {
            for (size_t fromEnd = 0; fromEnd < 2; ++fromEnd) {
                const size_t balance = 1 - fromEnd;
                std::vector<Money> moves = between;
                moves.push_back(amounts[1 - balance].amount.cents);
                ++(MovesBy((*previous)[balance].amount.Signed(), amounts[balance].amount.Signed(), moves)
                       ? agree
                       : disagree)[fromEnd];
            }
        }
        previous = amounts;
        between.clear();
    }
    for (size_t fromEnd = 0; fromEnd < 2; ++fromEnd)
        if (agree[fromEnd] > 0 && disagree[fromEnd] == 0)
            return fromEnd;
    return std::nullopt;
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

wxString StatementParser::ThirdParty(const wxString& line, size_t labelStart, size_t amountStart,
                                     const wxString* next, bool& consumedNext) const
{
    const wxString& instrument = currentInstrument;
    // Where a marker is missing the label starts after the two dates.
    const auto after = [&line, labelStart](const wxString& marker, int skip) {
        const int at = line.Find(marker);
        return at == wxNOT_FOUND ? static_cast<int>(labelStart) : at + skip;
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
        if (std::vector<StatementHeadColumn> heads = StatementHeadColumns(line); !heads.empty()) {
            m_heads = std::move(heads);
            return StatementLineKind::Skipped;
        }
        // A date of another form ("07/03", "06.03.26") leads an operation this layout cannot place.
        return StartsWithADate(line) ? StatementLineKind::Unplaced : StatementLineKind::Skipped;
    }
    // One date, or a date whose year follows it: no value date where the layout has it.
    const std::optional<size_t> labelStart = LabelStartOf(line);
    if (line.length() <= 5 || !IsBlank(line[5]) || !labelStart)
        return StatementLineKind::Unplaced;

    size_t amountStart = 0;
    size_t labelEnd = 0;
    std::optional<wxString> read;
    std::optional<Money> cents;
    std::optional<bool> credit; // told by the statement itself: its column, its sign, its balance
    const std::vector<Field> fields = FieldsOf(line, *labelStart);
    if (fields.size() >= 2) {
        const std::vector<PlacedAmount> amounts = TrailingAmounts(line, fields, decimalMark);
        // The label ends at the run of blanks before the amounts; with none, before the last field.
        labelEnd = fields[fields.size() - std::max<size_t>(amounts.size(), 1) - 1].end;
        amountStart = fields.back().start;
        std::optional<size_t> chosen;
        std::optional<size_t> balance;
        bool unsure = false;
        if (!amounts.empty() && !m_heads.empty()) {
            for (size_t k = 0; k < amounts.size(); ++k) {
                const StatementHeadColumn& head = NearestHead(m_heads, amounts[k].field);
                std::optional<size_t>& slot = head.kind == StatementHeadColumn::Kind::Balance ? balance : chosen;
                unsure = unsure || slot.has_value();
                slot = k;
                if (head.kind == StatementHeadColumn::Kind::Debit || head.kind == StatementHeadColumn::Kind::Credit)
                    credit = head.kind == StatementHeadColumn::Kind::Credit;
            }
            unsure = unsure || !chosen;
        } else if (amounts.size() == 1) {
            // Alone under the balance column, it is a balance without its amount.
            const size_t end = amounts[0].field.end;
            unsure = m_balanceEnd && (end + 1 >= *m_balanceEnd && end <= *m_balanceEnd + 1);
            chosen = 0;
        } else if (amounts.size() == 2 && balanceFromEnd) {
            balance = 1 - *balanceFromEnd;
            chosen = 1 - *balance;
        } else if (amounts.size() >= 2) {
            unsure = true;
        }
        if (unsure)
            return StatementLineKind::AmountUnsure;
        if (chosen) {
            const ColumnAmount& amount = amounts[*chosen].amount;
            amountStart = amounts[*chosen].field.start;
            read = amount.shown;
            cents = amount.cents;
            if (!credit && amount.sign != 0)
                credit = amount.sign > 0;
            if (balance) {
                const Money now = amounts[*balance].amount.Signed();
                if (m_lastBalance && !credit)
                    credit = BalanceMove(*m_lastBalance, now, amount.cents);
                m_lastBalance = now;
                m_balanceEnd = amounts[*balance].field.end;
            }
        }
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
        size_t at = 0;
        // Thousands apart by points only where the comma is the statement's decimal mark.
        read = AmountOfField(line.Mid(amountStart), decimalMark == ',', at);
        if (read) {
            // The label keeps its own numbers up to the amount ("CB SNCF 2 AR 2026").
            labelEnd = amountStart + at;
            while (labelEnd > amountStart && IsBlank(line[labelEnd - 1]))
                --labelEnd;
            cents = ReadMoney(*read, true);
        }
    }
    wxString amount = line.Mid(amountStart);
    amount.Trim(false);
    amount.Trim(true);

    row.dateAsWritten = first;
    row.instrument = currentInstrument;
    row.thirdParty = ThirdParty(line, *labelStart, labelEnd, next, consumedNext);
    row.credit = currentInstrument == kTransferReceived || currentInstrument == kCheckDeposit ||
                 (currentInstrument == kDirectDebit && row.thirdParty.Contains(m_layout.refundMarker));
    if (credit)
        row.credit = *credit;
    row.mark.clear();
    // One that does not read is shown as written, and matched with nothing.
    row.amountAsWritten = read ? *read : amount;
    row.cents = read ? cents : std::nullopt;
    return StatementLineKind::Operation;
}

StatementParse ParseStatement(const wxArrayString& lines, const StatementLayout& layout)
{
    StatementParse parse;
    StatementParser parser(layout);
    parser.decimalMark = StatementDecimalMark(lines);
    parser.balanceFromEnd = RunningBalanceFromEnd(lines, parser.decimalMark);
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
            parse.unplaced.push_back({static_cast<int>(i) + 1, lines[i], false});
            break;
        case StatementLineKind::AmountUnsure:
            parse.unplaced.push_back({static_cast<int>(i) + 1, lines[i], true});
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
    bool misplaced = false;
    bool unsure = false;
    for (const StatementUnplacedLine& unplaced : parse.unplaced)
        (unplaced.amountUnsure ? unsure : misplaced) = true;
    wxString text = wxString::Format(wxGetTranslation("Lines of %s that could not be placed: %zu."), path,
                                     parse.unplaced.size());
    if (misplaced)
        text += " " + form;
    if (unsure)
        text += " " + wxGetTranslation("Where a line ends with several amounts, a heading naming the columns (Debit, "
                                       "Credit, Balance) or a running balance must show which one is its amount.");
    text += "\n";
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
