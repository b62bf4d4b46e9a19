// The books' values that are kept from one another: the days ahead from their stored text, today's
// year and date parts from today, the exercise of today with the one shown, the counts from the files.
#include <gtest/gtest.h>

#include "view/books.h"

namespace {

// The count comes from the stored text alone. A whole number from 0 up is kept and so is "-1".
// Other text gives 0: an empty one, another negative such as "-2", a word, or "3 " with its
// trailing space.
TEST(Books, DaysAheadFollowTheirStoredText)
{
    const struct {
        const char* text;
        int days;
    } cases[] = {{"5", 5}, {"-1", -1}, {"0", 0}, {"", 0}, {"-2", 0}, {"ten", 0}, {"3 ", 0}};
    for (const auto& c : cases) {
        BookPreferences preferences;
        PreferenceValues values;
        values.chosen.daysInAdvanceText = c.text;
        values.daysInAdvance = 99; // read apart from the text, it must not count
        preferences.Load(values);
        EXPECT_EQ(preferences.DaysInAdvance(), c.days) << c.text;

        // Changing the copy that Chosen returns has no effect on the count until Apply takes it
        // back. The count is then worked out again from the new text, whatever the first one was.
        ChosenPreferences chosen = preferences.Chosen();
        chosen.daysInAdvanceText = "7";
        preferences.Apply(chosen);
        EXPECT_EQ(preferences.DaysInAdvance(), 7) << c.text;
    }
}

TEST(Books, TodaySetsItsYearMonthAndDayTogether)
{
    ExerciseState exercise;
    exercise.SetToday({CivilDate{2026, 3, 9}, CivilDate{2026, 2, 7}, "2026"});
    EXPECT_EQ(exercise.Today(), (CivilDate{2026, 3, 9}));
    EXPECT_EQ(exercise.ThirtyDaysBack(), (CivilDate{2026, 2, 7}));
    EXPECT_EQ(exercise.CurrentYearText(), "2026");
    EXPECT_EQ(exercise.Values().todayYear, 2026);
    EXPECT_EQ(exercise.Values().todayMonth, 3);
    EXPECT_EQ(exercise.Values().todayDay, 9);

    // The second date crosses a year, so the year, month and day parts all change and one left
    // over from the first call would show. The date thirty days back still lies in 2026.
    exercise.SetToday({CivilDate{2027, 1, 1}, CivilDate{2026, 12, 2}, "2027"});
    EXPECT_EQ(exercise.CurrentYearText(), "2027");
    EXPECT_EQ(exercise.Values().todayYear, 2027);
    EXPECT_EQ(exercise.Values().todayMonth, 1);
    EXPECT_EQ(exercise.Values().todayDay, 1);
}

TEST(Books, TheExerciseOfTodayIsShownUntilAnotherYearIs)
{
    ExerciseState exercise;
    ExerciseTexts texts;
    texts.startYear = 2025;
    texts.endYear = 2026;
    texts.yearText = "2025-2026";
    texts.previousYearText = "2024-2025";
    exercise.SetExerciseOfToday(texts);
    EXPECT_EQ(exercise.YearText(), "2025-2026");
    EXPECT_EQ(exercise.CurrentExerciseText(), "2025-2026");
    EXPECT_EQ(exercise.PreviousYearText(), "2024-2025");
    EXPECT_EQ(exercise.Values().startYear, 2025);
    EXPECT_EQ(exercise.Values().endYear, 2026);

    // Only the shown year moves. The exercise of today keeps its own text, so the two can differ
    // from here on.
    exercise.ShowYear("2024-2025");
    EXPECT_EQ(exercise.YearText(), "2024-2025");
    EXPECT_EQ(exercise.CurrentExerciseText(), "2025-2026");
}

TEST(Books, FileCountsFollowTheFilesFound)
{
    OpenBases bases;
    EXPECT_EQ(bases.BaseFileCount(), 0);
    // The annual count is one less than the number of files: -1 with no file, 1 with the two added
    // below.
    EXPECT_EQ(bases.AnnualBaseCount(), -1);
    wxArrayString files;
    files.Add("/books/Ravelund.db");
    files.Add("/books/Ravelund2026.db");
    bases.SetBaseFiles(files);
    EXPECT_EQ(bases.AnnualBaseFiles(), files);
    EXPECT_EQ(bases.BaseFileCount(), 2);
    EXPECT_EQ(bases.AnnualBaseCount(), 1);
}

} // namespace
