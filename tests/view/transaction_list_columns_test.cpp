// Column layouts of the transaction lists: widths and click ranges from the client width.
#include <gtest/gtest.h>

#include "view/transaction_list_columns.h"

namespace {

std::vector<int> Widths(const ColumnLayout& layout)
{
    std::vector<int> widths;
    for (const ListColumn& c : layout.columns)
        widths.push_back(c.width);
    return widths;
}

std::vector<wxString> Titles(const ColumnLayout& layout)
{
    std::vector<wxString> titles;
    for (const ListColumn& c : layout.columns)
        titles.push_back(c.title);
    return titles;
}

TEST(TransactionListColumns, MainListWithoutBalanceAtWidth1000)
{
    const ColumnLayout layout = TransactionListColumns(1000, false, false, false);
    // Widths come from weights over 80 percent of the client width, rounded down. Without Balance
    // the shown weights sum to 113, so 15 gives 15 * 80000 / 11300 = 106 and 20 gives 141. Note is
    // 183 with and without Balance, so it takes no part in the sharing.
    EXPECT_EQ(Widths(layout), (std::vector<int>{0, 106, 0, 0, 106, 141, 106, 106, 0, 56, 176, 183}));
    const ListClickZones zones = ClickZonesOf(layout);
    // Zones are running sums of the widths, hidden columns adding 0: 106 + 106 + 141 + 106 + 106 =
    // 565 is the left edge of Rec, and 565 + 56 = 621 starts Category.
    EXPECT_EQ(zones.mark, (ColumnRange{565, 621}));
    EXPECT_EQ(zones.thirdParty, (ColumnRange{212, 353}));
    EXPECT_EQ(zones.date, (ColumnRange{0, 106}));
    EXPECT_EQ(zones.category, (ColumnRange{621, 797}));
    EXPECT_EQ(zones.compositeFrom, 797);
}

TEST(TransactionListColumns, MainListWithBalanceAtWidth1000)
{
    const ColumnLayout layout = TransactionListColumns(1000, false, false, true);
    // Balance adds a weight of 10, making 123, so the other weighted columns shrink: 15 * 80000 /
    // 12300 = 97, and Balance itself gets 65.
    EXPECT_EQ(Widths(layout), (std::vector<int>{0, 97, 0, 0, 97, 130, 97, 97, 65, 52, 162, 183}));
    EXPECT_EQ(ClickZonesOf(layout).mark, (ColumnRange{583, 635}));
    EXPECT_EQ(layout.columns[8].title, "Balance");
    EXPECT_EQ(layout.columns[8].alignment, ColumnAlignment::Right);
}

TEST(TransactionListColumns, ColumnNumbersNeverMove)
{
    const std::vector<wxString> titles = {"Ordinal", "Transaction date", "Accounting date", "Account",
                                          "Operation", "Third party", "Debit", "Credit", "Balance", "Rec",
                                          "Category", "Note"};
    // A column that is off keeps its number with width 0, so code that addresses cells by column
    // index works in each of the eight combinations.
    for (bool account : {false, true})
        for (bool accountingDate : {false, true})
            for (bool balance : {false, true}) {
                const ColumnLayout layout = TransactionListColumns(1000, account, accountingDate, balance);
                EXPECT_EQ(Titles(layout), titles);
                EXPECT_EQ(layout.columns[3].width > 0, account);
                EXPECT_EQ(layout.columns[2].width > 0, accountingDate);
                EXPECT_EQ(layout.columns[8].width > 0, balance);
            }
    // The query window's list: with the Account column the weights sum to 128.
    const ColumnLayout query = TransactionListColumns(1000, true, false, false);
    EXPECT_EQ(query.columns[3].width, 93); // 15 * 80000 / 12800
    EXPECT_EQ(query.columns[9].alignment, ColumnAlignment::Centre);
}

TEST(TransactionListColumns, ConsolidatedLayout)
{
    // Here the weights sum to 125: 15 gives 96, 20 gives 128, and Rec weighs 5 instead of 8,
    // giving 32. Card comes last, as column 12, so it moves no other number.
    const ColumnLayout layout = CardTransactionListColumns(1000);
    // The running balance the fill writes stays hidden, and the mark, category and note keep
    // the columns the fill writes them to.
    EXPECT_EQ(Widths(layout), (std::vector<int>{0, 96, 0, 96, 96, 128, 96, 96, 0, 32, 160, 180, 30}));
    EXPECT_EQ(layout.columns[8].title, "Balance");
    EXPECT_EQ(layout.columns[9].title, "Rec");
    EXPECT_EQ(layout.columns[12].title, "Card");
    const ListClickZones zones = ClickZonesOf(layout);
    EXPECT_EQ(zones.mark, (ColumnRange{608, 640}));
    EXPECT_EQ(zones.category, (ColumnRange{640, 800}));
    EXPECT_EQ(zones.thirdParty, (ColumnRange{288, 416}));
    EXPECT_EQ(zones.compositeFrom, 800);
}

TEST(TransactionListColumns, SecuritiesLayoutsShareNinetyEightPercent)
{
    const ColumnLayout plain = SharesListColumns(1000, false);
    ASSERT_EQ(plain.columns.size(), 12u);
    EXPECT_EQ(plain.columns.back().title, "Note");
    EXPECT_EQ(plain.columns[0].alignment, ColumnAlignment::Right);
    EXPECT_EQ(plain.columns[2].title, "Share name");
    EXPECT_EQ(plain.columns[2].width, 168); // 25 * 98000 / 14500
    // Its Rec lies right of Category, and its rows are never composites: no zone right of Category,
    // none for a third party.
    const ListClickZones zones = ClickZonesOf(plain);
    // The left edge of Rec is summed from the nine columns before it, so the check does not depend
    // on their exact widths.
    int recLeft = 0;
    for (size_t column = 0; column < 9; ++column)
        recLeft += plain.columns[column].width;
    EXPECT_EQ(plain.columns[9].title, "Rec");
    EXPECT_EQ(zones.mark, (ColumnRange{recLeft, recLeft + plain.columns[9].width}));
    EXPECT_GE(zones.mark->left, zones.category->right);
    EXPECT_FALSE(zones.compositeFrom.has_value());
    EXPECT_FALSE(zones.thirdParty.has_value());

    // Unlike the main list, which hides columns, this one inserts Account at index 2: 13 columns
    // instead of 12, with the sum of the weights going from 145 to 160.
    const ColumnLayout withAccount = SharesListColumns(1000, true);
    ASSERT_EQ(withAccount.columns.size(), 13u);
    EXPECT_EQ(withAccount.columns[2].title, "Account");
    EXPECT_EQ(withAccount.columns[2].width, 91); // 15 * 98000 / 16000

    // The four add up to 488 of the 490 pixels that 98 percent of 500 allows.
    EXPECT_EQ(Widths(ShareValueListColumns(500)), (std::vector<int>{170, 91, 91, 136}));
}

} // namespace
