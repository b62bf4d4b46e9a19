// The base of a new exercise made from the previous one: its content table by table, the source's
// pending rows, and a failure at each step leaving the folder and the source as they were.
#include <gtest/gtest.h>

#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <sys/stat.h>

#include <cstring>
#include <stdexcept>

#include "store/base_file.h"
#include "store/next_year_base.h"
#include "support/read_only_file.h"
#include "year_fixture.h"

namespace {

// Adds to the year folder a filled source base, and a way to work out how that source must look
// after a successful creation.
class NextYearBaseTest : public YearFolderTest {
protected:
    // A source base with movements, securities, pending rows, prototypes and third parties.
    void FillSource(const wxString& yearText, const wxString& nextText)
    {
        MakeBase(yearText);
        wxSQLite3Database base;
        base.Open(BaseFile(yearText));
        // The four accounts cover the different treatments: Checking and Checking Pro get a new
        // opening balance of 0, Savings keeps its 300000, and the Stocks account appears in
        // another table than ComptesCourants.
        AddAccount(base, "Courant", "Checking", "120000");
        AddAccount(base, "Pro", "Checking Pro", "5000");
        AddAccount(base, "Livret", "Savings", "300000");
        AddAccount(base, "Portefeuille", "Stocks");
        // Each third party tests a reason to be kept. O'Neil is used by a movement, Garage and
        // Later by pending rows, Proto by a prototype alone. Unused is named nowhere and must not
        // reach the new base. The card number 4970 must be blanked there.
        for (const auto& [name, info] : {std::pair{"Garage", "open Monday"}, std::pair{"O'Neil", "friend"},
                                         std::pair{"Unused", "gone"}, std::pair{"Proto", "prototype only"},
                                         std::pair{"Later", "pending only"}})
            Run(base, "INSERT INTO Tiers (Tier, InfoDivers, NCarte) VALUES (?,?,'4970')", {name, info});
        // For a fiscal text such as 2024-2025 this takes the first year, 2024.
        const wxString year = yearText.Left(4);
        Insert(base, Row(11, "Courant", year + "-03-01", "D", 1000));
        Insert(base, Row(12, "Courant", year + "-04-01", "D", 2000));
        Insert(base, Row(13, "Pro", year + "-05-01", "C", 3000, "R1", "O'Neil"));
        Insert(base, Row(14, "Livret", year + "-06-01", "C", 4000, "", ""));
        Run(base, "INSERT INTO MouvementsTitres (Ordinal, Compte, DateOperation) VALUES (15, 'Portefeuille', ?)",
            {year + "-07-01"});
        // One pending row is dated in the source's year and the next one in the new exercise's
        // first year; both must be carried, whatever their date.
        Insert(base, Row(16, "Courant", year + "-06-01", "D", 500, "", "Later"), "MouvementsEnAttente");
        Insert(base, Row(17, "Courant", nextText.Left(4) + "-03-01", "D", 600, "", "Garage"), "MouvementsEnAttente");
        Run(base, "INSERT INTO MouvementsType (Tier, Instrument, Categorie, Banque) VALUES ('Proto','Check','Car','B')");
        Run(base, "INSERT INTO Budget (Categorie, Montant, DebitCredit) VALUES ('Car', 50000, 'D')");
        Run(base, "INSERT INTO Categories (Categorie) VALUES ('Car')");
        // Closed so that the creation finds the source free and the test can dump it from the
        // file.
        base.Close();
    }

    // The source as it should be after a creation: the same, without its pending rows.
    std::string SourceWithoutPending(const wxString& source)
    {
        // The rows are deleted in a copy, so the real source is still untouched when the creation
        // starts.
        TempFolder scratch;
        const wxString copy = scratch.File("expected.db");
        // EXPECT and not ASSERT, because ASSERT can be used only in functions that return nothing.
        EXPECT_TRUE(wxCopyFile(source, copy));
        wxSQLite3Database base;
        base.Open(copy);
        base.ExecuteUpdate("DELETE FROM MouvementsEnAttente");
        return DumpBase(base);
    }
};

// The exercise texts of the old base and of the one made from it.
struct ExerciseNames {
    const char* source;
    const char* next;
};

// Runs the same test for a calendar year and for an exercise across two years.
class NextYearBaseNames : public NextYearBaseTest, public ::testing::WithParamInterface<ExerciseNames> {};

TEST_P(NextYearBaseNames, CarriesReferenceRowsAndPendingRowsButNoMovements)
{
    const wxString sourceText = GetParam().source, newText = GetParam().next;
    FillSource(sourceText, newText);
    const wxString source = BaseFile(sourceText), target = BaseFile(newText);
    // Has to be worked out before the creation, which takes the pending rows out of the source.
    const std::string expectedSource = SourceWithoutPending(source);
    // Tables expected to arrive with the same rows. The list is walked in the same order before
    // and after, so the position alone pairs a table with its saved rows.
    const auto unchangedTables = {"Instruments", "Categories", "Budget", "TousLesComptes", "ComptesTitres",
                                  "MouvementsType", "DBTerms", "CartesDeCredit", "ComptesConsolides"};
    std::vector<std::vector<wxString>> before;
    {
        // The inner block closes this connection before the creation needs the source.
        wxSQLite3Database base;
        base.Open(source);
        for (const char* table : unchangedTables)
            before.push_back(TableRows(base, table));
    }

    ASSERT_EQ(CreateNextYearBaseFile(target, source), NextYearBaseOutcome::Created);

    wxSQLite3Database made;
    made.Open(target);
    // Of the five named third parties Unused is gone, the others keep their information, and the
    // card numbers are empty texts.
    EXPECT_EQ(Column(made, "SELECT Tier || '|' || InfoDivers || '|' || quote(NCarte) FROM Tiers ORDER BY Tier"),
              (std::vector<wxString>{"||''", "Garage|open Monday|''", "Later|pending only|''",
                                     "O'Neil|friend|''", "Proto|prototype only|''"}));
    EXPECT_EQ(Column(made, "SELECT COUNT(*) FROM Mouvements"), std::vector<wxString>{"0"});
    EXPECT_EQ(Column(made, "SELECT COUNT(*) FROM MouvementsTitres"), std::vector<wxString>{"0"});
    // The checking accounts drop to 0 with SoldeReel N, while the savings account keeps both its
    // amount and its Y.
    EXPECT_EQ(Column(made, "SELECT Compte || ' ' || SoldeInitial || ' ' || SoldeReel FROM ComptesCourants ORDER BY Compte"),
              (std::vector<wxString>{"Courant 0 N", "Livret 300000 Y", "Pro 0 N"}));
    // Pending rows keep their numbers and their dates; nothing is renumbered for the new year.
    EXPECT_EQ(Column(made, "SELECT Ordinal || ' ' || DateOperation FROM MouvementsEnAttente ORDER BY Ordinal"),
              (std::vector<wxString>{"16 " + sourceText.Left(4) + "-06-01", "17 " + newText.Left(4) + "-03-01"}));
    size_t k = 0;
    for (const char* table : unchangedTables)
        EXPECT_EQ(TableRows(made, table), before[k++]) << table;
    made.Close();

    // The notice is owed until told: two checking accounts set to 0, the savings account kept, the
    // two pending rows carried.
    const std::vector<YearTurnNotice> owed = OwedYearTurnNotices(folder->Path(), "Ravelund");
    // Fatal on purpose: the lines below read owed[0], which must exist.
    ASSERT_EQ(owed.size(), 1u);
    EXPECT_EQ(owed[0].file, target);
    EXPECT_EQ(owed[0].newText, newText);
    EXPECT_EQ(owed[0].sourceText, sourceText);
    EXPECT_EQ(owed[0].clearedAccounts, 2);
    EXPECT_EQ(owed[0].keptAccounts, 1);
    EXPECT_EQ(owed[0].portedPending, 2);
    // Once marked as given, the notice is no longer listed, so the user is not told twice.
    YearTurnNoticeGiven(target);
    EXPECT_TRUE(OwedYearTurnNotices(folder->Path(), "Ravelund").empty());

    EXPECT_EQ(DumpBaseFile(source), expectedSource);
    // The exact list also shows that no hidden copy or journal is left beside the bases.
    EXPECT_EQ(FolderFiles(), (std::vector<wxString>{"Ravelund.db", "Ravelund" + sourceText + ".db",
                                                    "Ravelund" + newText + ".db"}));
    struct stat status {};
    ASSERT_EQ(stat(target.fn_str(), &status), 0);
    // The mask removes the file type bits. Just the owner may read and write the new base.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

// With 2025-2026 the new exercise starts by the year that ends the old one, so taking the wrong
// half of a text would show.
INSTANTIATE_TEST_SUITE_P(CalendarAndFiscal, NextYearBaseNames,
                         ::testing::Values(ExerciseNames{"2025", "2026"}, ExerciseNames{"2024-2025", "2025-2026"}));

// An exception from the check callback plays a failure at the named step. The passes share one
// folder, so each also relies on the one before having put it back.
TEST_F(NextYearBaseTest, FailureAtAnyStepLeavesNoFileAndTheSourceAsItWas)
{
    FillSource("2025", "2026");
    const wxString source = BaseFile("2025"), target = BaseFile("2026");
    const std::string sourceBefore = DumpBaseFile(source);
    const std::vector<wxString> filesBefore = FolderFiles();
    // A name the creation did not pass to the callback would let it succeed, and the Failed
    // expected below would then be missed: the list is checked against the real steps.
    for (const char* failing : {"copy", "third parties", "movements", "opening balances", "commit copy",
                                "source pending rows", "rename", "commit source"}) {
        const auto check = [&](const char* step) {
            // Compared as a wxString, because comparing two char pointers would compare addresses
            // and not the words.
            if (wxString(step) == failing)
                throw wxSQLite3Exception(1, "injected");
        };
        EXPECT_EQ(CreateNextYearBaseFile(target, source, check), NextYearBaseOutcome::Failed) << failing;
        EXPECT_EQ(FolderFiles(), filesBefore) << failing;
        EXPECT_EQ(DumpBaseFile(source), sourceBefore) << failing;
    }
    // Nothing held on to: a clean run afterwards goes through.
    EXPECT_EQ(CreateNextYearBaseFile(target, source), NextYearBaseOutcome::Created);
}

TEST_F(NextYearBaseTest, AnExistingBaseOrAMissingSourceChangesNothing)
{
    FillSource("2025", "2026");
    MakeBase("2026");
    const std::string sourceBefore = DumpBaseFile(BaseFile("2025"));
    const std::string targetBefore = DumpBaseFile(BaseFile("2026"));
    // An existing target is refused and not overwritten, and this has its own outcome, apart from
    // Failed.
    EXPECT_EQ(CreateNextYearBaseFile(BaseFile("2026"), BaseFile("2025")), NextYearBaseOutcome::AlreadyThere);
    EXPECT_EQ(DumpBaseFile(BaseFile("2025")), sourceBefore);
    EXPECT_EQ(DumpBaseFile(BaseFile("2026")), targetBefore);

    EXPECT_EQ(CreateNextYearBaseFile(BaseFile("2028"), BaseFile("2027")), NextYearBaseOutcome::SourceMissing);
    // Opening a base that does not exist normally creates an empty file, so the missing source has
    // to be noticed before it is opened.
    EXPECT_FALSE(wxFileName::FileExists(BaseFile("2027")));
    EXPECT_FALSE(wxFileName::FileExists(BaseFile("2028")));
}

// A creation stopped after its rename: the next start takes the carried rows out of the source,
// once, and leaves rows the source gained since.
TEST_F(NextYearBaseTest, TheNextStartFinishesACreationStoppedAfterItsRename)
{
    FillSource("2025", "2026");
    // A failure there removes the new base: the file is taken as it stood renamed, as a kill leaves it.
    TempFolder keep;
    // Kept in another folder, out of reach of the cleanup that follows the failure.
    const wxString renamed = keep.File("renamed.db");
    {
        const wxString hold = folder->Path() + "hold.db";
        ASSERT_EQ(CreateNextYearBaseFile(hold, BaseFile("2025"), [&](const char* step) {
                      if (wxString(step) == "source pending rows") {
                          // A failed ASSERT leaves just this callback, without the throw. The
                          // creation would then succeed, and the outer ASSERT would stop the test.
                          ASSERT_TRUE(wxCopyFile(hold, renamed));
                          // A plain runtime_error, not a database exception: it too must end as
                          // Failed.
                          throw std::runtime_error("stopped");
                      }
                  }),
                  NextYearBaseOutcome::Failed);
    }
    // The folder is now in the half-done state: rows 16 and 17 are in the new base and still in
    // the source.
    ASSERT_TRUE(wxCopyFile(renamed, BaseFile("2026")));
    {
        wxSQLite3Database source;
        source.Open(BaseFile("2025"));
        // Row 18 arrives after the copy and is not in the new base. Emptying the source's pending
        // table would lose it, so the finish may remove the carried rows only.
        Insert(source, Row(18, "Courant", "2026-04-01", "D", 700, "", "Garage"), "MouvementsEnAttente");
    }
    {
        // A source another program holds: the start stops, says which bases, and changes nothing.
        const std::string sourceBefore = DumpBaseFile(BaseFile("2025"));
        const std::string targetBefore = DumpBaseFile(BaseFile("2026"));
        wxSQLite3Database holder;
        holder.Open(BaseFile("2025"));
        // An exclusive lock keeps other connections from changing the source, so the finish cannot
        // delete there.
        holder.Begin(WXSQLITE_TRANSACTION_EXCLUSIVE);
        wxString failure;
        EXPECT_FALSE(FinishYearTurns(folder->Path(), "Ravelund", &failure));
        EXPECT_NE(failure.Find(BaseFile("2026")), wxNOT_FOUND) << failure;
        EXPECT_NE(failure.Find(BaseFile("2025")), wxNOT_FOUND) << failure;
        // Released before the dumps, which have to read the same file.
        holder.Rollback();
        holder.Close();
        EXPECT_EQ(DumpBaseFile(BaseFile("2025")), sourceBefore);
        EXPECT_EQ(DumpBaseFile(BaseFile("2026")), targetBefore);
    }
    // The first start finishes the turn; the second finds nothing left to do and must leave the
    // same rows.
    for (int start = 0; start < 2; ++start) {
        wxString failure;
        EXPECT_TRUE(FinishYearTurns(folder->Path(), "Ravelund", &failure)) << failure;
        wxSQLite3Database source, target;
        source.Open(BaseFile("2025"));
        target.Open(BaseFile("2026"));
        // 16 and 17 are gone from the source, and 18, which exists nowhere else, is still there.
        EXPECT_EQ(Column(source, "SELECT Ordinal FROM MouvementsEnAttente"), std::vector<wxString>{"18"});
        EXPECT_EQ(Column(target, "SELECT Ordinal FROM MouvementsEnAttente ORDER BY Ordinal"),
                  (std::vector<wxString>{"16", "17"}));
        // This working table must not stay in the new base once the turn is finished.
        EXPECT_FALSE(target.TableExists("YearTurnCarried"));
    }
}

TEST_F(NextYearBaseTest, TheNextStartRemovesOnlyTheHiddenCopiesOfAStoppedCreation)
{
    MakeBase("2025");
    // The names to remove are a dot, the base's name, an exercise of one or two years, a hyphen
    // and six letters or digits, with -journal allowed after them.
    const std::vector<wxString> leftovers = {".Ravelund2026-a1B2c3", ".Ravelund2026-a1B2c3-journal",
                                             ".Ravelund2025-2026-Zz9Yy8"};
    // Names that miss the pattern by one part: too short an ending, an added .db, another base's
    // name, no leading dot, no year. The last is an unrelated file. Removing one of these could
    // destroy a user's file.
    const std::vector<wxString> kept = {".Ravelund2026-abc",  ".Ravelund2026-a1B2c3.db", ".Other2026-a1B2c3",
                                        "Ravelund2026-a1B2c3", ".Ravelundxx-a1B2c3",      "notes.txt"};
    // The temporary wxFile closes at the end of the statement, so no file is held open when the
    // cleanup runs.
    for (const wxString& name : leftovers)
        wxFile().Create(folder->Path() + name);
    for (const wxString& name : kept)
        wxFile().Create(folder->Path() + name);
    EXPECT_TRUE(FinishYearTurns(folder->Path(), "Ravelund"));
    for (const wxString& name : leftovers)
        EXPECT_FALSE(wxFileName::FileExists(folder->Path() + name)) << name;
    for (const wxString& name : kept)
        EXPECT_TRUE(wxFileName::FileExists(folder->Path() + name)) << name;
    EXPECT_TRUE(BaseIsSound(BaseFile("2025")));
}

TEST_F(NextYearBaseTest, AReadOnlyFolderIsNamedWithItsCause)
{
    FillSource("2025", "2026");
    const std::vector<wxString> filesBefore = FolderFiles();
    const std::string sourceBefore = DumpBaseFile(BaseFile("2025"));
    // Set after the source is filled and the state recorded, since making the bases needs a
    // writable folder.
    ReadOnlyFile readOnly(folder->Path());
    // Where the protection has no effect the creation could succeed, so the test is skipped and
    // not failed.
    if (!readOnly.Effective())
        GTEST_SKIP() << "this file system lets the process write a read-only folder";
    wxString failure;
    // The empty braces mean no step callback; the failure text is the argument after it.
    EXPECT_EQ(CreateNextYearBaseFile(BaseFile("2026"), BaseFile("2025"), {}, &failure), NextYearBaseOutcome::Failed);
    EXPECT_NE(failure.Find(BaseFile("2026")), wxNOT_FOUND) << failure;
    // The system's words: permission bits refuse, the immutable flag forbids.
    EXPECT_TRUE(failure.Find(strerror(EACCES)) != wxNOT_FOUND || failure.Find(strerror(EPERM)) != wxNOT_FOUND)
        << failure;
    EXPECT_EQ(FolderFiles(), filesBefore);
    EXPECT_EQ(DumpBaseFile(BaseFile("2025")), sourceBefore);
}

// The notice says what the turn did to the opening balances, and nothing it did not do.
TEST(NextYearBaseReport, WordsMatchWhatTheTurnDid)
{
    const wxString cleared = "The initial balances of checking accounts in 2026 were set to 0.";
    const wxString kept = "The other accounts keep in 2026 the initial balances they had in 2025.";
    // Counts given to the notice and the sentences they must produce. The counts vary apart from
    // each other, and a count of zero must drop its sentence altogether.
    const struct {
        int cleared, kept, ported;
        bool saysCleared, saysKept;
        const char* pending; // nullptr: no word of pending transactions when none was carried
    } cases[] = {
        {2, 1, 3, true, true, "Pending transactions (generated through the 'Repeat' mechanism) ported to the new base: 3."},
        {1, 0, 0, true, false, nullptr},
        {0, 3, 1, false, true, "Pending transactions (generated through the 'Repeat' mechanism) ported to the new base: 1."},
        {0, 0, 0, false, false, nullptr}};
    for (const auto& c : cases) {
        YearTurnNotice notice;
        notice.newText = "2026";
        notice.sourceText = "2025";
        notice.clearedAccounts = c.cleared;
        notice.keptAccounts = c.kept;
        notice.portedPending = c.ported;
        const wxString report = NextYearBaseReport(notice);
        SCOPED_TRACE(report.utf8_string());
        EXPECT_TRUE(report.StartsWith("A new base - Ravelund2026.db - was created\nwith the same accounts"));
        // These signs and the $$ below have no place in the text shown to the user.
        EXPECT_EQ(report.Freq('*'), 0u);
        EXPECT_EQ(report.Freq('%'), 0u);
        EXPECT_EQ(report.Find("$$"), wxNOT_FOUND);
        if (c.pending)
            EXPECT_NE(report.Find(c.pending), wxNOT_FOUND);
        else
            EXPECT_EQ(report.Find("ported"), wxNOT_FOUND);
        // Comparing presence with the flag checks both ways: a missing sentence fails, and so does
        // one too many.
        EXPECT_EQ(report.Find(cleared) != wxNOT_FOUND, c.saysCleared);
        EXPECT_EQ(report.Find(kept) != wxNOT_FOUND, c.saysKept);
        // Never that every account was set to 0.
        EXPECT_EQ(report.Find("initial balances of accounts"), wxNOT_FOUND);
        EXPECT_TRUE(report.EndsWith("initial balances of 2026 to the closing balances of 2025 when all the "
                                    "transactions of 2025 are reconciled."));
    }
}

TEST(ExerciseTexts, ShiftAndFirstDay)
{
    struct Case {
        const char* text;
        int years;
        const char* shifted;
    };
    // With 2025-2026 and +1 both years move, giving 2026-2027. Other shapes give an empty text:
    // +202 has four characters and would pass as a number, so the digits have to be checked one by
    // one, and a slash is not accepted for the hyphen.
    for (const Case& c : {Case{"2026", -1, "2025"}, Case{"2025", 1, "2026"}, Case{"2025-2026", 1, "2026-2027"},
                          Case{"2025-2026", -1, "2024-2025"}, Case{"", 1, ""}, Case{"20x5", 1, ""},
                          Case{"+202", 1, ""}, Case{"2025-20x6", 1, ""}, Case{"2025/2026", 1, ""}})
        EXPECT_EQ(ShiftedExerciseText(c.text, c.years), c.shifted) << c.text;
    // The second argument is the starting month, padded to two digits, and the year is the first
    // of the pair: 2025-2026 with 4 gives 2025-04-01.
    EXPECT_EQ(ExerciseFirstDay("2025-2026", 4), "2025-04-01");
    EXPECT_EQ(ExerciseFirstDay("2026", 1), "2026-01-01");
    // A name of another shape gives no half-made date to store.
    EXPECT_EQ(ExerciseFirstDay("20x5", 1), "");
    EXPECT_EQ(ExerciseFirstDay("", 1), "");
}

} // namespace
