// Exercise months: the end-month rule and their storage.
#include <gtest/gtest.h>

#include <wx/wxsqlite3.h>

#include "refdata/fiscal_year.h"
#include "support/temp_folder.h"

namespace {

TEST(FiscalYear, EndMonthIsTheMonthBeforeTheStart)
{
    // Index 0 is filler, so that a month indexes its own result: a start of 4 gives 3, and a start
    // of 1 wraps round to 12.
    const int expected[13] = {0, 12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    for (int start = 1; start <= 12; ++start)
        EXPECT_EQ(FiscalYearEndMonth(start), expected[start]) << start;
}

TEST(FiscalYear, StoredOnceAndReadBack)
{
    TempFolder folder;
    wxSQLite3Database general;
    general.Open(folder.File("Ravelund.db"));
    general.ExecuteUpdate("CREATE TABLE ExerciseDates (MonthStartOfExercise INT, MonthEndOfExercise INT)");
    int start = 0, end = 0;
    EXPECT_FALSE(ReadExerciseMonths(general, start, end));
    // A refused store must write no row, which the read after it shows by still returning false.
    EXPECT_FALSE(StoreExerciseMonths(general, 0, -1)); // "All" is no month
    EXPECT_FALSE(ReadExerciseMonths(general, start, end));
    // April to March: the start is greater than the end, so swapped columns would show.
    ASSERT_TRUE(StoreExerciseMonths(general, 4, 3));
    ASSERT_TRUE(ReadExerciseMonths(general, start, end));
    EXPECT_EQ(start, 4);
    EXPECT_EQ(end, 3);
}

} // namespace
