// Budgets generated from last year's movements or started empty: lines, directions, truncation,
// exclusions, the replace question and failures that must change nothing.
#include <gtest/gtest.h>

#include <functional>

#include <wx/filefn.h>
#include <wx/wxsqlite3.h>

#include "reports/budget_fixture.h"
#include "reports/budget_generation.h"
#include "support/temp_folder.h"

namespace {

// Runs budget generation on real database files and checks the outcome, the questions asked and
// the lines left behind. Generate passes a callback that records the question's text and gives a
// fixed answer, so a test can check the wording and also that nothing was asked. Last year's
// movements go in first, then the budget is generated, then its text is compared. The tests of
// refusals and failures start from a known state and check that it is still there afterwards.
class BudgetGenerationTest : public BudgetBaseTest {
protected:
    BudgetCreationResult Generate(const wxString& account, bool answer = true)
    {
        return GenerateBudgetFromLastYear(base_, previousFile_, account, [&](const wxString& text) {
            questions.push_back(text);
            return answer;
        });
    }

    // Grows over the calls of one test; GoogleTest builds a new fixture for each test, so it
    // starts empty.
    std::vector<wxString> questions;
};

TEST_F(BudgetGenerationTest, WorkedExampleLeavesTheTransferOut)
{
    // Food counts its own movements and its sub-category's: -123.45 - 50.00 + 10.00 = -163.45, cut
    // to -163. Restaurant nets -40.00 and Car:Fuel's -80.50 becomes -80, which also creates a Car
    // line that no movement names. The transfer, the grouped debits and Livret's row must leave no
    // trace.
    LastYear({{"Courant", "Food", "D", 12345},
              {"Courant", "Food:Restaurant", "D", 5000},
              {"Courant", "Food:Restaurant", "C", 1000},
              {"Courant", "Car:Fuel", "D", 8050},
              {"Courant", "Salary", "C", 250000},
              {"Courant", "Account to account transfer", "D", 50000},
              {"Courant", "Grouped debits", "D", 7000},
              {"Livret", "Food", "D", 99900}});
    EXPECT_EQ(Generate("Courant").outcome, BudgetCreation::Done);
    EXPECT_EQ(Budget("Courant"), "Car D -80|Car:Fuel D -80|Food D -163|Food:Restaurant D -40|Salary C 2500");
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], "Generate the budget of the checking account Courant?");
}

TEST_F(BudgetGenerationTest, AmountsAreTruncatedTowardZero)
{
    // The direction comes from the cents before truncation: a credit of 99 cents gives 0 but stays
    // C, while a total of exactly zero is written as D. Rounding down instead of toward zero would
    // turn -19.99 into -20.
    const struct {
        const char* direction;
        long long cents;
        const char* expected;
    } cases[] = {{"D", 1999, "X D -19"}, {"C", 1999, "X C 19"}, {"C", 99, "X C 0"}, {"C", 0, "X D 0"}};
    // Each case gets its own account, A0 to A3, because they all share one pair of bases.
    int n = 0;
    for (const auto& c : cases)
        LastYear({{wxString::Format("A%d", n++), "X", c.direction, c.cents}});
    // The count restarts so that each case finds the account its movement was stored under.
    n = 0;
    for (const auto& c : cases) {
        const wxString account = wxString::Format("A%d", n++);
        EXPECT_EQ(Generate(account).outcome, BudgetCreation::Done);
        EXPECT_EQ(Budget(account), c.expected) << c.direction << " " << c.cents;
    }
}

TEST_F(BudgetGenerationTest, SubCategoryTakesItsMainDirection)
{
    // The group nets -100 + 40 = -60, an expenditure. The refund line takes that D although its
    // own movements are credits, and its 40 is written with the sign of an expenditure.
    LastYear({{"Courant", "Food", "D", 10000}, {"Courant", "Food:Refunds", "C", 4000}});
    EXPECT_EQ(Generate("Courant").outcome, BudgetCreation::Done);
    EXPECT_EQ(Budget("Courant"), "Food D -60|Food:Refunds D -40");
}

TEST_F(BudgetGenerationTest, MainCategoriesSharingABeginningStayApart)
{
    // Only the text before the colon makes a group: Food is 10 - 2 = 8, with nothing from "Food 2"
    // or "Food-Extra". Restaurant takes the C of its main line. In the sorted result a space and a
    // hyphen come before a colon, so both other categories fall between Food and its sub-category.
    LastYear({{"Courant", "Food", "C", 1000},
              {"Courant", "Food 2", "D", 500},
              {"Courant", "Food-Extra", "D", 300},
              {"Courant", "Food:Restaurant", "D", 200}});
    EXPECT_EQ(Generate("Courant").outcome, BudgetCreation::Done);
    EXPECT_EQ(Budget("Courant"), "Food C 8|Food 2 D -5|Food-Extra D -3|Food:Restaurant C 2");
}

TEST_F(BudgetGenerationTest, ApostrophesInAccountAndCategory)
{
    const wxString account = Utf8("L'épargne");
    // The account "L" is what would remain of the name if the apostrophe cut it short; its 999.00
    // must not reach this budget. Cadeaux has no movement of its own here, so its line comes from
    // the sub-category alone.
    LastYear({{account, Utf8("Cadeaux:Fête d'été"), "D", 2550}, {"L", "Cadeaux", "D", 99900}});
    EXPECT_EQ(Generate(account).outcome, BudgetCreation::Done);
    EXPECT_EQ(Budget(account), Utf8("Cadeaux D -25|Cadeaux:Fête d'été D -25"));
    EXPECT_EQ(Budget("L"), "");
}

TEST_F(BudgetGenerationTest, FirstBudgetCreatesTheTableWithoutAQuestion)
{
    // Without the table there is no budget to replace, so the generation must create it and ask
    // nothing.
    base_.ExecuteUpdate("DROP TABLE Budget");
    LastYear({{"Livret", "Food", "D", 1000}});
    EXPECT_EQ(Generate("Courant").outcome, BudgetCreation::Done);
    EXPECT_TRUE(base_.TableExists("Budget"));
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(Budget("Courant"), ""); // no movement last year: no line
}

// Last year's base may hold amounts past what a field takes: a group whose total passes what the books
// hold fails the generation with the refusal's message, and the budget there was stays.
TEST_F(BudgetGenerationTest, AGroupPastWhatTheBooksHoldFailsAndKeepsTheBudget)
{
    Lines("Courant", {{"Old", -5_units, "D"}});
    // Each amount fits in 64 bits, whose limit is about 9.22e18, but their sum of 1e19 does not.
    // The sub-categories differ, so it is the total of the main category Food that overflows.
    LastYear({{"Courant", "Food:Bread", "C", INT64_C(5000000000000000000)},
              {"Courant", "Food:Wine", "C", INT64_C(5000000000000000000)}});
    const BudgetCreationResult result = Generate("Courant");
    EXPECT_EQ(result.outcome, BudgetCreation::Failed);
    EXPECT_EQ(result.failure, wxString::FromUTF8(MoneyOverflow().what()));
    EXPECT_EQ(Budget("Courant"), "Old D -5");
}

TEST_F(BudgetGenerationTest, ReplacingKeepsTheOtherAccounts)
{
    Lines("Courant", {{"Old", -5_units, "D"}});
    // Livret's line shows whether the old lines are deleted for one account only.
    Lines("Livret", {{"Food", -7_units, "D"}});
    LastYear({{"Courant", "Salary", "C", 100000}});
    EXPECT_EQ(Generate("Courant").outcome, BudgetCreation::Done);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], "The checking account Courant already has a budget. Replace it?");
    EXPECT_EQ(Budget("Courant"), "Salary C 1000");
    EXPECT_EQ(Budget("Livret"), "Food D -7");
}

TEST_F(BudgetGenerationTest, ReplaceAnsweredNoLeavesTheBaseByteIdentical)
{
    Lines("Courant", {{"Old", -5_units, "D"}});
    LastYear({{"Courant", "Salary", "C", 100000}});
    // Comparing the file's bytes also catches a write that would not show in the budget's lines.
    const std::string before = ReadFileBytes(folder_.File("Ravelund2026.db"));
    EXPECT_EQ(Generate("Courant", false).outcome, BudgetCreation::Declined);
    EXPECT_EQ(ReadFileBytes(folder_.File("Ravelund2026.db")), before);
    EXPECT_EQ(Budget("Courant"), "Old D -5");
}

TEST_F(BudgetGenerationTest, PreviousBaseGoneChangesNothing)
{
    // With the table gone, a generation that created it before opening last year's base would be
    // noticed.
    base_.ExecuteUpdate("DROP TABLE Budget");
    const std::string before = ReadFileBytes(folder_.File("Ravelund2026.db"));
    ASSERT_TRUE(wxRemoveFile(previousFile_));
    EXPECT_EQ(Generate("Courant").outcome, BudgetCreation::Failed);
    EXPECT_FALSE(wxFileExists(previousFile_)); // opened, never created
    EXPECT_FALSE(base_.TableExists("Budget"));
    EXPECT_EQ(ReadFileBytes(folder_.File("Ravelund2026.db")), before);
}

// A failure keeps the budget as it was and names its cause, the way every command does.
TEST_F(BudgetGenerationTest, FailuresNameTheirCause)
{
    const wxString annualFile = folder_.File("Ravelund2026.db");
    // Each case breaks one thing just before the command runs and expects the exact message,
    // including SQLite's own text on the second line where there is one.
    const struct {
        const char* name;
        std::function<void(wxSQLite3Database& other)> provoke; // other: a second connection, if needed
        bool empty; // the failing command: a budget started empty rather than generated
        wxString failure;
    } cases[] = {
        {"previous base gone", [&](wxSQLite3Database&) { ASSERT_TRUE(wxRemoveFile(previousFile_)); }, false,
         "The base " + previousFile_ + " cannot be found or opened."},
        {"previous base damaged",
         [&](wxSQLite3Database&) { ASSERT_TRUE(WriteFileBytes(previousFile_, "Ceci n'est pas une base.\n")); }, false,
         "The base is damaged or is not a database.\nfile is not a database"},
        {"annual base held by another program",
         [&](wxSQLite3Database& other) {
             // The exclusive transaction stays open after this function returns, since the
             // connection belongs to the caller. The command under test therefore meets a locked
             // base.
             other.Open(annualFile);
             other.ExecuteUpdate("BEGIN EXCLUSIVE");
         },
         true, "The base is in use by another program.\ndatabase is locked"},
    };
    Lines("Courant", {{"Old", -5_units, "D"}});
    // Two cases delete or damage the file, so its bytes are kept and written back before each
    // case.
    const std::string previous = ReadFileBytes(previousFile_);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteFileBytes(previousFile_, previous));
        // With no timeout the locked case fails at once instead of waiting for the lock.
        base_.SetBusyTimeout(0);
        BudgetCreationResult result;
        {
            // Closing this connection at the end of the block ends its transaction and frees the
            // lock; otherwise reading the budget below would fail too.
            wxSQLite3Database other;
            c.provoke(other);
            const BudgetQuestion yes = [](const wxString&) { return true; };
            result = c.empty ? StartEmptyBudget(base_, "Courant", yes)
                             : GenerateBudgetFromLastYear(base_, previousFile_, "Courant", yes);
        }
        EXPECT_EQ(result.outcome, BudgetCreation::Failed);
        EXPECT_EQ(result.failure, c.failure);
        EXPECT_EQ(Budget("Courant"), "Old D -5");
    }
}

TEST_F(BudgetGenerationTest, EmptyBudgetReplacesOnYesOnly)
{
    Lines("Courant", {{"Old", -5_units, "D"}});
    // Both calls work on the same budget: the refusal must leave the old line there for the
    // accepted call to remove.
    const auto start = [&](bool answer) {
        return StartEmptyBudget(base_, "Courant", [&](const wxString&) { return answer; });
    };
    EXPECT_EQ(start(false).outcome, BudgetCreation::Declined);
    EXPECT_EQ(Budget("Courant"), "Old D -5");
    EXPECT_EQ(start(true).outcome, BudgetCreation::Done);
    EXPECT_EQ(Budget("Courant"), "");
}

} // namespace
