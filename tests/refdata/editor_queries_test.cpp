// What the reference editors read from the bases: currencies, the principal currency, the account
// types offered, the expense reports, the currencies a consolidated account may be in.
#include <gtest/gtest.h>

#include <wx/wxsqlite3.h>

#include "refdata/account_fixture.h"
#include "refdata/account_save.h"
#include "refdata/expense_reports.h"
#include "refdata/group_tables.h"
#include "refdata/principal_currency.h"
#include "store/general_base.h"
#include "store/preferences.h"

namespace {

// Builds the expected list so that one EXPECT_EQ compares length, order and texts together. The
// order of the arguments is therefore part of what a test asserts.
wxArrayString Strings(std::initializer_list<const char*> texts)
{
    wxArrayString list;
    for (const char* text : texts)
        list.Add(text);
    return list;
}

// Gives each test a newly created general base in a folder of its own. The tests delete rows and
// even drop a table, which no other test sees, because gtest builds a new fixture object per test.
class GeneralBaseQueriesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const GeneralBaseOpening opening = OpenOrCreateGeneralBase(general, folder.Path(), "Ravelund");
        // Checks that the base was created, since the tests count on the rows a new one starts
        // with. A fatal failure in SetUp keeps gtest from running the test body.
        ASSERT_TRUE(opening.created) << opening.error;
    }

    // Declared before the database: members are destroyed in reverse order, so the database object
    // goes before the folder holding its file.
    TempFolder folder;
    wxSQLite3Database general;
};

using AnnualBaseQueriesTest = AnnualBaseFixture;

} // namespace

TEST_F(GeneralBaseQueriesTest, CurrencyCodesInAlphabeticalOrder)
{
    EXPECT_EQ(ReadCurrencyCodes(general), Strings({"EUR", "GBP", "JPY", "USD"}));
    // CHF is inserted after the four starting codes yet is expected first, so insertion order
    // would fail the comparison.
    general.ExecuteUpdate("INSERT INTO Currencies (Currency) VALUES ('CHF')");
    general.ExecuteUpdate("INSERT INTO Currencies (Currency) VALUES ('ZAR')");
    EXPECT_EQ(ReadCurrencyCodes(general), Strings({"CHF", "EUR", "GBP", "JPY", "USD", "ZAR"}));
    general.ExecuteUpdate("DELETE FROM Currencies");
    EXPECT_TRUE(ReadCurrencyCodes(general).empty());
}

TEST_F(GeneralBaseQueriesTest, PrincipalCurrencyAsStoredOrEmpty)
{
    EXPECT_EQ(ReadPrincipalCurrency(general), "EUR");
    ASSERT_TRUE(StorePrincipalCurrency(general, "CHF"));
    EXPECT_EQ(ReadPrincipalCurrency(general), "CHF");
    // A missing row and a missing table are told apart: the first reads as an empty text, the
    // second throws.
    general.ExecuteUpdate("DELETE FROM Preferences");
    EXPECT_EQ(ReadPrincipalCurrency(general), "");
    general.ExecuteUpdate("DROP TABLE Preferences");
    EXPECT_THROW(ReadPrincipalCurrency(general), wxSQLite3Exception);
}

TEST_F(AnnualBaseQueriesTest, StocksOfferedOnlyWhenAsked)
{
    EXPECT_EQ(ReadAccountTypes(base, true),
              Strings({"Loan", "Checking", "Checking Pro", "Savings", "Life Insurance", "Stocks"}));
    EXPECT_EQ(ReadAccountTypes(base, false), Strings({"Loan", "Checking", "Checking Pro", "Savings", "Life Insurance"}));
}

TEST_F(AnnualBaseQueriesTest, ExpenseReportReferencesEachOnceInOrder)
{
    // An upgraded base no longer has the table.
    EXPECT_THROW(ReadExpenseReportReferences(base), wxSQLite3Exception);
    base.ExecuteUpdate("CREATE TABLE DetailOperationComposite (Ordinal INT, Montant INT, Reference TEXT)");
    EXPECT_TRUE(ReadExpenseReportReferences(base).empty());
    // Four rows give three references: 'Trip to Lyon' stands on two of them with different
    // amounts. The doubled apostrophe is SQL's escape and is stored as one.
    base.ExecuteUpdate("INSERT INTO DetailOperationComposite VALUES (1, 100, 'Trip to Lyon'), (2, 250, 'Fair'), "
                       "(3, 50, 'Trip to Lyon'), (4, 75, 'O''Neil visit')");
    EXPECT_EQ(ReadExpenseReportReferences(base), Strings({"Fair", "O'Neil visit", "Trip to Lyon"}));
}

TEST_F(AnnualBaseQueriesTest, ConsolidationCurrenciesAreThoseOfCheckingAccounts)
{
    EXPECT_TRUE(ReadCheckingCurrencies(base).empty());
    // EUR is on two checking accounts and must come back once. USD, CHF and JPY belong to other
    // types, and 'Checking Pro' does not count as 'Checking'.
    base.ExecuteUpdate("INSERT INTO ComptesCourants (Compte, Type, Currency) VALUES "
                       "('Bank', 'Checking', 'EUR'), ('Post', 'Checking', 'EUR'), ('London', 'Checking', 'GBP'), "
                       "('Shop', 'Checking Pro', 'USD'), ('Book', 'Savings', 'CHF'), ('Home', 'Loan', 'JPY')");
    wxArrayString currencies = ReadCheckingCurrencies(base);
    // Sorted here so that the test does not depend on the order returned. A repeated EUR would
    // still fail.
    currencies.Sort();
    EXPECT_EQ(currencies, Strings({"EUR", "GBP"}));
}
