// The year turn killed at each of its write points, then started again: every movement and
// pending row is in exactly one base, each base is whole, and no file of a stopped run is left.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/wxsqlite3.h>

#include "store/annual_schema.h"
#include "store/general_base.h"
#include "store/movement_rows.h"
#include "store/text_dates.h"
#include "store/next_year_base.h"
#include "support/base_dump.h"
#include "support/kill_points.h"

namespace {

std::string FileBytes(const std::string& path)
{
    // Read whole by the stream's buffer, not a character at a time.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

// The bases of one folder as the checks compare them: each annual base's full dump by file name.
using Books = std::map<std::string, std::string>;

class YearTurnKill : public ::testing::Test {
protected:
    void SetUp() override
    {
        start = kill.Path() + "start/";
        work = kill.Path() + "books/";
        wxFileName::Mkdir(start);
        wxSQLite3Database general;
        ASSERT_TRUE(OpenOrCreateGeneralBase(general, wxString::FromUTF8(start), "Ravelund").ok);
        general.Close();
    }

    wxString StartFile(const wxString& name) const { return wxString::FromUTF8(start) + name; }
    std::string WorkFile(const std::string& name) const { return work + name; }

    static void Run(wxSQLite3Database& base, const wxString& sql)
    {
        base.ExecuteUpdate(sql);
    }

    static void AddMovement(wxSQLite3Database& base, const wxString& table, long long ordinal, const wxString& account,
                            const wxString& date, const wxString& direction, long long amount, const wxString& mark,
                            const wxString& instrument = "Check")
    {
        MovementRow row;
        row.Ordinal = wxString::Format("%lld", ordinal);
        row.Compte = account;
        row.DateOperation = ReadStoredDate(date).value();
        row.DateComptabilisation = row.DateOperation;
        row.Instrument = instrument;
        row.Tier = "Garage";
        row.DebitCredit = direction;
        row.Montant = Money(amount);
        row.Categorie = "Car";
        row.Rapprochement = mark;
        row.Note = wxString::Format("row %lld", ordinal); // names the row whatever number it gets
        row.NumGrandLivre = "0";
        ExecuteMovementInsert(base, BuildMouvementInsert(table, row));
    }

    // An annual base with two accounts; its rows are added by the caller.
    void MakeBase(const wxString& name, const wxString& opening = "10000")
    {
        ASSERT_TRUE(CreateAnnualBase(StartFile(name), [](const wxString& english) { return english; }));
        wxSQLite3Database base;
        base.Open(StartFile(name));
        for (const char* account : {"Courant", "Livret"}) {
            wxSQLite3Statement insert = base.PrepareStatement(
                "INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES (?, 'Checking', '1')");
            insert.Bind(1, account);
            insert.ExecuteUpdate();
            wxSQLite3Statement current = base.PrepareStatement(
                "INSERT INTO ComptesCourants (Compte, SoldeInitial, RANK, Type, SoldeReel, Modifiable, Matched) "
                "VALUES (?, ?, '1', 'Checking', 'Y', 'Y', 'N')");
            current.Bind(1, account);
            current.Bind(2, opening);
            current.ExecuteUpdate();
        }
    }

    // 2026 as a small book: reconciled and open movements, card rows, rows dated in 2027 and
    // pending rows on both sides of the year's end.
    void Make2026()
    {
        MakeBase("Ravelund2026.db");
        wxSQLite3Database base;
        base.Open(StartFile("Ravelund2026.db"));
        AddMovement(base, "Mouvements", 1, "Courant", "2026-02-01", "D", 1500, "R-02");
        AddMovement(base, "Mouvements", 2, "Courant", "2026-06-01", "C", 250000, "R-06");
        AddMovement(base, "Mouvements", 3, "Livret", "2026-07-01", "C", 4000, "R-07");
        AddMovement(base, "Mouvements", 4, "Courant", "2026-12-28", "D", 3990, "", "Card debit");
        AddMovement(base, "Mouvements", 5, "Courant", "2027-02-01", "D", 7000, "");
        AddMovement(base, "Mouvements", 6, "Livret", "2027-01-15", "C", 800, "");
        for (long long n = 7; n <= 12; ++n)
            AddMovement(base, "MouvementsEnAttente", n, n % 2 ? "Courant" : "Livret",
                        wxString::Format("%d-%02lld-01", n < 9 ? 2026 : 2027, n), "D", 100 * n, "");
        base.Close();
        wxSQLite3Database general;
        general.Open(StartFile("Ravelund.db"));
        NextOrdinals(general, 20); // the counter above every number in use
    }

    // The start again: a stopped creation finished or cleared, then every base opened (which rolls
    // back a journal the kill left) and checked whole.
    Books StartAgain(const std::string& folder, const std::string& where)
    {
        wxString failure;
        EXPECT_TRUE(FinishYearTurns(wxString::FromUTF8(folder), "Ravelund", &failure)) << where << failure;
        Books books;
        wxArrayString files;
        wxDir::GetAllFiles(wxString::FromUTF8(folder), &files, "*.db", wxDIR_FILES);
        for (const wxString& file : files) {
            wxSQLite3Database base;
            base.Open(file);
            wxSQLite3ResultSet check = base.ExecuteQuery("PRAGMA integrity_check");
            EXPECT_EQ(check.GetAsString(0), "ok") << where << " " << file;
            check.Finalize();
            const std::string name = wxFileName(file).GetFullName().utf8_string();
            if (name != "Ravelund.db")
                books[name] = DumpBase(base);
        }
        // Nothing but the bases themselves: no hidden copy, journal or super-journal.
        wxArrayString all;
        wxDir::GetAllFiles(wxString::FromUTF8(folder), &all, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
        for (const wxString& file : all)
            EXPECT_TRUE(file.EndsWith(".db")) << where << ": left " << file;
        return books;
    }

    // The folder's bases before the write and after it ran to its end.
    std::pair<Books, Books> BeforeAndAfter(const std::vector<std::string>& command)
    {
        CopyTree(start, work);
        const Books before = StartAgain(work, "before");
        CopyTree(start, work);
        EXPECT_EQ(RunToEnd(command), 0);
        const Books after = StartAgain(work, "after");
        EXPECT_NE(before, after);
        return {before, after};
    }

    // Each kill leaves, once started again, the bases as they were or as the whole write leaves
    // them; afterStart then checks what the start owes the person. Returns how many killed runs
    // the start finished.
    int KillEverywhere(const std::vector<std::string>& command,
                       const std::function<void(const std::string& where)>& afterStart = {})
    {
        const auto [before, after] = BeforeAndAfter(command);
        int stoppedBefore = 0, finishedByStart = 0;
        ForEachWritePoint(
            command, work, [&] { CopyTree(start, work); },
            [&](const WritePoint& point, KillOutcome outcome) {
                const Books books = StartAgain(work, point.Describe());
                if (afterStart)
                    afterStart(point.Describe());
                if (outcome == KillOutcome::Finished)
                    EXPECT_EQ(books, after) << point.Describe();
                else if (books == before)
                    ++stoppedBefore;
                else if (books == after)
                    ++finishedByStart;
                else
                    ADD_FAILURE() << "neither before nor after: " << point.Describe();
            });
        EXPECT_GT(stoppedBefore, 0);
        return finishedByStart;
    }

    KillFolder kill;
    std::string start, work;
};

TEST_F(YearTurnKill, CreationCarriesEachPendingRowOnce)
{
    Make2026();
    const auto command = CrashChildCommand("year_turn_create", {WorkFile("Ravelund2027.db"), WorkFile("Ravelund2026.db")});
    // Kills after the rename leave the pending rows in both bases until the start finishes the run;
    // whenever the new base is in place, the start tells what the turn did, as the run would have.
    int told = 0;
    EXPECT_GT(KillEverywhere(command,
                             [&](const std::string& where) {
                                 const std::vector<YearTurnNotice> owed =
                                     OwedYearTurnNotices(wxString::FromUTF8(work), "Ravelund");
                                 if (!wxFileName::FileExists(wxString::FromUTF8(WorkFile("Ravelund2027.db")))) {
                                     EXPECT_TRUE(owed.empty()) << where;
                                     return;
                                 }
                                 ASSERT_EQ(owed.size(), 1u) << where;
                                 EXPECT_EQ(owed[0].newText, "2027") << where;
                                 EXPECT_EQ(owed[0].sourceText, "2026") << where;
                                 // Both accounts are checking accounts: both start 2027 at 0.
                                 EXPECT_EQ(owed[0].clearedAccounts, 2) << where;
                                 EXPECT_EQ(owed[0].keptAccounts, 0) << where;
                                 ++told;
                             }),
              0);
    EXPECT_GT(told, 0);
}

// The source was stopped in the middle of a write: the copy is its last committed state, and the
// pending rows that write was changing are carried as they were committed.
TEST_F(YearTurnKill, CreationFromASourceWithAHotJournal)
{
    Make2026();
    const std::string source = start + "Ravelund2026.db";
    const std::string committed = DumpBaseFile(wxString::FromUTF8(source));
    const auto rewrite = CrashChildCommand("year_turn_pending_rewrite", {source});
    // The first write point whose kill leaves the base file changed beside a journal.
    const std::string saved = kill.Path() + "saved/";
    CopyTree(start, saved);
    const std::string savedBytes = FileBytes(saved + "Ravelund2026.db");
    bool hot = false;
    for (const WritePoint& point : TraceWritePoints(rewrite, start)) {
        CopyTree(saved, start);
        RunKilledAt(rewrite, point);
        if (!FileBytes(source + "-journal").empty() && FileBytes(source) != savedBytes) {
            hot = true;
            break;
        }
    }
    ASSERT_TRUE(hot) << "no kill left a hot journal";
    {
        // The file without its journal holds torn pages: a raw copy would not be the committed state.
        const std::string peek = kill.Path() + "peek/";
        CopyTree(start, peek);
        wxRemoveFile(wxString::FromUTF8(peek + "Ravelund2026.db-journal"));
        std::string torn;
        try {
            torn = DumpBaseFile(wxString::FromUTF8(peek + "Ravelund2026.db"));
        } catch (const wxSQLite3Exception&) {
            torn = "malformed";
        }
        EXPECT_NE(torn, committed);
    }

    const auto command = CrashChildCommand("year_turn_create", {WorkFile("Ravelund2027.db"), WorkFile("Ravelund2026.db")});
    const auto [before, after] = BeforeAndAfter(command);
    EXPECT_EQ(before.at("Ravelund2026.db"), committed);
    KillEverywhere(command);
    // The six committed pending rows, with their numbers and amounts, all in 2027.
    wxSQLite3Database base;
    CopyTree(start, work);
    ASSERT_EQ(RunToEnd(command), 0);
    base.Open(wxString::FromUTF8(WorkFile("Ravelund2027.db")));
    EXPECT_EQ(base.ExecuteScalar("SELECT count(*) FROM MouvementsEnAttente"), 6);
    EXPECT_EQ(base.ExecuteScalar("SELECT sum(Montant) FROM MouvementsEnAttente"), 100 * (7 + 8 + 9 + 10 + 11 + 12));
    base.Close();
    base.Open(wxString::FromUTF8(WorkFile("Ravelund2026.db")));
    EXPECT_EQ(base.ExecuteScalar("SELECT count(*) FROM MouvementsEnAttente"), 0);
}

// The first start of 2027 posts the due rows the year turn carried: the rent of 20 December goes
// into the 2026 books, January's into 2027's, in one commit over both bases.
TEST_F(YearTurnKill, ADuePendingRowOfDecemberIsPostedIntoItsOwnExercise)
{
    struct Case {
        const char* name;
        int startMonth, endMonth;
        const char* oldBase;
        const char* newBase;
        const char* today; // year, month
        const char* oldDate;
        const char* newDate;
    };
    const Case cases[] = {
        {"calendar", 1, 12, "Ravelund2026.db", "Ravelund2027.db", "2027-01", "2026-12-20", "2027-01-05"},
        {"fiscal", 4, 3, "Ravelund2026-2027.db", "Ravelund2027-2028.db", "2027-04", "2027-03-25", "2027-04-02"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wxFileName::Rmdir(wxString::FromUTF8(start), wxPATH_RMDIR_RECURSIVE);
        SetUp();
        MakeBase(c.oldBase);
        MakeBase(c.newBase, "0");
        {
            wxSQLite3Database base;
            base.Open(StartFile(c.newBase));
            AddMovement(base, "MouvementsEnAttente", 7, "Courant", c.oldDate, "D", 65000, "", "Direct debit");
            AddMovement(base, "MouvementsEnAttente", 8, "Livret", c.newDate, "C", 1200, "");
            wxSQLite3Database general;
            general.Open(StartFile("Ravelund.db"));
            NextOrdinals(general, 20);
        }
        const std::string todayText = c.today;
        const auto command = CrashChildCommand(
            "year_turn_post_due", {work + "Ravelund", todayText.substr(0, 4), todayText.substr(5, 2),
                                   std::to_string(c.startMonth), std::to_string(c.endMonth), "2099-12-31"});
        const auto [before, after] = BeforeAndAfter(command);
        KillEverywhere(command);
        wxSQLite3Database base;
        CopyTree(start, work);
        ASSERT_EQ(RunToEnd(command), 0);
        base.Open(wxString::FromUTF8(WorkFile(c.oldBase)));
        EXPECT_EQ(base.ExecuteScalar("SELECT count(*) FROM Mouvements WHERE Note='row 7' AND Montant=65000 AND "
                                     "DebitCredit='D' AND Compte='Courant'"),
                  1);
        EXPECT_EQ(base.ExecuteScalar("SELECT count(*) FROM Mouvements"), 1);
        base.Close();
        base.Open(wxString::FromUTF8(WorkFile(c.newBase)));
        EXPECT_EQ(base.ExecuteScalar("SELECT count(*) FROM Mouvements WHERE Note='row 8'"), 1);
        EXPECT_EQ(base.ExecuteScalar("SELECT count(*) FROM Mouvements"), 1);
        EXPECT_EQ(base.ExecuteScalar("SELECT count(*) FROM MouvementsEnAttente"), 0);
    }
}

TEST_F(YearTurnKill, UpdateMovesEachRowOnce)
{
    Make2026();
    MakeBase("Ravelund2027.db", "0");
    const auto command =
        CrashChildCommand("year_turn_update", {WorkFile("Ravelund2026.db"), WorkFile("Ravelund2027.db"),
                                               WorkFile("Ravelund.db"), "2027", "2027-01-01"});
    KillEverywhere(command);
}

TEST_F(YearTurnKill, GenerationWritesEveryBalanceOrNone)
{
    Make2026();
    {
        wxSQLite3Database base;
        base.Open(StartFile("Ravelund2026.db"));
        // Generation wants the previous exercise reconciled.
        Run(base, "UPDATE Mouvements SET Rapprochement = 'R-12'");
    }
    MakeBase("Ravelund2027.db", "0");
    const auto command = CrashChildCommand(
        "year_turn_generation", {WorkFile("Ravelund2027.db"), WorkFile("Ravelund2026.db"), "2027-01-01"});
    KillEverywhere(command);
}

TEST_F(YearTurnKill, CloseBooksCarriesEachCardRowOnce)
{
    Make2026();
    MakeBase("Ravelund2027.db", "0");
    const auto command = CrashChildCommand("year_turn_close_books", {WorkFile("Ravelund2027.db"),
                                                                     WorkFile("Ravelund2026.db"), "2027-01-01",
                                                                     "2027-01-31"});
    KillEverywhere(command);
}

} // namespace
