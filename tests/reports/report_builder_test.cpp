// Report figures built from small annual bases: rows, month slots, totals, exclusions, budgets,
// groups, and names that would break a pasted query.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include <wx/init.h>
#include <wx/translation.h>

#include "app/interface_language.h"
#include "reports/report_builder.h"
#include "support/values.h"
#include "view/annual_fixture.h"

namespace {

// Arguments run account, ISO date, "D" or "C", amount in cents, third party, category. The amount
// is given without a sign, since the debit flag carries it: a "D" of 1234 comes out as -1234 in
// the report by category. The nature and the instrument keep the fixture's defaults, so a test
// that needs them sets them on the returned movement.
FixtureMovement M(const wxString& account, const char* date, const char* debitCredit, long long amount,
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

// Copied into a vector so that one EXPECT_EQ against a braced list checks the labels, their number
// and their order together.
std::vector<wxString> Labels(const wxArrayString& list)
{
    return std::vector<wxString>(list.begin(), list.end());
}

// googletest makes a new fixture object for each TEST_F, so the base and the report state start
// afresh each time. Within one test the state is shared by successive calls, and a test that wants
// a second, unrelated report declares a ReportState of its own.
class ReportBuilderTest : public AnnualBaseTest {
protected:
    void SetUp() override
    {
        AnnualBaseTest::SetUp();
        // AddBudget's INSERT names this column, so it has to be there before a test adds a budget
        // line. The parent SetUp comes first because base_ is used here.
        base_.ExecuteUpdate("ALTER TABLE Budget ADD COLUMN 'Compte' TEXT DEFAULT ''");
    }

    // Builds into the shared state: options such as byCategory, budgetMode and today must be set
    // on it before the call, and the figures are read from it afterwards. The default period is
    // January to December 2026.
    ReportBuildResult Build(const ReportChoice& choice, int startMonth = 1, int endMonth = 12, int startYear = 2026,
                            int endYear = 2026)
    {
        return BuildReport(state, base_, choice, startMonth, endMonth, startYear, endYear);
    }
    // Turns its flag on and leaves the other options of the state as they were.
    ReportBuildResult ByCategory(const ReportChoice& choice = {})
    {
        state.byCategory = true;
        return Build(choice);
    }
    ReportBuildResult ByThirdParty(const ReportChoice& choice = {})
    {
        state.byThirdParty = true;
        return Build(choice);
    }

    // Index gives wxNOT_FOUND, which is -1, for a label the report does not show; Amount relies on
    // that to spot a missing row.
    int Row(const wxString& label) const { return state.categories.rowLabels.Index(label); }
    // Slot 0 holds the whole exercise and slots 1 to 12 the calendar months, whatever month the
    // exercise starts in. The amounts are indexed by slot first, then by row. A missing label
    // fails the test without stopping it, and the zero returned keeps -1 from being used as an
    // index; so an expected amount of zero still fails when its row is absent.
    Money Amount(const wxString& label, int slot) const
    {
        const int row = Row(label);
        EXPECT_GE(row, 0) << label;
        return row < 0 ? Money() : state.categories.rowAmounts[slot][row];
    }

    // The amount is in whole units, unlike the cents of a movement: -500 here is read back as
    // -500_units. The placeholders follow the column list, which is not the order of this
    // function's parameters, and they count from 1. Binding lets a name hold a quote, and
    // wxLongLong carries the 64-bit amount the overflow test needs.
    void AddBudget(const wxString& account, const wxString& category, long long amount, const char* debitCredit)
    {
        wxSQLite3Statement insert =
            base_.PrepareStatement("INSERT INTO Budget (Categorie, Montant, DebitCredit, Compte) VALUES (?,?,?,?)");
        insert.Bind(1, category);
        insert.Bind(2, wxLongLong(amount));
        insert.Bind(3, debitCredit);
        insert.Bind(4, account);
        insert.ExecuteUpdate();
    }

    ReportState state;
};

// Column 0 is the exercise total, and the columns after it list calendar months in the order of
// the exercise. From September to August, column 1 reads slot 9 and column 5 reads slot 1,
// January. The amounts stay filed by calendar month; only this map turns with the start month.
TEST(ReportColumns, ExerciseMonthsMapColumnsToSlots)
{
    struct Case {
        int startMonth, endMonth, startYear, endYear;
        std::vector<int> columns;
        int monthColumns;
    };
    const Case cases[] = {
        {1, 12, 2026, 2026, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 12},
        {9, 8, 2025, 2026, {0, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6, 7, 8}, 12},
        {4, 3, 2025, 2026, {0, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3}, 12},
    };
    for (const Case& c : cases) {
        // Each case gets a folder and a base of its own. The folder is declared before the base so
        // that the base is destroyed, and its file closed, first.
        TempFolder folder;
        ASSERT_TRUE(CreateAnnualBase(folder.File("Ravelund.db"), [](const wxString& english) { return english; }));
        wxSQLite3Database base;
        base.Open(folder.File("Ravelund.db"));
        // February 2026 falls inside all three exercises, so each case has a movement to report.
        InsertMovements(base, {M("A", "2026-02-01", "C", 100, "T", "Food")});
        ReportState state;
        state.byCategory = true;
        BuildReport(state, base, {}, c.startMonth, c.endMonth, c.startYear, c.endYear);
        EXPECT_EQ(state.exercise.monthOfColumn, c.columns) << c.startMonth;
        EXPECT_EQ(state.exercise.monthColumns, c.monthColumns);
        EXPECT_EQ(state.exercise.monthCount, 12);
    }
}

TEST_F(ReportBuilderTest, SeptemberToAugustExerciseTotalAddsEveryMonth)
{
    // The exercise adds 1000 + 200 - 50 = 1150. The 7 cents of 1 September 2026 share slot 9 with
    // September 2025, so a filter on the month number alone would give 1007 there; the whole date
    // has to decide.
    InsertMovements(base_, {M("A", "2025-09-03", "C", 1000, "T", "Salary"), M("A", "2025-12-31", "C", 200, "T", "Salary"),
                            M("A", "2026-08-31", "D", 50, "T", "Salary"), M("A", "2026-09-01", "C", 7, "T", "Salary")});
    state.byCategory = true;
    ASSERT_EQ(Build({}, 9, 8, 2025, 2026).outcome, ReportBuildOutcome::Built);
    EXPECT_EQ(Amount("Salary", 9), 1000_cents);
    EXPECT_EQ(Amount("Salary", 12), 200_cents);
    EXPECT_EQ(Amount("Salary", 8), -50_cents);
    EXPECT_EQ(Amount("Salary", 0), 1150_cents); // the September after the exercise is outside it
    EXPECT_EQ(state.categories.columnTotals[0], 1150_cents);
    EXPECT_EQ(state.categories.columnTotals[9], 1000_cents);
}

// A base an older program wrote may hold amounts past what a field takes. Rows as large as a field
// takes add up exactly; two past half the 64 bits of cents fail the report with the refusal's message
// wherever they meet: a row over the months, a month's column, a parent row, the third parties'
// totals, a budget line's units.
TEST_F(ReportBuilderTest, SumsPastWhatTheBooksHoldFailTheReport)
{
    // A signed 64-bit integer reaches about 9.22 x 10^18. One amount of 5 x 10^18 cents fits,
    // while two of the same sign make 10^19 and do not. Each refused case of movements therefore
    // stores amounts that are valid singly and fail only when added.
    const long long half = INT64_C(5000000000000000000);
    const struct {
        const char* what;
        std::vector<FixtureMovement> movements;
        bool byThirdParty, budget;
        std::optional<Money> total; // none: refused
    } cases[] = {
        {"the largest amounts a field takes",
         {M("A", "2026-01-05", "C", kLargestAmountCents, "T", "Salary"),
          M("A", "2026-02-05", "C", kLargestAmountCents, "T", "Salary")},
         false, false, Money(kLargestAmountCents).Times(2)},
        {"a row over two months",
         {M("A", "2026-01-05", "C", half, "T", "Salary"), M("A", "2026-02-05", "C", half, "T", "Salary")},
         false, false, std::nullopt},
        {"a month's column", {M("A", "2026-01-05", "D", half, "T", "Food"), M("A", "2026-01-06", "D", half, "T", "Rent")},
         false, false, std::nullopt},
        {"a parent row",
         {M("A", "2026-01-05", "C", half, "T", "Food:Bread"), M("A", "2026-01-06", "C", half, "T", "Food:Wine")},
         false, false, std::nullopt},
        {"the third parties' debits",
         {M("A", "2026-01-05", "D", half, "Baker", "Food"), M("A", "2026-01-06", "D", half, "Grocer", "Food")},
         true, false, std::nullopt},
        {"a budget line's units", {M("A", "2026-01-05", "D", 100, "T", "Food")}, false, true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one fixture, so both tables are emptied and the state is replaced before
        // each; otherwise the amounts of one case would add to the next, and hasData could be left
        // over from a report that succeeded.
        base_.ExecuteUpdate("DELETE FROM Mouvements");
        base_.ExecuteUpdate("DELETE FROM Budget");
        InsertMovements(base_, c.movements);
        // Here the movement is a harmless 100 cents and the budget line is what overflows: 10^17
        // units times 100 make 10^19 cents.
        if (c.budget)
            AddBudget("A", "Food", -INT64_C(100000000000000000), "D");
        state = ReportState();
        state.byThirdParty = c.byThirdParty;
        state.byCategory = !c.byThirdParty;
        state.budgetMode = c.budget;
        ReportChoice choice;
        if (c.budget)
            choice.accounts = SelectOne("A");
        const ReportBuildResult result = Build(choice);
        if (c.total) {
            ASSERT_EQ(result.outcome, ReportBuildOutcome::Built) << result.error;
            EXPECT_EQ(state.categories.columnTotals[0], *c.total);
            continue;
        }
        EXPECT_EQ(result.outcome, ReportBuildOutcome::Failed);
        // The expected text is taken from the exception itself, so rewording its message does not
        // break the test, as long as the report passes it on unchanged.
        EXPECT_EQ(result.error, wxString::FromUTF8(MoneyOverflow().what()));
        EXPECT_FALSE(state.hasData);
    }
}

TEST_F(ReportBuilderTest, SubCategoryFillsItsRowItsParentAndCountsOnceInTotals)
{
    // March's Food row takes its own 500 and the 1234 of its sub-category, 1734 in all. The
    // month's total must be that same 1734: adding the sub-category's row as well would give 2968.
    // Over the year the main rows make -1734 - 300 + 250 = -1784.
    InsertMovements(base_, {M("A", "2026-03-10", "D", 1234, "Bistro", "Food:Restaurant"),
                            M("A", "2026-03-11", "D", 500, "Market", "Food"),
                            M("A", "2026-04-01", "D", 300, "Garage", "Car:Fuel"),
                            M("A", "2026-05-01", "X", 250, "Mystery", "Gift")});
    ASSERT_EQ(ByCategory().outcome, ReportBuildOutcome::Built);
    EXPECT_EQ(Labels(state.categories.rowLabels),
              (std::vector<wxString>{"Car", "Car:Fuel", "Food", "Food:Restaurant", "Gift"}));
    EXPECT_EQ(Labels(state.categories.mainCategories), (std::vector<wxString>{"Car", "Food", "Gift"}));
    EXPECT_EQ(Amount("Food:Restaurant", 3), -1234_cents);
    EXPECT_EQ(Amount("Food", 3), -1734_cents);
    EXPECT_EQ(state.categories.mainCategoryAmounts[3][state.categories.mainCategories.Index("Food")], -1734_cents);
    EXPECT_EQ(state.categories.columnTotals[3], -1734_cents);
    // A parent that only its sub-category fills.
    EXPECT_EQ(Amount("Car", 4), -300_cents);
    // Neither 'D' nor 'C' counts as a credit.
    EXPECT_EQ(Amount("Gift", 5), 250_cents);
    EXPECT_EQ(state.categories.columnTotals[0], -1734_cents - 300_cents + 250_cents);
    EXPECT_EQ(state.categories.rowCount, 5);
    EXPECT_EQ(state.exercise.columnCount, 12);
    // The marks hold one entry for each of the five rows.
    ASSERT_EQ(state.table.cellMarks[0].size(), 5u);
}

TEST_F(ReportBuilderTest, DebitIsNegativeByCategoryAndPositiveInTheDebitMatrix)
{
    // The same movements feed both reports. By category, one signed amount stands in each cell; by
    // third party, debits and credits lie in two matrices, both positive, so Baker's June shows
    // 1234 and 99 side by side instead of a net figure.
    InsertMovements(base_, {M("A", "2026-06-15", "D", 1234, "Baker", "Food"), M("A", "2026-06-16", "C", 99, "Baker", "Refund"),
                            M("A", "2026-01-02", "C", 5000, "Employer", "Salary")});
    ASSERT_EQ(ByCategory().outcome, ReportBuildOutcome::Built);
    EXPECT_EQ(Amount("Food", 6), -1234_cents);

    ReportState byParty;
    byParty.byThirdParty = true;
    // The height is set before the build because the label offset checked at the end is derived
    // from it.
    byParty.table.rowHeight = 21;
    ASSERT_EQ(BuildReport(byParty, base_, {}, 1, 12, 2026, 2026).outcome, ReportBuildOutcome::Built);
    // The positions in this list are the row indexes used below: 0 is Baker, 1 Employer and 2 the
    // Totals label. Totals counts as a row, hence a rowCount of 3, but its sums are kept in
    // creditTotals and debitTotals.
    EXPECT_EQ(Labels(byParty.parties.thirdParties), (std::vector<wxString>{"Baker", "Employer", "Totals"}));
    EXPECT_EQ(byParty.parties.debitAmounts[6][0], 1234_cents);
    EXPECT_EQ(byParty.parties.creditAmounts[6][0], 99_cents);
    EXPECT_EQ(byParty.parties.debitAmounts[0][0], 1234_cents);
    EXPECT_EQ(byParty.parties.creditAmounts[0][1], 5000_cents);
    EXPECT_EQ(byParty.parties.debitAmounts[0][2], 0_cents); // the Totals row stays empty
    EXPECT_EQ(byParty.parties.creditTotals[0], 5099_cents);
    EXPECT_EQ(byParty.parties.debitTotals[6], 1234_cents);
    // Twelve months of two cells each, one for the debit and one for the credit.
    EXPECT_EQ(byParty.exercise.columnCount, 24);
    EXPECT_EQ(byParty.exercise.cellsPerMonth, 2);
    EXPECT_EQ(byParty.categories.rowCount, 3);
    EXPECT_EQ(byParty.table.thirdPartyLabelOffset, 21);
}

TEST_F(ReportBuilderTest, SummaryAndValuationRowsAndOtherDatesAreLeftOut)
{
    // Both movements are dated inside the year and are told apart only by their nature or
    // instrument. Were they counted, Food would come to -900 + 700 - 10 = -210 instead of -10. The
    // debit of 31 December 2025 checks the other limit, one day before the exercise opens.
    FixtureMovement global = M("A", "2026-02-01", "D", 900, "Shop", "Food");
    global.nature = "Global";
    FixtureMovement valuation = M("A", "2026-02-01", "C", 700, "Shop", "Food");
    valuation.instrument = "Update value";
    InsertMovements(base_, {global, valuation, M("A", "2025-12-31", "D", 5, "Shop", "Food"),
                            M("A", "2026-02-02", "D", 10, "Shop", "Food"), M("A", "2025-05-01", "D", 5, "Shop", "Old")});
    ASSERT_EQ(ByCategory().outcome, ReportBuildOutcome::Built);
    EXPECT_EQ(Amount("Food", 0), -10_cents);
    // A category of the account used in another year only still has its row, of zeros.
    EXPECT_EQ(Labels(state.categories.rowLabels), (std::vector<wxString>{"Food", "Old"}));
    EXPECT_EQ(Amount("Old", 0), 0_cents);
    EXPECT_EQ(state.categories.columnTotals[0], -10_cents);
}

TEST_F(ReportBuilderTest, BookkeepingCategoriesLeftOutOfTheAllCategoriesAndThirdPartyReportsOnly)
{
    // The excluded movements are 100 each and Food is 40, so one that slipped through would show
    // both as a row label and in the amounts.
    InsertMovements(base_, {M("A", "2026-02-01", "D", 100, "Bank", "Totals"),
                            M("A", "2026-02-01", "D", 100, "Bank", "Account to account transfer"),
                            M("A", "2026-02-01", "D", 100, "Bank", "Loan management"),
                            M("A", "2026-02-01", "D", 100, "Bank", "Year-end value"),
                            M("A", "2026-02-01", "D", 100, "Bank", "Update value"),
                            M("A", "2026-02-01", "D", 100, "Bank", "Grouped debits"),
                            M("A", "2026-02-01", "D", 40, "Grocer", "Food")});
    ASSERT_EQ(ByCategory().outcome, ReportBuildOutcome::Built);
    EXPECT_EQ(Labels(state.categories.rowLabels), (std::vector<wxString>{"Food"}));

    ReportState byParty;
    byParty.byThirdParty = true;
    ASSERT_EQ(BuildReport(byParty, base_, {}, 1, 12, 2026, 2026).outcome, ReportBuildOutcome::Built);
    // Bank has only bookkeeping movements and so loses its row altogether. The Totals label here
    // is the report's own last row, not the category of that name.
    EXPECT_EQ(Labels(byParty.parties.thirdParties), (std::vector<wxString>{"Grocer", "Totals"}));

    // Naming such a category in the choice lifts the exclusion: its February amount is reported in
    // the first row.
    ReportChoice one;
    one.categories = SelectOne("Loan management");
    ReportState chosen;
    chosen.byCategory = true;
    ASSERT_EQ(BuildReport(chosen, base_, one, 1, 12, 2026, 2026).outcome, ReportBuildOutcome::Built);
    EXPECT_EQ(chosen.categories.rowAmounts[2][0], -100_cents);
}

TEST_F(ReportBuilderTest, FrenchBookkeepingCategoriesAreLeftOutToo)
{
    // wxWidgets must be initialised before the catalogue is loaded. The inner block makes french
    // go out of scope before the translations are dropped, and the initializer goes last.
    wxInitializer initializer;
    {
        const InterfaceLanguage french = SetUpInterfaceLanguage(RAVELUND_PROGRAM_DIR, wxLANGUAGE_FRENCH);
        ASSERT_TRUE(french.catalogueLoaded);
        // The base mixes French names with an English one, and both kinds must be left out while
        // the interface is French: a base may hold names written under another language.
        InsertMovements(base_, {M("A", "2026-02-01", "D", 100, "Banque", "Totaux"),
                                M("A", "2026-02-01", "D", 100, "Banque", Utf8("Valeur en fin d'année")),
                                M("A", "2026-02-01", "D", 100, "Banque", "Year-end value"),
                                M("A", "2026-02-01", "D", 40, "Epicier", "Alimentation")});
        ASSERT_EQ(ByCategory().outcome, ReportBuildOutcome::Built);
        EXPECT_EQ(Labels(state.categories.rowLabels), (std::vector<wxString>{"Alimentation"}));
        // Compared inside the block, while the French catalogue is still the one in use on both
        // sides.
        EXPECT_EQ(state.title, wxGetTranslation("Report by categories"));
    }
    // The translations are global to the process. Dropping them gives later tests the English
    // texts they expect, such as the budget report's title.
    wxTranslations::Set(nullptr);
}

TEST_F(ReportBuilderTest, OneSubCategoryGivesOneRowThatTheTotalsAddUp)
{
    // The 66 cents sit in the main category itself and must stay out when only its sub-category is
    // chosen. No Food row is added either, so the totals have to count the sub-category's row,
    // which they skip when its parent is shown.
    InsertMovements(base_, {M("A", "2026-03-10", "D", 1234, "Bistro", "Food:Restaurant"),
                            M("A", "2026-03-10", "D", 66, "Market", "Food")});
    ReportChoice choice;
    choice.categories = SelectCategory("Food", "Restaurant");
    ASSERT_EQ(ByCategory(choice).outcome, ReportBuildOutcome::Built);
    EXPECT_EQ(Labels(state.categories.rowLabels), (std::vector<wxString>{"Food:Restaurant"}));
    EXPECT_EQ(Amount("Food:Restaurant", 3), -1234_cents);
    EXPECT_EQ(Amount("Food:Restaurant", 0), -1234_cents);
    EXPECT_EQ(state.categories.columnTotals[0], -1234_cents);
    EXPECT_EQ(state.categories.columnTotals[3], -1234_cents);
}

TEST_F(ReportBuilderTest, NoRowsGivesNoData)
{
    // The category exists but has no movement in 2026. A row of zeros appears only beside other
    // figures, as with "Old" above; on its own it makes no report.
    InsertMovements(base_, {M("A", "2025-03-10", "D", 1234, "Bistro", "Food")});
    EXPECT_EQ(ByCategory().outcome, ReportBuildOutcome::NoData);
    EXPECT_FALSE(state.hasData);
    ReportState byParty;
    byParty.byThirdParty = true;
    EXPECT_EQ(BuildReport(byParty, base_, {}, 1, 12, 2026, 2026).outcome, ReportBuildOutcome::NoData);
}

TEST_F(ReportBuilderTest, BaseFailureIsReportedNotShown)
{
    // With the table gone, the query fails inside the build. The failure must come back as an
    // outcome, not as an exception: a general sentence, a line break, then SQLite's own text.
    base_.ExecuteUpdate("DROP TABLE Mouvements");
    const ReportBuildResult result = ByCategory();
    EXPECT_EQ(result.outcome, ReportBuildOutcome::Failed);
    EXPECT_EQ(result.error, "The database reported an error.\nno such table: Mouvements");
    EXPECT_FALSE(state.hasData);
}

TEST_F(ReportBuilderTest, NamesAreMatchedExactlyWhateverTheirCharacters)
{
    // Each name would change a pasted query or a LIKE pattern; each must select itself alone.
    const std::vector<wxString> names = {"O'Brien", "100%", "a_b", "CORSE", "x' OR 1=1 --"};
    std::vector<FixtureMovement> rows;
    for (const wxString& name : names)
        rows.push_back(M(name, "2026-07-01", "D", 10, name, name));
    // These are decoys of one cent. Read as LIKE patterns, "100%" would also take "1000" and "a_b"
    // would take "axb", turning a total of -10 into -11. In a pasted query the quote in "O'Brien"
    // would end the string early, and the last name could select all the movements.
    rows.push_back(M("1000", "2026-07-01", "D", 1, "axb", "axb"));
    rows.push_back(M("CORSICA", "2026-07-01", "D", 1, "CORSICA", "CORSICA"));
    InsertMovements(base_, rows);
    for (const wxString& name : names) {
        ReportChoice choice;
        choice.accounts = SelectOne(name);
        ReportState one;
        one.byCategory = true;
        ASSERT_EQ(BuildReport(one, base_, choice, 1, 12, 2026, 2026).outcome, ReportBuildOutcome::Built) << name;
        EXPECT_EQ(one.categories.columnTotals[0], -10_cents) << name;
        EXPECT_EQ(one.accountsTitle, name);

        // The choice is reset between reports so that the account, third-party and category
        // filters are each tried alone.
        choice = {};
        choice.thirdParties = SelectOne(name);
        ReportState party;
        party.byThirdParty = true;
        ASSERT_EQ(BuildReport(party, base_, choice, 1, 12, 2026, 2026).outcome, ReportBuildOutcome::Built) << name;
        EXPECT_EQ(Labels(party.parties.thirdParties), (std::vector<wxString>{name, "Totals"}));

        choice = {};
        choice.categories = SelectOne(name);
        ReportState category;
        category.byCategory = true;
        ASSERT_EQ(BuildReport(category, base_, choice, 1, 12, 2026, 2026).outcome, ReportBuildOutcome::Built) << name;
        EXPECT_EQ(category.categories.rowAmounts[0][0], -10_cents) << name;
    }
}

TEST_F(ReportBuilderTest, GroupsSelectTheirMembersOnly)
{
    // The amounts are picked so that the sum tells which movement got in. The right answer is 3000
    // + 10 + 1 = 3011; "Family Doe" would make it 3111, the account "Other" 4011, and "O'Haraz1",
    // which an underscore read as a wildcard would match, 53011.
    InsertMovements(base_, {M("Joint", "2026-02-01", "D", 100, "Family Doe", "Food"),
                            M("O'Hara_1", "2026-02-01", "D", 3000, "100% Aunt", "Car"),
                            M("O'Haraz1", "2026-02-01", "D", 50000, "100% Aunt", "Car"),
                            M("Joint", "2026-02-01", "D", 10, "Grandma", "Food:Restaurant"),
                            M("Own", "2026-02-01", "D", 1, "Grandma", "Car"),
                            M("Other", "2026-02-01", "D", 1000, "Grandma", "Food")});
    // Rows as the group editor lists them: a group's name alone, then each member behind that name
    // and a colon.
    const wxArrayString accountRows = [] {
        wxArrayString rows;
        for (const char* row : {"Home", "Home:Joint", "Home:O'Hara_1", "Home:Own", "Other group", "Other group:Other"})
            rows.push_back(row);
        return rows;
    }();
    const wxArrayString partyRows = [] {
        wxArrayString rows;
        for (const char* row : {"Family", "Family:100% Aunt", "Family:Grandma"})
            rows.push_back(row);
        return rows;
    }();
    // The colon already parts the group from its member, so a sub-category is written here with a
    // dot; it comes out as "Food:Restaurant" in the report.
    const wxArrayString categoryRows = [] {
        wxArrayString rows;
        for (const char* row : {"Eating", "Eating:Food.Restaurant", "Eating:Car"})
            rows.push_back(row);
        return rows;
    }();

    ReportChoice choice;
    // SelectGroup returns an empty optional for a group without members; the groups dereferenced
    // here all have some.
    choice.accounts = *SelectGroup(accountRows, "Home", GroupKind::Accounts);
    choice.thirdParties = *SelectGroup(partyRows, "Family", GroupKind::ThirdParties);
    state.byThirdParty = true;
    ASSERT_EQ(Build(choice).outcome, ReportBuildOutcome::Built);
    // "Family Doe" contains the group's name but is not a member.
    EXPECT_EQ(Labels(state.parties.thirdParties), (std::vector<wxString>{"100% Aunt", "Grandma", "Totals"}));
    EXPECT_EQ(state.parties.debitTotals[0], 3011_cents);
    EXPECT_EQ(state.accountsTitle, "Home");

    choice.thirdParties = SelectAll();
    choice.categories = *SelectGroup(categoryRows, "Eating", GroupKind::Categories);
    ReportState byCategory;
    byCategory.byCategory = true;
    ASSERT_EQ(BuildReport(byCategory, base_, choice, 1, 12, 2026, 2026).outcome, ReportBuildOutcome::Built);
    // The group's row comes first, then its members sorted by name. That row already holds both
    // members, 3001 + 10, so the column total takes it alone; adding the rows would give 6022.
    EXPECT_EQ(Labels(byCategory.categories.rowLabels), (std::vector<wxString>{"Eating", "Car", "Food:Restaurant"}));
    EXPECT_EQ(byCategory.categories.rowAmounts[2][0], -3011_cents); // the group's own row
    EXPECT_EQ(byCategory.categories.rowAmounts[2][1], -3001_cents);
    EXPECT_EQ(byCategory.categories.rowAmounts[2][2], -10_cents);
    EXPECT_EQ(byCategory.categories.columnTotals[0], -3011_cents);

    // A group of one member selects that member.
    ReportChoice lonely;
    lonely.accounts = *SelectGroup(accountRows, "Other group", GroupKind::Accounts);
    ReportState one;
    one.byCategory = true;
    ASSERT_EQ(BuildReport(one, base_, lonely, 1, 12, 2026, 2026).outcome, ReportBuildOutcome::Built);
    EXPECT_EQ(Labels(one.categories.rowLabels), (std::vector<wxString>{"Food"}));
    EXPECT_EQ(one.categories.columnTotals[0], -1000_cents);
}

TEST_F(ReportBuilderTest, BudgetLinesAndMargins)
{
    // Two movements test which rows appear. Travel has a budget line only under the other account,
    // so Main's spending on it is not shown, and the 777 booked on the other account must not
    // reach Main's Food.
    InsertMovements(base_, {M("Main", "2026-02-01", "C", 120000, "Boss", "Salary"),
                            M("Main", "2026-02-01", "D", 30000, "Grocer", "Food"),
                            M("Main", "2026-03-01", "D", 4599, "Bistro", "Food:Restaurant"),
                            M("Main", "2026-03-01", "D", 2000, "Fun", "Leisure"),
                            M("Main", "2026-03-01", "D", 9999, "Elsewhere", "Travel"),
                            M("Other", "2026-03-01", "D", 777, "Grocer", "Food")});
    // Pending movements live in a table of their own, and the budget report adds them to the
    // posted ones.
    InsertMovements(base_, {M("Main", "2026-04-01", "D", 10000, "Grocer", "Food")}, "MouvementsEnAttente");
    AddBudget("Main", "Salary", 1000, "C");
    AddBudget("Main", "Food", -500, "D");
    AddBudget("Main", "Food:Restaurant", -40, "D");
    AddBudget("Main", "Leisure", 0, "D");
    // A bookkeeping category gets no row, even with a budget line of its own.
    AddBudget("Main", "Grouped debits", -70, "D");
    AddBudget("Other", "Travel", -10, "D");

    ReportChoice choice;
    choice.accounts = SelectOne("Main");
    state.byCategory = state.budgetMode = true;
    // The title prints this date as day-month-year.
    state.today = CivilDate{2026, 5, 4};
    ASSERT_EQ(Build(choice).outcome, ReportBuildOutcome::Built);
    EXPECT_EQ(state.title, "Budget report on 04-05-2026");
    EXPECT_EQ(Labels(state.categories.rowLabels), (std::vector<wxString>{"Food", "Food:Restaurant", "Leisure", "Salary"}));
    // Food: 300.00 posted, 45.99 in the sub-category and 100.00 pending.
    EXPECT_EQ(Amount("Food", 0), -44599_cents);
    EXPECT_EQ(Amount("Salary", 0), 120000_cents);
    EXPECT_EQ(state.budget.amounts, (std::vector<Money>{-500_units, -40_units, 0_units, 1000_units}));
    // Whole units, each line rounded once: Food -445,99 is -446 against -500; Restaurant -45,99 is -46
    // against -40; Leisure without budget; Salary 1200 against 1000.
    EXPECT_EQ(state.budget.exercise, (std::vector<Money>{-446_units, -46_units, -20_units, 1200_units}));
    // A margin is the exercise less the budget, both signed: -446 + 500 leaves 54, and -46 + 40
    // overspends by 6.
    EXPECT_EQ(state.budget.margins, (std::vector<Money>{54_units, -6_units, -20_units, 200_units}));
    EXPECT_EQ(state.budget.receiptTotal, 1000_units);
    // The expenditure total is shown positive and counts main lines only, so Restaurant's 40 is
    // not added to Food's 500. The margin total likewise leaves out Restaurant's -6 and comes to
    // 234.
    EXPECT_EQ(state.budget.expenditureTotal, 500_units);
    EXPECT_EQ(state.budget.marginTotal, 54_units - 20_units + 200_units);
    // The exercise total is the sum of the main lines shown.
    EXPECT_EQ(state.budget.exerciseTotal, -446_units - 20_units + 1200_units);
}

TEST_F(ReportBuilderTest, BudgetOfOnlyPendingMovementsShowsNothing)
{
    InsertMovements(base_, {M("Main", "2026-04-01", "D", 45000, "Grocer", "Food")}, "MouvementsEnAttente");
    AddBudget("Main", "Food", -500, "D");
    ReportChoice choice;
    choice.accounts = SelectOne("Main");
    state.byCategory = state.budgetMode = true;
    EXPECT_EQ(Build(choice).outcome, ReportBuildOutcome::NoData);

    // One posted cent is enough for the report to appear, and the pending 45000 then count too.
    // The same state is built again, so nothing of the first attempt may remain. Food:Bread has no
    // budget line, hence a single margin: -450,01 rounds to -450, against -500.
    InsertMovements(base_, {M("Main", "2026-04-02", "D", 1, "Grocer", "Food:Bread")});
    EXPECT_EQ(Build(choice).outcome, ReportBuildOutcome::Built);
    EXPECT_EQ(Amount("Food", 0), -45001_cents);
    EXPECT_EQ(state.budget.margins, (std::vector<Money>{50_units}));
}

TEST(ReportScreenFit, RowsAndColumnsShrinkToTheScreen)
{
    // The fit needs no base: it works from the counts and sizes set here and gives back how many
    // rows and columns are visible.
    ReportState state;
    state.categories.rowCount = 100;
    state.table.rowHeight = 20;
    state.table.cornerHeight = 40;
    state.exercise.columnCount = 24;
    state.table.columnWidth = 80;
    state.table.cornerWidth = 200;
    state.byThirdParty = true;
    FitReportToScreen(state, {1280, 1000, 4, 4, 30});
    // 896 / 20 gives 44 in whole numbers, less one makes 43 of the 100 rows.
    EXPECT_EQ(state.table.visibleRows, (1000 - 30 - 40 - 4 - 30) / 20 - 1);
    // 8 + 28 + 80 x columns + 200 + 10 must fit 1252: twelve columns, an even count.
    EXPECT_EQ(state.table.visibleColumns, 12);

    // With only 10 rows and 12 columns all of them fit, so the visible counts stop at what the
    // report holds.
    state.categories.rowCount = 10;
    state.byThirdParty = false;
    state.exercise.columnCount = 12;
    FitReportToScreen(state, {1280, 1000, 4, 4, 30});
    EXPECT_EQ(state.table.visibleRows, 10);
    EXPECT_EQ(state.table.visibleColumns, 12);
}

} // namespace
