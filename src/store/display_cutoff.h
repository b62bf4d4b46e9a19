// The display cut-off of an account (rows after it wait in MouvementsEnAttente), and the redisplay
// after an edit.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include "store/display_cutoff_date.h"
#include "store/pending_posting.h"
#include "store/balances.h"
#include "store/money.h"

// What a display shows: one account, or the members of a consolidated account. The members are a
// list, never recognised inside a name, so an account called "ORANGE" is one account.
struct DisplayedAccounts {
    std::vector<wxString> names;
    bool consolidated = false;

    static DisplayedAccounts Single(const wxString& account) { return {{account}, false}; }
    static DisplayedAccounts Consolidated(std::vector<wxString> members) { return {std::move(members), true}; }
};

// The cut-off of a display of the displayed exercise, worked out afresh for each display: today
// plus DaysInAdvance (-1: the whole month) for the current exercise, never past its last day
// exerciseEnd (nothing bounds nothing), none for another exercise.
DisplayCutoff ExerciseDisplayCutoff(const wxString& displayedExercise, const wxString& currentExercise,
                                    const CivilDate& today, int daysInAdvance,
                                    const std::optional<CivilDate>& exerciseEnd);

// The Ordinals moved by the cut-off step; `failure` holds the text to show, with its cause, when a
// move was rolled back, in which case the rows stay where they were.
struct CutoffMoves {
    wxArrayString toPending;    // Mouvements -> MouvementsEnAttente (dated after the cut-off)
    wxArrayString toMouvements; // MouvementsEnAttente -> Mouvements (dated up to the cut-off)
    wxString failure;
};

// Moves the account's rows to their side of the cut-off, each transfer row with its other side.
// Only a day or a month moves rows: none moves nothing, and so does a cut-off not known, which
// would otherwise send every row of the account to the pending table. Running it twice with the
// same cut-off moves nothing the second time. A database error while reading propagates.
CutoffMoves MoveRowsAcrossCutoff(wxSQLite3Database& base, const wxString& account, const DisplayCutoff& cutoff);

// The account's own settings from its ComptesCourants row.
struct AccountSettings {
    bool realBalances = true;       // SoldeReel is not "N"
    bool modifiable = true;         // Modifiable is not "N"
    Money openingBalance;     // SoldeInitial, cents
    wxString cardCutoffDay;
    wxString cardDebitDay;
    int statementDay = 0;           // JourReleve
    wxString bank;                  // Etablissement
};
// Empty when the account has no ComptesCourants row.
std::optional<AccountSettings> ReadAccountSettings(wxSQLite3Database& base, const wxString& account);

struct DisplayCutoffResult {
    CutoffMoves moves;
    std::optional<AccountSettings> settings; // empty: the frame keeps the values it had
    Balances balances;
};
// The whole cut-off step of a display: the moves, the settings, then the balances computed with
// the account's opening balance (or previousOpeningBalance when it has no ComptesCourants row).
DisplayCutoffResult ApplyDisplayCutoff(wxSQLite3Database& base, const wxString& account, const DisplayCutoff& cutoff,
                                       const CivilDate& today, Money previousOpeningBalance);

// The same step split around the list's read, for a display of one account: first the settings
// and the pending rows now due moved in; the list's read then finds the rows past the cut-off and
// works out the balances as it goes (ListLoadRequest::cutoffStep), so that a display reads the
// account's rows once. The result's balances are left at zero.
DisplayCutoffResult PrepareDisplayCutoff(wxSQLite3Database& base, const wxString& account, const DisplayCutoff& cutoff);
// What the list's read finishes of the step.
struct CutoffStepRest {
    CivilDate today;
    Money openingBalance;
    // Out: the rows sent past the cut-off (toPending and failure) and the balances after the step.
    CutoffMoves moves;
    Balances balances;
};

// The moves of the step, then the balances after them: what the list's read leaves to do when it
// cannot finish the step itself.
void MoveAndSum(wxSQLite3Database& base, const wxString& account, const DisplayCutoff& cutoff, CutoffStepRest& rest);

// The type a redisplay works with: "Consolidation" for a consolidated account, otherwise the Type
// of TousLesComptes (empty when the account has no row).
wxString RedisplayAccountType(wxSQLite3Database& base, const DisplayedAccounts& accounts);

// The cut-off of a redisplay, which the frame keeps as its cut-off date: none for an account that
// is neither checking nor consolidated; the given cut-off (the frame's when not known) while the
// bank-statement radio is selected; otherwise the exercise's display cut-off.
DisplayCutoff RedisplayCutoff(const wxString& accountType, bool statementSelected, const DisplayCutoff& givenCutoff,
                              const DisplayCutoff& frameCutoff, const DisplayCutoff& exerciseCutoff);

// Moves the freshly entered rows dated after the cut-off to MouvementsEnAttente, in the order
// given; an Ordinal no longer in Mouvements stays out of it. A cut-off not known moves nothing. Returns the Ordinals moved (empty when the move failed and was rolled back; the
// text to show is then in failure).
wxArrayString MoveNewRowsAfterCutoff(wxSQLite3Database& base, const wxArrayString& newOrdinals,
                                     const DisplayCutoff& cutoff, wxString& failure);

struct RedisplayPlan {
    wxString accountType;
    DisplayCutoff cutoff; // the frame's new cut-off date
    wxArrayString moved; // Ordinals sent to MouvementsEnAttente
    wxString failure;    // the move's failure to show, with its cause
};
// Steps before the list of a redisplay: the type, the cut-off, and the move of the freshly
// entered rows; newOrdinals is emptied.
RedisplayPlan PrepareRedisplay(wxSQLite3Database& base, const DisplayedAccounts& accounts,
                               const DisplayCutoff& givenCutoff, const DisplayCutoff& frameCutoff,
                               bool statementSelected, const DisplayCutoff& exerciseCutoff,
                               wxArrayString& newOrdinals);
