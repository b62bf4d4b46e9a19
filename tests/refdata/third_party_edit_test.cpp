// Third parties added, changed and deleted on real exercise bases: what lands in every base and
// in the caller's list, and what a refused or failed write leaves.
#include <gtest/gtest.h>

#include <vector>

#include <wx/wxsqlite3.h>

#include "refdata/third_party_edit.h"
#include "store/exercise_folder.h"
#include "support/values.h"

namespace {

// Adds, renames and deletes third parties over a folder of three exercise bases. The connection is
// open on the last of them, index 2, which plays the displayed base, while names stands for the
// caller's list and files for the bases that a rename must reach. Tests call the edit functions
// with these and then compare all three: the result, the list, and the rows read back from the
// files. The last two tests cover button states and text helpers, and need no base.
class ThirdPartyEditTest : public ::testing::Test {
protected:
    ThirdPartyEditTest() : folder(3) {}

    void SetUp() override
    {
        // Each exercise starts with the same three third parties, so a later difference between
        // bases comes from the edit under test.
        folder.RunEverywhere("INSERT INTO Tiers (Tier, InfoDivers) VALUES ('Dupont', 'rue A'), ('Martin', ''), "
                             "('Zoe', '')");
        // Opened without the create flag: a wrong path raises an error instead of quietly giving a
        // new empty base.
        base.Open(folder.exercises[2], wxEmptyString, WXSQLITE_OPEN_READWRITE);
        // The list is filled from the base itself, so both agree before the edit: Dupont, Martin,
        // Zoe.
        for (const ThirdPartyRow& row : ReadThirdParties(base))
            names.push_back(row.name);
        files = folder.files;
    }

    // Takes the index of an exercise and passes on its path, so bases other than the one open in
    // the fixture can be checked as well.
    std::string Column(int exercise, const char* sql) { return ExerciseFolder::Column(folder.exercises[exercise], sql); }

    ExerciseFolder folder;
    wxSQLite3Database base;
    wxArrayString names;
    wxArrayString files;
};

TEST_F(ThirdPartyEditTest, RenameReachesEveryUseInEveryExercise)
{
    folder.RunEverywhere("INSERT INTO Mouvements (Compte, Tier, Montant) VALUES ('Bank', 'Dupont', 100)");
    folder.RunEverywhere("INSERT INTO MouvementsEnAttente (Compte, Tier, Montant) VALUES ('Bank', 'Dupont', 5)");
    folder.RunEverywhere("INSERT INTO MouvementsType (Tier, Instrument) VALUES ('Dupont', 'Check')");
    folder.RunEverywhere("INSERT INTO CompositeTiers (CompositeTier) VALUES ('Family'), ('Family:Dupont'), "
                         "('Family:Martin')");

    // The final false says the information was not changed, so the empty text before it is ignored
    // and "rue A" survives the rename.
    const ThirdPartyChange change = ModifyThirdParty(base, &files, names, "Dupont", "anne du moulin", "", false);

    EXPECT_TRUE(change.done);
    EXPECT_TRUE(change.renamed);
    // The typed name is capitalised before it is stored, with "du" left in lower case. The list
    // and every base must hold this form and not the typed one.
    EXPECT_EQ(change.name, "Anne du Moulin");
    EXPECT_EQ(Joined(names), "Anne du Moulin|Martin|Zoe");
    for (int exercise = 0; exercise < 3; ++exercise) {
        SCOPED_TRACE(exercise);
        EXPECT_EQ(Column(exercise, "SELECT Tier || '/' || InfoDivers FROM Tiers ORDER BY Tier"),
                  "Anne du Moulin/rue A|Martin/|Zoe/");
        EXPECT_EQ(Column(exercise, "SELECT Tier FROM Mouvements"), "Anne du Moulin");
        EXPECT_EQ(Column(exercise, "SELECT Tier FROM MouvementsEnAttente"), "Anne du Moulin");
        EXPECT_EQ(Column(exercise, "SELECT Tier FROM MouvementsType"), "Anne du Moulin");
        // A composite name holds the third party after the colon. Only that part changes, and the
        // order by rowid shows the rows still in their places.
        EXPECT_EQ(Column(exercise, "SELECT CompositeTier FROM CompositeTiers ORDER BY rowid"),
                  "Family|Family:Anne du Moulin|Family:Martin");
    }
    EXPECT_EQ(change.failure, "");
}

TEST_F(ThirdPartyEditTest, InformationAloneChangesThatRowOfTheDisplayedBase)
{
    // Name and old name are equal, so this is no rename, and the information goes to one row. The
    // line break in it must be kept.
    const ThirdPartyChange change =
        ModifyThirdParty(base, &files, names, "Martin", "Martin", "12 rue B\nParis", true);

    EXPECT_TRUE(change.done);
    EXPECT_FALSE(change.renamed);
    EXPECT_EQ(Column(2, "SELECT Tier || '/' || InfoDivers FROM Tiers ORDER BY Tier"),
              "Dupont/rue A|Martin/12 rue B\nParis|Zoe/");
    // The other third parties with the same empty text, and the other exercises, keep theirs.
    EXPECT_EQ(Column(0, "SELECT Tier || '/' || InfoDivers FROM Tiers ORDER BY Tier"), "Dupont/rue A|Martin/|Zoe/");
}

TEST_F(ThirdPartyEditTest, NewNameAndNewInformationTogetherAreBothKept)
{
    // The information has to land on the row under its new name. The other exercises take the
    // rename only, which is why exercise 1 has Zoey with an empty text.
    const ThirdPartyChange change = ModifyThirdParty(base, &files, names, "Zoe", "Zoey", "new", true);
    EXPECT_TRUE(change.done);
    EXPECT_EQ(Column(2, "SELECT InfoDivers FROM Tiers WHERE Tier = 'Zoey'"), "new");
    EXPECT_EQ(Column(1, "SELECT InfoDivers FROM Tiers WHERE Tier = 'Zoey'"), "");
}

TEST_F(ThirdPartyEditTest, RenameReachesTheDisplayedBaseEvenWhenTheFolderListLacksIt)
{
    wxArrayString others;
    // Exercise 2, the displayed one, is left out of the list but still has to be renamed. Exercise
    // 1 is neither listed nor displayed, so it keeps Zoe.
    others.push_back(folder.exercises[0]);
    const ThirdPartyChange change = ModifyThirdParty(base, &others, names, "Zoe", "Zoey", "", false);
    EXPECT_TRUE(change.done);
    EXPECT_EQ(Column(2, "SELECT Tier FROM Tiers ORDER BY Tier"), "Dupont|Martin|Zoey");
    EXPECT_EQ(Column(0, "SELECT Tier FROM Tiers ORDER BY Tier"), "Dupont|Martin|Zoey");
    EXPECT_EQ(Column(1, "SELECT Tier FROM Tiers ORDER BY Tier"), "Dupont|Martin|Zoe");
}

TEST_F(ThirdPartyEditTest, RenameOntoAnotherThirdPartyFailsAndChangesNothing)
{
    // Whole files are compared, which also covers tables that this test does not query.
    const auto before = folder.Bytes();
    const ThirdPartyChange change = ModifyThirdParty(base, &files, names, "Dupont", "Martin", "", false);
    EXPECT_FALSE(change.done);
    EXPECT_EQ(Joined(names), "Dupont|Martin|Zoe");
    EXPECT_TRUE(change.failure.StartsWith(U8("Operation failed. Nothing was changed\n\n"))) << change.failure;
    EXPECT_TRUE(change.failure.Contains("UNIQUE constraint failed: Tiers.Tier")) << change.failure;
    // Closed first, so that the fixture's own connection no longer has one of the compared files
    // open.
    base.Close();
    EXPECT_EQ(folder.Bytes(), before);
}

TEST_F(ThirdPartyEditTest, InformationThatCannotBeWrittenSaysWhy)
{
    // Covers the InfoDivers column alone and the displayed base alone: a rename still goes through
    // everywhere, and just the information fails.
    ExerciseFolder::Run(folder.exercises[2], "CREATE TRIGGER NoInfo BEFORE UPDATE OF InfoDivers ON Tiers "
                                             "BEGIN SELECT RAISE(ABORT, 'no info'); END");
    // The order of the cases matters. The first leaves the name Zoe, which the second needs as its
    // starting point before it becomes Zoey.
    struct Case {
        const char* typed;
        bool done;
        const char* failure;
    } cases[] = {
        {"Zoe", false, "Operation failed. Nothing was changed"},
        {"Zoey", true, "The third party was renamed, but its additional information could not be saved"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const ThirdPartyChange change = ModifyThirdParty(base, &files, names, "Zoe", c.typed, "new", true);
        // Once the rename has landed, done is true even though the information failed; the failure
        // text then has to tell the two apart.
        EXPECT_EQ(change.done, c.done);
        EXPECT_TRUE(change.failure.StartsWith(U8(c.failure) + "\n\n")) << change.failure;
        EXPECT_TRUE(change.failure.Contains("no info")) << change.failure;
    }
    // Zoey shows that the rename was kept, and the empty text after the slash that "new" was
    // written in neither case.
    EXPECT_EQ(Column(2, "SELECT Tier || '/' || InfoDivers FROM Tiers ORDER BY Tier"), "Dupont/rue A|Martin/|Zoey/");
}

TEST_F(ThirdPartyEditTest, AddStoresTheTextIntactAndListsTheNameOnlyAfterTheWrite)
{
    struct Case {
        const char* name;
        const char* info;
    };
    // Apostrophes would break pasted SQL, while % and $ could be taken for format or parameter
    // marks.
    const Case cases[] = {
        {"O'Brien", "l'ami d'enfance"},
        {"100% $ shop", "pays 50% in $"},
        {"dupont", "two\nlines"}, // differs from Dupont only in case
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AddThirdParty(base, names, wxString::FromUTF8(c.name), wxString::FromUTF8(c.info)).outcome,
                  ThirdPartyEdit::Done);
        // The name is bound here as well, since O'Brien could not be pasted into the query as it
        // stands.
        wxSQLite3Statement read = base.PrepareStatement("SELECT InfoDivers FROM Tiers WHERE Tier = ?");
        read.Bind(1, wxString::FromUTF8(c.name));
        wxSQLite3ResultSet row = read.ExecuteQuery();
        ASSERT_TRUE(row.NextRow());
        EXPECT_EQ(row.GetAsString(0).utf8_string(), c.info);
    }
    // The order goes by character code: digits, then capitals, then small letters. So dupont
    // follows Zoe and stands apart from Dupont as a separate third party.
    EXPECT_EQ(Joined(names), "100% $ shop|Dupont|Martin|O'Brien|Zoe|dupont");
}

TEST_F(ThirdPartyEditTest, AddRefusesABlankOrListedNameAndAFailedInsertChangesNothing)
{
    // Spaces alone count as blank.
    EXPECT_EQ(AddThirdParty(base, names, "  ", "").outcome, ThirdPartyEdit::Blank);
    // Refused from the list, with an outcome of its own, unlike the name below that only the base
    // knows.
    EXPECT_EQ(AddThirdParty(base, names, "Martin", "x").outcome, ThirdPartyEdit::Exists);
    // In the base but missing from the list (another window added it): the unique name refuses it.
    folder.Run(folder.exercises[2], "INSERT INTO Tiers (Tier) VALUES ('Hidden')");
    const ThirdPartyResult hidden = AddThirdParty(base, names, "Hidden", "");
    EXPECT_EQ(hidden.outcome, ThirdPartyEdit::Failed);
    // The first line tells the kind of failure, the second is the text of SQLite.
    EXPECT_EQ(hidden.failure, "The change breaks a rule of the base.\nUNIQUE constraint failed: Tiers.Tier");
    EXPECT_EQ(Joined(names), "Dupont|Martin|Zoe");
    EXPECT_TRUE(base.GetAutoCommit());
    // Dupont, Martin, Zoe and the Hidden row inserted by the test itself; the refused insert added
    // no fifth.
    EXPECT_EQ(Column(2, "SELECT COUNT(*) FROM Tiers"), "4");
}

TEST_F(ThirdPartyEditTest, DeleteIsRefusedOnlyForAMovementOfThisBase)
{
    // Three kinds of use are set up: a real movement of the displayed base for Dupont, only a
    // pending and a template movement for Martin, and a movement in another exercise for Zoe.
    folder.Run(folder.exercises[2], "INSERT INTO Mouvements (Compte, Tier) VALUES ('Bank', 'Dupont')");
    folder.Run(folder.exercises[2], "INSERT INTO MouvementsEnAttente (Compte, Tier) VALUES ('Bank', 'Martin')");
    folder.Run(folder.exercises[2], "INSERT INTO MouvementsType (Tier) VALUES ('Martin')");
    folder.Run(folder.exercises[1], "INSERT INTO Mouvements (Compte, Tier) VALUES ('Bank', 'Zoe')");

    EXPECT_EQ(DeleteThirdParty(base, names, "Dupont").outcome, ThirdPartyEdit::InUse);
    EXPECT_EQ(DeleteThirdParty(base, names, "Martin").outcome, ThirdPartyEdit::Done);
    EXPECT_EQ(DeleteThirdParty(base, names, "Zoe").outcome, ThirdPartyEdit::Done);
    EXPECT_EQ(Joined(names), "Dupont");
    EXPECT_EQ(Column(2, "SELECT Tier FROM Tiers"), "Dupont");
    // The template still names Martin after the deletion: only the row in Tiers is removed.
    EXPECT_EQ(Column(2, "SELECT Tier FROM MouvementsType"), "Martin");
    // Unlike a rename, a deletion stays in the displayed base.
    EXPECT_EQ(Column(1, "SELECT COUNT(*) FROM Tiers"), "3");
}

TEST(ThirdPartyButtons, FollowTheSelectionAndTheFields)
{
    struct Case {
        bool chosen;
        const char* name;
        bool nameChanged;
        bool infoChanged;
        // The states before the call, which the result can depend on. For "A" with nothing chosen,
        // delete is expected on, as it already was; for changed information alone, add likewise
        // stays on.
        ThirdPartyButtons current;
        const char* expected; // add, modify, delete
    };
    const Case cases[] = {
        {false, "", false, false, {true, false, true}, "000"},
        {false, "A", false, false, {false, false, true}, "101"},
        {false, "   ", false, false, {true, false, false}, "000"},
        {true, "Dupont", false, false, {false, false, false}, "001"},
        {true, "Dupontx", true, false, {false, false, true}, "010"},
        {true, "Dupont", false, true, {true, false, false}, "111"},
        {true, "", true, false, {false, false, true}, "010"},
    };
    for (const Case& c : cases) {
        const ThirdPartyButtons b = ThirdPartyButtonStates(c.current, c.chosen, c.name, c.nameChanged, c.infoChanged);
        // The braces build a text from three characters, so a failure shows the buttons as, for
        // example, 010 for modify alone.
        const std::string states = {b.add ? '1' : '0', b.modify ? '1' : '0', b.remove ? '1' : '0'};
        EXPECT_EQ(states, c.expected) << c.chosen << " '" << c.name << "'";
    }
}

TEST(ThirdPartyLetters, FirstNameStartingWithALetter)
{
    wxArrayString names;
    // The escapes are the two UTF-8 bytes of É. The m after them is no hexadecimal digit, so the
    // second escape ends where it should.
    for (const char* name : {"alpha", "Bravo", "bis", "\xC3\x89mile", "Echo"})
        names.push_back(wxString::FromUTF8(name));
    // Case is ignored, since "alpha" answers to A. For B the first match in list order wins, so
    // Bravo at 1 and not bis at 2.
    EXPECT_EQ(FirstRowStartingWith(names, 'A'), 0);
    EXPECT_EQ(FirstRowStartingWith(names, 'B'), 1);
    EXPECT_EQ(FirstRowStartingWith(names, 'E'), 4); // not the É of row 3
    EXPECT_EQ(FirstRowStartingWith(names, 'Z'), -1);
    // A carriage return with its line feed gives one space, not two.
    EXPECT_EQ(InfoOnOneLine("a\nb\r\nc").utf8_string(), "a b c");
}

} // namespace
