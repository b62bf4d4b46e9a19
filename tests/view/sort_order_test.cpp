// The ORDER BY tails of the transaction lists and the header clicks that choose them.
#include <gtest/gtest.h>

#include <wx/wxsqlite3.h>

#include "view/frame_tables.h"
#include "support/temp_folder.h"
#include "view/movement_fixture.h"
#include "view/sort_order.h"

namespace {

// One call of BuildSortClause: directionBefore goes in, directionAfter is what the call leaves in
// the same variable, and clause is the text it returns.
struct ClauseCase {
    const char* accountType;
    const char* column;
    const char* directionBefore;
    const char* directionAfter;
    const char* clause;
};

// Two tests run over these rows: one compares the text, the other executes it in SQLite. A new row
// with a non-empty clause must therefore name columns that exist in the table its account type
// reads.
const ClauseCase kClauses[] = {
    {"Checking", "DateOperation", "DESC", "ASC", " DateOperation ASC, Montant ASC"},
    {"Checking", "DateOperation", "ASC", "DESC", " DateOperation DESC, Montant ASC"},
    {"Checking", "Instrument", "DESC", "ASC", " Instrument ASC, DateOperation ASC, Montant ASC"},
    {"Checking", "Tier", "DESC", "ASC", " Tier ASC, DateOperation ASC, Montant ASC"},
    {"Checking", "Categorie", "ASC", "DESC", " Categorie DESC, DateOperation ASC, Montant ASC"},
    {"Loan", "Compte", "", "ASC", " Compte ASC, DateOperation ASC, Montant ASC"},
    {"Checking", "Montant", "DESC", "ASC", " Montant ASC, Tier ASC, DateOperation ASC, Montant ASC"},
    {"Savings", "Montant", "ASC", "DESC", " Montant DESC, Tier ASC, DateOperation ASC, Montant ASC"},
    // Rec and Note sort against the direction; Note has no tie-break.
    {"Checking", "Rapprochement", "ASC", "DESC", " Rapprochement ASC, DateOperation, Montant ASC"},
    {"Checking", "Rapprochement", "DESC", "ASC", " Rapprochement DESC, DateOperation, Montant ASC"},
    {"Checking", "Note", "DESC", "ASC", " Note DESC"},
    {"Checking", "Note", "ASC", "DESC", " Note ASC"},
    // Any other value than "ASC" toggles to "ASC".
    {"Checking", "Tier", "asc", "ASC", " Tier ASC, DateOperation ASC, Montant ASC"},
    // Columns the lists do not sort by: the direction still toggles, the tail is empty.
    {"Checking", "DateComptabilisation", "DESC", "ASC", ""},
    {"Checking", "Nature", "ASC", "DESC", ""},
    {"Checking", "", "ASC", "DESC", ""},
    {"Checking", "tier", "DESC", "ASC", ""},
    {"Checking", "Tier; DROP TABLE Mouvements", "DESC", "ASC", ""},
    {"Checking", "Titre", "DESC", "ASC", ""},
    // A stocks list sorts by its own table's columns.
    {"Stocks", "DateOperation", "DESC", "ASC", " DateOperation ASC, Titre ASC"},
    {"Stocks", "Titre", "ASC", "DESC", " Titre DESC, DateOperation ASC"},
    {"Stocks", "CoutTitres", "DESC", "ASC", " CoutTitres ASC, DateOperation ASC, Titre ASC"},
    {"Stocks", "Rapprochement", "DESC", "ASC", " Rapprochement DESC, DateOperation ASC, Titre ASC"},
    {"Stocks", "Note", "DESC", "ASC", " Note DESC"},
    {"Stocks", "Montant", "DESC", "ASC", ""},
    {"Stocks", "Instrument", "DESC", "ASC", ""},
    {"Stocks", "NumGrandLivre", "DESC", "ASC", ""},
};

TEST(BuildSortClause, GivesEachColumnItsDirectionAndTieBreaks)
{
    for (const ClauseCase& c : kClauses) {
        // BuildSortClause writes the new direction back into its argument, so each row needs its
        // own copy. The direction is toggled before the tail is built: "DESC" going in gives a
        // tail with ASC.
        wxString direction = c.directionBefore;
        EXPECT_EQ(BuildSortClause(c.accountType, c.column, direction), c.clause)
            << c.accountType << " " << c.column << " " << c.directionBefore;
        // Checked for rows with an empty clause too, because the direction toggles even when the
        // column sorts nothing.
        EXPECT_EQ(direction, c.directionAfter) << c.accountType << " " << c.column;
    }
}

// Every non-empty tail is a valid order of its table: pasted after ORDER BY it runs.
TEST(BuildSortClause, EveryTailRunsAfterOrderBy)
{
    // Declared before the database, so it is destroyed after it and outlives the open file.
    TempFolder folder;
    wxSQLite3Database base;
    base.Open(folder.File("sort.db"));
    CreateMovementTables(base);
    // The stocks columns are spelled out here, so a column newly sorted for "Stocks" has to be
    // added to this statement as well or its tail fails to run.
    base.ExecuteUpdate("CREATE TABLE MouvementsTitres (Ordinal INTEGER PRIMARY KEY, Compte TEXT, DateOperation DATE, "
                       "Operation TEXT, Titre TEXT, Nombre INT, CoutTitres INT, Frais INT, Cours DOUBLE, "
                       "Categorie TEXT, Rapprochement TEXT, Note TEXT)");
    for (const ClauseCase& c : kClauses) {
        wxString direction = c.directionBefore;
        const wxString tail = BuildSortClause(c.accountType, c.column, direction);
        if (tail.empty())
            continue;
        const wxString table = wxString(c.accountType) == "Stocks" ? "MouvementsTitres" : "Mouvements";
        // The tables hold no rows and need none: SQLite resolves the column names when it prepares
        // the statement, and an unknown one makes ExecuteQuery throw. The tail is pasted without a
        // separator, so its leading space is what keeps it apart from ORDER BY.
        EXPECT_NO_THROW(base.ExecuteQuery("SELECT * FROM " + table + " ORDER BY" + tail)) << tail;
    }
}

// Holds the three strings that make up the sort state and carries them from click to click, so the
// order of clicks within a test matters. GoogleTest builds a new fixture for each test, so nothing
// passes from one test to the next.
class HeaderSort : public ::testing::Test {
protected:
    // What a click on a header does to the frame's sort state; returns whether the list reloads.
    bool Click(const wxString& header, const wxString& accountType = "Checking")
    {
        // The title is first turned into a column for this account type, then the column is
        // applied to the state. A title that gives no sortable column makes the second call return
        // false with the state unchanged.
        const wxString column = SortColumnOfHeader(table.titles, table.fields, accountType, header);
        return ApplyHeaderSort(accountType, column, sortColumn, sortDirection, orderBy);
    }

    ColumnTable table = BuildColumnTable();
    // The state after a full display.
    wxString sortColumn = "DateOperation";
    wxString sortDirection;
    // No clause in kClauses contains DebitCredit, so a test that finds one of those tails in
    // orderBy knows the click replaced this one.
    wxString orderBy = " DateOperation ASC, DebitCredit ASC, Montant ASC";
};

TEST_F(HeaderSort, FirstClickOnTransactionDateSortsAscendingThenASecondReverses)
{
    // After a display the sort column is DateOperation already: the first click only toggles.
    sortDirection = "DESC";
    ASSERT_TRUE(Click("Transaction date"));
    EXPECT_EQ(orderBy, " DateOperation ASC, Montant ASC");
    ASSERT_TRUE(Click("Transaction date"));
    EXPECT_EQ(orderBy, " DateOperation DESC, Montant ASC");
    ASSERT_TRUE(Click("Transaction date"));
    EXPECT_EQ(orderBy, " DateOperation ASC, Montant ASC");
}

TEST_F(HeaderSort, ANewColumnStartsAscendingWhateverTheLastDirection)
{
    // "ASC" is the telling start: a plain toggle would turn it into "DESC", so the change of
    // column has to restart the direction.
    for (const char* before : {"ASC", "DESC", ""}) {
        // Without this reset the second pass would find Tier already chosen, count as a repeated
        // click and sort descending.
        sortColumn = "DateOperation";
        sortDirection = before;
        ASSERT_TRUE(Click("Third party"));
        EXPECT_EQ(orderBy, " Tier ASC, DateOperation ASC, Montant ASC") << before;
        EXPECT_EQ(sortColumn, "Tier");
        EXPECT_EQ(sortDirection, "ASC");
    }
    ASSERT_TRUE(Click("Operation")); // the first "Operation" of the table: the instrument
    EXPECT_EQ(orderBy, " Instrument ASC, DateOperation ASC, Montant ASC");
}

TEST_F(HeaderSort, DebitThenCreditReversesBecauseBothAreTheAmount)
{
    ASSERT_TRUE(Click("Debit"));
    // The second Montant has no effect, since the rows are already ordered by the first. It comes
    // from the common tie-break that follows Tier.
    EXPECT_EQ(orderBy, " Montant ASC, Tier ASC, DateOperation ASC, Montant ASC");
    // Both titles lead to Montant, so this click sees the same column as before and toggles ASC to
    // DESC.
    ASSERT_TRUE(Click("Credit"));
    EXPECT_EQ(orderBy, " Montant DESC, Tier ASC, DateOperation ASC, Montant ASC");
    ASSERT_TRUE(Click("Debit"));
    EXPECT_EQ(orderBy, " Montant ASC, Tier ASC, DateOperation ASC, Montant ASC");
}

TEST_F(HeaderSort, RecAndNoteStartDescending)
{
    ASSERT_TRUE(Click("Rec"));
    // The stored direction becomes "ASC" here as for other columns; only the clause writes the
    // opposite. DateOperation without a direction is ascending by SQL's default.
    EXPECT_EQ(orderBy, " Rapprochement DESC, DateOperation, Montant ASC");
    ASSERT_TRUE(Click("Rec"));
    EXPECT_EQ(orderBy, " Rapprochement ASC, DateOperation, Montant ASC");
    ASSERT_TRUE(Click("Note"));
    EXPECT_EQ(orderBy, " Note DESC");
    ASSERT_TRUE(Click("Note"));
    EXPECT_EQ(orderBy, " Note ASC");
}

TEST_F(HeaderSort, AHeaderThatSortsNothingKeepsThePreviousOrder)
{
    ASSERT_TRUE(Click("Third party"));
    const wxString before = orderBy;
    // No entry in the table, an entry without a sortable column, a case mismatch, nothing at all.
    for (const char* header : {"Balance", "Carte", "Ordinal", "Accounting date", "Dividends", "third party", ""}) {
        EXPECT_FALSE(Click(header)) << header;
        EXPECT_EQ(orderBy, before) << header;
        EXPECT_EQ(sortColumn, "Tier") << header;
        // BuildSortClause toggles the direction even for an empty tail, so this checks that a
        // refused click does not let that toggle reach the stored state. If it did, the next click
        // on Tier would sort the wrong way.
        EXPECT_EQ(sortDirection, "ASC") << header;
    }
    // The state is intact: the same column clicked again still reverses.
    ASSERT_TRUE(Click("Third party"));
    EXPECT_EQ(orderBy, " Tier DESC, DateOperation ASC, Montant ASC");
}

TEST_F(HeaderSort, OrderByIsNeverEmptyWhateverIsClicked)
{
    const char* headers[] = {"Transaction date", "Accounting date", "Account", "Operation", "Third party", "Debit",
                             "Credit", "Balance", "Rec", "Category", "Note", "Carte", "Share name", "Quantity",
                             "Quote", "Shares cost", "Fees", "Dividends", "Ordinal", "Amount", "Nature"};
    for (const char* accountType : {"Checking", "Stocks", "Consolidation"})
        for (const char* header : headers) {
            // The result is ignored on purpose, as some of these titles sort and others do not.
            // The state runs on through all the titles and account types, so a refused click must
            // leave the tail of an earlier one standing.
            Click(header, accountType);
            EXPECT_FALSE(orderBy.empty()) << accountType << " " << header;
            EXPECT_TRUE(orderBy.StartsWith(" ")) << accountType << " " << header;
        }
}

TEST_F(HeaderSort, AStocksListSortsByItsOwnColumns)
{
    sortColumn = "DateOperation";
    orderBy = " DateOperation ASC,Titre ASC";
    ASSERT_TRUE(Click("Share name", "Stocks"));
    EXPECT_EQ(orderBy, " Titre ASC, DateOperation ASC");
    // The account type decides what a title means: "Operation" gives Instrument in a checking list
    // and the Operation column here.
    ASSERT_TRUE(Click("Operation", "Stocks"));
    EXPECT_EQ(orderBy, " Operation ASC, DateOperation ASC, Titre ASC");
    ASSERT_TRUE(Click("Shares cost", "Stocks"));
    ASSERT_TRUE(Click("Shares cost", "Stocks"));
    EXPECT_EQ(orderBy, " CoutTitres DESC, DateOperation ASC, Titre ASC");
    // A refused click after a descending sort: the tail must still say DESC, neither emptied nor
    // reversed.
    EXPECT_FALSE(Click("Dividends", "Stocks"));
    EXPECT_EQ(orderBy, " CoutTitres DESC, DateOperation ASC, Titre ASC");
}

} // namespace
