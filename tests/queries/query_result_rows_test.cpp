// The query's merged rows written into the result list's rows, over real exercise bases.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "queries/query_result_rows.h"
#include "queries/query_results.h"
#include "store/account_types.h"
#include "support/row_images.h"
#include "support/temp_folder.h"
#include "view/movement_fixture.h"
#include "view/sort_order.h"

namespace {

// Cents of a cell as the list writes it ("44,00"); 0 for an empty cell.
int64_t AmountCents(wxString text)
{
    text.Replace(",", "");
    long long cents = 0;
    return text.ToLongLong(&cents) ? cents : 0;
}

FixtureMovement ResultRow(const wxString& date, const wxString& debitCredit, long long amount,
                    const wxString& category = "", const wxString& nature = "")
{
    FixtureMovement m;
    m.operationDate = date;
    m.thirdParty = "Alba";
    m.debitCredit = debitCredit;
    m.amount = amount;
    m.category = category;
    m.nature = nature;
    if (!nature.empty())
        m.note = "C1";
    return m;
}

// Two exercise bases in a temp folder and the query of Alba's rows over both.
class TwoExerciseQuery : public ::testing::Test {
protected:
    void MakeBase(int year, const std::vector<FixtureMovement>& rows)
    {
        wxSQLite3Database base;
        base.Open(folder_.Path() + wxString::Format("Ravelund%d.db", year));
        CreateMovementTables(base);
        InsertMovements(base, rows);
        // '-' stands for a NULL the fixture cannot write.
        base.ExecuteUpdate("UPDATE Mouvements SET Note = NULL WHERE Note = '-'");
        base.ExecuteUpdate("UPDATE Mouvements SET Categorie = NULL WHERE Categorie = '-'");
    }

    void RunAlbaQuery()
    {
        QueryPeriod period;
        period.mode = 2;
        period.exercises.push_back("2023");
        period.exercises.push_back("2024");
        QueryCriteria criteria;
        criteria.thirdParties.push_back("Alba");
        ASSERT_EQ(run_.Run(BuildQueryStatements(criteria, period), folder_.Path() + "Ravelund"),
                  QueryRun::Outcome::Rows);
    }

    TempFolder folder_;
    QueryRun run_;
};

class QueryResultRows : public TwoExerciseQuery {
protected:
    void SetUp() override
    {
        MakeBase(2023, {ResultRow("2023-05-01", "D", 500)});
        // A composite: its summary and its two lines, between two plain rows.
        MakeBase(2024, {ResultRow("2024-04-01", "C", 200), ResultRow("2024-03-01", "D", 3000, "Grouped debits", "Global"),
                        ResultRow("2024-03-01", "D", 1000, "Food", "Detail"), ResultRow("2024-03-01", "D", 2000, "Fuel", "Detail"),
                        ResultRow("2024-02-01", "D", 900)});
        settings_.today = kTodayDay;
        RunAlbaQuery();
    }

    std::vector<wxString> Column(int column, RowKind kind = RowKind::Transaction) const
    {
        std::vector<wxString> cells;
        for (long row = 0; row < rows_.GetItemCount(); ++row)
            if (rows_.GetItemKind(row) == kind)
                cells.push_back(rows_.GetItemText(row, column));
        return cells;
    }

    TransactionRows rows_;
    TransactionListSettings settings_;
};

TEST_F(QueryResultRows, MergedRowsInTheAskedOrderWithTheCompositeLinesAndTheSummaryGreyed)
{
    bool grouped = false;
    FillTransactionListArgs args = QueryResultFillArgs();
    args.groupedRowsShown = &grouped;
    const long last = run_.FillRows(rows_, " Montant DESC", args, settings_);

    EXPECT_EQ(Column(kDebitColumn), (std::vector<wxString>{"30,00", "20,00", "10,00", "9,00", "5,00", ""}));
    EXPECT_EQ(Column(kCreditColumn).back(), "2,00");
    // The summary is shown greyed and left out of the totals: its lines carry its amount.
    EXPECT_TRUE(grouped);
    EXPECT_EQ(rows_.GetItemTextColour(0), kGroupedRowTextColour);
    EXPECT_EQ(Column(kDebitColumn, RowKind::Totals), std::vector<wxString>{"44,00"});
    EXPECT_EQ(Column(kCreditColumn, RowKind::Totals), std::vector<wxString>{"2,00"});
    EXPECT_EQ(rows_.GetItemKind(last), RowKind::Net);

    // Again by date, the older exercise first; the rows of the first fill are gone.
    run_.FillRows(rows_, wxString(), args, settings_);
    EXPECT_EQ(Column(kTransactionDateColumn).front(), "2023-05-01");
    EXPECT_EQ(Column(kTransactionDateColumn).back(), "2024-04-01");
    EXPECT_EQ(Column(kDebitColumn).size(), 6u);
}

// The export writes what the totals count: the composite's lines, not its greyed summary beside
// them, so that each amount column adds up to its totals row (by hand: 9,00 + 10,00 + 20,00 + 5,00).
TEST_F(QueryResultRows, TheExportsAmountsAddUpToItsTotals)
{
    run_.FillRows(rows_, wxString(), QueryResultFillArgs(), settings_);
    const std::vector<wxArrayString> exported = QueryExportRows(rows_, TransactionRows::kMaxColumns);
    int64_t debits = 0;
    wxString totals;
    for (const wxArrayString& cells : exported) {
        EXPECT_NE(cells[kDebitColumn], "30,00");
        if (cells[kTransactionDateColumn] == "Totals")
            totals = cells[kDebitColumn];
        else if (!cells[kOrdinalColumn].empty()) // a transaction, not the Net row
            debits += AmountCents(cells[kDebitColumn]);
    }
    EXPECT_EQ(exported.size(), static_cast<size_t>(rows_.GetItemCount() - 1));
    EXPECT_EQ(debits, 900 + 1000 + 2000 + 500);
    EXPECT_EQ(totals, "44,00");
}

// Two rows an older program wrote, one in each exercise, whose debits sum past what the books
// hold: the query refuses its figures rather than showing a wrapped total; a row selected alone
// still totals.
TEST_F(TwoExerciseQuery, DebitsPastTheBooksRangeAreRefusedNotWrapped)
{
    const long long huge = 4'700'000'000'000'000'000LL;
    MakeBase(2023, {ResultRow("2023-05-01", "D", huge)});
    MakeBase(2024, {ResultRow("2024-04-01", "D", huge)});
    RunAlbaQuery();
    TransactionRows rows;
    EXPECT_THROW(run_.FillRows(rows, wxString(), QueryResultFillArgs(), TransactionListSettings()), MoneyOverflow);

    const std::vector<SelectedRowTexts> one = {{"2023-05-01", "47000000000000000,00", ""}};
    EXPECT_EQ(SumSelectedRows(one, "Totals", "Net").debits, Money(huge));
    const std::vector<SelectedRowTexts> both = {one[0], {"2024-04-01", "47000000000000000,00", ""}};
    EXPECT_THROW(SumSelectedRows(both, "Totals", "Net"), MoneyOverflow);
}

FixtureMovement SortRow(long long ordinal, const wxString& date, const wxString& debitCredit, long long amount,
                        const wxString& category, const wxString& note, const wxString& thirdParty = "Alba")
{
    FixtureMovement m;
    m.ordinal = ordinal;
    m.operationDate = date;
    m.thirdParty = thirdParty;
    m.debitCredit = debitCredit;
    m.amount = amount;
    m.category = category;
    m.note = note;
    m.mark = ordinal % 2 ? "r" : "";
    return m;
}

// Two exercises numbering their rows alike, with amounts, categories and notes that tie across
// them, a note and a category left NULL, and a row of someone else in each.
class QueryResultOrder : public TwoExerciseQuery {
protected:
    void SetUp() override
    {
        MakeBase(2023, {SortRow(1, "2023-03-01", "D", 500, "Food", "b"),
                        SortRow(2, "2023-01-10", "C", 700, "Fuel", "-"),
                        SortRow(3, "2023-03-01", "D", 500, "Food", wxString::FromUTF8("\xc3\xa9t\xc3\xa9")),
                        SortRow(4, "2023-02-01", "D", 200, "-", "a"),
                        SortRow(5, "2023-02-01", "D", 900, "Food", "b", "Other")});
        MakeBase(2024, {SortRow(1, "2024-01-05", "D", 500, "Food", "b"),
                        SortRow(2, "2024-01-05", "C", 200, "Fuel", ""),
                        SortRow(3, "2024-02-01", "D", 700, "Food", "-"),
                        SortRow(5, "2024-03-01", "C", 500, "Fuel", "A"),
                        SortRow(6, "2024-01-01", "D", 900, "Food", "b", "Other")});
        RunAlbaQuery();
    }

    // "date#ordinal" of each transaction row the fill wrote, in the list's order.
    std::vector<wxString> Filled(const wxString& tail)
    {
        TransactionRows rows;
        run_.FillRows(rows, tail, QueryResultFillArgs(), TransactionListSettings());
        std::vector<wxString> read;
        for (long row = 0; row < rows.GetItemCount(); ++row)
            if (rows.GetItemKind(row) == RowKind::Transaction)
                read.push_back(rows.GetItemText(row, kTransactionDateColumn) + "#" +
                               rows.GetItemText(row, kOrdinalColumn));
        return read;
    }

    // The same as SQLite orders all the rows at once.
    std::vector<wxString> SortedTogether(const wxString& tail)
    {
        std::vector<wxString> read;
        wxSQLite3ResultSet rows = run_.Rows(tail);
        while (rows.NextRow())
            read.push_back(rows.GetAsString("DateOperation") + "#" + rows.GetAsString("Ordinal"));
        return read;
    }
};

// Rows that tie keep the earlier exercise first, then the order each base numbers them; NULL
// comes before any text, and texts go byte by byte.
TEST_F(QueryResultOrder, RowsOfEveryExerciseInTheAskedOrder)
{
    const struct {
        const char* tail;
        std::vector<wxString> rows;
    } cases[] = {
        {"",
         {"2023-01-10#2", "2023-02-01#4", "2023-03-01#1", "2023-03-01#3", "2024-01-05#1", "2024-01-05#2",
          "2024-02-01#3", "2024-03-01#5"}},
        {" Montant DESC, Tier ASC, DateOperation ASC, Montant ASC",
         {"2023-01-10#2", "2024-02-01#3", "2023-03-01#1", "2023-03-01#3", "2024-01-05#1", "2024-03-01#5",
          "2023-02-01#4", "2024-01-05#2"}},
        {" Note ASC",
         {"2023-01-10#2", "2024-02-01#3", "2024-01-05#2", "2024-03-01#5", "2023-02-01#4", "2023-03-01#1",
          "2024-01-05#1", "2023-03-01#3"}},
        {" Note DESC",
         {"2023-03-01#3", "2023-03-01#1", "2024-01-05#1", "2023-02-01#4", "2024-03-01#5", "2024-01-05#2",
          "2023-01-10#2", "2024-02-01#3"}},
        {" Categorie DESC, DateOperation",
         {"2023-01-10#2", "2024-01-05#2", "2024-03-01#5", "2023-03-01#1", "2023-03-01#3", "2024-01-05#1",
          "2024-02-01#3", "2023-02-01#4"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Filled(c.tail), c.rows) << c.tail;

    // Every sort a header of the results offers, each way, as SQLite sorts all the rows together.
    for (const char* column :
         {"DateOperation", "Instrument", "Tier", "Categorie", "Compte", "Montant", "Rapprochement", "Note"}) {
        wxString direction;
        for (int click = 0; click < 2; ++click) {
            const wxString tail = BuildSortClause(kCheckingType, column, direction);
            EXPECT_EQ(Filled(tail), SortedTogether(tail)) << tail;
        }
    }
}

// Two exercises whose rows share their few dates and tie on them across the exercises, with
// composites, grouped rows and valuations: the results in date order, which the fill puts in order
// itself, read whole as SQLite orders all the rows at once.
class QueryResultDateOrder : public TwoExerciseQuery {
protected:
    static std::vector<FixtureMovement> TiedRows(unsigned seed, int count)
    {
        std::mt19937 random(seed);
        std::vector<long long> ordinals;
        for (int i = 1; i <= count; ++i)
            ordinals.push_back(i);
        std::shuffle(ordinals.begin(), ordinals.end(), random);
        const char* const days[] = {"2024-01-30", "2024-01-31", "2024-02-01"};
        const char* const categories[] = {"Food", "Grouped debits", "Grouped credits", "Fuel"};
        std::vector<FixtureMovement> rows;
        for (long long ordinal : ordinals) {
            FixtureMovement m = ResultRow(days[random() % 3], random() % 3 == 0 ? "C" : "D",
                                          static_cast<long long>(random() % 3) * 700, categories[random() % 4]);
            m.ordinal = ordinal;
            const unsigned kind = static_cast<unsigned>(random() % 9);
            m.nature = kind == 0 ? "Global" : kind == 1 ? "Detail" : kind == 2 ? "Split" : "";
            if (random() % 13 == 0)
                m.instrument = "Update value";
            rows.push_back(m);
        }
        return rows;
    }

    std::vector<std::string> Shown(const wxString& tail)
    {
        TransactionRows rows;
        FillTransactionListArgs args = QueryResultFillArgs();
        args.negativeAhead = &negative_;
        args.groupedRowsShown = &greyed_;
        last_ = run_.FillRows(rows, tail, args, TransactionListSettings());
        return RowImages(rows);
    }

    bool negative_ = false;
    bool greyed_ = false;
    long last_ = 0;
};

TEST_F(QueryResultDateOrder, RowsOfOneDateKeepTheExercisesOrderThenTheirOrdinals)
{
    MakeBase(2023, TiedRows(2023, 300));
    MakeBase(2024, TiedRows(2024, 300));
    // One base holds a row the fill cannot order: the base then orders them all.
    for (const bool oddDate : {false, true}) {
        if (oddDate) {
            wxSQLite3Database base;
            base.Open(folder_.Path() + "Ravelund2024.db");
            base.ExecuteUpdate("UPDATE Mouvements SET DateOperation = NULL WHERE Ordinal = 7");
        }
        RunAlbaQuery();
        // The order the base gives all the rows at once: date, exercise, Ordinal.
        const std::vector<std::string> expected = Shown(" DateOperation, QueryBase");
        const bool negative = negative_, greyed = greyed_;
        const long last = last_;
        ASSERT_GT(expected.size(), 400u);
        for (const char* tail : {"", " DateOperation", " DateOperation ASC"}) {
            negative_ = greyed_ = false;
            EXPECT_EQ(Shown(tail), expected) << tail << (oddDate ? ", a date left NULL" : "");
            EXPECT_EQ(last_, last);
            EXPECT_EQ(negative_, negative);
            EXPECT_EQ(greyed_, greyed);
        }
    }
}

TEST(QueryResultRowsWithoutRun, AReadFailurePropagates)
{
    QueryRun never;
    TransactionRows rows;
    EXPECT_THROW(never.FillRows(rows, wxString(), QueryResultFillArgs(), TransactionListSettings()),
                 wxSQLite3Exception);
}

} // namespace
