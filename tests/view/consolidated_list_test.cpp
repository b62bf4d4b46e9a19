// Consolidated accounts on a real annual base: members, clause, one list with one running balance,
// and the balances of all members together.
#include <gtest/gtest.h>

#include <stdexcept>

#include <wx/wxsqlite3.h>

#include "view/account_view_fixture.h"
#include "store/consolidated_accounts.h"
#include "view/consolidated_list.h"
#include "store/members_balances.h"

namespace {

// Dates come first, so the running balance builds up day by day. Within a day "C" sorts before
// "D", which puts credits ahead of debits, and smaller amounts come first.
const wxString kDefaultOrderBy = " DateOperation ASC, DebitCredit ASC, Montant ASC";

// The apostrophe is there on purpose: the name has to have its quote doubled in the member clause
// and still match its own rows.
wxString Savings()
{
    return wxString::FromUTF8("Compte d'épargne");
}

// Each test gets a fresh annual base with four accounts, five consolidated names and ten
// movements, all amounts in cents. The members are declared so that base_ is destroyed before
// folder_, which holds its file. Changing a movement here shifts the expected figures of several
// tests.
class ConsolidatedDisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateAndOpenAnnualBase(base_, folder_.File("Ravelund2026.db"));
        // The third value is the statement day as stored text. Both "0" and an empty text are read
        // as no day, which the test of three members relies on.
        InsertCheckingAccounts(base_, {{"Courant", 100000, "0"},
                                       {Savings(), 200000, ""},
                                       {"Joint", -5000, "12"},
                                       {"Autre", 777700, "3"}});
        // "Foyer bis" begins with "Foyer": its member must not join Foyer's.
        InsertConsolidatedRows(base_, {"Foyer", "Foyer:Courant", "Foyer bis", "Foyer bis:Autre",
                                       "Foyer:" + Savings(), "Foyer:Joint", "Solo", "Solo:Courant", "Vide"});
        // The last text is the mark. "R-05" here and "r" on the third movement make those two rows
        // reconciled; the rows without a mark stay open.
        FixtureMovement m1 = Movement("Courant", "2026-06-01", "D", 2000, "Check", "R-05");
        m1.ordinal = 1;
        FixtureMovement m2 = Movement(Savings(), "2026-06-02", "C", 50000);
        m2.ordinal = 2;
        FixtureMovement m3 = Movement("Joint", "2026-06-03", "D", 1500, "Card debit", "r");
        m3.ordinal = 3;
        FixtureMovement m4 = Movement("Autre", "2026-06-04", "D", 99999);
        m4.ordinal = 4;
        FixtureMovement m5 = Movement("Courant", "2026-06-10", "D", 3000);
        m5.ordinal = 5;
        FixtureMovement m6 = Movement("Joint", "2026-06-20", "D", 4000);
        m6.ordinal = 6;
        FixtureMovement m7 = Movement("Courant", "2026-07-02", "C", 700);  // after the end of the month
        m7.ordinal = 7;
        // A composite amount: its summary row is listed and counted, its details are neither.
        FixtureMovement m8 = Movement(Savings(), "2026-06-12", "D", 10000, "Check", "", "Global");
        m8.ordinal = 8;
        FixtureMovement m9 = Movement(Savings(), "2026-06-12", "D", 6000, "Check", "", "Detail");
        m9.ordinal = 9;
        FixtureMovement m10 = Movement(Savings(), "2026-06-12", "D", 4000, "Check", "", "Detail");
        m10.ordinal = 10;
        InsertMovements(base_, {m1, m2, m3, m4, m5, m6, m7, m8, m9, m10});
        settings_.today = kTodayDay;
    }

    // Fills rows_ and returns what belongs beside the list: the account's details, the last row
    // and the balances. Rows already in rows_ are not cleared here, which the test without members
    // depends on.
    ConsolidatedDisplay Load(const wxString& account)
    {
        FillTransactionListArgs args;
        args.callerTag = "accounts";
        return LoadConsolidatedDisplay(base_, account, kTodayDay, kDefaultOrderBy, rows_, args, settings_);
    }

    // Reads the column through every row, summary rows included. Their cells are empty in the
    // ordinal, account and balance columns, hence the empty texts that end the expected lists.
    std::vector<wxString> Column(int column) const
    {
        std::vector<wxString> texts;
        for (long i = 0; i < rows_.GetItemCount(); ++i)
            texts.push_back(rows_.GetItemText(i, column));
        return texts;
    }

    TempFolder folder_;
    wxSQLite3Database base_;
    TransactionRows rows_;
    TransactionListSettings settings_;
};

TEST_F(ConsolidatedDisplayTest, ThreeMembersShowOneListWithOneRunningBalance)
{
    const ConsolidatedDisplay display = Load("Foyer");

    // Members keep the order of their stored rows, not the alphabet's, which would put the savings
    // account first. The statement days below follow the same order.
    EXPECT_EQ(display.account.members, (std::vector<wxString>{"Courant", Savings(), "Joint"}));
    // The clause has no quote at either end, because it is made to stand between the quotes of
    // Compte='...'. Names are joined by "' OR Compte='" and a quote inside a name is doubled.
    EXPECT_EQ(display.account.memberClause, "Courant' OR Compte='" + wxString::FromUTF8("Compte d''épargne") +
                                                "' OR Compte='Joint");
    EXPECT_EQ(display.account.openingBalance, Money(100000 + 200000 - 5000));

    // All members' rows in date order, up to the end of June; neither Autre nor the details.
    EXPECT_EQ(Column(kOrdinalColumn),
              (std::vector<wxString>{"1", "2", "3", "5", "8", "6", "", ""}));
    EXPECT_EQ(Column(kAccountColumn),
              (std::vector<wxString>{"Courant", Savings(), "Joint", "Courant", Savings(), "Joint", "", ""}));
    // One running balance from the summed opening balances 2950,00.
    EXPECT_EQ(Column(kBalanceColumn), (std::vector<wxString>{"2930,00", "3430,00", "3415,00", "3385,00", "3285,00",
                                                             "3245,00", "", ""}));
    // The totals follow the six movements, at index 6. Debits are 20 + 15 + 30 + 100 + 40 =
    // 205,00: the composite amount counts once, through its summary row. With both debits and
    // credits present a Net row comes next, so the last row is 7.
    EXPECT_EQ(rows_.GetItemKind(6), RowKind::Totals);
    EXPECT_EQ(rows_.GetItemText(6, kOperationColumn), "Transactions: 6");
    EXPECT_EQ(rows_.GetItemText(6, kDebitColumn), "205,00");
    EXPECT_EQ(rows_.GetItemText(6, kCreditColumn), "500,00");
    EXPECT_EQ(rows_.GetItemKind(7), RowKind::Net);
    ASSERT_TRUE(display.lastRow.has_value());
    EXPECT_EQ(*display.lastRow, 7);

    // The balances of the three members together, not those of the last one.
    MembersBalances expected;
    expected.reconciled = Money(295000 - 2000 - 1500);          // marks 'R-05' and 'r'
    // Open amounts are debits less credits, so a credit lowers them and the sum here is negative:
    // -37000 cents.
    expected.openToDate = Money(3000 + 10000 - 50000);          // open rows up to today, Global row once
    // The credit of 2 July counts here although the list stops at the end of June: the balances
    // are not bounded by the month shown.
    expected.openFuture = Money(4000 - 700);                    // open rows after today
    // In cents, 291500 + 37000 - 3300 = 325200. The check against opening balances, credits and
    // debits below reaches the same figure by another way.
    expected.projected = expected.reconciled - expected.openToDate - expected.openFuture;
    EXPECT_EQ(display.balances, expected);
    EXPECT_EQ(display.balances.projected, Money(295000 + 50700 - 20500));  // opening + every credit - every debit

    // Computing each member alone and adding the results must give the joint balances, so no
    // member is left out or counted twice.
    MembersBalances sum;
    for (const FixtureAccount& member : std::vector<FixtureAccount>{{"Courant", 100000}, {Savings(), 200000},
                                                                     {"Joint", -5000}}) {
        const MembersBalances one = ComputeMembersBalances(base_, {member.name}, Money(member.openingBalance), kTodayDay);
        sum.openToDate += one.openToDate;
        sum.openFuture += one.openFuture;
        sum.projected += one.projected;
        sum.reconciled += one.reconciled;
    }
    EXPECT_EQ(display.balances, sum);

    // Only Joint has a statement day.
    EXPECT_EQ(display.account.statementDays, (std::vector<int>{0, 0, 12}));
    // With a single day among the members, that day stands for the whole consolidated account.
    EXPECT_EQ(display.statementDay, std::optional<int>(12));
}

TEST_F(ConsolidatedDisplayTest, OneMemberIsShownLikeThatAccount)
{
    const ConsolidatedDisplay display = Load("Solo");

    EXPECT_EQ(display.account.members, (std::vector<wxString>{"Courant"}));
    // A single member needs no joining, so the clause is the bare name.
    EXPECT_EQ(display.account.memberClause, "Courant");
    EXPECT_EQ(display.account.openingBalance, Money(100000));
    EXPECT_EQ(Column(kOrdinalColumn), (std::vector<wxString>{"1", "5", ""}));
    EXPECT_EQ(Column(kBalanceColumn), (std::vector<wxString>{"980,00", "950,00", ""}));
    ASSERT_TRUE(display.lastRow.has_value());
    EXPECT_EQ(*display.lastRow, 2);  // a Totals row, no Net row: there is no credit

    // The values are given by position: open to date, open future, projected, reconciled.
    // Reordering the fields of MembersBalances would change what this line expects.
    const MembersBalances expected{Money(3000), Money(-700), Money(98000 - 3000 + 700), Money(98000)};
    EXPECT_EQ(display.balances, expected);
    EXPECT_EQ(display.statementDay, std::nullopt);
}

TEST_F(ConsolidatedDisplayTest, NoMemberLeavesTheListAloneAndShowsNoRow)
{
    // This row is placed before the load to show that, with no member, the list is not even
    // cleared.
    rows_.InsertItem(0, "left over");
    const ConsolidatedDisplay display = Load("Vide");

    EXPECT_TRUE(display.account.members.empty());
    EXPECT_EQ(display.account.memberClause, "");
    EXPECT_EQ(display.account.openingBalance, Money(0));
    EXPECT_EQ(display.lastRow, std::nullopt);
    EXPECT_EQ(rows_.GetItemCount(), 1);
    EXPECT_EQ(display.balances, MembersBalances{});
}

// An empty last row does not mean empty balances: the opening balance of 12,34 still counts as
// reconciled and projected.
TEST_F(ConsolidatedDisplayTest, MembersWithoutTransactionsThisMonthShowNoRow)
{
    InsertCheckingAccounts(base_, {{"Dormant", 1234}});
    InsertConsolidatedRows(base_, {"Calme", "Calme:Dormant"});
    const ConsolidatedDisplay display = Load("Calme");

    EXPECT_EQ(display.lastRow, std::nullopt);
    EXPECT_EQ(display.balances.reconciled, Money(1234));
    EXPECT_EQ(display.balances.projected, Money(1234));
}

// Fantome has movements but no account row. Its opening balance and statement day count as 0 while
// its credit is still listed: 980,00 + 25,00 = 1005,00, then 975,00 after the next debit.
TEST_F(ConsolidatedDisplayTest, MemberWithoutAccountRowCountsZero)
{
    InsertConsolidatedRows(base_, {"Mixte", "Mixte:Courant", "Mixte:Fantome"});
    InsertMovements(base_, {Movement("Fantome", "2026-06-05", "C", 2500)});

    const ConsolidatedDisplay display = Load("Mixte");
    EXPECT_EQ(display.account.openingBalance, Money(100000));
    EXPECT_EQ(display.account.statementDays, (std::vector<int>{0, 0}));
    EXPECT_EQ(Column(kAccountColumn), (std::vector<wxString>{"Courant", "Fantome", "Courant", "", ""}));
    EXPECT_EQ(Column(kBalanceColumn), (std::vector<wxString>{"980,00", "1005,00", "975,00", "", ""}));
}

TEST_F(ConsolidatedDisplayTest, OrderIsTheGivenOneAndNoTotalsToDateRowIsPlaced)
{
    FillTransactionListArgs args;
    args.callerTag = "accounts";
    args.showTotalsToDate = true;  // a consolidated display never shows the Totals to-date row
    long row = -1;
    // The bound falls between movements of 3 and 10 June, so the row would have a place in the
    // list. Its absence, and the untouched -1, come from the consolidated display itself.
    args.totalsToDateBound = CivilDate{2026, 6, 5};
    args.totalsToDateRow = &row;
    LoadConsolidatedDisplay(base_, "Foyer", kTodayDay, " Montant DESC", rows_, args, settings_);
    // The amount of 500,00 leads. Autre's 999,99 is larger but belongs to no member of Foyer.
    EXPECT_EQ(Column(kOrdinalColumn).front(), "2");  // the largest amount first
    for (long i = 0; i < rows_.GetItemCount(); ++i)
        EXPECT_NE(rows_.GetItemKind(i), RowKind::TotalsToDate);
    EXPECT_EQ(row, -1);
}

// The account name contains the very text that joins two members. Building doubles its quotes and
// splitting must give back one name, not "x" and "y", each of which has a row of its own here.
TEST(MemberClause, QueryMatchesTheMembersOfItsClause)
{
    // A quote in a name never widens the query: the names are bound, not pasted.
    TempFolder folder;
    wxSQLite3Database base;
    CreateAndOpenAnnualBase(base, folder.File("Ravelund2026.db"));
    InsertMovements(base, {Movement("x' OR Compte='y", "2026-06-01", "D", 100), Movement("y", "2026-06-02", "D", 200),
                           Movement("x", "2026-06-03", "D", 300)});
    wxSQLite3ResultSet rows =
        QueryAccountsMovements(base, SplitMemberClause(BuildMemberClause({"x' OR Compte='y"})), CivilDate{2026, 6, 30},
                               kDefaultOrderBy);
    int count = 0;
    while (rows.NextRow()) {
        EXPECT_EQ(rows.GetAsString(1), "x' OR Compte='y");
        ++count;
    }
    EXPECT_EQ(count, 1);
}

// Column names and directions cannot be bound as values, so the order text is checked instead. A
// second statement, a subquery and a comment each throw, and the row count shows that the table
// was left as it was.
TEST(MemberClause, AnOrderThatIsNotColumnNamesIsRefused)
{
    TempFolder folder;
    wxSQLite3Database base;
    CreateAndOpenAnnualBase(base, folder.File("Ravelund2026.db"));
    InsertMovements(base, {Movement("x", "2026-06-03", "D", 300)});
    for (const char* orderBy : {"DateOperation; DELETE FROM Mouvements", "(SELECT 1)", "DateOperation -- x"})
        EXPECT_THROW(QueryAccountsMovements(base, {"x"}, CivilDate{2026, 6, 30}, orderBy), std::invalid_argument) << orderBy;
    EXPECT_EQ(base.ExecuteScalar("SELECT COUNT(*) FROM Mouvements"), 1);
}

// A day already at the end stays put, even on 31 December, and February follows leap years: 29
// days in 2028, 28 in 2027.
TEST(EndOfMonth, IsTheMonthsLastDay)
{
    EXPECT_EQ(EndOfMonthBound(CivilDate{2026, 6, 15}), (CivilDate{2026, 6, 30}));
    EXPECT_EQ(EndOfMonthBound(CivilDate{2026, 12, 31}), (CivilDate{2026, 12, 31}));
    EXPECT_EQ(EndOfMonthBound(CivilDate{2028, 2, 1}), (CivilDate{2028, 2, 29}));
    EXPECT_EQ(EndOfMonthBound(CivilDate{2027, 2, 10}), (CivilDate{2027, 2, 28}));
}

} // namespace
