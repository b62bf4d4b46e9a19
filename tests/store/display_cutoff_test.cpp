// The display cut-off on a real annual base: moves between Mouvements and MouvementsEnAttente, and
// the redisplay's cut-off and type.
#include <gtest/gtest.h>

#include <stdexcept>

#include "store/store_test_support.h"
#include "support/base_dump.h"
#include "view/annual_fixture.h"
#include "store/display_cutoff.h"
#include "view/account_list.h"
#include "support/values.h"

namespace {

// Runs the display cut-off on an annual base, where rows dated after it wait in
// MouvementsEnAttente and due ones return to Mouvements. Most tests fill both tables, call a move,
// the whole cut-off step or a redisplay, then compare the Ordinals on each side. Where nothing
// should change, some compare a dump of the whole base instead. Two table-driven tests need no
// base: they check how the cut-off is worked out from the exercise and how a redisplay chooses one
// by account type.
DisplayCutoff Day(int year, int month, int day)
{
    return DisplayCutoff::ThroughDay({year, month, day});
}

// Five days after the fixture's today, 15 June 2026, so that rows can fall before today, between
// the two dates or after both.
const DisplayCutoff kDisplayCutoff = Day(2026, 6, 20);

// Adds to the annual base fixture a book whose rows lie on both sides of kDisplayCutoff, for tests
// that need rows to move both ways at once.
class CutoffSteps : public AnnualBaseTest {
protected:
    // The apostrophe account, with rows on both sides of the cut-off in both tables, and the rows
    // of two other accounts, one of them named with "OR".
    void InsertBook()
    {
        InsertMovements(base_, {
            Movement(1, savings_, "2026-06-01", "D", 100),
            Movement(2, savings_, "2026-06-20", "D", 200),   // on the cut-off: stays
            Movement(3, savings_, "2026-06-21", "C", 300),   // after it: waits
            Movement(4, savings_, "2026-12-31", "D", 400),
            Movement(5, "ORANGE", "2026-07-01", "D", 500),   // another account: untouched
            Movement(6, "Courant", "2026-08-01", "D", 600),
        });
        InsertMovements(base_, {
            Movement(11, savings_, "2026-06-05", "D", 1100),  // due: comes back
            Movement(12, savings_, "2026-06-20", "C", 1200),
            Movement(13, savings_, "2026-09-01", "D", 1300),  // not due: waits
            Movement(14, "ORANGE", "2026-06-01", "D", 1400),
        }, "MouvementsEnAttente");
    }

    // The apostrophe would end a quoted SQL text early, so this name also checks that the account
    // reaches the queries properly quoted or bound.
    wxString savings_ = Utf8("Compte d'épargne");
};

TEST_F(CutoffSteps, MovesTheAccountsRowsToTheirSideOnly)
{
    InsertBook();
    // Only the account named here is treated. Rows 5 and 14 of ORANGE and row 6 of Courant are on
    // the wrong side of the cut-off too, and must stay there.
    const CutoffMoves moves = MoveRowsAcrossCutoff(base_, savings_, kDisplayCutoff);
    EXPECT_EQ(moves.failure, "");
    // The moves are reported as Ordinals in text form, so that a caller can tell which rows
    // changed table.
    EXPECT_EQ(moves.toPending, TextArray({"3", "4"}));
    EXPECT_EQ(moves.toMouvements, TextArray({"11", "12"}));
    EXPECT_EQ(Ordinals("Mouvements", savings_), (std::vector<long long>{1, 2, 11, 12}));
    EXPECT_EQ(Ordinals("MouvementsEnAttente", savings_), (std::vector<long long>{3, 4, 13}));
    EXPECT_EQ(Ordinals("Mouvements", "ORANGE"), (std::vector<long long>{5}));
    EXPECT_EQ(Ordinals("MouvementsEnAttente", "ORANGE"), (std::vector<long long>{14}));
    EXPECT_EQ(Ordinals("Mouvements", "Courant"), (std::vector<long long>{6}));

    // A second run moves nothing and leaves the base exactly as it was.
    const std::string before = DumpBase(base_);
    // The rows now lie on their own side of the same cut-off, so repeating the call must find
    // nothing to do.
    const CutoffMoves again = MoveRowsAcrossCutoff(base_, savings_, kDisplayCutoff);
    EXPECT_TRUE(again.toPending.empty());
    EXPECT_TRUE(again.toMouvements.empty());
    EXPECT_EQ(DumpBase(base_), before);
}

// Showing one account moves each of its transfer rows with the other account's side, both ways,
// so that no transfer is ever posted on one side and pending on the other.
TEST_F(CutoffSteps, ATransferCrossesWithItsOtherSide)
{
    AddAccount("Courant", "Checking");
    AddAccount("Livret", "Savings");
    // Builds one side of a transfer between Courant and Livret: D is the sending side, and the
    // third party is the other account. The texts are compared through std::string because == on
    // two char pointers would compare addresses.
    const auto side = [](long long ordinal, const char* account, const char* date, const char* direction) {
        FixtureMovement row = Movement(ordinal, account, date, direction, 10000);
        row.instrument = direction == std::string("D") ? "Transfer sent" : "Transfer received";
        row.thirdParty = account == std::string("Courant") ? "Livret" : "Courant";
        return row;
    };
    // A copy now due waits on both sides; a transfer past the cut-off is posted on both.
    InsertMovements(base_, {side(1, "Courant", "2026-06-10", "D"), side(2, "Livret", "2026-06-10", "C")},
                    "MouvementsEnAttente");
    InsertMovements(base_, {side(3, "Courant", "2026-07-10", "D"), side(4, "Livret", "2026-07-10", "C")});
    // Only Courant is named, yet rows 2 and 4 of Livret must follow their partners 1 and 3.
    const CutoffMoves moves = MoveRowsAcrossCutoff(base_, "Courant", kDisplayCutoff);
    EXPECT_EQ(moves.failure, "");
    EXPECT_EQ(moves.toMouvements, TextArray({"1", "2"}));
    EXPECT_EQ(moves.toPending, TextArray({"3", "4"}));
    EXPECT_EQ(Ordinals("Mouvements"), (std::vector<long long>{1, 2}));
    EXPECT_EQ(Ordinals("MouvementsEnAttente"), (std::vector<long long>{3, 4}));
    // A redisplay after an entry moves a new transfer past the cut-off with its other side too.
    InsertMovements(base_, {side(5, "Courant", "2026-08-10", "D"), side(6, "Livret", "2026-08-10", "C")});
    wxString failure;
    // Only row 6 is given as new. Its partner 5 is found and listed after it, so the result can be
    // longer than the list passed in.
    EXPECT_EQ(MoveNewRowsAfterCutoff(base_, TextArray({"6"}), kDisplayCutoff, failure), TextArray({"6", "5"}));
    EXPECT_EQ(Ordinals("MouvementsEnAttente"), (std::vector<long long>{3, 4, 5, 6}));
}

TEST_F(CutoffSteps, MovedRowsKeepEveryColumn)
{
    // Fills the optional fields as well, among them an accounting date that differs from the
    // operation date, so that a column dropped or swapped by the copy would show.
    FixtureMovement row = Movement(7, savings_, "2026-07-14", "C", 777, "r", "Global");
    row.note = Utf8("note l'été");
    row.accountingDate = "2026-07-16";
    InsertMovements(base_, {row});
    // The order of the columns matters, as the checks below read by position from 0: 2 is
    // DateComptabilisation, 10 is Note and 11 is Nature.
    const wxString picture = "SELECT Ordinal,Compte,DateComptabilisation,DateOperation,Instrument,Tier,DebitCredit,"
                             "Montant,Categorie,Rapprochement,Note,Nature,NumGrandLivre,NoteDetail FROM ";
    // The note is read back before the move, so the comparison is with what the base stored and
    // not with the literal.
    const wxString stored = base_.ExecuteQuery(picture + "Mouvements").GetAsString(10);
    MoveRowsAcrossCutoff(base_, savings_, kDisplayCutoff);
    wxSQLite3ResultSet waiting = base_.ExecuteQuery(picture + "MouvementsEnAttente");
    ASSERT_TRUE(waiting.NextRow());
    EXPECT_EQ(waiting.GetAsString(2), "2026-07-16");
    EXPECT_EQ(waiting.GetAsString(10), stored);
    EXPECT_EQ(waiting.GetAsString(11), "Global");
    // With the cut-off put back to 31 July the row of 14 July is due again, which checks the
    // return trip.
    MoveRowsAcrossCutoff(base_, savings_, Day(2026, 7, 31));
    EXPECT_EQ(Ordinals("Mouvements"), (std::vector<long long>{7}));
}

TEST_F(CutoffSteps, NoCutoffAndACutoffNotKnownMoveNothing)
{
    InsertBook();
    // The book has rows that a dated cut-off would move in both directions, so an unchanged dump
    // shows that neither kind is taken for a date.
    const std::string before = DumpBase(base_);
    for (const DisplayCutoff& cutoff : {DisplayCutoff::None(), DisplayCutoff::NotKnown()}) {
        const CutoffMoves moves = MoveRowsAcrossCutoff(base_, savings_, cutoff);
        EXPECT_TRUE(moves.toPending.empty() && moves.toMouvements.empty()) << CutoffBound(cutoff);
        EXPECT_EQ(DumpBase(base_), before) << CutoffBound(cutoff);
    }
}

TEST_F(CutoffSteps, MonthEndBoundKeepsTheWholeMonth)
{
    InsertMovements(base_, {Movement(1, "Courant", "2026-06-30", "D", 100),
                            Movement(2, "Courant", "2026-07-01", "D", 200)});
    // The bound of a whole month sorts after 30 June and before 1 July, so only the second row
    // goes to the pending table.
    MoveRowsAcrossCutoff(base_, "Courant", DisplayCutoff::ThroughMonth(2026, 6));
    EXPECT_EQ(Ordinals("Mouvements"), (std::vector<long long>{1}));
    EXPECT_EQ(Ordinals("MouvementsEnAttente"), (std::vector<long long>{2}));
}

TEST_F(CutoffSteps, FailedMoveLeavesTheRowsWhereTheyWere)
{
    // The failure is made by a number both posted and pending, which no sound book holds.
    folder_.SkipBookCheck("an Ordinal in both tables makes the move fail");
    InsertBook();
    // A pending row already holding Ordinal 3 makes the copy of row 3 fail.
    InsertMovements(base_, {Movement(3, "Courant", "2026-10-01", "D", 1)}, "MouvementsEnAttente");
    // The two directions stand apart. Row 3 collides, so row 4 stays with it although it could
    // have been copied, while rows 11 and 12 still come back to Mouvements.
    const CutoffMoves moves = MoveRowsAcrossCutoff(base_, savings_, kDisplayCutoff);
    EXPECT_TRUE(moves.toPending.empty());
    EXPECT_EQ(Ordinals("Mouvements", savings_), (std::vector<long long>{1, 2, 3, 4, 11, 12}));
    EXPECT_TRUE(moves.failure.StartsWith("Move from 'MouvementsEnAttente' to 'Mouvements' failed\n\n")) << moves.failure;
    EXPECT_TRUE(moves.failure.Contains("UNIQUE constraint failed")) << moves.failure;
}

// The cut-off step counts the rows to move in its balance pass: it moves what the move alone
// moves, a composite's line of any nature included, and its balances are those of the rows left.
TEST_F(CutoffSteps, CutoffStepMovesAndCountsTheRowsLeft)
{
    // The failed move's case is made by a number both posted and pending, which no sound book holds.
    folder_.SkipBookCheck("an Ordinal in both tables makes a move fail");
    // Expected balances are open to date, open future, projected and reconciled, from an opening
    // balance of 10000 cents. In the first case the reconciled credit of 40 gives 10040, and the
    // open debit of 100 leaves 9940 projected. With rows both ways, the returned credit of 700
    // makes the open amount 100 - 700 = -600, so the projection is 10600, and the 5000 moved out
    // no longer counts.
    const struct {
        const char* name;
        std::vector<FixtureMovement> rows;
        std::vector<FixtureMovement> pending;
        wxArrayString toPending;
        wxArrayString toMouvements;
        bool failure;
        Balances expected;
    } cases[] = {
        {"nothing to move",
         {Movement(1, "Courant", "2026-06-01", "D", 100), Movement(2, "Courant", "2026-06-20", "C", 40, "r")},
         {}, {}, {}, false, {Money(100), Money(0), Money(10040 - 100), Money(10040)}},
        {"a composite's line alone after the cut-off",
         {Movement(1, "Courant", "2026-06-19", "D", 300, "", "Global"),
          Movement(2, "Courant", "2026-06-21", "D", 300, "", "Detail")},
         {}, TextArray({"2"}), {}, false, {Money(0), Money(300), Money(9700), Money(10000)}},
        {"rows both ways",
         {Movement(1, "Courant", "2026-06-01", "D", 100), Movement(2, "Courant", "2026-06-25", "D", 5000)},
         {Movement(3, "Courant", "2026-06-10", "C", 700)}, TextArray({"2"}), TextArray({"3"}), false,
         {Money(100 - 700), Money(0), Money(10600), Money(10000)}},
        {"a failed move leaves the rows where they were, and counted",
         {Movement(1, "Courant", "2026-06-01", "D", 100), Movement(2, "Courant", "2026-06-25", "D", 5000)},
         {Movement(2, "ORANGE", "2026-10-01", "D", 1)}, {}, {}, true, {Money(100), Money(5000), Money(4900), Money(10000)}},
    };
    for (const auto& c : cases) {
        // The cases share one base and reuse the same Ordinals, so both tables are emptied first
        // or the inserts would collide.
        base_.ExecuteUpdate("DELETE FROM Mouvements");
        base_.ExecuteUpdate("DELETE FROM MouvementsEnAttente");
        InsertMovements(base_, c.rows);
        InsertMovements(base_, c.pending, "MouvementsEnAttente");
        // In the failing case row 2 cannot leave, so its 5000 must still be counted: 10000 - 100 -
        // 5000 = 4900. Balances that trusted the planned move would show 9900.
        const DisplayCutoffResult result = ApplyDisplayCutoff(base_, "Courant", kDisplayCutoff, kTodayDay, 10000_cents);
        EXPECT_EQ(result.moves.toPending, c.toPending) << c.name;
        EXPECT_EQ(result.moves.toMouvements, c.toMouvements) << c.name;
        EXPECT_EQ(!result.moves.failure.empty(), c.failure) << c.name;
        // The amounts are printed in cents on a mismatch, in the order of the expected values.
        EXPECT_EQ(result.balances, c.expected)
            << c.name << ": " << result.balances.openToDate.Cents() << " " << result.balances.openFuture.Cents() << " "
            << result.balances.projected.Cents() << " " << result.balances.reconciled.Cents();
    }
}

TEST_F(CutoffSteps, CutoffStepReadsTheSettingsAndComputesTheBalances)
{
    AddAccount(savings_, "Savings", 50000, "N");
    InsertBook();
    // The opening balance passed in is zero, so the 50000 expected below can only come from the
    // account's own row.
    const DisplayCutoffResult result = ApplyDisplayCutoff(base_, savings_, kDisplayCutoff, kTodayDay, Money());
    // Asserted rather than expected, because the lines below read through the settings.
    ASSERT_TRUE(result.settings);
    EXPECT_FALSE(result.settings->realBalances);
    EXPECT_TRUE(result.settings->modifiable);
    EXPECT_EQ(result.settings->openingBalance, Money(50000));
    EXPECT_EQ(result.settings->cardCutoffDay, "25");
    EXPECT_EQ(result.settings->cardDebitDay, "99");
    EXPECT_EQ(result.settings->statementDay, 12);
    EXPECT_EQ(result.settings->bank, "Banque Sud");
    // Rows 1, 11 open to date; 2 and 12 after today but up to the cut-off.
    EXPECT_EQ(result.balances, (Balances{Money(100 + 1100), Money(200 - 1200), Money(50000 - 1200 + 1000), Money(50000)}));

    // Without a ComptesCourants row the frame's opening balance stands.
    const DisplayCutoffResult orange = ApplyDisplayCutoff(base_, "ORANGE", kDisplayCutoff, kTodayDay, 777_cents);
    EXPECT_FALSE(orange.settings);
    // No ORANGE row is reconciled, so the reconciled balance is exactly the opening balance passed
    // in.
    EXPECT_EQ(orange.balances.reconciled, Money(777));
    // The move does not depend on the settings being found: row 5 of 1 July went to pending and
    // row 14 of 1 June came back.
    EXPECT_EQ(Ordinals("Mouvements", "ORANGE"), (std::vector<long long>{14}));
}

TEST(DisplayCutoffDate, WorkedOutForTheDisplayedExerciseAndBoundByItsEnd)
{
    // Today is 15 June 2026. A cut-off exists only when the displayed exercise is the current one;
    // an earlier or a later one gives none. Two hundred days ahead is 1 January 2027, brought back
    // to 31 December when the end is known. With an exercise ending on 30 June, the whole-month
    // setting becomes that plain day.
    const struct {
        const char* displayed;
        const char* current;
        int daysInAdvance;
        std::optional<CivilDate> exerciseEnd;
        DisplayCutoff expected;
    } cases[] = {
        {"2026", "2026", 5, CivilDate{2026, 12, 31}, Day(2026, 6, 20)},
        {"2026", "2026", 0, CivilDate{2026, 12, 31}, Day(2026, 6, 15)},
        {"2026", "2026", -1, CivilDate{2026, 12, 31}, DisplayCutoff::ThroughMonth(2026, 6)},
        {"2026", "2026", 20, CivilDate{2026, 12, 31}, Day(2026, 7, 5)},
        {"2025", "2026", 5, CivilDate{2025, 12, 31}, DisplayCutoff::None()},
        {"2027", "2026", -1, CivilDate{2027, 12, 31}, DisplayCutoff::None()},
        {"2025-2026", "2025-2026", 5, CivilDate{2026, 6, 30}, Day(2026, 6, 20)},
        {"2024-2025", "2025-2026", 5, CivilDate{2025, 6, 30}, DisplayCutoff::None()},
        // Past the exercise's last day the cut-off stops there; an unknown end bounds nothing.
        {"2025-2026", "2025-2026", 20, CivilDate{2026, 6, 30}, Day(2026, 6, 30)},
        {"2025-2026", "2025-2026", -1, CivilDate{2026, 6, 30}, Day(2026, 6, 30)},
        {"2026", "2026", 200, CivilDate{2026, 12, 31}, Day(2026, 12, 31)},
        {"2026", "2026", 200, std::nullopt, Day(2027, 1, 1)},
    };
    // The comparison is made on the bound texts, which are also readable when a case fails.
    for (const auto& c : cases)
        EXPECT_EQ(CutoffBound(ExerciseDisplayCutoff(c.displayed, c.current, kTodayDay, c.daysInAdvance, c.exerciseEnd)),
                  CutoffBound(c.expected))
            << c.displayed << " " << c.daysInAdvance;
}

TEST(DisplayCutoffDate, RedisplayCutoffByTypeAndStatementRadio)
{
    // Checking, Checking Pro and Consolidation take a dated cut-off, and the other types listed,
    // the empty one included, get none whatever is passed. With the statement choice on, a known
    // given cut-off wins and 18 June replaces one that is not known. With it off, the given
    // cut-off is ignored in favour of 20 June.
    const struct {
        const char* type;
        bool statement;
        DisplayCutoff given;
        DisplayCutoff expected;
    } cases[] = {
        {"Checking", false, Day(2026, 5, 12), Day(2026, 6, 20)},
        {"Checking Pro", false, DisplayCutoff::NotKnown(), Day(2026, 6, 20)},
        {"Consolidation", false, DisplayCutoff::NotKnown(), Day(2026, 6, 20)},
        {"Checking", true, Day(2026, 5, 12), Day(2026, 5, 12)},
        {"Checking", true, DisplayCutoff::NotKnown(), Day(2026, 6, 18)},
        {"Savings", false, DisplayCutoff::NotKnown(), DisplayCutoff::None()},
        {"Savings", true, Day(2026, 5, 12), DisplayCutoff::None()},
        {"Loan", false, DisplayCutoff::NotKnown(), DisplayCutoff::None()},
        {"Life Insurance", false, DisplayCutoff::NotKnown(), DisplayCutoff::None()},
        {"Stocks", false, DisplayCutoff::NotKnown(), DisplayCutoff::None()},
        {"", false, DisplayCutoff::NotKnown(), DisplayCutoff::None()},
    };
    // The two fallback cut-offs are different days, so each expected date shows which argument was
    // used.
    for (const auto& c : cases)
        EXPECT_EQ(CutoffBound(RedisplayCutoff(c.type, c.statement, c.given, Day(2026, 6, 18), Day(2026, 6, 20))),
                  CutoffBound(c.expected))
            << c.type << " " << c.statement;
    // In another exercise the exercise's cut-off is none, and a checking redisplay keeps it.
    EXPECT_EQ(RedisplayCutoff("Checking", false, DisplayCutoff::NotKnown(), DisplayCutoff::None(), DisplayCutoff::None()),
              DisplayCutoff::None());
}

// A Savings redisplay leaves the frame's cut-off at none; the next checking display works its
// own cut-off out and still brings its due pending rows back.
TEST_F(CutoffSteps, CheckingDisplayAfterASavingsRedisplayStillPostsDueRows)
{
    AddAccount("Livret", "Savings");
    AddAccount("Courant", "Checking");
    InsertMovements(base_, {Movement(1, "Courant", "2026-06-18", "D", 100)}, "MouvementsEnAttente");
    // No fresh rows are passed, as this redisplay matters only for the cut-off it returns.
    wxArrayString none;
    const RedisplayPlan savings =
        PrepareRedisplay(base_, DisplayedAccounts::Single("Livret"), DisplayCutoff::NotKnown(), kDisplayCutoff, false,
                         kDisplayCutoff, none);
    DisplayCutoff frameCutoff = savings.cutoff;
    EXPECT_EQ(frameCutoff, DisplayCutoff::None());

    // The cut-off is worked out again instead of reusing the none left by the Savings redisplay,
    // which would move nothing. It comes to 20 June, so the pending row of 18 June is due.
    frameCutoff = ExerciseDisplayCutoff("2026", "2026", kTodayDay, 5, CivilDate{2026, 12, 31});
    ApplyDisplayCutoff(base_, "Courant", frameCutoff, kTodayDay, Money());
    EXPECT_EQ(Ordinals("Mouvements"), (std::vector<long long>{1}));

    // Displayed from another exercise's base, nothing moves.
    InsertMovements(base_, {Movement(2, "Courant", "2026-06-02", "D", 100)}, "MouvementsEnAttente");
    // The displayed exercise 2025 is not the current 2026, so the cut-off is none and row 2 stays
    // pending although its date has passed.
    ApplyDisplayCutoff(base_, "Courant", ExerciseDisplayCutoff("2025", "2026", kTodayDay, 5, CivilDate{2025, 12, 31}), kTodayDay, Money());
    EXPECT_EQ(Ordinals("MouvementsEnAttente"), (std::vector<long long>{2}));
}

TEST_F(CutoffSteps, AccountNamedWithOrIsOneAccount)
{
    // The account names contain OR on purpose: a type lookup that searched the text for that word
    // would take them for several accounts.
    AddAccount("ORANGE", "Checking");
    AddAccount("CORAIL", "Savings");
    AddAccount(savings_, "Savings");
    EXPECT_EQ(RedisplayAccountType(base_, DisplayedAccounts::Single("ORANGE")), "Checking");
    EXPECT_EQ(RedisplayAccountType(base_, DisplayedAccounts::Single("CORAIL")), "Savings");
    EXPECT_EQ(RedisplayAccountType(base_, DisplayedAccounts::Single(savings_)), "Savings");
    // An account without a row has an empty type, not an error.
    EXPECT_EQ(RedisplayAccountType(base_, DisplayedAccounts::Single("Inconnu")), "");
    // Several accounts together have a type of their own, whatever the type of each.
    EXPECT_EQ(RedisplayAccountType(base_, DisplayedAccounts::Consolidated({"Courant", "ORANGE"})), "Consolidation");

    // A Savings account whose name holds "OR" keeps every row in Mouvements at a redisplay.
    InsertMovements(base_, {Movement(1, "CORAIL", "2026-09-01", "C", 100)});
    // Row 1 is dated after kDisplayCutoff and is listed as fresh, so only the account type keeps
    // it from moving.
    wxArrayString fresh = TextArray({"1"});
    const RedisplayPlan plan =
        PrepareRedisplay(base_, DisplayedAccounts::Single("CORAIL"), DisplayCutoff::NotKnown(), kDisplayCutoff, false,
                         kDisplayCutoff, fresh);
    EXPECT_EQ(plan.accountType, "Savings");
    EXPECT_EQ(plan.cutoff, DisplayCutoff::None());
    EXPECT_TRUE(plan.moved.empty());
    // The list is emptied even though nothing moved, so the same rows are not offered again at the
    // next redisplay.
    EXPECT_TRUE(fresh.empty());
    EXPECT_EQ(Ordinals("Mouvements"), (std::vector<long long>{1}));
}

TEST_F(CutoffSteps, RedisplayMovesOnlyFreshRowsAfterTheCutoff)
{
    AddAccount("Courant", "Checking");
    InsertMovements(base_, {Movement(1, "Courant", "2026-06-15", "D", 100),   // today: stays
                            Movement(2, "Courant", "2026-07-01", "D", 200),   // after: moves
                            Movement(3, "Courant", "2026-07-02", "D", 300),   // after, not fresh: stays
                            Movement(4, "Courant", "2026-06-21", "C", 400)}); // after: moves
    // The order is mixed and 99 matches no row. The result keeps this order, 4 then 2, and passes
    // over both the unknown number and row 1, which is not after the cut-off.
    wxArrayString fresh = TextArray({"4", "1", "99", "2"});
    const RedisplayPlan plan =
        PrepareRedisplay(base_, DisplayedAccounts::Single("Courant"), DisplayCutoff::NotKnown(), kDisplayCutoff, false,
                         kDisplayCutoff, fresh);
    EXPECT_EQ(plan.accountType, "Checking");
    EXPECT_EQ(plan.cutoff, kDisplayCutoff);
    EXPECT_EQ(plan.moved, TextArray({"4", "2"}));
    EXPECT_TRUE(fresh.empty());
    // Row 3 is after the cut-off but was not listed as fresh, so it stays: a redisplay does not
    // sort the whole account again.
    EXPECT_EQ(Ordinals("Mouvements"), (std::vector<long long>{1, 3}));
    EXPECT_EQ(Ordinals("MouvementsEnAttente"), (std::vector<long long>{2, 4}));
}

TEST_F(CutoffSteps, ARedisplayWhoseMoveFailsKeepsTheRowsAndSaysWhy)
{
    folder_.SkipBookCheck("an Ordinal in both tables makes the move fail");
    AddAccount("Courant", "Checking");
    // The same Ordinal is put in both tables, so copying row 2 to the pending table breaks the
    // unique key.
    InsertMovements(base_, {Movement(2, "Courant", "2026-07-01", "D", 200)});
    InsertMovements(base_, {Movement(2, "Courant", "2026-07-01", "D", 200)}, "MouvementsEnAttente");
    wxArrayString fresh = TextArray({"2"});
    const RedisplayPlan plan =
        PrepareRedisplay(base_, DisplayedAccounts::Single("Courant"), DisplayCutoff::NotKnown(), kDisplayCutoff, false,
                         kDisplayCutoff, fresh);
    // A failed move reports no moved row, which agrees with row 2 still being in Mouvements.
    EXPECT_TRUE(plan.moved.empty());
    EXPECT_TRUE(plan.failure.StartsWith("Move from 'MouvementsEnAttente' to 'Mouvements' failed\n\n")) << plan.failure;
    EXPECT_TRUE(plan.failure.Contains("UNIQUE constraint failed")) << plan.failure;
    EXPECT_EQ(Ordinals("Mouvements"), (std::vector<long long>{2}));
}

TEST_F(CutoffSteps, NoCutoffDateKeepsFreshRowsAndTheirBalance)
{
    InsertMovements(base_, {Movement(1, "Courant", "2026-07-01", "D", 200)});
    Balances balances;
    // Neither kind gives a date to compare with, so the row of 1 July stays in Mouvements and has
    // to count in the balances.
    for (const DisplayCutoff& cutoff : {DisplayCutoff::NotKnown(), DisplayCutoff::None()}) {
        const wxString bound = CutoffBound(cutoff);
        wxString failure;
        EXPECT_TRUE(MoveNewRowsAfterCutoff(base_, TextArray({"1"}), cutoff, failure).empty()) << bound;
        EXPECT_EQ(failure, "");
        EXPECT_EQ(Ordinals("Mouvements"), (std::vector<long long>{1})) << bound;
        // BalancesAfterInsert adds to the balances it is given, so they start from zero in each
        // round or the second would count the 200 twice.
        balances = Balances{};
        EXPECT_TRUE(BalancesAfterInsert(balances, {200_cents, "D", "", "2026-07-01", ""}, kTodayDay, cutoff)) << bound;
        // The balances updated for one inserted row must equal those computed afresh from the
        // table, or the display would drift from the base after an entry.
        EXPECT_EQ(balances, ComputeBalances(base_, "Courant", kTodayDay, Money())) << bound;
    }
}

} // namespace
