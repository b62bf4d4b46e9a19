// Transaction list columns widened to their texts: the room comes from Note, the click ranges follow.
#include <gtest/gtest.h>

#include <algorithm>

#include "view/column_fit.h"

namespace {

std::vector<int> Widths(const ColumnLayout& layout)
{
    std::vector<int> widths;
    for (const ListColumn& c : layout.columns)
        widths.push_back(c.width);
    return widths;
}

} // namespace

namespace {

// At width 1000 without balance: Date 0-106, Operation 106-212, Third party 212-353, Debit 353-459,
// Credit 459-565, Mark 565-621, Category 621-797, Note 797-980 (widths worked out above).
const std::vector<size_t> kNames = {11, 5, 3, 10, 4};

TEST(WidenToTexts, ALongThirdPartyTakesItsRoomFromNoteAndTheRangesFollow)
{
    const ColumnLayout layout = TransactionListColumns(1000, false, false, false);
    std::vector<int> needed(12, 0);
    needed[5] = 341; // 200 more than its 141
    needed[11] = 40;
    // 1180 wide once widened: Note gives the 180 over 1000, down to 3 pixels over its heading's 40.
    const ColumnLayout widened = WidenToTexts(layout, needed, std::vector<int>(12, 0), kNames, 1000);
    EXPECT_EQ(Widths(widened), (std::vector<int>{0, 106, 0, 0, 106, 341, 106, 106, 0, 56, 176, 3}));
    const ListClickZones zones = ClickZonesOf(widened);
    EXPECT_EQ(zones.date, (ColumnRange{0, 106}));
    EXPECT_EQ(zones.thirdParty, (ColumnRange{212, 553}));
    EXPECT_EQ(zones.mark, (ColumnRange{765, 821}));
    EXPECT_EQ(zones.category, (ColumnRange{821, 997}));
}

TEST(WidenToTexts, HiddenAndWideEnoughColumnsKeepTheirWidths)
{
    const ColumnLayout layout = TransactionListColumns(1000, false, false, false);
    std::vector<int> needed = {500, 50, 500, 500, 106, 0, 0, 0, 500, 56, 176, 0};
    const ColumnLayout widened = WidenToTexts(layout, needed, std::vector<int>(12, 0), kNames, 1000);
    EXPECT_EQ(Widths(widened), Widths(layout));
    EXPECT_EQ(ClickZonesOf(widened).mark, ClickZonesOf(layout).mark);
}

// Eleven-digit figures in Debit and Credit with long names: the figures keep all they need, Note
// gives first down to its heading, then the widest names share the cut; headings stay whole.
TEST(WidenToTexts, FiguresStayWholeAndTheWidestNamesGiveWay)
{
    const ColumnLayout layout = TransactionListColumns(1000, true, false, false);
    const std::vector<int> before = Widths(layout);
    std::vector<int> needed(12, 0);
    std::vector<int> floors(12, 0);
    needed[3] = 420;  // a long account name
    needed[5] = 380;  // a long third party
    needed[6] = 150;  // "99999999999,99"
    needed[7] = 150;
    needed[10] = 200; // a category
    for (size_t name : kNames)
        floors[name] = 60;
    const ColumnLayout widened = WidenToTexts(layout, needed, floors, kNames, 1000);
    const std::vector<int> widths = Widths(widened);
    EXPECT_EQ(widths[6], 150);
    EXPECT_EQ(widths[7], 150);
    EXPECT_EQ(widths[1], before[1]);
    EXPECT_EQ(widths[9], before[9]);
    EXPECT_EQ(widths[11], 60);
    int total = 0;
    for (int width : widths)
        total += width;
    EXPECT_EQ(total, 1000);
    // The three longest names end within a pixel of one another.
    EXPECT_LE(std::max({widths[3], widths[5], widths[10]}) - std::min({widths[3], widths[5], widths[10]}), 1);
    EXPECT_GE(widths[3], 60);
}

// Figures alone wider than the list: every name at its heading, the figures whole, the list
// scrolls sideways.
TEST(WidenToTexts, WhenTheNamesCanGiveNoMoreTheListScrolls)
{
    const ColumnLayout layout = TransactionListColumns(500, true, false, false);
    std::vector<int> needed(12, 0);
    std::vector<int> floors(12, 0);
    needed[6] = needed[7] = 300;
    for (size_t name : kNames)
        floors[name] = 30;
    const std::vector<int> widths = Widths(WidenToTexts(layout, needed, floors, kNames, 500));
    EXPECT_EQ(widths[6], 300);
    EXPECT_EQ(widths[7], 300);
    for (size_t name : kNames)
        EXPECT_EQ(widths[name], 30) << name;
}

TEST(LongestTexts, KeepsTheLongestByCharacterCount)
{
    const std::vector<wxString> texts = {"a", "abcd", "", "ab", "abcdef", "abc"};
    std::vector<wxString> longest = LongestTexts(texts, 2);
    std::sort(longest.begin(), longest.end());
    EXPECT_EQ(longest, (std::vector<wxString>{"abcd", "abcdef"}));
    EXPECT_EQ(LongestTexts(texts, 10).size(), texts.size());
}

} // namespace
