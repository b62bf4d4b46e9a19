// Whether any budget is defined: the budget report is offered only then.
#include <gtest/gtest.h>

#include <wx/wxsqlite3.h>

#include "refdata/account_fixture.h"
#include "reports/budget_lines.h"

using BudgetPresenceTest = AnnualBaseFixture;

TEST_F(BudgetPresenceTest, AnyLineOfAnyAccountIsABudget)
{
    EXPECT_FALSE(HasBudgets(base));
    base.ExecuteUpdate("INSERT INTO Budget (Compte, Categorie, Montant, DebitCredit) VALUES ('Bank', 'Food', 0, 'D')");
    EXPECT_TRUE(HasBudgets(base));
    base.ExecuteUpdate("DROP TABLE Budget");
    EXPECT_THROW(HasBudgets(base), wxSQLite3Exception);
}
