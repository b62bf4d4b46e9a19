// One book, every figure a person can open, each against the rows its list shows: both worked out
// by hand below. The book: a July-June exercise 2025-2026 and the next one, two accounts, a
// composite split over two categories, a sub-category, a transfer, a pending row, a card row,
// a budget, rows not entered in date order, and shares valued in the portfolio.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <tuple>
#include <vector>

#include <wx/init.h>
#include <wx/translation.h>
#include <wx/wxsqlite3.h>

#include "actions/transaction_list_modes.h"
#include "app/interface_language.h"
#include "queries/query_result_rows.h"
#include "queries/query_results.h"
#include "queries/query_statements.h"
#include "reports/general_ledger.h"
#include "reports/global_report.h"
#include "reports/open_report.h"
#include "reports/report_builder.h"
#include "reports/report_drill_down.h"
#include "reports/report_table_layout.h"
#include "securities/portfolio_report.h"
#include "store/annual_schema.h"
#include "store/annual_upgrade.h"
#include "support/temp_folder.h"
#include "store/balances.h"
#include "view/balance_display.h"
#include "store/card_usage.h"
#include "view/movement_fixture.h"
#include "support/values.h"

namespace {

// The same day as kBookDay below, as text for building timestamps. It is the last day of the
// July-June exercise, so each posted row of the first base is already dated on or before it.
// Change both constants together.
const wxString kBookToday = "2026-06-30";
const CivilDate kBookDay{2026, 6, 30};

// Amounts are positive cents (12000 is 120,00) and debitCredit alone gives the direction, "D" or
// "C". The instrument falls back to "Check"; the two Grocer rows ask for "Card debit" instead, and
// they are the ones the card usage adds up.
FixtureMovement BookRow(const char* account, const char* date, const char* debitCredit, long long amount,
                    const char* thirdParty, const char* category, const char* instrument = "Check")
{
    FixtureMovement m;
    m.account = account;
    m.operationDate = date;
    m.debitCredit = debitCredit;
    m.amount = amount;
    m.thirdParty = thirdParty;
    m.category = category;
    m.instrument = instrument;
    return m;
}

// Works on its own copy of the row, so a BookRow result can be passed straight in. Each row passed
// gets the same note, "C1", and the nature tells the "Global" summary from its "Detail" lines.
FixtureMovement CompositePart(FixtureMovement m, const char* nature)
{
    m.nature = nature;
    m.note = "C1";
    return m;
}

// A plain char literal becomes a wxString through the current locale's encoding, which could spoil
// an accented letter such as the one in "Début". Decoding as UTF-8 gives the same text under any
// locale.
wxString Utf8Text(const char* text)
{
    return wxString::FromUTF8(text);
}

// Cents of a figure as shown ("-1234,56", "2500,60"); 0 for an empty cell.
int64_t ShownCents(wxString text)
{
    // Dropping the decimal mark turns units into cents only when exactly two decimals are shown:
    // "2500,60" becomes 250060, but "12,5" would read as 125 and "12" as 12.
    text.Replace(",", "");
    text.Replace(".", "");
    long long cents = 0;
    // Text that is not a number also counts as 0, so reading the wrong column makes a sum differ
    // from the hand figure rather than stop the test.
    return text.ToLongLong(&cents) ? cents : 0;
}

// What a list shows: its transaction rows' debits and credits, added up here.
struct ListSum {
    // Transaction rows counted, which catches a row listed twice or left out even where the
    // amounts would happen to balance.
    int rows = 0;
    int64_t debits = 0;
    int64_t credits = 0;
    // Positive when more came in than went out, the sign the category figures carry: a lone debit
    // of 5000 gives -5000.
    int64_t Net() const { return credits - debits; }
};

// Adds from the displayed text and not from the database, so the sum is of what a person reads.
// Opening, closing and totals lines stay out, and a caller that wants a balance adds the opening
// itself.
ListSum AddUpList(const TransactionRows& rows)
{
    ListSum shown;
    for (long row = 0; row < rows.GetItemCount(); ++row) {
        // A transaction's row carries its number; the account list's closing line does not.
        if (rows.GetItemKind(row) != RowKind::Transaction || rows.GetItemText(row, kOrdinalColumn).empty())
            continue;
        ++shown.rows;
        shown.debits += ShownCents(rows.GetItemText(row, kDebitColumn));
        shown.credits += ShownCents(rows.GetItemText(row, kCreditColumn));
    }
    return shown;
}

// The book is built anew for each test, since GoogleTest makes a new fixture object every time; a
// test may therefore close base_ without harm to the others. SetUp makes both exercise files,
// Report builds a report on base_, and DrillDown takes that report back to list the rows behind
// one of its figures.
class BookFigures : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The two names are "Ravelund" followed by the exercise, and the query test relies on
        // that: it passes only the prefix and the names "2025-2026" and "2026-2027".
        first_ = folder_.File("Ravelund2025-2026.db");
        second_ = folder_.File("Ravelund2026-2027.db");
        for (const wxString& file : {first_, second_}) {
            // Made and brought up to date as the program opens a base.
            ASSERT_TRUE(CreateAnnualBase(file));
            AnnualUpgradeContext context;
            context.programVersion = "2.2143";
            context.generalBaseFile = folder_.File("Ravelund.db");
            context.baseWord = "Ravelund";
            context.principalCurrency = "EUR";
            wxSQLite3Database base;
            ASSERT_TRUE(InitDB(context, file, base));
            // Only the first exercise gets opening balances, 1500,00 and 500,00 in cents. The
            // second opens at zero, which is what lets its header be checked for "0,00".
            AddAccount(base, "Courant", "Checking", file == first_ ? 150000 : 0);
            AddAccount(base, "Livret", "Savings", file == first_ ? 50000 : 0);
        }
        // Stays open for the whole test, unlike the connections of the loop above, which close at
        // the end of each turn. Report and DrillDown both read through it.
        base_.Open(first_);
        InsertMovements(base_, {
            BookRow("Courant", "2025-07-10", "C", 250060, "Employer", "Salary"),
            BookRow("Courant", "2025-07-12", "C", 1060, "Aunt", "Gifts"),
            // 120,00 at the market: 70,00 of food and 50,00 of leisure.
            CompositePart(BookRow("Courant", "2025-09-05", "D", 12000, "Market", "Grouped debits"), "Global"),
            CompositePart(BookRow("Courant", "2025-09-05", "D", 7000, "Market", "Food"), "Detail"),
            CompositePart(BookRow("Courant", "2025-09-05", "D", 5000, "Market", "Leisure"), "Detail"),
            BookRow("Courant", "2025-10-02", "D", 5000, "Bistro", "Food:Restaurant"),
            BookRow("Courant", "2026-01-15", "D", 20000, "Livret", "Account to account transfer", "Transfer sent"),
            BookRow("Livret", "2026-01-15", "C", 20000, "Courant", "Account to account transfer", "Transfer received"),
            BookRow("Courant", "2026-06-20", "D", 4550, "Grocer", "Food", "Card debit"),
            // Entered last, dated early: the lists still read in date order.
            BookRow("Courant", "2025-08-01", "D", 1999, "Baker", "Food"),
        });
        // The only posted row marked as reconciled, so the reconciled balance of Courant is
        // 1500,00 + 2500,60 = 4000,60.
        base_.ExecuteUpdate("UPDATE Mouvements SET Rapprochement = 'R-01' WHERE Tier = 'Employer'");
        // Goes into the table of pending rows and not among the posted ones. Its 30,00 shows in
        // the budget's House line but must stay out of the category totals, the global report and
        // the ledger.
        InsertMovements(base_, {BookRow("Courant", "2026-05-01", "D", 3000, "Plumber", "House")}, "MouvementsEnAttente");
        // No expectation reads these planned amounts: the budget figures checked are those worked
        // out from the movements. Food, for instance, is expected at -185 and not at the -150
        // entered here.
        for (const auto& [category, amount, side] : std::vector<std::tuple<const char*, int, const char*>>{
                 {"Food", -150, "D"}, {"Food:Restaurant", -40, "D"}, {"Gifts", 0, "C"}, {"House", -100, "D"},
                 {"Leisure", -60, "D"}, {"Salary", 2400, "C"}}) {
            wxSQLite3Statement insert = base_.PrepareStatement(
                "INSERT INTO Budget (Categorie, Montant, DebitCredit, Compte) VALUES (?, ?, ?, 'Courant')");
            insert.Bind(1, category);
            insert.Bind(2, amount);
            insert.Bind(3, side);
            insert.ExecuteUpdate();
        }
        // A separate connection that closes when SetUp ends; tests needing the second exercise
        // open the file again. Its single card row, 10,00 on 3 July, serves the card usage and the
        // query that spans both exercises.
        wxSQLite3Database next;
        next.Open(second_);
        InsertMovements(next, {BookRow("Courant", "2026-07-03", "D", 1000, "Grocer", "Food", "Card debit")});
    }

    // Writes the account into both tables, TousLesComptes and ComptesCourants, with the opening in
    // cents going only to the second. It has to be called for each base, as the two files share
    // nothing.
    static void AddAccount(wxSQLite3Database& base, const char* name, const char* type, long long opening)
    {
        wxSQLite3Statement all = base.PrepareStatement("INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES (?,?,1)");
        all.Bind(1, name);
        all.Bind(2, type);
        all.ExecuteUpdate();
        wxSQLite3Statement current = base.PrepareStatement(
            "INSERT INTO ComptesCourants (Compte, SoldeInitial, Type, SoldeReel, Modifiable) VALUES (?,?,?,'Y','Y')");
        current.Bind(1, name);
        // Wrapped in wxLongLong so that the 64-bit amount is bound as such.
        current.Bind(2, wxLongLong(opening));
        current.Bind(3, type);
        current.ExecuteUpdate();
    }

    TransactionListSettings Settings() const
    {
        TransactionListSettings settings;
        // Pinned to the book's day so that the lists do not depend on the date the tests are run.
        settings.today = kBookDay;
        return settings; // the decimal comma, as the preference comes
    }

    // Returns the request together with the report built from it, because DrillDown needs the pair
    // to find the rows behind a figure. It reads base_, which must still be open. A failed build
    // is recorded but the report is still returned, so further failures may follow from the first.
    OpenReport Report(bool byThirdParty, const ReportChoice& choice = {}, bool budget = false)
    {
        OpenReport open;
        open.request.byThirdParty = byThirdParty;
        open.request.byCategory = !byThirdParty;
        open.request.budgetMode = budget;
        open.request.today = kBookDay;
        open.request.choice = choice;
        open.request.months = {7, 6, 2025, 2026};
        EXPECT_EQ(BuildReport(open.request, base_, open.report).outcome, ReportBuildOutcome::Built);
        return open;
    }

    // The list a click on a report's amount opens, as the list window fills it.
    ListSum DrillDown(const OpenReport& open, const wxString& rowName, int slot)
    {
        // The row is found by its label in the list that matches the kind of report, as third
        // parties and categories keep separate labels.
        const wxArrayString& names =
            open.request.byThirdParty ? open.report.parties.thirdParties : open.report.categories.rowLabels;
        const int row = names.Index(rowName);
        // EXPECT and not ASSERT, here and below: GoogleTest's ASSERT macros return without a
        // value, so they cannot be used in a function that returns a ListSum.
        EXPECT_NE(row, wxNOT_FOUND) << rowName;
        const std::optional<ReportDrillDown> drill = BuildReportDrillDown(open.request, open.report, row, slot, "2026");
        EXPECT_TRUE(drill.has_value()) << rowName;
        // With no query to run, the empty sum is returned; the failure is already recorded and the
        // optional must not be read.
        if (!drill)
            return {};
        TransactionRows rows;
        FillListFromQuery(base_, BoundQuery{drill->sql, drill->values}, rows, Settings(), true);
        // Listed in date order.
        wxString previous;
        for (long r = 0; r < rows.GetItemCount(); ++r) {
            if (rows.GetItemKind(r) != RowKind::Transaction || rows.GetItemText(r, kOrdinalColumn).empty())
                continue;
            const wxString date = rows.GetItemText(r, kTransactionDateColumn);
            if (drill->sql.Contains("Pending") && date < previous)
                previous.clear(); // the pending rows follow the posted ones
            EXPECT_GE(date, previous) << rowName;
            previous = date;
        }
        return AddUpList(rows);
    }

    // Amounts are indexed by slot first, then by row. A missing label fails the test and gives
    // zero, which avoids indexing with wxNOT_FOUND.
    Money CategoryFigure(const OpenReport& open, const wxString& row, int slot)
    {
        const int at = open.report.categories.rowLabels.Index(row);
        EXPECT_NE(at, wxNOT_FOUND) << row;
        return at == wxNOT_FOUND ? Money() : open.report.categories.rowAmounts[slot][at];
    }

    // Declared before base_ and so destroyed after it: the connection is closed before the folder
    // object goes.
    TempFolder folder_;
    wxString first_, second_;
    wxSQLite3Database base_;
};

// Each figure is checked twice, against the hand calculation and against the sum of the list its
// click opens, so a report and a list that are wrong in the same way still fail.
TEST_F(BookFigures, EveryReportFigureIsTheSumOfItsList)
{
    // By category: each row's exercise and month figure against its list, and the totals against
    // the main rows (a sub-category is inside its parent).
    const OpenReport byCategory = Report(false);
    // Slot 0 is the whole exercise and the others are calendar months, so 9 is September. Food
    // includes its sub-category: 70,00 + 50,00 + 45,50 + 19,99 = 185,49 over four rows, of which
    // the 50,00 is also the Food:Restaurant row.
    const struct {
        const char* row;
        int slot;
        int64_t figure; // by hand
        int listed;
    } cells[] = {
        {"Salary", 0, 250060, 1},          {"Gifts", 0, 1060, 1},
        {"Food", 0, -(7000 + 5000 + 4550 + 1999), 4}, {"Food:Restaurant", 0, -5000, 1},
        {"Leisure", 0, -5000, 1},          {"Food", 9, -7000, 1},
        {"Food", 8, -1999, 1},             {"Food", 6, -4550, 1},
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(wxString::Format("%s slot %d", c.row, c.slot).ToStdString());
        EXPECT_EQ(CategoryFigure(byCategory, c.row, c.slot), Money(c.figure));
        const ListSum shown = DrillDown(byCategory, c.row, c.slot);
        EXPECT_EQ(shown.Net(), c.figure);
        EXPECT_EQ(shown.rows, c.listed);
    }
    // A transfer between the two accounts is neither income nor spending, so it has no row here
    // and its 200,00 is in no total.
    EXPECT_EQ(byCategory.report.categories.rowLabels.Index("Account to account transfer"), wxNOT_FOUND);
    // Comes to 2275,71. The 50,00 subtracted last is Leisure; the restaurant's 50,00 is already
    // within Food's 185,49 and would be counted twice if its row were added.
    EXPECT_EQ(byCategory.report.categories.columnTotals[0], 250060_cents + 1060_cents - 18549_cents - 5000_cents);
    // September holds the composite alone: 70,00 of food and 50,00 of leisure. Counting its
    // summary row as well would give 240,00.
    EXPECT_EQ(byCategory.report.categories.columnTotals[9], -12000_cents);
    EXPECT_EQ(ReportSlotName(byCategory.report, ReportMonthNames(), 0), "July-June");

    // One sub-category alone: its row and its totals.
    ReportChoice restaurant;
    // With Food itself not chosen, the sub-category has no parent row to carry it, so the totals
    // must take it directly. Slot 10 is October, the month of the Bistro row.
    restaurant.categories = SelectCategory("Food", "Restaurant");
    const OpenReport sub = Report(false, restaurant);
    EXPECT_EQ(CategoryFigure(sub, "Food:Restaurant", 0), -5000_cents);
    EXPECT_EQ(sub.report.categories.columnTotals[0], -5000_cents);
    EXPECT_EQ(sub.report.categories.columnTotals[10], -5000_cents);
    EXPECT_EQ(DrillDown(sub, "Food:Restaurant", 0).Net(), -5000);

    // By third party: debits and credits of each row, and the totals row.
    const OpenReport byParty = Report(true);
    // Debits and credits are kept apart here, not netted as they are by category, so each side is
    // compared on its own.
    const struct {
        const char* party;
        int64_t debits, credits;
    } parties[] = {{"Employer", 0, 250060}, {"Aunt", 0, 1060}, {"Market", 12000, 0},
                   {"Bistro", 5000, 0},     {"Baker", 1999, 0}, {"Grocer", 4550, 0}};
    for (const auto& p : parties) {
        const int at = byParty.report.parties.thirdParties.Index(p.party);
        ASSERT_NE(at, wxNOT_FOUND) << p.party;
        EXPECT_EQ(byParty.report.parties.debitAmounts[0][at], Money(p.debits)) << p.party;
        EXPECT_EQ(byParty.report.parties.creditAmounts[0][at], Money(p.credits)) << p.party;
        const ListSum shown = DrillDown(byParty, p.party, 0);
        EXPECT_EQ(shown.debits, p.debits) << p.party;
        EXPECT_EQ(shown.credits, p.credits) << p.party;
    }
    EXPECT_EQ(byParty.report.parties.thirdParties.Index("Livret"), wxNOT_FOUND);
    // 235,49 in all, the same spending as by category: 185,49 of Food and 50,00 of Leisure. The
    // 200,00 transfer is missing from both views.
    EXPECT_EQ(byParty.report.parties.debitTotals[0], 12000_cents + 5000_cents + 1999_cents + 4550_cents);
    EXPECT_EQ(byParty.report.parties.creditTotals[0], 250060_cents + 1060_cents);

    // The budget: whole units, each line rounded once, the pending row counted and listed, and the
    // exercise total the sum of the main lines shown.
    ReportChoice courant;
    courant.accounts = SelectOne("Courant");
    const OpenReport budget = Report(false, courant, true);
    const struct {
        const char* line;
        int64_t whole;
        int64_t listedCents;
    } lines[] = {{"Food", -185, -18549},   {"Food:Restaurant", -50, -5000}, {"Gifts", 11, 1060},
                 {"House", -30, -3000},    {"Leisure", -50, -5000},         {"Salary", 2501, 250060}};
    // Stops the test on a different number of lines, since the loop below indexes the report by
    // position. The position also checks the order in which the lines are shown.
    ASSERT_EQ(budget.report.budget.exercise.size(), std::size(lines));
    for (size_t i = 0; i < std::size(lines); ++i) {
        EXPECT_EQ(budget.report.categories.rowLabels[i], lines[i].line);
        // Turns whole units into cents: Gifts, at 10,60, is shown as 11 and compared as 1100,
        // while the list behind it still adds up to 1060.
        EXPECT_EQ(budget.report.budget.exercise[i], Money(lines[i].whole).Times(100)) << lines[i].line;
        EXPECT_EQ(DrillDown(budget, lines[i].line, 0).Net(), lines[i].listedCents) << lines[i].line;
    }
    // Adds the rounded lines: -185 + 11 - 30 - 50 + 2501 = 2247. Rounding the exact sum, 2245,71,
    // would give 2246 and disagree with the lines on screen. Food:Restaurant is left out because
    // Food already includes it.
    EXPECT_EQ(budget.report.budget.exerciseTotal, -185_units + 11_units - 30_units - 50_units + 2501_units);
}

TEST_F(BookFigures, GlobalReportLedgerHeadersCardUsageAndPortfolio)
{
    // The global report at the end of the exercise, and the list behind each account's line.
    const GlobalPlan plan = PlanGlobalReport(base_, "EUR", kBookToday + "T12:00:00", {}, true);
    // Courant ends at 3575,71 over seven rows: the composite counts once through its 120,00
    // summary, the transfer counts as a debit, and the pending 30,00 does not count.
    const struct {
        const char* account;
        int64_t opening, value;
        int listed;
    } accounts[] = {
        {"Courant", 150000, 150000 + 250060 + 1060 - 12000 - 5000 - 20000 - 4550 - 1999, 7},
        {"Livret", 50000, 50000 + 20000, 1},
    };
    for (const auto& a : accounts) {
        SCOPED_TRACE(a.account);
        const auto line = std::find_if(plan.lines.begin(), plan.lines.end(),
                                       [&](const GlobalLine& l) { return l.account == a.account; });
        // Guards the iterator, which is dereferenced on the next lines.
        ASSERT_NE(line, plan.lines.end());
        EXPECT_EQ(ShownCents(GlobalValueText(line->value, plan.comma)), a.value);
        EXPECT_EQ(line->count, wxString::Format("%d", a.listed));
        TransactionRows rows;
        // The index returned by the fill is needed by the call after it, which adds the balances
        // to the list, so the two keep this order.
        const long index = FillListFromQuery(base_, AccountListQuery(a.account, kBookToday + "T12:00:00"), rows, Settings());
        AddAccountDetailsBalance(rows, index, Money(a.opening), true);
        const ListSum shown = AddUpList(rows);
        EXPECT_EQ(shown.rows, a.listed);
        // The opening is added by hand because AddUpList leaves it out: for Livret, 500,00 +
        // 200,00 = 700,00.
        EXPECT_EQ(a.opening + shown.Net(), a.value);
        // The closing line reads the account's figure, whole.
        EXPECT_EQ(rows.GetItemText(rows.GetItemCount() - 1, kCategoryColumn),
                  "Balance: " + GlobalValueText(line->value, plan.comma));
    }
    EXPECT_EQ(plan.liquidityTotal, Money(357571 + 70000));

    // The general ledger: its totals row against its lines, summaries left out, in date order by account.
    const GeneralLedger ledger = BuildGeneralLedger(wxArrayString(1, &first_), DatePeriod::Months(2025, 7, 2026, 6));
    ASSERT_TRUE(ledger.ok);
    int64_t debits = 0, credits = 0;
    wxString previous;
    // Stops before the last line, which holds the totals and would double the sums. Writing row +
    // 1 < size also copes with an empty ledger, where size() - 1 would wrap round to a huge
    // unsigned number.
    for (size_t row = 0; row + 1 < ledger.lines.size(); ++row) {
        debits += ShownCents(ledger.lines.Cell(row, 8));
        credits += ShownCents(ledger.lines.Cell(row, 9));
        // Account and then date joined as text: with the year written first, text order is date
        // order, so one comparison covers both levels of sorting.
        const wxString key = ledger.lines.Cell(row, 0) + ledger.lines.Cell(row, 3); // account, date
        EXPECT_GE(key, previous);
        previous = key;
    }
    // 435,49: the composite enters as its two lines, 70,00 and 50,00, and the transfer as a debit
    // of Courant. The credits below hold its other side, received by Livret, so they come to
    // 2711,20.
    EXPECT_EQ(debits, 7000 + 5000 + 5000 + 20000 + 4550 + 1999);
    EXPECT_EQ(credits, 250060 + 1060 + 20000);
    EXPECT_EQ(ShownCents(ledger.lines.Cell(ledger.lines.size() - 1, 8)), debits);
    EXPECT_EQ(ShownCents(ledger.lines.Cell(ledger.lines.size() - 1, 9)), credits);

    // The header of each exercise: reconciled is the opening and the marked rows, 0,00 shown whole.
    EXPECT_EQ(*ComputedBalanceLabels(ComputeBalances(base_, "Courant", kBookDay, 150000_cents), true).reconciled,
              "4000,60");
    wxSQLite3Database next;
    next.Open(second_);
    EXPECT_EQ(*ComputedBalanceLabels(ComputeBalances(next, "Courant", CivilDate{2026, 7, 5}, Money()), true).reconciled, "0,00");

    // Card usage on 5 July, whichever exercise is shown: 45,50 in June and 10,00 in July, once each.
    for (wxSQLite3Database* shown : {&base_, &next}) {
        // The thirty days before 5 July reach back into June and so cross from one exercise file
        // to the other. Only the base shown changes between the two turns; the sum must stay
        // 55,50, without dropping or repeating the rows of the file already open.
        CardUsageRequest request;
        request.account = "Courant";
        request.today = CivilDate{2026, 7, 5};
        request.thirtyDaysBack = CivilDate{2026, 6, 5};
        request.exerciseStartMonth = 7;
        request.previousYearBaseFile = first_;
        request.todayBaseFile = second_;
        // Has to name the file behind the connection passed to ComputeCardUsage.
        request.annualBaseFile = shown == &base_ ? first_ : second_;
        EXPECT_EQ(ComputeCardUsage(*shown, request).usage, Money(4550 + 1000));
    }

    // The portfolio: the totals equal the rows shown.
    PortfolioInputs shares;
    // The inputs are parallel lists: entry i of the names, average costs, counts, currencies,
    // quote times and quotes describes the same share, so they must all be filled to the same
    // length.
    for (const char* name : {"Alpha", "Beta"})
        shares.names.Add(name);
    for (const char* pamp : {"10.5", "99999.5"})
        shares.pamps.Add(pamp);
    shares.counts = {3, 2};
    for (int i = 0; i < 2; ++i) {
        shares.currencies.Add("EUR");
        shares.quoteTimes.push_back(QuoteTime{CivilDate{2026, 6, 30}, "12:00", "CET"});
    }
    // Quotes are given with a decimal comma, while the average costs above use a point.
    shares.quotes.Add("12,25");
    shares.quotes.Add("100000,5");
    shares.rateCurrencies.Add("EUR");
    shares.rates = {1.0};
    const PortfolioValuation valuation = ValuePortfolio(shares);
    // 3 x 12,25 = 36,75 and 2 x 100000,5 = 200001,00, which add up to the 200037,75 expected as
    // the total.
    EXPECT_EQ(PortfolioCellText(valuation.rows[0].converted, true), "36,75");
    EXPECT_EQ(PortfolioCellText(valuation.rows[1].converted, true), "200001,00");
    EXPECT_EQ(PortfolioTotalText(valuation.totalValue, true), "200037,75");
    // No hand figure here: the two profits as shown must add up, to the cent, to the total as
    // shown.
    EXPECT_EQ(ShownCents(PortfolioCellText(valuation.rows[0].profitOrLoss, true)) +
                  ShownCents(PortfolioCellText(valuation.rows[1].profitOrLoss, true)),
              ShownCents(PortfolioTotalText(valuation.totalProfitOrLoss, true)));
}

// In French the labels beside the figures come from the catalogue, the figures stay whole.
TEST_F(BookFigures, FrenchLabelsBesideTheFigures)
{
    // Keeps wxWidgets initialised until the end of the test, past the inner block and the reset of
    // the translations.
    wxInitializer initializer;
    {
        const InterfaceLanguage french = SetUpInterfaceLanguage(RAVELUND_PROGRAM_DIR, wxLANGUAGE_FRENCH);
        ASSERT_TRUE(french.catalogueLoaded);
        const wxString stamp = kBookToday + "T12:00:00";
        TransactionRows rows;
        const long index = FillListFromQuery(base_, AccountListQuery("Courant", stamp), rows, Settings());
        AddAccountDetailsBalance(rows, index, 150000_cents, true);
        // The index returned by the fill is where the opening line stands, and the last row is the
        // closing line: 1500,00 at the start and 3575,71 at the end.
        EXPECT_EQ(rows.GetItemText(index, kCategoryColumn), Utf8Text("Début d'exercice : 1500,00"));
        EXPECT_EQ(rows.GetItemText(rows.GetItemCount() - 1, kCategoryColumn), "Solde : 3575,71");
        GlobalPlan plan = PlanGlobalReport(base_, "EUR", stamp, {}, true);
        GlobalWebData web;
        // The rate is supplied by hand, so completing the report needs no network. At 1.0 the
        // total stays 3575,71 + 700,00 = 4275,71.
        web.rates = {1.0};
        CompleteGlobalReport(plan, web);
        EXPECT_EQ(plan.lines.back().label, "Valeur totale (EUR)");
        EXPECT_EQ(GlobalValueText(plan.lines.back().value, plan.comma), "4275,71");
        EXPECT_EQ(ReportSlotName(Report(false).report, ReportMonthNames(), 0), "Juil-Juin");
    }
    // Removes the French catalogue once the language object of the inner block is gone. The
    // translations are global, and the other tests expect English texts such as "Balance: " and
    // "July-June", in whatever order they run.
    wxTranslations::Set(nullptr);
}

TEST_F(BookFigures, QueryResultsAndTheirExport)
{
    // The query run is handed a path and exercise names, not this connection, so base_ is closed
    // first. Nothing after this point may call Report or DrillDown.
    base_.Close();
    QueryPeriod period;
    period.mode = 2;
    period.exercises.Add("2025-2026");
    period.exercises.Add("2026-2027");
    period.fiscalYear = true;
    period.startMonth = 7;
    period.endMonth = 6;
    QueryCriteria criteria;
    criteria.accounts.Add("Courant");
    QueryRun run;
    ASSERT_EQ(run.Run(BuildQueryStatements(criteria, period), folder_.Path() + "Ravelund"), QueryRun::Outcome::Rows);
    TransactionRows rows;
    run.FillRows(rows, wxString(), QueryResultFillArgs(), Settings());
    // By hand: every debit of Courant in both exercises, the composite by its two lines.
    const int64_t debits = 7000 + 5000 + 5000 + 20000 + 4550 + 1999 + 1000;
    // Only Courant is queried, so the 200,00 received by Livret is absent here although the same
    // transfer counts among Courant's debits.
    const int64_t credits = 250060 + 1060;
    wxString totalsDebit, totalsCredit;
    // Finds the totals by the kind of row and not by position or label. If there were none, both
    // texts would stay empty and read as 0, and the comparisons below would fail.
    for (long row = 0; row < rows.GetItemCount(); ++row)
        if (rows.GetItemKind(row) == RowKind::Totals) {
            totalsDebit = rows.GetItemText(row, kDebitColumn);
            totalsCredit = rows.GetItemText(row, kCreditColumn);
        }
    EXPECT_EQ(ShownCents(totalsDebit), debits);
    EXPECT_EQ(ShownCents(totalsCredit), credits);

    int64_t exportedDebits = 0, exportedCredits = 0;
    // Adds up the exported rows separately from the list's own totals, so a row lost or doubled on
    // export shows even when the screen is right.
    for (const wxArrayString& cells : QueryExportRows(rows, TransactionRows::kMaxColumns)) {
        if (cells[kOrdinalColumn].empty())
            continue; // the Totals and Net rows
        exportedDebits += ShownCents(cells[kDebitColumn]);
        exportedCredits += ShownCents(cells[kCreditColumn]);
    }
    EXPECT_EQ(exportedDebits, debits);
    EXPECT_EQ(exportedCredits, credits);
}

} // namespace
