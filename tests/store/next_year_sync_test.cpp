// Bringing the next exercise's base up to date: what is copied, what moves, and a failure at each
// step changing neither base.
#include <gtest/gtest.h>

#include <wx/filename.h>

#include "store/next_year_sync.h"
#include "year_fixture.h"

namespace {

// Every column but the Ordinal, so that a moved row can be compared with what it was.
const char* const kRowPicture =
    "SELECT quote(Compte)||quote(DateComptabilisation)||quote(DateOperation)||quote(Instrument)||quote(Tier)||"
    "quote(DebitCredit)||quote(Montant)||quote(Categorie)||quote(Rapprochement)||quote(Note)||quote(Nature)||"
    "quote(NumGrandLivre)||quote(NoteDetail) FROM ";

// After MakeBases the source stays open on `base`, while the target is kept as a path and opened
// only for a short read or change. Update() passes on exactly that pair: an open connection for
// the old exercise and a file name for the new one.
class NextYearSyncTest : public YearFolderTest {
protected:
    // Source sourceText with two accounts, target targetText made from it, then the source grows.
    void MakeBases(const wxString& sourceText, const wxString& targetText, const wxString& firstDay)
    {
        source = BaseFile(sourceText);
        target = BaseFile(targetText);
        first = firstDay;
        // The parameter hides the member of the same name, so the member has to be reached through
        // this.
        this->targetText = targetText;
        MakeBase(sourceText);
        base.Open(source);
        // Both accounts exist before the target is made, so they are in both bases. Their opening
        // balances are not zero, which lets a test see that the 0 in the target was not taken from
        // here.
        AddAccount(base, "Courant", "Checking", "120000");
        AddAccount(base, "Livret", "Savings", "300000");
        base.Close();
        // A failed ASSERT leaves only this helper, not the test that called it: the test would go
        // on with `base` closed.
        ASSERT_EQ(CreateNextYearBaseFile(target, source), NextYearBaseOutcome::Created);
        base.Open(source);
        // Numbers handed out from here start at 101, clear of the Ordinals 21 to 41 that the tests
        // give their own rows.
        general.ExecuteUpdate("UPDATE Ordinals SET Ordinal = 100");
    }

    // What the user adds to the old base after the creation.
    void GrowSource()
    {
        Run(base, "INSERT INTO Instruments (Instrument, Sens, Display, Checking, Loan) VALUES ('Repayment','D','Y','N','Y')");
        Run(base, "INSERT INTO Categories (Categorie) VALUES ('Travel')");
        // The card number is filled so that its absence from the target can be seen. The next row
        // has the same name in another case, which a comparison ignoring case would take for a
        // duplicate and drop.
        Run(base, "INSERT INTO Tiers (Tier, InfoDivers, NCarte) VALUES ('Hotel','by the sea','4970')");
        Run(base, "INSERT INTO Tiers (Tier, InfoDivers) VALUES ('hotel','other case')");
        // An opening balance of 999 shows whether the copy resets it: the target is expected to
        // hold 0.
        AddAccount(base, "Nouveau", "Savings", "999");
        Run(base, "UPDATE ComptesCourants SET Modifiable='Y', Matched='N' WHERE Compte='Nouveau'");
        AddAccount(base, "Titres", "Stocks");
        // Banque has a value here and is expected as NULL in the target, so a plain copy of the
        // whole row would fail the test.
        Run(base, "INSERT INTO MouvementsType (Tier, Instrument, Categorie, Banque) VALUES ('Hotel','Check','Travel','B')");
        Run(base, "INSERT INTO CompositeCategories (CompositeCategorie) VALUES ('Holidays')");
        Run(base, "INSERT INTO CompositeTiers (CompositeTier) VALUES ('Shops')");
    }

    NextYearUpdate Update(const StepCheck& check = {})
    {
        // The members are read at the time of the call, so a test can change `target` after
        // MakeBases and have the update aim at another file.
        return UpdateNextYearBase(base, general, target, targetText, first, check);
    }

    std::vector<wxString> Target(const wxString& sql)
    {
        wxSQLite3Database other;
        // A separate connection sees only what the update has committed. Open also creates a file
        // that does not exist, so this helper cannot be used to show that a base is missing.
        other.Open(target);
        return Column(other, sql);
    }

    wxSQLite3Database base;
    wxString source, target, targetText, first;
};

TEST_F(NextYearSyncTest, CopiesMissingReferenceRowsAndMovesRowsOfTheNewExercise)
{
    MakeBases("2025", "2026", "2026-01-01");
    GrowSource();
    Insert(base, Row(21, "Courant", "2025-12-31", "D", 100), "MouvementsEnAttente");
    // Dated on the first day itself: the bound is inclusive, while row 21, one day earlier, must
    // stay.
    Insert(base, Row(22, "Courant", "2026-01-01", "D", 200, "", "Hotel", "Check", "Global"), "MouvementsEnAttente");
    Insert(base, Row(31, "Courant", "2025-12-31", "D", 300, "R1"));
    // The apostrophe would break an insert that pasted values into SQL text, and the mark and
    // nature are filled so that their loss would show in the row picture.
    Insert(base, Row(32, "Courant", "2026-01-05", "C", 400, "r", "O'Neil", "Transfer", "Detail"));
    Insert(base, Row(33, "Livret", "2026-02-01", "D", 500));
    // Dated in the new exercise, yet expected to stay in the source: securities movements are not
    // among the rows moved.
    Run(base, "INSERT INTO MouvementsTitres (Ordinal, Compte, DateOperation) VALUES (41, 'Titres', '2026-01-10')");
    // The pictures are taken before the update, because the rows are gone from the source
    // afterwards.
    const std::vector<wxString> moved = Column(base, wxString(kRowPicture) + "Mouvements WHERE Ordinal IN (32,33) ORDER BY Ordinal");
    const std::vector<wxString> ported = Column(base, wxString(kRowPicture) + "MouvementsEnAttente WHERE Ordinal = 22");

    const NextYearUpdate result = Update();
    EXPECT_TRUE(result.changed);
    EXPECT_TRUE(result.pendingPorted);
    EXPECT_TRUE(result.movementsMoved);
    EXPECT_EQ(result.failedStage, 0);
    EXPECT_EQ(result.report, "Pending transactions for 2026 were moved to the base of 2026");

    EXPECT_EQ(Column(base, "SELECT Ordinal FROM Mouvements ORDER BY Ordinal"), std::vector<wxString>{"31"});
    EXPECT_EQ(Column(base, "SELECT Ordinal FROM MouvementsEnAttente"), std::vector<wxString>{"21"});
    EXPECT_EQ(Column(base, "SELECT Ordinal FROM MouvementsTitres"), std::vector<wxString>{"41"});
    // One block of numbers after the counter, pending row first, then the movements in Ordinal order.
    EXPECT_EQ(Target("SELECT Ordinal FROM MouvementsEnAttente"), std::vector<wxString>{"101"});
    EXPECT_EQ(Target("SELECT Ordinal FROM Mouvements ORDER BY Ordinal"), (std::vector<wxString>{"102", "103"}));
    EXPECT_EQ(Target(wxString(kRowPicture) + "Mouvements ORDER BY Ordinal"), moved);
    EXPECT_EQ(Target(wxString(kRowPicture) + "MouvementsEnAttente"), ported);
    // Three rows moved, one pending and two movements, so the counter goes from 100 to 103 and no
    // number is skipped.
    EXPECT_EQ(Column(general, "SELECT Ordinal FROM Ordinals"), std::vector<wxString>{"103"});

    EXPECT_EQ(Target("SELECT Instrument||Sens||Display||Checking||Loan FROM Instruments WHERE Instrument='Repayment'"),
              std::vector<wxString>{"RepaymentDYNY"});
    EXPECT_EQ(Target("SELECT Categorie FROM Categories WHERE Categorie='Travel'"), std::vector<wxString>{"Travel"});
    // Names differing in case are different names; card numbers stay behind.
    EXPECT_EQ(Target("SELECT Tier||'|'||InfoDivers||'|'||quote(NCarte) FROM Tiers WHERE lower(Tier)='hotel' ORDER BY Tier"),
              (std::vector<wxString>{"Hotel|by the sea|''", "hotel|other case|''"}));
    // The expected text starts with SoldeInitial 0 instead of the source's 999, then SoldeReel N,
    // Modifiable Y and Matched N, the last two as GrowSource set them.
    EXPECT_EQ(Target("SELECT SoldeInitial||SoldeReel||Modifiable||Matched||Etablissement||NumeroDeCompte||RANK "
                     "FROM ComptesCourants WHERE Compte='Nouveau'"),
              std::vector<wxString>{"0NYNBanque SudFR-12"});
    EXPECT_EQ(Target("SELECT Etablissement||NumeroDeCompte||Matched||Type||Modifiable||Rank||CompteAssocie||"
                     "quote(DerniereEvaluation) FROM ComptesTitres WHERE Compte='Titres'"),
              std::vector<wxString>{"BrokerT-1YStocksY4CourantNULL"});
    // Courant and Livret were in the target already, so a copy that did not look for existing rows
    // would list them twice.
    EXPECT_EQ(Target("SELECT Compte||Type FROM TousLesComptes ORDER BY Compte"),
              (std::vector<wxString>{"CourantChecking", "LivretSavings", "NouveauSavings", "TitresStocks"}));
    EXPECT_EQ(Target("SELECT Tier||Instrument||Categorie||quote(Banque) FROM MouvementsType"),
              std::vector<wxString>{"HotelCheckTravelNULL"});
    EXPECT_EQ(Target("SELECT CompositeCategorie FROM CompositeCategories"), std::vector<wxString>{"Holidays"});
    EXPECT_EQ(Target("SELECT CompositeTier FROM CompositeTiers"), std::vector<wxString>{"Shops"});
    // Accounts already there keep the new base's balance.
    EXPECT_EQ(Target("SELECT SoldeInitial FROM ComptesCourants WHERE Compte='Courant'"), std::vector<wxString>{"0"});

    // A second run finds nothing to do.
    const std::string sourceAfter = DumpBase(base), targetAfter = DumpBaseFile(target);
    // Rows 21, 31 and 41 are still in the source, so this run also shows that rows left behind
    // once are not picked up later.
    const NextYearUpdate again = Update();
    EXPECT_FALSE(again.changed);
    EXPECT_FALSE(again.pendingPorted || again.movementsMoved);
    EXPECT_TRUE(again.report.empty());
    EXPECT_EQ(DumpBase(base), sourceAfter);
    EXPECT_EQ(DumpBaseFile(target), targetAfter);
}

TEST_F(NextYearSyncTest, AColumnNameHoldingAQuoteIsCopiedLikeAnyOther)
{
    MakeBases("2025", "2026", "2026-01-01");
    // Inside a quoted SQL name a doubled quote stands for one, so the column is called say "hi".
    // Code that builds a column list from the names has to double the quotes again, or the
    // statement does not parse.
    const char* const addColumn = "ALTER TABLE Tiers ADD COLUMN \"say \"\"hi\"\"\" TEXT";
    Run(base, addColumn);
    {
        // The target needs the same column for the copy to have somewhere to go. The block ends
        // the connection before the update opens the file.
        wxSQLite3Database other;
        other.Open(target);
        other.ExecuteUpdate(addColumn);
    }
    Run(base, "INSERT INTO Tiers (Tier, \"say \"\"hi\"\"\") VALUES ('Hotel', 'hello')");
    const NextYearUpdate result = Update();
    EXPECT_EQ(result.failedStage, 0) << result.report;
    EXPECT_EQ(Target("SELECT \"say \"\"hi\"\"\" FROM Tiers WHERE Tier='Hotel'"), std::vector<wxString>{"hello"});
}

TEST_F(NextYearSyncTest, OnlyMovedRowsLeaveTheChangedFlagClear)
{
    MakeBases("2025", "2026", "2026-01-01");
    Insert(base, Row(32, "Courant", "2026-01-05", "C", 400));
    const NextYearUpdate result = Update();
    // The flag tells of copied reference rows only; moved rows are told by movementsMoved and the
    // report.
    EXPECT_FALSE(result.changed);
    EXPECT_TRUE(result.movementsMoved);
    EXPECT_EQ(result.report, "Pending transactions for 2026 were moved to the base of 2026");
}

TEST_F(NextYearSyncTest, FiscalExerciseStartsOnItsOwnFirstDay)
{
    MakeBases("2024-2025", "2025-2026", "2025-04-01");
    Insert(base, Row(31, "Courant", "2025-03-31", "D", 300));
    Insert(base, Row(32, "Courant", "2025-04-01", "D", 400));
    // A pending row of calendar year 2025 that lies before 1 April 2025: choosing rows by year
    // instead of by first day would move it.
    Insert(base, Row(33, "Courant", "2025-01-15", "D", 500), "MouvementsEnAttente");
    EXPECT_TRUE(Update().movementsMoved);
    EXPECT_EQ(Column(base, "SELECT DateOperation FROM Mouvements"), std::vector<wxString>{"2025-03-31"});
    EXPECT_EQ(Column(base, "SELECT DateOperation FROM MouvementsEnAttente"), std::vector<wxString>{"2025-01-15"});
    EXPECT_EQ(Target("SELECT DateOperation FROM Mouvements"), std::vector<wxString>{"2025-04-01"});
}

TEST_F(NextYearSyncTest, FailureAtAnyStepChangesNeitherBase)
{
    MakeBases("2025", "2026", "2026-01-01");
    GrowSource();
    Insert(base, Row(22, "Courant", "2026-01-01", "D", 200), "MouvementsEnAttente");
    Insert(base, Row(32, "Courant", "2026-01-05", "C", 400));
    Insert(base, Row(33, "Livret", "2026-02-01", "D", 500));
    // Taken after the last insert, so that the dumps hold the rows which each failed run must
    // leave in place.
    const std::string sourceBefore = DumpBase(base), targetBefore = DumpBaseFile(target);

    struct Case {
        const char* step;
        int stage;
    };
    // Stage 1 covers reading the pending rows and drawing numbers, stage 2 the reference tables
    // and the pending rows, stage 3 the movements and the commit. The cases share the same bases,
    // which works only because each failure leaves them as they were.
    for (const Case& c : {Case{"pending rows", 1}, Case{"numbers", 1}, Case{"Instruments", 2}, Case{"Tiers", 2},
                          Case{"ComptesCourants", 2}, Case{"TousLesComptes", 2}, Case{"pending port", 2},
                          Case{"movements", 3}, Case{"commit", 3}}) {
        const NextYearUpdate result = Update([&](const char* step) {
            // Compared as text, since two equal literals need not share an address. A step name
            // that is never reached would let the update succeed, and failedStage 0 would then
            // fail the check below.
            if (wxString(step) == c.step)
                throw wxSQLite3Exception(1, "injected");
        });
        EXPECT_EQ(result.failedStage, c.stage) << c.step;
        EXPECT_FALSE(result.changed) << c.step;
        EXPECT_TRUE(result.report.empty()) << c.step;
        // Read through the connection the update worked on, so changes left in an unfinished
        // transaction would show here too.
        EXPECT_EQ(DumpBase(base), sourceBefore) << c.step;
        EXPECT_EQ(DumpBaseFile(target), targetBefore) << c.step;
    }

    // Numbers refused by the general base.
    general.ExecuteUpdate("DROP TABLE Ordinals");
    // No failure is injected here: the missing table itself makes the numbers step fail. This
    // comes last because the table is not put back.
    EXPECT_EQ(Update().failedStage, 1);
    EXPECT_EQ(DumpBase(base), sourceBefore);
    EXPECT_EQ(DumpBaseFile(target), targetBefore);
}

TEST_F(NextYearSyncTest, MissingTargetIsRefusedWithoutMakingAFile)
{
    MakeBases("2025", "2026", "2026-01-01");
    target = BaseFile("2027");
    EXPECT_EQ(Update().failedStage, 1);
    // SQLite creates a missing file when it opens one for writing by default, so the update must
    // notice the absence before that.
    EXPECT_FALSE(wxFileName::FileExists(target));
}

} // namespace
