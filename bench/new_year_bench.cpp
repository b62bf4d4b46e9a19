// The next exercise's base made from a base of 20,000 movements, and an update moving 1,000 rows
// into it, each against the bare SQLite work of the same job: a file copy and deletes; an
// INSERT ... SELECT and a DELETE. Each job is timed on its first run and repeated.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <wx/wxsqlite3.h>

#include "store/annual_schema.h"
#include "store/general_base.h"
#include "store/movement_rows.h"
#include "store/next_year_base.h"
#include "store/next_year_sync.h"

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
            row.DateOperation = i > kMovements - kMovedRows ? wxString::Format("2026-01-%02d", 1 + i % 28)
                                                            : wxString::Format("2025-%02d-%02d", 1 + i % 12, 1 + i % 28);
            row.DateComptabilisation = row.DateOperation;
            row.Instrument = "Check";
            row.Tier = wxString::Format("Tier %d", i % 300);
            row.DebitCredit = i % 3 ? "D" : "C";
            row.Montant = wxString::Format("%d", i * 37);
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

void Create(benchmark::State& state)
{
    const Books& books = TheBooks();
    for (auto _ : state) {
        state.PauseTiming();
        books.Reset(false);
        state.ResumeTiming();
        if (CreateNextYearBaseFile(books.target.string(), books.source.string()) != NextYearBaseOutcome::Created)
            state.SkipWithError("creation failed");
    }
}

// Copy the file, empty the movement tables of the copy, empty the source's pending rows.
void CreateBare(benchmark::State& state)
{
    const Books& books = TheBooks();
    for (auto _ : state) {
        state.PauseTiming();
        books.Reset(false);
        state.ResumeTiming();
        fs::copy_file(books.source, books.target);
        sqlite3* db = nullptr;
        sqlite3_open(books.target.string().c_str(), &db);
        Exec(db, "BEGIN; DELETE FROM Mouvements; DELETE FROM MouvementsTitres; COMMIT");
        sqlite3_close(db);
        sqlite3_open(books.source.string().c_str(), &db);
        Exec(db, "DELETE FROM MouvementsEnAttente");
        sqlite3_close(db);
    }
}

void Update(benchmark::State& state)
{
    const Books& books = TheBooks();
    for (auto _ : state) {
        state.PauseTiming();
        books.Reset(true);
        wxSQLite3Database general, source;
        general.Open(books.general.string());
        source.Open(books.source.string());
        state.ResumeTiming();
        const NextYearUpdate result =
            UpdateNextYearBase(source, general, books.target.string(), "2026", "2026-01-01");
        if (result.failedStage != 0 || !result.movementsMoved)
            state.SkipWithError("update failed");
        state.PauseTiming();
        source.Close();
        general.Close();
        state.ResumeTiming();
    }
}

// The same rows moved by one INSERT ... SELECT and one DELETE, with the target attached.
void UpdateBare(benchmark::State& state)
{
    const Books& books = TheBooks();
    const std::string columns = "Compte, DateComptabilisation, DateOperation, Instrument, Tier, DebitCredit, Montant, "
                                "Categorie, Rapprochement, Note, Nature, NumGrandLivre, NoteDetail";
    for (auto _ : state) {
        state.PauseTiming();
        books.Reset(true);
        sqlite3* db = nullptr;
        sqlite3_open(books.source.string().c_str(), &db);
        state.ResumeTiming();
        Exec(db, "ATTACH DATABASE '" + books.target.string() + "' AS next");
        Exec(db, "BEGIN");
        Exec(db, "INSERT INTO next.MouvementsEnAttente (Ordinal, " + columns + ") SELECT Ordinal + 100000, " + columns +
                     " FROM MouvementsEnAttente WHERE DateOperation >= '2026-01-01'");
        Exec(db, "DELETE FROM MouvementsEnAttente WHERE DateOperation >= '2026-01-01'");
        Exec(db, "INSERT INTO next.Mouvements (Ordinal, " + columns + ") SELECT Ordinal + 100000, " + columns +
                     " FROM Mouvements WHERE DateOperation >= '2026-01-01'");
        Exec(db, "DELETE FROM Mouvements WHERE DateOperation >= '2026-01-01'");
        Exec(db, "COMMIT");
        Exec(db, "DETACH DATABASE next");
        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
    }
}

BENCHMARK(Create)->Name("CreateNextYearBaseFirst/Ravelund")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(CreateBare)->Name("CreateNextYearBaseFirst/Bare")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Create)->Name("CreateNextYearBase/Ravelund")->Unit(benchmark::kMillisecond);
BENCHMARK(CreateBare)->Name("CreateNextYearBase/Bare")->Unit(benchmark::kMillisecond);
BENCHMARK(Update)->Name("UpdateNextYearBaseFirst/Ravelund")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(UpdateBare)->Name("UpdateNextYearBaseFirst/Bare")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Update)->Name("UpdateNextYearBase/Ravelund")->Unit(benchmark::kMillisecond);
BENCHMARK(UpdateBare)->Name("UpdateNextYearBase/Bare")->Unit(benchmark::kMillisecond);

} // namespace
