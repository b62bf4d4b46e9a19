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
