// Posting of due pending transactions on fixture bases (general base, this exercise's and the
// next exercise's annual base), and the moves of a changed cut-off.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <wx/filefn.h>

#include "store/annual_schema.h"
#include "store/data_folder.h"
#include "store/general_base.h"
#include "store/movement_rows.h"
#include "store/text_dates.h"
#include "store/pending_posting.h"
#include "store_test_support.h"
#include "support/base_dump.h"

namespace {

DisplayCutoff Day(int year, int month, int day)
{
    return DisplayCutoff::ThroughDay({year, month, day});
}

// Takes in the whole month: Month(2026, 5) includes 31 May and leaves out 1 June.
DisplayCutoff Month(int year, int month)
{
    return DisplayCutoff::ThroughMonth(year, month);
}

// Gives the first column of each row as text. Queries that need several columns join them with ||,
// where a single NULL makes the whole text NULL; that is why the row picture below puts each
// column through quote().
std::vector<wxString> Column(wxSQLite3Database& base, const wxString& sql)
{
    std::vector<wxString> texts;
    wxSQLite3ResultSet rows = base.ExecuteQuery(sql);
    while (rows.NextRow())
        texts.push_back(rows.GetAsString(0));
    return texts;
}

// Every column but the Ordinal, each value quoted so that types show, in Ordinal order.
const char* const kPendingRowPicture =
    "SELECT quote(Compte)||quote(DateComptabilisation)||quote(DateOperation)||quote(Instrument)||"
    "quote(Tier)||quote(DebitCredit)||quote(Montant)||quote(Categorie)||quote(Rapprochement)||quote(Note)||"
    "quote(Nature)||quote(NumGrandLivre)||quote(NoteDetail) FROM ";

// The general base, which holds the counter, and this exercise's base stay open during a test. The
// next exercise's base is only a path, because posting opens it by itself and a test may want it
// absent.
class PendingPostingTest : public ::testing::Test {
protected:
    // An exercise of the folder: calendar (1, 12) or fiscal (start month, end month).
    // Each call starts over in a fresh folder, so that a table of cases can run in one test.
    void MakeBases(int year, int month, int startMonth, int endMonth, bool withNextBase)
    {
        // The bases are closed before the assignment below destroys the folder object of the
        // previous case, and so that they can be opened on the new files.
        if (general.IsOpen())
            general.Close();
        if (annual.IsOpen())
            annual.Close();
        folder = std::make_unique<TempFolder>();
        // A failed ASSERT ends only this helper; the calling test would run on with bases that are
        // not ready.
        ASSERT_TRUE(OpenOrCreateGeneralBase(general, folder->Path(), "Ravelund").ok);
        // The year and month name a month inside the exercise, not its start: 2026 and 3 with an
        // exercise from April to March give 2025-2026, and 2026-2027 as the next one.
        exercise = ComputeExercise(year, month, startMonth, endMonth, folder->Path() + "Ravelund");
        // Set even when no such base is made, so that a test can check that posting did not create
        // the file.
        nextFile = folder->Path() + "Ravelund" + exercise.nextYearText + ".db";
        ASSERT_TRUE(CreateAnnualBase(exercise.exerciseFile));
        if (withNextBase) {
            ASSERT_TRUE(CreateAnnualBase(nextFile));
        }
        annual.Open(exercise.exerciseFile);
        // New numbers start at 101, away from the single-digit Ordinals of the pending rows, so a
        // row that kept its old number is noticed.
        SetCounter(100);
    }

    void SetCounter(long long value)
    {
        wxSQLite3Statement update = general.PrepareStatement("UPDATE Ordinals SET Ordinal = ?");
        update.Bind(1, wxLongLong(value));
        update.ExecuteUpdate();
    }

    long long Counter() { return general.ExecuteScalar("SELECT Ordinal FROM Ordinals"); }

    // The amount and the note are made from the Ordinal: row 6 gets 60 and "note 6". A row can
    // thus be recognised after posting has given it another number.
    void AddPending(int ordinal, const wxString& date, const wxString& nature = "", const wxString& ledger = "0",
                    const wxString& noteDetail = "")
    {
        MovementRow row;
        row.Ordinal = wxString::Format("%d", ordinal);
        row.Compte = "Courant";
        row.DateOperation = ReadStoredDate(date).value();
        row.DateComptabilisation = row.DateOperation;
        row.Instrument = "Direct debit";
        row.Tier = "Garage";
        row.DebitCredit = "D";
        row.Montant = Money(ordinal * 10);
        row.Categorie = "Car:Fuel";
        row.Note = wxString::Format("note %d", ordinal);
        row.Nature = nature;
        row.NumGrandLivre = ledger;
        row.NoteDetail = noteDetail;
        ExecuteMovementInsert(annual, BuildMouvementInsert("MouvementsEnAttente", row));
    }

    PendingPosting Post(const DisplayCutoff& cutoff)
    {
        return PostDuePendingTransactions(annual, general, cutoff, nextFile, exercise);
    }

    std::vector<wxString> NextBaseColumn(const wxString& sql)
    {
        wxSQLite3Database next;
        // The flags leave out creation, so reading a next base that does not exist fails instead
        // of leaving an empty file behind.
        next.Open(nextFile, wxEmptyString, WXSQLITE_OPEN_READWRITE);
        return Column(next, sql);
    }

    // Declared before the databases, hence destroyed after them: their connections are closed by
    // the time the folder object goes.
    std::unique_ptr<TempFolder> folder;
    wxSQLite3Database general;
    wxSQLite3Database annual;
    ExerciseTexts exercise;
    wxString nextFile;
};

TEST_F(PendingPostingTest, DueRowsUpToAndIncludingTheCutoff)
{
    struct Case {
        DisplayCutoff cutoff;
        std::vector<wxString> posted;  // dates in Mouvements
        std::vector<wxString> pending; // dates left in MouvementsEnAttente
    };
    // The day and the month bound both include their last day. None() posts every row, while
    // NotKnown() posts none, so the two must not be confused although neither names a date.
    const Case cases[] = {
        {Day(2026, 5, 15), {"2026-04-30", "2026-05-15"}, {"2026-05-16", "2026-05-31", "2026-06-01"}},
        {Month(2026, 5), {"2026-04-30", "2026-05-15", "2026-05-16", "2026-05-31"}, {"2026-06-01"}},
        {DisplayCutoff::None(), {"2026-04-30", "2026-05-15", "2026-05-16", "2026-05-31", "2026-06-01"}, {}},
        {Day(2026, 4, 29), {}, {"2026-04-30", "2026-05-15", "2026-05-16", "2026-05-31", "2026-06-01"}},
        {DisplayCutoff::NotKnown(), {}, {"2026-04-30", "2026-05-15", "2026-05-16", "2026-05-31", "2026-06-01"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CutoffBound(c.cutoff).utf8_string());
        MakeBases(2026, 5, 1, 12, false);
        // Out of date order, to show that rows are taken in Ordinal order.
        AddPending(5, "2026-05-31");
        // In Ordinal order the dates go 31 May, 15 May, 1 June, 30 April, 16 May.
        AddPending(6, "2026-05-15");
        AddPending(7, "2026-06-01");
        AddPending(8, "2026-04-30");
        AddPending(9, "2026-05-16");

        const PendingPosting posting = Post(c.cutoff);
        EXPECT_TRUE(posting.ok);
        EXPECT_EQ(posting.postedHere, static_cast<int>(c.posted.size()));
        EXPECT_EQ(posting.postedToNextBase, 0);
        // Sorted by date to match the lists in the cases; the Ordinals follow the order of
        // insertion and are checked apart below.
        EXPECT_EQ(Column(annual, "SELECT DateOperation FROM Mouvements ORDER BY DateOperation"), c.posted);
        EXPECT_EQ(Column(annual, "SELECT DateOperation FROM MouvementsEnAttente ORDER BY DateOperation"),
                  c.pending);
        // New numbers from the counter, handed out in the pending rows' Ordinal order.
        EXPECT_EQ(Counter(), 100 + static_cast<long long>(c.posted.size()));
        // With two rows posted the numbers are 101 and 102 and the counter stands at 102: numbers
        // are drawn for the posted rows only, without gaps.
        std::vector<wxString> expectedOrdinals;
        for (size_t i = 0; i < c.posted.size(); ++i)
            expectedOrdinals.push_back(wxString::Format("%d", 101 + static_cast<int>(i)));
        EXPECT_EQ(Column(annual, "SELECT Ordinal FROM Mouvements ORDER BY Ordinal"), expectedOrdinals);
        EXPECT_FALSE(wxFileExists(nextFile)); // a missing next base is never created
    }
}

TEST_F(PendingPostingTest, NothingDueChangesNothing)
{
    MakeBases(2026, 5, 1, 12, true);
    AddPending(5, "2026-06-01");
    const std::string annualBefore = DumpBase(annual);
    // The general base is compared too, since a run with nothing due must not draw numbers from
    // the counter.
    const std::string generalBefore = DumpBase(general);
    const PendingPosting posting = Post(Day(2026, 5, 20));
    EXPECT_TRUE(posting.ok);
    EXPECT_EQ(posting.postedHere + posting.postedToNextBase, 0);
    EXPECT_EQ(DumpBase(annual), annualBefore);
    EXPECT_EQ(DumpBase(general), generalBefore);
}

TEST_F(PendingPostingTest, RowOfTheNextCalendarExerciseGoesToItsBase)
{
    MakeBases(2026, 12, 1, 12, true);
    AddPending(5, "2026-12-31");
    AddPending(6, "2027-01-02");
    AddPending(7, "2027-01-09");
    // The cut-off lies in the next exercise, so one run has rows for both bases: row 5 stays in
    // this exercise, row 6 goes to the next, and row 7 is dated after the cut-off and waits.
    const PendingPosting posting = Post(Day(2027, 1, 4));
    ASSERT_TRUE(posting.ok);
    EXPECT_EQ(posting.postedHere, 1);
    EXPECT_EQ(posting.postedToNextBase, 1);
    EXPECT_EQ(Column(annual, "SELECT Ordinal || ' ' || DateOperation FROM Mouvements"),
              (std::vector<wxString>{"101 2026-12-31"}));
    // Both bases draw from the one counter, 101 here and 102 there, so no number occurs in two
    // exercises. The note shows that this is the former row 6.
    EXPECT_EQ(NextBaseColumn("SELECT Ordinal || ' ' || DateOperation || ' ' || Note FROM Mouvements"),
              (std::vector<wxString>{"102 2027-01-02 note 6"}));
    EXPECT_EQ(Column(annual, "SELECT Ordinal FROM MouvementsEnAttente"), (std::vector<wxString>{"7"}));
}

// No base holds a row its exercise does not: without the next exercise's base, its due rows wait.
TEST_F(PendingPostingTest, WithoutTheNextBaseRowsOfTheNextExerciseWait)
{
    MakeBases(2026, 12, 1, 12, false);
    AddPending(5, "2026-12-31");
    AddPending(6, "2027-01-02");
    const PendingPosting posting = Post(Day(2027, 1, 4));
    // A row that waits for its base is not a failure: the run succeeds and row 6 keeps its old
    // number in the pending table.
    ASSERT_TRUE(posting.ok);
    EXPECT_EQ(posting.postedHere, 1);
    EXPECT_EQ(Column(annual, "SELECT DateOperation FROM Mouvements ORDER BY Ordinal"),
              (std::vector<wxString>{"2026-12-31"}));
    EXPECT_EQ(Column(annual, "SELECT Ordinal FROM MouvementsEnAttente"), (std::vector<wxString>{"6"}));
    EXPECT_FALSE(wxFileExists(nextFile));
}

TEST_F(PendingPostingTest, FiscalExerciseRoutesByExerciseNotByCalendarYear)
{
    // April to March: today 2026-03-28 lies in 2025-2026.
    MakeBases(2026, 3, 4, 3, true);
    ASSERT_EQ(exercise.yearText, "2025-2026");
    ASSERT_TRUE(nextFile.EndsWith("Ravelund2026-2027.db"));
    AddPending(5, "2025-12-15"); // calendar year 2025, this exercise
    AddPending(6, "2026-03-31"); // calendar year 2026, this exercise
    AddPending(7, "2026-04-01"); // next exercise
    AddPending(8, "2026-04-02"); // next exercise, on the cut-off
    const PendingPosting posting = Post(Day(2026, 4, 2));
    ASSERT_TRUE(posting.ok);
    // A choice by calendar year would separate these two rows, although both lie between April
    // 2025 and March 2026.
    EXPECT_EQ(Column(annual, "SELECT DateOperation FROM Mouvements ORDER BY Ordinal"),
              (std::vector<wxString>{"2025-12-15", "2026-03-31"}));
    EXPECT_EQ(NextBaseColumn("SELECT DateOperation FROM Mouvements ORDER BY Ordinal"),
              (std::vector<wxString>{"2026-04-01", "2026-04-02"}));
    EXPECT_TRUE(Column(annual, "SELECT Ordinal FROM MouvementsEnAttente").empty());
    EXPECT_EQ(Counter(), 104);
}

TEST_F(PendingPostingTest, PostedRowsKeepEveryColumnButTheirNumber)
{
    MakeBases(2026, 12, 1, 12, true);
    // A composite: its summary row and its lines, in this exercise and in the next one.
    AddPending(5, "2026-12-20", "Global", "0", "");
    AddPending(6, "2026-12-20", "Detail", "411", "line one");
    AddPending(7, "2026-12-20", "Multi", "", "line two");
    AddPending(8, "2027-01-02", "Global", "0", "");
    AddPending(9, "2027-01-02", "Detail", "512", "next line");
    // NULL and an empty text must stay different on the way. quote() writes them as NULL and '',
    // so a posting that turned one into the other would fail the comparison.
    annual.ExecuteUpdate("UPDATE MouvementsEnAttente SET NoteDetail = NULL WHERE Ordinal = 5");
    // Both pictures are taken before posting, which deletes the pending rows. They are split at
    // row 7, the last one of this exercise.
    const std::vector<wxString> here = Column(annual, wxString(kPendingRowPicture) +
                                                          "MouvementsEnAttente WHERE Ordinal <= 7 ORDER BY Ordinal");
    const std::vector<wxString> there = Column(annual, wxString(kPendingRowPicture) +
                                                           "MouvementsEnAttente WHERE Ordinal > 7 ORDER BY Ordinal");
    ASSERT_TRUE(Post(Day(2027, 1, 5)).ok);
    EXPECT_EQ(Column(annual, wxString(kPendingRowPicture) + "Mouvements ORDER BY Ordinal"), here);
    EXPECT_EQ(NextBaseColumn(wxString(kPendingRowPicture) + "Mouvements ORDER BY Ordinal"), there);
    // The summary row still comes before its lines, because the new numbers follow the old order.
    EXPECT_EQ(Column(annual, "SELECT Nature FROM Mouvements ORDER BY Ordinal"),
              (std::vector<wxString>{"Global", "Detail", "Multi"}));
}

TEST_F(PendingPostingTest, FailureOnTheLastRowLeavesBothBasesUnchanged)
{
    struct Case {
        const char* name;
        bool triggerInNextBase; // else in this base
    };
    for (const Case c : {Case{"next base refuses", true}, Case{"this base refuses", false}}) {
        SCOPED_TRACE(c.name);
        MakeBases(2026, 12, 1, 12, true);
        // Two rows for each base; the last row of the run goes to the base that refuses it.
        AddPending(5, "2026-12-30");
        AddPending(6, "2027-01-02");
        // When the next base refuses, rows 5 to 8 go here, next, here, next; otherwise they go
        // here, next, next, here. Either way both bases have taken rows before row 8 is refused,
        // so there is something to undo in each.
        AddPending(7, c.triggerInNextBase ? "2026-12-31" : "2027-01-03");
        AddPending(8, c.triggerInNextBase ? "2027-01-03" : "2026-12-31");
        // AddPending gives row 8 the note the trigger looks for. RAISE(ABORT) undoes only the
        // failing statement and leaves the transaction open, so the earlier rows disappear only if
        // the posting itself rolls back.
        const std::string trigger = "CREATE TRIGGER refuse BEFORE INSERT ON Mouvements WHEN NEW.Note = 'note 8' "
                                    "BEGIN SELECT RAISE(ABORT, 'refused'); END";
        if (c.triggerInNextBase) {
            wxSQLite3Database next;
            next.Open(nextFile);
            next.ExecuteUpdate(trigger.c_str());
            next.Close();
        } else {
            annual.ExecuteUpdate(trigger.c_str());
        }
        // Dumped by path, after the trigger is in place, so that the trigger is not taken for a
        // change made by the posting.
        const std::string annualBefore = DumpBaseFile(exercise.exerciseFile);
        const std::string nextBefore = DumpBaseFile(nextFile);

        const PendingPosting posting = Post(Day(2027, 1, 5));
        EXPECT_FALSE(posting.ok);
        // A general sentence for the kind of error comes first, then the text raised by the
        // trigger.
        EXPECT_EQ(posting.failure, "The change breaks a rule of the base.\nrefused");
        EXPECT_EQ(DumpBaseFile(exercise.exerciseFile), annualBefore);
        EXPECT_EQ(DumpBaseFile(nextFile), nextBefore);

        // Nothing is left open or attached: once the fault is gone, the next run posts everything.
        if (c.triggerInNextBase) {
            wxSQLite3Database next;
            next.Open(nextFile);
            next.ExecuteUpdate("DROP TRIGGER refuse");
            next.Close();
        } else {
            annual.ExecuteUpdate("DROP TRIGGER refuse");
        }
        const PendingPosting again = Post(Day(2027, 1, 5));
        EXPECT_TRUE(again.ok);
        // In both cases two of the four rows are dated in December and two in January, so the
        // counts are the same.
        EXPECT_EQ(again.postedHere, 2);
        EXPECT_EQ(again.postedToNextBase, 2);
        EXPECT_EQ(NextBaseColumn("SELECT count(*) FROM Mouvements"), (std::vector<wxString>{"2"}));
    }
}

TEST_F(PendingPostingTest, NoNumbersNoPosting)
{
    MakeBases(2026, 5, 1, 12, true);
    AddPending(5, "2026-05-01");
    // Without its table the counter can neither be read nor raised, so the run has to stop before
    // it moves a row.
    general.ExecuteUpdate("DROP TABLE Ordinals");
    const std::string before = DumpBase(annual);
    const PendingPosting posting = Post(Day(2026, 5, 20));
    EXPECT_FALSE(posting.ok);
    // Only the end is compared, since other text may come before SQLite's own message.
    EXPECT_TRUE(posting.failure.EndsWith("no such table: Ordinals")) << posting.failure;
    EXPECT_EQ(DumpBase(annual), before);
}

// Works on a single annual base with no general base: a changed cut-off moves rows between the two
// tables under the numbers they already have, so no counter is needed.
class CutoffTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CreateAnnualBase(folder.File("Ravelund2026.db")));
        base.Open(folder.File("Ravelund2026.db"));
        int ordinal = 10;
        // The rows get the numbers 10 to 14. The first two go to Mouvements and the other three to
        // MouvementsEnAttente, the state that a cut-off of 15 May 2026 leaves.
        for (const char* date : {"2026-05-01", "2026-05-15", "2026-05-16", "2026-05-30", "2026-06-02"}) {
            MovementRow row;
            row.Ordinal = wxString::Format("%d", ordinal++);
            row.Compte = "Courant";
            row.DateOperation = ReadStoredDate(date).value();
            row.DateComptabilisation = row.DateOperation;
            row.Montant = Money(500);
            // The number was raised a few lines above, so the test is on the next one: rows 10, 12
            // and 14 become Detail, and 11 and 13 have no nature.
            row.Nature = ordinal % 2 ? "Detail" : "";
            row.NumGrandLivre = "3";
            row.NoteDetail = "kept";
            // Comparing texts gives the order of dates because year, month and day have fixed
            // widths, from largest to smallest.
            const bool pending = wxString(date) > "2026-05-15";
            ExecuteMovementInsert(base, BuildMouvementInsert(pending ? "MouvementsEnAttente" : "Mouvements", row));
        }
    }

    std::vector<wxString> Ordinals(const char* table)
    {
        return Column(base, wxString("SELECT Ordinal FROM ") + table + " ORDER BY Ordinal");
    }

    // Comes before `base`, so the connection is closed before the folder object is destroyed.
    TempFolder folder;
    wxSQLite3Database base;
    // Filled by ChangeCutoffDate: `ordinals` with the numbers of the moved rows, `failure` with
    // the text to show when a move fails.
    wxArrayString ordinals;
    wxString failure;
};

TEST_F(CutoffTest, LaterCutoffPostsPendingRowsWithTheirNumbers)
{
    EXPECT_TRUE(ChangeCutoffDate(base, Day(2026, 5, 15), Day(2026, 5, 30), true, ordinals, failure));
    // Row 13 is dated 30 May, on the new cut-off, and is posted; row 14 of 2 June stays pending.
    EXPECT_EQ(std::vector<wxString>(ordinals.begin(), ordinals.end()), (std::vector<wxString>{"12", "13"}));
    EXPECT_EQ(Ordinals("Mouvements"), (std::vector<wxString>{"10", "11", "12", "13"}));
    EXPECT_EQ(Ordinals("MouvementsEnAttente"), (std::vector<wxString>{"14"}));
}

// A later cut-off past the base's exercise posts nothing dated after its last day.
TEST_F(CutoffTest, LaterCutoffStopsAtTheExercisesEnd)
{
    // The cut-off of 5 June would take in row 14, dated 2 June, but the last argument limits the
    // move to 31 May.
    EXPECT_TRUE(ChangeCutoffDate(base, Day(2026, 5, 15), Day(2026, 6, 5), true, ordinals, failure, CivilDate{2026, 5, 31}));
    EXPECT_EQ(Ordinals("Mouvements"), (std::vector<wxString>{"10", "11", "12", "13"}));
    EXPECT_EQ(Ordinals("MouvementsEnAttente"), (std::vector<wxString>{"14"}));
}

TEST_F(CutoffTest, BackAndForthRestoresTheSameTables)
{
    const std::string before = DumpBase(base);
    EXPECT_TRUE(ChangeCutoffDate(base, Day(2026, 5, 15), Day(2026, 5, 30), true, ordinals, failure));
    // Makes sure that the first move did something, since a round trip of two idle calls would
    // restore the tables as well.
    EXPECT_NE(DumpBase(base), before);
    EXPECT_TRUE(ChangeCutoffDate(base, Day(2026, 5, 30), Day(2026, 5, 15), true, ordinals, failure));
    // The list holds the rows of this move only; numbers added to those of the first call would
    // give four entries.
    EXPECT_EQ(std::vector<wxString>(ordinals.begin(), ordinals.end()), (std::vector<wxString>{"12", "13"}));
    EXPECT_EQ(DumpBase(base), before);
    // And through the month-end bound and no cut-off at all.
    EXPECT_TRUE(ChangeCutoffDate(base, Day(2026, 5, 15), DisplayCutoff::None(), true, ordinals, failure));
    EXPECT_TRUE(Ordinals("MouvementsEnAttente").empty());
    // Coming back from no cut-off to the end of May takes only row 14 out of Mouvements. Rows 12
    // and 13 follow when the bound returns to 15 May.
    EXPECT_TRUE(ChangeCutoffDate(base, DisplayCutoff::None(), Month(2026, 5), true, ordinals, failure));
    EXPECT_EQ(Ordinals("MouvementsEnAttente"), (std::vector<wxString>{"14"}));
    EXPECT_TRUE(ChangeCutoffDate(base, Month(2026, 5), Day(2026, 5, 15), true, ordinals, failure));
    EXPECT_EQ(DumpBase(base), before);
}

TEST_F(CutoffTest, EarlierCutoffMovesNothingWithoutCheckingAccounts)
{
    const std::string before = DumpBase(base);
    ordinals.push_back("stale");
    // Row 11, dated 15 May, lies after the new cut-off and would go back to pending if the flag
    // were true. With false the call still reports success, and the entry put in the list
    // beforehand is cleared.
    EXPECT_TRUE(ChangeCutoffDate(base, DisplayCutoff::None(), Day(2026, 5, 1), false, ordinals, failure));
    EXPECT_TRUE(ordinals.empty());
    EXPECT_EQ(DumpBase(base), before);
}

TEST_F(CutoffTest, FailedMoveChangesNothingAndIsReported)
{
    // Going back to 1 April sends rows 10 and 11 to the pending table. The trigger refuses only
    // 11, so if 10 has already crossed, it has to be brought back.
    base.ExecuteUpdate("CREATE TRIGGER refuse BEFORE INSERT ON MouvementsEnAttente WHEN NEW.Ordinal = 11 "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // Taken after the trigger is created, so that the trigger is part of both dumps.
    const std::string before = DumpBase(base);
    EXPECT_FALSE(ChangeCutoffDate(base, Day(2026, 5, 15), Day(2026, 4, 1), true, ordinals, failure));
    EXPECT_TRUE(failure.StartsWith("Move from 'MouvementsEnAttente' to 'Mouvements' failed\n\n")) << failure;
    EXPECT_TRUE(failure.Contains("refused")) << failure;
    EXPECT_EQ(DumpBase(base), before);
    // Rows that cannot even be read: told the same way, with the reason.
    base.ExecuteUpdate("DROP TABLE MouvementsEnAttente");
    // Here the table to read from is gone, so the call fails before there is any row to move.
    EXPECT_FALSE(ChangeCutoffDate(base, Day(2026, 5, 15), Day(2026, 5, 30), true, ordinals, failure));
    EXPECT_TRUE(failure.StartsWith("Move from 'MouvementsEnAttente' to 'Mouvements' failed\n\n")) << failure;
    EXPECT_TRUE(failure.Contains("no such table: MouvementsEnAttente")) << failure;
}

// A cut-off not known (no exercise shown yet) would send every posted row to pending: it moves
// nothing and tells no failure.
TEST_F(CutoffTest, ACutoffNotKnownMovesNothing)
{
    const std::string before = DumpBase(base);
    // The call returns false although nothing went wrong, so a caller can tell this from a failed
    // move only by the empty `failure`.
    EXPECT_FALSE(ChangeCutoffDate(base, Day(2026, 5, 15), DisplayCutoff::NotKnown(), true, ordinals, failure));
    EXPECT_TRUE(failure.empty());
    EXPECT_TRUE(ordinals.empty());
    EXPECT_EQ(DumpBase(base), before);
}

} // namespace

