// Pending transactions and the cut-off: posting the pending rows that have fallen due, and moving
// rows between Mouvements and MouvementsEnAttente when the cut-off changes.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <optional>

#include "store/civil_dates.h"
#include "store/data_folder.h"
#include "store/display_cutoff_date.h"

class wxSQLite3Database;

struct PendingPosting {
    bool ok = true;          // false: nothing was posted (both bases are as they were)
    int postedHere = 0;      // rows written into Mouvements of the annual base
    int postedToNextBase = 0; // rows written into Mouvements of the next exercise's base
    int postedToPreviousBase = 0; // rows dated in the exercise before, written into its base
    wxString failure;        // when not ok: the cause, for the command to show
};

// Posts every MouvementsEnAttente row dated up to the cut-off (none: every row; not known: none)
// into Mouvements with a new transaction number and all its other columns.
// A row dated after the exercise goes to the next exercise's base when that file exists; a row
// dated in the exercise before goes to that exercise's base (exercise.previousExerciseFile) when
// that file exists; a row dated outside the exercise whose base does not exist stays pending, as
// no base holds a row its exercise does not hold. Every row goes by its date alone, so a transfer's
// two sides, of one date, go together. All or nothing: the numbers are taken as
// one block from the general base, and the rows are written in one transaction that spans the
// bases; on any failure nothing is posted (numbers already taken are not given back) and no
// message is shown.
PendingPosting PostDuePendingTransactions(wxSQLite3Database& annualBase, wxSQLite3Database& generalBase,
                                          const DisplayCutoff& cutoff, const wxString& nextYearBaseFile,
                                          const ExerciseTexts& exercise);

// Moves rows with their numbers after a change of cut-off: towards a later cut-off the pending rows
// dated up to it go to Mouvements; towards an earlier (or equal) one, and only when the annual base
// has checking accounts, the Mouvements rows dated after it go back to MouvementsEnAttente.
// `ordinals` receives the numbers chosen for the move. Returns false when the rows could not be
// read or moved (`failure` then holds the text to show with its cause; nothing moved), and when the
// new cut-off is not known: nothing is read nor moved, `failure` stays empty. Towards a later
// cut-off no row dated after exerciseEnd (the base's last day; none bounds nothing) is posted.
// Each transfer row moves with its other side.
bool ChangeCutoffDate(wxSQLite3Database& annualBase, const DisplayCutoff& oldCutoff, const DisplayCutoff& newCutoff,
                      bool hasCheckingAccounts, wxArrayString& ordinals, wxString& failure,
                      const std::optional<CivilDate>& exerciseEnd = std::nullopt);
