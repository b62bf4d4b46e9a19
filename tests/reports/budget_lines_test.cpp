// The budget editor's changes on a real base: adds, modifications and deletions with the main
// line kept as its group's total, other accounts untouched, and failures that roll back.
#include <gtest/gtest.h>

#include <functional>

#include "reports/budget_fixture.h"

namespace {

// Applies the budget editor's changes to a real Budget table and compares the account's lines
// afterwards. Starting rows are written directly with Lines, the functions under test then add,
// modify or delete, and Budget renders the result. The main rule checked is that a change to a
// sub-category moves its main line by the same difference, both being written or neither. The
// tests of amount parsing and of totals need no base and use no fixture.
class BudgetLinesTest : public BudgetBaseTest {};

TEST_F(BudgetLinesTest, ChangesOnTheExampleBudget)
{
    // The expected text covers the whole account, so a change to an unrelated line fails the case
    // too. A main line moves by the difference and keeps its own share: Food starts at -163, of
    // which -123 is its own. Deleting the last sub-category leaves the main line in place at zero,
    // as with Car.
    const struct {
        const char* name;
        std::function<BaseOutcome(wxSQLite3Database&)> change;
        const char* expected;
    } cases[] = {
        {"add a sub-category to a group",
         [](wxSQLite3Database& b) { return AddBudgetCategory(b, "Courant", "Food:Groceries", -100_units, "D"); },
         // Food's own -123, Restaurant -40, Groceries -100
         "Car D -80|Car:Fuel D -80|Food D -263|Food:Groceries D -100|Food:Restaurant D -40|Foodstuff D -9|Salary C 2500"},
        {"then the restaurant becomes a receipt",
         [](wxSQLite3Database& b) {
             // Two changes in a row show that the second starts from the total the first one left:
             // Food goes from -163 to -263, then to -168.
             const BaseOutcome added = AddBudgetCategory(b, "Courant", "Food:Groceries", -100_units, "D");
             // If the first step fails, its outcome is returned, so the case reports that failure
             // and the second step does not run.
             return added ? ModifyBudgetLine(b, "Courant", "Food:Restaurant", 55_units, "C") : added;
         },
         // -123 + 55 - 100
         "Car D -80|Car:Fuel D -80|Food D -168|Food:Groceries D -100|Food:Restaurant C 55|Foodstuff D -9|Salary C 2500"},
        {"add a receipt sub-category to an expenditure group",
         [](wxSQLite3Database& b) { return AddBudgetCategory(b, "Courant", "Food:Refund", 100_units, "C"); },
         // -123 - 40 + 100
         "Car D -80|Car:Fuel D -80|Food D -63|Food:Refund C 100|Food:Restaurant D -40|Foodstuff D -9|Salary C 2500"},
        {"a receipt larger than the group turns it into a receipt",
         [](wxSQLite3Database& b) { return AddBudgetCategory(b, "Courant", "Food:Refund", 300_units, "C"); },
         // -123 - 40 + 300
         "Car D -80|Car:Fuel D -80|Food C 137|Food:Refund C 300|Food:Restaurant D -40|Foodstuff D -9|Salary C 2500"},
        {"add a main category",
         [](wxSQLite3Database& b) { return AddBudgetCategory(b, "Courant", "Rent", -700_units, "D"); },
         "Car D -80|Car:Fuel D -80|Food D -163|Food:Restaurant D -40|Foodstuff D -9|Rent D -700|Salary C 2500"},
        {"sub-category to receipt",
         [](wxSQLite3Database& b) { return ModifyBudgetLine(b, "Courant", "Food:Restaurant", 55_units, "C"); },
         // -123 + 55
         "Car D -80|Car:Fuel D -80|Food D -68|Food:Restaurant C 55|Foodstuff D -9|Salary C 2500"},
        {"delete a receipt sub-category",
         [](wxSQLite3Database& b) {
             // The restaurant first becomes a receipt of 55, which brings Food to -68. Deleting it
             // must then take 55 away, back to Food's own -123.
             const BaseOutcome modified = ModifyBudgetLine(b, "Courant", "Food:Restaurant", 55_units, "C");
             return modified ? DeleteBudgetSubLine(b, "Courant", "Food:Restaurant") : modified;
         },
         "Car D -80|Car:Fuel D -80|Food D -123|Foodstuff D -9|Salary C 2500"},
        {"sub-category to expenditure",
         [](wxSQLite3Database& b) { return ModifyBudgetLine(b, "Courant", "Food:Restaurant", -55_units, "D"); },
         "Car D -80|Car:Fuel D -80|Food D -178|Food:Restaurant D -55|Foodstuff D -9|Salary C 2500"},
        {"main line without sub-categories",
         [](wxSQLite3Database& b) { return ModifyBudgetLine(b, "Courant", "Salary", 2600_units, "C"); },
         "Car D -80|Car:Fuel D -80|Food D -163|Food:Restaurant D -40|Foodstuff D -9|Salary C 2600"},
        {"delete a sub-category",
         [](wxSQLite3Database& b) { return DeleteBudgetSubLine(b, "Courant", "Car:Fuel"); },
         "Car D 0|Food D -163|Food:Restaurant D -40|Foodstuff D -9|Salary C 2500"},
        {"delete a group", [](wxSQLite3Database& b) { return DeleteBudgetGroup(b, "Courant", "Food"); },
         "Car D -80|Car:Fuel D -80|Foodstuff D -9|Salary C 2500"},
    };
    for (const auto& c : cases) {
        // The cases share one table, so each starts from the same rows whatever the one before
        // left.
        base_.ExecuteUpdate("DELETE FROM Budget");
        Lines("Courant", ExampleBudget());
        // Foodstuff begins like Food but is a category of its own; matching on the beginning alone
        // would change or delete it with the group.
        Lines("Courant", {{"Foodstuff", -9_units, "D"}});
        // The same category names under another account show whether the changes are limited by
        // account as well as by category.
        Lines("Livret", {{"Food", -1_units, "D"}, {"Food:Restaurant", -1_units, "D"}});
        EXPECT_TRUE(c.change(base_)) << c.name;
        EXPECT_EQ(Budget("Courant"), c.expected) << c.name;
        EXPECT_EQ(Budget("Livret"), "Food D -1|Food:Restaurant D -1") << c.name;
    }
}

// A budget an older program wrote may hold lines larger than the dialog takes: a change that would
// carry a group's total past what the books hold fails with the refusal's message and writes nothing.
TEST_F(BudgetLinesTest, AGroupPastWhatTheBooksHoldIsRefused)
{
    const struct {
        const char* name;
        std::function<BaseOutcome(wxSQLite3Database&)> change;
    } cases[] = {
        {"add a sub-category",
         [](wxSQLite3Database& b) { return AddBudgetCategory(b, "Courant", "Food:More", 10000000000000000_units, "C"); }},
        {"modify a sub-category",
         [](wxSQLite3Database& b) {
             return ModifyBudgetLine(b, "Courant", "Food:Restaurant", 10000000000000000_units, "C");
         }},
    };
    for (const auto& c : cases) {
        base_.ExecuteUpdate("DELETE FROM Budget");
        // Food's 9e16 units are 9e18 cents, just under the 64-bit limit of about 9.22e18. Both
        // changes bring 1e16 units more, which would make 1e19 cents.
        Lines("Courant", {{"Food", 90000000000000000_units, "C"}, {"Food:Restaurant", 0_units, "C"}});
        const BaseOutcome outcome = c.change(base_);
        EXPECT_FALSE(outcome) << c.name;
        EXPECT_EQ(outcome.Failure(), wxString::FromUTF8(MoneyOverflow().what())) << c.name;
        EXPECT_EQ(Budget("Courant"), "Food C 90000000000000000|Food:Restaurant C 0") << c.name;
    }
}

TEST_F(BudgetLinesTest, SubCategoryWithoutMainLineAddsBoth)
{
    // The new main line starts with the amount and direction of its first sub-category.
    EXPECT_TRUE(AddBudgetCategory(base_, "Courant", "Food:Groceries", -100_units, "D"));
    EXPECT_EQ(Budget("Courant"), "Food D -100|Food:Groceries D -100");
}

TEST_F(BudgetLinesTest, SubCategorySortedAfterAnotherMainStillUpdatesItsMain)
{
    // "Food 2" sorts between Food and Food:Restaurant because a space comes before a colon. Code
    // that took the neighbouring row for the main line or for the sub-category would go wrong
    // here.
    Lines("Courant", {{"Food", -50_units, "D"}, {"Food 2", -7_units, "D"}, {"Food:Restaurant", -50_units, "D"}});
    EXPECT_TRUE(BudgetHasSubLines(base_, "Courant", "Food"));
    EXPECT_FALSE(BudgetHasSubLines(base_, "Courant", "Food 2"));
    // Food moves by the difference, -50 + 50 - 60 = -60, and the deletion below brings it to 0.
    EXPECT_TRUE(ModifyBudgetLine(base_, "Courant", "Food:Restaurant", -60_units, "D"));
    EXPECT_EQ(Budget("Courant"), "Food D -60|Food 2 D -7|Food:Restaurant D -60");
    EXPECT_TRUE(DeleteBudgetSubLine(base_, "Courant", "Food:Restaurant"));
    EXPECT_EQ(Budget("Courant"), "Food D 0|Food 2 D -7");
}

TEST_F(BudgetLinesTest, WildcardsAndApostrophesInNames)
{
    // Underscore and percent are wildcards in an SQL LIKE: an unescaped pattern "F_od:%" would
    // also match Food:x, and the deletion below would take it along.
    Lines(Utf8("L'épargne"), {{"F_od", -5_units, "D"}, {"F_od:It's", -5_units, "D"}, {"Food:x", -3_units, "D"}, {"F%", -1_units, "D"}});
    // Every name here begins with F, yet none begins with "F:", so F has no sub-category.
    EXPECT_FALSE(BudgetHasSubLines(base_, Utf8("L'épargne"), "F"));
    EXPECT_TRUE(FindBudgetLine(base_, Utf8("L'épargne"), "F_od:It's").has_value());
    EXPECT_TRUE(DeleteBudgetGroup(base_, Utf8("L'épargne"), "F_od"));
    EXPECT_EQ(Budget(Utf8("L'épargne")), "F% D -1|Food:x D -3");
}

TEST_F(BudgetLinesTest, FailureBetweenTheStatementsOfAnAddLeavesTheLines)
{
    Lines("Courant", ExampleBudget());
    const wxString before = Budget("Courant");
    // The second statement of each add fails.
    base_.ExecuteUpdate("CREATE TRIGGER FailUpdate BEFORE UPDATE ON Budget BEGIN SELECT RAISE(ABORT, 'injected'); END");
    const BaseOutcome refused = AddBudgetCategory(base_, "Courant", "Food:Groceries", -100_units, "D");
    EXPECT_FALSE(refused);
    // The first line is the program's wording for a broken constraint; the second is the text the
    // trigger raised.
    EXPECT_EQ(refused.Failure(), "The change breaks a rule of the base.\ninjected");
    EXPECT_EQ(Budget("Courant"), before);
    // The trigger is still in place, so these two fail as well. The deletion has to update Car's
    // total, and its removed row must come back when that update is refused.
    EXPECT_FALSE(ModifyBudgetLine(base_, "Courant", "Car:Fuel", -10_units, "D"));
    EXPECT_FALSE(DeleteBudgetSubLine(base_, "Courant", "Car:Fuel"));
    EXPECT_EQ(Budget("Courant"), before);
    // Home has no main line yet, so this add inserts two rows. The trigger refuses only the name
    // with a colon; a Home line left alone would show in the comparison below.
    base_.ExecuteUpdate("CREATE TRIGGER FailSubInsert BEFORE INSERT ON Budget WHEN NEW.Categorie LIKE '%:%' "
                        "BEGIN SELECT RAISE(ABORT, 'injected'); END");
    EXPECT_FALSE(AddBudgetCategory(base_, "Courant", "Home:Rent", -100_units, "D"));
    EXPECT_EQ(Budget("Courant"), before);
}

TEST(BudgetAmountText, WholeUnitsUpToTheIntLimit)
{
    // Signs are refused, even in "-0", because the direction is given apart from the amount.
    // Decimals pass only when they are zero, an empty text counts as 0, and 2147483647 is the
    // largest value taken. When both marks appear, the last one is the decimal mark, so "1.250,00"
    // and "1,250.00" read the same under either setting.
    const struct {
        const char* text;
        std::optional<Money> value;
    } cases[] = {{"-5", std::nullopt},   {"+5", std::nullopt},         {" 5", 5_units},
                 {"5,00", 5_units},            {"5,50", std::nullopt},       {"1e3", std::nullopt},
                 {"2147483648", std::nullopt}, {"99999999999", std::nullopt}, {"0", 0_units},
                 {"2147483647", 2147483647_units},   {"", 0_units},                 {"0042", 42_units},
                 {"-0", std::nullopt},   {"1 250", 1250_units},              {"1,250.00", 1250_units},
                 {"1.250,00", 1250_units},     {"12..5", std::nullopt}};
    for (const auto& c : cases) {
        EXPECT_EQ(ParseBudgetAmount(c.text, true), c.value) << c.text;
        EXPECT_EQ(ParseBudgetAmount(c.text, false), c.value) << c.text;
    }
    // One mark before three digits: a third decimal under the comma, thousands under the point.
    wxString why;
    // The flag says that the comma is the decimal mark. A refusal must also fill in the reason
    // when the caller passes a string for it.
    EXPECT_EQ(ParseBudgetAmount("1,250", true, &why), std::nullopt);
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(ParseBudgetAmount("1,250", false), 1250_units);
    EXPECT_EQ(ParseBudgetAmount("1.250", true), 1250_units);
}

TEST(BudgetTotals, MainLinesOnlyByDirection)
{
    // Expenditure is 80 + 163 = 243, given as a positive amount. Adding the sub-categories would
    // count 80 and 40 twice and give 363.
    const BudgetTotals totals = TotalsOf(ExampleBudget());
    EXPECT_EQ(totals.expenditure, 243_units);
    EXPECT_EQ(totals.receipt, 2500_units);
}

TEST_F(BudgetLinesTest, AddedExpenditureRaisesTheTotalByItsAmount)
{
    Lines("Courant", ExampleBudget());
    // The totals read main lines only, so the 100 reaches them through Food's updated line: 243 +
    // 100 = 343.
    ASSERT_TRUE(AddBudgetCategory(base_, "Courant", "Food:Groceries", -100_units, "D"));
    const BudgetTotals totals = TotalsOf(ReadBudgetLines(base_, "Courant"));
    EXPECT_EQ(totals.expenditure, 343_units); // Car 80 + Food 263
    EXPECT_EQ(totals.receipt, 2500_units);
}

} // namespace
