// What printing and the month export read from the exercise base: the months offered.
#include <gtest/gtest.h>

#include <wx/wxsqlite3.h>

#include "interchange/table_exports.h"
#include "store/annual_schema.h"
#include "support/temp_folder.h"

namespace {

class PrintQueriesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CreateAnnualBase(folder.File("Ravelund2026.db")));
        annual.Open(folder.File("Ravelund2026.db"));
    }

    void AddMovement(const char* date)
    {
        wxSQLite3Statement insert =
            annual.PrepareStatement("INSERT INTO Mouvements (Compte, DateOperation, Montant) VALUES ('Bank', ?, 100)");
        insert.Bind(1, wxString(date));
        insert.ExecuteUpdate();
    }

    TempFolder folder;
    wxSQLite3Database annual;
};

} // namespace

TEST_F(PrintQueriesTest, MonthsOfferedEndAtTheLatestTransaction)
{
    EXPECT_EQ(LatestTransactionMonth(annual), 0);
    AddMovement("2026-03-15");
    EXPECT_EQ(LatestTransactionMonth(annual), 3);
    AddMovement("2026-11-02");
    AddMovement("2026-09-30");
    EXPECT_EQ(LatestTransactionMonth(annual), 11);
    // A date whose month cannot be read offers only "All".
    AddMovement("2026-1x-01");
    EXPECT_EQ(LatestTransactionMonth(annual), 0);
}

// An old row's date that lacks its day, or whose day is not read, still gives its month; a month
// written with one digit or none gives none.
TEST_F(PrintQueriesTest, LatestMonthOfAnOldRowsPartialDate)
{
    const struct {
        const char* date;
        int month;
    } cases[] = {{"2026-04", 4}, {"2026-04-xx", 4}, {"2026-4-01", 0}, {"2026", 0}, {"", 0}, {"2026-00-10", 0}};
    for (const auto& c : cases) {
        annual.ExecuteUpdate("DELETE FROM Mouvements");
        AddMovement(c.date);
        EXPECT_EQ(LatestTransactionMonth(annual), c.month) << c.date;
    }
}
