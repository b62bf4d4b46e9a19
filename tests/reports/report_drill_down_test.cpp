// The list behind a report amount: its period, its heading, and rows that add up to the amount
// clicked, whatever the names hold.
#include <gtest/gtest.h>

#include <vector>

#include <wx/wxsqlite3.h>

#include "reports/report_builder.h"
#include "reports/report_drill_down.h"
#include "reports/report_table_layout.h"
#include "store/text_dates.h"
#include "view/annual_fixture.h"

namespace {

// Checks that the list opened from a report amount covers the right dates, carries the right
// heading and sums to that amount. The fixture seeds an annual base, Build turns it into a
// ReportState, BuildReportDrillDown turns a row and a slot of that state into a query, and List
// runs the query and totals its rows. Slots 1 to 12 are calendar months whatever month the
// exercise starts in, so March is slot 3 in a July-June exercise, and slot 0 is the whole
// exercise. Rows a test adds must be in the base before its Build, since the state holds the
// amounts read at that moment.
FixtureMovement MovementRow(const wxString& account, const char* date, const char* debitCredit, long long amount,
                  const wxString& thirdParty, const wxString& category)
{
    FixtureMovement m;
    m.account = account;
    m.operationDate = date;
    m.debitCredit = debitCredit;
    m.amount = amount;
    m.thirdParty = thirdParty;
    m.category = category;
    return m;
}

// Totals of one list, kept both ways because the reports differ: a category cell holds one signed
// amount, a third-party month holds a debit and a credit side by side.
struct Listed {
    int rows = 0;
    int64_t signedSum = 0; // credits positive
    // Both sides are sums of amounts as stored, so a debit of 250 adds 250 here and -250 to
    // signedSum.
    int64_t debits = 0;
    int64_t credits = 0;
};

// Runs the drill-down's own statement against the base, so the sums come from the rows a user
// would see and not from the report's figures.
Listed List(wxSQLite3Database& db, const ReportDrillDown& drill)
{
    Listed listed;
    wxSQLite3Statement statement = PrepareDrillDown(db, drill);
    wxSQLite3ResultSet rows = statement.ExecuteQuery();
    while (rows.NextRow()) {
        ++listed.rows;
        const int64_t amount = rows.GetInt64("Montant").GetValue();
        // The stored amount carries no sign; the direction is in DebitCredit, and whatever is not
        // "D" counts as a credit.
        const bool debit = rows.GetAsString("DebitCredit") == "D";
        listed.signedSum += debit ? -amount : amount;
        (debit ? listed.debits : listed.credits) += amount;
    }
    return listed;
}

class ReportDrillDownTest : public AnnualBaseTest {
protected:
    // The base class opens base_, so its SetUp has to run before the table is altered and the
    // movements inserted.
    void SetUp() override
    {
        AnnualBaseTest::SetUp();
        // The budget rows inserted by ListsAddUpToTheirAmountsInEveryMode name a Compte column,
        // which the fixture's Budget table lacks; without it that INSERT would fail.
        base_.ExecuteUpdate("ALTER TABLE Budget ADD COLUMN 'Compte' TEXT DEFAULT ''");
        // This row and the next share date, account, party and category with ordinary March rows
        // and differ by nature or instrument. Neither may be listed: the March list of Food is
        // expected to hold three rows summing to 217, which a 7000 debit or an 800 credit would
        // upset.
        FixtureMovement global = MovementRow("Courant", "2025-03-04", "D", 7000, "Baker", "Food");
        global.nature = "Global";
        FixtureMovement valuation = MovementRow("Courant", "2025-03-04", "C", 800, "Baker", "Food");
        valuation.instrument = "Update value";
        InsertMovements(base_, {
                                   MovementRow("Courant", "2024-09-05", "D", 1000, "Baker", "Food"),
                                   MovementRow("Courant", "2025-03-02", "C", 500, "Baker", "Food"),
                                   MovementRow("Courant", "2025-03-03", "D", 250, "Bistro", "Food:Restaurant"),
                                   MovementRow("Courant", "2025-03-09", "D", 4000, "Grocer", "Foodstuff"),
                                   MovementRow("Courant", "2025-03-10", "D", 125, "O'Brien", "Chez l'ami"),
                                   MovementRow("Courant", "2025-03-11", "D", 75, "O'Brien", "Chez l'ami:Vin"),
                                   MovementRow("Livret", "2025-03-12", "D", 33, "O'Brien", "Food"),
                                   MovementRow("Courant", "2025-03-13", "D", 900, "Bank", "Account to account transfer"),
                                   MovementRow("Courant", "2024-07-10", "C", 9000, "Employer", "Salary"),
                                   MovementRow("Courant", "2025-07-01", "D", 1, "Baker", "Food"), // after the exercise
                                   global,
                                   valuation,
                               });
    }

    // Builds the July 2024 to June 2025 exercise. The two report kinds exclude each other, so
    // byCategory is set as the opposite of byThirdParty; an empty choice keeps all accounts.
    ReportState Build(bool byThirdParty, const ReportChoice& choice = {}, bool budget = false)
    {
        ReportState state;
        state.byThirdParty = byThirdParty;
        state.byCategory = !byThirdParty;
        state.budgetMode = budget;
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a function that returns a state.
        EXPECT_EQ(BuildReport(state, base_, choice, 7, 6, 2024, 2025).outcome, ReportBuildOutcome::Built);
        return state;
    }

    // Every amount the table shows, month cells and exercise column, against its list.
    void ExpectEveryListAddsUp(const ReportState& state, const char* what)
    {
        // Counts the lists compared, so that a report without rows or amounts fails at the end
        // instead of passing with nothing checked.
        int lists = 0;
        for (int row = 0; row < state.categories.rowCount; ++row) {
            for (int slot = 0; slot <= 12; ++slot) {
                // Months without an amount are skipped, but the exercise column is checked for
                // each row, even where its sum is zero.
                if (slot != 0 && !ReportCellHasAmount(state, row, slot))
                    continue;
                const auto drill = BuildReportDrillDown(state, row, slot, "2026");
                // The last row of a third-party report is its Totals, which belongs to no single
                // party and so must offer no list.
                if (state.byThirdParty && row == state.categories.rowCount - 1) {
                    EXPECT_FALSE(drill.has_value()) << what;
                    continue;
                }
                // A fatal failure leaves this helper but not the test that called it, so the modes
                // after it are still checked.
                ASSERT_TRUE(drill.has_value()) << what;
                const Listed listed = List(base_, *drill);
                const wxString at = wxString::Format("%s: %s, slot %d", what, drill->rowName, slot);
                if (state.byThirdParty) {
                    EXPECT_EQ(Money(listed.debits), state.parties.debitAmounts[slot][row]) << at;
                    EXPECT_EQ(Money(listed.credits), state.parties.creditAmounts[slot][row]) << at;
                } else if (slot == 0) {
                    // Row numbers follow the rows shown, while rowLabels keeps the detailed ones.
                    // With Food, Food:Restaurant and Salary, hiding sub-categories makes Salary
                    // row 1 although its label stays at index 2, so the exercise amount is found
                    // by name.
                    const int t = state.categories.rowLabels.Index(drill->rowName);
                    // Index gives -1 for a missing name; stopping here keeps it from being used as
                    // a subscript below.
                    ASSERT_NE(t, wxNOT_FOUND) << at;
                    EXPECT_EQ(Money(listed.signedSum), state.categories.rowAmounts[0][t]) << at;
                } else {
                    // Month amounts are indexed by shown row, so the array has to match the
                    // current level of details.
                    const auto& amounts = state.showSubcategories ? state.categories.rowAmounts : state.categories.mainCategoryAmounts;
                    EXPECT_EQ(Money(listed.signedSum), amounts[slot][row]) << at;
                }
                ++lists;
            }
        }
        EXPECT_GT(lists, 0) << what;
    }
};

// In a July-June exercise slots 7 to 12 fall in the first year and 1 to 6 in the second: September
// is 2024, March is 2025. June has no movement in the fixture, yet its drill-down still exists
// with a full period.
TEST_F(ReportDrillDownTest, PeriodsOfAFiscalAndOfAPastCalendarExercise)
{
    const ReportState fiscal = Build(false);
    struct Case {
        int slot;
        const char* start;
        const char* end;
        // For a month this is the year it falls in; for slot 0 it is the text handed to
        // BuildReportDrillDown, here "2026".
        const char* year;
        const char* month;
    };
    const Case cases[] = {
        {3, "2025-03-01", "2025-03-31", "2025", "March"},
        {9, "2024-09-01", "2024-09-30", "2024", "September"},
        {6, "2025-06-01", "2025-06-30", "2025", "June"},
        {7, "2024-07-01", "2024-07-31", "2024", "July"},
        {0, "2024-07-01", "2025-06-30", "2026", "July-June"}, // the exercise named by its own months
    };
    for (const Case& c : cases) {
        const auto drill = BuildReportDrillDown(fiscal, 0, c.slot, "2026");
        ASSERT_TRUE(drill.has_value());
        EXPECT_EQ(StoredDate(*drill->period.first), c.start) << c.slot;
        EXPECT_EQ(StoredDate(*drill->period.last), c.end) << c.slot;
        EXPECT_EQ(drill->yearText, c.year) << c.slot;
        EXPECT_EQ(drill->monthName, c.month) << c.slot;
    }

    // A calendar exercise of an earlier year over the same base: all months fall in 2023, and the
    // 2024 and 2025 movements must stay out, which leaves the single debit of 10.
    ReportState past;
    past.byCategory = true;
    InsertMovements(base_, {MovementRow("Courant", "2023-03-15", "D", 10, "Baker", "Food")});
    ASSERT_EQ(BuildReport(past, base_, {}, 1, 12, 2023, 2023).outcome, ReportBuildOutcome::Built);
    const int food = past.categories.rowLabels.Index("Food");
    const auto march = BuildReportDrillDown(past, food, 3, "2026");
    ASSERT_TRUE(march.has_value());
    EXPECT_EQ(StoredDate(*march->period.first), "2023-03-01");
    EXPECT_EQ(StoredDate(*march->period.last), "2023-03-31");
    EXPECT_EQ(List(base_, *march).signedSum, -10);
    const auto year = BuildReportDrillDown(past, 0, 0, "2026");
    EXPECT_EQ(StoredDate(*year->period.first), "2023-01-01");
    EXPECT_EQ(StoredDate(*year->period.last), "2023-12-31");
    // rowCount is one past the last row, so there is nothing to open.
    EXPECT_FALSE(BuildReportDrillDown(past, past.categories.rowCount, 3, "2026").has_value());
}

TEST_F(ReportDrillDownTest, ListsAddUpToTheirAmountsInEveryMode)
{
    // Food beside Foodstuff, apostrophes in a category and in a third party.
    ExpectEveryListAddsUp(Build(false), "all accounts");
    // ToggleReportDetails changes the state in place, so the comparison then reads
    // mainCategoryAmounts.
    ReportState mains = Build(false);
    ToggleReportDetails(mains);
    ExpectEveryListAddsUp(mains, "main categories");
    ExpectEveryListAddsUp(Build(true), "third parties");

    ReportChoice oneAccount;
    oneAccount.accounts = SelectOne("Courant");
    ExpectEveryListAddsUp(Build(false, oneAccount), "one account");
    ReportChoice accountGroup;
    accountGroup.accounts.kind = ReportSelection::Kind::Group;
    accountGroup.accounts.name = "Both";
    for (const char* account : {"Courant", "Livret"})
        accountGroup.accounts.members.push_back(account);
    ExpectEveryListAddsUp(Build(true, accountGroup), "group of accounts");

    ReportChoice oneCategory;
    oneCategory.categories = SelectCategory("Food");
    ExpectEveryListAddsUp(Build(false, oneCategory), "one category");
    ReportChoice categoryGroup;
    categoryGroup.categories.kind = ReportSelection::Kind::Group;
    categoryGroup.categories.name = "Meals";
    // The group holds Food with its sub-category, but "Chez l'ami" without "Chez l'ami:Vin".
    // Report and list must settle such a case alike, or their sums part.
    for (const char* category : {"Chez l'ami", "Food", "Food:Restaurant"})
        categoryGroup.categories.members.push_back(category);
    ExpectEveryListAddsUp(Build(false, categoryGroup), "group of categories");
    ReportChoice party;
    party.thirdParties = SelectOne("O'Brien");
    ExpectEveryListAddsUp(Build(true, party), "one third party");

    // Inserted before the budget report is built. Car:Fuel has a budget line and no movement
    // behind it.
    base_.ExecuteUpdate("INSERT INTO Budget (Categorie, Montant, DebitCredit, Compte) VALUES "
                        "('Food', -300, 'D', 'Courant'), ('Food:Restaurant', -50, 'D', 'Courant'), "
                        "('Salary', 250, 'C', 'Courant'), ('Car:Fuel', -20, 'D', 'Courant')");
    ExpectEveryListAddsUp(Build(false, oneAccount, true), "budget");
}

// Food takes in "Food:Restaurant" but must stop at the colon: matching on the bare prefix would
// add the 4000 of Foodstuff and turn 217 into -3783.
TEST_F(ReportDrillDownTest, FoodListsItsSubCategoriesButNotFoodstuff)
{
    const ReportState state = Build(false);
    const int food = state.categories.rowLabels.Index("Food");
    const auto march = BuildReportDrillDown(state, food, 3, "2026");
    ASSERT_TRUE(march.has_value());
    const Listed listed = List(base_, *march);
    // 500 credit, 250 on Food:Restaurant, 33 from the other account; not Foodstuff's 4000.
    EXPECT_EQ(listed.rows, 3);
    EXPECT_EQ(listed.signedSum, 500 - 250 - 33);
    EXPECT_TRUE(DrillDownHasRows(base_, *march));
    // The values are bound, never written into the statement.
    const int ami = state.categories.rowLabels.Index("Chez l'ami");
    const auto quoted = BuildReportDrillDown(state, ami, 3, "2026");
    EXPECT_FALSE(quoted->sql.Contains("ami"));
    // The 125 of "Chez l'ami" and the 75 of its sub-category Vin, both debits.
    EXPECT_EQ(List(base_, *quoted).signedSum, -200);
    // A month with nothing behind it finds no row.
    EXPECT_FALSE(DrillDownHasRows(base_, *BuildReportDrillDown(state, food, 5, "2026")));
}

TEST_F(ReportDrillDownTest, HeadingNamesTheRowTheMonthAndTheAccounts)
{
    const ReportState all = Build(false);
    const auto food = BuildReportDrillDown(all, all.categories.rowLabels.Index("Food"), 3, "2026");
    EXPECT_EQ(food->modeTitle, "Details by category");
    // In the template $ stands for the month and ? for the accounts: "during $ ?" becomes "during
    // March for all accounts", or "during July-June" for the exercise column.
    EXPECT_EQ(food->headerTemplate, "Transactions for 'Food' during $ ?");
    EXPECT_EQ(food->heading, "Transactions for 'Food' during March for all accounts");
    const auto year = BuildReportDrillDown(all, all.categories.rowLabels.Index("Salary"), 0, "2026");
    EXPECT_EQ(year->heading, "Transactions for 'Salary' during July-June for all accounts");

    ReportChoice oneAccount;
    oneAccount.accounts = SelectOne("Courant");
    const ReportState one = Build(true, oneAccount);
    const auto party = BuildReportDrillDown(one, one.parties.thirdParties.Index("O'Brien"), 3, "2026");
    EXPECT_EQ(party->modeTitle, "Details by third-party");
    EXPECT_EQ(party->heading, "Transactions for 'O'Brien' during March for account 'Courant'");
    EXPECT_EQ(party->accountLabel, "Courant");

    // Marks inside a name stay as written.
    InsertMovements(base_, {MovementRow("Courant", "2025-03-20", "D", 5, "Tipper", "Tips? $5")});
    // A new state is needed, as the one built at the start has no row for the category just
    // inserted.
    const ReportState marks = Build(false);
    EXPECT_EQ(BuildReportDrillDown(marks, marks.categories.rowLabels.Index("Tips? $5"), 3, "2026")->heading,
              "Transactions for 'Tips? $5' during March for all accounts");
}

} // namespace
