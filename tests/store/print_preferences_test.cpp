// The print preferences: the page set-up offer turned off, the printouts' font size.
#include <gtest/gtest.h>

#include <wx/wxsqlite3.h>

#include "store/general_base.h"
#include "store/preferences.h"
#include "support/temp_folder.h"

namespace {

// Without a TearDown, the order of the members does the cleaning up: the base, declared last, is
// destroyed first and the folder after it.
class PrintPreferencesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const GeneralBaseOpening opening = OpenOrCreateGeneralBase(general, folder.Path(), "Ravelund");
        ASSERT_TRUE(opening.created) << opening.error;
    }

    TempFolder folder;
    wxSQLite3Database general;
};

} // namespace

TEST_F(PrintPreferencesTest, PageSetupDialogTurnedOffStaysOff)
{
    // A created base offers it.
    ASSERT_TRUE(LoadPreferences(general, CivilDate{2026, 5, 20}).chosen.displayPageSetupDialog);
    TurnOffPageSetupDialog(general);
    // The preferences are loaded again, so the flag comes from the base and not from values held
    // before the change.
    EXPECT_FALSE(LoadPreferences(general, CivilDate{2026, 5, 20}).chosen.displayPageSetupDialog);
    // The flag would be false for NULL or any text but "Y"; this pins the stored text to "N", in
    // exactly one row.
    EXPECT_EQ(general.ExecuteScalar("SELECT COUNT(*) FROM Preferences WHERE DisplayPageSetupDialog = 'N'"), 1);
}

TEST_F(PrintPreferencesTest, PrintFontSizeIsTheStoredOneOrEight)
{
    // A created base takes the column's default.
    EXPECT_EQ(ReadPrintFontSize(general), 8);
    general.ExecuteUpdate("UPDATE Preferences SET PrintFontSize = 11");
    EXPECT_EQ(ReadPrintFontSize(general), 11);
    // NULL and, below, a missing row both fall back to 8, but a missing table is an error and
    // throws.
    general.ExecuteUpdate("UPDATE Preferences SET PrintFontSize = NULL");
    EXPECT_EQ(ReadPrintFontSize(general), 8);
    general.ExecuteUpdate("DELETE FROM Preferences");
    EXPECT_EQ(ReadPrintFontSize(general), 8);
    general.ExecuteUpdate("DROP TABLE Preferences");
    EXPECT_THROW(ReadPrintFontSize(general), wxSQLite3Exception);
}
