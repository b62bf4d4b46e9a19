// The move-or-delete dialog's rules: buttons by mode and grouping, placement, the amount shown.
#include <gtest/gtest.h>

#include "actions/move_or_delete.h"

namespace {

// The move button stays visible but disabled when a plain row has no target; a grouped row hides
// it in both modes.
TEST(MoveOrDeleteRules, ButtonsByModeAndGrouping)
{
    // Each row gives the three inputs, then the five expected answers in field order. The third
    // row, without targets, expects moveShown true and moveEnabled false.
    const struct {
        const char* mode;
        bool grouped;
        bool targets;
        bool moveShown, moveEnabled, accountToAccount, deleteShown, ungroupShown;
    } cases[] = {
        {"", false, true, true, true, false, true, false},
        {"", true, true, false, true, false, true, true},
        {"", false, false, true, false, false, true, false},
        {"AccountToAccount", false, true, true, true, true, false, false},
        // Relabelled, yet hidden on a grouped row: only Ungroup and Abandon remain.
        {"AccountToAccount", true, true, false, true, true, false, true},
    };
    for (const auto& c : cases) {
        const MoveOrDeleteButtons b = MoveOrDeleteButtonsFor(c.mode, c.grouped, c.targets);
        const std::string what = std::string(c.mode) + (c.grouped ? " grouped" : "") + (c.targets ? "" : " alone");
        EXPECT_EQ(b.moveShown, c.moveShown) << what;
        EXPECT_EQ(b.moveEnabled, c.moveEnabled) << what;
        EXPECT_EQ(b.accountToAccountLabel, c.accountToAccount) << what;
        EXPECT_EQ(b.deleteShown, c.deleteShown) << what;
        EXPECT_EQ(b.ungroupShown, c.ungroupShown) << what;
    }
}

TEST(MoveOrDeleteRules, PlacementAboveOrBelowTheRow)
{
    // The dialog goes above when rowY - height is positive. At rowY 251 the difference is 1, so
    // top is 251 + 40 - 250 = 41 and the bottom edge lands at 291, two row heights below rowY. At
    // 250 it is 0, so top is 250 + 4 * 20 = 330.
    const struct {
        int rowY, rowHeight, height, top;
    } cases[] = {
        {600, 20, 250, 600 + 40 - 250}, // room above: over the rows just above
        {250, 20, 250, 250 + 80},       // r - h = 0 is not above: below
        {100, 20, 250, 100 + 80},
        {251, 20, 250, 251 + 40 - 250},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MoveOrDeleteTop(c.rowY, c.rowHeight, c.height), c.top) << c.rowY;
}

TEST(MoveOrDeleteRules, AmountShownWithItsSeparator)
{
    // Amounts count cents: 5 is padded to "0,05". Zero still shows "0,00", while an absent amount
    // shows an empty text.
    const struct {
        std::optional<Money> amount;
        bool comma;
        const char* shown;
    } cases[] = {
        {Money(123456), true, "1234,56"}, {Money(123456), false, "1234.56"}, {Money(0), true, "0,00"},
        {Money(5), true, "0,05"},         {Money(-1250), true, "-12,50"},    {std::nullopt, true, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MoveOrDeleteAmount(c.amount, c.comma), c.shown) << c.shown;
}

} // namespace
