// The account counts the frame's commands depend on: the account button, the next year's update.
#include <gtest/gtest.h>

#include <wx/wxsqlite3.h>

#include "refdata/account_fixture.h"
#include "store/reference_lists.h"

using AccountCountsTest = AnnualBaseFixture;

// Checking, Stocks and Consolidation rows weigh the same: an empty TousLesComptes gives 0 and the
// three rows give 3.
TEST_F(AccountCountsTest, EveryKindOfAccountCounts)
{
    EXPECT_EQ(AccountCount(base), 0);
    base.ExecuteUpdate("INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES ('Bank', 'Checking', 1), "
                       "('Shares', 'Stocks', 2), ('All', 'Consolidation', 3)");
    EXPECT_EQ(AccountCount(base), 3);
}

TEST_F(AccountCountsTest, ModifiableOnlyWhenSomeCurrentAccountIsY)
{
    EXPECT_FALSE(HasModifiableAccount(base));
    // None of these three rows is enough: 'N', a lower-case 'y' and NULL all leave the answer
    // false. The match is exact, so it turns true only with the upper-case 'Y' of the loan added
    // next.
    base.ExecuteUpdate("INSERT INTO ComptesCourants (Compte, Type, Modifiable) VALUES ('Bank', 'Checking', 'N'), "
                       "('Post', 'Checking', 'y'), ('Old', 'Savings', NULL)");
    EXPECT_FALSE(HasModifiableAccount(base));
    base.ExecuteUpdate("INSERT INTO ComptesCourants (Compte, Type, Modifiable) VALUES ('Home', 'Loan', 'Y')");
    EXPECT_TRUE(HasModifiableAccount(base));
}
