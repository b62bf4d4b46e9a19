// Reference lists: every list from a fixture base, the completion of main categories without loss
// of the other columns, the name case of third parties and its collisions.
#include <gtest/gtest.h>

#include <vector>

#include "store/amounts.h"
#include "store/annual_schema.h"
#include "store/reference_lists.h"
#include "store_test_support.h"
#include "support/base_dump.h"
#include "support/transfer_pairs.h"

namespace {

// A vector can be compared directly with a braced list of expected texts, order included.
std::vector<wxString> Texts(const wxArrayString& list)
{
    return std::vector<wxString>(list.begin(), list.end());
}

// Reads only the first column, in the order the query gives. A test that expects a fixed order
// needs an ORDER BY or a query that returns a single row.
std::vector<wxString> Column(wxSQLite3Database& base, const char* sql)
{
    std::vector<wxString> texts;
    wxSQLite3ResultSet rows = base.ExecuteQuery(sql);
    while (rows.NextRow())
        texts.push_back(rows.GetAsString(0));
    return texts;
}

// Each test gets its own annual base in its own folder. The lists belong to the fixture and
// survive from one Load to the next, so a test can put values in them beforehand and see whether a
// load replaces or keeps them.
class ReferenceListsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The file is created by path first and opened afterwards. The assertion ends SetUp on a
        // failure, since SQLite's open would otherwise make an empty file without the tables.
        ASSERT_TRUE(CreateAnnualBase(File()));
        base.Open(File());
    }

    wxString File() const { return folder.File("Ravelund2026.db"); }

    // The three words name the investment family. They are arguments because categories are stored
    // in the user's language; the tests that load use the English ones.
    ReferenceListsLoad Load() { return LoadReferenceLists(base, "Investment", "Revenues", "Dividends", lists); }

    // Declared before the base, so it is destroyed after it.
    TempFolder folder;
    wxSQLite3Database base;
    ReferenceLists lists;
};

TEST_F(ReferenceListsTest, EmptyBaseGivesEmptyListsAndWritesNothing)
{
    // The whole base is dumped before and after, so a write to any dumped table would show, not
    // only one to the tables the lists come from.
    const std::string before = DumpBase(base);
    lists.accounts.push_back("left over"); // lists are refilled, not appended to
    const ReferenceListsLoad load = Load();
    EXPECT_TRUE(load.ok);
    EXPECT_EQ(lists.accounts.size(), 0u);
    for (const wxArrayString* list :
         {&lists.accounts, &lists.accountTypes, &lists.checkingAccounts, &lists.stockAccounts, &lists.categories,
          &lists.investmentCategories, &lists.thirdParties, &lists.accountGroups, &lists.categoryGroups,
          &lists.thirdPartyGroups, &lists.consolidatedAccounts})
        EXPECT_TRUE(list->empty());
    EXPECT_EQ(DumpBase(base), before);
}

TEST_F(ReferenceListsTest, ListsFollowTheirTablesAndOrders)
{
    // Rows go in out of rank and out of alphabetical order, so that table order cannot pass for
    // sorting. The ranks of all accounts are Courant 0, Titres 1, Livret 2.
    RunSqlScript(base, R"(
INSERT INTO TousLesComptes VALUES ('Livret', 'Savings', 2);
INSERT INTO TousLesComptes VALUES ('Courant', 'Checking', 0);
INSERT INTO TousLesComptes VALUES ('Titres', 'Stocks', 1);
INSERT INTO ComptesCourants (Compte, RANK, Type) VALUES ('Pro', 1, 'Checking Pro');
INSERT INTO ComptesCourants (Compte, RANK, Type) VALUES ('Joint', 3, 'Checking');
INSERT INTO ComptesCourants (Compte, RANK, Type) VALUES ('Courant', 0, 'Checking');
INSERT INTO ComptesTitres (Compte, Rank) VALUES ('PEA', 2);
INSERT INTO ComptesTitres (Compte, Rank) VALUES ('Titres', 1);
INSERT INTO CompositeAccounts VALUES ('Zeta');
INSERT INTO CompositeAccounts VALUES ('Alpha');
INSERT INTO CompositeAccounts VALUES ('Alpha:Courant');
INSERT INTO ComptesConsolides (CompteConsolide) VALUES ('Tous');
INSERT INTO ComptesConsolides (CompteConsolide) VALUES ('Famille');
INSERT INTO CompositeCategories VALUES ('Maison:Home');
INSERT INTO CompositeCategories VALUES ('Maison');
INSERT INTO CompositeTiers VALUES ('Shops');
)");
    Load();
    EXPECT_EQ(lists.accounts.size(), 3u);
    EXPECT_EQ(Texts(lists.accounts), (std::vector<wxString>{"Courant", "Titres", "Livret"}));
    // Types run parallel to the accounts: the type at a position belongs to the account at the
    // same position, so both must be read in the same order.
    EXPECT_EQ(Texts(lists.accountTypes), (std::vector<wxString>{"Checking", "Stocks", "Savings"}));
    // "Pro" is absent although its rank 1 lies between the two: its type is "Checking Pro", and
    // only the exact type "Checking" counts.
    EXPECT_EQ(Texts(lists.checkingAccounts), (std::vector<wxString>{"Courant", "Joint"}));
    EXPECT_EQ(Texts(lists.stockAccounts), (std::vector<wxString>{"Titres", "PEA"}));
    // Group rows sorted, then the consolidated accounts in table order; and sorted on their own.
    EXPECT_EQ(Texts(lists.accountGroups),
              (std::vector<wxString>{"Alpha", "Alpha:Courant", "Zeta", "Tous", "Famille"}));
    // The same two rows end accountGroups in table order, Tous then Famille, but are sorted here.
    EXPECT_EQ(Texts(lists.consolidatedAccounts), (std::vector<wxString>{"Famille", "Tous"}));
    EXPECT_EQ(Texts(lists.categoryGroups), (std::vector<wxString>{"Maison", "Maison:Home"}));
    EXPECT_EQ(Texts(lists.thirdPartyGroups), (std::vector<wxString>{"Shops"}));
}

TEST_F(ReferenceListsTest, InvestmentFamily)
{
    struct Case {
        const char* category;
        bool investment;
    };
    // The investment word matches alone or followed by a colon, so "Investments" is refused.
    // Dividends match only as the exact pair "Revenues:Dividends": neither "Revenues" alone nor a
    // third level below it counts. Case matters, and the word must come first.
    const Case cases[] = {
        {"Investment", true},          {"Investment:Bonds", true},    {"Revenues:Dividends", true},
        {"Revenues", false},           {"Revenues:Salary", false},    {"investment", false},
        {"Revenues:Dividends:X", false}, {"Investments", false},      {"Food:Investment", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsInvestmentCategory(c.category, "Investment", "Revenues", "Dividends"), c.investment)
            << c.category;
    // Translated words are what count.
    EXPECT_TRUE(IsInvestmentCategory("Revenus:Dividendes", "Placement", "Revenus", "Dividendes"));
    // Once the words are French, the English pair is an ordinary category.
    EXPECT_FALSE(IsInvestmentCategory("Revenues:Dividends", "Placement", "Revenus", "Dividendes"));
}

TEST_F(ReferenceListsTest, InvestmentCategoriesInCategoryOrder)
{
    // The rows are stored in reverse of the order expected, and two of the five, "Revenues" and
    // "Revenues:Salary", must be filtered out.
    RunSqlScript(base, R"(
INSERT INTO Categories (Categorie) VALUES ('Revenues:Salary');
INSERT INTO Categories (Categorie) VALUES ('Revenues:Dividends');
INSERT INTO Categories (Categorie) VALUES ('Revenues');
INSERT INTO Categories (Categorie) VALUES ('Investment:Bonds');
INSERT INTO Categories (Categorie) VALUES ('Investment');
)");
    Load();
    EXPECT_EQ(Texts(lists.investmentCategories),
              (std::vector<wxString>{"Investment", "Investment:Bonds", "Revenues:Dividends"}));
}

// Works on a list in memory, with no base: the function completes its argument in place and
// returns the names it added, which a caller can then store.
TEST(MissingMainCategories, WalkOfTheSortedList)
{
    struct Case {
        std::vector<wxString> stored;
        std::vector<wxString> completed;
        std::vector<wxString> added;
    };
    // "Car:Fuel" has no "Car" before it, so "Car" is added, and "Car:Insurance" then finds it. A
    // space sorts before a colon, which puts "Car Hire" between "Car" and "Car:Fuel"; the added
    // "Car" therefore goes to its sorted place at the front, not directly above its first sub.
    // "Home:Rent:Garage" adds "Home" only: the middle level "Home:Rent" is not created.
    const Case cases[] = {
        {{"Car:Fuel", "Car:Insurance", "Food", "Home:Rent"},
         {"Car", "Car:Fuel", "Car:Insurance", "Food", "Home", "Home:Rent"},
         {"Car", "Home"}},
        {{"Food", "Food:Restaurant"}, {"Food", "Food:Restaurant"}, {}},
        {{"Travel:Train"}, {"Travel", "Travel:Train"}, {"Travel"}},
        // A main that sorts apart from its subs ("Car Hire" lies between) is found, not added twice.
        {{"Car", "Car Hire", "Car:Fuel"}, {"Car", "Car Hire", "Car:Fuel"}, {}},
        {{"Car Hire", "Car:Fuel", "Car:Tyres"}, {"Car", "Car Hire", "Car:Fuel", "Car:Tyres"}, {"Car"}},
        {{"Home:Rent:Garage"}, {"Home", "Home:Rent:Garage"}, {"Home"}},
        {{}, {}, {}},
    };
    for (const Case& c : cases) {
        wxArrayString list;
        for (const wxString& s : c.stored)
            list.push_back(s);
        const wxArrayString added = AddMissingMainCategories(list);
        EXPECT_EQ(Texts(list), c.completed);
        EXPECT_EQ(Texts(added), c.added);
    }
}

TEST_F(ReferenceListsTest, MissingMainsAreInsertedAndVatClassesSurviveAReopening)
{
    // The added column stands for data the category list knows nothing of. Writing the list back
    // by emptying and refilling the table would reset the classes to the default 0, so only the
    // missing mains may be inserted. The name with an apostrophe checks that the insert copes with
    // a quote in a value.
    RunSqlScript(base, R"(
ALTER TABLE Categories ADD ClasseTVA INT DEFAULT '0';
INSERT INTO Categories (Categorie, ClasseTVA) VALUES ('Car:Fuel', 2);
INSERT INTO Categories (Categorie, ClasseTVA) VALUES ('Car:Insurance', 4);
INSERT INTO Categories (Categorie, ClasseTVA) VALUES ('Food', 1);
INSERT INTO Categories (Categorie, ClasseTVA) VALUES ('Home:Rent', 3);
INSERT INTO Categories (Categorie, ClasseTVA) VALUES ('L''Épargne:Livret', 2);
)");
    const ReferenceListsLoad load = Load();
    EXPECT_TRUE(load.ok);
    EXPECT_EQ(Texts(load.addedMainCategories), (std::vector<wxString>{"Car", "Home", U8("L'Épargne")}));
    const std::vector<wxString> expected{"Car",  "Car:Fuel",  "Car:Insurance", "Food",
                                         "Home", "Home:Rent", U8("L'Épargne"),     U8("L'Épargne:Livret")};
    EXPECT_EQ(Texts(lists.categories), expected);

    // Each row becomes one text such as "Car:Fuel=2", so a name and its class are compared
    // together.
    const char* classes = "SELECT Categorie || '=' || ClasseTVA FROM Categories ORDER BY Categorie";
    // The three mains that were added carry the column's default 0, and the five stored rows keep
    // 2, 4, 1, 3 and 2.
    const std::vector<wxString> stored{"Car=0",  "Car:Fuel=2",  "Car:Insurance=4", "Food=1",
                                       "Home=0", "Home:Rent=3", U8("L'Épargne=0"),     U8("L'Épargne:Livret=2")};
    EXPECT_EQ(Column(base, classes), stored);

    // Reopened: the same lists, no further write, the classes as they were.
    base.Close();
    base.Open(File());
    const std::string before = DumpBase(base);
    // A fresh object, so that nothing of the first load can make the second look right.
    ReferenceLists again;
    const ReferenceListsLoad second = LoadReferenceLists(base, "Investment", "Revenues", "Dividends", again);
    // The mains stored by the first load are now found, so there is nothing to add; the dump below
    // confirms that nothing was written.
    EXPECT_TRUE(second.addedMainCategories.empty());
    EXPECT_EQ(Texts(again.categories), expected);
    EXPECT_EQ(DumpBase(base), before);
    EXPECT_EQ(Column(base, classes), stored);
}

TEST_F(ReferenceListsTest, FailedCategoryWriteIsReportedAndLeavesTheLaterListsAlone)
{
    // "Car:Fuel" forces an insert of "Car", which the trigger refuses. The Garage row is there to
    // be read, so the third-party list would change if the load went on after the failure.
    RunSqlScript(base, R"(
INSERT INTO Categories (Categorie) VALUES ('Car:Fuel');
INSERT INTO Tiers (Tier) VALUES ('Garage');
CREATE TRIGGER refuse BEFORE INSERT ON Categories BEGIN SELECT RAISE(ABORT, 'refused'); END;
)");
    // Marks in two lists that are filled after the categories: if they are still there, the load
    // stopped at the failed write.
    lists.thirdParties.push_back("previous");
    lists.consolidatedAccounts.push_back("previous group");
    const std::string before = DumpBase(base);
    const ReferenceListsLoad load = Load();
    EXPECT_FALSE(load.ok);
    // The failure text opens with a fixed title and a blank line, then carries SQLite's own
    // message, here the trigger's word.
    EXPECT_TRUE(load.failure.StartsWith("Load tables update categories failed\n\n")) << load.failure;
    EXPECT_TRUE(load.failure.Contains("refused")) << load.failure;
    // The list in memory is completed before the write is tried, so it holds "Car" although the
    // table does not.
    EXPECT_EQ(Texts(lists.categories), (std::vector<wxString>{"Car", "Car:Fuel"}));
    EXPECT_EQ(Texts(lists.thirdParties), (std::vector<wxString>{"previous"}));
    EXPECT_EQ(Texts(lists.consolidatedAccounts), (std::vector<wxString>{"previous group"}));
    EXPECT_EQ(DumpBase(base), before);
    // Nothing is left open: a later write of the same connection lands.
    base.ExecuteUpdate("INSERT INTO Banks VALUES ('after')");
    // Closing and reopening shows that the row was committed. On the same connection it would be
    // visible even inside an open transaction.
    base.Close();
    base.Open(File());
    EXPECT_EQ(Column(base, "SELECT Name FROM Banks"), (std::vector<wxString>{"after"}));
}

TEST_F(ReferenceListsTest, ThirdPartiesTakeTheirNameCaseEverywhere)
{
    // The same name stands in six tables, and in the groups it is only the part after the colon. A
    // table left out of the renaming would keep rows under a name that no longer exists in Tiers.
    RunSqlScript(base, R"(
INSERT INTO Tiers (Tier, InfoDivers) VALUES ('BOULANGERIE DE L''ÉGLISE', 'bread');
INSERT INTO Tiers (Tier) VALUES ('Garage');
INSERT INTO Mouvements (Ordinal, Tier, Montant) VALUES (1, 'BOULANGERIE DE L''ÉGLISE', 100);
INSERT INTO MouvementsEnAttente (Ordinal, Tier, Montant) VALUES (2, 'BOULANGERIE DE L''ÉGLISE', 200);
INSERT INTO MouvementsType (Tier, Instrument) VALUES ('BOULANGERIE DE L''ÉGLISE', 'Check');
INSERT INTO MostUsedTiers (Tier, Count) VALUES ('BOULANGERIE DE L''ÉGLISE', 7);
INSERT INTO CompositeTiers VALUES ('Shops'), ('Shops:BOULANGERIE DE L''ÉGLISE'), ('Shops:Garage');
)");
    const wxString stored = U8("BOULANGERIE DE L'ÉGLISE");
    // The expected form comes from the function itself, so this test covers where the name is
    // replaced, not how it is capitalised. The assertions after it make sure there is something to
    // rename.
    const wxString normalised = CapitalizeName(stored);
    ASSERT_FALSE(normalised.empty());
    ASSERT_NE(normalised, stored);
    const ReferenceListsLoad load = Load();
    // The result lists the names as they were before the change, not their new forms.
    EXPECT_EQ(Texts(load.renamedThirdParties), (std::vector<wxString>{stored}));
    // The expected order is made by sorting, because the place of the new form beside "Garage"
    // depends on what CapitalizeName returns.
    wxArrayString sorted;
    sorted.push_back(normalised);
    sorted.push_back("Garage");
    sorted.Sort();
    EXPECT_EQ(Texts(lists.thirdParties), Texts(sorted));
    // The filters look rows up by a column other than the name: the note "bread" and the count 7
    // must still be on the row after its name has changed.
    for (const char* sql : {"SELECT Tier FROM Tiers WHERE InfoDivers = 'bread'", "SELECT Tier FROM Mouvements",
                            "SELECT Tier FROM MouvementsEnAttente", "SELECT Tier FROM MouvementsType",
                            "SELECT Tier FROM MostUsedTiers WHERE Count = 7"})
        EXPECT_EQ(Column(base, sql), (std::vector<wxString>{normalised})) << sql;
    // The group keeps its member under the name its rows now carry.
    EXPECT_EQ(Column(base, "SELECT CompositeTier FROM CompositeTiers ORDER BY rowid"),
              (std::vector<wxString>{"Shops", "Shops:" + normalised, "Shops:Garage"}));
    // The group list must hold the new name too, so it has to be read after the renaming.
    EXPECT_NE(lists.thirdPartyGroups.Index("Shops:" + normalised), wxNOT_FOUND);
}

// A failure on the last table of the last name leaves every name as it was: one transaction.
TEST_F(ReferenceListsTest, ThirdPartyNamesAreNormalisedInOneTransaction)
{
    // The trigger lets every change pass except the one to "Charlie" in MouvementsType. By then
    // the other names have been changed, and only a rollback of all the work can bring the first
    // dump back.
    RunSqlScript(base, R"(
INSERT INTO Tiers (Tier) VALUES ('ALPHA');
INSERT INTO Tiers (Tier) VALUES ('BRAVO');
INSERT INTO Tiers (Tier) VALUES ('CHARLIE');
INSERT INTO Mouvements (Ordinal, Tier, Montant) VALUES (1, 'ALPHA', 100);
INSERT INTO Mouvements (Ordinal, Tier, Montant) VALUES (2, 'CHARLIE', 100);
INSERT INTO MouvementsType (Tier, Instrument) VALUES ('ALPHA', 'Check');
INSERT INTO MouvementsType (Tier, Instrument) VALUES ('CHARLIE', 'Check');
CREATE TRIGGER refuse BEFORE UPDATE ON MouvementsType WHEN NEW.Tier = 'Charlie' BEGIN SELECT RAISE(ABORT, 'no'); END;
)");
    const std::string before = DumpBase(base);
    const ReferenceListsLoad load = Load();
    EXPECT_EQ(DumpBase(base), before);
    EXPECT_TRUE(load.renamedThirdParties.empty());
    // After the rollback all three names count as kept, BRAVO included, although nothing refused
    // BRAVO itself. The list in memory shows the stored names and not the forms that were tried.
    EXPECT_EQ(Texts(load.keptThirdParties), (std::vector<wxString>{"ALPHA", "BRAVO", "CHARLIE"}));
    EXPECT_EQ(Texts(lists.thirdParties), (std::vector<wxString>{"ALPHA", "BRAVO", "CHARLIE"}));

    // Without the fault every name and every row takes its normal form.
    base.ExecuteUpdate("DROP TRIGGER refuse");
    // The next load tries again from the stored names: a failed attempt leaves no mark that would
    // stop a later one.
    const ReferenceListsLoad again = Load();
    EXPECT_EQ(Texts(again.renamedThirdParties), (std::vector<wxString>{"ALPHA", "BRAVO", "CHARLIE"}));
    EXPECT_EQ(Texts(lists.thirdParties), (std::vector<wxString>{"Alpha", "Bravo", "Charlie"}));
    EXPECT_EQ(Column(base, "SELECT Tier FROM Tiers ORDER BY Tier"), (std::vector<wxString>{"Alpha", "Bravo", "Charlie"}));
    EXPECT_EQ(Column(base, "SELECT Tier FROM Mouvements ORDER BY Ordinal"), (std::vector<wxString>{"Alpha", "Charlie"}));
    EXPECT_EQ(Column(base, "SELECT Tier FROM MouvementsType ORDER BY Tier"), (std::vector<wxString>{"Alpha", "Charlie"}));
}

// A name may take the normal form that another name has just left.
TEST_F(ReferenceListsTest, NameTakesTheFormAnotherNameLeft)
{
    // Two names differ only in case and share one normal form, and the group "Other" already holds
    // that form next to the old one. Renaming its member "Other:MARTIN" would therefore produce a
    // second "Other:Martin".
    RunSqlScript(base, R"(
INSERT INTO Tiers (Tier, InfoDivers) VALUES ('MARTIN', 'upper');
INSERT INTO Tiers (Tier, InfoDivers) VALUES ('martin', 'lower');
INSERT INTO Mouvements (Ordinal, Tier, Montant) VALUES (1, 'MARTIN', 100);
INSERT INTO Mouvements (Ordinal, Tier, Montant) VALUES (2, 'martin', 100);
INSERT INTO CompositeTiers VALUES ('Club'), ('Club:MARTIN'), ('Club:martin'), ('Other:MARTIN'), ('Other:Martin');
)");
    const ReferenceListsLoad load = Load();
    // "MARTIN" comes first in the table's order and takes "Martin"; "martin" then stays as stored.
    EXPECT_EQ(Texts(load.renamedThirdParties), (std::vector<wxString>{"MARTIN"}));
    EXPECT_EQ(Texts(load.keptThirdParties), (std::vector<wxString>{"martin"}));
    // The note tells the rows apart: "upper" moved to "Martin" while "lower" stayed on its own
    // row, so the two third parties were not merged.
    EXPECT_EQ(Column(base, "SELECT Tier || '/' || InfoDivers FROM Tiers ORDER BY Tier"),
              (std::vector<wxString>{"Martin/upper", "martin/lower"}));
    // Movement 2 still says "martin". Giving it the new form would hand it to the other third
    // party.
    EXPECT_EQ(Column(base, "SELECT Tier FROM Mouvements ORDER BY Ordinal"), (std::vector<wxString>{"Martin", "martin"}));
    // Members follow their third party; a member already listed under the new form stays once.
    EXPECT_EQ(Column(base, "SELECT CompositeTier FROM CompositeTiers ORDER BY CompositeTier"),
              (std::vector<wxString>{"Club", "Club:Martin", "Club:martin", "Other:Martin"}));
}

// A transfer names the other account as its third party, so account names stand in Tiers (the
// year turn puts them there): the repair of names leaves them as their owner typed them, in every
// table, and gives no other third party an account's name.
TEST_F(ReferenceListsTest, AnAccountsNameIsNoThirdPartyToRepair)
{
    // Names that an account's owner typed in a form of their own, with lower-case words or a
    // lower-case first letter.
    const wxString joint = "Compte joint", paul = "Livret de Paul", lea = U8("l'Épargne de Léa"), pea = "pea de Paul";
    // Capitalising would change each of these three, so finding them untouched later means they
    // were skipped and not that they were already in normal form.
    for (const wxString& name : {joint, lea, pea})
        ASSERT_NE(CapitalizeName(name), name) << name;
    // Transfers come in pairs: movement 1 takes 35000 from Courant and names Compte joint,
    // movement 2 is its mirror. Renaming one side would break the link between them. "pea de Paul"
    // is a stock account, so names of both kinds of account count. "LIVRET BLEU" is no account
    // itself, but its normal form is one, and "GARAGE" is the plain case.
    RunSqlScript(base, R"(
INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES ('Courant', 'Checking', 1), ('Compte joint', 'Checking', 2),
  ('Livret de Paul', 'Savings', 3), ('l''Épargne de Léa', 'Savings', 4), ('Livret Bleu', 'Savings', 5),
  ('pea de Paul', 'Stocks', 6);
INSERT INTO ComptesCourants (Compte, RANK, Type) VALUES ('Courant', 1, 'Checking'), ('Compte joint', 2, 'Checking'),
  ('Livret de Paul', 3, 'Savings'), ('l''Épargne de Léa', 4, 'Savings'), ('Livret Bleu', 5, 'Savings');
INSERT INTO ComptesTitres (Compte, Rank, CompteAssocie) VALUES ('pea de Paul', 6, 'Courant');
INSERT INTO Tiers (Tier) VALUES ('Courant'), ('Compte joint'), ('Livret de Paul'), ('l''Épargne de Léa'),
  ('pea de Paul'), ('LIVRET BLEU'), ('GARAGE');
INSERT INTO Mouvements (Ordinal, Compte, Tier, DateOperation, Instrument, DebitCredit, Montant) VALUES
  (1, 'Courant', 'Compte joint', '2026-01-05', 'Transfer sent', 'D', 35000),
  (2, 'Compte joint', 'Courant', '2026-01-05', 'Transfer received', 'C', 35000),
  (3, 'Compte joint', 'l''Épargne de Léa', '2026-01-09', 'Transfer sent', 'D', 5000),
  (4, 'l''Épargne de Léa', 'Compte joint', '2026-01-09', 'Transfer received', 'C', 5000),
  (5, 'Courant', 'pea de Paul', '2026-01-10', 'Check', 'D', 700),
  (6, 'Courant', 'LIVRET BLEU', '2026-01-11', 'Check', 'D', 800),
  (7, 'Courant', 'GARAGE', '2026-01-12', 'Check', 'D', 900);
INSERT INTO MouvementsEnAttente (Ordinal, Compte, Tier, DateOperation, Instrument, DebitCredit, Montant) VALUES
  (8, 'Courant', 'Livret de Paul', '2026-02-05', 'Transfer sent', 'D', 2000),
  (9, 'Livret de Paul', 'Courant', '2026-02-05', 'Transfer received', 'C', 2000);
INSERT INTO MouvementsType (Tier, Instrument) VALUES ('Compte joint', 'Transfer sent');
)");
    const ReferenceListsLoad load = Load();
    EXPECT_TRUE(load.ok);
    // The plain third party is repaired; "LIVRET BLEU" keeps its form, which is an account's.
    EXPECT_EQ(Texts(load.renamedThirdParties), (std::vector<wxString>{"GARAGE"}));
    // The account names appear in neither list: they are not reported as kept, because they are
    // passed over rather than tried and refused.
    EXPECT_EQ(Texts(load.keptThirdParties), (std::vector<wxString>{"LIVRET BLEU"}));
    EXPECT_EQ(Column(base, "SELECT Tier FROM Tiers ORDER BY Tier"),
              (std::vector<wxString>{joint, "Courant", "Garage", "LIVRET BLEU", paul, lea, pea}));
    // Movement 5 is a check, not a transfer, and its third party still keeps the account's form:
    // the rule looks at the name, not at the instrument.
    EXPECT_EQ(Column(base, "SELECT Tier FROM Mouvements ORDER BY Ordinal"),
              (std::vector<wxString>{joint, "Courant", lea, joint, pea, "LIVRET BLEU", "Garage"}));
    EXPECT_EQ(Column(base, "SELECT Tier FROM MouvementsEnAttente ORDER BY Ordinal"),
              (std::vector<wxString>{paul, "Courant"}));
    EXPECT_EQ(Column(base, "SELECT Tier FROM MouvementsType"), (std::vector<wxString>{joint}));
    // The search is case-sensitive, so a capitalised form of the name would not satisfy it.
    EXPECT_NE(lists.thirdParties.Index(joint, true), wxNOT_FOUND);
    // The pair check is given the folder and not this connection, so the base is closed first.
    base.Close();
    EXPECT_EQ(TransferPairFaults(folder.Path()), std::vector<wxString>());
}

TEST_F(ReferenceListsTest, FirstAccountIsTheLowestRank)
{
    wxString account, type;
    // With no account at all the answer is false, which lets a caller tell an empty base from one
    // that has accounts.
    EXPECT_FALSE(FirstAccount(base, account, type));
    // Ranks left with a gap at 0 by an earlier write: the lowest one is still the first account.
    RunSqlScript(base, R"(
INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES ('Livret', 'Savings', 5);
INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES ('Prêt', 'Loan', 2);
INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES ('Courant', 'Checking', 3);
)");
    ASSERT_TRUE(FirstAccount(base, account, type));
    // Rank 2 wins over 3 and 5 although no account has rank 0 and the row was neither the first
    // nor the last put in. A search for rank 0 would find nothing here.
    EXPECT_EQ(account, U8("Prêt"));
    EXPECT_EQ(type, "Loan");
}

TEST_F(ReferenceListsTest, NameWhoseNormalFormIsTakenStaysAsStored)
{
    // "DUPONT" and "dupont" both normalise to "Dupont", which is already a row.
    RunSqlScript(base, R"(
INSERT INTO Tiers (Tier, InfoDivers) VALUES ('Dupont', 'first');
INSERT INTO Tiers (Tier, InfoDivers) VALUES ('DUPONT', 'second');
INSERT INTO Tiers (Tier, InfoDivers) VALUES ('dupont', 'third');
INSERT INTO Tiers (Tier) VALUES ('MARTIN');
INSERT INTO Mouvements (Ordinal, Tier, Montant) VALUES (1, 'DUPONT', 100);
INSERT INTO Mouvements (Ordinal, Tier, Montant) VALUES (2, 'MARTIN', 100);
)");
    const ReferenceListsLoad load = Load();
    EXPECT_TRUE(load.ok);
    // Both refused names are reported, in table order, and refusing them is not a failure: ok
    // stays true and "MARTIN" is still renamed in the same load.
    EXPECT_EQ(Texts(load.keptThirdParties), (std::vector<wxString>{"DUPONT", "dupont"}));
    EXPECT_EQ(Texts(load.renamedThirdParties), (std::vector<wxString>{"MARTIN"}));
    // The order goes by character code, capitals before small letters: "DUPONT" comes before
    // "Dupont" because U precedes u, and "dupont" comes last.
    EXPECT_EQ(Texts(lists.thirdParties), (std::vector<wxString>{"DUPONT", "Dupont", "Martin", "dupont"}));
    // The row that was "MARTIN" has no note, and joining a text with NULL gives NULL in SQL, so
    // the filter leaves it out. The three notes show that no row was merged into another.
    EXPECT_EQ(Column(base, "SELECT Tier || '/' || InfoDivers FROM Tiers WHERE InfoDivers IS NOT NULL ORDER BY Tier"),
              (std::vector<wxString>{"DUPONT/second", "Dupont/first", "dupont/third"}));
    // The movement of a refused name keeps it. Under "Dupont" it would belong to the third party
    // with the note "first".
    EXPECT_EQ(Column(base, "SELECT Tier FROM Mouvements ORDER BY Ordinal"),
              (std::vector<wxString>{"DUPONT", "Martin"}));
    // The connection holds no open transaction: a later write lands.
    base.ExecuteUpdate("INSERT INTO Banks VALUES ('after')");
    base.Close();
    base.Open(File());
    EXPECT_EQ(Column(base, "SELECT Name FROM Banks"), (std::vector<wxString>{"after"}));
}

} // namespace

namespace {

TEST_F(ReferenceListsTest, TransferTargetsAreTheOtherNonStockAccountsByRank)
{
    // The ranks run against the order of insertion: Alpha 0, Pro 1, Savings 2, Life 3, Loan 4.
    // "Stray" sits in this table but has the type "Stocks", so it must be left out by its type and
    // not by the table it is in.
    base.ExecuteUpdate("INSERT INTO ComptesCourants (Compte, RANK, Type) VALUES "
                       "('Savings', 2, 'Savings'), ('Alpha', 0, 'Checking'), ('Loan', 4, 'Loan'), "
                       "('Life', 3, 'Life Insurance'), ('Pro', 1, 'Checking Pro'), ('Stray', 5, 'Stocks')");
    base.ExecuteUpdate("INSERT INTO ComptesTitres (Compte, Rank, Type) VALUES ('PEA', 6, 'Stocks')");
    // The displayed account is removed from its own targets, so Alpha and Loan each get four
    // names. PEA is not among the five and takes nothing away. "l'Autre" matches no account and
    // gives all five, and its apostrophe would break a query that pasted the name between quotes.
    const struct {
        const char* displayed;
        std::vector<wxString> expected;
    } cases[] = {
        {"Alpha", {"Pro", "Savings", "Life", "Loan"}},
        {"Loan", {"Alpha", "Pro", "Savings", "Life"}},
        {"PEA", {"Alpha", "Pro", "Savings", "Life", "Loan"}},
        {"l'Autre", {"Alpha", "Pro", "Savings", "Life", "Loan"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Texts(TransferTargetAccounts(base, c.displayed)), c.expected) << c.displayed;
}

} // namespace
