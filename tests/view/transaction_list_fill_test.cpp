// The shared transaction-list fill on a real base: cells, balance, summary rows, colours, counters.
#include <gtest/gtest.h>

#include <wx/wxsqlite3.h>

#include "store/text_dates.h"
#include "support/temp_folder.h"
#include "view/movement_fixture.h"
#include "view/transaction_list_fill.h"

namespace {

// Rows after today alternate between the two future colours; past rows take the even or odd colour
// of their index in the list.
const RowColour kFutureA{145, 215, 250};
const RowColour kFutureB{220, 255, 255};
const RowColour kEven{220, 255, 220};
const RowColour kOdd{140, 240, 140};

class TransactionListFill : public ::testing::Test {
protected:
    void SetUp() override
    {
        base_.Open(folder_.File("Ravelund2026.db"));
        CreateMovementTables(base_);
        // A fixed today keeps the split between past and future rows, and with it the colours,
        // from depending on the clock.
        settings_.today = CivilDate{2026, 6, 15};
    }

    void Insert(const std::vector<FixtureMovement>& movements) { InsertMovements(base_, movements); }

    // Returns what the fill returns, which is a position and not a row count: 2 when Totals at
    // index 2 ends the list, 4 when Net does at index 4.
    long Fill(const FillTransactionListArgs& args, const wxString& account = "Courant")
    {
        wxSQLite3ResultSet rows = QueryAccountMovements(base_, account);
        return FillTransactionList(list_, rows, args, settings_);
    }

    // The "accounts" tag matters: it is the caller for which negative balances are coloured red.
    // openingBalance is in cents, so 5000 is 50,00.
    static FillTransactionListArgs MainWindow(int64_t openingBalance = 0)
    {
        FillTransactionListArgs args;
        args.callerTag = "accounts";
        args.openingBalance = Money(openingBalance);
        return args;
    }

    // The texts of one column, row by row.
    std::vector<wxString> Column(int column) const
    {
        std::vector<wxString> texts;
        for (long i = 0; i < list_.GetItemCount(); ++i)
            texts.push_back(list_.GetItemText(i, column));
        return texts;
    }

    TempFolder folder_;
    wxSQLite3Database base_;
    TransactionRows list_;
    TransactionListSettings settings_;
};

// amount is in cents and positive; debitCredit, "D" or "C", gives the direction. Fields not passed
// keep the fixture's defaults, and tests set further ones on the result.
FixtureMovement Row(const char* date, const char* debitCredit, long long amount, const char* instrument = "Check")
{
    FixtureMovement m;
    m.operationDate = date;
    m.debitCredit = debitCredit;
    m.amount = amount;
    m.instrument = instrument;
    return m;
}

TEST_F(TransactionListFill, EmptyResultSetWritesNothingAndZeroesCounters)
{
    // The leftover row, the counters at 7 and the stale date show that an empty result still
    // clears the list, zeroes the counters and hands over an empty vector, rather than leaving the
    // values of an earlier fill.
    list_.InsertItem(0, "left over");
    int pending = 7, other = 7, open = 7;
    std::vector<wxString> dates = {"stale"};
    FillTransactionListArgs args = MainWindow(5000);
    args.pendingMarkCount = &pending;
    args.otherMarkCount = &other;
    args.openMarkCount = &open;
    args.takeAccountingDates = [&](std::vector<wxString>&& taken) { dates = std::move(taken); };
    EXPECT_EQ(Fill(args), 0);
    EXPECT_EQ(list_.GetItemCount(), 0);
    EXPECT_EQ(pending + other + open, 0);
    EXPECT_TRUE(dates.empty());
}

TEST_F(TransactionListFill, SingleTransactionHasNoTotalsRow)
{
    Insert({Row("2026-01-05", "C", 1000)});
    // The result is 1 although the lone row has index 0: it is the position just after it, where
    // Totals would stand.
    EXPECT_EQ(Fill(MainWindow()), 1);
    ASSERT_EQ(list_.GetItemCount(), 1);
    EXPECT_EQ(list_.GetItemKind(0), RowKind::Transaction);
}

TEST_F(TransactionListFill, CellsOfATransactionInEachDateOrder)
{
    FixtureMovement m = Row("2026-02-10", "D", 2550, "Debit card");
    m.ordinal = 4711;
    m.accountingDate = "2026-02-12";
    m.thirdParty = "Boulangerie";
    m.category = "Food:Bread";
    m.mark = "r";
    m.note = "croissants";
    Insert({m});
    const struct {
        int order;
        const char *operation, *accounting;
    } cases[] = {
        {0, "2026-02-10", "2026-02-12"},
        {1, "10-02-2026", "12-02-2026"},
        {2, "02-10-2026", "02-12-2026"},
    };
    for (const auto& c : cases) {
        settings_.dateOrder = c.order;
        Fill(MainWindow(10000));
        // Still one row after each refill: the fill replaces the list instead of appending to it.
        ASSERT_EQ(list_.GetItemCount(), 1);
        EXPECT_EQ(list_.GetItemText(0, kTransactionDateColumn), c.operation) << c.order;
        EXPECT_EQ(list_.GetItemText(0, kAccountingDateColumn), c.accounting) << c.order;
    }
    // The balance cell is the opening 10000 less the debit of 2550, 7450 cents. Both date cells
    // are left blank here because they were compared per date order above.
    const wxString expected[] = {"4711", "", "", "Courant", "Debit card", "Boulangerie",
                                 "25,50", "", "74,50", "r", "Food:Bread", "croissants"};
    for (int column = 0; column < 12; ++column)
        if (column != kTransactionDateColumn && column != kAccountingDateColumn) {
            EXPECT_EQ(list_.GetItemText(0, column), expected[column]) << "column " << column;
        }
    EXPECT_EQ(list_.GetItemData(0), 0);

    settings_.commaSeparator = false;
    Fill(MainWindow(10000));
    EXPECT_EQ(list_.GetItemText(0, kDebitColumn), "25.50");
    EXPECT_EQ(list_.GetItemText(0, kBalanceColumn), "74.50");
}

// The cells are the base's texts byte for byte, whatever their script; a date that is not
// "YYYY-MM-DD" is shown as the date conversion shows it; a NULL shows as an empty cell.
TEST_F(TransactionListFill, TextsOutsideAsciiOddDatesAndNullsReachTheCellsAsStored)
{
    const wxString saving = wxString::FromUTF8("Compte d\u2019épargne");
    FixtureMovement m = Row("2026-03-07", "C", 12345);
    m.instrument = wxString::FromUTF8("Dépôt");
    m.account = saving;
    m.accountingDate = "2026-3-9";
    m.thirdParty = wxString::FromUTF8("Crédit Agricole – Agence 東京");
    m.category = wxString::FromUTF8("Loisirs:Cinéma");
    m.note = wxString::FromUTF8("séance à 20 € 🎬");
    m.mark = wxString::FromUTF8("R-é");
    Insert({m});
    // Columns not named here stay NULL. The row belongs to Courant, so the fills of the other
    // account in the loop below do not see it and their count stays 1.
    base_.ExecuteUpdate("INSERT INTO Mouvements (Ordinal, Compte, DateOperation, DebitCredit, Montant) "
                        "VALUES (9, 'Courant', '2026-03-08', 'D', 100)");
    for (int order : {0, 1, 2}) {
        settings_.dateOrder = order;
        Fill(MainWindow(), saving);
        ASSERT_EQ(list_.GetItemCount(), 1) << order;
        EXPECT_EQ(list_.GetItemText(0, kAccountColumn), saving);
        EXPECT_EQ(list_.GetItemText(0, kOperationColumn), wxString::FromUTF8("Dépôt"));
        EXPECT_EQ(list_.GetItemText(0, kThirdPartyColumn), m.thirdParty);
        EXPECT_EQ(list_.GetItemText(0, kCategoryColumn), m.category);
        EXPECT_EQ(list_.GetItemText(0, kNoteColumn), m.note);
        EXPECT_EQ(list_.GetItemText(0, kMarkColumn), m.mark);
        EXPECT_EQ(list_.GetItemText(0, kCreditColumn), "123,45");
        // The stored accounting date has no leading zeros, so the expected text is taken from the
        // date conversion itself and not from a literal.
        EXPECT_EQ(list_.GetItemText(0, kAccountingDateColumn), IsoToDisplayDate("2026-3-9", order)) << order;
        EXPECT_EQ(list_.GetItemText(0, kTransactionDateColumn), IsoToDisplayDate("2026-03-07", order)) << order;
    }

    settings_.dateOrder = 1;
    int open = 0;
    std::vector<wxString> dates;
    FillTransactionListArgs args = MainWindow();
    args.openMarkCount = &open;
    args.takeAccountingDates = [&](std::vector<wxString>&& taken) { dates = std::move(taken); };
    Fill(args);
    ASSERT_EQ(list_.GetItemCount(), 1);
    const wxString expected[] = {"9", "08-03-2026", "", "Courant", "", "", "1,00", "", "-1,00", "", "", ""};
    for (int column = 0; column < 12; ++column)
        EXPECT_EQ(list_.GetItemText(0, column), expected[column]) << "column " << column;
    // A NULL mark counts as open, like an empty one, and a NULL accounting date still takes its
    // place in the vector as an empty string, keeping one entry per transaction.
    EXPECT_EQ(open, 1);
    EXPECT_EQ(dates, (std::vector<wxString>{""}));
}

TEST_F(TransactionListFill, RunningBalanceTotalsAndNet)
{
    // From 50,00 the balance goes to 1050,00, 1024,50 and -175,50. Totals sum the movements alone:
    // 25,50 + 1200,00 = 1225,50 debit against 1000,00 credit. Net is their difference, 225,50,
    // shown as a negative debit; it leaves the opening balance out, so it differs from the last
    // balance.
    Insert({Row("2026-01-05", "C", 100000), Row("2026-02-10", "D", 2550), Row("2026-03-01", "D", 120000)});
    // The Net row is the last: its index comes back.
    EXPECT_EQ(Fill(MainWindow(5000)), 4);
    ASSERT_EQ(list_.GetItemCount(), 5);
    EXPECT_EQ(Column(kBalanceColumn), (std::vector<wxString>{"1050,00", "1024,50", "-175,50", "", ""}));
    EXPECT_EQ(Column(kDebitColumn), (std::vector<wxString>{"", "25,50", "1200,00", "1225,50", "-225,50"}));
    EXPECT_EQ(Column(kCreditColumn), (std::vector<wxString>{"1000,00", "", "", "1000,00", ""}));
    // Item data is the row's list index times 100. Summary rows carry 0, as the first transaction
    // does, so it is the kind that tells them apart, not the data.
    for (long i = 0; i < 3; ++i)
        EXPECT_EQ(list_.GetItemData(i), i * 100);
    EXPECT_EQ(list_.GetItemKind(3), RowKind::Totals);
    EXPECT_EQ(list_.GetItemText(3, kTransactionDateColumn), "Totals");
    EXPECT_EQ(list_.GetItemText(3, kOperationColumn), "Transactions: 3");
    EXPECT_EQ(list_.GetItemData(3), 0);
    EXPECT_FALSE(list_.GetItemBackgroundColour(3).has_value());
    EXPECT_EQ(list_.GetItemKind(4), RowKind::Net);
    EXPECT_EQ(list_.GetItemText(4, kTransactionDateColumn), "Net");
    EXPECT_EQ(list_.GetItemTextColour(4), kNetLossTextColour);
}

TEST_F(TransactionListFill, NetRowOnlyWhenBothTotalsAreNonZero)
{
    // With credits alone the debit total is zero: its cell stays empty and no Net row follows, so
    // Totals at index 2 is the last.
    Insert({Row("2026-01-05", "C", 1000), Row("2026-01-06", "C", 2000)});
    EXPECT_EQ(Fill(MainWindow()), 2);
    ASSERT_EQ(list_.GetItemCount(), 3);
    EXPECT_EQ(list_.GetItemText(2, kDebitColumn), "");
    EXPECT_EQ(list_.GetItemText(2, kCreditColumn), "30,00");

    Insert({Row("2026-01-07", "D", 3000)}); // equal totals: a zero net, shown empty in red
    EXPECT_EQ(Fill(MainWindow()), 4);
    EXPECT_EQ(list_.GetItemText(4, kDebitColumn), "");
    EXPECT_EQ(list_.GetItemText(4, kCreditColumn), "");
    EXPECT_EQ(list_.GetItemTextColour(4), kNetLossTextColour);

    // Four transactions put Totals at 4 and Net at 5: credits of 3500 less debits of 3000 leave
    // 500, a gain, shown in the credit column.
    Insert({Row("2026-01-08", "C", 500)});
    Fill(MainWindow());
    EXPECT_EQ(list_.GetItemText(5, kCreditColumn), "5,00");
    EXPECT_EQ(list_.GetItemTextColour(5), kNetGainTextColour);
}

TEST_F(TransactionListFill, BalancesAndTotalsAreSixtyFourBit)
{
    // The balance reaches 6000000000 cents, and even the credit total of 4000000000 is past the
    // signed 32-bit limit of 2147483647, so a narrower sum could not hold either.
    Insert({Row("2026-01-05", "C", 2000000000), Row("2026-01-06", "C", 2000000000)});
    Fill(MainWindow(2000000000));
    EXPECT_EQ(list_.GetItemText(1, kBalanceColumn), "60000000,00");
    EXPECT_EQ(list_.GetItemText(2, kCreditColumn), "40000000,00");
}

TEST_F(TransactionListFill, DetailRowsAreInvisible)
{
    // Two details of 999 make up the global line of 1998. If they were counted as well, the amount
    // would come off twice: 5000 - 1998 = 3002 is expected, not 1004.
    FixtureMovement detail = Row("2026-01-06", "D", 999);
    detail.nature = "Detail";
    detail.mark = "r";
    FixtureMovement global = Row("2026-01-06", "D", 1998);
    global.nature = "Global";
    Insert({Row("2026-01-05", "C", 5000), detail, detail, global});
    int pending = 0;
    std::vector<wxString> dates;
    FillTransactionListArgs args = MainWindow();
    args.pendingMarkCount = &pending;
    args.takeAccountingDates = [&](std::vector<wxString>&& taken) { dates = std::move(taken); };
    Fill(args);
    ASSERT_EQ(list_.GetItemCount(), 4); // two transactions, Totals, Net
    EXPECT_EQ(list_.GetItemText(1, kBalanceColumn), "30,02");
    EXPECT_EQ(list_.GetItemText(2, kOperationColumn), "Transactions: 2");
    EXPECT_EQ(list_.GetItemText(2, kDebitColumn), "19,98");
    // Index 1 takes the odd colour, so the skipped details use up no list index either.
    EXPECT_EQ(list_.GetItemBackgroundColour(1), kOdd);
    // The mark "r" sits on the two details, which would otherwise have made this 2.
    EXPECT_EQ(pending, 0);
    EXPECT_EQ(dates.size(), 2u);
}

TEST_F(TransactionListFill, TotalsToDateRowStandsBeforeTheFirstRowAfterItsBound)
{
    // Two movements share the bound's own day to show that the bound is inclusive: both stay above
    // the row, which lands at index 3, before 1 March.
    Insert({Row("2026-01-05", "C", 10000), Row("2026-02-01", "D", 2500), Row("2026-02-01", "D", 1500),
            Row("2026-03-01", "D", 4000), Row("2026-04-01", "C", 700)});
    long row = -1;
    FillTransactionListArgs args = MainWindow(1000);
    args.showTotalsToDate = true;
    args.totalsToDateBound = CivilDate{2026, 2, 1};
    args.totalsToDateRow = &row;
    // Five transactions and the to-date row fill indexes 0 to 5, Totals stands at 6 and Net at 7.
    EXPECT_EQ(Fill(args), 7);
    ASSERT_EQ(list_.GetItemCount(), 8);
    EXPECT_EQ(row, 3);
    EXPECT_EQ(list_.GetItemKind(3), RowKind::TotalsToDate);
    EXPECT_EQ(list_.GetItemText(3, kTransactionDateColumn), "Totals to-date");
    EXPECT_EQ(list_.GetItemText(3, kDebitColumn), "40,00");
    EXPECT_EQ(list_.GetItemText(3, kCreditColumn), "100,00");
    EXPECT_EQ(list_.GetItemText(3, kCategoryColumn), "Balance: 70,00"); // 1000 - 4000 + 10000
    EXPECT_EQ(list_.GetItemBackgroundColour(3), kTotalsToDateColour);
    EXPECT_EQ(list_.GetItemData(3), 0);
    // The rows below count the summary row: their item data and parity follow the list index.
    EXPECT_EQ(list_.GetItemText(4, kTransactionDateColumn), "2026-03-01");
    EXPECT_EQ(list_.GetItemData(4), 400);
    EXPECT_EQ(list_.GetItemBackgroundColour(2), kEven);
    EXPECT_EQ(list_.GetItemBackgroundColour(4), kEven);
    EXPECT_EQ(list_.GetItemBackgroundColour(5), kOdd);
    // The to-date row is neither counted nor summed again: 5 transactions, and 25,00 + 15,00 +
    // 40,00 = 80,00 debit.
    EXPECT_EQ(list_.GetItemText(6, kOperationColumn), "Transactions: 5");
    EXPECT_EQ(list_.GetItemText(6, kDebitColumn), "80,00");
}

// Shown without a last included day, the row stands above every transaction.
TEST_F(TransactionListFill, TotalsToDateRowWithoutABoundStandsFirst)
{
    Insert({Row("2026-01-05", "C", 10000), Row("2026-02-01", "D", 2500)});
    long row = -1;
    FillTransactionListArgs args = MainWindow();
    // With the flag set and no bound, the first transaction already counts as later, so it is
    // pushed down to index 1.
    args.showTotalsToDate = true;
    args.totalsToDateRow = &row;
    Fill(args);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(list_.GetItemKind(0), RowKind::TotalsToDate);
    EXPECT_EQ(list_.GetItemText(1, kTransactionDateColumn), "2026-01-05");
}

TEST_F(TransactionListFill, NoTotalsToDateRowWhenNoRowIsLater)
{
    Insert({Row("2026-01-05", "C", 10000), Row("2026-02-01", "D", 2500)});
    // The caller's variable has to be overwritten with -1, or the number of an earlier fill would
    // point at some row of the new list.
    long row = 5; // a row of an earlier fill
    FillTransactionListArgs args = MainWindow();
    args.showTotalsToDate = true;
    // The last transaction falls on the bound itself, which does not make it later.
    args.totalsToDateBound = CivilDate{2026, 2, 1};
    args.totalsToDateRow = &row;
    Fill(args);
    EXPECT_EQ(row, -1);
    EXPECT_EQ(list_.GetItemCount(), 4);
    for (long i = 0; i < list_.GetItemCount(); ++i)
        EXPECT_NE(list_.GetItemKind(i), RowKind::TotalsToDate);
}

TEST_F(TransactionListFill, ValuationRowsBookTheGapToTheBalance)
{
    // The amount of a valuation row is the value of the account, not a movement. The balance is
    // 120000 and the value 100000, so the row shows the gap of 20000 as a debit and leaves its
    // balance cell empty.
    FixtureMovement loss = Row("2026-03-31", "C", 100000, "Update value");
    loss.note = "valued";
    Insert({Row("2026-01-05", "C", 120000), loss, Row("2026-04-01", "C", 1000),
            Row("2026-12-31", "C", 130000, "Year-end value")});
    settings_.commaSeparator = false; // valuation cells keep ',' whatever the preference
    Fill(MainWindow());
    EXPECT_EQ(list_.GetItemText(1, kDebitColumn), "200,00");
    EXPECT_EQ(list_.GetItemText(1, kCreditColumn), "");
    EXPECT_EQ(list_.GetItemText(1, kBalanceColumn), "");
    EXPECT_EQ(list_.GetItemText(1, kNoteColumn), "valued");
    EXPECT_EQ(list_.GetItemText(2, kBalanceColumn), "1210.00"); // the balance did not move
    EXPECT_EQ(list_.GetItemText(3, kCreditColumn), "90,00");    // 130000 - 121000
    EXPECT_EQ(list_.GetItemText(3, kBalanceColumn), "");
    // The gaps do enter the totals, though they leave the running balance alone: the whole debit
    // total is the 20000 booked by the first valuation.
    EXPECT_EQ(list_.GetItemText(4, kDebitColumn), "200.00");
    EXPECT_EQ(list_.GetItemText(4, kCreditColumn), "1300.00"); // 120000 + 1000 + 9000
}

TEST_F(TransactionListFill, QueryModeShowsValuationsAsTheyStandAndGreysGroupedRows)
{
    FixtureMovement update = Row("2026-03-31", "C", 100000, "Update value");
    update.note = "not shown";
    // A grouped row is recognised by category and direction together: "Grouped debits" on a debit
    // is greyed, "Grouped credits" on a debit is not.
    FixtureMovement groupedDebit = Row("2026-04-01", "D", 3000);
    groupedDebit.category = "Grouped debits";
    FixtureMovement groupedCreditOnDebit = Row("2026-04-02", "D", 500);
    groupedCreditOnDebit.category = "Grouped credits"; // the wrong direction: an ordinary row
    Insert({Row("2026-01-05", "C", 120000), update, groupedDebit, groupedCreditOnDebit});
    bool grouped = false;
    FillTransactionListArgs args;
    args.callerTag = "interro";
    args.queryMode = true;
    args.groupedRowsShown = &grouped;
    Fill(args);
    // Query mode shows the stored amount in its own column, 1000,00 credit, where the main window
    // would book a gap of 200,00 as a debit. The note is dropped here, while the main window shows
    // it.
    EXPECT_EQ(list_.GetItemText(1, kCreditColumn), "1000,00");
    EXPECT_EQ(list_.GetItemText(1, kBalanceColumn), "");
    EXPECT_EQ(list_.GetItemText(1, kNoteColumn), "");
    EXPECT_TRUE(grouped);
    EXPECT_EQ(list_.GetItemTextColour(2), kGroupedRowTextColour);
    EXPECT_EQ(list_.GetItemText(2, kCategoryColumn), "Grouped debits");
    EXPECT_EQ(list_.GetItemText(2, kBalanceColumn), "1170,00"); // still moves the balance
    EXPECT_FALSE(list_.GetItemTextColour(3).has_value());
    EXPECT_EQ(list_.GetItemText(4, kDebitColumn), "5,00");      // grouped row left out
    EXPECT_EQ(list_.GetItemText(4, kCreditColumn), "1200,00");  // valuation not summed
    // Counted as the rows a person counts: the greyed summary stands for lines listed apart.
    EXPECT_EQ(list_.GetItemText(4, kOperationColumn), "Transactions: 3");

    // Outside query mode the same rows are plain.
    grouped = false;
    // Without query mode the grouped debit is an ordinary row again, so the flag, put back to
    // false above, stays false and the count goes from 3 to 4.
    args.queryMode = false;
    Fill(args);
    EXPECT_FALSE(grouped);
    EXPECT_FALSE(list_.GetItemTextColour(2).has_value());
    EXPECT_EQ(list_.GetItemText(4, kOperationColumn), "Transactions: 4");
}

TEST_F(TransactionListFill, MarkCounters)
{
    std::vector<FixtureMovement> rows;
    // Two empty marks, two "r" and three others: "R-0503", "R" and a lone space. The space is not
    // taken for an empty mark, nor "R" for "r".
    for (const char* mark : {"", "", "r", "R-0503", "R", " ", "r"}) {
        FixtureMovement m = Row("2026-01-05", "C", 100);
        m.mark = mark;
        rows.push_back(m);
    }
    Insert(rows);
    // A null pointer for pending or open switches that class off, and its marks fall through to
    // other: 3 + 2 = 5. Without other, the remaining marks are counted nowhere and the two classes
    // keep their numbers.
    const struct {
        bool pending, other, open;
        int expectPending, expectOther, expectOpen;
    } cases[] = {
        {true, true, true, 2, 3, 2},
        {false, true, true, 0, 5, 2}, // "r" counts as other
        {true, true, false, 2, 5, 0}, // "" counts as other
        {true, false, true, 2, 0, 2},
    };
    for (const auto& c : cases) {
        // Starting at -1 shows that the fill resets a counter before it counts; adding to the old
        // value would end one short.
        int pending = -1, other = -1, open = -1;
        FillTransactionListArgs args = MainWindow();
        args.pendingMarkCount = c.pending ? &pending : nullptr;
        args.otherMarkCount = c.other ? &other : nullptr;
        args.openMarkCount = c.open ? &open : nullptr;
        Fill(args);
        EXPECT_EQ(c.pending ? pending : 0, c.expectPending);
        EXPECT_EQ(c.other ? other : 0, c.expectOther);
        EXPECT_EQ(c.open ? open : 0, c.expectOpen);
    }
}

TEST_F(TransactionListFill, RowColoursByDateParityAndNegativeBalance)
{
    // Today is 2026-06-15: two past rows, a negative row today, then three future rows.
    Insert({Row("2026-06-01", "C", 1000), Row("2026-06-02", "D", 500), Row("2026-06-15", "D", 2000),
            Row("2026-07-01", "C", 5000), Row("2026-07-02", "D", 100), Row("2026-07-03", "D", 100)});
    bool negativeAhead = false;
    FillTransactionListArgs args = MainWindow();
    args.negativeAhead = &negativeAhead;
    Fill(args);
    // In cents the balances run 1000, 500, -1500, 3500, 3400, 3300. Today's row is red and sets
    // negativeAhead, so today counts as ahead; yet it takes no turn in the future alternation,
    // which starts with A on 1 July.
    const std::optional<RowColour> expected[] = {kEven, kOdd, kNegativeBalanceColour, kFutureA, kFutureB, kFutureA};
    for (long i = 0; i < 6; ++i)
        EXPECT_EQ(list_.GetItemBackgroundColour(i), expected[i]) << "row " << i;
    EXPECT_TRUE(negativeAhead);
}

TEST_F(TransactionListFill, RedOnlyInTheMainWindowAndForFutureRowsOnlyInDateOrder)
{
    // A negative balance in the past, and in the future.
    Insert({Row("2026-06-01", "D", 1000), Row("2026-07-01", "D", 500), Row("2026-07-02", "D", 500)});
    // The balance is below zero on each row, -1000, -1500 and -2000, so the cases differ by tag
    // and sort column alone. Under another sort the running balance no longer follows the
    // calendar, so a negative one says nothing about a coming day.
    const struct {
        const char *tag, *sortColumn;
        bool pastRed, futureRed;
    } cases[] = {
        {"accounts", "DateOperation", false, true},
        {"accounts", "Montant", false, false},
        {"interro", "DateOperation", false, false},
        {"detaildesoperations", "DateOperation", false, false},
    };
    for (const auto& c : cases) {
        bool negativeAhead = false;
        FillTransactionListArgs args;
        args.callerTag = c.tag;
        args.sortColumn = c.sortColumn;
        args.negativeAhead = &negativeAhead;
        Fill(args);
        EXPECT_EQ(list_.GetItemBackgroundColour(0) == kNegativeBalanceColour, c.pastRed) << c.tag << c.sortColumn;
        EXPECT_EQ(list_.GetItemBackgroundColour(1) == kNegativeBalanceColour, c.futureRed) << c.tag << c.sortColumn;
        EXPECT_EQ(negativeAhead, c.futureRed) << c.tag << c.sortColumn;
    }
    // Future rows start with A after the past rows; a red row takes its turn in the alternation.
    Fill(MainWindow(1600));
    EXPECT_EQ(list_.GetItemBackgroundColour(1), kFutureA);
    EXPECT_EQ(list_.GetItemBackgroundColour(2), kNegativeBalanceColour);
}

TEST_F(TransactionListFill, SuppressedNegativeAheadIsLeftAloneThenReset)
{
    Insert({Row("2026-07-01", "D", 500)});
    bool negativeAhead = false;
    // The suppression lasts for one fill: the row is still red, the report in negativeAhead is
    // held back, and the fill clears the flag. The second fill with the same args therefore
    // reports.
    bool suppress = true;
    FillTransactionListArgs args = MainWindow();
    args.negativeAhead = &negativeAhead;
    args.suppressNegativeAhead = &suppress;
    Fill(args);
    EXPECT_EQ(list_.GetItemBackgroundColour(0), kNegativeBalanceColour);
    EXPECT_FALSE(negativeAhead);
    EXPECT_FALSE(suppress);
    Fill(args);
    EXPECT_TRUE(negativeAhead);
}

TEST_F(TransactionListFill, ComputeOnlyWritesOrdinalAccountAndBalance)
{
    FixtureMovement first = Row("2026-01-05", "C", 10000);
    first.ordinal = 11;
    first.accountingDate = "2026-01-07";
    first.thirdParty = "Employer";
    first.note = "pay";
    first.mark = "r";
    FixtureMovement second = Row("2026-03-01", "D", 2500);
    second.ordinal = 12;
    Insert({first, second});
    int pending = 0, open = 0;
    std::vector<wxString> dates;
    long row = -1;
    FillTransactionListArgs args = MainWindow(100);
    // Without full display the fill still works out the balance, counters, dates and to-date
    // position, but writes three columns and no summary row.
    args.fullDisplay = false;
    args.pendingMarkCount = &pending;
    args.openMarkCount = &open;
    args.takeAccountingDates = [&](std::vector<wxString>&& taken) { dates = std::move(taken); };
    args.showTotalsToDate = true;
    args.totalsToDateBound = CivilDate{2026, 2, 1};
    args.totalsToDateRow = &row;
    // Two transactions and the place of the "Totals to-date" row, which is not written.
    EXPECT_EQ(Fill(args), 3);
    ASSERT_EQ(list_.GetItemCount(), 2);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(Column(kOrdinalColumn), (std::vector<wxString>{"11", "12"}));
    EXPECT_EQ(Column(kAccountColumn), (std::vector<wxString>{"Courant", "Courant"}));
    // 100 + 10000 = 10100, then 10100 - 2500 = 7600: the opening balance is used as in a full
    // fill.
    EXPECT_EQ(Column(kBalanceColumn), (std::vector<wxString>{"101,00", "76,00"}));
    for (int column : {1, 2, 4, 5, 6, 7, 9, 10, 11})
        EXPECT_EQ(Column(column), (std::vector<wxString>{"", ""})) << "column " << column;
    EXPECT_EQ(list_.GetItemData(0), 0);
    EXPECT_EQ(list_.GetItemBackgroundColour(0), kEven);
    // The unwritten summary row still takes position 1, so the second transaction is coloured as
    // index 2 though it stands at 1 in the list.
    EXPECT_EQ(list_.GetItemBackgroundColour(1), kEven); // list row index 2
    EXPECT_EQ(dates, (std::vector<wxString>{"2026-01-07", "2026-03-01"}));
    // The first transaction's "r" is the pending one, the second's empty mark the open one.
    EXPECT_EQ(pending, 1);
    EXPECT_EQ(open, 1);
}

} // namespace
