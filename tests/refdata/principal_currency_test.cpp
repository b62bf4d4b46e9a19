// The principal currency: when it must be asked for, and the storing of the answer.
#include <gtest/gtest.h>

#include "store/preferences.h"
#include "refdata/principal_currency.h"
#include "store/general_base.h"
#include "support/schema_dump.h"
#include "support/temp_folder.h"

#include <wx/wxsqlite3.h>

namespace {

// Stores the principal currency and further currencies in a general base newly made for each test,
// and checks when the program has to ask for the currency. Tests spoil that base first, by
// emptying the value, deleting the row or dropping the table, then look at the outcome returned
// and at what the base holds afterwards.
class PrincipalCurrencyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const GeneralBaseOpening opening = OpenOrCreateGeneralBase(base, folder.Path(), "Ravelund");
        ASSERT_TRUE(opening.created);
        file = opening.file;
    }
    void TearDown() override
    {
        // One test closes the base itself to read it again through another connection.
        if (base.IsOpen())
            base.Close();
    }

    // Declared before the base, so it is destroyed after it: the folder outlives the connection to
    // the file inside it.
    TempFolder folder;
    wxSQLite3Database base;
    wxString file;
};

TEST_F(PrincipalCurrencyTest, CreatedBaseNeedsNoQuestion)
{
    EXPECT_FALSE(NeedsPrincipalCurrency(LoadPreferences(base, CivilDate{2026, 5, 20}).chosen));
}

TEST_F(PrincipalCurrencyTest, EmptyCurrencyIsAskedForAndTheAnswerLands)
{
    base.ExecuteUpdate("UPDATE Preferences SET PrincipalCurrency = ''");
    EXPECT_TRUE(NeedsPrincipalCurrency(LoadPreferences(base, CivilDate{2026, 5, 20}).chosen));

    ASSERT_TRUE(StorePrincipalCurrency(base, "GBP"));
    base.Close();

    // Read through a new connection: the write was committed.
    wxSQLite3Database reopened;
    // Checks ok and not created, because the file is already there this time.
    ASSERT_TRUE(OpenOrCreateGeneralBase(reopened, folder.Path(), "Ravelund").ok);
    const PreferenceValues p = LoadPreferences(reopened, CivilDate{2026, 5, 20});
    EXPECT_EQ(p.chosen.principalCurrency, "GBP");
    EXPECT_FALSE(NeedsPrincipalCurrency(p.chosen));
    reopened.Close();
}

TEST_F(PrincipalCurrencyTest, CodeIsStoredAsGivenNotPastedIntoSql)
{
    // Pasted between quotes, the apostrophe would end the SQL text after the E and break the
    // statement.
    ASSERT_TRUE(StorePrincipalCurrency(base, "E'R"));
    EXPECT_EQ(LoadPreferences(base, CivilDate{2026, 5, 20}).chosen.principalCurrency, "E'R");
}

// Without a Preferences row there is nothing to hold the answer: say so rather than lose it.
TEST_F(PrincipalCurrencyTest, NoPreferencesRowIsAFailureAndWritesNothing)
{
    base.ExecuteUpdate("DELETE FROM Preferences");
    // The dump covers schema and rows, so a row added in place of the deleted one would show up
    // too.
    const wxString before = DumpSchemaAndRows(base);
    EXPECT_TRUE(NeedsPrincipalCurrency(LoadPreferences(base, CivilDate{2026, 5, 20}).chosen));

    // SQL does not treat an UPDATE that matches no row as an error, so the absence of an exception
    // is not enough to report success.
    EXPECT_FALSE(StorePrincipalCurrency(base, "USD"));
    EXPECT_EQ(DumpSchemaAndRows(base), before);
    EXPECT_TRUE(base.GetAutoCommit()); // no transaction left open
}

TEST_F(PrincipalCurrencyTest, DatabaseErrorIsAFailure)
{
    base.ExecuteUpdate("DROP TABLE Preferences");
    const BaseOutcome stored = StorePrincipalCurrency(base, "USD");
    EXPECT_FALSE(stored);
    // Looks only for the part of the message that comes from SQLite, whatever text surrounds it.
    EXPECT_NE(stored.Failure().Find("no such table: Preferences"), wxNOT_FOUND) << stored.Failure();
    EXPECT_TRUE(base.GetAutoCommit());
}

TEST_F(PrincipalCurrencyTest, AddedCurrencyLandsAndAQuoteIsStoredAsTyped)
{
    ASSERT_TRUE(AddCurrency(base, "CHF"));
    ASSERT_TRUE(AddCurrency(base, "X'Y"));
    // The doubled quote is SQL spelling for one apostrophe; a count of 2 means X'Y was stored with
    // just one.
    EXPECT_EQ(base.ExecuteScalar("SELECT COUNT(*) FROM Currencies WHERE Currency IN ('CHF', 'X''Y')"), 2);
    base.ExecuteUpdate("DROP TABLE Currencies");
    const BaseOutcome added = AddCurrency(base, "USD");
    EXPECT_FALSE(added);
    EXPECT_NE(added.Failure().Find("no such table: Currencies"), wxNOT_FOUND) << added.Failure();
}

// A currency typed in the account editor joins the list once, whatever its case there.
TEST_F(PrincipalCurrencyTest, CurrencyWhenMissingIsAddedOnce)
{
    ASSERT_TRUE(AddCurrency(base, "chf"));
    const int before = base.ExecuteScalar("SELECT COUNT(*) FROM Currencies");
    // "chf" is already listed, so "CHF" adds nothing. The first NOK adds a row and the second does
    // not, which makes the total before + 1.
    ASSERT_TRUE(AddCurrencyWhenMissing(base, "CHF"));
    ASSERT_TRUE(AddCurrencyWhenMissing(base, "NOK"));
    ASSERT_TRUE(AddCurrencyWhenMissing(base, "NOK"));
    EXPECT_EQ(base.ExecuteScalar("SELECT COUNT(*) FROM Currencies"), before + 1);
    EXPECT_EQ(base.ExecuteScalar("SELECT COUNT(*) FROM Currencies WHERE Currency = 'NOK'"), 1);
    base.ExecuteUpdate("CREATE TRIGGER refuse BEFORE INSERT ON Currencies BEGIN SELECT RAISE(ABORT, 'no'); END");
    // SEK needs an insert, which the trigger refuses. NOK succeeds under the same trigger because
    // no insert is tried.
    EXPECT_FALSE(AddCurrencyWhenMissing(base, "SEK"));
    EXPECT_TRUE(AddCurrencyWhenMissing(base, "NOK")); // already there: nothing to write
}

} // namespace
