// The Preferences row as the Preferences dialog opens on it.
#include <gtest/gtest.h>

#include <wx/wxsqlite3.h>

#include "settings/preferences_values.h"
#include "store/general_base.h"
#include "support/temp_folder.h"

namespace {

// Each test starts from a base made by the program's own opening routine; the created flag
// confirms that the row is new and not one found on disk.
class DialogPreferencesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const GeneralBaseOpening opening = OpenOrCreateGeneralBase(base, folder.Path(), "Ravelund");
        ASSERT_TRUE(opening.created) << opening.error;
    }

    TempFolder folder;
    wxSQLite3Database base;
};

} // namespace

// The same struct is read into three times, so each read must overwrite every value checked here
// and leave nothing over from the one before.
TEST_F(DialogPreferencesTest, CreatedRowThenStoredValuesThenEmptyColumns)
{
    DialogPreferences read;
    ASSERT_TRUE(ReadDialogPreferences(base, read));
    EXPECT_TRUE(read.separatorComma);
    EXPECT_EQ(read.dateFormat, 1);
    EXPECT_EQ(read.printFontSize, 8);
    EXPECT_TRUE(read.futureDateWarning);
    EXPECT_FALSE(read.displayTotalsToDate);
    EXPECT_EQ(read.principalCurrency, "EUR");

    // Each value differs from the one just read, so a column that is not read shows up. The
    // doubled quote is SQL for one apostrophe, hence "G'P" below.
    base.ExecuteUpdate("UPDATE Preferences SET SeparatorComma = 'N', DateYYYYMMDD = 2, PrintFontSize = 11, "
                       "DisplayFutureTransactionWarning = 'N', DisplayTotalsToDate = 'Y', PrincipalCurrency = 'G''P'");
    ASSERT_TRUE(ReadDialogPreferences(base, read));
    EXPECT_FALSE(read.separatorComma);
    EXPECT_EQ(read.dateFormat, 2);
    EXPECT_EQ(read.printFontSize, 11);
    EXPECT_FALSE(read.futureDateWarning);
    EXPECT_TRUE(read.displayTotalsToDate);
    EXPECT_EQ(read.principalCurrency, "G'P");

    // Only "Y" sets a flag; empty numbers take their defaults.
    base.ExecuteUpdate("UPDATE Preferences SET SeparatorComma = 'y', DateYYYYMMDD = NULL, PrintFontSize = NULL, "
                       "DisplayFutureTransactionWarning = NULL, DisplayTotalsToDate = '', PrincipalCurrency = NULL");
    ASSERT_TRUE(ReadDialogPreferences(base, read));
    // The small "y" counts as false, so the comparison is case-sensitive.
    EXPECT_FALSE(read.separatorComma);
    EXPECT_EQ(read.dateFormat, 0);
    // The empty size falls back to 8, not to the 11 stored before, while the empty date format
    // gives 0.
    EXPECT_EQ(read.printFontSize, 8);
    EXPECT_FALSE(read.futureDateWarning);
    EXPECT_FALSE(read.displayTotalsToDate);
    EXPECT_EQ(read.principalCurrency, "");
}

TEST_F(DialogPreferencesTest, NoRowReadsNothingAndMissingTableThrows)
{
    base.ExecuteUpdate("DELETE FROM Preferences");
    DialogPreferences read;
    // 12 is neither the default 8 nor 0, so finding it afterwards proves that a read without a row
    // leaves the struct untouched.
    read.printFontSize = 12;
    EXPECT_FALSE(ReadDialogPreferences(base, read));
    EXPECT_EQ(read.printFontSize, 12);
    base.ExecuteUpdate("DROP TABLE Preferences");
    // A missing row is an ordinary answer, false; a missing table is an error and reaches the
    // caller as an exception.
    EXPECT_THROW(ReadDialogPreferences(base, read), wxSQLite3Exception);
}
