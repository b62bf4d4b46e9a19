// Group tables on a real annual base: creating, extending and deleting groups of the four kinds,
// names with apostrophes, the account rows of consolidated accounts, and failures that change
// nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "refdata/group_tables.h"
#include "store/annual_schema.h"
#include "support/base_dump.h"
#include "support/temp_folder.h"

#include <wx/wxsqlite3.h>
#include "support/values.h"

namespace {

// Runs the group functions on an annual base in a file and keeps the caller's side, the lists,
// next to it. Most tests change the base through one connection, then compare the lists with what
// a second connection reads from the same file, so a change must be right in memory and also
// committed.
class GroupTablesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CreateAnnualBase(File()));
        base.Open(File());
        // The currency column as the upgrade of every opened base adds it.
        base.ExecuteUpdate("ALTER TABLE ComptesCourants ADD COLUMN Currency TEXT DEFAULT 'EUR'");
        // AddChecking writes a Currency into both account tables, so both need the column. A row
        // inserted without one takes 'EUR'.
        base.ExecuteUpdate("ALTER TABLE TousLesComptes ADD COLUMN Currency TEXT DEFAULT 'EUR'");
    }

    wxString File() const { return folder.File("Ravelund2026.db"); }

    // The kind's rows as another connection sees them: only committed writes show.
    std::string Committed(GroupKind kind)
    {
        wxSQLite3Database other;
        other.Open(File());
        return Joined(ReadGroupRows(other, kind));
    }

    // Gives each account as name/type/rank in rank order, joined with '|', so one comparison
    // covers which accounts exist, their order and the numbering. It uses its own connection, like
    // Committed, and so leaves out writes still held in an open transaction.
    std::string CommittedAccounts()
    {
        wxSQLite3Database other;
        other.Open(File());
        wxArrayString rows;
        wxSQLite3ResultSet result = other.ExecuteQuery("SELECT Compte, Type, Rank FROM TousLesComptes ORDER BY Rank");
        while (result.NextRow())
            rows.push_back(result.GetAsString(0) + "/" + result.GetAsString(1) + "/" + result.GetAsString(2));
        return Joined(rows);
    }

    // Writes a checking account into both account tables with the rank as given, gaps included. It
    // touches only the base: a test that needs the account in the lists fills accounts and
    // accountTypes itself.
    void AddChecking(const char* name, const char* currency, int rank)
    {
        wxSQLite3Statement insert = base.PrepareStatement(
            "INSERT INTO ComptesCourants (Compte, RANK, Type, Currency) VALUES (?, ?, 'Checking', ?)");
        insert.Bind(1, U8(name));
        insert.Bind(2, rank);
        insert.Bind(3, U8(currency));
        insert.ExecuteUpdate();
        wxSQLite3Statement all =
            base.PrepareStatement("INSERT INTO TousLesComptes (Compte, Type, Rank, Currency) VALUES (?, 'Checking', ?, ?)");
        all.Bind(1, U8(name));
        all.Bind(2, rank);
        all.Bind(3, U8(currency));
        all.ExecuteUpdate();
    }

    TempFolder folder;
    wxSQLite3Database base;
    // The three references below are other names for fields of this object, so assigning to
    // groupRows changes what the next call receives. It has to stay declared before them, as
    // members are initialised in order of declaration.
    GroupLists lists;
    wxArrayString& groupRows = lists.groupRows;
    wxArrayString& accounts = lists.accounts;
    wxArrayString& accountTypes = lists.accountTypes;

    // The lists a change keeps in step: the accounts too when withAccounts.
    GroupLists& Lists(bool withAccounts = false)
    {
        // Set anew on each call, so a plain Lists() turns the account lists off again after a
        // Lists(true). The object returned is the same one, so its rows carry over from call to
        // call.
        lists.keepsAccounts = withAccounts;
        return lists;
    }
};

TEST(GroupKindTest, KindIsThePositionOfItsLabel)
{
    const wxArrayString labels =
        TextArray({"Grouped categories", "Grouped third parties", "Grouped accounts", "Consolidated accounts"});
    EXPECT_EQ(GroupKindOfLabel("Grouped categories", labels), GroupKind::Categories);
    EXPECT_EQ(GroupKindOfLabel("Consolidated accounts", labels), GroupKind::ConsolidatedAccounts);
    // A label that names no kind gives none, rather than a kind by accident.
    EXPECT_EQ(GroupKindOfLabel("Composite tiers", labels), std::nullopt);
    // The comparison is case-sensitive: only the first letter differs from a real label.
    EXPECT_EQ(GroupKindOfLabel("grouped accounts", labels), std::nullopt);
    EXPECT_EQ(GroupKindOfLabel("Grouped categories", wxArrayString()), std::nullopt);
}

TEST(GroupKindTest, MemberLabelsAndTypedNames)
{
    // The colon separates group from member in a stored row, so a category's own colons become
    // dots. 'Food:Groceries' in group 'G' is thus stored as 'G:Food.Groceries'.
    EXPECT_EQ(GroupMemberLabel(GroupKind::Categories, "Food:Groceries"), "Food.Groceries");
    EXPECT_EQ(GroupMemberLabel(GroupKind::Categories, "A:B:C"), "A.B.C");
    // Only categories are rewritten; a third party keeps its colon.
    EXPECT_EQ(GroupMemberLabel(GroupKind::ThirdParties, "Shop: north"), "Shop: north");
    EXPECT_EQ(GroupMemberRow("G", "Food.Groceries"), "G:Food.Groceries");
    // The first letter is raised and all the others are lowered, the quoted 'N' included.
    EXPECT_EQ(GroupNameFromTyped("bANK accounts"), "Bank accounts");
    EXPECT_EQ(GroupNameFromTyped("rock 'N' ROLL"), "Rock 'n' roll");
}

TEST(GroupKindTest, RowsToDeleteTakeOnlyTheGroupsOwnMembers)
{
    // Holds near misses on purpose: 'Bank2' and 'Bank2:Z' begin with the same letters, and
    // 'Other:Bank' has the name as a member. A plain prefix or substring match would take them
    // too. The group's own row comes after its members.
    const wxArrayString rows = TextArray({"Bank", "Bank2", "Bank2:Z", "Bank:A", "Bank:B", "Other:Bank"});
    EXPECT_EQ(Joined(GroupRowsToDelete(rows, "Bank")), "Bank:A|Bank:B|Bank");
    // With a member given, only that row is taken and the group itself stays.
    EXPECT_EQ(Joined(GroupRowsToDelete(rows, "Bank", wxString("B"))), "Bank:B");
}

// Kinds 0 to 2: one row per group, in the kind's own table, and nothing in the account tables.
TEST_F(GroupTablesTest, GroupsOfEachKindLandInTheirTable)
{
    const std::string accountsBefore = CommittedAccounts();
    for (GroupKind kind : {GroupKind::Categories, GroupKind::ThirdParties, GroupKind::Accounts}) {
        // The three kinds share one list here, so the names left by the previous kind must go
        // before the same two are created again.
        groupRows.clear();
        // Zeta is created before Alpha, and the list must still come out sorted. The account lists
        // are switched on although these kinds have no accounts, so the check after the loop shows
        // that they stay empty.
        ASSERT_EQ(CreateGroup(base, kind, "Zeta", Lists(true)).outcome, GroupChange::Done);
        ASSERT_EQ(CreateGroup(base, kind, "Alpha", Lists(true)).outcome, GroupChange::Done);
        EXPECT_EQ(Joined(groupRows), "Alpha|Zeta");
        EXPECT_EQ(Committed(kind), "Alpha|Zeta") << GroupTableOf(kind).table;
    }
    EXPECT_TRUE(accounts.empty());
    EXPECT_EQ(Committed(GroupKind::ConsolidatedAccounts), "");
    EXPECT_EQ(CommittedAccounts(), accountsBefore);
}

TEST_F(GroupTablesTest, ExistingGroupIsRefusedAndNothingWritten)
{
    ASSERT_EQ(CreateGroup(base, GroupKind::ThirdParties, "Shops", Lists()).outcome, GroupChange::Done);
    // A dump of the base is compared rather than one table, so a stray write elsewhere in it would
    // show as well.
    const std::string before = DumpBase(base);
    EXPECT_EQ(CreateGroup(base, GroupKind::ThirdParties, "Shops", Lists()).outcome, GroupChange::GroupExists);
    EXPECT_EQ(Joined(groupRows), "Shops");
    EXPECT_EQ(DumpBase(base), before);
}

// A row in the table that the caller's list lacks makes the insert fail: reported, nothing kept.
TEST_F(GroupTablesTest, FailedInsertLeavesListsAsTheyWere)
{
    // The name is in the table but not in groupRows, so it is not refused as an existing group and
    // the insert meets the UNIQUE constraint instead.
    base.ExecuteUpdate("INSERT INTO CompositeAccounts VALUES ('Hidden')");
    const GroupResult result = CreateGroup(base, GroupKind::Accounts, "Hidden", Lists());
    EXPECT_EQ(result.outcome, GroupChange::Failed);
    // The failure has two parts: a general sentence, then the database's own message after a line
    // break.
    EXPECT_EQ(result.failure, "The change breaks a rule of the base.\nUNIQUE constraint failed: CompositeAccounts.CompositeAccount");
    EXPECT_TRUE(groupRows.empty());
    // Autocommit is back on only when no transaction is open. One left open would hold back the
    // writes that follow.
    EXPECT_TRUE(base.GetAutoCommit());
}

TEST_F(GroupTablesTest, NamesWithApostrophesAreCreatedExtendedAndDeleted)
{
    const wxString group = U8("Rock 'n' roll");
    // The two escapes are the UTF-8 bytes of an accented e. The second ends where it should
    // because the 'p' after it is no hexadecimal digit.
    const wxString member = U8("L'\xc3\xa9picerie d'Anne");
    ASSERT_EQ(CreateGroup(base, GroupKind::ThirdParties, group, Lists()).outcome, GroupChange::Done);
    // wxArrayString(1, &member) makes a list of one from a count and a pointer.
    const MemberAddition addition = AddGroupMembers(base, GroupKind::ThirdParties, group, wxArrayString(1, &member),
                                                    Lists());
    ASSERT_TRUE(addition.written);
    EXPECT_EQ(Committed(GroupKind::ThirdParties), Joined(TextArray({"Rock 'n' roll", "Rock 'n' roll:L'\xc3\xa9picerie d'Anne"})));

    // The same member again is a duplicate, named as entered.
    const MemberAddition again = AddGroupMembers(base, GroupKind::ThirdParties, group, wxArrayString(1, &member),
                                                 Lists());
    EXPECT_EQ(Joined(again.duplicates), member.utf8_string());
    EXPECT_TRUE(again.added.empty());

    // The rows to delete are picked from groupRows, not from the table. The member goes only
    // because the addition put its row into the list too.
    ASSERT_EQ(DeleteGroupRows(base, GroupKind::ThirdParties, GroupRowsToDelete(groupRows, group), Lists()).outcome,
              GroupChange::Done);
    EXPECT_EQ(Committed(GroupKind::ThirdParties), "");
    EXPECT_TRUE(groupRows.empty());
}

// A main category and its subs: 'G:Food' exists, so it alone is a duplicate and the subs land.
TEST_F(GroupTablesTest, CategoryMembersSkipTheRowsAlreadyThere)
{
    ASSERT_EQ(CreateGroup(base, GroupKind::Categories, "G", Lists()).outcome, GroupChange::Done);
    ASSERT_TRUE(AddGroupMembers(base, GroupKind::Categories, "G", TextArray({"Food"}), Lists()).written);

    wxArrayString labels;
    // The names pass through GroupMemberLabel first, so the duplicates and additions below are
    // reported with dots.
    for (const char* name : {"Food", "Food:Groceries", "Food:Restaurant"})
        labels.push_back(GroupMemberLabel(GroupKind::Categories, name));
    const MemberAddition addition = AddGroupMembers(base, GroupKind::Categories, "G", labels, Lists());
    // A duplicate does not make the call fail: one of the three is skipped and the other two are
    // written.
    EXPECT_TRUE(addition.written);
    EXPECT_EQ(Joined(addition.duplicates), "Food");
    EXPECT_EQ(Joined(addition.added), "Food.Groceries|Food.Restaurant");
    EXPECT_EQ(Committed(GroupKind::Categories), "G|G:Food|G:Food.Groceries|G:Food.Restaurant");
    EXPECT_EQ(Joined(groupRows), "G|G:Food|G:Food.Groceries|G:Food.Restaurant");
}

// Members are written together: when one insert fails, none lands and the list keeps its rows.
TEST_F(GroupTablesTest, MembersAreAllOrNothing)
{
    ASSERT_EQ(CreateGroup(base, GroupKind::Accounts, "Daily", Lists()).outcome, GroupChange::Done);
    // 'A' could be inserted, but 'B' collides with this row. As both belong to one call, 'Daily:A'
    // must be missing afterwards as well.
    base.ExecuteUpdate("INSERT INTO CompositeAccounts VALUES ('Daily:B')"); // unknown to the list
    const MemberAddition addition = AddGroupMembers(base, GroupKind::Accounts, "Daily", TextArray({"A", "B"}), Lists());
    EXPECT_FALSE(addition.written);
    EXPECT_TRUE(addition.added.empty());
    EXPECT_EQ(Joined(groupRows), "Daily");
    // 'Daily:B' is the row the test put in itself; the failed call left nothing behind.
    EXPECT_EQ(Committed(GroupKind::Accounts), "Daily|Daily:B");
}

TEST_F(GroupTablesTest, DeletingAMemberOrAGroupTakesOnlyItsRows)
{
    // The names go straight into the SQL text, which works only because none of them holds an
    // apostrophe.
    for (const char* row : {"Bank", "Bank:A", "Bank:B", "Bank2", "Bank2:A"})
        base.ExecuteUpdate(wxString::Format("INSERT INTO CompositeTiers VALUES ('%s')", row));
    // The rows were inserted behind the list's back, so it is loaded from the table before rows
    // are picked from it.
    groupRows = ReadGroupRows(base, GroupKind::ThirdParties);

    ASSERT_EQ(DeleteGroupRows(base, GroupKind::ThirdParties, GroupRowsToDelete(groupRows, "Bank", wxString("A")),
                              Lists()).outcome,
              GroupChange::Done);
    // 'Bank2' sorts between 'Bank' and 'Bank:B', because the digit 2 comes before the colon. The
    // rows of one group are therefore not always neighbours. 'Bank2:A' has the same member name as
    // the deleted row and stays.
    EXPECT_EQ(Committed(GroupKind::ThirdParties), "Bank|Bank2|Bank2:A|Bank:B");

    ASSERT_EQ(DeleteGroupRows(base, GroupKind::ThirdParties, GroupRowsToDelete(groupRows, "Bank"), Lists()).outcome,
              GroupChange::Done);
    EXPECT_EQ(Committed(GroupKind::ThirdParties), "Bank2|Bank2:A");
    EXPECT_EQ(Joined(groupRows), "Bank2|Bank2:A");
}

TEST_F(GroupTablesTest, ConsolidatedAccountIsAnAccountRankedLast)
{
    // An annual base without any account: the first one gets Rank 0.
    ASSERT_EQ(
        CreateGroup(base, GroupKind::ConsolidatedAccounts, "Family", Lists(true)).outcome,
        GroupChange::Done);
    EXPECT_EQ(CommittedAccounts(), "Family/Consolidation/0");

    // Rank 7 leaves a gap after Family's 0. The next creation puts Cards behind it and closes the
    // gap, turning 7 into 1.
    AddChecking("Joint", "EUR", 7);
    ASSERT_EQ(
        CreateGroup(base, GroupKind::ConsolidatedAccounts, "Cards", Lists(true)).outcome,
        GroupChange::Done);
    // Ranks left with gaps by other writes are numbered again from 0, in their order.
    EXPECT_EQ(CommittedAccounts(), "Family/Consolidation/0|Joint/Checking/1|Cards/Consolidation/2");
    // Group rows come back by name, while accounts keeps the order of creation. Joint is missing
    // from accounts because AddChecking writes only to the base.
    EXPECT_EQ(Committed(GroupKind::ConsolidatedAccounts), "Cards|Family");
    // Both created in one run are appended, with their type beside them.
    EXPECT_EQ(Joined(accounts), "Family|Cards");
    // The two lists are parallel: the type at an index belongs to the account at that index.
    EXPECT_EQ(Joined(accountTypes), "Consolidation|Consolidation");
}

// Sharing an account's name would let the later deletion remove that account's row.
TEST_F(GroupTablesTest, ConsolidatedAccountCannotTakeAnAccountsName)
{
    // The lists know nothing of Joint, so the refusal has to come from looking in the base.
    AddChecking("Joint", "EUR", 1);
    const std::string before = DumpBase(base);
    EXPECT_EQ(CreateGroup(base, GroupKind::ConsolidatedAccounts, "Joint", Lists(true)).outcome,
              GroupChange::AccountExists);
    EXPECT_EQ(DumpBase(base), before);
    EXPECT_TRUE(groupRows.empty());
    EXPECT_TRUE(accounts.empty());
}

// A failure after the first statement rolls the group row back too.
TEST_F(GroupTablesTest, ConsolidatedAccountCreationIsOneTransaction)
{
    // The trigger makes the insert of the account row fail, and its text 'no' becomes the last
    // line of the failure.
    base.ExecuteUpdate("CREATE TRIGGER refuse BEFORE INSERT ON TousLesComptes BEGIN SELECT RAISE(ABORT, 'no'); END");
    // Taken after the trigger is created, so any difference later can come only from the call
    // under test.
    const std::string before = DumpBase(base);
    const GroupResult result =
        CreateGroup(base, GroupKind::ConsolidatedAccounts, "Family", Lists(true));
    EXPECT_EQ(result.outcome, GroupChange::Failed);
    EXPECT_EQ(result.failure, "The change breaks a rule of the base.\nno");
    EXPECT_EQ(DumpBase(base), before);
    EXPECT_TRUE(groupRows.empty());
    EXPECT_TRUE(accounts.empty());
    EXPECT_TRUE(accountTypes.empty());
}

TEST_F(GroupTablesTest, DeletingAConsolidatedAccountRemovesItsAccountEverywhere)
{
    AddChecking("A", "EUR", 1);
    AddChecking("B", "EUR", 2);
    // Filled by hand to match the base, since AddChecking leaves the lists alone.
    accounts = TextArray({"A", "B"});
    accountTypes = TextArray({"Checking", "Checking"});
    ASSERT_EQ(CreateGroup(base, GroupKind::ConsolidatedAccounts, "Both", Lists(true)).outcome,
              GroupChange::Done);
    ASSERT_TRUE(AddGroupMembers(base, GroupKind::ConsolidatedAccounts, "Both", TextArray({"A", "B"}), Lists()).written);
    EXPECT_EQ(Committed(GroupKind::ConsolidatedAccounts), "Both|Both:A|Both:B");

    // Removing a member leaves the account.
    ASSERT_EQ(DeleteGroupRows(base, GroupKind::ConsolidatedAccounts, GroupRowsToDelete(groupRows, "Both", wxString("A")),
                              Lists(true)).outcome,
              GroupChange::Done);
    // The checking accounts were inserted with ranks 1 and 2. Creating Both numbered them 0 and 1
    // and gave it 2, and removing a member changes none of that.
    EXPECT_EQ(CommittedAccounts(), "A/Checking/0|B/Checking/1|Both/Consolidation/2");

    // Puts Both in the middle, so that the deletion must remove the name and the type at the same
    // index. Taking the type at either end instead would leave 'Consolidation' in the list.
    accounts = TextArray({"A", "Both", "B"});
    accountTypes = TextArray({"Checking", "Consolidation", "Checking"});
    ASSERT_EQ(DeleteGroupRows(base, GroupKind::ConsolidatedAccounts, GroupRowsToDelete(groupRows, "Both"),
                              Lists(true)).outcome,
              GroupChange::Done);
    EXPECT_EQ(Committed(GroupKind::ConsolidatedAccounts), "");
    EXPECT_EQ(CommittedAccounts(), "A/Checking/0|B/Checking/1");
    EXPECT_EQ(Joined(accounts), "A|B");
    EXPECT_EQ(Joined(accountTypes), "Checking|Checking");
    EXPECT_TRUE(groupRows.empty());
}

// The consolidated account put first by the accounts order leaves the next account first.
TEST_F(GroupTablesTest, DeletingTheFirstAccountKeepsRanksFromZero)
{
    AddChecking("A", "EUR", 1);
    AddChecking("B", "EUR", 2);
    ASSERT_EQ(CreateGroup(base, GroupKind::ConsolidatedAccounts, "Both", Lists(true)).outcome,
              GroupChange::Done);
    // Creation gave A, B and Both the ranks 0, 1 and 2. After this update Both shares 0 with A,
    // and A must still be at 0 once Both is gone.
    base.ExecuteUpdate("UPDATE TousLesComptes SET Rank = 0 WHERE Compte = 'Both'");
    ASSERT_EQ(DeleteGroupRows(base, GroupKind::ConsolidatedAccounts, GroupRowsToDelete(groupRows, "Both"),
                              Lists(true)).outcome,
              GroupChange::Done);
    EXPECT_EQ(CommittedAccounts(), "A/Checking/0|B/Checking/1");
    wxSQLite3Database other;
    other.Open(File());
    // ComptesCourants has a rank column of its own. B was inserted there with 2, so reading 1
    // shows that this table is renumbered along with TousLesComptes.
    EXPECT_EQ(other.ExecuteScalar("SELECT RANK FROM ComptesCourants WHERE Compte = 'B'"), 1);
}

// A failed deletion changes nothing, the account lists included.
TEST_F(GroupTablesTest, FailedDeletionKeepsBaseAndLists)
{
    ASSERT_EQ(CreateGroup(base, GroupKind::ConsolidatedAccounts, "Both", Lists(true)).outcome,
              GroupChange::Done);
    ASSERT_TRUE(AddGroupMembers(base, GroupKind::ConsolidatedAccounts, "Both", TextArray({"A"}), Lists()).written);
    // Only the deletion of the account row is refused. Group rows removed in the same call must
    // therefore come back, and the lists must not run ahead of the base.
    base.ExecuteUpdate("CREATE TRIGGER refuse BEFORE DELETE ON TousLesComptes BEGIN SELECT RAISE(ABORT, 'no'); END");
    const std::string before = DumpBase(base);
    const GroupResult result = DeleteGroupRows(base, GroupKind::ConsolidatedAccounts,
                                               GroupRowsToDelete(groupRows, "Both"), Lists(true));
    EXPECT_EQ(result.outcome, GroupChange::Failed);
    EXPECT_EQ(result.failure, "The change breaks a rule of the base.\nno");
    EXPECT_EQ(DumpBase(base), before);
    EXPECT_EQ(Joined(groupRows), "Both|Both:A");
    EXPECT_EQ(Joined(accounts), "Both");
    EXPECT_EQ(Joined(accountTypes), "Consolidation");
}

TEST_F(GroupTablesTest, CandidatesAndCurrencyOfAConsolidatedAccount)
{
    AddChecking("Zed", "EUR", 1);
    AddChecking("Amy's", "EUR", 2);
    // The only JPY account. Listed before Zed in the rows below, it decides the currency, while
    // 'Gone' names no account and is passed over.
    AddChecking("Yen", "JPY", 3);
    // Has the right currency but another type, so it must not be offered as a candidate.
    base.ExecuteUpdate("INSERT INTO ComptesCourants (Compte, Type, Currency) VALUES ('Pro', 'Checking Pro', 'EUR')");
    // Ordered by name, not by rank: Amy's was added after Zed.
    EXPECT_EQ(Joined(CheckingAccountsOfCurrency(base, "EUR")), "Amy's|Zed");
    EXPECT_EQ(Joined(CheckingAccountsOfCurrency(base, "JPY")), "Yen");
    EXPECT_EQ(Joined(CheckingAccountsOfCurrency(base, "")), "");

    // The first member that names an account with a currency gives it.
    EXPECT_EQ(CurrencyOfConsolidatedRows(base, TextArray({"Y", "Y:Gone", "Y:Yen", "Y:Zed"})), "JPY");
    // The first row is the group itself and names no member. The currency comes from the second,
    // whose apostrophe must survive the lookup.
    EXPECT_EQ(CurrencyOfConsolidatedRows(base, TextArray({"Both", "Both:Amy's"})), "EUR");
    // No member: no currency.
    EXPECT_EQ(CurrencyOfConsolidatedRows(base, TextArray({"Empty"})), "");
    EXPECT_EQ(CurrencyOfConsolidatedRows(base, wxArrayString()), "");
}

} // namespace
