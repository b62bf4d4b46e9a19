// Opening balances from the previous exercise's closing balances, and the check that stops them.
#include <gtest/gtest.h>

#include <algorithm>

#include "store/next_year_base.h"
#include "store/account_rows.h"
#include "store/opening_balances.h"
#include "year_fixture.h"

namespace {

class OpeningBalancesTest : public YearFolderTest {
protected:
    void SetUp() override
    {
        // Only the previous base is opened here. Tests that need `displayed` call MakeDisplayed
        // once their accounts are in place, because the new base gets its accounts from the
        // previous one at that moment.
        YearFolderTest::SetUp();
        MakeBase("2025");
        previous.Open(BaseFile("2025"));
    }

    // The new exercise's base made from the previous one, open on `displayed`.
    void MakeDisplayed()
    {
        // The connection is closed while the new base is made from the file, then reopened so that
        // the tests can add movements to the closed exercise afterwards.
        previous.Close();
        ASSERT_EQ(CreateNextYearBaseFile(BaseFile("2026"), BaseFile("2025")), NextYearBaseOutcome::Created);
        previous.Open(BaseFile("2025"));
        displayed.Open(BaseFile("2026"));
    }

    std::vector<wxString> Openings()
    {
        // One text for each account, such as "Livret 297500", sorted so that the lists compare.
        // Only ComptesCourants is read, so securities and consolidation accounts do not appear.
        return Column(displayed, "SELECT Compte || ' ' || SoldeInitial FROM ComptesCourants ORDER BY Compte");
    }

    wxSQLite3Database previous, displayed;
};

TEST_F(OpeningBalancesTest, ClosingBalanceOfTheAccountView)
{
    // A direction and an amount are enough for an ordinary flow. A null nature stands for NULL in
    // the base, as opposed to the empty text of the default.
    struct Step {
        const char* direction;
        long long amount;
        const char* instrument = "Check";
        const char* nature = "";
    };
    struct Case {
        const char* name;
        long long opening;
        std::vector<Step> steps;
        long long expected;
    };
    // Some cases traced: 50000 + 20000 - 35000 = 35000; with two valuations the second sets 110000
    // whatever came before, and the debit then gives 105000; of a composite only the Global row
    // counts, 10000 - 3000 = 7000. A valuation is known by its exact instrument text, so a small
    // initial or a trailing space makes it a flow.
    const std::vector<Case> cases = {
        {"flows", 50000, {{"C", 20000}, {"D", 35000}}, 35000},
        {"a valuation sets the balance", 100000, {{"C", 10000}, {"C", 115000, "Update value"}}, 115000},
        {"two valuations, then a flow", 100000,
         {{"C", 120000, "Update value"}, {"C", 110000, "Year-end value"}, {"D", 5000}}, 105000},
        {"details count nothing", 10000, {{"D", 3000, "Check", "Global"}, {"D", 1000, "Check", "Detail"},
                                          {"D", 2000, "Check", "Detail"}}, 7000},
        {"a NULL nature counts", 10000, {{"D", 700, "Check", nullptr}}, 9300},
        {"another spelling is a flow", 0, {{"C", 500, "update value"}, {"C", 400, "Year-end value "}}, 900},
        {"any other direction is a credit", 0, {{"", 300}, {"X", 200}}, 500},
        {"beyond 32 bits", 1, {{"C", 2000000000}, {"C", 2000000000}}, 4000000001LL},
    };
    long long ordinal = 1;
    // Days run on across the cases so that the steps of a case are in date order, which decides
    // what a valuation overrides. The 17 steps use days 1 to 17; more than 31 would make dates
    // that do not exist.
    int day = 1;
    for (const Case& c : cases) {
        for (const Step& s : c.steps) {
            // The case name serves as the account, which keeps the cases apart in one table. No
            // account row is needed, since the opening balance is passed to ClosingBalance.
            MovementRow row = Row(ordinal++, c.name, wxString::Format("2025-03-%02d", day++), s.direction, s.amount,
                                  "R-03", "Bank", s.instrument, s.nature == nullptr ? "" : s.nature);
            Insert(previous, row);
            // The row is inserted with an empty text first and set to NULL afterwards. A filter
            // such as Nature <> 'Detail' is not true for NULL in SQL and would lose the row.
            if (s.nature == nullptr)
                Run(previous, "UPDATE Mouvements SET Nature = NULL WHERE Ordinal = ?", {row.Ordinal});
        }
        EXPECT_EQ(ClosingBalance(previous, c.name, Money(c.opening)), Money(c.expected)) << c.name;
    }
}

TEST_F(OpeningBalancesTest, EveryCurrentAccountGetsItsClosingBalance)
{
    AddAccount(previous, "Courant", "Checking", "100000");
    AddAccount(previous, "Livret", "Savings", "300000");
    AddAccount(previous, "Titres", "Stocks");
    AddAccount(previous, "Groupe", "Consolidation");
    MakeDisplayed();
    // Courant goes 100000 + 10000, then the valuation sets 115000.
    Insert(previous, Row(1, "Courant", "2025-02-01", "C", 10000, "R-02"));
    Insert(previous, Row(2, "Courant", "2025-11-30", "C", 115000, "R", "Bank", "Update value"));
    // Livret loses 2500 once, giving 297500: the Detail row repeats the amount of its Global row.
    // The marks R-02, R and R 06 all count as validated, so nothing is refused.
    Insert(previous, Row(3, "Livret", "2025-06-01", "D", 2500, "R 06", "Bank", "Check", "Global"));
    Insert(previous, Row(4, "Livret", "2025-06-01", "D", 2500, "R 06", "Bank", "Check", "Detail"));
    // An account the previous base does not hold keeps the opening balance typed for it.
    AddAccount(displayed, "Nouveau", "Savings", "4200");
    const std::vector<wxString> stocksBefore = TableRows(displayed, "ComptesTitres");

    EXPECT_EQ(GenerateOpeningBalances(displayed, BaseFile("2025"), "2026-01-01").outcome, OpeningBalances::Outcome::Written);
    EXPECT_EQ(Openings(), (std::vector<wxString>{"Courant 115000", "Livret 297500", "Nouveau 4200"}));
    EXPECT_EQ(TableRows(displayed, "ComptesTitres"), stocksBefore);
    // Run again, the same balances.
    EXPECT_EQ(GenerateOpeningBalances(displayed, BaseFile("2025"), "2026-01-01").outcome, OpeningBalances::Outcome::Written);
    // The calculation starts from the opening balance in the previous base. Starting from the
    // balance just written would take the 2500 off again and give 295000.
    EXPECT_EQ(Openings(), (std::vector<wxString>{"Courant 115000", "Livret 297500", "Nouveau 4200"}));
}

// The balance on the previous exercise's last day: rows dated in the displayed exercise that still
// sit in the previous base are not counted there (Update moves them into the displayed one).
TEST_F(OpeningBalancesTest, OnlyRowsDatedBeforeTheDisplayedExerciseCount)
{
    struct Case {
        const char* name;
        const char* firstDay;
        const char* date;
        const char* direction;
        long long amount;
        const char* instrument;
        long long expected; // from an opening of 100000 and a credit of 5000 on the exercise's first month
    };
    // Before the tested row each account stands at 100000 + 5000 = 105000. A debit of 700 that
    // counts gives 104300, a credit of 300 gives 105300, and a row on or after firstDay leaves
    // 105000. The valuation of 1 would replace the whole balance if it were read.
    const std::vector<Case> cases = {
        {"last day counts", "2026-01-01", "2025-12-31", "D", 700, "Check", 104300},
        {"first day of the next does not", "2026-01-01", "2026-01-01", "D", 700, "Check", 105000},
        {"a later valuation does not", "2026-01-01", "2026-02-01", "C", 1, "Update value", 105000},
        {"fiscal: last day counts", "2025-07-01", "2025-06-30", "C", 300, "Check", 105300},
        {"fiscal: first day does not", "2025-07-01", "2025-07-01", "C", 300, "Check", 105000},
    };
    long long ordinal = 1;
    for (const Case& c : cases) {
        AddAccount(previous, c.name, "Checking", "100000");
        Insert(previous, Row(ordinal++, c.name, "2025-01-10", "C", 5000, "R-01"));
        Insert(previous, Row(ordinal++, c.name, c.date, c.direction, c.amount, "R-12", "Bank", c.instrument));
        // The opening balance passed here repeats the one stored by AddAccount above, so the
        // direct call and the command below start from the same amount.
        EXPECT_EQ(ClosingBalance(previous, c.name, Money(100000), c.firstDay), Money(c.expected)) << c.name;
    }
    // Through the command: 2026's opening is the 2025 balance on 31 December.
    MakeDisplayed();
    // The rows dated 2026 are still in the previous base at this point, and their marks are
    // validated, so only their dates can keep them out.
    ASSERT_EQ(GenerateOpeningBalances(displayed, BaseFile("2025"), "2026-01-01").outcome,
              OpeningBalances::Outcome::Written);
    EXPECT_EQ(Column(displayed, "SELECT SoldeInitial FROM ComptesCourants WHERE Compte = 'last day counts'"),
              std::vector<wxString>{"104300"});
    EXPECT_EQ(Column(displayed, "SELECT SoldeInitial FROM ComptesCourants WHERE Compte = 'a later valuation does not'"),
              std::vector<wxString>{"105000"});
}

TEST_F(OpeningBalancesTest, OnlyValidatedMarksLetTheBalancesBeWritten)
{
    AddAccount(previous, "Courant", "Checking", "100000");
    AddAccount(previous, "Livret", "Savings", "300000");
    MakeDisplayed();
    // Gives Courant a validated movement, so that it has a new balance of 110000 ready when Livret
    // is refused.
    Insert(previous, Row(1, "Courant", "2025-02-01", "C", 10000, "R-02"));
    struct Case {
        const char* mark; // nullptr: NULL
        bool refused;
    };
    // The accepted marks all begin with a capital R, whatever follows. A small r, a blank, an
    // empty text and NULL do not count as validated.
    for (const Case& c : {Case{"", true}, Case{"r", true}, Case{" ", true}, Case{nullptr, true}, Case{"R", false},
                          Case{"R-12", false}, Case{"R-05-Janv", false}, Case{"R 03", false}}) {
        // Each case puts its own row 2 in place of the last one; on the first pass there is
        // nothing to delete.
        Run(previous, "DELETE FROM Mouvements WHERE Ordinal = 2");
        Insert(previous, Row(2, "Livret", "2025-06-01", "D", 2500, c.mark == nullptr ? "" : c.mark));
        if (c.mark == nullptr)
            Run(previous, "UPDATE Mouvements SET Rapprochement = NULL WHERE Ordinal = 2");
        // The value 1 is neither the old opening balance nor a result, so it shows whether the
        // command wrote anything in this pass.
        Run(displayed, "UPDATE ComptesCourants SET SoldeInitial = 1");
        const OpeningBalances result = GenerateOpeningBalances(displayed, BaseFile("2025"), "2026-01-01");
        const wxString mark = c.mark == nullptr ? "NULL" : c.mark;
        if (c.refused) {
            EXPECT_EQ(result.outcome, OpeningBalances::Outcome::Refused) << mark;
            EXPECT_EQ(result.refusedAccount, "Livret") << mark;
            // Courant comes first and passes, yet nothing is written.
            EXPECT_EQ(Openings(), (std::vector<wxString>{"Courant 1", "Livret 1"})) << mark;
        } else {
            EXPECT_EQ(result.outcome, OpeningBalances::Outcome::Written) << mark;
            EXPECT_EQ(Openings(), (std::vector<wxString>{"Courant 110000", "Livret 297500"})) << mark;
        }
    }
}

TEST_F(OpeningBalancesTest, MissingOrUnreadablePreviousBaseWritesNothing)
{
    AddAccount(previous, "Courant", "Checking", "100000");
    MakeDisplayed();
    EXPECT_EQ(GenerateOpeningBalances(displayed, BaseFile("2024"), "2026-01-01").outcome, OpeningBalances::Outcome::NoPreviousBase);
    // A plain SQLite open would have created an empty base for 2024, which would then pass for a
    // real exercise.
    EXPECT_FALSE(wxFileName::FileExists(BaseFile("2024")));
    // The file still exists and opens, so this failure comes from reading it and is told apart
    // from a missing base.
    previous.ExecuteUpdate("DROP TABLE ComptesCourants");
    const OpeningBalances failed = GenerateOpeningBalances(displayed, BaseFile("2025"), "2026-01-01");
    EXPECT_EQ(failed.outcome, OpeningBalances::Outcome::Failed);
    EXPECT_NE(failed.failure.Find("no such table"), wxNOT_FOUND) << failed.failure;
    EXPECT_EQ(Openings(), std::vector<wxString>{"Courant 0"});
}

// Amounts a base holds can sum past what 64 bits of cents hold (rows written by hand or by another
// program): the balance is refused and no opening balance is written, rather than a wrapped one.
TEST_F(OpeningBalancesTest, ABalancePastTheRangeIsRefusedAndWritesNothing)
{
    struct Case {
        const char* name;
        const char* opening;
        std::vector<std::pair<const char*, long long>> rows; // direction, amount
    };
    // One such amount fits in 64 bits, whose top is 9223372036854775807, but two add up to
    // 9400000000000000000.
    const long long huge = 4'700'000'000'000'000'000LL;
    // The third case passes the top by a small flow: 9223372036854775000 + 1000 is 193 more than
    // the largest value.
    const std::vector<Case> cases = {
        {"credits past the top", "0", {{"C", huge}, {"C", huge}}},
        {"debits past the bottom", "0", {{"D", huge}, {"D", huge}}},
        {"an opening near the top", "9223372036854775000", {{"C", 1000}}},
    };
    // An account with no movements and an ordinary balance, to show that it is left alone as well
    // when another account fails.
    AddAccount(previous, "Courant", "Checking", "100");
    for (const Case& c : cases)
        AddAccount(previous, c.name, "Savings", c.opening);
    MakeDisplayed();
    const std::vector<wxString> before = Openings();
    long long ordinal = 1;
    for (const Case& c : cases) {
        for (const auto& [direction, amount] : c.rows)
            Insert(previous, Row(ordinal++, c.name, "2025-03-01", direction, amount, "R-03"));
        // The result of StoredOpeningBalance can be dereferenced because each of these accounts
        // was added above.
        EXPECT_THROW(ClosingBalance(previous, c.name, *StoredOpeningBalance(previous, c.name)), MoneyOverflow)
            << c.name;
    }

    const OpeningBalances result = GenerateOpeningBalances(displayed, BaseFile("2025"), "2026-01-01");
    // The marks are validated, so the outcome is Failed, with a reason in `failure`, and not
    // Refused, which names an account with unvalidated rows.
    EXPECT_EQ(result.outcome, OpeningBalances::Outcome::Failed);
    EXPECT_NE(result.failure.Find("too large"), wxNOT_FOUND) << result.failure;
    // Courant's balance of 100 could have been written, yet its opening does not change either:
    // the command writes for all accounts or for none.
    EXPECT_EQ(Openings(), before);
}

} // namespace
