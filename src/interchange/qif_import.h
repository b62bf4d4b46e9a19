// The QIF import run: the bases it reads and writes, the rows of a checked file written into one
// account in one transaction, and the later correction of the earlier years' opening balances.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include "interchange/qif_reader.h"
#include "store/annual_upgrade.h"
#include "store/money.h"

// An exercise text as the year field takes it: four digits, or two years joined by '-'.
bool IsExerciseText(const wxString& yearText);
// The number an exercise text stands for: its (first) year; 0 for a text that is no exercise's.
int ExerciseYearOf(const wxString& yearText);

// Data folder (with or without its separator) + base word + year text + ".db".
wxString AnnualBaseFileOf(const wxString& dataFolder, const wxString& baseWord, const wxString& yearText);

// Which bases an import into the chosen year uses.
struct QifBases {
    bool targetIsDisplayed = false;    // the rows go into the displayed exercise's base
    wxString targetFile;               // otherwise this file (created at Import when missing)
    bool referenceIsDisplayed = false; // accounts, instruments and codes come from the displayed base
    wxString referenceFile;            // otherwise from this file
};

// The target is the displayed base when the chosen year is the displayed one and that year's
// file exists (or it is the reference year); the reference is the displayed base unless a
// next-exercise base was created in this run (referenceYear not empty) and is not displayed.
QifBases ChooseQifBases(const wxString& dataFolder, const wxString& baseWord, const wxString& yearText,
                        const wxString& exerciseYear, const wxString& referenceYear);

// Current accounts of a base in rank order.
wxArrayString ListImportAccounts(wxSQLite3Database& base);

// The type, rank and currency of an account in the base it was listed from (empty and 0 when absent).
struct ImportAccountInfo {
    wxString type;
    int rank = 0;
    wxString currency;
};
ImportAccountInfo ReadImportAccountInfo(wxSQLite3Database& base, const wxString& account);

// True when the base file exists and holds transactions of the account.
bool AccountHasTransactions(wxSQLite3Database& base, const wxString& account);

struct QifImportRequest {
    wxString dataFolder;
    wxString baseWord;
    wxString yearText;      // the year field
    wxString exerciseYear;  // the displayed exercise
    wxString referenceYear; // the next exercise's base created in this run, or empty
    wxString account;
    ImportAccountInfo accountInfo;
    wxSQLite3Database* displayedBase = nullptr; // open; never left with a transaction
    wxSQLite3Database* generalBase = nullptr;   // for the transaction numbers
    AnnualUpgradeContext upgrade;               // brings a base the import creates up to date
    int currentYear = 0;                        // today's: the two-digit years are read around it
    QifDateOrder dateOrder = QifDateOrder::MonthFirst; // as the file check decided
    char decimalMark = 0;                              // likewise
    // The months of the folder's exercises: a year text of two years spans them.
    int exerciseStartMonth = 1;
    int exerciseEndMonth = 12;
    QifCodeAsker askCode;
    // Told the count of rows written so far; returning false stops the run, which rolls back.
    std::function<bool(int inserted)> progress;
};

// An opening balance an import changed, or a figure of the file another base does not meet: said
// after the import with both figures.
struct QifOpeningNote {
    enum class Kind {
        Changed,          // `year` opened at baseFigure and now opens at fileFigure
        Moved,            // the file closes importedYear at fileFigure, where the next year opened at baseFigure: moved
        LaterLeftAsIs,    // the same, but years without a base lie between: left as it is
        EarlierDisagrees, // `year` closes at baseFigure, the file opens importedYear at fileFigure: the file's kept
    };
    Kind kind = Kind::Changed;
    wxString year;
    wxString importedYear;
    Money fileFigure;
    Money baseFigure;
};

// The note as the person reads it, the figures in the preferences' decimal mark.
wxString QifOpeningNoteText(const QifOpeningNote& note, bool comma);

struct QifImportOutcome {
    enum class Status { Imported, Refused, Invalid, Stopped, Failed };
    Status status = Status::Failed;
    int inserted = 0;
    bool accountExisted = false; // the account was in the target base: its SoldeInitial was lowered
    Money netTotal;              // credits minus debits of the rows written
    size_t splitRecords = 0;     // records with split lines, each written as one row
    bool createdBase = false;    // the target base was made by this run
    size_t outsideExercise = 0;  // records dated outside the chosen exercise, not written
    // Imported, but the earlier years' opening balances are not all lowered yet: a record keeps
    // them for the next import or the next start.
    bool correctionsPending = false;
    std::vector<QifOpeningNote> openingNotes; // on Imported
    wxString message;            // what to show on Invalid and Failed
};

// The first and last days of the exercise a year text names: a calendar year, or from the start
// month of its first year to the end month of its second. Nothing for any other text.
std::optional<QifExercisePeriod> QifExerciseDays(const wxString& yearText, int startMonth, int endMonth);

// Where the records of checked lines fall against the request's exercise, read as the import reads
// them (no code is asked); the opening balance is no row and falls nowhere. A record the import
// would refuse ends the count, and says why: the counts are then not the file's.
struct QifExerciseFit {
    size_t inside = 0;
    size_t outside = 0;
    int firstOutsideLine = 0;
    std::optional<CivilDate> firstOutsideDate; // none while no record falls outside
    wxString refusal;          // why the import would refuse the file, naming the line
};
QifExerciseFit FitQifRecords(const QifImportRequest& request, const QifLines& lines, int firstLineNumber);

// The exercises the records of checked lines are dated in, each once, earliest first, read as the
// import reads them; a record the import would refuse ends the list.
std::vector<wxString> QifRecordExercises(const QifImportRequest& request, const QifLines& lines, int firstLineNumber);

// Reads the records of the checked lines and writes them into the account of the target base in
// one transaction, with the account row, the new categories and third parties; a refused code or
// an invalid record rolls it back, so nothing is written. Only the records dated in the chosen
// exercise are rows of its base: the others are counted, not written. An account new in the
// target base opens at the file's opening balance carried over its rows before the exercise, when
// the file states one; the next year, when its base holds the account, is moved to close the chain
// (and the years after it that follow without a gap); a base beyond a gap is left, and a figure of
// another base that the file's does not meet is told. A file that states none keeps the chain of
// the years next to the target: the closing of the year before, or the opening of the year after.
// The other years follow (see CompleteQifCorrections); an earlier import's unfinished correction is
// finished first, and nothing is imported while it cannot be. The code pairs the user answered are
// stored in the reference base afterwards, also after a refusal.
QifImportOutcome RunQifImport(const QifImportRequest& request, const QifLines& lines, int firstLineNumber);

// An import into an account that already existed in its target base lowers the account's
// SoldeInitial by the net total there and in the earlier years that hold it without a gap; so does
// an import that puts a new account's rows between two years that chained. The import's
// base commits first, with a record in the data folder naming each earlier base's balance before
// and after; the earlier bases follow, then the record goes. A record left by a stop is finished
// here: the balances are set only where the import landed, and only where still as before.
// False when one is left unfinished.
bool CompleteQifCorrections(const wxString& dataFolder);
