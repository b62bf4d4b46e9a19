// The year turn's writes, each run whole by the crash child so that a test can kill it anywhere.
#include "support/crash_ops.h"

#include <wx/wxsqlite3.h>

#include "store/closing_books.h"
#include "store/next_year_base.h"
#include "store/next_year_sync.h"
#include "store/opening_balances.h"
#include "store/pending_posting.h"
#include "store/text_dates.h"
#include "store/data_folder.h"

namespace {

wxString Arg(const std::vector<std::string>& args, size_t k)
{
    return wxString::FromUTF8(args.at(k));
}

} // namespace

// new base, its source
RAVELUND_CRASH_OPERATION(year_turn_create)
{
    return CreateNextYearBaseFile(Arg(args, 0), Arg(args, 1)) == NextYearBaseOutcome::Created ? 0 : 1;
}

// source (displayed) base, target base, general base, target text, target's first day
RAVELUND_CRASH_OPERATION(year_turn_update)
{
    wxSQLite3Database source, general;
    source.Open(Arg(args, 0));
    general.Open(Arg(args, 2));
    const NextYearUpdate result = UpdateNextYearBase(source, general, Arg(args, 1), Arg(args, 3), Arg(args, 4));
    return result.failedStage == 0 ? 0 : 1;
}

// displayed base, previous base, displayed exercise's first day
RAVELUND_CRASH_OPERATION(year_turn_generation)
{
    wxSQLite3Database displayed;
    displayed.Open(Arg(args, 0));
    return GenerateOpeningBalances(displayed, Arg(args, 1), Arg(args, 2)).outcome ==
                   OpeningBalances::Outcome::Written
               ? 0
               : 1;
}

// displayed base, previous base, first day, accounting date
RAVELUND_CRASH_OPERATION(year_turn_close_books)
{
    wxSQLite3Database displayed;
    displayed.Open(Arg(args, 0));
    return CloseBooks(displayed, Arg(args, 1), Arg(args, 2), Arg(args, 3)).outcome == BooksClosing::Outcome::Carried
               ? 0
               : 1;
}

// base: one transaction rewriting every pending row, big enough to spill to the file before its
// commit, so that a kill in it leaves a hot journal
RAVELUND_CRASH_OPERATION(year_turn_pending_rewrite)
{
    wxSQLite3Database base;
    base.Open(Arg(args, 0));
    base.ExecuteUpdate("PRAGMA cache_size = 1");
    base.Begin(WXSQLITE_TRANSACTION_IMMEDIATE);
    base.ExecuteUpdate("UPDATE MouvementsEnAttente SET Note = Note || ' rewritten', Montant = Montant + 1");
    base.ExecuteUpdate("DELETE FROM MouvementsEnAttente WHERE Ordinal % 2 = 0");
    base.Commit();
    return 0;
}

// base prefix (folder and base word), today's year, today's month, exercise start month, end
// month, cut-off: the due pending rows of the exercise holding today, posted as at a start
RAVELUND_CRASH_OPERATION(year_turn_post_due)
{
    long year = 0, month = 0, startMonth = 0, endMonth = 0;
    Arg(args, 1).ToLong(&year);
    Arg(args, 2).ToLong(&month);
    Arg(args, 3).ToLong(&startMonth);
    Arg(args, 4).ToLong(&endMonth);
    const ExerciseTexts exercise = ComputeExercise(int(year), int(month), int(startMonth), int(endMonth), Arg(args, 0));
    wxSQLite3Database annual, general;
    annual.Open(exercise.exerciseFile);
    general.Open(Arg(args, 0) + ".db");
    const wxString nextFile = Arg(args, 0) + exercise.nextYearText + ".db";
    return PostDuePendingTransactions(annual, general, DisplayCutoff::ThroughDayIfAny(ReadStoredDate(Arg(args, 5))), nextFile, exercise).ok ? 0 : 1;
}
