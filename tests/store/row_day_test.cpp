// A stored row's day, read from the base and shown.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "store/row_day.h"

namespace {

// A row's day read from the base: a date goes back to the same text and shows in each order; a
// text that is no date (a day that does not exist, an older writer's partial one) is kept as it is
// and shown rearranged as a stored text always was; nothing stored is no day at all.
TEST(RowDay, ReadStoredAndShown)
{
    const struct {
        const char* stored;
        std::optional<CivilDate> date;
        const char *dayFirst, *monthFirst;
    } cases[] = {
        {"2024-05-10", CivilDate{2024, 5, 10}, "10-05-2024", "05-10-2024"},
        {"2024-02-29", CivilDate{2024, 2, 29}, "29-02-2024", "02-29-2024"},
        {"2023-02-29", std::nullopt, "29-02-2023", "02-29-2023"},
        {"2024-5-10", std::nullopt, "0-5--2024", "5--0-2024"},
        {"2024-05", std::nullopt, "-05-2024", "05--2024"},
        {"", std::nullopt, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const RowDay day = RowDay::FromStored(c.stored);
        EXPECT_EQ(day.date, c.date);
        EXPECT_EQ(day.Stored(), c.stored);
        EXPECT_EQ(day.Shown(0), c.stored);
        EXPECT_EQ(day.Shown(1), c.dayFirst);
        EXPECT_EQ(day.Shown(2), c.monthFirst);
        EXPECT_EQ(day.IsEmpty(), std::string(c.stored).empty());
    }
    // A day chosen on the calendar replaces whatever text the row held.
    RowDay chosen = RowDay::FromStored("2024-5-10");
    chosen = CivilDate{2024, 6, 1};
    EXPECT_EQ(chosen.Stored(), "2024-06-01");
}

// Rows sort as the base sorts their texts, whether each is a date or an older writer's text:
// every pair of the list, in the base's order, compares as its places do.
TEST(RowDay, OrderedAsTheBaseSortsTheTexts)
{
    const char* const inBaseOrder[] = {"", "0999-12-31", "2023-02-29", "2024-04-31", "2024-05",
                                       "2024-05-10", "2024-05-11", "2024-5-10", "bad"};
    const size_t count = sizeof inBaseOrder / sizeof inBaseOrder[0];
    for (size_t i = 0; i < count; ++i)
        for (size_t j = 0; j < count; ++j) {
            SCOPED_TRACE(std::string(inBaseOrder[i]) + " against " + inBaseOrder[j]);
            const RowDay a = RowDay::FromStored(inBaseOrder[i]), b = RowDay::FromStored(inBaseOrder[j]);
            EXPECT_EQ(a < b, i < j);
            EXPECT_EQ(a == b, i == j);
        }
}

} // namespace
