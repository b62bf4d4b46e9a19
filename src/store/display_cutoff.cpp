// Display cut-off moves, and the redisplay's preparation.
#include "store/display_cutoff.h"
#include "store/money.h"

#include "store/account_types.h"
#include "store/reference_lists.h"
#include "store/movement_rows.h"
#include "store/transfer_pair.h"
#include "store/money_rows.h"
#include "store/members_balances.h"

namespace {

// The statement must take the account as its first parameter and the bound as its second; its own
// comparison sign chooses the side. Dates compare as text: for the whole of March 2026 the bound
// "2026-03-32" sorts after "2026-03-31" and before "2026-04-01".
wxArrayString SelectAccountOrdinalsAcross(wxSQLite3Database& base, const char* sql, const wxString& account,
                             const DisplayCutoff& cutoff)
{
    wxArrayString ordinals;
    wxSQLite3Statement query = base.PrepareStatement(sql);
    query.Bind(1, account);
    query.Bind(2, CutoffBound(cutoff));
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    while (rows.NextRow())
        ordinals.push_back(rows.GetAsString(0));
    return ordinals;
}

} // namespace

DisplayCutoff ExerciseDisplayCutoff(const wxString& displayedExercise, const wxString& currentExercise,
                                    const CivilDate& today, int daysInAdvance,
                                    const std::optional<CivilDate>& exerciseEnd)
{
    // None moves no rows, so showing another exercise leaves both of its tables as they are.
    if (displayedExercise != currentExercise)
        return DisplayCutoff::None();
    const DisplayCutoff cutoff = CutoffFor(today, daysInAdvance);
    // A row dated after the exercise belongs to the next exercise's base: it waits where it is.
    const DisplayCutoff lastDay = DisplayCutoff::ThroughDayIfAny(exerciseEnd);
    // The end is tested first because a missing one gives a cut-off not known, which orders before
    // all others and would win. With today 2026-12-28, 10 days in advance and an end of
    // 2026-12-31, the cut-off 2027-01-07 is brought back to 2026-12-31.
    return exerciseEnd && lastDay < cutoff ? lastDay : cutoff;
}

namespace {

// The moves of MoveRowsAcrossCutoff; laterRowsKnownNone skips looking for rows of Mouvements to
// send away when a pass over them has just counted none.
CutoffMoves MoveAcrossCutoff(wxSQLite3Database& base, const wxString& account, const DisplayCutoff& cutoff,
                             bool laterRowsKnownNone)
{
    CutoffMoves moves;
    if (!cutoff.MovesRows())
        return moves;
    // A transfer's other side, in another account, goes with it: no transfer is ever half posted.
    if (!laterRowsKnownNone)
        moves.toPending = WithTransferMirrors(
            base, "Mouvements",
            SelectAccountOrdinalsAcross(base, "SELECT Ordinal FROM Mouvements WHERE Compte = ? AND DateOperation > ?", account,
                           cutoff));
    if (!moves.toPending.empty())
        moves.failure = MoveMouvements(base, moves.toPending, "MouvementsEnAttente", "Mouvements");
    // After a failed move the rows are still in Mouvements, so the list must not report them as
    // moved. The other direction is tried all the same.
    if (!moves.failure.empty())
        moves.toPending.clear();
    // The conditions > and <= use the same bound, so a row of the account meets one or the other,
    // never both. This is what lets a second run with the same cut-off find nothing.
    moves.toMouvements = WithTransferMirrors(
        base, "MouvementsEnAttente",
        SelectAccountOrdinalsAcross(base, "SELECT Ordinal FROM MouvementsEnAttente WHERE Compte=? AND DateOperation <= ?", account,
                       cutoff));
    if (!moves.toMouvements.empty()) {
        const wxString failure = MoveMouvements(base, moves.toMouvements, "Mouvements", "MouvementsEnAttente");
        if (!failure.empty()) {
            moves.toMouvements.clear();
            // When both moves fail, the first failure is the one kept for display.
            if (moves.failure.empty())
                moves.failure = failure;
        }
    }
    return moves;
}

} // namespace

CutoffMoves MoveRowsAcrossCutoff(wxSQLite3Database& base, const wxString& account, const DisplayCutoff& cutoff)
{
    // No pass has counted the later rows here, so Mouvements is searched as well.
    return MoveAcrossCutoff(base, account, cutoff, false);
}

std::optional<AccountSettings> ReadAccountSettings(wxSQLite3Database& base, const wxString& account)
{
    wxSQLite3Statement query = base.PrepareStatement("SELECT * FROM ComptesCourants WHERE Compte = ?");
    query.Bind(1, account);
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    if (!rows.NextRow())
        return std::nullopt;
    AccountSettings settings;
    // Any text other than "N", an empty one included, leaves the flag on; Modifiable follows the
    // same rule.
    settings.realBalances = rows.GetAsString("SoldeReel") != "N";
    settings.modifiable = rows.GetAsString("Modifiable") != "N";
    settings.openingBalance = StoredMoney(rows, wxString("SoldeInitial"));
    settings.cardCutoffDay = rows.GetAsString("CardCutoffDay");
    settings.cardDebitDay = rows.GetAsString("CardDebitDay");
    long day = 0;
    // The result of ToLong decides, not the value left in day: "15" gives 15, while an empty text
    // or one that is not wholly a number gives 0.
    settings.statementDay = rows.GetAsString("JourReleve").ToLong(&day) ? static_cast<int>(day) : 0;
    settings.bank = rows.GetAsString("Etablissement");
    return settings;
}

// The moves of the cut-off step, then the balances after them.
void MoveAndSum(wxSQLite3Database& base, const wxString& account, const DisplayCutoff& cutoff, CutoffStepRest& rest)
{
    // One pass over the account's rows gives the balances and whether any row is to go past the
    // cut-off: most displays move nothing, and their rows are then read once here, not twice.
    int64_t laterRows = 0;
    // These sums describe the rows before any move, and laterRows is filled by the same call. They
    // are used only if nothing moves afterwards.
    const MembersBalances sums =
        ComputeMembersBalances(base, {account}, rest.openingBalance, rest.today, cutoff, laterRows);
    // A count of zero skips the search of Mouvements only; the pending rows now due are still
    // looked for.
    rest.moves = MoveAcrossCutoff(base, account, cutoff, laterRows == 0);
    // A failed move has emptied its list, so if nothing moved the first sums still hold and are
    // copied. Otherwise rows have changed tables and the balances are computed again.
    if (!rest.moves.toPending.empty() || !rest.moves.toMouvements.empty()) {
        rest.balances = ComputeBalances(base, account, rest.today, rest.openingBalance);
    } else {
        rest.balances.openToDate = sums.openToDate;
        rest.balances.openFuture = sums.openFuture;
        rest.balances.projected = sums.projected;
        rest.balances.reconciled = sums.reconciled;
    }
}

DisplayCutoffResult ApplyDisplayCutoff(wxSQLite3Database& base, const wxString& account, const DisplayCutoff& cutoff,
                                       const CivilDate& today, Money previousOpeningBalance)
{
    DisplayCutoffResult result;
    // The settings are read first: the moves touch no ComptesCourants row.
    result.settings = ReadAccountSettings(base, account);
    // The opening balance must be in place before MoveAndSum, which reads it for both ways of
    // computing the balances. The last two members start empty and are its output.
    CutoffStepRest rest{today, result.settings ? result.settings->openingBalance : previousOpeningBalance, {}, {}};
    MoveAndSum(base, account, cutoff, rest);
    result.moves = rest.moves;
    result.balances = rest.balances;
    return result;
}

// Only rows coming in from MouvementsEnAttente are moved here, so moves.toPending is empty in the
// result and a failure can only concern that direction.
DisplayCutoffResult PrepareDisplayCutoff(wxSQLite3Database& base, const wxString& account, const DisplayCutoff& cutoff)
{
    DisplayCutoffResult result;
    result.settings = ReadAccountSettings(base, account);
    // The rows to send past the cut-off are found by the list's read.
    result.moves = MoveAcrossCutoff(base, account, cutoff, true);
    return result;
}

wxString RedisplayAccountType(wxSQLite3Database& base, const DisplayedAccounts& accounts)
{
    if (accounts.consolidated)
        return kConsolidationType;
    // With no account the type is empty, which RedisplayCutoff answers with None; front() also
    // needs at least one name.
    if (accounts.names.empty())
        return wxString();
    return AccountTypeOf(base, accounts.names.front());
}

DisplayCutoff RedisplayCutoff(const wxString& accountType, bool statementSelected, const DisplayCutoff& givenCutoff,
                              const DisplayCutoff& frameCutoff, const DisplayCutoff& exerciseCutoff)
{
    if (accountType != kCheckingType && accountType != kCheckingProType && accountType != kConsolidationType)
        return DisplayCutoff::None();
    // None counts as known, so a given None is used and does not fall back on the frame's cut-off.
    // If neither is known, the result is not known and no row moves.
    if (statementSelected)
        return givenCutoff.IsKnown() ? givenCutoff : frameCutoff;
    return exerciseCutoff;
}

wxArrayString MoveNewRowsAfterCutoff(wxSQLite3Database& base, const wxArrayString& newOrdinals,
                                     const DisplayCutoff& cutoff, wxString& failure)
{
    failure.clear();
    wxArrayString later;
    // A cut-off not known has an empty bound, and every dated row would sort after it and be sent
    // away. None may pass: its bound "9999-99-99" sorts after any real date.
    if (newOrdinals.empty() || !cutoff.IsKnown())
        return later;
    const wxString bound = CutoffBound(cutoff);
    wxSQLite3Statement query = base.PrepareStatement("SELECT DateOperation FROM Mouvements WHERE Ordinal=?");
    for (const wxString& ordinal : newOrdinals) {
        // The statement is prepared once and reused, so it has to be reset before the next Ordinal
        // is bound.
        query.Reset();
        query.Bind(1, ordinal);
        wxSQLite3ResultSet rows = query.ExecuteQuery();
        if (rows.NextRow() && rows.GetAsString(0) > bound)
            later.push_back(ordinal);
    }
    if (!later.empty()) {
        // The other side of each transfer joins the list before the move, so the returned Ordinals
        // can include rows that were not in newOrdinals.
        later = WithTransferMirrors(base, "Mouvements", later);
        failure = MoveMouvements(base, later, "MouvementsEnAttente", "Mouvements");
    }
    // The caller gets either the rows moved or a failure text, never both.
    if (!failure.empty())
        later.clear();
    return later;
}

// Each step feeds the next: the type decides the cut-off, and the cut-off decides which new rows
// leave Mouvements. It has to run before the list is read, or the list would still show those
// rows.
RedisplayPlan PrepareRedisplay(wxSQLite3Database& base, const DisplayedAccounts& accounts,
                               const DisplayCutoff& givenCutoff, const DisplayCutoff& frameCutoff,
                               bool statementSelected, const DisplayCutoff& exerciseCutoff,
                               wxArrayString& newOrdinals)
{
    RedisplayPlan plan;
    plan.accountType = RedisplayAccountType(base, accounts);
    plan.cutoff = RedisplayCutoff(plan.accountType, statementSelected, givenCutoff, frameCutoff, exerciseCutoff);
    plan.moved = MoveNewRowsAfterCutoff(base, newOrdinals, plan.cutoff, plan.failure);
    // The Ordinals are dropped even when the move failed, so a later redisplay does not try them
    // again.
    newOrdinals.clear();
    return plan;
}
