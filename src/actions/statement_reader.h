// Bank statements converted to text: the bank's layout as data, the reading of the file and the
// line parser. Needs wxBase only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "store/money.h"

// A section title of a statement and the stored instrument of the operations below it.
struct StatementSectionTitle {
    wxString title;
    wxString instrument;
};

// One bank's wording: everything the parser looks for in a statement.
struct StatementLayout {
    wxString bankName; // shown in the bank choice
    std::vector<StatementSectionTitle> titles;
    wxString payerMarker;            // before the payer of a received transfer, and of the others
    wxString accountToAccount;       // a transfer sent between own accounts
    wxString accountToAccountParty;  // its third party
    wxString instantTransfer;        // a transfer sent whose beneficiary stands on the next line
    wxString foreignTransfer;
    wxString beneficiaryMarker;
    wxString directDebitMarker;
    wxString refundMarker;           // a direct debit carrying it is a credit
    wxString withdrawalParty;        // third party of every cash withdrawal
};

// The layouts the bank choice offers, the first one preselected.
const std::vector<StatementLayout>& StatementLayouts();

// Five characters, '.' in the middle, both halves whole numbers in base 10 (a leading blank or
// sign accepted, no range check).
bool IsDayMonth(const wxString& text);

// One operation of the statement, as a row of the result grid.
struct StatementRow {
    // The day and the amount as the statement writes them, shown so in the grid: a day has no
    // year there, and an amount that does not read is shown unchanged.
    wxString dateAsWritten; // "DD.MM"
    wxString thirdParty;
    wxString instrument;
    wxString amountAsWritten; // with its ','
    bool credit = false; // the amount stands in the Credit column, else in Debit
    wxString mark;       // "r" once matched
    std::optional<Money> cents; // the amount read; none matches nothing
    wxString Direction() const { return credit ? "C" : "D"; }
};

// What one line does to the current row.
enum class StatementLineKind {
    Skipped,   // empty, a title, or anything else that is no operation
    Operation, // the row is filled: the caller starts a new one; an amount that cannot be read
               // leaves the row unmatched, shown as written
    Unplaced,  // it starts with a date, but not with the operation's date and value date: told
    AmountUnsure, // an operation whose amounts stand in columns none of which is known to be its amount: told
};

// A column a statement's heading names, where the heading line writes it.
struct StatementHeadColumn {
    enum class Kind { Debit, Credit, Amount, Balance };
    Kind kind = Kind::Amount;
    size_t start = 0;
    size_t end = 0;
};

class StatementParser {
public:
    explicit StatementParser(const StatementLayout& layout) : m_layout(layout) {}

    // Parses the line into row. next is the line after it; consumedNext tells that the operation
    // took it (its beneficiary) so that it is not parsed for itself. The two dates may stand apart
    // by several blanks. Where the line keeps its columns (runs of two blanks or more, or tabs), the
    // amounts that end it are its amount, in the statement's decimal mark, and maybe a running
    // balance: a heading naming the columns (Debit, Credit, Amount, Balance, in English or French)
    // tells which is which, and whether a Debit or Credit column's amount is a credit; else the
    // balance column the statement's sums showed (see ParseStatement). Otherwise the amount ends
    // the line after the label's last letter or '/', a number of the label that cannot open an
    // amount (a reference, a decimal number) staying in the label. Thousands are single blanks.
    StatementLineKind ParseLine(const wxString& line, const wxString* next, bool& consumedNext, StatementRow& row);

    wxString currentInstrument; // set only by section titles
    wxUniChar decimalMark = ',';  // of the amounts in columns
    // Where the running balance stands among two amounts that end a line in columns (0 the last, 1
    // the one before), when the statement's sums showed it.
    std::optional<size_t> balanceFromEnd;

private:
    wxString ThirdParty(const wxString& line, size_t labelStart, size_t amountStart, const wxString* next,
                        bool& consumedNext) const;

    const StatementLayout& m_layout;
    std::vector<StatementHeadColumn> m_heads; // of the last heading line
    std::optional<Money> m_lastBalance;       // the running balance of the last line that wrote one
    std::optional<size_t> m_balanceEnd;       // where that balance ended on its line
};

// The columns a line names when it is a heading: two names of amount columns or more, and no digit.
std::vector<StatementHeadColumn> StatementHeadColumns(const wxString& line);

// A line that starts with a date but that the reader cannot place: its file line (from 1) and text.
struct StatementUnplacedLine {
    int line = 0;
    wxString text;
    bool amountUnsure = false; // placed, but which of its amounts is the operation's is not known
};

// The result of reading a whole statement: one row for each operation line (the lines that start
// with two dates), then an empty row that ends the shown grid; and the lines it could not place.
struct StatementParse {
    std::vector<StatementRow> rows;
    StatementRow lastRow;
    std::vector<StatementUnplacedLine> unplaced;
};

// Parses every line but the first, with the instrument starting empty for each statement. The
// amounts in columns are read in the decimal mark most of them end with; where lines end with two
// amounts, the one whose difference from line to line is the other is the running balance, when
// every pair of such lines next to each other agrees.
StatementParse ParseStatement(const wxArrayString& lines, const StatementLayout& layout);

// What a person is told after a statement is read: the lines it could not place, naming each (the
// first ones), or that it holds no operation at all. Empty when every line was placed.
wxString StatementReadingMessage(const StatementParse& parse, const wxString& path);

// A converted statement of a year is a few hundred kilobytes, its lines a few hundred characters:
// a file beyond these is no statement, and showing it would hold the window for minutes.
constexpr size_t kLargestStatementBytes = size_t(2) << 20;
constexpr size_t kLongestStatementLine = 4096;

enum class StatementFileRead {
    Read,
    Unreadable, // missing, not a regular file (a FIFO, a folder) or not readable
    TooLarge,   // beyond kLargestStatementBytes, or a line beyond kLongestStatementLine
};

// The lines of a statement file: UTF-8 (or as its byte-order mark says), else Windows-1252; CR LF,
// LF and CR all end a line. Only a regular file is opened, and never by an open that waits.
StatementFileRead ReadStatementLines(const wxString& path, wxArrayString& lines);
// True when ReadStatementLines reads the file.
bool ReadStatementFile(const wxString& path, wxArrayString& lines);
wxArrayString SplitStatementText(const wxString& text);
// Bytes as text: by their byte-order mark, else UTF-8, else Windows-1252.
wxString DecodeStatementText(const std::string& bytes);


