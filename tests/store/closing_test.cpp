// Closing: the validation of open marks and the leftover tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/filefn.h>
#include <wx/wxsqlite3.h>

#include "store/closing.h"
#include "support/temp_folder.h"

namespace {

// An open mark is an 'r' in the Rapprochement column of Mouvements or MouvementsTitres, and
// closing replaces it, for the accounts named, with a text such as "R-04" or with nothing. The
// fixture fills both tables with ticked, empty and already validated rows of several accounts; the
// tests make one change and read the marks back in Ordinal order to see that no other row moved. A
// failure in either table must leave both as they were.
TEST(Closing, ValidationMarkIsThePreviousMonth)
{
    EXPECT_EQ(CloseValidationMark(5), "R-04");
    EXPECT_EQ(CloseValidationMark(12), "R-11");
    EXPECT_EQ(CloseValidationMark(1), "R-12"); // never "R-00"
}

class ClosingBase : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tables are made by hand with just the three columns these tests use, not with the
        // full annual schema.
        base.Open(folder.File("Ravelund2026.db"));
        base.ExecuteUpdate("CREATE TABLE Mouvements (Ordinal INTEGER, Compte TEXT, Rapprochement TEXT)");
        base.ExecuteUpdate("CREATE TABLE MouvementsTitres (Ordinal INTEGER, Compte TEXT, Rapprochement TEXT)");
        base.ExecuteUpdate("INSERT INTO Mouvements VALUES (1, 'Caisse d''Epargne', 'r'), (2, 'Caisse d''Epargne', 'r'),"
                           " (3, 'Caisse d''Epargne', ''), (4, 'Caisse d''Epargne', 'R-03'), (5, 'Autre', 'r'),"
                           " (6, 'Bourse', 'r')");
        // A stocks account's rows: its ticks are validated and cleared as any account's.
        base.ExecuteUpdate("INSERT INTO MouvementsTitres VALUES (11, 'Bourse', 'r'), (12, 'Bourse', ''),"
                           " (13, 'Bourse', 'R-02'), (14, 'Titres', 'r'), (15, 'Caisse d''Epargne', 'r')");
    }
    // The two tables share no ordinal, so each row has a fixed place in the list: positions 0 to 5
    // are ordinals 1 to 6, and positions 6 to 10 are ordinals 11 to 15.
    std::vector<wxString> Marks()
    {
        std::vector<wxString> marks;
        wxSQLite3ResultSet rows = base.ExecuteQuery(
            "SELECT Rapprochement FROM (SELECT Ordinal, Rapprochement FROM Mouvements UNION ALL "
            "SELECT Ordinal, Rapprochement FROM MouvementsTitres) ORDER BY Ordinal");
        while (rows.NextRow())
            marks.push_back(rows.GetString(0));
        return marks;
    }
    TempFolder folder;
    wxSQLite3Database base;
};

TEST_F(ClosingBase, TheAccountsTicksOnlyTakeTheMarkWhateverItsType)
{
    using Marks_ = std::vector<wxString>;
    // The first account has ticks in both tables, at ordinals 1, 2 and 15, and 'Bourse' at 6 and
    // 11. An empty mark clears the ticks. An account without rows changes nothing and still counts
    // as success.
    const struct {
        const char* account;
        const char* mark;
        Marks_ expected; // ordinals 1-6, then 11-15
    } cases[] = {
        {"Caisse d'Epargne", "R-04", {"R-04", "R-04", "", "R-03", "r", "r", "r", "", "R-02", "r", "R-04"}},
        {"Bourse", "R-04", {"r", "r", "", "R-03", "r", "R-04", "R-04", "", "R-02", "r", "r"}},
        {"Bourse", "", {"r", "r", "", "R-03", "r", "", "", "", "R-02", "r", "r"}},
        {"Nobody", "R-04", {"r", "r", "", "R-03", "r", "r", "r", "", "R-02", "r", "r"}},
    };
    for (const auto& c : cases) {
        // Each case on a fresh base.
        base.Close();
        // The handle must be closed before its file is removed, and the file must go before SetUp
        // runs again, or creating the tables would fail because they exist.
        wxRemoveFile(folder.File("Ravelund2026.db"));
        SetUp();
        SCOPED_TRACE(c.account + std::string(" ") + c.mark);
        ASSERT_TRUE(ReplaceOpenMarks(base, wxString::FromUTF8(c.account), c.mark));
        EXPECT_EQ(Marks(), c.expected);
    }
}

TEST_F(ClosingBase, ValidationTakesTheStocksAccountsTicksToo)
{
    ASSERT_TRUE(ValidateOpenMarks(base, "Bourse", CloseValidationMark(1)));
    EXPECT_EQ(Marks(), (std::vector<wxString>{"r", "r", "", "R-03", "r", "R-12", "R-12", "", "R-02", "r", "r"}));
}

TEST_F(ClosingBase, SeveralAccountsAreValidatedTogether)
{
    // A consolidated account's members, a stocks account among them.
    ASSERT_TRUE(ValidateOpenMarks(base, std::vector<wxString>{"Caisse d'Epargne", "Bourse"}, "R-05"));
    // The ticks of 'Autre' and 'Titres', at ordinals 5 and 14, stay open because neither account
    // is in the list.
    EXPECT_EQ(Marks(), (std::vector<wxString>{"R-05", "R-05", "", "R-03", "r", "R-05", "R-05", "", "R-02", "r", "R-05"}));
}

TEST_F(ClosingBase, FailedValidationChangesNothing)
{
    // The second table refuses: the first table's change goes back too.
    base.ExecuteUpdate("CREATE TRIGGER refuse BEFORE UPDATE ON MouvementsTitres "
                       "BEGIN SELECT RAISE(ABORT, 'injected'); END");
    // The trigger fires per updated row, so this depends on the account's tick at ordinal 15;
    // without it the second update would touch no row and succeed.
    EXPECT_FALSE(ValidateOpenMarks(base, "Caisse d'Epargne", "R-04"));
    // These are ordinals 1 and 15, one tick of the account from each table.
    EXPECT_EQ(Marks()[0], "r");
    EXPECT_EQ(Marks()[10], "r");
    EXPECT_TRUE(base.GetAutoCommit()); // no transaction left open
}

TEST_F(ClosingBase, LeftoverTablesAreDropped)
{
    // Only the table names matter to the drop, so one column is enough.
    base.ExecuteUpdate("CREATE TABLE InstrumentsOld (x)");
    base.ExecuteUpdate("CREATE TABLE DetailNoteDeFrais (x)");
    DropLeftoverTables(base);
    EXPECT_FALSE(base.TableExists("InstrumentsOld"));
    EXPECT_FALSE(base.TableExists("DetailNoteDeFrais"));
    EXPECT_TRUE(base.TableExists("Mouvements"));
}

} // namespace
