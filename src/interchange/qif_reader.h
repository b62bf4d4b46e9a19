// Reading the bank section of a QIF file: the file check with its proposed year, and the records
// turned into transaction rows (dates, amounts, payees, categories, transaction codes).
#pragma once

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "store/amounts.h"
#include "store/civil_dates.h"
#include "store/money.h"



// The first and last days of an exercise.
struct QifExercisePeriod {
    CivilDate first;
    CivilDate last;
};

// A QIF amount: without sign, and its direction.
struct QifAmount {
    bool debit = false; // "D" when true, else "C"
    Money amount;
};

// An amount of a file whose decimal mark is decimalMark ('.' or ','; 0 when the file has not
// settled it), read by the rule every amount reader shares (ReadAmountDigits), with a '+' or '-'
// before it and blanks around it. An amount whose own text proves its mark ("1,234.56", "12,5",
// "1.234.567") is read so; one whose mark is open ("1,234", "12.345") is read under the file's
// mark, and refused when the file has none: a mark read the wrong way would change the amount a
// thousandfold. Decimals past the cents are read only when they are 0 ("12.340"); a whole number
// of cents is all a row can keep.
std::optional<QifAmount> ParseQifAmount(const wxString& value, char decimalMark = 0);

// Which of the first two parts of a date is the month.
enum class QifDateOrder { MonthFirst, DayFirst };

// How many years after today's a two-digit year may fall: the years of a file are past ones, or a
// few ahead (planned payments, a loan's schedule); a hundred years back is never meant.
constexpr int kQifYearsAhead = 20;

// The year a two-digit year stands for: the one that ends in those digits from currentYear - 79
// to currentYear + kQifYearsAhead.
int YearOfTwoDigits(int twoDigits, int currentYear);

// month/day/year (or day/month/year), parts separated by '/', '\'', '-' or '.' with blanks allowed
// around them. A two-digit year is read as YearOfTwoDigits reads it; a four-digit year is taken as
// written. Gives "YYYY-MM-DD", or nothing when refused.
std::optional<wxString> ParseQifDate(const wxString& value, int currentYear,
                                     QifDateOrder order = QifDateOrder::MonthFirst);

// Asked once when every date of a file reads both ways: the first date as written, and read
// month first and day first ("YYYY-MM-DD"). Nothing when the user chooses neither.
using QifDateOrderAsker = std::function<std::optional<QifDateOrder>(
    const wxString& written, const wxString& monthFirst, const wxString& dayFirst)>;

// Asked once when amounts of a file read differently with '.' and ',' as the decimal mark and no
// amount of it settles which: the first such amount as written, and its line. '.' or ',', or
// nothing when the user chooses neither.
using QifDecimalMarkAsker = std::function<std::optional<char>(const wxString& written, int line)>;

// A text buffer from std::malloc or std::aligned_alloc.
struct QifTextFree {
    void operator()(char* text) const { std::free(text); }
};
using QifText = std::unique_ptr<char[], QifTextFree>;

// A file's text in UTF-8, read line by line: no table of line positions is kept, so a large
// file costs its text and nothing more.
class QifLines {
public:
    QifLines() = default;
    QifLines(QifLines&&) = default;
    QifLines& operator=(QifLines&&) = default;

    // The line starting at `at` (a position from Begin() or from a previous call); moves `at`
    // to the next line. False at the end.
    bool NextLine(size_t& at, std::string_view& line) const;
    size_t Begin() const { return m_begin; }
    // The i-th line, found from the start: for short texts.
    std::string_view operator[](size_t i) const;
    // Counted from the start: for short texts.
    size_t size() const;
    bool empty() const { return m_end == m_begin; }
    void clear();
    // Same lines, whatever their line ends.
    bool operator==(const QifLines& other) const;
    // Lines [first, last) copied into a text of their own.
    QifLines Range(size_t first, size_t last) const;
    // Keeps lines [first, last) of its own text, copying nothing.
    void Narrow(size_t first, size_t last);

private:
    friend QifLines QifLinesOfText(QifText bytes, size_t size, size_t from, size_t to);
    QifText m_text;     // one byte more than the text, a NUL
    size_t m_begin = 0; // the lines are [m_begin, m_end)
    size_t m_end = 0;
};

// The lines of bytes [from, to) of a buffer of `size` bytes (plus one), which is taken over: kept
// as it is when valid UTF-8, else decoded line by line: a line that is valid UTF-8 is kept, any
// other is read as Windows-1252.
QifLines QifLinesOfText(QifText bytes, size_t size, size_t from, size_t to);
// A file's bytes as text: a UTF-8 byte-order mark is dropped, a line that is not valid UTF-8 is
// read as Windows-1252. Lines are split at CR LF, LF or CR.
QifLines QifLinesOfBytes(std::string_view bytes);
// The file read and split; false when it cannot be read.
bool ReadQifFile(const wxString& path, QifLines& lines);

// A bank section of a file that holds a record.
struct QifBankSection {
    int headerLine = 0;  // the file's line number of its "!Type:Bank" header
    int lastLine = 0;    // of its last line
    size_t records = 0;  // records with content, the opening balance among them
    wxString account;    // the name of the "!Account" block before it, empty when none
};

// What the file check hands to the import dialog.
struct QifFileCheck {
    bool ok = false;
    QifLines lines;          // the lines after the chosen "!Type:Bank" header, up to the next '!' line
    int firstLineNumber = 0; // the file's line number (from 1) of lines[0]
    std::vector<QifBankSection> bankSections; // every bank section that holds a record, in file order
    size_t section = 0;                       // the one whose lines these are
    wxString quickenName;    // the file name without folder and extension
    wxString proposedYear;   // the year of the first transaction
    QifDateOrder dateOrder = QifDateOrder::MonthFirst; // how every date of the file is read
    char decimalMark = 0;    // '.' or ',' where the file's amounts settle it (or the user chose), else 0
    CivilDate firstDate;     // of the first transaction
    size_t otherSectionRecords = 0; // records of the file's "!Type:" sections other than bank ones, not imported
    wxString error; // why the check failed, when there is more to say than that nothing is to import
};

// Checks a file's lines (as read), decides the order of day and month from all the dates of the
// section and its decimal mark from all its amounts, and proposes the year of its first
// transaction. A first part above 12 proves day first, a second part above 12 month first; dates
// that fit both orders leave the choice to askOrder (month first without one). The amounts whose
// text proves a mark settle the file's; when an amount's mark is open and none does, askMark
// chooses (without one the mark stays unsettled, and the reader refuses that amount). Fails (ok
// false) without a header, without a line after it, or without a transaction besides an opening
// balance; and, with `error` saying why, when the dates contradict each other, when amounts of
// open mark stand in a file that writes its decimals both ways, when the first transaction's date
// cannot be read, or when the user chose no order or no mark.
// `section` chooses among the bank sections that hold a record (each its own account's, or a
// part of one); one past the last fails with the check's error saying so.
QifFileCheck CheckQifLines(const QifLines& fileLines, const wxString& path, int currentYear,
                           const QifDateOrderAsker& askOrder = {}, const QifDecimalMarkAsker& askMark = {},
                           size_t section = 0);
// The same check on a file, read once. Fails as above, and when the file cannot be read.
QifFileCheck CheckQifFile(const wxString& path, int currentYear, const QifDateOrderAsker& askOrder = {},
                          const QifDecimalMarkAsker& askMark = {}, size_t section = 0);

// The payee of an opening-balance record, in any case form, as English and French programs write
// it ("Opening Balance", "Solde initial", "Solde d'ouverture") or translated.
bool IsOpeningBalanceText(std::string_view payee);

// Asks for the instrument that stands for a QIF code; false when the user refuses.
using QifCodeAsker =
    std::function<bool(const wxString& quickenCode, const wxArrayString& instruments, wxString& chosenCode)>;

// The lists the reader compares names and codes with, loaded by the import run.
struct QifReaderLists {
    wxArrayString categories;    // Categories of the target base
    wxArrayString thirdParties;  // Tiers of the target base
    wxArrayString instruments;   // Instruments of the reference base, ascending
    wxArrayString quickenCodes;  // QuickenTransactionCodes.CodeQuicken of the reference base
    wxArrayString programCodes;  // ... and CodeRV, in the same order
};

enum class QifReadStatus { Read, Refused, Invalid };

// A transaction row as read, in UTF-8. The texts are views into the reader's lines or into the
// reader itself: they live as long as both.
struct QifRow {
    CivilDate DateComptabilisation;
    CivilDate DateOperation;
    std::string_view Instrument; // empty when the record has no code
    std::string_view Tier;
    std::string_view DebitCredit; // "D" or "C"
    Money Montant;                // without sign
    std::string_view Categorie;
    std::string_view Rapprochement;
    std::string Note; // the memo, after the check number when the record has one
};

// One record read: the row, and the file line where it starts (for messages).
struct QifRecord {
    QifRow row;
    Money amount; // signed: positive for a credit
    int line = 0;
    // The account's opening balance, not a row: a record whose payee is the opening balance before
    // the first row, or a later one that names the account between brackets.
    bool opening = false;
    bool outside = false; // dated outside the reader's exercise: no row of its base
};

// Reads records one after the other from the lines a file check kept, which must outlive the
// reader. Names are kept as written.
class QifReader {
public:
    struct ViewHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };
    using NameSet = std::unordered_set<std::string, ViewHash, std::equal_to<>>;

    // decimalMark: the file's, as its check settled it ('.', ',' or 0).
    QifReader(const QifLines& lines, int firstLineNumber, int currentYear, QifReaderLists lists,
              QifCodeAsker askCode, QifDateOrder order = QifDateOrder::MonthFirst, char decimalMark = 0);

    // Reads the next record. Read: `record` is filled and `more` tells whether another follows.
    // Refused: the user refused a code. Invalid: `error` names the line of a missing or bad date or
    // amount, of a name longer than 255 characters or a note longer than 4,000, of a NUL, or of a
    // second opening balance that states another amount than the first. A code of digits alone is a check number: kept in the note, never
    // asked; a debit that carries one is paid by check.
    QifReadStatus Next(QifRecord& record, bool& more, wxString& error);

    // The first and last days of the exercise whose rows are read: a record dated outside it is
    // marked so, and its names are not noted. Every record is a row without them.
    void KeepExerciseDays(const QifExercisePeriod& days);

    // Names met in rows that the lists did not hold (in any case form), in the order met.
    const wxArrayString& NewCategories() const { return m_newCategories; }
    const wxArrayString& NewThirdParties() const { return m_newThirdParties; }
    // Code pairs answered by the user, to store for the next imports.
    const wxArrayString& NewQuickenCodes() const { return m_newQuickenCodes; }
    const wxArrayString& NewProgramCodes() const { return m_newProgramCodes; }
    // How many records the lines hold at most (their "^" lines, and one unclosed at the end).
    size_t RecordCountBound() const;
    // Signed cents of the opening-balance record, 0 when there was none.
    Money OpeningBalance() const { return m_openingBalance; }
    // True once an opening-balance record was read: the file states where the account opens.
    bool StatesOpeningBalance() const { return m_openingLine != 0; }
    // Records read that held split lines: each is kept as one row with its total.
    size_t SplitRecords() const { return m_splitRecords; }

private:
    struct FieldsSeen;
    // One line of a record into the record; Invalid or Refused, with why, when it cannot be.
    void WriteNote(std::string& note, const FieldsSeen& seen) const;
    QifReadStatus ReadField(std::string_view line, int lineNumber, QifRecord& record, FieldsSeen& seen,
                            wxString& error);
    bool HasMoreRecords() const;
    bool TranslateCode(std::string_view code, std::string_view& instrument);
    void NoteThirdParty(std::string_view name);
    void NoteCategory(std::string_view name);

    const QifLines& m_lines;
    int m_firstLineNumber;
    QifDateOrder m_order;
    char m_decimalMark;
    size_t m_at = 0;    // where the next line starts in the text
    size_t m_index = 0; // its number among the lines
    int m_currentYear;
    QifReaderLists m_lists;
    QifCodeAsker m_askCode;
    std::string m_transferText; // UTF-8
    std::string m_checkNumberText; // UTF-8, "%s" for the number
    NameSet m_thirdPartiesAsWritten; // every spelling already noted
    NameSet m_categoriesAsWritten;
    std::unordered_set<std::wstring> m_categoryKeys;   // lower-case
    std::unordered_set<std::wstring> m_thirdPartyKeys; // lower-case
    NameSet m_instrumentNames;
    // First occurrence wins; rows view the values, which stay where they are as the map grows.
    std::unordered_map<std::string, std::string, ViewHash, std::equal_to<>> m_codePairs;
    wxArrayString m_newCategories;
    wxArrayString m_newThirdParties;
    wxArrayString m_newQuickenCodes;
    wxArrayString m_newProgramCodes;
    Money m_openingBalance;
    int m_openingLine = 0; // of the opening-balance record, 0 before one
    std::optional<QifExercisePeriod> m_exerciseDays;
    bool m_rowRead = false; // a record that is no opening balance was read
    size_t m_splitRecords = 0;
};
