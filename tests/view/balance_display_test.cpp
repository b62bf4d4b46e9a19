// The balances as the account view shows them: the label texts, and the list's summary rows after a
// removal, on a real annual base.
#include <gtest/gtest.h>

#include "store/amounts.h"
#include "view/annual_fixture.h"
#include "view/balance_display.h"
#include "view/transaction_list_fill.h"
#include "support/values.h"

namespace {

// Checks how balances become label texts and colours, and whether the list's summary rows stay
// right when rows are taken out without a new fill. The label tests work on plain amounts. The
// list tests insert movements for Courant, fill a list from them, then remove or trim rows and
// look at what is left. Remove changes both the list and the base, so a second fill from the same
// base gives the expected state to compare with.
TEST(AmountLabels, TextAndColour)
{
    // Zero takes the ordinary colour, and the negative one starts at a single cent below it. The
    // largest case exceeds 32 bits.
    const struct {
        int64_t cents;
        bool comma;
        const char* text;
        RowColour colour;
    } cases[] = {
        {0, true, "0,00", kAmountColour},          {0, false, "0.00", kAmountColour},
        {5, true, "0,05", kAmountColour},          {-1234, true, "-12,34", kNegativeAmountColour},
        {-1, false, "-0.01", kNegativeAmountColour}, {INT64_C(12345678901), false, "123456789.01", kAmountColour},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AmountLabelFor(Money(c.cents), c.comma), (AmountLabel{c.text, c.colour})) << c.cents;
}

TEST(AmountLabels, LifeInsuranceShowsNeitherToComeNorProjected)
{
    // The first three amounts are openToDate, openFuture and projected, as the texts below show:
    // -5,00, 7,00 and 10,00.
    const Balances b{Money(-500), Money(700), Money(1000), Money(1200)};
    const BalanceLabels life = EditedBalanceLabels(b, "Life Insurance", true, std::nullopt);
    EXPECT_EQ(life.openToDate->text, "-5,00");
    EXPECT_FALSE(life.openFuture);
    EXPECT_FALSE(life.projected);
    // No reconciled text was passed, so there is no label; the checking case passes one and gets
    // it back.
    EXPECT_FALSE(life.reconciled);
    EXPECT_EQ(life.captions, BalanceLabels::Captions::EmptiedAndDisabled);

    const BalanceLabels checking = EditedBalanceLabels(b, "Checking", true, wxString("12,00"));
    EXPECT_EQ(checking.openFuture->text, "7,00");
    EXPECT_EQ(checking.projected->text, "10,00");
    EXPECT_EQ(*checking.reconciled, "12,00");
    EXPECT_EQ(checking.captions, BalanceLabels::Captions::Enabled);
}

class SummaryRows : public AnnualBaseTest {
protected:
    // Replaces whatever the list held, so a test can fill the same list again after changing the
    // base. The day is fixed in the settings, so the result does not depend on when the test runs.
    void Fill(TransactionRows& list)
    {
        wxSQLite3ResultSet rows = QueryAccountMovements(base_, "Courant");
        FillTransactionListArgs args;
        args.callerTag = "accounts";
        TransactionListSettings settings;
        settings.today = kTodayDay;
        settings.dateOrder = 1;
        FillTransactionList(list, rows, args, settings);
    }

    // Deletes transaction row `row` from the list and from the base, then fixes the summary rows.
    void Remove(TransactionRows& list, long row)
    {
        // The ordinal and the amount are read before DeleteItem, because afterwards this index
        // belongs to the next row.
        const wxString ordinal = list.GetItemText(row, kOrdinalColumn);
        // A transaction shows its amount in one of the two columns, so a filled credit cell
        // identifies a credit.
        const bool credit = !list.GetItemText(row, kCreditColumn).empty();
        const Money size = ReadShownMoney(list.GetItemText(row, credit ? kCreditColumn : kDebitColumn));
        list.DeleteItem(row);
        // Receives the removed row's signed effect on the balance: a credit of 50,00 is passed as
        // +50,00, a debit of 20,00 as -20,00. The index now points at the first row that moved up.
        UpdateRunningBalances(list, row, credit ? size : -size, credit ? "C" : "D", true);
        // Without this the next Fill would bring the row back and the comparison would fail.
        base_.ExecuteUpdate("DELETE FROM Mouvements WHERE Ordinal = " + ordinal);
    }

    // Collects four cells of each row that is not a transaction, in list order. A list without
    // summary rows gives an empty vector.
    static std::vector<wxString> SummaryTexts(const TransactionRows& list)
    {
        std::vector<wxString> texts;
        for (long i = 0; i < list.GetItemCount(); ++i)
            if (list.GetItemKind(i) != RowKind::Transaction)
                for (int column : {kTransactionDateColumn, kOperationColumn, kDebitColumn, kCreditColumn})
                    texts.push_back(list.GetItemText(i, column));
        return texts;
    }
};

TEST_F(SummaryRows, RemovalKeepsTotalsAndNetAsAFreshFillWouldShowThem)
{
    // Debits of 55,00 against credits of 53,00 start the Net at -2,00. Removing the debit of 20,00
    // gives +18,00, then the credit of 50,00 gives -32,00, and then the debit of 25,00 gives
    // -7,00.
    InsertMovements(base_, {Movement(1, "Courant", "2026-06-01", "D", 2000),
                            Movement(2, "Courant", "2026-06-02", "C", 5000),
                            Movement(3, "Courant", "2026-06-03", "D", 1000),
                            Movement(4, "Courant", "2026-06-04", "D", 2500),
                            Movement(5, "Courant", "2026-06-05", "C", 300)});
    // Removals at the top and in the middle, debits and credits; the Net turns to a gain, then
    // back to a loss.
    for (long row : {0L, 0L, 1L}) {
        TransactionRows list;
        Fill(list);
        // Taken before the removal, from the row below onwards, so front() is the old colour of
        // the row that moves up into the gap.
        std::vector<std::optional<RowColour>> colours;
        for (long i = row + 1; i < list.GetItemCount(); ++i)
            colours.push_back(list.GetItemBackgroundColour(i));
        Remove(list, row);

        TransactionRows fresh;
        Fill(fresh);
        EXPECT_EQ(SummaryTexts(list), SummaryTexts(fresh)) << "row " << row;
        // At least two transactions remain after each removal, so the summary rows are present and
        // the last one is the Net.
        const long net = list.GetItemCount() - 1;
        EXPECT_EQ(list.GetItemTextColour(net), fresh.GetItemTextColour(net));
        // Every transaction row below the removed one took the other colour of its pair.
        for (long i = row; i < list.GetItemCount() && list.GetItemKind(i) == RowKind::Transaction; ++i)
            EXPECT_EQ(list.GetItemBackgroundColour(i), fresh.GetItemBackgroundColour(i)) << "row " << i;
        EXPECT_NE(list.GetItemBackgroundColour(row), colours.front());
    }
}

TEST_F(SummaryRows, OneOfTwoRemovedLeavesNoTotalsOneOfThreeLeavesTwo)
{
    InsertMovements(base_, {Movement(1, "Courant", "2026-06-01", "D", 2000),
                            Movement(2, "Courant", "2026-06-02", "C", 5000)});
    TransactionRows list;
    Fill(list);
    ASSERT_EQ(list.GetItemCount(), 4); // two rows, Totals, Net
    Remove(list, 0);
    // A single transaction has no summary: the Totals and Net rows must go along with the removed
    // row.
    ASSERT_EQ(list.GetItemCount(), 1);
    EXPECT_EQ(list.GetItemKind(0), RowKind::Transaction);

    InsertMovements(base_, {Movement(3, "Courant", "2026-06-03", "D", 1000),
                            Movement(4, "Courant", "2026-06-04", "D", 700)});
    // Movements 2, 3 and 4 are now in the base, so the list has three transactions and a summary
    // again. Removing one leaves two, which puts Totals at index 2, with its count lowered to
    // match.
    Fill(list);
    Remove(list, 2);
    ASSERT_EQ(list.GetItemKind(2), RowKind::Totals);
    EXPECT_EQ(list.GetItemText(2, kOperationColumn), "Transactions: 2");
}

TEST_F(SummaryRows, RemovalOfTheLastRowBeforeFutureRowsSwapsTheirColours)
{
    InsertMovements(base_, {Movement(1, "Courant", "2026-06-01", "D", 2000),
                            Movement(2, "Courant", "2026-06-20", "C", 5000),
                            Movement(3, "Courant", "2026-06-21", "D", 1000)});
    TransactionRows list;
    Fill(list);
    // Both colours are noted before the removal. Each remaining row moves up one place and must
    // take the colour that its neighbour had.
    const auto first = list.GetItemBackgroundColour(1);
    const auto second = list.GetItemBackgroundColour(2);
    Remove(list, 0);
    EXPECT_EQ(list.GetItemBackgroundColour(0), second);
    EXPECT_EQ(list.GetItemBackgroundColour(1), first);
}

TEST_F(SummaryRows, TrimRemovesNextYearRowsAndKeepsTheSummaryRows)
{
    InsertMovements(base_, {Movement(1, "Courant", "2026-12-30", "D", 2000),
                            Movement(2, "Courant", "2026-12-31", "C", 5000),
                            Movement(3, "Courant", "2027-01-02", "D", 1000),
                            Movement(4, "Courant", "2027-01-05", "C", 300)});
    TransactionRows list;
    Fill(list);
    // Read before the trim and compared after it: the Totals and Net texts go on counting the rows
    // that were trimmed away.
    const std::vector<wxString> summary = SummaryTexts(list);
    TrimRowsAfterYear(list, 2026, 1);
    // Two rows of 2026 remain, with Totals and Net. 31 December still belongs to the year.
    ASSERT_EQ(list.GetItemCount(), 4);
    EXPECT_EQ(list.GetItemText(0, kOrdinalColumn), "1");
    EXPECT_EQ(list.GetItemText(1, kOrdinalColumn), "2");
    EXPECT_EQ(list.GetItemKind(2), RowKind::Totals);
    EXPECT_EQ(list.GetItemKind(3), RowKind::Net);
    EXPECT_EQ(SummaryTexts(list), summary);

    // Nothing later than the year: nothing goes; an empty list stays empty.
    TrimRowsAfterYear(list, 2026, 1);
    EXPECT_EQ(list.GetItemCount(), 4);
    TransactionRows empty;
    TrimRowsAfterYear(empty, 2026, 0);
    EXPECT_EQ(empty.GetItemCount(), 0);
}

} // namespace
