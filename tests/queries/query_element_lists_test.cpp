// Element lists of a query period: merged over many bases, read-only, failures reported.
#include <gtest/gtest.h>

#include <wx/filefn.h>
#include <wx/wxsqlite3.h>

#include "queries/query_element_lists.h"
#include "store/exercise_folder.h"
#include "support/values.h"

namespace {

// Fills exercise bases with SQL and checks the element lists read back from them. The first two
// tests go through LoadQueryElementLists, over fifteen bases and then with one base absent; the
// last asks InstrumentsOfAccount about single accounts in one base opened read-only. Between them
// they fix how values merge, what a failure reports and what happens to the caller's output.
TEST(QueryElementLists, FifteenBasesMergedAsDistinctValues)
{
    ExerciseFolder folder(15, 2);
    // The same rows go into all fifteen bases, so a merge that kept duplicates would list "Bakery"
    // fifteen times instead of once.
    folder.RunEverywhere("INSERT INTO Tiers (Tier) VALUES ('Bakery'), ('Grocer')");
    folder.RunEverywhere("INSERT INTO ComptesCourants (Compte) VALUES ('Bank')");
    // "Alba" is only in the first base and "Zeta" only in the last, so skipping either end of the
    // list would lose a name.
    ExerciseFolder::Run(folder.exercises[0], "INSERT INTO Tiers (Tier) VALUES ('Alba')");
    ExerciseFolder::Run(folder.exercises[14], "INSERT INTO Tiers (Tier) VALUES ('Zeta')");
    ExerciseFolder::Run(folder.exercises[7], "INSERT INTO CompositeTiers VALUES ('Shops'), ('Shops:Bakery')");
    ExerciseFolder::Run(folder.exercises[3], "INSERT INTO Categories VALUES ('Food'), ('Food:Bar')");
    // Taken after the inserts and before the load, so that any byte the load changes shows in the
    // comparison at the end.
    const auto before = folder.Bytes();

    QueryElementLists lists;
    ASSERT_TRUE(LoadQueryElementLists(folder.exercises, lists, [](const wxString& english) { return "~" + english; }));
    EXPECT_EQ(Joined(lists.thirdParties), "Alba|Bakery|Grocer|Zeta");
    EXPECT_EQ(Joined(lists.accounts), "Bank");
    EXPECT_EQ(Joined(lists.thirdPartyGroups), "Shops|Shops:Bakery");
    EXPECT_EQ(Joined(lists.categories), "Food|Food:Bar");
    ASSERT_FALSE(lists.instruments.empty());
    EXPECT_TRUE(lists.instruments[0].StartsWith("~"));
    // Sorting a copy must change nothing: the labels have to arrive already in order, as they read
    // after the callback has put its "~" before them.
    wxArrayString sorted = lists.instruments;
    sorted.Sort();
    EXPECT_EQ(Joined(sorted), Joined(lists.instruments));
    EXPECT_EQ(folder.Bytes(), before);
}

TEST(QueryElementLists, MissingBaseIsReportedAndNeverCreated)
{
    ExerciseFolder folder(2);
    wxArrayString bases = folder.exercises;
    const wxString missing = folder.File("Ravelund2030.db");
    bases.push_back(missing);
    QueryElementLists lists;
    wxString failed;
    EXPECT_FALSE(LoadQueryElementLists(bases, lists, {}, &failed));
    EXPECT_EQ(failed, missing);
    // SQLite can create an absent file when it opens it, so the failed load must also leave
    // nothing on disk.
    EXPECT_FALSE(wxFileExists(missing));
    EXPECT_TRUE(lists.thirdParties.empty());
}

TEST(InstrumentsOfAccount, TypeWithABlankReadsItsColumn)
{
    ExerciseFolder folder(1);
    ExerciseFolder::Run(folder.exercises[0], "INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES "
                                             "('Pro Bank', 'Checking Pro', 0), ('Club', 'Consolidation', 1)");
    wxSQLite3Database base;
    base.Open(folder.exercises[0], wxEmptyString, WXSQLITE_OPEN_READONLY);
    wxArrayString labels;
    ASSERT_TRUE(InstrumentsOfAccount(base, "Pro Bank", labels));
    EXPECT_NE(labels.Index("Client card"), wxNOT_FOUND);
    EXPECT_EQ(labels.Index("Advance"), wxNOT_FOUND);

    // Filled beforehand to show that an unknown account returns false and leaves the list as it
    // was. The apostrophe in the name would break an SQL text it was pasted into unquoted.
    labels = wxArrayString(1, wxString("kept"));
    EXPECT_FALSE(InstrumentsOfAccount(base, "Nobody's", labels));
    EXPECT_EQ(Joined(labels), "kept");
    // A known account whose type has no instruments is a success: the result is true and the old
    // "kept" entry is cleared, which tells it apart from an unknown account.
    EXPECT_TRUE(InstrumentsOfAccount(base, "Club", labels));
    EXPECT_TRUE(labels.empty());
}

} // namespace
