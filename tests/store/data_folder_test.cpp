// Exercise values, base names and the housekeeping of opening a data folder.
#include <gtest/gtest.h>

#include <algorithm>

#include <wx/filename.h>
#include <wx/wxsqlite3.h>

#include "store/data_folder.h"
#include "support/temp_folder.h"

namespace {

// Checks exercise naming, the ordinal counter, the term lists and the removal of bases left in a
// former folder. The naming tests compare plain values from tables of cases. The others work on
// real SQLite files in temporary folders, since the code they call takes open bases or paths.
// CounterBases opens a general and an annual base afresh for each of its tests, while the former
// folder test builds its own pair of folders and spoils some copies on purpose.
TEST(DataFolder, ExerciseTexts)
{
    // Only a January to December exercise has a one-year text. March 2026 with an April start lies
    // in the exercise begun in 2025, so its text is 2025-2026, and April 2026 opens 2026-2027.
    // January to June still gives a two-year text.
    const struct {
        int year, month, startMonth, endMonth;
        const char *text, *next, *previous;
        int startYear, endYear;
        bool calendar;
    } cases[] = {
        {2026, 5, 1, 12, "2026", "2027", "2025", 2026, 2026, true},
        {2026, 3, 4, 3, "2025-2026", "2026-2027", "2024-2025", 2025, 2026, false}, // 31 March
        {2026, 4, 4, 3, "2026-2027", "2027-2028", "2025-2026", 2026, 2027, false}, // 1 April
        {2026, 1, 1, 6, "2026-2027", "2027-2028", "2025-2026", 2026, 2027, false}, // not a calendar year
        {2026, 12, 9, 8, "2026-2027", "2027-2028", "2025-2026", 2026, 2027, false},
    };
    for (const auto& c : cases) {
        const ExerciseTexts v = ComputeExercise(c.year, c.month, c.startMonth, c.endMonth, "/d/Ravelund");
        EXPECT_EQ(v.yearText, c.text) << c.month << "/" << c.startMonth;
        EXPECT_EQ(v.nextYearText, c.next);
        EXPECT_EQ(v.previousYearText, c.previous);
        EXPECT_EQ(v.startYear, c.startYear);
        EXPECT_EQ(v.endYear, c.endYear);
        EXPECT_EQ(v.calendar, c.calendar);
        // The year text follows the prefix with no separator, as in /d/Ravelund2025-2026.db.
        EXPECT_EQ(v.exerciseFile, wxString("/d/Ravelund") + c.text + ".db");
        EXPECT_EQ(v.previousExerciseFile, wxString("/d/Ravelund") + c.previous + ".db");
    }
    // March 2026 falls in the exercise begun in 2025, so the one before it began in 2024.
    EXPECT_EQ(ComputeExercise(2026, 3, 4, 3, "").previousStartYear, 2024);
}

TEST(DataFolder, YearTextsOfBaseFiles)
{
    wxArrayString files;
    for (const char* f : {"/d/Ravelund.db", "/d/Ravelund2025.db", "/d/Ravelund2026b.db", "/d/Ravelund2024-2025.db",
                          "/d/Other2024.db", "/d/Ravelund20.db"})
        files.push_back(f);
    // Two names pass, with one year or two years after the base name. A bare name, a trailing
    // letter, another base name and a two-digit year are all left out. 2025 comes before 2024-2025
    // because the texts keep the order of the files.
    const wxArrayString texts = YearTextsOfBaseFiles(files, "Ravelund");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "2025");
    EXPECT_EQ(texts[1], "2024-2025");
}

TEST(DataFolder, AttachLimit)
{
    // A request above the ceiling is brought down to 30, while a smaller one passes unchanged.
    EXPECT_EQ(AttachLimitFor(45), 30);
    EXPECT_EQ(AttachLimitFor(3), 3);
}

class CounterBases : public ::testing::Test {
protected:
    // Ordinals starts without a row, so a test that needs a counter inserts its own starting
    // value.
    void SetUp() override
    {
        general.Open(folder.File("Ravelund.db"));
        general.ExecuteUpdate("CREATE TABLE Ordinals (Ordinal INTEGER)");
        annual.Open(folder.File("Ravelund2026.db"));
        for (const char* table : {"Mouvements", "MouvementsEnAttente", "MouvementsTitres"})
            annual.ExecuteUpdate(wxString("CREATE TABLE ") + table + " (Ordinal INTEGER)");
    }
    // Gives -1 when the table has no row, so that a missing counter is not taken for a counter at
    // 0.
    long long Counter()
    {
        wxSQLite3ResultSet row = general.ExecuteQuery("SELECT Ordinal FROM Ordinals");
        return row.NextRow() ? row.GetInt64(0).GetValue() : -1;
    }
    // Declared before the bases because members are destroyed in reverse order: both bases go
    // before the folder that holds their files.
    TempFolder folder;
    wxSQLite3Database general, annual;
};

TEST_F(CounterBases, HighestOrdinalOverTheThreeTables)
{
    // With no rows at all the answer is 0, although SQL's MAX over an empty table is null.
    EXPECT_EQ(HighestOrdinal(annual), 0);
    annual.ExecuteUpdate("INSERT INTO Mouvements VALUES (12), (118)");
    annual.ExecuteUpdate("INSERT INTO MouvementsTitres VALUES (7)");
    EXPECT_EQ(HighestOrdinal(annual), 118);
    annual.ExecuteUpdate("INSERT INTO MouvementsEnAttente VALUES (300)");
    EXPECT_EQ(HighestOrdinal(annual), 300);
}

TEST_F(CounterBases, CounterIsRaisedNeverLowered)
{
    general.ExecuteUpdate("INSERT INTO Ordinals VALUES (120)");
    // The call also succeeds when there is nothing to raise: 120 is already above 118 and stays.
    EXPECT_TRUE(RaiseOrdinalCounter(general, 118));
    EXPECT_EQ(Counter(), 120);
    general.ExecuteUpdate("UPDATE Ordinals SET Ordinal = 100");
    EXPECT_TRUE(RaiseOrdinalCounter(general, 118));
    EXPECT_EQ(Counter(), 118);
}

// The display column a base holds was written in the language the base was made in: the terms
// are shown through the catalogue instead (none is loaded here), in step with their stored names.
TEST_F(CounterBases, TermListsShowTheCatalogueNotTheStoredColumn)
{
    annual.ExecuteUpdate("CREATE TABLE DBTerms (en TEXT, fr TEXT)");
    // Savings goes in first, yet Checking is expected first, so the lists come back sorted and not
    // in stored order.
    annual.ExecuteUpdate("INSERT INTO DBTerms VALUES ('Savings', 'Epargne'), ('Checking', 'Checking')");
    wxArrayString english, local;
    LoadTermLists(annual, english, local);
    ASSERT_EQ(local.size(), 2u);
    EXPECT_EQ(english[0], "Checking");
    EXPECT_EQ(english[1], "Savings");
    EXPECT_EQ(english, local);
}

// A small real base of several pages.
void MakeBase(const wxString& path)
{
    wxSQLite3Database base;
    base.Open(path);
    base.ExecuteUpdate("CREATE TABLE Mouvements (Ordinal INTEGER, Tiers TEXT)");
    // The recursive query counts from 1 to 400 and writes one padded row per number, which makes
    // the file long enough to be cut or damaged past its first page.
    base.ExecuteUpdate("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                       "INSERT INTO Mouvements SELECT i, printf('Tiers %04d with a long enough name', i) FROM n");
    base.Close();
}

// The bases of a former folder go only when this folder holds a whole, sound copy of each.
TEST(DataFolder, FormerFolderBasesRemovedOnlyWhenSafe)
{
    TempFolder root;
    // The trailing slashes matter, as file names are appended directly to both paths.
    const wxString former = root.File("old/"), current = root.File("new/");
    ASSERT_TRUE(wxFileName::Mkdir(former) && wxFileName::Mkdir(current));
    enum class Copy { Same, None, Truncated, Damaged, Empty };
    const struct {
        const char* name;
        Copy copy;
        bool removed;
    } cases[] = {
        {"Ravelund.db", Copy::Same, true},
        {"Ravelund2025.db", Copy::Same, true},
        {"Ravelund2025-2026.db", Copy::Same, true},
        {"Ravelund2026.db", Copy::None, false},
        {"Ravelund2024.db", Copy::Truncated, false},
        {"Ravelund2023.db", Copy::Damaged, false},
        {"Ravelund2022.db", Copy::Empty, false},
        {"notes.db", Copy::Same, false},         // not a base of the program
        {"Ravelund2026b.db", Copy::Same, false}, // nor is this
    };
    for (const auto& c : cases) {
        MakeBase(former + c.name);
        const std::string bytes = ReadFileBytes(former + c.name);
        // The Damaged case overwrites bytes 4096 to 12287, so the file must be longer than 12288
        // bytes for the fill to stay inside it.
        ASSERT_GT(bytes.size(), 3 * 4096u);
        std::string copy = bytes;
        switch (c.copy) {
        case Copy::None:
            // The base stays in the former folder with no counterpart in the current one.
            continue;
        case Copy::Same:
            break;
        case Copy::Truncated:
            copy.resize(bytes.size() / 2);
            break;
        case Copy::Damaged:
            // The first 4096 bytes keep a valid SQLite header, so neither the size nor the header
            // gives the damage away.
            std::fill(copy.begin() + 4096, copy.begin() + 3 * 4096, '\xff'); // same size, broken pages
            break;
        // SQLite opens a file of zero length as a valid base without tables, so a copy that merely
        // opens proves nothing.
        case Copy::Empty:
            copy.clear();
            break;
        }
        ASSERT_TRUE(WriteFileBytes(current + c.name, copy));
    }

    // The same folder under another name removes nothing.
    EXPECT_TRUE(RemoveFormerFolderBases(root.File("new/../old/"), former, "Ravelund").empty());
    EXPECT_TRUE(RemoveFormerFolderBases(former, former, "Ravelund").empty());

    // Runs after the same-folder calls, which must have left all the bases in place for these
    // counts to hold.
    const wxArrayString removed = RemoveFormerFolderBases(former, current, "Ravelund");
    EXPECT_EQ(removed.size(), 3u);
    for (const auto& c : cases)
        EXPECT_EQ(wxFileName::FileExists(former + c.name), !c.removed) << c.name;
}

// The previous exercise's base is named by the exercise, whatever the folder is called.
TEST(DataFolder, PreviousExerciseFileIsNamedByTheExercise)
{
    // February 2026 precedes both an April and a September start, so the current exercise began in
    // 2025 and the previous one is 2024-2025. The folders hold 2026 in their own names, which must
    // come through unchanged.
    const struct {
        int startMonth, endMonth;
        const char* prefix;
        const char* previous;
    } cases[] = {
        {1, 12, "/home/ann/Compta2026/Ravelund", "/home/ann/Compta2026/Ravelund2025.db"},
        {4, 3, "/home/ann/Compta2026/Ravelund", "/home/ann/Compta2026/Ravelund2024-2025.db"},
        {9, 8, "/srv/2026/2026/Ravelund", "/srv/2026/2026/Ravelund2024-2025.db"},
    };
    for (const auto& c : cases) {
        const ExerciseTexts texts = ComputeExercise(2026, 2, c.startMonth, c.endMonth, c.prefix);
        EXPECT_EQ(texts.previousExerciseFile, c.previous) << c.prefix;
    }
}

} // namespace
