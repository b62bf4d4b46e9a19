// What the entry dialog reads and writes on its own: the credited account's type, the one
// "Year-end value" of an exercise, a category added at once.
#include <gtest/gtest.h>

#include <wx/wxsqlite3.h>

#include "entry/entry_setup.h"
#include "refdata/account_fixture.h"

using EntryBaseQueriesTest = AnnualBaseFixture;

// Checks the entry dialog's direct queries by inserting rows with raw SQL, then comparing what the
// functions return or leave in the tables. The tests take their tables from the fixture's base and
// insert the rows they compare. The names with an apostrophe are doubled inside SQL literals and
// single in the C++ arguments, so a query that pasted them in unescaped would break.
TEST_F(EntryBaseQueriesTest, TypeOfACurrentAccountOnly)
{
    base.ExecuteUpdate("INSERT INTO ComptesCourants (Compte, Type) VALUES ('O''Neil Life', 'Life Insurance'), "
                       "('Bank', 'Checking')");
    base.ExecuteUpdate("INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES ('Shares', 'Stocks', 3)");
    EXPECT_EQ(ReadCurrentAccountType(base, "O'Neil Life"), "Life Insurance");
    EXPECT_EQ(ReadCurrentAccountType(base, "Bank"), "Checking");
    // Shares has a type, but only in TousLesComptes, so it reads as empty, just like an unknown
    // account.
    EXPECT_EQ(ReadCurrentAccountType(base, "Shares"), "");
    EXPECT_EQ(ReadCurrentAccountType(base, "Nobody"), "");
}

TEST_F(EntryBaseQueriesTest, YearEndValueOfThisAccountOnly)
{
    base.ExecuteUpdate("INSERT INTO Mouvements (Compte, Instrument, Montant) VALUES ('Life', 'Update value', 100), "
                       "('Other', 'Year-end value', 200)");
    // Neither row matches both conditions: Life has another instrument, and the year-end row
    // belongs to Other.
    EXPECT_FALSE(HasYearEndValue(base, "Life"));
    // The amount is 0 because the row's presence counts, not its value.
    base.ExecuteUpdate("INSERT INTO Mouvements (Compte, Instrument, Montant) VALUES ('Life', 'Year-end value', 0)");
    EXPECT_TRUE(HasYearEndValue(base, "Life"));
}

TEST_F(EntryBaseQueriesTest, CategoryAddedOnceWithItsQuotes)
{
    // Counted first so the check holds whatever categories the base starts with.
    const long long before = base.ExecuteScalar("SELECT COUNT(*) FROM Categories");
    AddCategoryWhenMissing(base, "Investment:O'Neil fund");
    AddCategoryWhenMissing(base, "Investment:O'Neil fund");
    EXPECT_EQ(base.ExecuteScalar("SELECT COUNT(*) FROM Categories"), before + 1);
    EXPECT_EQ(base.ExecuteScalar("SELECT COUNT(*) FROM Categories WHERE Categorie = 'Investment:O''Neil fund'"), 1);
}
