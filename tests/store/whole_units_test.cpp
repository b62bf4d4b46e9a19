// Whole units from Money by the two rules the program uses: the budget report's rounding, half a
// unit away from zero, and the cut toward zero of what is stored, shown or recorded in units.
#include <gtest/gtest.h>

#include <algorithm>

#include "store/whole_units.h"

namespace {

TEST(WholeUnits, RoundedAndTruncatedOnEachSideOfZero)
{
    struct Case {
        int64_t cents;
        int64_t rounded;
        int64_t truncated;
    };
    const Case cases[] = {
        {0, 0, 0},           {49, 0, 0},          {50, 1, 0},          {-50, -1, 0},
        {1249, 12, 12},      {1250, 13, 12},      {-1250, -13, -12},   {1299, 13, 12},
        {-1299, -13, -12},   {100, 1, 1},         {INT64_C(999999999999950), INT64_C(10000000000000), INT64_C(9999999999999)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WholeUnits::Rounded(Money(c.cents)).Count(), c.rounded) << c.cents;
        EXPECT_EQ(WholeUnits::Truncated(Money(c.cents)).Count(), c.truncated) << c.cents;
    }
}

TEST(WholeUnits, BackToMoneyIsCheckedLikeEverySum)
{
    EXPECT_EQ(WholeUnits(-60).ToMoney(), Money(-6000));
    EXPECT_THROW(WholeUnits(INT64_MAX / 10).ToMoney(), MoneyOverflow);
}

// The chart finds its highest and lowest values by comparing counts: below zero too.
TEST(WholeUnits, CountsCompareAsNumbers)
{
    struct Case {
        int64_t a;
        int64_t b;
    };
    const Case cases[] = {{-1000, -50}, {-1, 0}, {0, 999}, {99999999970, 99999999999}};
    for (const Case& c : cases) {
        EXPECT_LT(WholeUnits(c.a), WholeUnits(c.b)) << c.a << " " << c.b;
        EXPECT_EQ(std::max(WholeUnits(c.a), WholeUnits(c.b)), WholeUnits(c.b)) << c.a << " " << c.b;
        EXPECT_NE(WholeUnits(c.a), WholeUnits(c.b)) << c.a << " " << c.b;
    }
    EXPECT_EQ(WholeUnits(-7), WholeUnits(-7));
}

} // namespace
