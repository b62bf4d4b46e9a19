// A stocks account's associated current account.
#include "view/annual_fixture.h"

#include "store/stocks_account.h"

namespace {

// Checks what ReadStocksAccountLink reports for a stocks account. Each test starts with account T
// linked to K, and K has no current-account row until the test adds one.
class StocksAccount : public AnnualBaseTest {
protected:
    void SetUp() override
    {
        // This override replaces the base fixture's SetUp, which therefore has to be called
        // explicitly.
        AnnualBaseTest::SetUp();
        base_.ExecuteUpdate("INSERT INTO ComptesTitres (Compte, Type, CompteAssocie) VALUES ('T', 'Stocks', 'K')");
    }
};

TEST_F(StocksAccount, LinkNamesTheAssociatedAccountAndWhetherItTakesTransactions)
{
    EXPECT_EQ(ReadStocksAccountLink(base_, "T").associatedAccount, "K");
    // No current-account row for K: nothing says it is closed.
    EXPECT_TRUE(ReadStocksAccountLink(base_, "T").associatedModifiable);
    base_.ExecuteUpdate("INSERT INTO ComptesCourants (Compte, Modifiable) VALUES ('K', 'N')");
    EXPECT_FALSE(ReadStocksAccountLink(base_, "T").associatedModifiable);
    // An unknown account and one stored with an empty link read alike.
    EXPECT_TRUE(ReadStocksAccountLink(base_, "Nowhere").associatedAccount.empty());
    base_.ExecuteUpdate("INSERT INTO ComptesTitres (Compte, Type, CompteAssocie) VALUES ('U', 'Stocks', '')");
    EXPECT_TRUE(ReadStocksAccountLink(base_, "U").associatedAccount.empty());
}

} // namespace
