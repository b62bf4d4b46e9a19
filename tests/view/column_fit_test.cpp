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

// At width 1000 without balance: Date 0-106, Operation 106-212, Third party 212-353, Mark 565-621,
// Category 621-797, Note 797-980 (widths worked out above).
TEST(WidenToTexts, ALongThirdPartyTakesItsRoomFromNoteAndTheRangesFollow)
{
    const ColumnLayout layout = TransactionListColumns(1000, false, false, false);
    std::vector<int> needed(12, 0);
    needed[5] = 341; // 200 more than its 141
    needed[11] = 40;
    const ColumnLayout widened = WidenToTexts(layout, needed, 11);
    EXPECT_EQ(Widths(widened), (std::vector<int>{0, 106, 0, 0, 106, 341, 106, 106, 0, 56, 176, 40}));
    EXPECT_EQ(widened.dateRange, (ColumnRange{0, 106}));
    EXPECT_EQ(widened.thirdPartyRange, (ColumnRange{212, 553}));
    EXPECT_EQ(widened.markRange, (ColumnRange{765, 821}));
    EXPECT_EQ(widened.categoryRange, (ColumnRange{821, 997}));
}

TEST(WidenToTexts, HiddenAndWideEnoughColumnsKeepTheirWidths)
{
    const ColumnLayout layout = TransactionListColumns(1000, false, false, false);
    std::vector<int> needed = {500, 50, 500, 500, 106, 0, 0, 0, 500, 56, 176, 0};
    const ColumnLayout widened = WidenToTexts(layout, needed, 11);
    EXPECT_EQ(Widths(widened), Widths(layout));
    EXPECT_EQ(widened.markRange, layout.markRange);
}

TEST(WidenToTexts, NoteKeepsWhatItsOwnTextsNeed)
{
    const ColumnLayout layout = TransactionListColumns(1000, false, false, false);
    std::vector<int> needed(12, 0);
    needed[10] = 376; // 200 more than its 176, Note has 183
    needed[11] = 120;
    const ColumnLayout widened = WidenToTexts(layout, needed, 11);
    EXPECT_EQ(widened.columns[10].width, 376);
    EXPECT_EQ(widened.columns[11].width, 120);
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
