// The list's row model: cells written in any order and length read back as written, rows
// inserted, deleted and reordered keep their own cells, out-of-range operations do nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <vector>

#include "view/transaction_rows.h"

namespace {

using Cells = std::array<wxString, TransactionRows::kMaxColumns>;

// Edits at random against a plain table of texts: every cell must read back as the table holds it.
TEST(TransactionRowsModel, CellEditsInAnyOrderReadBackAsWritten)
{
    const wxString texts[] = {"", "7", "2026-06-15", "Courant", wxString::FromUTF8("Crédit – 東京 🎬"),
                              "a note on the transaction that runs well past any short-text buffer", "-1234,56",
                              "0", "0012", "1234567", "12345678", "-12345678901,23", "15/06/2026", "1 234,5.",
                              "12345678901234567", "12:30", "R-0503", "r", "15-06-2026", "06-15-2026",
                              "0000-00-00", "9999-99-99", "2026-06-1", "2026-06-150", "2026-06-1x", "2026/06/15",
                              "2026-0615-", "15-06-202a"};
    std::mt19937 random(20260615);
    const auto pick = [&random](size_t bound) { return std::uniform_int_distribution<size_t>(0, bound - 1)(random); };

    // Enough rows that inserts and deletes move rows across the blocks they are kept in.
    TransactionRows rows;
    std::vector<Cells> expected;
    for (long i = 0; i < 9000; ++i) {
        const wxString label = wxString::Format("%ld", i);
        rows.InsertItem(i, label);
        expected.push_back(Cells{});
        expected.back()[0] = label;
    }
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
        // Now and then the rows are put in another order, each row taking its cells along.
        if (step % 500 == 250) {
            std::vector<long> from(expected.size());
            for (size_t i = 0; i < from.size(); ++i)
                from[i] = static_cast<long>(i);
            std::shuffle(from.begin(), from.end(), random);
            rows.Reorder([&from](long at) { return from[static_cast<size_t>(at)]; });
            std::vector<Cells> reordered;
            for (long source : from)
                reordered.push_back(expected[static_cast<size_t>(source)]);
            expected.swap(reordered);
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

// A copy shares no text with its original: each goes on alone.
TEST(TransactionRowsModel, ACopyGoesOnAlone)
{
    auto rows = std::make_unique<TransactionRows>();
    rows->InsertItem(0, "Bakery");
    rows->SetItem(0, 6, "12345678901,23");
    TransactionRows copy = *rows;
    rows->SetItem(0, 5, "Garage");
    rows.reset();
    copy.SetItem(0, 5, "Garage");
    copy.InsertItem(1, "Bakery");
    EXPECT_EQ(copy.GetItemText(0, 0), "Bakery");
    EXPECT_EQ(copy.GetItemText(0, 5), "Garage");
    EXPECT_EQ(copy.GetItemText(0, 6), "12345678901,23");
    EXPECT_EQ(copy.GetItemText(1, 0), "Bakery");
    TransactionRows moved = std::move(copy);
    copy.InsertItem(0, "Landlord"); // NOLINT: a list moved from is used again
    EXPECT_EQ(copy.GetItemText(0, 0), "Landlord");
    EXPECT_EQ(copy.GetItemText(0, 1), "");
    EXPECT_EQ(moved.GetItemText(1, 0), "Bakery");
}

// A long list keeps its rows, and the index of names past some 130,000 different ones, in larger
// pieces of memory than a short one: every row of it, of a copy, and of the copy after rows are
// taken from its front, reads back as written, whether its cells were written one by one or a
// row at once.
TEST(TransactionRowsModel, ALongListReadsBackEveryRow)
{
    constexpr long kRows = 150000;
    const auto label = [](long i) { return wxString::Format("%ld", i); };
    const auto note = [](long i) { return wxString::Format("Note %ld", i % 5000); };
    const auto party = [](long i) { return wxString::Format("Party %ld", i); }; // one a row
    TransactionRows rows;
    for (long i = 0; i < kRows; ++i) {
        ASSERT_EQ(rows.InsertItem(i, label(i)), i);
        if (i % 2 == 0) {
            const std::string text = party(i).utf8_string();
            std::array<std::string_view, TransactionRows::kMaxColumns> cells{};
            const std::string first = label(i).utf8_string();
            const std::string last = note(i).utf8_string();
            cells[0] = first;
            cells[3] = text;
            cells[11] = last;
            ASSERT_TRUE(rows.SetItemsUtf8(i, cells));
        } else {
            rows.SetItem(i, 3, party(i));
            rows.SetItem(i, 11, note(i));
        }
        rows.SetItemData(i, i * 100);
    }
    TransactionRows copy = rows;
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(copy.DeleteItem(0));
    ASSERT_EQ(copy.GetItemCount(), kRows - 3);
    // The copy's own index finds its names again: a name written anew is not added twice.
    copy.SetItem(0, 3, party(kRows - 1));
    EXPECT_EQ(copy.GetItemText(0, 3), party(kRows - 1));
    copy.SetItem(0, 3, party(3));
    for (long i = 0; i < kRows; ++i) {
        ASSERT_EQ(rows.GetItemText(i, 0), label(i)) << i;
        ASSERT_EQ(rows.GetItemText(i, 3), party(i)) << i;
        ASSERT_EQ(rows.GetItemText(i, 11), note(i)) << i;
        ASSERT_EQ(rows.GetItemData(i), i * 100) << i;
        if (i >= 3) {
            ASSERT_EQ(copy.GetItemText(i - 3, 0), label(i)) << i;
            ASSERT_EQ(copy.GetItemText(i - 3, 3), party(i)) << i;
            ASSERT_EQ(copy.GetItemText(i - 3, 11), note(i)) << i;
            ASSERT_EQ(copy.GetItemData(i - 3), i * 100) << i;
        }
    }
    // Emptied, the list fills again from nothing.
    rows.DeleteAllItems();
    ASSERT_EQ(rows.InsertItem(0, "Bakery"), 0);
    rows.SetItem(0, 3, party(7));
    EXPECT_EQ(rows.GetItemText(0, 3), party(7));
    EXPECT_EQ(rows.GetItemText(0, 0), "Bakery");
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
    EXPECT_TRUE(rows.SetItemData(0, 2147483647));
    EXPECT_FALSE(rows.SetItemData(0, 2147483648L)); // kept in 32 bits: refused, not cut
    EXPECT_EQ(rows.GetItemData(0), 2147483647);
    EXPECT_EQ(rows.GetItemText(0, 0), "first");
    EXPECT_EQ(rows.GetItemCount(), 1);
}

// The fit measures only the longest texts the rows kept while filled: they must be the longest
// different texts by character count a column was given, whatever the order they came in.
TEST(TransactionRowsModel, EachColumnKeepsItsLongestDifferentTexts)
{
    TransactionRows rows;
    const char* thirdParties[] = {"Bakery", "Supermarket", "Café de la Gare", "Bakery", "Garage",
                                  "Électricité de France", "Supermarket", "Landlord", "Post office", "Pharmacy",
                                  "Tax office", "Town hall", "Electricity", "A", "Bookshop"};
    const char* amounts[] = {"12,50", "99999999999,99", "1,00", "99999999999,99", "-12345678901,23", "250,00"};
    for (int i = 0; i < 300; ++i) {
        const long row = rows.InsertItem(i, wxString());
        std::array<std::string_view, TransactionRows::kMaxColumns> cells{};
        cells[5] = thirdParties[i % std::size(thirdParties)];
        cells[6] = amounts[i % std::size(amounts)];
        ASSERT_TRUE(rows.SetItemsUtf8(row, cells));
    }
    rows.SetItem(0, 7, "123456789012,34"); // a single edit counts as well
    const auto sorted = [](std::vector<wxString> texts) {
        std::sort(texts.begin(), texts.end());
        return texts;
    };
    // Eight of the thirteen different names: the seven longest and one of the three of 8 characters.
    const std::vector<wxString> names = sorted(rows.LongestTexts(5));
    ASSERT_EQ(names.size(), TransactionRows::kLongestKept);
    for (const char* name : {"Électricité de France", "Café de la Gare", "Supermarket", "Post office", "Electricity",
                             "Tax office", "Town hall"})
        EXPECT_NE(std::find(names.begin(), names.end(), wxString::FromUTF8(name)), names.end()) << name;
    EXPECT_EQ(std::find(names.begin(), names.end(), "A"), names.end());
    EXPECT_EQ(sorted(rows.LongestTexts(6)),
              sorted({"-12345678901,23", "99999999999,99", "250,00", "12,50", "1,00"}));
    EXPECT_EQ(rows.LongestTexts(7), std::vector<wxString>{"123456789012,34"});
    EXPECT_TRUE(rows.LongestTexts(0).empty());
    EXPECT_TRUE(rows.LongestTexts(TransactionRows::kMaxColumns).empty());
    rows.DeleteAllItems();
    EXPECT_TRUE(rows.LongestTexts(6).empty());
}

} // namespace
