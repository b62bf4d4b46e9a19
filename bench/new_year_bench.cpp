// The next exercise's base made from a base of 20,000 movements, and an update moving 1,000 rows
// into it, each against the bare SQLite work of the same job with SQLite's C interface: the same
// copy through SQLite, the same rows kept and emptied, the same writes over two bases in one
// transaction and the same renaming into place; the same block of numbers reserved, the same
// reference rows copied and the same rows moved under their new numbers. Both sides run in turns;
// each job is timed on the first run of a process and repeated.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include <wx/wxsqlite3.h>

#include "store/annual_schema.h"
#include "store/general_base.h"
#include "store/movement_rows.h"
#include "store/next_year_base.h"
#include "store/next_year_sync.h"
#include "support/paired.h"

// After wxSQLite3's header: its enumerations reuse names that this header defines as macros.
#include <sqlite3.h>

namespace {

namespace fs = std::filesystem;

constexpr int kMovements = 20000;
constexpr int kMovedRows = 1000;

// Template bases made once; each run works on fresh copies.
struct Books {
    fs::path folder;
    fs::path generalTemplate, sourceTemplate, targetTemplate;
    fs::path general, source, target;

    Books()
    {
        char pattern[] = "/tmp/ravelund-bench-XXXXXX";
        if (!mkdtemp(pattern))
            throw std::runtime_error("no temp folder");
        folder = pattern;
        fs::create_directories(folder / "template");
        generalTemplate = folder / "template" / "Ravelund.db";
        sourceTemplate = folder / "template" / "Ravelund2025.db";
        targetTemplate = folder / "template" / "Ravelund2026.db";
        general = folder / "Ravelund.db";
        source = folder / "Ravelund2025.db";
        target = folder / "Ravelund2026.db";

        wxSQLite3Database base;
        if (!OpenOrCreateGeneralBase(base, wxString(folder.string() + "/template/"), "Ravelund").ok)
            throw std::runtime_error("no general base");
        base.Close();
        if (!CreateAnnualBase(sourceTemplate.string()) || !CreateAnnualBase(targetTemplate.string()))
            throw std::runtime_error("no annual base");
        base.Open(sourceTemplate.string());
        wxSQLite3Transaction transaction(&base);
        base.ExecuteUpdate("INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES ('Courant','Checking','1')");
        base.ExecuteUpdate("INSERT INTO ComptesCourants (Compte, SoldeInitial, Type) VALUES ('Courant','0','Checking')");
        for (int i = 1; i <= kMovements; ++i) {
            MovementRow row;
            row.Ordinal = wxString::Format("%d", i);
            row.Compte = "Courant";
            // The last rows are dated in the next exercise: the update moves them.
            row.DateOperation = i > kMovements - kMovedRows ? CivilDate{2026, 1, 1 + i % 28}
                                                            : CivilDate{2025, 1 + i % 12, 1 + i % 28};
            row.DateComptabilisation = row.DateOperation;
            row.Instrument = "Check";
            row.Tier = wxString::Format("Tier %d", i % 300);
            row.DebitCredit = i % 3 ? "D" : "C";
            row.Montant = Money(i * 37);
            row.Categorie = "Home:Rent";
            row.Note = wxString::Format("Note %d", i);
            row.NumGrandLivre = "0";
            ExecuteMovementInsert(base, BuildMouvementInsert(i % 100 ? "Mouvements" : "MouvementsEnAttente", row));
        }
        transaction.Commit();
        base.Close();
        // The counter above every number used.
        base.Open(generalTemplate.string());
        base.ExecuteUpdate("UPDATE Ordinals SET Ordinal = 100000");
        base.Close();
        MakeAllDurable(folder.string());
    }

    ~Books()
    {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    void Reset(bool withTarget) const
    {
        fs::copy_file(generalTemplate, general, fs::copy_options::overwrite_existing);
        fs::copy_file(sourceTemplate, source, fs::copy_options::overwrite_existing);
        fs::remove(target);
        if (withTarget)
            fs::copy_file(targetTemplate, target, fs::copy_options::overwrite_existing);
        MakeDurable({general.string(), source.string(), target.string()});
    }
};

const Books& TheBooks()
{
    static const Books books;
    return books;
}

void Check(int rc, sqlite3* db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db));
}

void Exec(sqlite3* db, const std::string& sql)
{
    Check(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), db);
}

// Pieces of SQL joined (appending avoids a false array-bounds warning of GCC 12 on chains of +).
std::string Sql(std::initializer_list<std::string_view> pieces)
{
    std::string text;
    for (const std::string_view piece : pieces)
        text.append(piece);
    return text;
}

sqlite3* OpenBase(const fs::path& file)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("no base " + file.string());
    }
    return db;
}

// One value of a query with at most one bound text.
sqlite3_int64 Scalar(sqlite3* db, const char* sql, const char* text = nullptr)
{
    sqlite3_stmt* query = nullptr;
    Check(sqlite3_prepare_v2(db, sql, -1, &query, nullptr), db);
    if (text)
        sqlite3_bind_text(query, 1, text, -1, SQLITE_STATIC);
    const int rc = sqlite3_step(query);
    const sqlite3_int64 value = rc == SQLITE_ROW ? sqlite3_column_int64(query, 0) : 0;
    sqlite3_finalize(query);
    Check(rc, db);
    return value;
}

void CreateProgram(const Books& books, SideTimer& timer)
{
    books.Reset(false);
    timer.Start();
    const NextYearBaseOutcome outcome = CreateNextYearBaseFile(books.target.string(), books.source.string());
    timer.Stop();
    if (outcome != NextYearBaseOutcome::Created)
        throw std::runtime_error("creation failed");
}

// A copy through SQLite's backup under a hidden name, the copy's third parties, movements and
// opening balances set and its list of carried rows written in one transaction, the rename, then
// one transaction over both bases taking the carried rows out of the source.
void CreateBare(const Books& books, SideTimer& timer)
{
    books.Reset(false);
    timer.Start();
    std::string temp = (books.folder / ".Ravelund2026-XXXXXX").string();
    const int descriptor = mkstemp(temp.data());
    if (descriptor < 0)
        throw std::runtime_error("no temp file");
    close(descriptor);
    sqlite3* source = OpenBase(books.source);
    sqlite3* copy = OpenBase(temp);
    // The copy is made durable by its first commit below.
    Exec(copy, "PRAGMA synchronous = OFF");
    sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source, "main");
    if (!backup)
        throw std::runtime_error(sqlite3_errmsg(copy));
    const int stepped = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    Check(stepped, copy);
    sqlite3_close(source);
    Exec(copy, "PRAGMA synchronous = FULL");
    const std::string_view named = "SELECT Tier FROM Mouvements WHERE Tier IS NOT NULL UNION SELECT Tier FROM "
                                   "MouvementsEnAttente WHERE Tier IS NOT NULL UNION SELECT Tier FROM MouvementsType "
                                   "WHERE Tier IS NOT NULL";
    Exec(copy, Sql({"BEGIN; DELETE FROM Tiers WHERE Tier NOT IN (", named,
                    "); UPDATE Tiers SET NCarte = ''; INSERT INTO Tiers (Tier, NCarte, InfoDivers) SELECT Tier, '', '' "
                    "FROM (",
                    named,
                    ") WHERE Tier NOT IN (SELECT Tier FROM Tiers); DELETE FROM Mouvements; DELETE FROM "
                    "MouvementsTitres; UPDATE ComptesCourants SET SoldeInitial = '0', SoldeReel = 'N' WHERE Compte IN "
                    "(SELECT Compte FROM TousLesComptes WHERE Type = 'Checking' OR Type = 'Checking Pro'); CREATE "
                    "TABLE YearTurnCarried (Ordinal INTEGER); INSERT INTO YearTurnCarried (Ordinal) SELECT Ordinal "
                    "FROM MouvementsEnAttente; COMMIT"}));
    sqlite3_close(copy);
    if (rename(temp.c_str(), books.target.string().c_str()) != 0)
        throw std::runtime_error("rename failed");
    sqlite3* db = OpenBase(books.target);
    Exec(db, Sql({"ATTACH DATABASE '", books.source.string(), "' AS YearTurnSource"}));
    Exec(db, "BEGIN IMMEDIATE; DELETE FROM YearTurnSource.MouvementsEnAttente WHERE Ordinal IN (SELECT Ordinal FROM "
             "main.YearTurnCarried); DROP TABLE main.YearTurnCarried; COMMIT; DETACH DATABASE YearTurnSource");
    sqlite3_close(db);
    timer.Stop();
}

void UpdateProgram(const Books& books, SideTimer& timer)
{
    books.Reset(true);
    // The displayed base and the general base are open in the program.
    wxSQLite3Database general, source;
    general.Open(books.general.string());
    source.Open(books.source.string());
    timer.Start();
    const NextYearUpdate result = UpdateNextYearBase(source, general, books.target.string(), "2026", "2026-01-01");
    timer.Stop();
    if (result.failedStage != 0 || !result.movementsMoved)
        throw std::runtime_error("update failed");
}

// With the target attached, in one transaction: the count of due rows, the block of numbers
// reserved on the general base, the reference rows the target lacks copied, the due rows moved
// under their new numbers in the order of their old ones.
void UpdateBare(const Books& books, SideTimer& timer)
{
    books.Reset(true);
    sqlite3* general = OpenBase(books.general);
    sqlite3* db = OpenBase(books.source);
    const std::string columns = "Compte, DateComptabilisation, DateOperation, Instrument, Tier, DebitCredit, Montant, "
                                "Categorie, Rapprochement, Note, Nature, NumGrandLivre, NoteDetail";
    const std::string accounts =
        "Compte, CardCutoffDay, CardDebitDay, RANK, Type, Etablissement, NumeroDeCompte, Modifiable, Matched, "
        "JourReleve, RankInstrument, RankDateOperation, RankMontant, MajLifeInsurance, RankDateComptabilisation, "
        "MonthStartOfExercise, MonthEndOfExercise, NCarte, NumGL, AuthorizedLimit";
    const std::string securities = "Compte, Etablissement, NumeroDeCompte, Matched, Type, Modifiable, Rank, CompteAssocie";
    timer.Start();
    Exec(db, Sql({"ATTACH DATABASE '", books.target.string(), "' AS NextYearBase"}));
    Exec(db, "BEGIN IMMEDIATE");
    const std::string_view due = "DateOperation >= '2026-01-01'";
    const std::string dueMovements = Sql({due, " AND Compte IN (SELECT Compte FROM main.ComptesCourants)"});
    const sqlite3_int64 pending = Scalar(db, Sql({"SELECT count(*) FROM main.MouvementsEnAttente WHERE ", due}).c_str());
    const sqlite3_int64 movements = Scalar(db, Sql({"SELECT count(*) FROM main.Mouvements WHERE ", dueMovements}).c_str());
    Exec(general, "BEGIN");
    const sqlite3_int64 first = Scalar(general, "SELECT Ordinal FROM Ordinals") + 1;
    Exec(general, Sql({"UPDATE Ordinals SET Ordinal = Ordinal + ", std::to_string(pending + movements), "; COMMIT"}));
    // The rows of a reference table whose key the target lacks, copied with the given columns.
    const auto copyMissing = [&](std::string_view table, std::string_view key, std::string_view into,
                                 std::string_view select, std::string_view extra = {}) {
        Exec(db, Sql({"INSERT INTO NextYearBase.", table, into, " SELECT ", select, " FROM main.", table, " WHERE ", key,
                      " NOT IN (SELECT ", key, " FROM NextYearBase.", table, " WHERE ", key, " IS NOT NULL)", extra}));
    };
    copyMissing("Instruments", "Instrument", "", "*");
    copyMissing("Categories", "Categorie", "", "*");
    copyMissing("Tiers", "Tier", " (Tier, InfoDivers)", "Tier, InfoDivers");
    copyMissing("ComptesCourants", "Compte", Sql({" (SoldeInitial, SoldeReel, ", accounts, ")"}),
                Sql({"'0', 'N', ", accounts}));
    copyMissing("ComptesTitres", "Compte", Sql({" (", securities, ")"}), securities);
    copyMissing("MouvementsType", "Tier", " (Tier, Instrument, Categorie)", "Tier, Instrument, Categorie");
    copyMissing("CompositeCategories", "CompositeCategorie", "", "*");
    copyMissing("CompositeTiers", "CompositeTier", "", "*");
    copyMissing("TousLesComptes", "Compte", "", "*",
                " AND Compte IN (SELECT Compte FROM main.ComptesCourants UNION SELECT Compte FROM main.ComptesTitres)");
    const auto move = [&](std::string_view table, std::string_view condition, sqlite3_int64 from) {
        Exec(db, Sql({"INSERT INTO NextYearBase.", table, " (Ordinal, ", columns, ") SELECT ", std::to_string(from - 1),
                      " + row_number() OVER (ORDER BY Ordinal), ", columns, " FROM main.", table, " WHERE ", condition,
                      " ORDER BY Ordinal"}));
        Exec(db, Sql({"DELETE FROM main.", table, " WHERE ", condition}));
    };
    move("MouvementsEnAttente", due, first);
    move("Mouvements", dueMovements, first + pending);
    Exec(db, "COMMIT; DETACH DATABASE NextYearBase");
    timer.Stop();
    sqlite3_close(db);
    sqlite3_close(general);
}

void Paired(benchmark::State& state, void (*program)(const Books&, SideTimer&), void (*bare)(const Books&, SideTimer&))
{
    const Books& books = TheBooks();
    TimePaired(
        state, [&](SideTimer& timer) { program(books, timer); }, [&](SideTimer& timer) { bare(books, timer); });
}

void FirstPaired(benchmark::State& state, void (*program)(const Books&, SideTimer&),
                 void (*bare)(const Books&, SideTimer&))
{
    TimeFirstPairedInChildren(state, [&](bool programFirst) {
        const Books books;
        return RunPair([&](SideTimer& timer) { program(books, timer); }, [&](SideTimer& timer) { bare(books, timer); },
                       programFirst);
    });
}

// The first runs come first, before the parent's books exist: each child makes its own.
BENCHMARK_CAPTURE(FirstPaired, CreateFirst, CreateProgram, CreateBare)
    ->Name("CreateNextYearBaseFirst/Paired")->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FirstPaired, UpdateFirst, UpdateProgram, UpdateBare)
    ->Name("UpdateNextYearBaseFirst/Paired")->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Paired, Create, CreateProgram, CreateBare)
    ->Name("CreateNextYearBase/Paired")->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Paired, Update, UpdateProgram, UpdateBare)
    ->Name("UpdateNextYearBase/Paired")->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
