// The category editor's operations on a real annual base: add (and the first sub-category's
// re-booking), the usage test, delete, rename and move through the folder, and the helpers.
#include <gtest/gtest.h>

#include "refdata/category_edit.h"
#include "store/exercise_folder.h"
#include "store/store_test_support.h"

namespace {

// Exercises the category operations on one exercise of a temporary two-exercise folder, checking
// the tables and the in-memory list side by side. Tests seed rows with Categories and Run, call an
// operation with base_ and list_, then compare List with what Column reads from the file.
// Parameterised suites derived from this fixture cover adding and the in-use test, while rename
// and move are also checked in the other exercise. Plain tests at the end cover the helpers that
// need no base.
class CategoryEditTest : public ::testing::Test {
protected:
    CategoryEditTest() : folder_(2) {}

    void SetUp() override
    {
        file_ = folder_.exercises[1];
        // Opened without the create flag, so a missing file is an error and not a new empty base.
        base_.Open(file_, wxEmptyString, WXSQLITE_OPEN_READWRITE);
    }

    void Run(const wxString& sql) { base_.ExecuteUpdate(sql); }

    // Goes by the file's path and not through base_, so results are read apart from the connection
    // handed to the operation under test.
    std::string Column(const wxString& sql) { return ExerciseFolder::Column(file_, sql); }

    // Categories rows and the list both, from the names given.
    void Categories(std::initializer_list<const char*> names)
    {
        for (const char* name : names) {
            wxSQLite3Statement insert = base_.PrepareStatement("INSERT INTO Categories (Categorie) VALUES (?)");
            insert.Bind(1, U8(name));
            insert.ExecuteUpdate();
        }
        // The list is read back and not built from the names, so it has the same order and content
        // as the operations expect from ReadCategories.
        list_ = ReadCategories(base_);
    }

    // The escape character 0 turns off wxJoin's default backslash escaping, so names come out
    // exactly as held.
    std::string List() const { return wxJoin(list_, '|', 0).utf8_string(); }

    ExerciseFolder folder_;
    wxString file_;
    wxSQLite3Database base_;
    wxArrayString list_;
};

TEST_F(CategoryEditTest, FirstSubCategoryRebooksTheMainCategoryEverywhere)
{
    // "Cards" begins with "Car" but is a different category. It guards against a re-booking that
    // matches by prefix: its transaction must keep its category.
    Categories({"Car", "Cards"});
    Run("INSERT INTO Budget (Categorie, Montant, DebitCredit) VALUES ('Car', 5000, 'C')");
    Run("INSERT INTO Mouvements (Compte, Montant, Categorie) VALUES ('Bank',1,'Car'),('Bank',2,'Cards')");
    Run("INSERT INTO MouvementsEnAttente (Compte, Montant, Categorie) VALUES ('Bank',3,'Car')");
    Run("INSERT INTO MouvementsTitres (Compte, Titre, Categorie) VALUES ('Shares','Acme','Car')");
    Run("INSERT INTO MouvementsType (Tier, Instrument, Categorie, Banque) VALUES ('Garage','Card','Car','')");

    // Car has no sub-category yet, so this add also creates "Car:Car" and moves the rows booked on
    // plain "Car" to it, in the transactions, pending, securities and prototype tables. The typed
    // "fuel" is stored capitalised.
    const CategoryAddition fuel = AddCategory(base_, list_, "Car", "fuel");
    ASSERT_EQ(fuel.outcome, CategoryEdit::Done);
    EXPECT_EQ(fuel.stored, "Car:Fuel");
    EXPECT_TRUE(fuel.transactionsChanged);
    // The colon sorts before the letter s, which puts the subs of Car ahead of Cards.
    EXPECT_EQ(List(), "Car|Car:Car|Car:Fuel|Cards");
    EXPECT_EQ(Column("SELECT Categorie FROM Categories ORDER BY Categorie"), "Car|Car:Car|Car:Fuel|Cards");
    EXPECT_EQ(Column("SELECT Categorie FROM Mouvements ORDER BY Montant"), "Car:Car|Cards");
    EXPECT_EQ(Column("SELECT Categorie FROM MouvementsEnAttente"), "Car:Car");
    EXPECT_EQ(Column("SELECT Categorie FROM MouvementsTitres"), "Car:Car");
    EXPECT_EQ(Column("SELECT Categorie FROM MouvementsType"), "Car:Car");
    // The main keeps its budget line with its amount of 5000. The two new subs get lines of amount
    // 0 that take over its direction C.
    EXPECT_EQ(Column("SELECT Categorie || '/' || Montant || '/' || DebitCredit FROM Budget ORDER BY rowid"),
              "Car/5000/C|Car:Car/0/C|Car:Fuel/0/C");

    const CategoryAddition tolls = AddCategory(base_, list_, "Car", "Tolls");
    ASSERT_EQ(tolls.outcome, CategoryEdit::Done);
    // Car already has sub-categories, so nothing is re-booked and just one budget line is added: 3
    // + 1 = 4.
    EXPECT_FALSE(tolls.transactionsChanged);
    EXPECT_EQ(List(), "Car|Car:Car|Car:Fuel|Car:Tolls|Cards");
    EXPECT_EQ(Column("SELECT COUNT(*) FROM Budget"), "4");
}

// One add attempt. An empty main adds a main category, otherwise typed becomes a sub of it. The
// stored and budget fields are compared only when the outcome is Done; refused cases leave them
// empty.
struct AddCase {
    const char* what;
    const char* main;
    const char* typed;
    CategoryEdit outcome;
    const char* stored;
    const char* budget; // the budget line written, "" when none
};

class CategoryAddTest : public CategoryEditTest, public ::testing::WithParamInterface<AddCase> {};

TEST_P(CategoryAddTest, StoresTheCapitalisedNameOrRefusesIt)
{
    const AddCase& c = GetParam();
    Categories({"Car", "Car:Fuel", "Food"});
    // This seeded line takes rowid 1, so the later "rowid > 1" filter sees just the lines that
    // AddCategory wrote. Its direction C differs from the D that a new main gets, which makes
    // inheritance visible.
    Run("INSERT INTO Budget (Categorie, Montant, DebitCredit) VALUES ('Car', 0, 'C')");
    const std::string before = Column("SELECT Categorie FROM Categories ORDER BY Categorie");
    const wxArrayString listBefore = list_;

    const CategoryAddition addition = AddCategory(base_, list_, U8(c.main), U8(c.typed));
    EXPECT_EQ(addition.outcome, c.outcome);
    if (c.outcome == CategoryEdit::Done) {
        EXPECT_EQ(addition.stored, U8(c.stored));
        EXPECT_NE(list_.Index(U8(c.stored)), wxNOT_FOUND);
        // In SQL, joining text with NULL gives NULL, so the expected "Food:Bread/" also requires
        // an unknown direction to be stored as an empty string.
        EXPECT_EQ(Column("SELECT Categorie || '/' || DebitCredit FROM Budget WHERE rowid > 1"), c.budget);
    } else {
        EXPECT_EQ(list_, listBefore);
        EXPECT_EQ(Column("SELECT Categorie FROM Categories ORDER BY Categorie"), before);
        EXPECT_EQ(Column("SELECT COUNT(*) FROM Budget"), "1");
    }
}

// Capitalising lowers the remaining letters, so "ATM fees" becomes "Atm fees", and it happens
// before the duplicate check, so "food" meets "Food". Food has no sub yet, so adding "bread" also
// writes "Food:Food"; with no budget line to copy from, both directions stay empty. Test names use
// the index because gtest names can't hold spaces or punctuation, so inserting a case renumbers
// those after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, CategoryAddTest,
    ::testing::Values(AddCase{"a main category", "", "ATM fees", CategoryEdit::Done, "Atm fees", "Atm fees/D"},
                      AddCase{"an apostrophe", "", "children's", CategoryEdit::Done, "Children's", "Children's/D"},
                      AddCase{"a sub takes the main's direction", "Car", "tolls", CategoryEdit::Done, "Car:Tolls",
                              "Car:Tolls/C"},
                      AddCase{"a sub of a main without budget", "Food", "bread", CategoryEdit::Done, "Food:Bread",
                              "Food:Food/|Food:Bread/"},
                      AddCase{"the stored form exists", "Car", "fuel", CategoryEdit::Exists, "", ""},
                      AddCase{"a main in another case", "", "food", CategoryEdit::Exists, "", ""},
                      AddCase{"a blank name", "", "   ", CategoryEdit::Blank, "", ""}),
    [](const ::testing::TestParamInfo<AddCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(CategoryEditTest, FailedAddChangesNeitherBaseNorList)
{
    Categories({"Car"});
    Run("INSERT INTO Mouvements (Compte, Montant, Categorie) VALUES ('Bank',1,'Car')");
    // The trigger fails the budget insert, one step of the add. The new categories and the
    // re-booking must be rolled back with it, and transactionsChanged must stay false although Car
    // had a transaction to re-book.
    Run("CREATE TRIGGER NoBudget BEFORE INSERT ON Budget BEGIN SELECT RAISE(ABORT, 'locked'); END");
    const CategoryAddition addition = AddCategory(base_, list_, "Car", "Fuel");
    EXPECT_EQ(addition.outcome, CategoryEdit::Failed);
    EXPECT_EQ(addition.failure, "The change breaks a rule of the base.\nlocked");
    EXPECT_FALSE(addition.transactionsChanged);
    EXPECT_EQ(List(), "Car");
    EXPECT_EQ(Column("SELECT Categorie FROM Categories"), "Car");
    EXPECT_EQ(Column("SELECT Categorie FROM Mouvements"), "Car");
    EXPECT_TRUE(base_.GetAutoCommit());
}

// One row is written to the given table under category used, then deleting is checked and deleted.
// The three tables named in the cases share the Compte and Categorie columns, so one insert
// statement serves them.
struct UseCase {
    const char* what;
    const char* table;
    const char* used;     // category of the one row
    const char* deleting; // the category to delete
    bool inUse;
};

class CategoryUseTest : public CategoryEditTest, public ::testing::WithParamInterface<UseCase> {};

TEST_P(CategoryUseTest, BlocksDeletingExactlyWhatItShould)
{
    const UseCase& c = GetParam();
    // The names come in near pairs: A_b and Axb for wildcards, Car and Cards for prefixes,
    // Food:Bar and Food:Bistro for siblings.
    Categories({"A_b", "Axb", "Car", "Car:Fuel", "Cards", "Food", "Food:Bar", "Food:Bistro"});
    // A table name can't be a bound parameter in SQL, so it is joined into the text; the category
    // value is bound.
    wxSQLite3Statement insert = base_.PrepareStatement(wxString("INSERT INTO ") + c.table + " (Compte, Categorie) VALUES ('Bank', ?)");
    insert.Bind(1, U8(c.used));
    insert.ExecuteUpdate();
    EXPECT_EQ(CategoryInUse(base_, U8(c.deleting)), c.inUse);
    const std::string before = Column("SELECT Categorie FROM Categories ORDER BY Categorie");
    // DeleteCategory is called even when the category is in use, to show that it applies the same
    // test itself and refuses without relying on the caller.
    const CategoryDeletion deletion = DeleteCategory(base_, list_, U8(c.deleting));
    EXPECT_EQ(deletion.outcome, c.inUse ? CategoryEdit::InUse : CategoryEdit::Done);
    if (c.inUse)
        EXPECT_EQ(Column("SELECT Categorie FROM Categories ORDER BY Categorie"), before);
    else
        EXPECT_EQ(list_.Index(U8(c.deleting)), wxNOT_FOUND);
}

// A main is blocked by used names that begin with it, so deleting "Car" is stopped by "Car:Fuel"
// and also by "Cards". A sub is not blocked by a sibling: "Food:Bistro" leaves "Food:Bar"
// deletable. The A_b case matters because an unescaped LIKE would let the underscore match the x
// of "Axb".
INSTANTIATE_TEST_SUITE_P(
    Cases, CategoryUseTest,
    ::testing::Values(UseCase{"Cards in use blocks Car", "Mouvements", "Cards", "Car", true},
                      UseCase{"a used sub blocks its main", "Mouvements", "Car:Fuel", "Car", true},
                      UseCase{"a pending row", "MouvementsEnAttente", "Food:Bar", "Food:Bar", true},
                      UseCase{"a securities row", "MouvementsTitres", "Food", "Food", true},
                      UseCase{"case of ASCII letters ignored", "Mouvements", "food:bar", "Food:Bar", true},
                      UseCase{"a sibling does not block", "Mouvements", "Food:Bistro", "Food:Bar", false},
                      UseCase{"'_' is no wildcard", "Mouvements", "Axb", "A_b", false},
                      UseCase{"an unused main", "Mouvements", "Food:Bar", "Car", false}),
    [](const ::testing::TestParamInfo<UseCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(CategoryEditTest, DeletingAMainTakesItsSubsBudgetsAndPrototypes)
{
    // No transactions are seeded, so the in-use test lets the delete through. Prototypes and
    // budget lines naming these categories don't count as use; they are removed along with them.
    Categories({"Car", "Car:Fuel", "Car:Tolls", "Food"});
    Run("INSERT INTO Budget (Categorie, Montant, DebitCredit) VALUES ('Car',0,'D'),('Car:Fuel',0,'D'),"
        "('Car:Tolls',0,'D'),('Food',0,'D')");
    Run("INSERT INTO MouvementsType (Tier, Categorie) VALUES ('Garage','Car'),('Station','Car:Fuel'),('Shop','Food')");
    const CategoryDeletion deletion = DeleteCategory(base_, list_, "Car");
    ASSERT_EQ(deletion.outcome, CategoryEdit::Done);
    // The result names the main and the subs that went with it, so a caller can see what was
    // removed beyond the category it asked for.
    EXPECT_EQ(wxJoin(deletion.deleted, '|', 0), "Car|Car:Fuel|Car:Tolls");
    EXPECT_EQ(List(), "Food");
    EXPECT_EQ(Column("SELECT Categorie FROM Categories"), "Food");
    EXPECT_EQ(Column("SELECT Categorie FROM Budget"), "Food");
    EXPECT_EQ(Column("SELECT Categorie FROM MouvementsType"), "Food");
}

TEST_F(CategoryEditTest, DeletingASubKeepsItsBudgetLines)
{
    // Removing one sub drops its prototype but leaves its budget line, unlike deleting a main,
    // which clears the budget lines too. The main's own prototype stays.
    Categories({"Car", "Car:Fuel", "Car:Tolls"});
    Run("INSERT INTO Budget (Categorie, Montant, DebitCredit) VALUES ('Car:Fuel',0,'D')");
    Run("INSERT INTO MouvementsType (Tier, Categorie) VALUES ('Station','Car:Fuel'),('Garage','Car')");
    ASSERT_EQ(DeleteCategory(base_, list_, "Car:Fuel").outcome, CategoryEdit::Done);
    EXPECT_EQ(List(), "Car|Car:Tolls");
    EXPECT_EQ(Column("SELECT Categorie FROM Budget"), "Car:Fuel");
    EXPECT_EQ(Column("SELECT Categorie FROM MouvementsType"), "Car");
}

TEST_F(CategoryEditTest, FailedDeleteChangesNothing)
{
    Categories({"Car", "Car:Fuel"});
    Run("CREATE TRIGGER NoDelete BEFORE DELETE ON MouvementsType BEGIN SELECT RAISE(ABORT, 'locked'); END");
    // SQLite row triggers fire once per affected row, so without this prototype the delete would
    // touch nothing and never fail.
    Run("INSERT INTO MouvementsType (Tier, Categorie) VALUES ('Garage','Car:Fuel')");
    const CategoryDeletion deletion = DeleteCategory(base_, list_, "Car");
    EXPECT_EQ(deletion.outcome, CategoryEdit::Failed);
    EXPECT_EQ(deletion.failure, "The change breaks a rule of the base.\nlocked");
    EXPECT_EQ(List(), "Car|Car:Fuel");
    EXPECT_EQ(Column("SELECT Categorie FROM Categories ORDER BY Categorie"), "Car|Car:Fuel");
    EXPECT_TRUE(base_.GetAutoCommit());
}

TEST_F(CategoryEditTest, RenameAndMoveReachTheOtherExerciseAndReloadTheList)
{
    // Both exercises get the same categories, so a change carried through the folder can be
    // checked in the one base_ does not have open. The list is read afterwards because these rows
    // bypass it.
    folder_.RunEverywhere("INSERT INTO Categories (Categorie) VALUES ('Car'),('Car:Fuel'),('Transport')");
    list_ = ReadCategories(base_);
    wxArrayString files = folder_.files;
    // Renaming a main carries its subs along: "Car:Fuel" becomes "Auto:Fuel" without a call of its
    // own.
    ASSERT_EQ(RenameCategory(base_, &files, list_, "Car", "Auto", "Rename"), RenameOutcome::Done);
    EXPECT_EQ(List(), "Auto|Auto:Fuel|Transport");
    // A move is a rename to a name under another main. The last argument differs, but the same
    // function does the work.
    ASSERT_EQ(RenameCategory(base_, &files, list_, "Auto:Fuel", "Transport:Fuel", "Move"), RenameOutcome::Done);
    EXPECT_EQ(List(), "Auto|Transport|Transport:Fuel");
    EXPECT_EQ(ExerciseFolder::Column(folder_.exercises[0], "SELECT Categorie FROM Categories ORDER BY Categorie"),
              "Auto|Transport|Transport:Fuel");
    // Unlike a bank rename, a rename onto an existing category is refused and not merged. The
    // result compares directly with an outcome and also carries the message.
    const RenameResult refused = RenameCategory(base_, &files, list_, "Auto", "Transport", "Rename");
    EXPECT_EQ(refused, RenameOutcome::AlreadyExists);
    EXPECT_EQ(refused.failure, "Value already exists. Modification not possible");
    EXPECT_EQ(List(), "Auto|Transport|Transport:Fuel");
}

TEST(CategorySuggestion, OffersASubCategoryOfAMainTheTypedNameBeginsWith)
{
    // The main is matched at the start of the typed text, ignoring case, and the rest is trimmed
    // and capitalised to form the sub. No word break is needed, so "Cars" gives "Car" and "S".
    // "car" leaves no rest and "Boat" begins with no main, so neither gets a suggestion.
    const wxArrayString list = wxSplit("Bank|Car|Car:Fuel|Food", '|');
    struct Case {
        const char* typed;
        const char* suggestion; // "main/sub", "" for none
    } cases[] = {{"car insurance", "Car/Insurance"}, {"Cars", "Car/S"}, {"car", ""}, {"Boat", ""},
                 {"Food  court ", "Food/Court"}};
    for (const Case& c : cases) {
        const auto suggestion = SuggestSubCategory(c.typed, list);
        EXPECT_EQ(suggestion ? (suggestion->main + "/" + suggestion->sub).utf8_string() : std::string(),
                  c.suggestion)
            << c.typed;
    }
}

TEST(CategoryMove, CandidatesAreTheMainsOnceWithoutTheTransferCategory)
{
    // Home has no row of its own and becomes a candidate through its subs, listed once although it
    // has two. It drops out when it is itself the second argument.
    const wxArrayString list = wxSplit("Transfer|Car|Car:Fuel|Food|Food:Bar|Home:Rent|Home:Tax", '|');
    EXPECT_EQ(wxJoin(MoveCandidates(list, "Car", "Transfer"), '|', 0), "Car|Food|Home");
    EXPECT_EQ(wxJoin(MoveCandidates(list, "Home", "Transfer"), '|', 0), "Car|Food");
}

} // namespace

namespace {

// Reads each row as typed text, selection, armed rename and pick mode giving the add, rename and
// delete states. With text typed, arming turns a selected main from add ("100") to rename ("010"),
// while at the root it changes nothing. A selected sub offers rename without arming. In the pick
// rows a sub enables no button, and a main with typed text still allows add. Delete appears only
// when nothing is typed.
TEST(CategoryButtons, FollowTheTypedNameTheSelectionAndTheArmedRename)
{
    struct Case {
        bool typed;
        CategorySelection selection;
        bool armed;
        bool pick;
        const char* states; // add, rename, delete as '1' or '0'
    } cases[] = {
        {false, CategorySelection::Root, false, false, "000"}, {false, CategorySelection::Main, false, false, "001"},
        {false, CategorySelection::Sub, false, false, "001"},  {false, CategorySelection::Sub, false, true, "000"},
        {true, CategorySelection::Root, false, false, "100"},  {true, CategorySelection::Root, true, false, "100"},
        {true, CategorySelection::Main, false, false, "100"},  {true, CategorySelection::Main, true, false, "010"},
        {true, CategorySelection::Sub, false, false, "010"},   {true, CategorySelection::Sub, false, true, "000"},
        {true, CategorySelection::Main, false, true, "100"},
    };
    for (const Case& c : cases) {
        const CategoryButtons buttons = CategoryButtonStates(c.typed, c.selection, c.armed, c.pick);
        std::string states;
        states += buttons.add ? '1' : '0';
        states += buttons.rename ? '1' : '0';
        states += buttons.remove ? '1' : '0';
        // The four inputs are printed to identify a failing row; the selection is cast because a
        // scoped enum has no stream output.
        EXPECT_EQ(states, c.states) << c.typed << static_cast<int>(c.selection) << c.armed << c.pick;
    }
}

} // namespace
