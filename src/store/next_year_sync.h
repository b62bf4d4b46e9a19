// Keeping the next exercise's base in step with the displayed one: reference rows it lacks, pending
// rows and movements dated in the new exercise.
#pragma once

#include <wx/string.h>

#include "store/next_year_base.h"

class wxSQLite3Database;

struct NextYearUpdate {
    bool changed = false;        // a reference row or a pending row was written into the target
    bool pendingPorted = false;
    bool movementsMoved = false;
    int failedStage = 0;         // 1 pending rows, 2 reference rows, 3 movements; nothing changed then
    wxString report;             // the sentence on moved rows, when rows moved
};

// Inside the caller's transaction: the reference rows (instruments, categories, third parties,
// accounts, prototypes…) of the connection's main base that the attached base targetSchema (its
// alias, unquoted) lacks are copied there. True when a row was written. Throws wxSQLite3Exception.
bool CopyMissingReferenceRows(wxSQLite3Database& base, const wxString& targetSchema);

// One unit of work over both bases (the target is attached to the source's connection): the
// reference rows the target lacks are copied, and the pending rows and the current accounts'
// movements dated from firstDay on ("YYYY-MM-DD", the target exercise's first day) move into the
// target under new transaction numbers taken as one block. A failure, or numbers refused, changes
// nothing. The target file must exist and be another base than the source.
NextYearUpdate UpdateNextYearBase(wxSQLite3Database& source, wxSQLite3Database& generalBase,
                                  const wxString& targetFile, const wxString& targetText, const wxString& firstDay,
                                  const StepCheck& check = {});
