// The list-of-transactions window's logic on real bases: headers, modes, each mode's statement and
// fill, and the column sort.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include <wx/filename.h>
#include <wx/wxsqlite3.h>

#include "actions/transaction_list_modes.h"
#include "store/amounts.h"
#include "support/row_images.h"
#include "view/annual_fixture.h"
#include "store/card_usage.h"

namespace {

// Gathers one column's text from top to bottom. Rows of a kind other than RowKind::Transaction are
// skipped by default, so the totals and balance lines a fill appends stay out of the expected
// vectors; passing false as the last argument takes them in.
std::vector<wxString> Column(const TransactionRows& rows, int column, bool transactionsOnly = true)
{
    std::vector<wxString> cells;
    for (long row = 0; row < rows.GetItemCount(); ++row)
        if (!transactionsOnly || rows.GetItemKind(row) == RowKind::Transaction)
            cells.push_back(rows.GetItemText(row, column));
    return cells;
}

// The settings decide how cells read, so the expected strings depend on them: dateOrder 0 shows
// 2026-06-20 and commaSeparator shows 95,00. The fixed today keeps the lists independent of the
// day the tests run.
TransactionListSettings IsoSettings()
{
    TransactionListSettings settings;
    settings.dateOrder = 0;
    settings.commaSeparator = true;
    settings.today = CivilDate{2026, 6, 30};
    return settings;
}

} // namespace

TEST(DetailListHeader, ExpandsEachModesTemplate)
{
    struct Case {
        const char* name;
        TransactionListRequest request;
        // std::nullopt means that no header is given at all, which is a different result from an
        // empty text.
        std::optional<wxString> header;
        bool cardCheckTitle;
    };
    std::vector<Case> cases;
    {
        TransactionListRequest r;
        r.title = "Pending transactions";
        r.headerTemplate = "Click on Column Header 'Transaction date' or on 'Third party'";
        r.startDate = CivilDate{2026, 5, 31};
        cases.push_back({"pending keeps its template", r, wxString(r.headerTemplate), false});
    }
    {
        TransactionListRequest r;
        r.title = "Details by third-party";
        // The name holds the letters CD on purpose. The star is filled first and CD is replaced
        // afterwards wherever it stands, so ABCD becomes ABDebit along with the (CD) meant for it.
        // A change in the order of the replacements would show here.
        r.thirdParty = "ABCD Shop";
        r.debitCreditClause = "DebitCredit = 'D'";
        r.headerTemplate = "Transactions for '*' (CD) during $ ?";
        r.periodLabel = "January";
        r.accounts.push_back("__AllAccounts__");
        cases.push_back({"CD replaced after the third party went in", r,
                         wxString("Transactions for 'ABDebit Shop' (Debit) during January for all accounts"), false});
    }
    {
        TransactionListRequest r;
        r.title = "Details by category";
        r.categoryClause = "Categorie LIKE ?";
        // The label fills the star. With no periodLabel the $ stays in the text as it is, and the
        // 'C' clause leaves no trace because this template has no CD to replace.
        r.categoryLabel = "Food";
        r.debitCreditClause = "DebitCredit = 'C'";
        r.headerTemplate = "Transactions for '*' during $ ?";
        r.accounts.push_back("Courant");
        r.accountName = "Courant";
        cases.push_back({"category for one account, no period", r,
                         wxString("Transactions for 'Food' during $ for account 'Courant'"), false});
    }
    {
        TransactionListRequest r;
        r.title = "Detail of report element";
        // With a share detail the text ends just before (CD), so the % and ? behind it go too. The
        // space before the parenthesis stays, and the comparison counts it.
        r.shareDetail = "TRUE";
        r.share = "Acme";
        r.headerTemplate = "Transaction details for '*' (CD) during % ?";
        cases.push_back({"share detail cut before (CD)", r, wxString("Transaction details for 'Acme' "), false});
    }
    {
        TransactionListRequest r;
        r.title = "Card limit check";
        // Here the words Start and End are themselves the placeholders, each replaced by its date
        // written year first. This is the one case that also expects cardCheckTitle.
        r.headerTemplate = "Card usage Between Start and End";
        r.startDate = CivilDate{2026, 5, 31};
        r.endDate = CivilDate{2026, 6, 30};
        cases.push_back({"card check dates", r, wxString("Card usage Between 2026-05-31 and 2026-06-30"), true});
    }
    {
        TransactionListRequest r;
        r.title = "List of transactions";
        // The title is the same as in the next case, yet this template is ignored. The next
        // request differs by its template text and by a query on Compte, and there the header
        // comes through unchanged.
        r.headerTemplate = "unused";
        cases.push_back({"no header otherwise", r, std::nullopt, false});
    }
    {
        TransactionListRequest r;
        r.title = "List of transactions";
        r.headerTemplate = "Details of account Courant";
        r.query.sql = "SELECT * FROM Mouvements WHERE Compte = ?";
        cases.push_back({"account details as they stand", r, wxString("Details of account Courant"), false});
    }
    for (const Case& c : cases) {
        const ListHeader header = ExpandListHeader(c.request);
        EXPECT_EQ(header.text, c.header) << c.name;
        EXPECT_EQ(header.cardCheckTitle, c.cardCheckTitle) << c.name;
    }
    // The leading "R-" of the mark is dropped and the rest is kept, inner hyphen included.
    EXPECT_EQ(StatementTitle("R-15-Janv"), "Bank Statement for 15-Janv");
}

TEST(DetailListMode, FirstTestThatHoldsPicksTheMode)
{
    // One request is filled step by step and nothing is cleared, so each check shows that the
    // field just set wins over those set before it. From strongest to weakest: share, statement
    // mark, list mode, account query, nothing. Reordering the tests in ChooseListFillMode would
    // fail at the step concerned.
    TransactionListRequest r;
    EXPECT_EQ(ChooseListFillMode(r), ListFillMode::Nothing);
    r.query.sql = "SELECT * FROM Mouvements WHERE Compte = ?";
    EXPECT_EQ(ChooseListFillMode(r), ListFillMode::AccountDetails);
    r.listMode = "Yes";
    EXPECT_EQ(ChooseListFillMode(r), ListFillMode::TransactionList);
    r.statementMark = "R-15-Janv";
    EXPECT_EQ(ChooseListFillMode(r), ListFillMode::Statement);
    r.share = "Acme";
    EXPECT_EQ(ChooseListFillMode(r), ListFillMode::Securities);

    // The kind follows the title alone here: the share, mark and list mode set above are still in
    // the request and do not change the answer.
    r.title = "Card limit check";
    EXPECT_EQ(ChooseTransactionListKind(r), TransactionListKind::CardCheck);
    r.title = "Pending transactions";
    EXPECT_EQ(ChooseTransactionListKind(r), TransactionListKind::Pending);
    r.title = "Details by category";
    EXPECT_EQ(ChooseTransactionListKind(r), TransactionListKind::Template);
}

TEST(DetailListSort, ColumnClausesAndTheirReversal)
{
    // The texts are compared exactly, trailing spaces included; the Note clause is the one with a
    // direction and no space at its end. Column 11 depends on groupRows, giving Note without it
    // and NCarte with it. Columns 0 and 8 have no clause and give an empty text.
    const struct {
        int column;
        bool groupRows;
        const char* clause;
    } clauses[] = {
        {1, false, "DateOperation ASC "},
        {3, false, "Compte ASC, DateOperation ASC "},
        {5, false, "Tier ASC, DateOperation ASC "},
        {7, false, "Montant ASC, DateOperation ASC "},
        {11, false, "Note ASC, DateOperation ASC"},
        {11, true, "NCarte ASC, DateOperation ASC "},
        {0, false, ""},
        {8, false, ""},
    };
    for (const auto& c : clauses)
        EXPECT_EQ(ListSortClause(c.column, c.groupRows), c.clause) << c.column;

    // Every term changes direction, not just the first, so a second reversal brings the first text
    // back.
    EXPECT_EQ(ReversedSortClause("Tier ASC, DateOperation ASC "), "Tier DESC, DateOperation DESC ");
    EXPECT_EQ(ReversedSortClause("Tier DESC, DateOperation DESC "), "Tier ASC, DateOperation ASC ");
    // A term without a direction counts as ascending, as in SQL, so DateOperation gains a DESC.
    // The leading space is dropped.
    EXPECT_EQ(ReversedSortClause(" DateOperation, Tier ASC "), "DateOperation DESC, Tier DESC ");

    // The values stay bound: a name holding "ASC" or "ORDER BY" never reaches the text.
    const BoundQuery current{"SELECT * FROM Mouvements WHERE Compte = ? ORDER BY DateOperation ASC", {}};
    // The state carries the column and order from one click to the next. The same
    // unsorted-by-click query is passed each time, so the change to DESC on the second click can
    // come only from the state, not from the query's text.
    ListSortState state;
    auto sorted = SortListQuery(state, 5, false, current);
    ASSERT_TRUE(sorted);
    // The old ORDER BY is replaced rather than extended, and the WHERE part with its '?' stays as
    // it was, so the bound values still fit.
    EXPECT_EQ(sorted->sql, "SELECT * FROM Mouvements WHERE Compte = ? ORDER BY Tier ASC, DateOperation ASC ");
    sorted = SortListQuery(state, 5, false, current);
    ASSERT_TRUE(sorted);
    EXPECT_EQ(sorted->sql, "SELECT * FROM Mouvements WHERE Compte = ? ORDER BY Tier DESC, DateOperation DESC ");
    // A column without a clause keeps the one in force.
    sorted = SortListQuery(state, 8, false, current);
    ASSERT_TRUE(sorted);
    EXPECT_EQ(sorted->sql, "SELECT * FROM Mouvements WHERE Compte = ? ORDER BY Tier DESC, DateOperation DESC ");

    // The pending list starts on column 0, sorted by its own query: a click there reverses that order.
    ListSortState pending;
    // Setting lastColumn makes the first click count as a repeated one. Column 0 has no clause of
    // its own, so the order to reverse has to be read from the query: DateOperation and Tier both
    // turn to DESC.
    pending.lastColumn = 0;
    sorted = SortListQuery(pending, 0, false, PendingListQuery(0));
    ASSERT_TRUE(sorted);
    EXPECT_TRUE(sorted->sql.EndsWith("ORDER BY DateOperation DESC, Tier DESC ")) << sorted->sql;
}

// The derived fixture adds nothing; it groups these tests under one name. GoogleTest builds a new
// fixture object for each of them, so rows are inserted again in every test.
class DetailListFill : public AnnualBaseTest {};

TEST_F(DetailListFill, CardCheckListsBothCardInstrumentsOldestFirstAndKeepsItsRowsWhenSorted)
{
    std::vector<FixtureMovement> rows;
    auto add = [&](const char* account, const char* date, const char* instrument, const char* tier,
                   const char* direction) {
        FixtureMovement m = Movement(0, account, date, direction, 1000);
        m.instrument = instrument;
        m.thirdParty = tier;
        rows.push_back(m);
    };
    // Of these six rows three belong in the list. The check falls out by its instrument, the row
    // of 1 May lies before the start of 31 May, and one row is on another account. The rest are
    // inserted out of date order, so the order seen below must come from the query.
    add("MASCOT", "2026-06-20", "Card debit", "Zoo", "D");
    add("MASCOT", "2026-06-02", "Card credit", "Refund", "C");
    add("MASCOT", "2026-06-10", "Check", "Plumber", "D");
    add("MASCOT", "2026-05-01", "Card debit", "Too early", "D");
    add("Other", "2026-06-11", "Card debit", "Other account", "D");
    add("MASCOT", "2026-06-15", "Card debit", "Ascot Bar", "D");
    InsertMovements(base_, rows);

    const BoundQuery query = CardCheckQuery("MASCOT", CivilDate{2026, 5, 31}, CivilDate{2026, 6, 30});
    TransactionRows list;
    FillListFromQuery(base_, query, list, IsoSettings());
    EXPECT_EQ(Column(list, kThirdPartyColumn), (std::vector<wxString>{"Refund", "Ascot Bar", "Zoo"}));
    EXPECT_EQ(Column(list, kTransactionDateColumn),
              (std::vector<wxString>{"2026-06-02", "2026-06-15", "2026-06-20"}));

    // With lastColumn at 0, the first click on the third party counts as a new column and sorts
    // ascending: Ascot Bar, Refund, Zoo. The second reverses it to Zoo, Refund, Ascot Bar. The
    // size is checked after each click because a rewritten statement that lost a condition would
    // let other rows in.
    ListSortState state;
    state.lastColumn = 0;
    for (int click = 0; click < 2; ++click) {
        const auto sorted = SortListQuery(state, kThirdPartyColumn, false, query);
        ASSERT_TRUE(sorted);
        FillListFromQuery(base_, *sorted, list, IsoSettings());
        EXPECT_EQ(Column(list, kThirdPartyColumn).size(), 3u) << click;
    }
    EXPECT_EQ(Column(list, kThirdPartyColumn), (std::vector<wxString>{"Zoo", "Refund", "Ascot Bar"}));
}

TEST_F(DetailListFill, PendingListOrderFollowsTheClickedColumn)
{
    std::vector<FixtureMovement> rows;
    // The nature is blank unless given. The one row given "Detail" is absent from both lists
    // below, as a line inside a composite is not listed by itself.
    auto add = [&](const char* date, const char* tier, const char* nature = "") {
        FixtureMovement m = Movement(0, "Courant", date, "D", 500, "", nature);
        m.thirdParty = tier;
        rows.push_back(m);
    };
    add("2026-09-01", "Bakery");
    add("2026-08-01", "Garage");
    add("2026-10-01", "Bakery");
    add("2026-07-01", "Zoo");
    add("2026-07-15", "Shop", "Detail");
    InsertMovements(base_, rows, "MouvementsEnAttente");

    TransactionRows list;
    // The column numbers are not those of ListSortClause: here 3 gives third-party order, while
    // there 3 is the account and 5 the third party. The two Bakery rows share a name, so the date
    // decides between them and September comes before October.
    FillListFromQuery(base_, PendingListQuery(3), list, IsoSettings());
    EXPECT_EQ(Column(list, kThirdPartyColumn), (std::vector<wxString>{"Bakery", "Bakery", "Garage", "Zoo"}));
    EXPECT_EQ(Column(list, kTransactionDateColumn)[0], "2026-09-01");
    // With 5 the rows read oldest first, from Zoo in July to the Bakery row of October. Both
    // queries run on the same rows, so only the ORDER BY can make the difference.
    FillListFromQuery(base_, PendingListQuery(5), list, IsoSettings());
    EXPECT_EQ(Column(list, kThirdPartyColumn), (std::vector<wxString>{"Zoo", "Garage", "Bakery", "Bakery"}));
}

TEST_F(DetailListFill, StatementListsTheMarksRowsOnly)
{
    // The other two marks are near misses: "R-15-Fevr" shares the start of the mark asked for, and
    // "r" is its first letter in lower case. A comparison by prefix or by letter would list too
    // many rows.
    std::vector<FixtureMovement> rows = {Movement(0, "Courant", "2026-01-03", "D", 100, "R-15-Janv"),
                                         Movement(0, "Courant", "2026-01-04", "C", 200, "R-15-Janv"),
                                         Movement(0, "Courant", "2026-01-05", "D", 300, "R-15-Fevr"),
                                         Movement(0, "Courant", "2026-01-06", "D", 400, "r")};
    InsertMovements(base_, rows);
    TransactionRows list;
    FillListFromQuery(base_, StatementQuery("R-15-Janv"), list, IsoSettings());
    EXPECT_EQ(Column(list, kMarkColumn), (std::vector<wxString>{"R-15-Janv", "R-15-Janv"}));
}

TEST_F(DetailListFill, BoundQueryRowsOutliveTheirStatementAndErrorsPropagate)
{
    InsertMovements(base_, {Movement(0, "Courant", "2026-02-01", "D", 2500),
                            Movement(0, "Courant", "2026-03-01", "C", 10000),
                            Movement(0, "Other", "2026-03-01", "C", 777)});
    // The values go to the '?' in order: swapped, they match nothing.
    BoundQuery query{"SELECT Montant FROM Mouvements WHERE Compte = ? AND DateOperation >= ? ORDER BY DateOperation", {}};
    // Values are bound by position, so the order of these calls must follow the '?' in the text:
    // account first, then date. The Courant row of 1 February is too early and the Other row has
    // the wrong account, which leaves 10000.
    query.values.push_back("Courant");
    query.values.push_back("2026-02-15");
    // QueryBound has already returned when the rows are read, and the caller holds no statement.
    // The result set must therefore stay valid by itself until Finalize.
    wxSQLite3ResultSet rows = QueryBound(base_, query);
    std::vector<wxString> amounts;
    while (rows.NextRow())
        amounts.push_back(rows.GetAsString(0));
    rows.Finalize();
    EXPECT_EQ(amounts, (std::vector<wxString>{"10000"}));

    // After the swap the account is compared with "2026-02-15", which no row has, so the first
    // NextRow must already fail.
    std::swap(query.values[0], query.values[1]);
    wxSQLite3ResultSet none = QueryBound(base_, query);
    EXPECT_FALSE(none.NextRow());
    none.Finalize();

    BoundQuery missing{"SELECT * FROM NoSuchTable WHERE Compte = ?", {}};
    missing.values.push_back("Courant");
    // A failing statement has to reach the caller as an exception. An empty result would look just
    // like an account without rows.
    EXPECT_THROW(QueryBound(base_, missing), wxSQLite3Exception);
}

TEST_F(DetailListFill, AccountDetailsBalanceLineFollowsTheRows)
{
    InsertMovements(base_, {Movement(0, "Courant", "2026-02-01", "D", 2500),
                            Movement(0, "Courant", "2026-03-01", "C", 10000),
                            Movement(0, "Other", "2026-03-01", "C", 777)});
    // The date is left unbound here so that each case can add its own to a copy. The account must
    // stay the first value.
    BoundQuery query{"SELECT * FROM Mouvements WHERE Compte = ? AND DateOperation <= ? ORDER BY DateOperation", {}};
    query.values.push_back("Courant");

    struct Case {
        const char* upTo;
        long balanceRow;
        const char* balance;
    } cases[] = {
        {"2026-02-15", 1, "95,00"},  // one row: no totals line, the balance line follows it
        {"2026-12-31", 4, "195,00"}, // two rows: totals and net, then the balance line
    };
    // The 12000 passed in is the starting balance in cents. Up to February, 120,00 less 25,00
    // debited gives 95,00; up to December, 100,00 credited on top gives 195,00. The 7,77 of the
    // other account must not enter either figure.
    for (const Case& c : cases) {
        BoundQuery dated = query;
        dated.values.push_back(c.upTo);
        TransactionRows list;
        // The fill returns the index that AddAccountDetailsBalance needs, so the two calls go in
        // this order on the same list. With two rows the transactions take 0 and 1, totals and net
        // take 2 and 3, and the balance lands on 4.
        const long index = FillListFromQuery(base_, dated, list, IsoSettings());
        AddAccountDetailsBalance(list, index, Money(12000), true);
        // One more than the balance row's index: the balance line is the last of the list and
        // nothing follows it.
        EXPECT_EQ(list.GetItemCount(), c.balanceRow + 1) << c.upTo;
        EXPECT_EQ(list.GetItemText(c.balanceRow, kCategoryColumn), wxString("Balance: ") + c.balance) << c.upTo;
        EXPECT_EQ(list.GetItemText(c.balanceRow, kNoteColumn), "") << c.upTo;
        EXPECT_EQ(list.GetItemTextColour(c.balanceRow), kListTotalsTextColour) << c.upTo;
    }
}

// A list in date order with the rows of a day by Ordinal, as the global report's and the reports'
// drill-downs ask for it: the fill puts the dates in order itself; the list reads as the base's
// ORDER BY gives it, also when a row's date leaves the order to the base.
TEST_F(DetailListFill, ADateOrderedListReadsAsTheBaseOrdersIt)
{
    // The fixed seed makes a failure repeatable. Each random() call below takes the next number of
    // one sequence, so adding, removing or moving a call changes all the rows after it.
    std::mt19937 random(1215);
    std::vector<long long> ordinals;
    for (long long i = 1; i <= 400; ++i)
        ordinals.push_back(i);
    // Shuffling separates insertion order from Ordinal. With 400 rows on three days most rows
    // share their date with many others, so a fill that sorted by date and left equal dates as
    // they came would be caught.
    std::shuffle(ordinals.begin(), ordinals.end(), random);
    const char* const days[] = {"2026-03-01", "2026-03-02", "2026-03-03"};
    std::vector<FixtureMovement> rows;
    for (long long ordinal : ordinals) {
        FixtureMovement m;
        m.ordinal = ordinal;
        m.account = random() % 5 == 0 ? "Other" : "Courant";
        m.operationDate = days[random() % 3];
        m.debitCredit = random() % 3 == 0 ? "C" : "D";
        m.amount = static_cast<long long>(random() % 4) * 1250;
        m.category = random() % 4 == 0 ? "Grouped debits" : "Food";
        // Nine values for three named natures: about one row in nine each is Global, Detail or
        // Split, and the other six in nine are blank.
        const unsigned nature = static_cast<unsigned>(random() % 9);
        m.nature = nature == 0 ? "Global" : nature == 1 ? "Detail" : nature == 2 ? "Split" : "";
        if (random() % 17 == 0)
            m.instrument = "Update value";
        rows.push_back(m);
    }
    InsertMovements(base_, rows);

    // The first case filters natures and instruments in the SQL, while the other two let composite
    // lines through and say so with compositeLines. The compound one has a single ORDER BY for
    // both halves and just one '?', so one bound account serves all three cases.
    const struct {
        const char* name;
        const char* sql;
        bool compositeLines;
    } cases[] = {
        {"the global report's account",
         "SELECT * FROM Mouvements WHERE COALESCE(Nature, '') IN ('', 'Global') AND COALESCE(Instrument, '') != "
         "'Update value' AND Compte = ? AND DateOperation < '2026-12-31' ORDER BY DateOperation, Ordinal",
         false},
        {"a report's drill-down",
         "SELECT * FROM Mouvements WHERE DateOperation BETWEEN '2026-01-01' AND '2026-12-31' AND Compte = ? "
         "ORDER BY DateOperation, Ordinal",
         true},
        {"a compound statement",
         "SELECT * FROM Mouvements WHERE Compte = ? UNION ALL SELECT * FROM Mouvements WHERE Compte = 'Other' "
         "ORDER BY DateOperation, Ordinal",
         true},
    };
    // The pass without NULL must come first, as the update stays in the base for the second. A
    // comparison with NULL is not true in SQL, so the first two cases, which filter on the date,
    // drop the changed row. The compound statement has no date filter and lists it, and SQLite
    // sorts NULL before any date.
    for (const bool nullDate : {false, true}) {
        if (nullDate)
            base_.ExecuteUpdate("UPDATE Mouvements SET DateOperation = NULL WHERE Ordinal = "
                                "(SELECT MIN(Ordinal) FROM Mouvements WHERE Compte = 'Courant' AND Nature = '')");
        for (const auto& c : cases) {
            BoundQuery query{c.sql, {}};
            query.values.push_back("Courant");
            // The same order written so that the fill leaves it to the base.
            BoundQuery byTheBase = query;
            // ASC is the default, so both texts ask for the same order. Replace looks for this
            // exact wording: a case with its ORDER BY spelled otherwise would stay unchanged and
            // be compared with itself.
            byTheBase.sql.Replace("ORDER BY DateOperation, Ordinal", "ORDER BY DateOperation ASC, Ordinal ASC");
            TransactionRows shown, expected;
            const long last = FillListFromQuery(base_, query, shown, IsoSettings(), c.compositeLines);
            const long expectedLast = FillListFromQuery(base_, byTheBase, expected, IsoSettings(), c.compositeLines);
            // Two empty lists would also be equal, so the comparison counts only once there are
            // plenty of rows. It is an ASSERT because the checks below would prove nothing without
            // them.
            ASSERT_GT(expected.GetItemCount(), 100) << c.name;
            EXPECT_EQ(last, expectedLast) << c.name;
            EXPECT_EQ(RowImages(shown), RowImages(expected)) << c.name << (nullDate ? ", a date left NULL" : "");
        }
    }
}

namespace {

// One row to write. The file is a name inside the test's folder, the quantity is a plain count
// that may be negative, and cost, fees and dividends are in cents: a dividend of 1234 shows as
// 12,34.
struct ShareRowSeed {
    const char* file;
    const char* account;
    long long quantity;
    long long cost;
    long long fees;
    long long dividends;
};

// The rows written as Buy rows of one share into the bases named, made as the program makes them;
// the paths of the bases made.
wxArrayString SeedShareRows(TempFolder& folder, const std::vector<ShareRowSeed>& rows)
{
    wxArrayString files;
    for (const auto& row : rows) {
        const wxString path = folder.File(row.file);
        // Several seeds may name the same file. The base is made at its first mention and its path
        // recorded once, so the returned list has no duplicates and keeps the order of first
        // mention.
        if (files.Index(path) == wxNOT_FOUND) {
            EXPECT_TRUE(CreateAnnualBase(path, [](const wxString& english) { return english; }));
            files.push_back(path);
        }
        wxSQLite3Database base;
        base.Open(path);
        wxSQLite3ResultSet columns = base.ExecuteQuery("SELECT * FROM MouvementsTitres");
        // The INSERT below names Dividends, so the column must exist. It is looked up first
        // because SQLite refuses to add a column that is already there, as it is from the second
        // row of a base onwards.
        bool hasDividends = false;
        for (int i = 0; i < columns.GetColumnCount(); ++i)
            hasDividends |= columns.GetColumnName(i) == "Dividends";
        // The result set is finished before the ALTER TABLE, so no read is open on the table while
        // its structure changes.
        columns.Finalize();
        if (!hasDividends)
            base.ExecuteUpdate("ALTER TABLE MouvementsTitres ADD Dividends INT");
        wxSQLite3Statement insert = base.PrepareStatement(
            "INSERT INTO MouvementsTitres (Compte, DateOperation, Operation, Titre, Nombre, CoutTitres, Frais, Cours, "
            "Categorie, Rapprochement, Note, Dividends) VALUES (?, '2025-03-04', 'Buy', ?, ?, ?, ?, 12.5, '', '', '', ?)");
        insert.Bind(1, row.account);
        // The name holds an apostrophe and an ampersand. Bound as a value it needs no quoting,
        // whereas pasted into the text the apostrophe would end the SQL string.
        insert.Bind(2, wxString::FromUTF8("O'Neil & Co"));
        // wxLongLong selects the 64-bit binding. The overflow test writes amounts far beyond 32
        // bits, which would not survive a narrower type.
        insert.Bind(3, wxLongLong(row.quantity));
        insert.Bind(4, wxLongLong(row.cost));
        insert.Bind(5, wxLongLong(row.fees));
        insert.Bind(6, wxLongLong(row.dividends));
        insert.ExecuteUpdate();
        base.Close();
    }
    return files;
}

// The request must carry the same share name that SeedShareRows writes. The base word is what the
// exercise files' names begin with, before the year, and dateOrder 1 puts the day first:
// 2025-03-04 shows as 04-03-2025.
ShareRowsRequest AllAccountsShareRows(const wxArrayString& files)
{
    ShareRowsRequest request;
    request.share = wxString::FromUTF8("O'Neil & Co");
    request.accounts.push_back("__AllAccounts__");
    request.baseFiles = files;
    request.baseWord = "Ravelund";
    request.dateOrder = 1;
    return request;
}

} // namespace

TEST(DetailListShareRows, TotalsOverEveryExerciseBaseAndNeverTheGeneralBase)
{
    TempFolder folder;
    const wxArrayString files = SeedShareRows(folder, {
        {"Ravelund2024.db", "PEA", 10, 100000, 500, 0},
        {"Ravelund2024.db", "Titres", 5, 40000, 200, 0},
        {"Ravelund2025.db", "PEA", -4, 42000, 300, 0},
        {"Ravelund2026.db", "PEA", 0, 0, 0, 1234},
        {"Ravelund.db", "PEA", 1000, 1, 1, 1}, // the general base: never read
        {"Copie2025.db", "PEA", 1000, 1, 1, 1}, // not an exercise base
    });

    ShareRowsRequest request = AllAccountsShareRows(files);
    TransactionRows list;
    // The return value is the index of the totals line. Four seeds lie in exercise bases and take
    // rows 0 to 3, so it is 4. The other two files are in the list of bases as well, so leaving
    // them out is the work of FillShareRows, which has to go by the name.
    const long totals = FillShareRows(list, request);
    ASSERT_EQ(totals, 4);
    EXPECT_EQ(list.GetItemText(0, kShareDateColumn), "04-03-2025");
    EXPECT_EQ(list.GetItemText(0, kShareNameColumn), wxString::FromUTF8("O'NEIL & CO"));
    EXPECT_EQ(list.GetItemText(3, kShareDividendsColumn), "12,34");
    // By hand: 10 + 5 - 4 + 0 is 11 shares, 100000 + 40000 + 42000 cents is 1820,00, and 500 + 200
    // + 300 cents is 10,00. One stray row of 1000 shares would be plain to see.
    EXPECT_EQ(list.GetItemText(totals, kShareQuantityColumn), "11");
    EXPECT_EQ(list.GetItemText(totals, kShareCostColumn), "1820,00");
    EXPECT_EQ(list.GetItemText(totals, kShareFeesColumn), "10,00");
    EXPECT_EQ(list.GetItemText(totals, kShareDividendsColumn), "12,34");
    EXPECT_EQ(list.GetItemTextColour(totals), kListTotalsTextColour);

    // One account: its rows only; no file was created on the way.
    request.accounts = wxArrayString();
    request.accounts.push_back("Titres");
    // The path is listed but no such file exists. A plain SQLite open would create it, which the
    // last check would notice.
    request.baseFiles.push_back(folder.File("Ravelund2027.db"));
    // The list still holds the five lines of the first fill. An index of 1 shows that they were
    // replaced, not added to.
    EXPECT_EQ(FillShareRows(list, request), 1);
    EXPECT_EQ(list.GetItemText(1, kShareQuantityColumn), "5");
    EXPECT_FALSE(wxFileName::FileExists(folder.File("Ravelund2027.db")));
}

// Costs, fees or dividends an older program wrote, one row in each exercise, whose sum passes what
// the books hold: the list is refused with MoneyOverflow rather than showing a wrapped total; each
// row alone still shows whole.
TEST(DetailListShareRows, TotalsPastTheBooksRangeAreRefusedNotWrapped)
{
    // One such amount fits a signed 64-bit integer, whose limit is about 9.22e18, but two make
    // 9.4e18 and do not. Each case puts it in a different column, so each of the three sums has to
    // be guarded by itself.
    const long long huge = 4'700'000'000'000'000'000LL;
    const struct {
        const char* column;
        ShareRowSeed row;
    } cases[] = {
        {"cost", {"Ravelund2024.db", "PEA", 1, huge, 0, 0}},
        {"fees", {"Ravelund2024.db", "PEA", 1, 0, huge, 0}},
        {"dividends", {"Ravelund2024.db", "PEA", 0, 0, 0, huge}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        TempFolder folder;
        ShareRowSeed next = c.row;
        // The second row is the same but for its exercise, so the sum passes the limit between two
        // bases and not within one.
        next.file = "Ravelund2025.db";
        TransactionRows list;
        EXPECT_EQ(FillShareRows(list, AllAccountsShareRows(SeedShareRows(folder, {c.row}))), 1);
        EXPECT_EQ(list.GetItemText(0, c.row.cost ? kShareCostColumn : c.row.fees ? kShareFeesColumn : kShareDividendsColumn),
                  "47000000000000000,00");
        // The pair needs a folder of its own. SeedShareRows remembers only the paths of its own
        // call, so in the first folder it would try to make Ravelund2024.db again and add the row
        // a second time.
        TempFolder both;
        EXPECT_THROW(FillShareRows(list, AllAccountsShareRows(SeedShareRows(both, {c.row, next}))), MoneyOverflow);
    }
}

// On 5 January with either exercise shown, the card check lists the rows its figure counts: those
// of December in last year's base and those of January in this year's, each once, oldest first, and
// keeps them when sorted.
TEST_F(DetailListFill, CardCheckEarlyInJanuaryListsTheRowsOfBothExercisesItsFigureCounts)
{
    // The fixture's base_ serves as the 2026 exercise, and its path is needed by name because the
    // list is filled from files. The 2027 base is made here and opened by hand.
    const wxString older = folder_.File("Ravelund2026.db");
    const wxString newer = folder_.File("Ravelund2027.db");
    ASSERT_TRUE(CreateAnnualBase(newer, [](const wxString& english) { return english; }));
    wxSQLite3Database next;
    next.Open(newer);
    auto card = [](const char* date, const char* instrument, const char* tier, const char* direction,
                   long long amount, const char* nature = "") {
        FixtureMovement m = Movement(0, "Courant", date, direction, amount, "", nature);
        m.instrument = instrument;
        m.thirdParty = tier;
        return m;
    };
    InsertMovements(base_, {
        card("2026-12-20", "Card debit", "Toys", "D", 4550),
        card("2026-12-06", "Card credit", "Refund", "C", 1000), // the first of the 30 days
        card("2026-12-05", "Card debit", "Too early", "D", 99900),
        card("2026-12-22", "Check", "Plumber", "D", 99900),
    });
    InsertMovements(next, {
        card("2027-01-03", "Card debit", "Baker", "D", 1250),
        // A composite paid by card: its summary counts, its lines are inside it.
        card("2027-01-04", "Card debit", "Market", "D", 3000, "Global"),
        card("2027-01-04", "Card debit", "Market", "D", 2000, "Detail"),
        card("2027-01-04", "Card debit", "Market", "D", 1000, "Detail"),
        card("2027-01-06", "Card debit", "Tomorrow", "D", 99900),
    });
    // By hand: 45,50 + 12,50 + 30,00 debited, 10,00 credited.
    const int64_t debits = 4550 + 1250 + 3000, credits = 1000;
    // The result must not depend on which exercise is shown. With 2026 first, date order is simply
    // one base after the other; with 2027 first, third-party order is. Running both ways means
    // each order is once checked where the rows must be merged across the bases.
    for (const wxString& shown : {older, newer}) {
        SCOPED_TRACE(shown.ToStdString());
        CardUsageRequest request;
        request.account = "Courant";
        request.today = CivilDate{2027, 1, 5};
        // From 6 December to 5 January are thirty days, both ends counted: the refund of the 6th
        // is in, while the rows of 5 December and 6 January are out.
        request.thirtyDaysBack = CivilDate{2026, 12, 6};
        request.previousYearBaseFile = older;
        request.todayBaseFile = newer;
        request.annualBaseFile = shown;
        wxSQLite3Database& handle = shown == older ? base_ : next;
        // 8800 less 1000 cents is 78,00. The two lines of the Market composite add up to its
        // summary of 30,00, so counting them as well would give 108,00.
        EXPECT_EQ(ComputeCardUsage(handle, request).usage, Money(debits - credits));

        // The list's bases, as the card-limit command hands them over: the shown one first.
        wxArrayString bases;
        bases.Add(shown);
        for (const wxString& other : CardUsageOtherBases(request))
            bases.Add(other);
        // Two paths, so the shown base has not come back among the others. A base listed twice
        // would show its rows twice.
        ASSERT_EQ(bases.size(), 2u);
        // The number of bases goes into the query, and FillListFromBases must then get that same
        // number of paths.
        const BoundQuery query = CardCheckQuery("Courant", request.thirtyDaysBack, request.today, bases.size());
        TransactionRows list;
        FillListFromBases(bases, query, list, IsoSettings());
        EXPECT_EQ(Column(list, kThirdPartyColumn), (std::vector<wxString>{"Refund", "Toys", "Baker", "Market"}));
        int64_t listedDebits = 0, listedCredits = 0;
        // The amounts are read back from the cells as shown, so the list's own text has to add up
        // to the figure computed above.
        for (const wxString& cell : Column(list, kDebitColumn))
            listedDebits += ReadShownMoney(cell).Cents();
        for (const wxString& cell : Column(list, kCreditColumn))
            listedCredits += ReadShownMoney(cell).Cents();
        EXPECT_EQ(listedDebits, debits);
        EXPECT_EQ(listedCredits, credits);

        ListSortState state;
        state.lastColumn = 0;
        const auto sorted = SortListQuery(state, kThirdPartyColumn, false, query);
        ASSERT_TRUE(sorted);
        // The sorted statement must still reach both bases: Baker and Market come from 2027,
        // Refund and Toys from 2026.
        FillListFromBases(bases, *sorted, list, IsoSettings());
        EXPECT_EQ(Column(list, kThirdPartyColumn), (std::vector<wxString>{"Baker", "Market", "Refund", "Toys"}));
    }
    // Read, never written nor created.
    EXPECT_FALSE(wxFileName::FileExists(folder_.File("Ravelund2025.db")));
}
