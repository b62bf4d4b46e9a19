// The query's merged rows written into the result list's rows, over real exercise bases.
#include <gtest/gtest.h>

#include <vector>

#include "queries/query_result_rows.h"
#include "queries/query_results.h"
#include "support/temp_folder.h"
#include "view/movement_fixture.h"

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

class QueryResultRows : public ::testing::Test {
protected:
    void SetUp() override
    {
        MakeBase(2023, {ResultRow("2023-05-01", "D", 500)});
        // A composite: its summary and its two lines, between two plain rows.
        MakeBase(2024, {ResultRow("2024-04-01", "C", 200), ResultRow("2024-03-01", "D", 3000, "Grouped debits", "Global"),
                        ResultRow("2024-03-01", "D", 1000, "Food", "Detail"), ResultRow("2024-03-01", "D", 2000, "Fuel", "Detail"),
                        ResultRow("2024-02-01", "D", 900)});
        settings_.today = kToday;
        QueryPeriod period;
        period.mode = 2;
        period.exercises.push_back("2023");
        period.exercises.push_back("2024");
        QueryCriteria criteria;
        criteria.thirdParties.push_back("Alba");
        ASSERT_EQ(run_.Run(BuildQueryStatements(criteria, period), folder_.Path() + "Ravelund"),
                  QueryRun::Outcome::Rows);
    }

    void MakeBase(int year, const std::vector<FixtureMovement>& rows)
    {
        wxSQLite3Database base;
        base.Open(folder_.Path() + wxString::Format("Ravelund%d.db", year));
        CreateMovementTables(base);
        InsertMovements(base, rows);
    }

    std::vector<wxString> Column(int column, RowKind kind = RowKind::Transaction) const
    {
        std::vector<wxString> cells;
        for (long row = 0; row < rows_.GetItemCount(); ++row)
            if (rows_.GetItemKind(row) == kind)
                cells.push_back(rows_.GetItemText(row, column));
        return cells;
    }

    TempFolder folder_;
    QueryRun run_;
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

TEST(QueryResultRowsWithoutRun, AReadFailurePropagates)
{
    QueryRun never;
    TransactionRows rows;
    EXPECT_THROW(never.FillRows(rows, wxString(), QueryResultFillArgs(), TransactionListSettings()),
                 wxSQLite3Exception);
}

} // namespace
