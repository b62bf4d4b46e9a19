// Each shape of a composite amount counts once everywhere: the account's balances, the next
// exercise's opening balance, the category report, the list, and a mark put on it. Figures worked
// out by hand.
#include <gtest/gtest.h>

#include <vector>

#include "actions/list_actions.h"
#include "reports/report_builder.h"
#include "store/opening_balances.h"
#include "view/annual_fixture.h"
#include "store/balances.h"
#include "store/display_cutoff.h"
#include "view/account_list.h"
#include "view/transaction_list_fill.h"
#include "view/transaction_rows.h"
#include "support/values.h"

namespace {

FixtureMovement Row(const char* nature, long long cents, const char* category, const char* thirdParty = "Shop")
{
    FixtureMovement m;
    m.account = "Courant";
    m.operationDate = "2026-03-10";
    m.debitCredit = "D";
    m.amount = cents;
    m.category = category;
    m.thirdParty = thirdParty;
    m.nature = nature;
    m.note = *nature == '\0' ? "" : "C-1";
    return m;
}

struct Shape {
    const char* name;
    std::vector<FixtureMovement> rows;
    // By hand: the composite's debit is 20,01 whatever its shape.
    std::vector<std::pair<const char*, long long>> categories; // report amounts, debits negative
};

std::vector<Shape> Shapes()
{
    return {
        {"plain", {Row("", 2001, "Food")}, {{"Food", -2001}}},
        {"detail lines",
         {Row("Global", 2001, "Grouped debits"), Row("Detail", 1000, "Food"), Row("Detail", 1001, "Car")},
         {{"Food", -1000}, {"Car", -1001}}},
        // A new line split between two persons: the whole under the family name, a half each.
        {"split lines",
         {Row("Global", 2001, "Grouped debits"), Row("Detail", 1000, "Food"), Row("Multi", 1001, "Health", "Martin"),
          Row("Split", 501, "Health", "Martin Anne"), Row("Split", 500, "Health", "Martin Paul")},
         {{"Food", -1000}, {"Health", -1001}}},
        // A stored detail line split afterwards: it is rewritten as the shared line.
        {"split of a detail",
         {Row("Global", 2001, "Grouped debits"), Row("Multi", 2001, "Health", "Martin"),
          Row("Split", 1001, "Health", "Martin Anne"), Row("Split", 1000, "Health", "Martin Paul")},
         {{"Health", -2001}}},
    };
}

class CompositeShapes : public AnnualBaseTest {
protected:
    void SetUp() override
    {
        AnnualBaseTest::SetUp();
        AddAccount("Courant", "Checking", 100000);
        // A plain credit beside the composite, so that the list has a running balance to follow.
        InsertMovements(base_, {[] {
                            FixtureMovement salary = Row("", 250000, "Salary", "Employer");
                            salary.debitCredit = "C";
                            salary.operationDate = "2026-03-01";
                            return salary;
                        }()});
    }
};

TEST_F(CompositeShapes, EachShapeCountsOnceInEveryFigure)
{
    for (const Shape& shape : Shapes()) {
        SCOPED_TRACE(shape.name);
        base_.ExecuteUpdate("DELETE FROM Mouvements WHERE DateOperation = '2026-03-10'");
        InsertMovements(base_, shape.rows);

        // Header: 2500,00 in, 20,01 out, nothing marked; today after both.
        const Balances balances = ComputeBalances(base_, "Courant", CivilDate{2026, 6, 15}, 100000_cents);
        EXPECT_EQ(balances.openToDate, Money(2001 - 250000));
        EXPECT_EQ(balances.openFuture, Money(0));
        EXPECT_EQ(balances.reconciled, Money(100000));
        EXPECT_EQ(balances.projected, Money(100000 + 250000 - 2001));

        // Next exercise's opening balance.
        EXPECT_EQ(ClosingBalance(base_, "Courant", Money(100000)), Money(100000 + 250000 - 2001));

        // The list: the salary, then the composite once, by its summary row.
        TransactionRows rows;
        wxSQLite3ResultSet listed = QueryTransactionList(base_, DisplayedAccounts::Single("Courant"), DisplayCutoff::ThroughDay({2026, 12, 31}),
                                                         " DateOperation ASC, DebitCredit ASC, Montant ASC");
        FillTransactionListArgs args;
        args.openingBalance = 100000_cents;
        TransactionListSettings settings;
        settings.today = CivilDate{2026, 6, 15};
        FillTransactionList(rows, listed, args, settings);
        listed.Finalize();
        ASSERT_GE(rows.GetItemCount(), 2);
        EXPECT_EQ(rows.GetItemText(1, kDebitColumn), "20,01");
        EXPECT_EQ(rows.GetItemText(1, kBalanceColumn), "3479,99");
        long transactions = 0;
        for (long r = 0; r < rows.GetItemCount(); ++r)
            transactions += rows.GetItemKind(r) == RowKind::Transaction;
        EXPECT_EQ(transactions, 2);

        // Category report: the lines carry the categories, each once.
        ReportState state;
        state.byCategory = true;
        ASSERT_EQ(BuildReport(state, base_, {}, 1, 12, 2026, 2026).outcome, ReportBuildOutcome::Built);
        for (const auto& [category, cents] : shape.categories) {
            const int row = state.categories.rowLabels.Index(category);
            ASSERT_GE(row, 0) << category;
            EXPECT_EQ(state.categories.rowAmounts[3][row], Money(cents)) << category;
        }
        EXPECT_EQ(state.categories.rowLabels.Index("Grouped debits"), wxNOT_FOUND);
        EXPECT_EQ(state.categories.columnTotals[3], Money(-2001 + 250000));
    }
}

TEST_F(CompositeShapes, AMarkReachesEveryRowOfTheCompositeAndMovesItOnce)
{
    const Shape split = Shapes()[2];
    InsertMovements(base_, split.rows);
    EXPECT_EQ(WriteCompositeMark(base_, "Courant", "C-1", "r"), 5);
    wxSQLite3ResultSet unmarked =
        base_.ExecuteQuery("SELECT COUNT(*) FROM Mouvements WHERE Note = 'C-1' AND Rapprochement != 'r'");
    EXPECT_EQ(unmarked.GetInt(0), 0);
    unmarked.Finalize();

    const Balances balances = ComputeBalances(base_, "Courant", CivilDate{2026, 6, 15}, 100000_cents);
    EXPECT_EQ(balances.reconciled, Money(100000 - 2001));
    EXPECT_EQ(balances.openToDate, Money(-250000));
    EXPECT_EQ(balances.projected, Money(100000 + 250000 - 2001));
}

} // namespace
