// The base of a new exercise, made from the previous exercise's base, and the column lists that the
// year-to-year copies share.
#pragma once

#include <functional>

#include <wx/arrstr.h>
#include <wx/string.h>

class wxSQLite3Database;

// Called with the name of each step before it runs; a test throws from it to see a step fail.
using StepCheck = std::function<void(const char* step)>;

enum class NextYearBaseOutcome {
    Created,       // the new base is in place and the source has lost its pending rows
    AlreadyThere,  // nothing done: the new file exists
    SourceMissing, // nothing done: no source base
    Failed,        // nothing done: no new file, the source as it was
};

// Makes newFile from sourceFile: third parties named by a movement, a pending row or a prototype
// (with their additional information; card numbers emptied), no movements, checking accounts'
// opening balances cleared, every pending row. The source loses its pending rows in the same unit
// of work: the new base appears only when the source's change is about to be committed.
NextYearBaseOutcome CreateNextYearBaseFile(const wxString& newFile, const wxString& sourceFile,
                                           const StepCheck& check = {});

// The message shown after a creation, every placeholder replaced.
wxString NextYearBaseReport(const wxString& newText, const wxString& sourceText);

// The column names of a table present in both schemas of one connection ("main", or an attached
// alias from a fixed list), in the order of the target's table.
wxArrayString CommonColumns(wxSQLite3Database& base, const wxString& table, const wxString& sourceSchema,
                            const wxString& targetSchema);

// "a, b, c" with each name in double quotes.
wxString QuotedColumnList(const wxArrayString& columns, const wxString& prefix = wxString());

// The exercise text before or after a given one: "2026" <-> "2025", "2025-2026" <-> "2024-2025".
// Empty for a text of another shape.
wxString ShiftedExerciseText(const wxString& yearText, int years);

// First day of the exercise named by yearText, whose first month is startMonth: "YYYY-MM-01".
wxString ExerciseFirstDay(const wxString& yearText, int startMonth);
