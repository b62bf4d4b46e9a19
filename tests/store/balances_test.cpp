// Balances on a real annual base: the full computation, and the update after one edit against it
// over random sequences of edits.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "store/amounts.h"
#include "view/annual_fixture.h"
#include "store/balances.h"
#include "view/balance_display.h"
#include "store/display_cutoff.h"
#include "view/transaction_list_fill.h"
#include "support/values.h"

namespace {

// Checks the four balance figures of an account in two ways: computed in full from the rows of a
// test base, and carried forward in memory after an insertion, a removal or a modification. One
// rule ties them: projected = reconciled - open to date - open future, the open amounts being
// debits minus credits. The random test makes the same edit in the base and in the running
// figures, then requires a full computation to agree. Today is June 15, 2026, so the cut-off ten
// days later leaves room for future rows that still count.
const DisplayCutoff kCutoff = DisplayCutoff::ThroughDay({2026, 6, 25});

class Balance : public AnnualBaseTest {
protected:
    // Full computation from what the base holds at the time of the call, with the opening balance
    // in cents. It takes no cut-off, so a row that should be set aside must already have left
    // Mouvements.
    Balances Computed(const wxString& account, long long opening = 0)
    {
        return ComputeBalances(base_, account, kTodayDay, Money(opening));
    }
};

// With an opening of 10000 the reconciled figure is 360000, the open amounts are 3500 and 16000,
// and the projected figure is 340500. The two Detail rows repeat the 9000 of their Global row, so
// counting them too would take that amount twice.
TEST_F(Balance, ComputeCountsMarksOpenRowsAndSummaryRowsOnly)
{
    const wxString savings = Utf8("Compte d'épargne");
    InsertMovements(base_, {
        Movement(1, savings, "2026-01-10", "C", 500000, "R-02"),       // reconciled credit
        Movement(2, savings, "2026-02-10", "D", 120000, "r"),          // pending mark counts as reconciled
        Movement(3, savings, "2026-03-10", "D", 30000, "R"),
        Movement(4, savings, "2026-06-15", "D", 4500),                 // open, today
        Movement(5, savings, "2026-06-01", "C", 1000),                 // open, before today
        Movement(6, savings, "2026-06-16", "D", 7000),                 // open, after today
        Movement(7, savings, "2026-06-20", "D", 9000, "", "Global"),   // composite counts by its summary
        Movement(8, savings, "2026-06-20", "D", 4000, "", "Detail"),
        Movement(9, savings, "2026-06-20", "D", 5000, "", "Detail"),
        Movement(10, "Courant", "2026-06-01", "D", 99999),             // another account
    });
    const Balances b = Computed(savings, 10000);
    EXPECT_EQ(b.reconciled, Money(10000 + 500000 - 120000 - 30000));
    // Open amounts are debits minus credits, the reverse of the sign used for the reconciled
    // figure. That is why the projected figure subtracts them, and why an excess of open credits
    // gives a negative amount here.
    EXPECT_EQ(b.openToDate, Money(4500 - 1000));
    EXPECT_EQ(b.openFuture, Money(7000 + 9000));
    EXPECT_EQ(b.projected, b.reconciled - b.openToDate - b.openFuture);
}

// With no rows, both open figures are zero and the opening balance passes unchanged into the
// projected and reconciled figures. The flag given to ComputedBalanceLabels selects the decimal
// comma when true and the point when false.
TEST_F(Balance, AccountWithoutRowsShowsZeroesAndTheOpeningBalance)
{
    const Balances b = Computed("Courant", 123456);
    EXPECT_EQ(b, (Balances{Money(0), Money(0), Money(123456), Money(123456)}));
    const BalanceLabels labels = ComputedBalanceLabels(b, true);
    EXPECT_EQ(*labels.openToDate, (AmountLabel{"0,00", kAmountColour}));
    EXPECT_EQ(*labels.openFuture, (AmountLabel{"0,00", kAmountColour}));
    EXPECT_EQ(labels.projected->text, "1234,56");
    EXPECT_EQ(*labels.reconciled, "1234,56");
    EXPECT_EQ(*ComputedBalanceLabels(Computed("Courant", 0), false).reconciled, "0.00");
    EXPECT_EQ(ComputedBalanceLabels(Computed("Courant", 0), false).openToDate->text, "0.00");
}

// Each amount fits in a signed 32-bit integer but the two sums do not: 4000000000 of open debits
// and 3000000000 of marked credits, against a maximum of 2147483647. A narrow intermediate in the
// query or in Money would show up here.
TEST_F(Balance, SumsBeyond32Bits)
{
    InsertMovements(base_, {Movement(1, "Courant", "2026-03-01", "D", 2000000000),
                            Movement(2, "Courant", "2026-03-02", "D", 2000000000),
                            Movement(3, "Courant", "2026-03-03", "C", 1500000000, "r"),
                            Movement(4, "Courant", "2026-03-04", "C", 1500000000, "r")});
    const Balances b = Computed("Courant");
    EXPECT_EQ(b.openToDate, Money(INT64_C(4000000000)));
    EXPECT_EQ(b.reconciled, Money(INT64_C(3000000000)));
    EXPECT_EQ(b.projected, Money(INT64_C(-1000000000)));
    EXPECT_EQ(ComputedBalanceLabels(b, true).projected->text, "-10000000,00");
}

// Each case on a fresh base: the rows of "Courant" (opening balance 10000) and the four figures.
// With a cut-off the display's cut-off step runs first and the rows it sets aside count nothing.
TEST_F(Balance, FiguresOfTheRowsThatCountAndOfThoseThatDoNot)
{
    // Same as Movement() on "Courant", with the instrument set as well. The expected figures show
    // that the instrument has no influence: 10000 + 7000 marked gives 17000 reconciled, less the
    // open 5000 gives 12000 projected.
    const auto valuation = [](long long ordinal, const char* instrument, const char* date, const char* direction,
                              long long amount, const char* mark = "") {
        FixtureMovement m = Movement(ordinal, "Courant", date, direction, amount, mark);
        m.instrument = instrument;
        return m;
    };
    const struct {
        const char* name;
        std::vector<FixtureMovement> rows;
        std::vector<FixtureMovement> pendingRows; // MouvementsEnAttente
        // An empty optional and DisplayCutoff::None() are different cases. The first skips the
        // cut-off step altogether; the second runs it without a date, and the last case shows that
        // the pending debit of 50 then stays out of the figures.
        std::optional<DisplayCutoff> cutoff;      // nothing: balances only
        // The initialisers are positional, so the order of the members matters: projected comes
        // before reconciled. When the cut-off of June 20 brings back a debit of 1000 and a marked
        // credit of 500, reconciled is 10500 and projected is 10500 - 1000 = 9500.
        Balances expected;                        // openToDate, openFuture, projected, reconciled
    } cases[] = {
        {"valuation rows count by their direction like any row",
         {valuation(1, "Update value", "2026-06-01", "D", 5000),
          valuation(2, "Year-end value", "2026-01-01", "C", 7000, "R-01")},
         {}, std::nullopt, {Money(5000), Money(0), Money(12000), Money(17000)}},
        {"open rows dated today count to date, the next day in the future",
         {Movement(1, "Courant", "2026-06-15", "C", 300), Movement(2, "Courant", "2026-06-16", "C", 400)},
         {}, std::nullopt, {Money(-300), Money(-400), Money(10700), Money(10000)}},
        {"a mark dated after today is reconciled, not to come",
         {Movement(1, "Courant", "2026-07-01", "D", 2500, "r"), Movement(2, "Courant", "2026-08-01", "C", 100, "R")},
         {}, std::nullopt, {Money(0), Money(0), Money(7600), Money(7600)}},
        {"a blank mark is a mark",
         {Movement(1, "Courant", "2026-06-01", "D", 900, " ")}, {}, std::nullopt, {Money(0), Money(0), Money(9100), Money(9100)}},
        {"rows waiting in the pending table count nothing",
         {Movement(1, "Courant", "2026-06-01", "D", 100)},
         {Movement(2, "Courant", "2026-09-01", "D", 5000), Movement(3, "Courant", "2026-09-02", "C", 800, "r")},
         std::nullopt, {Money(100), Money(0), Money(9900), Money(10000)}},
        {"a direction other than D or C counts nothing",
         {Movement(1, "Courant", "2026-06-01", "", 100), Movement(2, "Courant", "2026-06-01", "d", 200),
          Movement(3, "Courant", "2026-06-01", "X", 300, "R")},
         {}, std::nullopt, {Money(0), Money(0), Money(10000), Money(10000)}},
        {"an account whose name begins with this one's counts nothing",
         {Movement(1, "Courant 2", "2026-06-01", "D", 100), Movement(2, "courant", "2026-06-01", "D", 200)},
         {}, std::nullopt, {Money(0), Money(0), Money(10000), Money(10000)}},
        {"the cut-off step sets aside the open and marked rows after it",
         {Movement(1, "Courant", "2026-06-18", "D", 1000), Movement(2, "Courant", "2026-06-21", "D", 2000),
          Movement(3, "Courant", "2026-06-30", "C", 4000, "r")},
         {}, DisplayCutoff::ThroughDay({2026, 6, 20}), {Money(0), Money(1000), Money(9000), Money(10000)}},
        {"the cut-off step brings back pending rows up to it",
         {},
         {Movement(1, "Courant", "2026-06-19", "D", 1000), Movement(2, "Courant", "2026-06-10", "C", 500, "r"),
          Movement(3, "Courant", "2026-06-22", "D", 3000)},
         DisplayCutoff::ThroughDay({2026, 6, 20}), {Money(0), Money(1000), Money(9500), Money(10500)}},
        {"no cut-off date counts every row of the table",
         {Movement(1, "Courant", "2026-12-31", "D", 1000), Movement(2, "Courant", "2027-01-02", "D", 2000, "", "Global"),
          Movement(3, "Courant", "2027-01-02", "D", 2000, "", "Detail")},
         {Movement(4, "Courant", "2026-06-10", "D", 50)}, DisplayCutoff::None(), {Money(0), Money(3000), Money(7000), Money(10000)}},
    };
    for (const auto& c : cases) {
        // Both tables are emptied because the cases share one base and reuse the same ordinals.
        // The cut-off step also moves rows between the tables, so leftovers in either one could
        // alter the next case.
        base_.ExecuteUpdate("DELETE FROM Mouvements");
        base_.ExecuteUpdate("DELETE FROM MouvementsEnAttente");
        InsertMovements(base_, c.rows);
        InsertMovements(base_, c.pendingRows, "MouvementsEnAttente");
        // Both branches start from the same opening balance of 10000 cents, so the expected
        // figures can be compared across cases whichever way they were obtained.
        const Balances figures = !c.cutoff
                                     ? Computed("Courant", 10000)
                                     : ApplyDisplayCutoff(base_, "Courant", *c.cutoff, kTodayDay, 10000_cents).balances;
        EXPECT_EQ(figures, c.expected) << c.name << ": " << figures.openToDate.Cents() << " " << figures.openFuture.Cents() << " "
                                       << figures.projected.Cents() << " " << figures.reconciled.Cents();
    }
}

// The return value tells whether the figures changed. Both an insertion to date and a removal in
// the future are tried, since a zero amount must be reported as no change whatever its date or
// direction.
TEST(BalanceEdits, ZeroAmountChangesNothing)
{
    Balances b{Money(100), Money(200), Money(300), Money(600)};
    const Balances before = b;
    EXPECT_FALSE(BalancesAfterInsert(b, {Money(), "D", "", "2026-06-01", ""}, kTodayDay, kCutoff));
    EXPECT_FALSE(BalancesAfterRemoval(b, {Money(), "C", "", "2026-06-20", ""}, kTodayDay));
    EXPECT_EQ(b, before);
}

// An unmarked debit of 10000 dated after today and within the cut-off raises the future figure by
// 10000 and lowers the projected one from 5000 to -5000. The reconciled figure stays, because the
// row has no mark.
TEST(BalanceEdits, FutureDebitInserted)
{
    Balances b{Money(0), Money(0), Money(5000), Money(5000)};
    EXPECT_TRUE(BalancesAfterInsert(b, {10000_cents, "D", "", "2026-06-20", ""}, kTodayDay, kCutoff));
    EXPECT_EQ(b, (Balances{Money(0), Money(10000), Money(-5000), Money(5000)}));
}

// The old row has to be taken out of the figure it was counted in and the new one added where it
// now belongs: 10000 leaves the to-date figure and 12500 enters the future one. Applying just the
// difference of 2500 to one figure would be wrong.
TEST_F(Balance, ModificationAcrossTodayMovesTheAmountBetweenToDateAndFuture)
{
    InsertMovements(base_, {Movement(1, "Courant", "2026-06-10", "D", 10000)});
    Balances b = Computed("Courant");
    const BalanceRow before{10000_cents, "D", "", "2026-06-10", ""};
    const BalanceRow after{12500_cents, "D", "", "2026-06-20", ""};
    // The base gets the same edit as the running figures, so that the full computation at the end
    // is a valid reference.
    base_.ExecuteUpdate("UPDATE Mouvements SET Montant = 12500, DateOperation = '2026-06-20' WHERE Ordinal = 1");
    EXPECT_TRUE(BalancesAfterModification(b, before, after, kTodayDay));
    EXPECT_EQ(b.openToDate, Money());
    EXPECT_EQ(b.openFuture, 12500_cents);
    EXPECT_EQ(b, Computed("Courant"));
}

// The row as the base holds it, with its account.
struct StoredRow {
    // Kept beside the row because the update functions receive no account. The caller has to
    // compare it and leave out the edits made to other accounts.
    wxString account;
    BalanceRow row;
};

// Date and direction are passed blank, then overwritten with the stored text. Every field of
// BalanceRow must be carried over: one left out would make the base and the running figures work
// from different rows.
FixtureMovement ToMovement(long long ordinal, const StoredRow& stored)
{
    FixtureMovement m = Movement(ordinal, stored.account, "", "", stored.row.amount.Cents());
    m.operationDate = stored.row.operationDateAsStored;
    m.debitCredit = stored.row.direction;
    m.mark = stored.row.mark;
    m.nature = stored.row.nature;
    return m;
}

// Random rows up to the cut-off, on both sides of today, of two accounts.
class RowMaker {
public:
    explicit RowMaker(unsigned seed) : random_(seed) {}

    StoredRow Make(const wxString& account, const wxString& other)
    {
        // Repeated entries act as weights: half of the rows have no mark and four in six have no
        // nature. The bounds given to Pick must follow the lengths of these arrays.
        static const char* const kMarks[] = {"", "", "", "r", "R-05", "R"};
        static const char* const kNatures[] = {"", "", "", "", "Global", "Detail"};
        StoredRow stored;
        stored.account = Pick(5) == 0 ? other : account;
        // From 0 to 1999999 cents, so a zero amount can occur among the random edits too.
        stored.row.amount = Money(Pick(2000000));
        stored.row.direction = Pick(2) == 0 ? "D" : "C";
        stored.row.mark = kMarks[Pick(6)];
        stored.row.nature = kNatures[Pick(6)];
        stored.row.operationDateAsStored = DateUpToCutoff();
        return stored;
    }

    // A day of 2026 from May up to the cut-off (June 25).
    wxString DateUpToCutoff()
    {
        // 56 days: 0 to 30 give May 1 to 31, and 31 to 55 give June 1 to 25. A later date would
        // make the insertion ignore a row that the full computation counts, since here nothing
        // moves it out of Mouvements.
        const int day = static_cast<int>(Pick(56));
        return day < 31 ? wxString::Format("2026-05-%02d", day + 1) : wxString::Format("2026-06-%02d", day - 30);
    }

    // Draws from 0 to bound - 1. The bound must be at least 1, as the distribution requires a
    // range that is not reversed.
    long long Pick(long long bound) { return std::uniform_int_distribution<long long>(0, bound - 1)(random_); }

private:
    std::mt19937 random_;
};

TEST_F(Balance, IncrementalUpdateMatchesFullComputationOverRandomEdits)
{
    // The apostrophe in the name would end a quoted SQL literal if the name were pasted into a
    // query unescaped.
    const wxString account = Utf8("Compte d'épargne");
    const wxString other = "ORANGE";
    const long long opening = 250000;
    // Hundreds of small commits: durability on disk is not what this test is about.
    base_.ExecuteUpdate("PRAGMA synchronous = OFF");
    RowMaker maker(20260615);
    // Mirror of Mouvements by ordinal, which supplies the row as it was before an edit. The map's
    // fixed order also makes the choice of the nth row repeatable.
    std::map<long long, StoredRow> stored;
    long long nextOrdinal = 1;
    Balances balances = Computed(account, opening);
    bool toDateSeen = false;
    bool futureSeen = false;
    bool reconciledSeen = false;

    for (int step = 0; step < 400; ++step) {
        // With nothing stored an insertion is forced, since there is no row to choose and Pick
        // cannot take a bound of 0.
        const long long choice = stored.empty() ? 0 : maker.Pick(3);
        if (choice == 0) {
            const StoredRow row = maker.Make(account, other);
            InsertMovements(base_, {ToMovement(nextOrdinal, row)});
            stored[nextOrdinal++] = row;
            if (row.account == account)
                BalancesAfterInsert(balances, row.row, kTodayDay, kCutoff);
        } else {
            auto it = stored.begin();
            std::advance(it, maker.Pick(static_cast<long long>(stored.size())));
            const long long ordinal = it->first;
            if (choice == 1) {
                StoredRow changed = maker.Make(account, other);
                // The row stays in its account, because a modification is applied to the figures
                // of one account and could not express a move to another.
                changed.account = it->second.account;
                // Sometimes only one field changes, as most modifications do.
                if (maker.Pick(2) == 0) {
                    const BalanceRow& old = it->second.row;
                    const long long field = maker.Pick(4);
                    changed.row = old;
                    if (field == 0)
                        changed.row.amount = Money(maker.Pick(2000000));
                    else if (field == 1)
                        changed.row.operationDateAsStored = maker.DateUpToCutoff();
                    else if (field == 2)
                        changed.row.direction = old.direction == "D" ? "C" : "D";
                    else
                        changed.row.mark = old.mark.empty() ? "r" : "";
                }
                // The row is deleted and inserted again under its ordinal, which writes all its
                // fields through ToMovement whatever changed.
                wxSQLite3Statement update = base_.PrepareStatement("DELETE FROM Mouvements WHERE Ordinal = ?");
                update.Bind(1, wxLongLong(ordinal));
                update.ExecuteUpdate();
                InsertMovements(base_, {ToMovement(ordinal, changed)});
                if (changed.account == account)
                    BalancesAfterModification(balances, it->second.row, changed.row, kTodayDay);
                // Done after the figures are updated, because the modification still needs the
                // former row held here.
                it->second = changed;
            } else {
                wxSQLite3Statement remove = base_.PrepareStatement("DELETE FROM Mouvements WHERE Ordinal = ?");
                remove.Bind(1, wxLongLong(ordinal));
                remove.ExecuteUpdate();
                if (it->second.account == account)
                    BalancesAfterRemoval(balances, it->second.row, kTodayDay);
                // Comes last: erasing invalidates the iterator, and the removal above reads the
                // row through it.
                stored.erase(it);
            }
        }
        // Compared at every step and fatal on failure, so the message names the first edit that
        // went wrong. Later steps would merely carry the same error along.
        ASSERT_EQ(balances, Computed(account, opening)) << "step " << step << " choice " << choice;
        // These flags guard against a sequence that agrees because the figures never moved from
        // zero or from the opening balance.
        toDateSeen |= balances.openToDate != Money();
        futureSeen |= balances.openFuture != Money();
        reconciledSeen |= balances.reconciled != Money(opening);
    }
    // The sequence reached every kind of balance.
    EXPECT_TRUE(toDateSeen && futureSeen && reconciledSeen);
}

// A row entered with a date after the cut-off leaves Mouvements at the redisplay that follows the
// entry: it then counts in no balance, and the list does not show it.
TEST_F(Balance, RowEnteredAfterTheCutoffCountsNothingOnceTheRedisplayMovedIt)
{
    AddAccount("Courant", "Checking", 100000);
    InsertMovements(base_, {Movement(1, "Courant", "2026-06-01", "D", 2500),
                            Movement(2, "Courant", "2026-06-20", "C", 700)});
    Balances balances = Computed("Courant", 100000);
    const Balances shown = balances;

    RowMaker maker(7);
    wxArrayString newOrdinals;
    for (long long ordinal = 10; ordinal < 20; ++ordinal) {
        // The added 1 keeps the amount above zero, so that the insertion returns false because of
        // the date and not because there is nothing to add.
        FixtureMovement late = Movement(ordinal, "Courant", "", ordinal % 2 == 0 ? "D" : "C", maker.Pick(90000) + 1,
                                        ordinal % 3 == 0 ? "r" : "");
        // Falls on the 26th of June, July or August: ordinal 12 gives June 26, the first day after
        // the cut-off, ordinal 10 gives July 26 and ordinal 11 gives August 26.
        late.operationDate = wxString::Format("2026-%02d-%02d", 6 + static_cast<int>(ordinal % 3), 26);
        InsertMovements(base_, {late});
        newOrdinals.push_back(wxString::Format("%lld", ordinal));
        const RedisplayPlan plan = PrepareRedisplay(base_, DisplayedAccounts::Single("Courant"), kCutoff, kCutoff,
                                                    false, kCutoff, newOrdinals);
        EXPECT_FALSE(BalancesAfterInsert(balances, {Money(late.amount), late.debitCredit, late.mark, late.operationDate, ""},
                                         kTodayDay, plan.cutoff));
        // The list of new ordinals keeps growing, yet one row moves each time, as the earlier ones
        // are already in the pending table.
        ASSERT_EQ(plan.moved.size(), 1u);
    }
    EXPECT_EQ(balances, shown);
    EXPECT_EQ(balances, Computed("Courant", 100000));
    EXPECT_EQ(Ordinals("MouvementsEnAttente").size(), 10u);

    // For a Savings account the redisplay keeps every row in Mouvements, and the row counts.
    AddAccount("Livret", "Savings");
    Balances savings = Computed("Livret");
    InsertMovements(base_, {Movement(30, "Livret", "2026-09-01", "C", 4000)});
    newOrdinals.push_back("30");
    const RedisplayPlan plan =
        PrepareRedisplay(base_, DisplayedAccounts::Single("Livret"), DisplayCutoff::NotKnown(), kCutoff, false,
                         kCutoff, newOrdinals);
    // The absence of a cut-off is what makes the insertion below count a row dated September 1.
    // Passing kCutoff there instead would leave it out while the base still holds it.
    EXPECT_EQ(plan.cutoff, DisplayCutoff::None());
    EXPECT_TRUE(BalancesAfterInsert(savings, {4000_cents, "C", "", "2026-09-01", ""}, kTodayDay, plan.cutoff));
    EXPECT_EQ(savings, Computed("Livret"));
}

} // namespace
