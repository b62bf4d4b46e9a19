// The stocks account view's reads: the associated current account and the securities rows.
#include "view/annual_fixture.h"

#include "view/stocks_view.h"
#include "view/transaction_rows.h"

namespace {

// Fixture with one stocks account, T, linked to the current account K. K has no row of its own
// until a test adds one.
class StocksView : public AnnualBaseTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first because the insert below already needs base_ open.
        AnnualBaseTest::SetUp();
        base_.ExecuteUpdate("INSERT INTO ComptesTitres (Compte, Type, CompteAssocie) VALUES ('T', 'Stocks', 'K')");
    }

    void AddSecurities(const char* account, const char* date, const char* operation, const char* share,
                       long long quantity, const char* mark)
    {
        // Six values are bound; CoutTitres, Frais and Cours are constants because no check here
        // reads them. The last marker fills Rapprochement, after the literal Categorie.
        wxSQLite3Statement insert = base_.PrepareStatement(
            "INSERT INTO MouvementsTitres (Compte, DateOperation, Operation, Titre, Nombre, CoutTitres, Frais, Cours, "
            "Categorie, Rapprochement, Note) VALUES (?,?,?,?,?,1200,0,1.5,'',?,'')");
        insert.Bind(1, account);
        insert.Bind(2, date);
        insert.Bind(3, operation);
        insert.Bind(4, share);
        insert.Bind(5, wxLongLong(quantity));
        insert.Bind(6, mark);
        insert.ExecuteUpdate();
    }
};

TEST_F(StocksView, LinkNamesTheAssociatedAccountAndWhetherItTakesTransactions)
{
    EXPECT_EQ(ReadStocksAccountLink(base_, "T").associatedAccount, "K");
    // No current-account row for K: nothing says it is closed.
    EXPECT_TRUE(ReadStocksAccountLink(base_, "T").associatedModifiable);
    base_.ExecuteUpdate("INSERT INTO ComptesCourants (Compte, Modifiable) VALUES ('K', 'N')");
    EXPECT_FALSE(ReadStocksAccountLink(base_, "T").associatedModifiable);
    // An account with no row and an account whose CompteAssocie is empty both read as an empty
    // name.
    EXPECT_TRUE(ReadStocksAccountLink(base_, "Nowhere").associatedAccount.empty());
    base_.ExecuteUpdate("INSERT INTO ComptesTitres (Compte, Type, CompteAssocie) VALUES ('U', 'Stocks', '')");
    EXPECT_TRUE(ReadStocksAccountLink(base_, "U").associatedAccount.empty());
}

TEST_F(StocksView, RowsGoByShareThenDateWithUnsignedQuantitiesAndOnlyExactMarksCounted)
{
    // Inserted out of share and date order, so the expected sequence has to come from the read: A
    // first, then S from February to May.
    AddSecurities("T", "2026-05-10", "Sell", "S", -12, "r");
    AddSecurities("T", "2026-02-01", "Buy", "S", 30, "R-12-03");
    AddSecurities("T", "2026-01-15", "Buy", "A", 5, "");
    AddSecurities("T", "2026-03-20", "Buy", "S", 7, "r");
    AddSecurities("Other", "2026-01-01", "Buy", "S", 9, "r");
    TransactionRows rows;
    // Two rows count: T's sale and its March purchase, both marked exactly "r". "R-12-03" and the
    // empty mark do not, and the third "r" belongs to Other, which is filtered out.
    EXPECT_EQ(FillStocksAccountRows(rows, base_, "T", 1, false), 2);
    ASSERT_EQ(rows.GetItemCount(), 4);
    // The sale is stored as -12 and shown as 12.
    const std::vector<std::pair<wxString, wxString>> expected{
        {"15-01-2026", "5"}, {"01-02-2026", "30"}, {"20-03-2026", "7"}, {"10-05-2026", "12"}};
    for (long row = 0; row < 4; ++row) {
        EXPECT_EQ(rows.GetItemText(row, 1), expected[row].first) << row;
        EXPECT_EQ(rows.GetItemText(row, 3), expected[row].second) << row;
    }
}

} // namespace
