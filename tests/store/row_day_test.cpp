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

} // namespace
