// The main list query and its load, the list's legend, and the stocks list, on a real annual base.
#include <gtest/gtest.h>

#include <stdexcept>

#include "view/annual_fixture.h"
#include "view/account_list.h"
#include "support/values.h"

namespace {

// Runs the list queries and fills against movements inserted into a new annual base, then reads
// the results back as ordinals or as cell texts. For the main list, an account selection, a
// cut-off and an order text go to QueryTransactionList, or through LoadTransactionRows into a
// TransactionRows with its summary rows. The securities tests insert into MouvementsTitres and
// fill a list either in a given order or by share and date. The sort column and legend tests need
// no base. This cut-off is shared by the main list tests, whose rows are dated on both sides of
// it.
const DisplayCutoff kDisplayCutoff = DisplayCutoff::ThroughDay({2026, 6, 20});

class MainList : public AnnualBaseTest {
protected:
    // Holds both an apostrophe and a non-ASCII letter, so the queries on this account depend on
    // the name being bound and encoded correctly.
    wxString savings_ = Utf8("Compte d'épargne");
};

// Keeps the order in which the query returns the rows, so comparing with a vector checks the
// sorting as well as the selection. A query without rows gives an empty vector.
std::vector<wxString> OrdinalsOf(wxSQLite3ResultSet rows)
{
    std::vector<wxString> ordinals;
    while (rows.NextRow())
        ordinals.push_back(rows.GetAsString("Ordinal"));
    return ordinals;
}

TEST_F(MainList, ListQueryBindsNamesAndMembers)
{
    // The amounts all differ, so sorting by amount gives a single possible order. Rows 3 and 4
    // share account and date and differ in nature: the "Global" row is listed and the "Detail" row
    // is not.
    InsertMovements(base_, {
        Movement(1, savings_, "2026-06-03", "D", 300),
        Movement(2, savings_, "2026-06-01", "D", 100),
        Movement(3, savings_, "2026-06-02", "D", 900, "", "Global"),
        Movement(4, savings_, "2026-06-02", "D", 400, "", "Detail"),
        Movement(5, savings_, "2026-06-25", "D", 500),   // after the cut-off
        Movement(6, "ORANGE", "2026-06-04", "C", 600),
        Movement(7, "Courant", "2026-06-05", "C", 700),
    });
    const wxString order = " DateOperation ASC, DebitCredit ASC, Montant ASC";
    // By date, 1 June, 2 June, 3 June give 2, 3, 1. Row 4 drops out as a detail, row 5 by its
    // date, and rows 6 and 7 by their account.
    EXPECT_EQ(OrdinalsOf(QueryTransactionList(base_, DisplayedAccounts::Single(savings_), kDisplayCutoff, order)),
              (std::vector<wxString>{"2", "3", "1"}));
    EXPECT_EQ(OrdinalsOf(QueryTransactionList(base_, DisplayedAccounts::Single("ORANGE"), kDisplayCutoff, order)),
              (std::vector<wxString>{"6"}));
    // With no cut-off row 5 returns, and the amounts 900, 600, 500, 300, 100 give 3, 6, 5, 1, 2.
    // Row 7 stays out because Courant is not a member.
    EXPECT_EQ(OrdinalsOf(QueryTransactionList(base_, DisplayedAccounts::Consolidated({savings_, "ORANGE"}),
                                              DisplayCutoff::None(), " Montant DESC")),
              (std::vector<wxString>{"3", "6", "5", "1", "2"}));
    // Before an exercise is shown the list holds no dated row; with no cut-off it holds them all.
    EXPECT_TRUE(OrdinalsOf(QueryTransactionList(base_, DisplayedAccounts::Single(savings_), DisplayCutoff::NotKnown(), order))
                    .empty());
    EXPECT_EQ(OrdinalsOf(QueryTransactionList(base_, DisplayedAccounts::Single(savings_), DisplayCutoff::None(), order)),
              (std::vector<wxString>{"2", "3", "1", "5"}));
    // A member list cannot widen the condition: a name holding SQL is just a name.
    EXPECT_TRUE(OrdinalsOf(QueryTransactionList(base_, DisplayedAccounts::Single("x' OR '1'='1"), kDisplayCutoff, order))
                    .empty());
    // SQL cannot bind an ORDER BY column as a parameter, so the order is text in the statement;
    // one that carries a second statement has to be refused with an exception.
    EXPECT_THROW(QueryTransactionList(base_, DisplayedAccounts::Single(savings_), kDisplayCutoff, " Montant; DROP TABLE Tiers"),
                 std::invalid_argument);
}

TEST(ListTexts, SortColumnAndLegend)
{
    // The sort column is the first word of the order, after the leading space and without the
    // direction. An order of one bare column works too.
    EXPECT_EQ(SortColumnOf(" DateOperation ASC, DebitCredit ASC, Montant ASC"), "DateOperation");
    EXPECT_EQ(SortColumnOf(" Tier ASC, DateOperation ASC, Montant ASC"), "Tier");
    EXPECT_EQ(SortColumnOf(" Note"), "Note");
    // The opening balance as the window's other amounts show it, under either mark.
    const struct {
        int64_t cents;
        bool comma;
        const char* shown;
    } cases[] = {{0, true, "0,00"}, {0, false, "0.00"}, {1234, true, "12,34"}, {125000, false, "1250.00"}, {-5, false, "-0.05"}};
    // The -5 case checks that the sign survives when the whole part is zero: -0.05.
    for (const auto& c : cases) {
        const ListLegend legend = ListLegendFor(Money(c.cents), c.comma);
        EXPECT_EQ(legend.balanceLegend, wxString("(*) Debits - Credits not yet reconciled, up to today (year start balance: ") +
                                            c.shown + ")\n");
        EXPECT_TRUE(legend.Label().EndsWith("Calculate total")) << c.shown;
    }
    // A securities list has no running balance to explain.
    EXPECT_TRUE(StocksListLegend().balanceLegend.empty());
    // The securities label is the plain list help, so the amount passed to ListLegendFor has no
    // effect on this comparison.
    EXPECT_EQ(StocksListLegend().Label(), ListLegendFor(1234_cents, true).listHelp);
}

TEST_F(MainList, LoadFillsTheListOrLeavesItAlone)
{
    InsertMovements(base_, {Movement(1, savings_, "2026-06-01", "D", 100, "r"),
                            Movement(2, savings_, "2026-06-02", "C", 500),
                            Movement(3, savings_, "2026-06-30", "C", 700)});
    TransactionListSettings settings;
    settings.today = kTodayDay;
    // The three outputs start with values that differ from the expected 1, 1 and false, so an
    // output the load does not write makes the test fail.
    int pending = -1;
    int open = -1;
    bool grouped = true;
    FillTransactionListArgs outputs;
    outputs.pendingMarkCount = &pending;
    outputs.openMarkCount = &open;
    outputs.groupedRowsShown = &grouped;

    // The opening balance is 1000 cents. The row of 30 June lies past the cut-off, so two of the
    // three movements are loaded.
    ListLoadRequest request{DisplayedAccounts::Single(savings_), 1000_cents, false, " DateOperation ASC, Montant ASC",
                            kDisplayCutoff};
    TransactionRows list;
    const std::optional<long> lastRow = LoadTransactionRows(list, base_, request, outputs, settings);
    ASSERT_TRUE(lastRow);
    EXPECT_EQ(list.GetItemCount(), 4); // two rows, Totals, Net
    // The result is the index of the last row, the Net row, not a count.
    EXPECT_EQ(*lastRow, 3);
    // Opening 10,00, less the debit of 1,00, plus the credit of 5,00. The marked debit counts in
    // the running balance like the unmarked credit.
    EXPECT_EQ(list.GetItemText(1, kBalanceColumn), "14,00");
    // One row carries the mark "r" and the other none, so each counter gets one.
    EXPECT_EQ(pending, 1);
    EXPECT_EQ(open, 1);
    EXPECT_FALSE(grouped);

    request.accounts = DisplayedAccounts::Single("Vide");
    // An account without movements gives nullopt, and the four rows of the previous load stay in
    // the list. A caller must test the result before treating the list as that of the new account.
    EXPECT_FALSE(LoadTransactionRows(list, base_, request, outputs, settings));
    EXPECT_EQ(list.GetItemCount(), 4);
}

class StocksList : public AnnualBaseTest {
protected:
    // Cost and fees are in cents, while Cours is a plain decimal number. The INSERT names its
    // columns and leaves out Dividends, so it works both before and after a test adds that column.
    // Row 4 belongs to another account and should not appear in the PEA lists.
    void InsertShares()
    {
        base_.ExecuteUpdate(
            "INSERT INTO MouvementsTitres (Ordinal, Compte, DateOperation, Operation, Titre, Nombre, CoutTitres, "
            "Frais, Cours, Categorie, Rapprochement, Note) VALUES "
            "(1, 'PEA', '2026-03-02', 'Buy', 'Acme', 10, 123456, 250, 123.4, 'Placements', '', 'premier'),"
            "(2, 'PEA', '2026-01-15', 'Dividends', 'Acme', 10, 0, 0, 0, 'Placements', 'r', ''),"
            "(3, 'PEA', '2026-03-02', 'Sell', 'Zeta', -5, 50000, 0, 100, 'Placements', '', ''),"
            "(4, 'CTO', '2026-02-01', 'Buy', 'Acme', 1, 100, 0, 1, 'Placements', '', '')");
    }
};

TEST_F(StocksList, RowsOfTheAccountInTheGivenOrder)
{
    InsertShares();
    TransactionRows list;
    // The January row comes first. Rows 1 and 3 share 2 March, so Titre decides between them:
    // Acme, then Zeta. Date order 1 shows the day first; the next test passes 0 and gets the year
    // first.
    FillStocksRows(list, base_, "PEA", " DateOperation ASC,Titre ASC", 1, true);
    ASSERT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(list.GetItemText(0, 0), "2");
    EXPECT_EQ(list.GetItemText(0, 1), "15-01-2026");
    EXPECT_EQ(list.GetItemText(0, 3), "");      // no quantity for dividends
    EXPECT_EQ(list.GetItemText(0, 9), "r");
    EXPECT_EQ(list.GetItemText(0, 10), "");     // no Dividends column in this base
    EXPECT_EQ(list.GetItemText(1, 0), "1");
    EXPECT_EQ(list.GetItemText(1, 2), "Acme");
    EXPECT_EQ(list.GetItemText(1, 3), "10");
    // A quote is filled up to two decimals, but one with more keeps them: 12.3433 is shown in full
    // further down.
    EXPECT_EQ(list.GetItemText(1, 4), "123,40");
    EXPECT_EQ(list.GetItemText(1, 5), "Buy");
    EXPECT_EQ(list.GetItemText(1, 6), "1234,56");
    EXPECT_EQ(list.GetItemText(1, 7), "2,50");
    EXPECT_EQ(list.GetItemText(1, 11), "premier");
    EXPECT_EQ(list.GetItemText(2, 2), "Zeta");
    // This list keeps the sign of a sold quantity, unlike FillStocksAccountRows, which shows it
    // unsigned.
    EXPECT_EQ(list.GetItemText(2, 3), "-5");
    // The colour follows the position in the list, not the ordinal, so it alternates from the
    // first row whatever the order.
    EXPECT_EQ(list.GetItemBackgroundColour(0), kStocksEvenColour);
    EXPECT_EQ(list.GetItemBackgroundColour(1), kStocksOddColour);
    EXPECT_EQ(list.GetItemBackgroundColour(2), kStocksEvenColour);
    EXPECT_EQ(list.GetItemData(1), 0);
}

TEST_F(StocksList, DividendsColumnWhenTheBaseHasIt)
{
    base_.ExecuteUpdate("ALTER TABLE MouvementsTitres ADD Dividends INT");
    InsertShares();
    // Row 1 is left without a value in the new column, which is NULL and must show as an empty
    // cell, not as a zero amount.
    base_.ExecuteUpdate("UPDATE MouvementsTitres SET Dividends = 4250 WHERE Ordinal = 2");
    TransactionRows list;
    FillStocksRows(list, base_, "PEA", " DateOperation ASC,Titre ASC", 0, false,
                   [](const wxString& english) { return english == "Dividends" ? wxString("Dividendes") : english; });
    // The point chosen: the dividends take it, as the cost and fees beside them.
    EXPECT_EQ(list.GetItemText(0, 10), "42.50");
    // The base stores the English term; the function passed in translates it when the row is
    // filled.
    EXPECT_EQ(list.GetItemText(0, 5), "Dividendes");
    EXPECT_EQ(list.GetItemText(0, 1), "2026-01-15");
    EXPECT_EQ(list.GetItemText(1, 10), "");
    TransactionRows withComma;
    FillStocksRows(withComma, base_, "PEA", " DateOperation ASC,Titre ASC", 0, true);
    EXPECT_EQ(withComma.GetItemText(0, 10), "42,50");
}

// The largest values a stocks row holds, in each decimal mark: the quote as the amounts beside it.
TEST_F(StocksList, TheQuoteTakesTheDecimalMarkOfTheAmounts)
{
    // 9999999999999 cents does not fit in 32 bits, so the cost has to stay in 64 bits from the
    // base to the text.
    base_.ExecuteUpdate(
        "INSERT INTO MouvementsTitres (Ordinal, Compte, DateOperation, Operation, Titre, Nombre, CoutTitres, "
        "Frais, Cours, Categorie, Rapprochement, Note) VALUES "
        "(1, 'PEA', '2026-03-02', 'Buy', 'Acme', 999999, 9999999999999, 999999, 99999.5, 'Placements', '', ''),"
        "(2, 'PEA', '2026-03-03', 'Buy', 'Acme', 3, 3703, 0, 12.3433, 'Placements', '', '')");
    for (const bool comma : {true, false}) {
        TransactionRows list;
        FillStocksRows(list, base_, "PEA", "Ordinal", 1, comma);
        ASSERT_EQ(list.GetItemCount(), 2);
        EXPECT_EQ(list.GetItemText(0, 4), comma ? "99999,50" : "99999.50");
        EXPECT_EQ(list.GetItemText(0, 6), comma ? "99999999999,99" : "99999999999.99");
        EXPECT_EQ(list.GetItemText(1, 4), comma ? "12,3433" : "12.3433");
    }
}

// The stocks account view's list: every securities row of the account.
class StocksAccountList : public AnnualBaseTest {
protected:
    // Cost, fees and quote are the same in each row because the test reads only dates, quantities
    // and the count of marks. The quantity is signed: a sale is passed as a negative number.
    void AddSecurities(const char* account, const char* date, const char* operation, const char* share,
                       long long quantity, const char* mark)
    {
        wxSQLite3Statement insert = base_.PrepareStatement(
            "INSERT INTO MouvementsTitres (Compte, DateOperation, Operation, Titre, Nombre, CoutTitres, Frais, Cours, "
            "Categorie, Rapprochement, Note) VALUES (?,?,?,?,?,1200,0,1.5,'',?,'')");
        insert.Bind(1, account);
        insert.Bind(2, date);
        insert.Bind(3, operation);
        insert.Bind(4, share);
        insert.Bind(5, wxLongLong(quantity));
        insert.Bind(6, mark);
        insert.ExecuteUpdate();
    }
};

TEST_F(StocksAccountList, RowsGoByShareThenDateWithUnsignedQuantitiesAndOnlyExactMarksCounted)
{
    // Inserted out of date order, so the expected sequence has to come from the query: A first,
    // then S on 1 February, 20 March and 10 May. The sale of -12 is shown as 12.
    AddSecurities("T", "2026-05-10", "Sell", "S", -12, "r");
    AddSecurities("T", "2026-02-01", "Buy", "S", 30, "R-12-03");
    AddSecurities("T", "2026-01-15", "Buy", "A", 5, "");
    AddSecurities("T", "2026-03-20", "Buy", "S", 7, "r");
    AddSecurities("Other", "2026-01-01", "Buy", "S", 9, "r");
    TransactionRows rows;
    // The result counts the rows of T marked exactly "r", those of March and May. "R-12-03" does
    // not count, nor does the "r" on the other account.
    EXPECT_EQ(FillStocksAccountRows(rows, base_, "T", 1, false), 2);
    ASSERT_EQ(rows.GetItemCount(), 4);
    const std::vector<std::pair<wxString, wxString>> expected{
        {"15-01-2026", "5"}, {"01-02-2026", "30"}, {"20-03-2026", "7"}, {"10-05-2026", "12"}};
    for (long row = 0; row < 4; ++row) {
        EXPECT_EQ(rows.GetItemText(row, 1), expected[row].first) << row;
        EXPECT_EQ(rows.GetItemText(row, 3), expected[row].second) << row;
    }
}

} // namespace
