// Choosing an exercise of the folder, and copying a data folder beside itself.
#include <gtest/gtest.h>

#include <unistd.h>

#include <wx/dir.h>
#include <wx/filename.h>

#include "store/data_folder.h"
#include "store/exercise_choice.h"
#include "support/temp_folder.h"

namespace {

TEST(ExerciseText, YearsOfCalendarAndFiscalTexts)
{
    struct Case {
        const char* text;
        bool ok;
        int start;
        int end;
    };
    // A text is accepted only as four digits, or as four digits, a hyphen and four digits. "+024"
    // has the right length and would convert as a number, so a check of length and conversion
    // alone would let it through; "2025-26" fails on its short second year.
    const Case cases[] = {
        {"2024", true, 2024, 2024},      {"2025-2026", true, 2025, 2026}, {"1999-2000", true, 1999, 2000},
        {"", false, 0, 0},               {"202", false, 0, 0},            {"2026b", false, 0, 0},
        {"-old", false, 0, 0},           {"2025 copy", false, 0, 0},      {"2025/2026", false, 0, 0},
        {"2025-26", false, 0, 0},        {"2025-2026x", false, 0, 0},     {"+024", false, 0, 0},
    };
    for (const Case& c : cases) {
        // Neither -1 is a year the parser could return, so finding both still there after a
        // refused text shows that the outputs were left alone.
        int start = -1, end = -1;
        EXPECT_EQ(ParseExerciseText(c.text, start, end), c.ok) << c.text;
        EXPECT_EQ(start, c.ok ? c.start : -1) << c.text;
        EXPECT_EQ(end, c.ok ? c.end : -1) << c.text;
    }
}

class ExerciseChoiceTest : public ::testing::Test {
protected:
    // The folder's listing as the opening makes it: sorted paths, the year texts derived from them.
    void Folder(std::initializer_list<const char*> names)
    {
        files.clear();
        for (const char* name : names)
            files.push_back(wxString("/data/Ravelund/") + name);
        // The sort has to come before the next line, because the year texts are derived from the
        // files in this order.
        files.Sort();
        years = YearTextsOfBaseFiles(files, "Ravelund");
    }
    // The day is fixed at 20 May 2026, so the expected cutoffs do not depend on when the tests
    // run. The result goes to the member choice, which keeps its content from one call to the next
    // within a test.
    bool Choose(const wxString& year, const wxString& current = "2026", int daysInAdvance = 15)
    {
        return ChooseExercise(year, years, files, "Ravelund", current, CivilDate{2026, 5, 20}, daysInAdvance, choice);
    }

    wxArrayString files;
    wxArrayString years;
    ExerciseChoice choice;
};

TEST_F(ExerciseChoiceTest, AnOlderExerciseHasNoCutoffAndTheNextBase)
{
    Folder({"Ravelund.db", "Ravelund2024.db", "Ravelund2025.db", "Ravelund2026.db"});
    ASSERT_TRUE(Choose("2024"));
    EXPECT_EQ(choice.startYear, 2024);
    EXPECT_EQ(choice.endYear, 2024);
    // The 15 days in advance are passed here too, but 2024 is not the current exercise "2026", so
    // they set no cutoff.
    EXPECT_EQ(choice.cutoff, DisplayCutoff::None());
    // The index counts in files, where the general base comes first: '.' sorts before '2', so
    // Ravelund.db is 0 and Ravelund2024.db is 1.
    EXPECT_EQ(choice.displayedFileIndex, 1);
    EXPECT_EQ(choice.baseFile, "/data/Ravelund/Ravelund2024.db");
    EXPECT_EQ(choice.nextYearBaseFile, "/data/Ravelund/Ravelund2025.db");
}

TEST_F(ExerciseChoiceTest, TheCurrentExerciseTakesTheCutoffOfThePreferences)
{
    Folder({"Ravelund.db", "Ravelund2024.db", "Ravelund2025.db", "Ravelund2026.db"});
    ASSERT_TRUE(Choose("2026"));
    // 20 May plus 15 days: 11 days reach 31 May and the other 4 lead to 4 June.
    EXPECT_EQ(choice.cutoff, DisplayCutoff::ThroughDay({2026, 6, 4}));
    EXPECT_EQ(choice.displayedFileIndex, 3);
    // 2026 is the last exercise of the folder, so there is no next base and the path stays empty.
    EXPECT_EQ(choice.nextYearBaseFile, "");
    // With -1 in place of a number of days, the cutoff covers the whole month of the given day,
    // here May 2026.
    ASSERT_TRUE(Choose("2026", "2026", -1));
    EXPECT_EQ(choice.cutoff, DisplayCutoff::ThroughMonth(2026, 5));
}

TEST_F(ExerciseChoiceTest, FiscalExercises)
{
    Folder({"Ravelund.db", "Ravelund2024-2025.db", "Ravelund2025-2026.db"});
    // The current exercise is passed as its full text, "2025-2026". The earlier one therefore gets
    // no cutoff, although its end year 2025 is also the start year of the current one.
    ASSERT_TRUE(Choose("2024-2025", "2025-2026"));
    EXPECT_EQ(choice.startYear, 2024);
    EXPECT_EQ(choice.endYear, 2025);
    EXPECT_EQ(choice.cutoff, DisplayCutoff::None());
    EXPECT_EQ(choice.nextYearBaseFile, "/data/Ravelund/Ravelund2025-2026.db");
    ASSERT_TRUE(Choose("2025-2026", "2025-2026"));
    EXPECT_EQ(choice.startYear, 2025);
    EXPECT_EQ(choice.endYear, 2026);
    EXPECT_EQ(choice.cutoff, DisplayCutoff::ThroughDay({2026, 6, 4}));
}

TEST_F(ExerciseChoiceTest, StrayBaseFilesCannotShiftTheChoice)
{
    // "-old" sorts before the general base and "2025 copy" between two exercises: counted by
    // position, every choice would open the wrong file.
    Folder({"Ravelund.db", "Ravelund-old.db", "Ravelund2024.db", "Ravelund2025 copy.db", "Ravelund2025.db",
            "Ravelund2026.db", "other.db"});
    // '-' sorts before '.', so the stray file takes index 0 and moves the general base to 1. The
    // space in "Ravelund2025 copy.db" likewise puts it at 3, ahead of Ravelund2025.db at 4.
    ASSERT_EQ(files[0], "/data/Ravelund/Ravelund-old.db");

    struct Case {
        const char* year;
        const char* base;
        const char* next;
    };
    // For 2024 the next base must be Ravelund2025.db at index 4, not the copy that directly
    // follows Ravelund2024.db in the listing.
    for (const Case& c : {Case{"2024", "Ravelund2024.db", "Ravelund2025.db"},
                          Case{"2025", "Ravelund2025.db", "Ravelund2026.db"},
                          Case{"2026", "Ravelund2026.db", ""}}) {
        ASSERT_TRUE(Choose(c.year)) << c.year;
        EXPECT_EQ(choice.baseFile, wxString("/data/Ravelund/") + c.base) << c.year;
        EXPECT_EQ(files[choice.displayedFileIndex], choice.baseFile) << c.year;
        // An empty next stands for no following exercise, so the expected value is an empty path
        // and not the bare folder.
        EXPECT_EQ(choice.nextYearBaseFile, c.next[0] ? wxString("/data/Ravelund/") + c.next : wxString()) << c.year;
    }
    // A listed name that is no exercise, or a year without a base, is refused and changes nothing.
    choice.baseFile = "unchanged";
    EXPECT_FALSE(Choose("2025 copy"));
    EXPECT_FALSE(Choose("-old"));
    EXPECT_FALSE(Choose("2019"));
    EXPECT_EQ(choice.baseFile, "unchanged");
}

TEST(BaseImportPlan, TargetIsTheSiblingNamedAfterTheProductWord)
{
    struct Case {
        const char* chosen;
        const char* productWord;
        const char* oldWord;
        const char* newWord;
        const char* target;
        bool ontoItself;
    };
    // The old word is the last part of the chosen path, with or without a closing slash, and the
    // target puts the new word in its place under the same parent.
    const Case cases[] = {
        {"/p/Compta", "Ravelund", "Compta", "Ravelund", "/p/Ravelund", false},
        {"/p/Compta/", "Ravelund", "Compta", "Ravelund", "/p/Ravelund", false},
        // The folder bears the translated word: the copy takes the untranslated one.
        {"/p/Ravelunde", "Ravelunde", "Ravelunde", "Ravelund", "/p/Ravelund", false},
        // Where the two words are equal the target is the folder itself.
        {"/p/Ravelund", "Ravelund", "Ravelund", "Ravelund", "/p/Ravelund", true},
    };
    for (const Case& c : cases) {
        const BaseImportPlan plan = PlanBaseImport(c.chosen, c.productWord, "Ravelund");
        EXPECT_TRUE(plan.IsValid()) << c.chosen;
        EXPECT_EQ(plan.oldWord, c.oldWord) << c.chosen;
        EXPECT_EQ(plan.newWord, c.newWord) << c.chosen;
        EXPECT_EQ(plan.targetFolder, c.target) << c.chosen;
        EXPECT_EQ(plan.ontoItself, c.ontoItself) << c.chosen;
    }
    // The root has no last part that could serve as the old word, so no plan can be made.
    EXPECT_FALSE(PlanBaseImport("/", "Ravelund", "Ravelund").IsValid());
}

TEST(BaseImportPlan, OnlyThePathBelowTheChosenFolderIsRewritten)
{
    // The word stands three times in this path. Replacing it throughout would point to another
    // home folder; only the last part may change.
    const BaseImportPlan plan = PlanBaseImport("/home/Ravelunde/old Ravelunde/Ravelunde", "Ravelunde", "Ravelund");
    EXPECT_EQ(plan.targetFolder, "/home/Ravelunde/old Ravelunde/Ravelund");
    struct Case {
        const char* file;
        const char* destination;
    };
    // Below the chosen folder the word is replaced at the start of a longer name and inside a
    // subfolder, while a name without it, such as ".hidden", is kept.
    for (const Case& c :
         {Case{"Ravelunde.db", "Ravelund.db"}, Case{"Ravelunde2024.db", "Ravelund2024.db"},
          Case{"ExcelDir/Ravelunde-03.XLS", "ExcelDir/Ravelund-03.XLS"}, Case{".hidden", ".hidden"}}) {
        EXPECT_EQ(ImportDestination(plan, plan.sourceFolder + "/" + c.file),
                  "/home/Ravelunde/old Ravelunde/Ravelund/" + wxString(c.destination));
    }
    // A file outside the source folder has no place in the target, which is told by an empty
    // destination.
    EXPECT_EQ(ImportDestination(plan, "/elsewhere/Ravelunde.db"), "");
}

class DataFolderCopy : public ::testing::Test {
protected:
    // A data folder under a parent whose name holds the word too.
    void SetUp() override
    {
        // The name is appended without a slash, so Path() has to end with one.
        parent = temp.Path() + "Ravelunde home";
        source = parent + "/Ravelunde";
        // The full flag creates the missing parent and source folders along with ExcelDir, so this
        // one call makes the whole tree.
        ASSERT_TRUE(wxFileName::Mkdir(source + "/ExcelDir", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        for (const auto& [name, bytes] : files)
            ASSERT_TRUE(WriteFileBytes(source + "/" + name, bytes));
    }

    TempFolder temp;
    wxString parent;
    wxString source;
    // The tests expect counts taken from this list: 4 files copied, or 3 when one is refused.
    // Adding a file here means changing those numbers too.
    const std::vector<std::pair<wxString, std::string>> files = {
        {"Ravelunde.db", "general"},
        {"Ravelunde2025.db", "annual 2025"},
        {".settings", "hidden"},
        {"ExcelDir/Ravelunde-05.XLS", "export"},
    };
};

TEST_F(DataFolderCopy, EveryFileIsCopiedUnderTheNewWord)
{
    const BaseImportPlan plan = PlanBaseImport(source, "Ravelunde", "Ravelund");
    const ImportResult result = CopyDataFolder(plan);
    // Only files are counted: the hidden one and the one inside ExcelDir are among the 4, the
    // subfolder itself is not.
    EXPECT_EQ(result.copied, 4);
    EXPECT_TRUE(result.failed.empty());
    EXPECT_TRUE(result.refused.empty());
    const wxString target = parent + "/Ravelund/";
    EXPECT_EQ(ReadFileBytes(target + "Ravelund.db"), "general");
    EXPECT_EQ(ReadFileBytes(target + "Ravelund2025.db"), "annual 2025");
    EXPECT_EQ(ReadFileBytes(target + ".settings"), "hidden");
    EXPECT_EQ(ReadFileBytes(target + "ExcelDir/Ravelund-05.XLS"), "export");
    // Nothing lands beside the parent folder, and the source is as it was.
    EXPECT_FALSE(wxDir::Exists(temp.Path() + "Ravelund home"));
    for (const auto& [name, bytes] : files)
        EXPECT_EQ(ReadFileBytes(source + "/" + name), bytes) << name;

    // A second copy overwrites what the first one left.
    ASSERT_TRUE(WriteFileBytes(source + "/Ravelunde2025.db", "annual 2025, later"));
    // The destinations now exist, but they are separate files from the sources, so they are
    // overwritten and not refused.
    EXPECT_EQ(CopyDataFolder(plan).copied, 4);
    EXPECT_EQ(ReadFileBytes(target + "Ravelund2025.db"), "annual 2025, later");
}

TEST_F(DataFolderCopy, AFolderIsNeverCopiedOntoItself)
{
    // The folder is named by the product word, which equals the untranslated word.
    const BaseImportPlan plan = PlanBaseImport(source, "Ravelunde", "Ravelunde");
    ASSERT_TRUE(plan.ontoItself);
    const ImportResult result = CopyDataFolder(plan);
    EXPECT_EQ(result.copied, 0);
    for (const auto& [name, bytes] : files)
        EXPECT_EQ(ReadFileBytes(source + "/" + name), bytes) << name;

    // A target that is a link to the chosen folder is the same folder.
    ASSERT_EQ(symlink(source.fn_str(), (parent + "/Ravelund").fn_str()), 0);
    const BaseImportPlan linked = PlanBaseImport(source, "Ravelunde", "Ravelund");
    EXPECT_TRUE(linked.ontoItself);
    EXPECT_EQ(CopyDataFolder(linked).copied, 0);
    EXPECT_EQ(ReadFileBytes(source + "/Ravelunde2025.db"), "annual 2025");
}

TEST_F(DataFolderCopy, ADestinationThatIsTheSourceFileItselfIsRefused)
{
    // The target holds a hard link to one source file: copying onto it would empty the source.
    const wxString target = parent + "/Ravelund/";
    ASSERT_TRUE(wxFileName::Mkdir(target, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    // The two folders are different here, so the check on the whole folder does not apply. Only a
    // comparison of each destination with its source file can find that these two names share one
    // content.
    ASSERT_EQ(link((source + "/Ravelunde2025.db").fn_str(), (target + "Ravelund2025.db").fn_str()), 0);

    const ImportResult result = CopyDataFolder(PlanBaseImport(source, "Ravelunde", "Ravelund"));
    // A refusal concerns one file and does not stop the copy: the list holds the path of the
    // source, not of the destination, and the other 4 - 1 = 3 files are still copied.
    ASSERT_EQ(result.refused.size(), 1u);
    EXPECT_EQ(result.refused[0], source + "/Ravelunde2025.db");
    EXPECT_EQ(result.copied, 3);
    // Opening the destination for writing would have cut this file to nothing, because both names
    // lead to the same bytes.
    EXPECT_EQ(ReadFileBytes(source + "/Ravelunde2025.db"), "annual 2025");
    EXPECT_EQ(ReadFileBytes(target + "Ravelund.db"), "general");
}

} // namespace
