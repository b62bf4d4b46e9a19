// Bank statements converted to text: the bank's layout as data, the reading of the file and the
// line parser. Needs wxBase only.
#pragma once

#include <string>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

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
    wxString date;       // "DD.MM" as read
    wxString thirdParty;
    wxString instrument;
    wxString amount;     // as shown, with its ','
    bool credit = false; // the amount stands in the Credit column, else in Debit
    wxString mark;       // "r" once matched
    wxString cents;      // the amount without ','; matches only when it is all digits
    wxString Direction() const { return credit ? "C" : "D"; }
};

// What one line does to the current row.
enum class StatementLineKind {
    Skipped,   // empty, a title, or anything else that is no operation
    Operation, // the row is filled: the caller starts a new one
    Rejected,  // an operation line with no readable cents: only its date and instrument were written
};

class StatementParser {
public:
    explicit StatementParser(const StatementLayout& layout) : m_layout(layout) {}

    // Parses the line into row. next is the line after it; consumedNext tells that the operation
    // took it (its beneficiary) so that it is not parsed for itself.
    StatementLineKind ParseLine(const wxString& line, const wxString* next, bool& consumedNext, StatementRow& row);

    wxString currentInstrument; // set only by section titles

private:
    wxString ThirdParty(const wxString& line, size_t amountStart, const wxString* next, bool& consumedNext) const;

    const StatementLayout& m_layout;
};

// The result of reading a whole statement: the operation rows, then the row that a next operation
// would fill (empty unless the last operation line was rejected at its amount).
struct StatementParse {
    std::vector<StatementRow> rows;
    StatementRow lastRow;
};

// Parses every line but the first, with the instrument starting empty for each statement.
StatementParse ParseStatement(const wxArrayString& lines, const StatementLayout& layout);

// The lines of a statement file: UTF-8 (or as its byte-order mark says), else Windows-1252; CR LF,
// LF and CR all end a line. False when the file cannot be read.
bool ReadStatementFile(const wxString& path, wxArrayString& lines);
wxArrayString SplitStatementText(const wxString& text);
// Bytes as text: by their byte-order mark, else UTF-8, else Windows-1252.
wxString DecodeStatementText(const std::string& bytes);


