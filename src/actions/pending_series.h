// What a right click on the pending list does to the base: delete a pending transaction or its
// series (with a transfer's counterpart), change their amount, delete or change a composite group.
// Every value is bound and every write is one transaction.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "store/later_bases.h"
#include "store/money.h"
#include "store/row_day.h"

class wxSQLite3Database;

// The clicked pending row as the list window keeps it.
struct PendingRow {
    wxString ordinal;
    RowDay date;              // DateOperation, a malformed one's text kept: its copies are found by it
    wxString account;         // Compte
    wxString instrumentLabel; // the list's Operation cell
    wxString instrument;      // as stored
    wxString thirdParty;      // Tier
    Money amount;
    wxString direction;       // DebitCredit
    wxString category;
    wxString note;
};

// The pending row of that Ordinal, none when it is gone. A database error propagates.
std::optional<PendingRow> ReadPendingRow(wxSQLite3Database& base, const wxString& ordinal);

// The summary row of a composite amount.
bool IsGroupedRow(const PendingRow& row);

// One side of a transfer between accounts (stored or shown category).
bool IsTransferRow(const PendingRow& row);

struct PendingDeletion {
    int deleted = 0;      // every row deleted, counterparts included
    int counterparts = 0;
};

// The row and its following copies, in date order, as a series deletion takes them (their other
// sides aside): rows alike in account, instrument, third party, direction and category, on the
// row's day of the month, of the row's amount or of one its series held before a copy's amount was
// changed alone (store/pending_series_rule.h).
std::vector<wxString> FollowingCopies(wxSQLite3Database& base, const PendingRow& row);

// thisOnly: the row itself (by its Ordinal); otherwise the row and its following copies (same
// account, instrument, third party, amount, direction and category, dated on or after it; any
// direction when none has the row's). Each transfer copy takes its counterpart, the other side
// (FindTransferMirror). All in one transaction: an error rolls back and propagates.
PendingDeletion DeletePendingRows(wxSQLite3Database& base, const PendingRow& row, bool thisOnly);

// "n transactions deleted" and, when counterparts went, the sentence naming their account.
wxString PendingDeletionMessage(const PendingDeletion& deletion, const wxString& counterpartAccount);

// Sets the amount (cents) of the row alone (by its Ordinal) or of it and its following copies (same
// columns and Note, dated on or after it), and of each transfer copy's other side. One transaction;
// returns the rows changed, other sides not counted.
int ChangePendingAmount(wxSQLite3Database& base, const PendingRow& row, bool thisOnly, Money newAmount);
wxString PendingModifiedMessage(int changed);

// Deletes the group's rows (Nature "Global", "Detail", "Multi" or "Split" with that reference) from
// the table and, for the pending table, from Mouvements too, in one transaction. Returns the rows
// deleted; an empty reference or a table other than those two deletes nothing and returns -1. A row
// of Mouvements on a validated statement deletes nothing: 0, and refusal says which statement.
int DeletePendingGroup(wxSQLite3Database& base, const wxString& table, const wxString& reference, wxString& refusal);

// A changed line of a group, in the texts the composite dialog shows.
enum GroupLineColumn {
    kLineDate = 0,       // "DD-MM-YYYY"
    kLineThirdParty = 1,
    kLineInstrument = 2, // display term
    kLineCategory = 3,
    kLineAmount = 4,     // ',' as separator
    kLineNote = 5,       // NoteDetail
    kLineCard = 6,
    kLineLedger = 7,     // empty for "0"
    kLineOrdinal = 8,
    kLineNature = 9,
};
using GroupLine = std::array<wxString, 10>;

// The term lists that turn a shown instrument into the stored one and its direction.
struct InstrumentTerms {
    const wxArrayString* termsEnglish = nullptr;
    const wxArrayString* termsDisplay = nullptr;
    const wxArrayString* instrumentNames = nullptr;
    const wxArrayString* instrumentDirections = nullptr;
};

// Writes the new total (cents) on the group's summary row and the changed lines, by their Ordinal,
// in one transaction. Returns the empty text when written; otherwise the refusal (a line whose
// instrument is not among the terms, a bad date or amount, a date in one of laterBases' exercises:
// the composite stays whole in one base), and nothing is written. A database error rolls back and
// propagates.
wxString ApplyPendingGroupChange(wxSQLite3Database& base, const wxString& reference, Money newTotal,
                                 const std::vector<GroupLine>& lines, const std::vector<int>& changedRows,
                                 const InstrumentTerms& terms, const std::vector<ExerciseBase>& laterBases = {});
