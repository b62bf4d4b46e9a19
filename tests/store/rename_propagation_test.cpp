// Renames reaching every exercise of a folder: categories with their sub-categories and group
// members, third parties, refusals and failures that leave every file as it was.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "store/rename_propagation.h"
#include "store/exercise_folder.h"
#include "store/store_test_support.h"

namespace {

// The tests below index exercises as high as 14, and the failure tests break the twelfth and hold
// the fourteenth, so a smaller count would read past the end of the list.
constexpr int ExerciseCount = 15;

// Gives each test its own folder of seeded exercises, because gtest builds a new fixture object
// per test. One test can therefore add a trigger, drop a table or rename rows without the next one
// seeing it.
class RenamePropagationTest : public ::testing::Test {
protected:
    RenamePropagationTest() : folder_(ExerciseCount, 3) {}

    void SetUp() override
    {
        // 'Foodstuff' starts with the letters of 'Food' but has no colon after them, so it is not
        // a sub-category. A rename that matched on the bare prefix would turn it into 'Mealsstuff'
        // and fail the tests.
        folder_.RunEverywhere("INSERT INTO Categories (Categorie) VALUES ('Food'),('Food:Bistro'),('Food:Bar'),"
                              "('Drinks'),('Foodstuff')");
        // The three amounts differ so that ORDER BY Montant returns the rows in a known order: 100
        // on the main category, 200 on a sub-category, 300 on the lookalike.
        folder_.RunEverywhere(
            "INSERT INTO Mouvements (Compte, Tier, Montant, Categorie) VALUES ('Bank','Bakery',100,'Food'),"
            "('Bank','Bakery',200,'Food:Bistro'),('Bank','Grocer',300,'Foodstuff')");
        folder_.RunEverywhere("INSERT INTO MouvementsEnAttente (Compte, Tier, Montant, Categorie) "
                              "VALUES ('Bank','Bakery',400,'Food:Bar')");
        folder_.RunEverywhere("INSERT INTO MouvementsType (Tier, Instrument, Categorie, Banque) "
                              "VALUES ('Bakery','Card','Food:Bistro','')");
        folder_.RunEverywhere("INSERT INTO MouvementsTitres (Compte, Titre, Categorie) VALUES ('Shares','Acme','Food')");
        folder_.RunEverywhere("INSERT INTO Budget (Categorie, Montant, DebitCredit) "
                              "VALUES ('Food',0,'D'),('Food:Bistro',0,'D'),('Foodstuff',0,'D')");
        // A colon already separates the group from its member here, so the member's own colon is
        // written as a dot: 'Food:Bistro' inside the group 'Eating' is 'Eating:Food.Bistro'. A
        // rename has to look for this second spelling as well as the first.
        folder_.RunEverywhere("INSERT INTO CompositeCategories (CompositeCategorie) "
                              "VALUES ('Eating'),('Eating:Food'),('Eating:Food.Bistro'),('Eating:Foodstuff')");
        folder_.RunEverywhere("INSERT INTO Tiers (Tier) VALUES ('Bakery'),('Grocer')");
        folder_.RunEverywhere("INSERT INTO CompositeTiers (CompositeTier) VALUES ('Shops'),('Shops:Bakery')");
        // Grocer goes in first and Bakery second, so reading by rowid shows whether a rename kept
        // a row's place and count or deleted and inserted it again.
        folder_.RunEverywhere("INSERT INTO MostUsedTiers (Tier, Count) VALUES ('Grocer',9),('Bakery',4)");
        // The displayed exercise stays open on its own connection, as in the program.
        displayed_.Open(folder_.exercises[6], wxEmptyString, WXSQLITE_OPEN_READWRITE);
    }

    // Runs the rename without a general base, the last argument of PropagateRename being left out.
    // The mode defaults to "Rename"; the refusal cases also pass "Move".
    RenameResult Rename(const wxString& table, const wxString& column, const wxString& from, const wxString& to,
                        const wxString& mode = "Rename")
    {
        // The call takes a pointer to the array, so it gets a copy. The fixture's own list then
        // stays as it was for a test that renames twice.
        wxArrayString files = folder_.files;
        return PropagateRename(&displayed_, &files, table, column, from, to, mode, "Ravelund");
    }

    ExerciseFolder folder_;
    // Declared after folder_, so it is destroyed first and the connection is closed before the
    // folder object goes away.
    wxSQLite3Database displayed_;
};

TEST_F(RenamePropagationTest, MainCategoryRenameReachesEveryExerciseWithItsSubCategories)
{
    // Contents of the folder's files before the rename, looked up by path further down for the two
    // files that must not change.
    const auto before = folder_.Bytes();
    const RenameResult result = Rename("Categories", "Categorie", "Food", "Meals");
    ASSERT_EQ(result, RenameOutcome::Done);
    EXPECT_EQ(result.failure, "");
    for (const wxString& file : folder_.exercises) {
        SCOPED_TRACE(file.utf8_string());
        // Both sub-categories keep their endings under the new main name: 'Food:Bar' becomes
        // 'Meals:Bar' and 'Food:Bistro' becomes 'Meals:Bistro', while 'Foodstuff' and 'Drinks'
        // stay.
        EXPECT_EQ(ExerciseFolder::Column(file, "SELECT Categorie FROM Categories ORDER BY Categorie"),
                  "Drinks|Foodstuff|Meals|Meals:Bar|Meals:Bistro");
        EXPECT_EQ(ExerciseFolder::Column(file, "SELECT Categorie FROM Mouvements ORDER BY Montant"),
                  "Meals|Meals:Bistro|Foodstuff");
        EXPECT_EQ(ExerciseFolder::Column(file, "SELECT Categorie FROM MouvementsEnAttente"), "Meals:Bar");
        EXPECT_EQ(ExerciseFolder::Column(file, "SELECT Categorie FROM MouvementsType"), "Meals:Bistro");
        EXPECT_EQ(ExerciseFolder::Column(file, "SELECT Categorie FROM MouvementsTitres"), "Meals");
        EXPECT_EQ(ExerciseFolder::Column(file, "SELECT Categorie FROM Budget ORDER BY rowid"),
                  "Meals|Meals:Bistro|Foodstuff");
        // In the group members the main part changes on either side of the dot spelling:
        // 'Eating:Food' gives 'Eating:Meals' and 'Eating:Food.Bistro' gives 'Eating:Meals.Bistro'.
        // The group's own row 'Eating' is left alone.
        EXPECT_EQ(ExerciseFolder::Column(file, "SELECT CompositeCategorie FROM CompositeCategories ORDER BY rowid"),
                  "Eating|Eating:Meals|Eating:Meals.Bistro|Eating:Foodstuff");
    }
    const auto after = folder_.Bytes();
    // Neither the general base nor the '-old' copy carries a year in its name, so neither counts
    // as an exercise. Comparing bytes catches any write to them, not just a changed category.
    EXPECT_EQ(after.at(folder_.File("Ravelund.db")), before.at(folder_.File("Ravelund.db")));
    EXPECT_EQ(after.at(folder_.File("Ravelund-old.db")), before.at(folder_.File("Ravelund-old.db")));
    // Autocommit is on only when no transaction is open, so this shows that the rename closed the
    // one it used on the caller's connection.
    EXPECT_TRUE(displayed_.GetAutoCommit());
}

TEST_F(RenamePropagationTest, SubCategoryRenameLeavesItsMainAndSiblings)
{
    // The old name holds a colon, so it is the sub-category alone that changes. The main 'Food'
    // and the sibling 'Food:Bar' must come through as they were.
    ASSERT_EQ(Rename("Categories", "Categorie", "Food:Bistro", "Food:Brasserie"), RenameOutcome::Done);
    const wxString& file = folder_.exercises[14];
    EXPECT_EQ(ExerciseFolder::Column(file, "SELECT Categorie FROM Categories ORDER BY Categorie"),
              "Drinks|Food|Food:Bar|Food:Brasserie|Foodstuff");
    EXPECT_EQ(ExerciseFolder::Column(file, "SELECT Categorie FROM Mouvements ORDER BY Montant"),
              "Food|Food:Brasserie|Foodstuff");
    // The new name takes the dot spelling too, 'Food:Brasserie' becoming 'Food.Brasserie' within
    // the group, and the member for the main category stays 'Eating:Food'.
    EXPECT_EQ(ExerciseFolder::Column(file, "SELECT CompositeCategorie FROM CompositeCategories ORDER BY rowid"),
              "Eating|Eating:Food|Eating:Food.Brasserie|Eating:Foodstuff");
}

TEST_F(RenamePropagationTest, ThirdPartyRenameReachesRowsAndGroupMembers)
{
    // The apostrophe would end an SQL text literal early if the new name were pasted into a
    // statement unescaped.
    ASSERT_EQ(Rename("Tiers", "Tier", "Bakery", U8("Boulangerie d'Or")), RenameOutcome::Done);
    for (const wxString& file : folder_.exercises) {
        EXPECT_EQ(ExerciseFolder::Column(file, "SELECT Tier FROM Tiers ORDER BY Tier"),
                  "Boulangerie d'Or|Grocer");
        EXPECT_EQ(ExerciseFolder::Column(file, "SELECT Tier FROM Mouvements ORDER BY Montant"),
                  "Boulangerie d'Or|Boulangerie d'Or|Grocer");
        EXPECT_EQ(ExerciseFolder::Column(file, "SELECT Tier FROM MouvementsEnAttente"), "Boulangerie d'Or");
        EXPECT_EQ(ExerciseFolder::Column(file, "SELECT Tier FROM MouvementsType"), "Boulangerie d'Or");
        EXPECT_EQ(ExerciseFolder::Column(file, "SELECT CompositeTier FROM CompositeTiers ORDER BY rowid"),
                  "Shops|Shops:Boulangerie d'Or");
        // The renamed row keeps its count of 4 and its second place after Grocer.
        EXPECT_EQ(ExerciseFolder::Column(file, "SELECT Tier || '/' || Count FROM MostUsedTiers ORDER BY rowid"),
                  "Grocer/9|Boulangerie d'Or/4");
    }
}

// An exercise made before the short list of most used third parties existed is renamed too.
TEST_F(RenamePropagationTest, ThirdPartyRenameReachesExercisesWithoutTheShortList)
{
    // Just one exercise loses the table, so the same rename must cope with a base that lacks it
    // and still update it in the others.
    ExerciseFolder::Run(folder_.exercises[2], "DROP TABLE MostUsedTiers");
    ASSERT_EQ(Rename("Tiers", "Tier", "Bakery", "Bakehouse"), RenameOutcome::Done);
    EXPECT_EQ(ExerciseFolder::Column(folder_.exercises[2], "SELECT Tier FROM Mouvements ORDER BY Montant"),
              "Bakehouse|Bakehouse|Grocer");
    EXPECT_EQ(ExerciseFolder::Column(folder_.exercises[3], "SELECT Tier FROM MostUsedTiers ORDER BY rowid"),
              "Grocer|Bakehouse");
}

// The membership-fee category of the general base follows the category it names.
struct MembershipCase {
    const char* what;
    // The category held in the general base's preference before the rename.
    const char* stored;
    const char* from;
    const char* to;
    const char* mode;
    // The preference after the rename, equal to the stored value when the category is not
    // concerned.
    const char* expected;
};

// Adds an open general base to the exercises, with one preference row whose category comes from
// the case. The connection is closed before the base fixture's members are destroyed, since
// derived members go first.
class MembershipRenameTest : public RenamePropagationTest, public ::testing::WithParamInterface<MembershipCase> {
protected:
    void SetUp() override
    {
        // The parent's set-up must run as well: it fills the exercises with the categories being
        // renamed and opens displayed_.
        RenamePropagationTest::SetUp();
        general_.Open(folder_.File("Ravelund.db"), wxEmptyString, WXSQLITE_OPEN_READWRITE);
        general_.SetBusyTimeout(200); // short, as the program's own waits are
        general_.ExecuteUpdate("CREATE TABLE Preferences (SeparatorComma TEXT, CategorieCotisation TEXT DEFAULT '')");
        // The value is bound, not written into the text, and the statement relies on the table
        // having exactly the two columns created just above.
        wxSQLite3Statement insert = general_.PrepareStatement("INSERT INTO Preferences VALUES ('Y', ?)");
        insert.Bind(1, wxString(GetParam().stored));
        insert.ExecuteUpdate();
    }

    // Passes the general base as the last argument, so that its preference is part of the same
    // rename. The failure text is dropped; these tests look at the outcome alone.
    RenameOutcome RenameWithGeneral(const wxString& from, const wxString& to, const wxString& mode)
    {
        wxArrayString files = folder_.files;
        return PropagateRename(&displayed_, &files, "Categories", "Categorie", from, to, mode, "Ravelund", &general_)
            .outcome;
    }

    // Takes the connection as an argument so that the same query can read through general_ or
    // through a fresh one. The '<no row>' marker keeps a lost row distinct from a preference that
    // is merely empty.
    static wxString Membership(wxSQLite3Database& base)
    {
        wxSQLite3ResultSet row = base.ExecuteQuery("SELECT CategorieCotisation FROM Preferences");
        return row.NextRow() ? row.GetAsString(0) : wxString("<no row>");
    }
    wxString Membership() { return Membership(general_); }

    wxSQLite3Database general_;
};

TEST_P(MembershipRenameTest, PreferenceFollowsTheCategory)
{
    const MembershipCase& c = GetParam();
    ASSERT_EQ(RenameWithGeneral(c.from, c.to, c.mode), RenameOutcome::Done);
    EXPECT_EQ(Membership(), c.expected);
    EXPECT_TRUE(general_.GetAutoCommit());
    // Read again from the file: the change was committed.
    wxSQLite3Database reopened;
    // A second connection cannot see uncommitted changes of the first, so a value found here has
    // really been written to the file.
    reopened.Open(folder_.File("Ravelund.db"), wxEmptyString, WXSQLITE_OPEN_READONLY);
    EXPECT_EQ(Membership(reopened), c.expected);
}

// The preference follows the same rule as the categories. Stored 'Food:Bistro' with Food renamed
// to Meals keeps its ending and becomes 'Meals:Bistro'; stored 'Foodstuff' has no colon after
// 'Food' and stays. The tests are named Case0 to Case5 by index because gtest accepts no spaces in
// a parameter's name.
INSTANTIATE_TEST_SUITE_P(
    Cases, MembershipRenameTest,
    ::testing::Values(MembershipCase{"the main category itself", "Food", "Food", "Meals", "Rename", "Meals"},
                      MembershipCase{"a sub-category of the renamed main", "Food:Bistro", "Food", "Meals", "Rename",
                                     "Meals:Bistro"},
                      MembershipCase{"a sub-category renamed alone", "Food:Bistro", "Food:Bistro", "Food:Cafe",
                                     "Rename", "Food:Cafe"},
                      MembershipCase{"a sub-category moved", "Food:Bar", "Food:Bar", "Drinks:Bar", "Move",
                                     "Drinks:Bar"},
                      MembershipCase{"a name that only begins alike", "Foodstuff", "Food", "Meals", "Rename",
                                     "Foodstuff"},
                      MembershipCase{"another category", "Drinks", "Food", "Meals", "Rename", "Drinks"}),
    [](const ::testing::TestParamInfo<MembershipCase>& info) { return "Case" + std::to_string(info.index); });

// A class of its own, so that its test gets its own case below and does not run once for each of
// the preference cases.
class MembershipHeldTest : public MembershipRenameTest {};

// A general base that cannot be written stops the rename in every exercise, and the reverse.
TEST_P(MembershipHeldTest, NothingChangesAnywhere)
{
    const auto before = folder_.Bytes();
    {
        wxSQLite3Database reader;
        reader.Open(folder_.File("Ravelund.db"), wxEmptyString, WXSQLITE_OPEN_READONLY);
        // A deferred transaction takes no lock when it begins. It is the SELECT after it that
        // takes the shared lock, which then lasts until the rollback.
        reader.Begin(WXSQLITE_TRANSACTION_DEFERRED);
        reader.ExecuteScalar("SELECT COUNT(*) FROM Preferences"); // holds its shared lock until the end
        EXPECT_EQ(RenameWithGeneral("Food", "Meals", "Rename"), RenameOutcome::Failed);
        reader.Rollback();
    }
    // Compared once the reader has let go, so the files are in their final state. The general base
    // is among the concerns here: the exercises must not have been committed ahead of it.
    EXPECT_EQ(folder_.Bytes(), before);
    EXPECT_TRUE(general_.GetAutoCommit());
    EXPECT_TRUE(displayed_.GetAutoCommit());

    // Now the reverse: the general base is free and the twelfth exercise refuses any update of its
    // Budget rows. The preference must then still read 'Food', the value the first half also had
    // to leave in place.
    ExerciseFolder::Run(folder_.exercises[11],
                        "CREATE TRIGGER NoBudgetChange BEFORE UPDATE ON Budget BEGIN SELECT RAISE(ABORT, 'locked'); END");
    EXPECT_EQ(RenameWithGeneral("Food", "Meals", "Rename"), RenameOutcome::Failed);
    EXPECT_EQ(Membership(), "Food");
}

// SetUp reads the stored category alone from this case; the test passes its own names to the
// rename, so the remaining fields stay empty.
INSTANTIATE_TEST_SUITE_P(Held, MembershipHeldTest,
                         ::testing::Values(MembershipCase{"held", "Food", "", "", "", ""}));

// One refused rename: what is asked for, a statement that sets up the obstacle, and the outcome
// and words expected back.
struct RefusalCase {
    const char* what;
    const char* table;
    const char* column;
    const char* from;
    const char* to;
    const char* mode;
    const char* prepareOneBase; // run on the 4th exercise only
    RenameOutcome outcome;
    const char* message;
    const char* cause; // the database's words after the message, "" for none
};

class RenameRefusalTest : public RenamePropagationTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RenameRefusalTest, ChangesNoExercise)
{
    const RefusalCase& c = GetParam();
    // An empty string means that no preparation is needed. When there is one it runs before the
    // snapshot below, or its own change would be taken for a change made by the rename.
    if (*c.prepareOneBase)
        ExerciseFolder::Run(folder_.exercises[3], c.prepareOneBase);
    const auto before = folder_.Bytes();
    const RenameResult result = Rename(c.table, c.column, c.from, c.to, c.mode);
    EXPECT_EQ(result, c.outcome);
    EXPECT_EQ(folder_.Bytes(), before);
    // With a cause, the message is followed by a blank line and the database's words. Without one,
    // the text must be the message and nothing more.
    if (*c.cause) {
        EXPECT_TRUE(result.failure.StartsWith(U8(c.message) + "\n\n")) << result.failure;
        EXPECT_TRUE(result.failure.Contains(c.cause)) << result.failure;
    } else {
        EXPECT_EQ(result.failure, U8(c.message));
    }
    EXPECT_TRUE(displayed_.GetAutoCommit());
}

// In the first case 'Drinks:Bar' exists in the fourth exercise alone, so looking at the displayed
// one would not find it. In the third, 'Meals' itself is free, but 'Food:Bistro' would become
// 'Meals:Bistro', which the fourth exercise already holds. A third party's clash ends as Failed
// with SQLite's own constraint message, where a category's clash ends as AlreadyExists. Two spaces
// count as a blank name.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenameRefusalTest,
    ::testing::Values(
        RefusalCase{"move onto a name one exercise holds", "Categories", "Categorie", "Food:Bar", "Drinks:Bar",
                    "Move", "INSERT INTO Categories (Categorie) VALUES ('Drinks:Bar')", RenameOutcome::AlreadyExists,
                    "Value already exists. Modification not possible", ""},
        RefusalCase{"rename onto an existing category", "Categories", "Categorie", "Food", "Drinks", "Rename", "",
                    RenameOutcome::AlreadyExists, "Value already exists. Modification not possible", ""},
        RefusalCase{"a renamed sub-category would meet an existing one", "Categories", "Categorie", "Food", "Meals",
                    "Rename", "INSERT INTO Categories (Categorie) VALUES ('Meals:Bistro')",
                    RenameOutcome::AlreadyExists, "Value already exists. Modification not possible", ""},
        RefusalCase{"third party onto a name one exercise holds", "Tiers", "Tier", "Bakery", "Grocer", "Rename", "",
                    RenameOutcome::Failed, "Operation failed. Nothing was changed",
                    "UNIQUE constraint failed: Tiers.Tier"},
        RefusalCase{"a blank new name", "Categories", "Categorie", "Food", "  ", "Rename", "", RenameOutcome::Blank,
                    "A name cannot be blank", ""},
        RefusalCase{"a table outside the fixed list", "Mouvements", "Compte", "Bank", "Cash", "Rename", "",
                    RenameOutcome::Failed, "Operation failed. Nothing was changed", ""}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(RenamePropagationTest, FailureInTwelfthExerciseLeavesAllFifteenUntouched)
{
    // The seeded Budget rows make the rename update this table, which fires the trigger. ABORT
    // fails that statement with the text 'locked', and eleven exercises come before this one in
    // the list.
    ExerciseFolder::Run(folder_.exercises[11],
                        "CREATE TRIGGER NoBudgetChange BEFORE UPDATE ON Budget BEGIN SELECT RAISE(ABORT, 'locked'); END");
    // Taken after the trigger is created, since creating it changes the twelfth file.
    const auto before = folder_.Bytes();
    const RenameResult result = Rename("Categories", "Categorie", "Food", "Meals");
    EXPECT_EQ(result, RenameOutcome::Failed);
    EXPECT_EQ(folder_.Bytes(), before);
    EXPECT_TRUE(result.failure.StartsWith(U8("Operation failed. Nothing was changed\n\n"))) << result.failure;
    EXPECT_TRUE(result.failure.Contains("locked")) << result.failure; // the trigger's words
    // The displayed connection is usable and holds no open transaction afterwards.
    EXPECT_TRUE(displayed_.GetAutoCommit());
    // Asked through the same connection the rename used. The count is 1 because the comparison is
    // exact and leaves out 'Food:Bar' and 'Food:Bistro'.
    EXPECT_EQ(displayed_.ExecuteScalar("SELECT COUNT(*) FROM Categories WHERE Categorie = 'Food'"), 1);
}

// A transfer names the other account as its third party: an account's name, in any exercise, is
// no third party's to rename, nor to take, and nothing is written.
TEST_F(RenamePropagationTest, AnAccountsNameIsNeitherRenamedNorTaken)
{
    // The account exists in the fourth exercise alone, while the third party of that name is put
    // in all of them. A check limited to the displayed exercise would miss the account.
    ExerciseFolder::Run(folder_.exercises[3], "INSERT INTO ComptesCourants (Compte) VALUES ('Compte joint')");
    folder_.RunEverywhere("INSERT INTO Tiers (Tier) VALUES ('Compte joint')");
    const auto before = folder_.Bytes();
    // The first pair renames from the account's name, with a change of case only; the second
    // renames another third party to it. Both must be turned down, and the message quotes the
    // account's name each time.
    for (const auto& [from, to] : {std::pair{"Compte joint", "Compte Joint"}, {"Grocer", "Compte joint"}}) {
        const RenameResult result = Rename("Tiers", "Tier", from, to);
        EXPECT_EQ(result, RenameOutcome::AccountName) << from;
        EXPECT_TRUE(result.failure.StartsWith("'Compte joint' is the name of an account")) << result.failure;
        EXPECT_EQ(folder_.Bytes(), before) << from;
    }
}

TEST_F(RenamePropagationTest, ABaseHeldByAReaderStopsTheRenameEverywhere)
{
    const auto before = folder_.Bytes();
    {
        wxSQLite3Database reader;
        // The fourteenth exercise, read through a separate connection. Its shared lock keeps the
        // rename from finishing its write to this file, so the other exercises must be left
        // unchanged too.
        reader.Open(folder_.exercises[13], wxEmptyString, WXSQLITE_OPEN_READONLY);
        reader.Begin(WXSQLITE_TRANSACTION_DEFERRED);
        reader.ExecuteScalar("SELECT COUNT(*) FROM Mouvements"); // holds its shared lock until the end
        EXPECT_EQ(Rename("Categories", "Categorie", "Food", "Meals"), RenameOutcome::Failed);
        reader.Rollback();
    }
    EXPECT_EQ(folder_.Bytes(), before);
    EXPECT_TRUE(displayed_.GetAutoCommit());
}

// A refusal over one base of many names that base's file, in whichever way it cannot be used.
TEST(RenameOverBases, ABaseThatCannotBeWrittenIsNamed)
{
    const struct {
        const char* fault;
        // Words that the failure text must contain for this fault.
        const char* sentence;
        // Breaks the file at the given path in place.
        std::function<void(const wxString&)> spoil;
    } cases[] = {
        // A format the library may read but must not write, whoever runs the test (root included).
        {"read-only", "cannot be written", [](const wxString& file) {
             std::string bytes = ReadFileBytes(file);
             // SQLite knows write versions 1 and 2. A higher number here, with the read version in
             // the next byte left as it was, makes it open the file for reading only, whatever the
             // file permissions say.
             bytes[18] = 3; // the file format's write version
             WriteFileBytes(file, bytes);
         }},
        {"damaged", "is damaged", [](const wxString& file) { WriteFileBytes(file, std::string(4096, 'x')); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        // A new folder for each fault, so the file spoilt by one does not affect the next.
        ExerciseFolder folder(4);
        wxSQLite3Database displayed;
        displayed.Open(folder.exercises[1], wxEmptyString, WXSQLITE_OPEN_READWRITE);
        // The displayed connection is on the second exercise and the fault goes into the third, so
        // the failure comes from a base other than the one the caller has open.
        c.spoil(folder.exercises[2]);
        // Taken after the spoiling, so the comparison covers what the rename does and not the
        // damage made on purpose.
        const auto before = folder.Bytes();
        wxArrayString files = folder.files;
        const RenameResult result = PropagateRename(&displayed, &files, "Tiers", "Tier", "Bakery", "Boulangerie",
                                                    "Rename", "Ravelund");
        EXPECT_EQ(result, RenameOutcome::Failed);
        EXPECT_TRUE(result.failure.Contains(c.sentence)) << result.failure;
        EXPECT_TRUE(result.failure.Contains(folder.exercises[2])) << result.failure;
        // The healthy displayed base must not be named, or the user would be sent to the wrong
        // file.
        EXPECT_FALSE(result.failure.Contains(folder.exercises[1])) << result.failure;
        EXPECT_EQ(folder.Bytes(), before);
    }
}

TEST_F(RenamePropagationTest, QuotesAndLikeWildcardsInNamesMeanThemselves)
{
    // Doubled quotes stand for one quote in SQL. Read as a LIKE pattern, the name L'Atelier_%
    // would also match L'Atelier_%x, with '_' taking the underscore and '%' taking the rest. That
    // row must therefore keep its name.
    folder_.RunEverywhere("INSERT INTO Categories (Categorie) VALUES ('L''Atelier_%'),('L''Atelier_%:Bois'),"
                          "('LxAtelierab:Fer'),('L''Atelier_%x')");
    folder_.RunEverywhere("INSERT INTO Mouvements (Compte, Montant, Categorie) VALUES ('Bank',1,'L''Atelier_%:Bois'),"
                          "('Bank',2,'LxAtelierab:Fer')");
    ASSERT_EQ(Rename("Categories", "Categorie", U8("L'Atelier_%"), U8("L'Atelier Bis")), RenameOutcome::Done);
    const wxString& file = folder_.exercises[0];
    // The filter leaves out the categories from SetUp, none of which begins with L.
    EXPECT_EQ(ExerciseFolder::Column(file, "SELECT Categorie FROM Categories WHERE Categorie LIKE 'L%' ORDER BY "
                                           "Categorie"),
              "L'Atelier Bis|L'Atelier Bis:Bois|L'Atelier_%x|LxAtelierab:Fer");
    // Amounts below 3 select the two rows added here and skip the seeded ones, which start at 100.
    EXPECT_EQ(ExerciseFolder::Column(file, "SELECT Categorie FROM Mouvements WHERE Montant < 3 ORDER BY Montant"),
              "L'Atelier Bis:Bois|LxAtelierab:Fer");
}

// An exercise's file is the base word, then a year or two years joined by a hyphen, then '.db'. No
// year, a letter within the year, another word or a further ending each rule a file out.
TEST(ExerciseBaseFiles, KeepsOnlyTheExercisesOfTheBaseWord)
{
    const wxArrayString files = wxSplit("/d/Ravelund2025.db,/d/Ravelund.db,/d/Ravelund2024-2025.db,/d/Ravelund-old.db,"
                                        "/d/Ravelund2026.db.bak,/d/Ravelund20x6.db,/d/Other2026.db,/d/Ravelund2023.db",
                                        ',');
    // The result is sorted by name and does not follow the input: 2023 comes last in the list
    // above and first here.
    EXPECT_EQ(wxJoin(ExerciseBaseFiles(files, "Ravelund"), ','),
              "/d/Ravelund2023.db,/d/Ravelund2024-2025.db,/d/Ravelund2025.db");
}

} // namespace
