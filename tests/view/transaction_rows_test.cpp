// The list's row model: cells written in any order and length read back as written, rows
// inserted and deleted keep their own cells, out-of-range operations do nothing.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

#include "view/transaction_rows.h"

namespace {

using Cells = std::array<wxString, TransactionRows::kMaxColumns>;

// Edits at random against a plain table of texts: every cell must read back as the table holds it.
TEST(TransactionRowsModel, CellEditsInAnyOrderReadBackAsWritten)
{
    const wxString texts[] = {"", "7", "2026-06-15", "Courant", wxString::FromUTF8("Crédit – 東京 🎬"),
                              "a note on the transaction that runs well past any short-text buffer", "-1234,56"};
    std::mt19937 random(20260615);
    const auto pick = [&random](size_t bound) { return std::uniform_int_distribution<size_t>(0, bound - 1)(random); };

    TransactionRows rows;
    std::vector<Cells> expected;
    for (int step = 0; step < 3000; ++step) {
        const size_t action = expected.empty() ? 0 : pick(10);
        if (action == 0) {
            const size_t at = pick(expected.size() + 1);
            const wxString& label = texts[pick(std::size(texts))];
            ASSERT_EQ(rows.InsertItem(static_cast<long>(at), label), static_cast<long>(at));
            expected.insert(expected.begin() + static_cast<long>(at), Cells{});
            expected[at][0] = label;
        } else if (action == 1) {
            const size_t at = pick(expected.size());
            ASSERT_TRUE(rows.DeleteItem(static_cast<long>(at)));
            expected.erase(expected.begin() + static_cast<long>(at));
        } else if (action == 2) {
            const size_t at = pick(expected.size());
            std::array<std::string, TransactionRows::kMaxColumns> utf8;
            std::array<std::string_view, TransactionRows::kMaxColumns> views;
            for (size_t column = 0; column < utf8.size(); ++column) {
                expected[at][column] = texts[pick(std::size(texts))];
                utf8[column] = expected[at][column].utf8_string();
                views[column] = utf8[column];
            }
            ASSERT_TRUE(rows.SetItemsUtf8(static_cast<long>(at), views));
        } else {
            const size_t at = pick(expected.size());
            const int column = static_cast<int>(pick(TransactionRows::kMaxColumns));
            expected[at][static_cast<size_t>(column)] = texts[pick(std::size(texts))];
            ASSERT_TRUE(rows.SetItem(static_cast<long>(at), column, expected[at][static_cast<size_t>(column)]));
        }
        ASSERT_EQ(rows.GetItemCount(), static_cast<long>(expected.size()));
        if (!expected.empty()) {
            const size_t at = pick(expected.size());
            for (int column = 0; column < TransactionRows::kMaxColumns; ++column)
                ASSERT_EQ(rows.GetItemText(static_cast<long>(at), column), expected[at][static_cast<size_t>(column)])
                    << "step " << step << " row " << at << " column " << column;
        }
    }
    for (size_t at = 0; at < expected.size(); ++at)
        for (int column = 0; column < TransactionRows::kMaxColumns; ++column)
            EXPECT_EQ(rows.GetItemText(static_cast<long>(at), column), expected[at][static_cast<size_t>(column)]);
}

TEST(TransactionRowsModel, OperationsOutsideTheRowsDoNothing)
{
    TransactionRows rows;
    EXPECT_EQ(rows.InsertItem(-1, "x"), -1);
    EXPECT_EQ(rows.InsertItem(5, "first"), 0); // beyond the end: appended
    const struct {
        long row;
        int column;
    } outside[] = {{-1, 0}, {1, 0}, {0, -1}, {0, TransactionRows::kMaxColumns}};
    for (const auto& c : outside) {
        EXPECT_FALSE(rows.SetItem(c.row, c.column, "y")) << c.row << " " << c.column;
        EXPECT_EQ(rows.GetItemText(c.row, c.column), "") << c.row << " " << c.column;
    }
    EXPECT_FALSE(rows.SetItemsUtf8(1, {}));
    EXPECT_FALSE(rows.DeleteItem(1));
    EXPECT_EQ(rows.GetItemText(0, 0), "first");
    EXPECT_EQ(rows.GetItemCount(), 1);
}

} // namespace
