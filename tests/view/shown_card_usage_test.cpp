// The figure on the card usage button.
#include <gtest/gtest.h>

#include "view/shown_card_usage.h"

namespace {

TEST(CardUsageLabel, WholeUnitsWithoutSign)
{
    const struct {
        int64_t usage;
        const char* label;
    } cases[] = {{8050, "80"}, {-8050, "80"}, {0, "0"}, {99, "0"}, {-199, "1"}, {12345678901, "123456789"}};
    // Cents are cut off, not rounded, and the sign is dropped: -199 gives "1" and 99 gives "0".
    for (const auto& c : cases)
        EXPECT_EQ(CardUsageButtonLabel(Money(c.usage)), c.label) << c.usage;
}

} // namespace
