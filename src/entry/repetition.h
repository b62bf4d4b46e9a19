// Repeating a transaction as pending copies: the copies' dates, the count up to December, and the
// writer that replaces earlier identical copies in one transaction of the annual base.
#pragma once

#include <optional>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "store/civil_dates.h"
#include "store/movement_rows.h"

// The transaction to repeat, as the entry dialog holds it.
struct RepetitionRequest {
    wxString compte;
    wxString tier;       // for a transfer, the credited account
    wxString instrument; // display or stored term
    wxString debitCredit;
    Money montant;
    wxString categorie;  // display or stored form
    wxString note;
    std::optional<CivilDate> dateOperation;        // nothing: the entry's date cannot be read
    std::optional<CivilDate> dateComptabilisation; // nothing: the copies are written without one
    const wxArrayString* termsDisplay = nullptr;
    const wxArrayString* termsEnglish = nullptr;
    wxString transferCategory = "Account to account transfer"; // as displayed in this language
    bool transfer = false; // one side of a transfer between two accounts, whatever its category
};

// Whether the request is one side of a transfer between two accounts of the base: a transfer
// instrument and, as third party, another current account. A database error propagates.
bool IsAccountTransfer(wxSQLite3Database& annualBase, const RepetitionRequest& request);

// A typed count: empty, or an optional sign followed by digits only (the value is 0 without digits).
bool ReadRepetitionCount(const wxString& text, long& count);

struct RepetitionCopy {
    CivilDate dateOperation;
    std::optional<CivilDate> dateComptabilisation; // stored blank when nothing
    bool past = false; // before today: not written
};

// Copy i (1..count) lies i x spacing months after the transaction, clamped to the month's end.
// Empty when there is no operation date.
std::vector<RepetitionCopy> RepetitionCopyDates(const std::optional<CivilDate>& dateOperation,
                                                const std::optional<CivilDate>& dateComptabilisation, int count,
                                                int spacing, const CivilDate& today);

// "Complete to the end of the year": the latest identical transaction of the exercise gives the
// dates to count from, the two latest the spacing (months between them, across a year's end).
struct YearEndCount {
    int count = 0;
    int spacing = 0;        // the spacing to use
    bool learned = false;   // taken from two earlier transactions
    std::optional<CivilDate> dateOperation; // the dates the copies are counted from
    std::optional<CivilDate> dateComptabilisation;
};

// Throws wxSQLite3Exception on a database failure.
YearEndCount CountToEndOfYear(wxSQLite3Database& annualBase, const RepetitionRequest& request, int chosenSpacing);

// The rows written for a request: each copy not in the past, followed by its mirror for a transfer.
// Ordinals are left empty; the writer numbers them as one block.
std::vector<MovementRow> RepetitionRows(const RepetitionRequest& request,
                                               const std::vector<RepetitionCopy>& copies);

enum class RepetitionOutcome {
    Written,        // committed (possibly with no copy when all were in the past)
    OrdinalFailure, // no numbers: nothing written
    DatabaseError,  // rolled back: nothing written
    BadDate,        // the operation date cannot be read: nothing written
};

struct RepetitionResult {
    RepetitionOutcome outcome = RepetitionOutcome::DatabaseError;
    int written = 0;                  // copies written, mirrors not counted
    std::vector<CivilDate> pastDates; // copies skipped for being before today
};

// The copies chosen in the Repetition dialog, kept until the transaction they repeat is saved:
// an abandoned entry writes none of them.
struct RepetitionPlan {
    bool active = false;  // a count above 0 with a readable date: OK deletes and writes
    bool badDate = false; // the operation date cannot be read: nothing to write
    RepetitionRequest request;
    std::vector<RepetitionCopy> copies;
    std::vector<MovementRow> rows; // as RepetitionRows gives them, numbered before the write
};

// The plan of count copies (none for a count of 0 or less).
RepetitionPlan PlanRepetition(const RepetitionRequest& request, int count, int spacing, const CivilDate& today);

// Numbers the plan's rows from first on.
void NumberRepetitionRows(RepetitionPlan& plan, long long first);

// Inside the caller's transaction: deletes, for each row to write, one earlier pending copy like it
// on its date, looked for in the later bases attached as laterSchemas (unquoted) and then in the
// displayed base, then writes the plan's numbered rows into the displayed base (the caller sends
// the later dates' rows on). Throws wxSQLite3Exception on a failure.
void WriteRepetitionRows(wxSQLite3Database& annualBase, const RepetitionPlan& plan,
                         const std::vector<wxString>& laterSchemas = {});

// The copies the plan writes (mirrors not counted); the skipped past dates go to pastDates.
int RepetitionCopiesWritten(const RepetitionPlan& plan, std::vector<CivilDate>* pastDates);

// Replaces the earlier pending copies on the copies' dates, then writes the copies,
// all in one transaction of the annual base. Count 0 or less writes and deletes nothing.
RepetitionResult WriteRepetition(wxSQLite3Database& annualBase, wxSQLite3Database& generalBase,
                                 const RepetitionRequest& request, int count, int spacing, const CivilDate& today);
