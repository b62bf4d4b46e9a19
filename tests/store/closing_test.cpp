// Closing: the validation of open marks and the leftover tables.
#include <gtest/gtest.h>

#include <wx/wxsqlite3.h>

#include "store/closing.h"
#include "support/temp_folder.h"

namespace {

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
        base.Open(folder.File("Ravelund2026.db"));
        base.ExecuteUpdate("CREATE TABLE Mouvements (Ordinal INTEGER, Compte TEXT, Rapprochement TEXT)");
        base.ExecuteUpdate("INSERT INTO Mouvements VALUES (1, 'Caisse d''Epargne', 'r'), (2, 'Caisse d''Epargne', 'r'),"
                           " (3, 'Caisse d''Epargne', ''), (4, 'Caisse d''Epargne', 'R-03'), (5, 'Autre', 'r')");
    }
    wxString MarkOf(int ordinal)
    {
        wxSQLite3Statement select = base.PrepareStatement("SELECT Rapprochement FROM Mouvements WHERE Ordinal = ?");
        select.Bind(1, ordinal);
        wxSQLite3ResultSet row = select.ExecuteQuery();
        return row.NextRow() ? row.GetString(0) : wxString("?");
    }
    TempFolder folder;
    wxSQLite3Database base;
};

TEST_F(ClosingBase, OpenMarksOfTheAccountOnlyAreValidated)
{
    ASSERT_TRUE(ValidateOpenMarks(base, "Caisse d'Epargne", CloseValidationMark(5)));
    EXPECT_EQ(MarkOf(1), "R-04");
    EXPECT_EQ(MarkOf(2), "R-04");
    EXPECT_EQ(MarkOf(3), "");
    EXPECT_EQ(MarkOf(4), "R-03");
    EXPECT_EQ(MarkOf(5), "r");
}

TEST_F(ClosingBase, FailedValidationChangesNothing)
{
    base.ExecuteUpdate("CREATE TRIGGER refuse BEFORE UPDATE ON Mouvements WHEN NEW.Ordinal = 2 "
                       "BEGIN SELECT RAISE(ABORT, 'injected'); END");
    EXPECT_FALSE(ValidateOpenMarks(base, "Caisse d'Epargne", "R-04"));
    EXPECT_EQ(MarkOf(1), "r");
    EXPECT_TRUE(base.GetAutoCommit()); // no transaction left open
}

TEST_F(ClosingBase, LeftoverTablesAreDropped)
{
    base.ExecuteUpdate("CREATE TABLE InstrumentsOld (x)");
    base.ExecuteUpdate("CREATE TABLE DetailNoteDeFrais (x)");
    DropLeftoverTables(base);
    EXPECT_FALSE(base.TableExists("InstrumentsOld"));
    EXPECT_FALSE(base.TableExists("DetailNoteDeFrais"));
    EXPECT_TRUE(base.TableExists("Mouvements"));
}

} // namespace
