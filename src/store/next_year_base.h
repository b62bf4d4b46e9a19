// The base of a new exercise, made from the previous exercise's base, and the column lists that the
// year-to-year copies share.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "store/civil_dates.h"

class wxSQLite3Database;

// Called with the name of each step before it runs; a test throws from it to see a step fail.
using StepCheck = std::function<void(const char* step)>;

// Tells the check (if any) that a step is reached.
inline void ReachStep(const StepCheck& check, const char* step)
{
    if (check)
        check(step);
}

enum class NextYearBaseOutcome {
    Created,       // the new base is in place and the source has lost its pending rows
    AlreadyThere,  // nothing done: the new file exists
    SourceMissing, // nothing done: no source base
    Failed,        // nothing done: no new file, the source as it was
};

// Makes newFile from sourceFile: third parties named by a movement, a pending row or a prototype
// (with their additional information; card numbers emptied), no movements, checking accounts'
// opening balances cleared, every pending row. The copy is the source's committed state, made under
// a hidden temporary name that holds the list of the rows it carried; it is renamed into place, then
// one transaction over both bases takes those rows out of the source and drops the list. A run
// stopped between the rename and that commit is finished by FinishYearTurns at the next start.
// With Failed, failure (when given) names the file and the cause.
NextYearBaseOutcome CreateNextYearBaseFile(const wxString& newFile, const wxString& sourceFile,
                                           const StepCheck& check = {}, wxString* failure = nullptr);

// What the next start does before it opens a base: removes the hidden copies a stopped creation
// left in folder (and their journals; only names of that shape), rolls back or clears the journals
// a killed write left beside the folder's bases, removes what an import stopped before its commit
// made (RemoveUnfinishedImportBases), finishes each creation stopped after its rename,
// then removes SQLite's records of transactions over several bases that no journal refers to. False, with the message in failure, when a base could not be finished: the
// opening must not go on with pending rows in two bases.
bool FinishYearTurns(const wxString& folder, const wxString& baseWord, wxString* failure = nullptr);

// What a creation did, kept in the new base until the notice telling it was shown.
struct YearTurnNotice {
    wxString file;       // the new base
    wxString newText;    // its exercise
    wxString sourceText; // the exercise it was made from
    int clearedAccounts = 0; // checking accounts whose opening balance was set to 0
    int keptAccounts = 0;    // accounts that kept the source's opening balance
    int portedPending = 0;   // pending transactions carried to the new base
};

// The creations of the folder finished and not yet told, the oldest first: a run stopped after
// the new base was in place owes its notice to the next start.
std::vector<YearTurnNotice> OwedYearTurnNotices(const wxString& folder, const wxString& baseWord);

// The notice of the base was shown. Throws wxSQLite3Exception.
void YearTurnNoticeGiven(const wxString& file);

// The message shown after a creation, every placeholder replaced, in words that match what it did.
wxString NextYearBaseReport(const YearTurnNotice& notice);

// The column names of a table present in both schemas of one connection ("main", or an attached
// alias from a fixed list), in the order of the target's table.
wxArrayString CommonColumns(wxSQLite3Database& base, const wxString& table, const wxString& sourceSchema,
                            const wxString& targetSchema);

// "a, b, c" with each name in double quotes.
wxString QuotedColumnList(const wxArrayString& columns, const wxString& prefix = wxString());

// The exercise text before or after a given one: "2026" <-> "2025", "2025-2026" <-> "2024-2025".
// Empty for a text of another shape.
wxString ShiftedExerciseText(const wxString& yearText, int years);

// First day of the exercise named by yearText, whose first month is startMonth (the preference's,
// unchecked: it only bounds the rows carried); none for a text that names no exercise.
std::optional<CivilDate> ExerciseFirstDay(const wxString& yearText, int startMonth);
