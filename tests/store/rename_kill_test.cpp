// A rename across exercises killed at each of its write points: started again, every exercise bears
// the same name, and the next run of the same rename finishes it instead of refusing it.
#include <gtest/gtest.h>

#include <set>

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/wxsqlite3.h>

#include "store/exercise_folder.h"
#include "store/general_base.h"
#include "store/rename_propagation.h"
#include "store/store_test_support.h"
#include "support/kill_points.h"

namespace {

const char* const kOldRows = "Food=100|Food:Bistro=200|Drinks=300";
const char* const kNewRows = "Meals=100|Meals:Bistro=200|Drinks=300";

// Which name an exercise holds: its categories, the rows booked on them and the group member.
std::string NameState(const wxString& file)
{
    const std::string categories =
        ExerciseFolder::Column(file, "SELECT Categorie FROM Categories ORDER BY Categorie");
    const std::string rows =
        ExerciseFolder::Column(file, "SELECT Categorie || '=' || Montant FROM Mouvements ORDER BY Montant");
    const std::string members =
        ExerciseFolder::Column(file, "SELECT CompositeCategorie FROM CompositeCategories ORDER BY rowid");
    if (categories == "Drinks|Food|Food:Bistro" && rows == kOldRows && members == "Eating|Eating:Food")
        return "old";
    if (categories == "Drinks|Meals|Meals:Bistro" && rows == kNewRows && members == "Eating|Eating:Meals")
        return "new";
    return categories + " / " + rows + " / " + members;
}

std::set<std::string> States(const wxString& folder)
{
    std::set<std::string> states;
    for (const wxString& file : ExerciseBaseFiles(ListBaseFiles(folder), "Ravelund")) {
        {
            // Opened for writing first, as the program opens it: a journal left by the kill is rolled back.
            wxSQLite3Database base;
            base.Open(file, wxEmptyString, WXSQLITE_OPEN_READWRITE);
            EXPECT_EQ(base.ExecuteQuery("PRAGMA integrity_check").GetAsString(0), "ok") << file.utf8_string();
        }
        states.insert(NameState(file));
    }
    return states;
}

void SeedNames(ExerciseFolder& folder)
{
    folder.RunEverywhere("INSERT INTO Categories (Categorie) VALUES ('Food'),('Food:Bistro'),('Drinks')");
    folder.RunEverywhere("INSERT INTO Mouvements (Compte, Montant, Categorie) VALUES ('Bank',100,'Food'),"
                         "('Bank',200,'Food:Bistro'),('Bank',300,'Drinks')");
    folder.RunEverywhere("INSERT INTO CompositeCategories (CompositeCategorie) VALUES ('Eating'),('Eating:Food')");
}

} // namespace

TEST(RenameKill, AStoppedRenameIsFinishedAtStartOrByItsNextRun)
{
    ExerciseFolder golden(3);
    SeedNames(golden);
    const std::string goldenFolder = golden.File("").utf8_string();

    KillFolder kill;
    const std::string work = kill.Path() + "books";
    const std::string aside = kill.Path() + "aside";
    const wxString workFolder = wxString::FromUTF8(work);
    const wxString asideFolder = wxString::FromUTF8(aside);
    const std::string displayed = work + "/Ravelund2011.db";

    bool sawBetween = false;
    std::set<std::string> afterStart;
    ForEachWritePoint(
        CrashChildCommand("rename_category", {work, displayed, "Food", "Meals"}), work,
        [&] { CopyTree(goldenFolder, work); },
        [&](const WritePoint& point, KillOutcome) {
            const std::set<std::string> left = States(workFolder);
            sawBetween = sawBetween || left.size() > 1;
            CopyTree(work, aside);

            // Started again: one name in every exercise, and no temporary file of the record left.
            EXPECT_TRUE(CompleteInterruptedRename(workFolder)) << point.Describe();
            wxArrayString temporaries;
            wxDir::GetAllFiles(workFolder, &temporaries, ".rename.pending.*", wxDIR_FILES | wxDIR_HIDDEN);
            EXPECT_TRUE(temporaries.empty()) << point.Describe() << ": " << temporaries[0];
            const std::set<std::string> started = States(workFolder);
            ASSERT_EQ(started.size(), 1u) << point.Describe() << ": " << *started.begin() << " / "
                                          << *started.rbegin();
            EXPECT_TRUE(*started.begin() == "old" || *started.begin() == "new")
                << point.Describe() << ": " << *started.begin();
            afterStart.insert(*started.begin());

            // Run again without the start: the rename is done, not refused, unless it had already
            // reached every exercise (then the name is taken, as after any finished rename).
            wxSQLite3Database base;
            base.Open(asideFolder + "/Ravelund2011.db", wxEmptyString, WXSQLITE_OPEN_READWRITE);
            wxArrayString files = ListBaseFiles(asideFolder);
            const RenameResult again =
                PropagateRename(&base, &files, "Categories", "Categorie", "Food", "Meals", "Rename", "Ravelund");
            if (left == std::set<std::string>{"new"} && again == RenameOutcome::AlreadyExists) {
                EXPECT_EQ(again.failure, "Value already exists. Modification not possible");
            } else {
                EXPECT_EQ(again.outcome, RenameOutcome::Done) << point.Describe();
                EXPECT_EQ(again.failure, "") << point.Describe();
            }
            EXPECT_EQ(States(asideFolder), std::set<std::string>{"new"}) << point.Describe();
        });
    // The kills fell before, between and after the exercises' commits.
    EXPECT_TRUE(sawBetween);
    EXPECT_EQ(afterStart, (std::set<std::string>{"old", "new"}));
}

// With the general base in the rename, its membership-fee category ends on the exercises' name.
TEST(RenameKill, TheMembershipCategoryEndsWithTheExercisesAfterAStop)
{
    ExerciseFolder golden(2);
    SeedNames(golden);
    const wxString generalFile = golden.File("Ravelund.db");
    wxRemoveFile(generalFile);
    {
        wxSQLite3Database general;
        general.Open(generalFile);
        CreateGeneralBaseTables(general);
        general.ExecuteUpdate("DELETE FROM Preferences");
        general.ExecuteUpdate("INSERT INTO Preferences (CategorieCotisation) VALUES ('Food:Bistro')");
    }
    const std::string goldenFolder = golden.File("").utf8_string();

    KillFolder kill;
    const std::string work = kill.Path() + "books";
    const wxString workFolder = wxString::FromUTF8(work);
    std::set<std::string> afterStart;
    ForEachWritePoint(
        CrashChildCommand("rename_category_with_general",
                          {work, work + "/Ravelund2011.db", "Food", "Meals", work + "/Ravelund.db"}),
        work, [&] { CopyTree(goldenFolder, work); },
        [&](const WritePoint& point, KillOutcome) {
            EXPECT_TRUE(CompleteInterruptedRename(workFolder)) << point.Describe();
            const std::set<std::string> started = States(workFolder);
            ASSERT_EQ(started.size(), 1u) << point.Describe();
            const std::string state = *started.begin();
            afterStart.insert(state);
            const std::string membership =
                ExerciseFolder::Column(workFolder + "/Ravelund.db", "SELECT CategorieCotisation FROM Preferences");
            EXPECT_EQ(membership, state == "new" ? "Meals:Bistro" : "Food:Bistro") << point.Describe();
            EXPECT_FALSE(wxFileName::FileExists(workFolder + "/.rename.pending")) << point.Describe();
        });
    EXPECT_EQ(afterStart, (std::set<std::string>{"old", "new"}));
}
