// Moving a data folder of 15 annual bases of 20,000 transactions each (copied, checked, switched),
// against the bare work: the same files copied and checked the same way through SQLite's own API.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <wx/wxsqlite3.h>

#include "settings/folder_move.h"
#include "store/annual_schema.h"
#include "store/general_base.h"

namespace {

namespace fs = std::filesystem;

// One base for each year from 2010 to 2024. The general base lies beside them, so 16 files are
// moved.
constexpr int kBases = 15;
constexpr int kRows = 20000;

// Builds the old folder once, under a temporary root that also holds the new folder and the
// settings file, so that removing the root clears everything and no real settings are touched.
struct Books {
    fs::path root, source, target, settings;

    Books()
    {
        // mkdtemp writes the final name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/ravelund-bench-XXXXXX";
        if (!mkdtemp(pattern))
            throw std::runtime_error("no temp folder");
        root = pattern;
        source = root / "old";
        target = root / "new";
        settings = root / "ravelund.ini";
        fs::create_directories(source);
        fs::create_directories(target);

        wxSQLite3Database base;
        if (!OpenOrCreateGeneralBase(base, wxString(source.string() + "/"), "Ravelund").ok)
            throw std::runtime_error("no general base");
        base.Close();
        const fs::path first = source / "Ravelund2010.db";
        if (!CreateAnnualBase(first.string()))
            throw std::runtime_error("no annual base");
        base.Open(first.string());
        {
            // The inner block ends the statement and the transaction before base.Close(), as
            // SQLite does not close a connection cleanly while statements are still open on it.
            wxSQLite3Transaction transaction(&base);
            wxSQLite3Statement insert = base.PrepareStatement(
                "INSERT INTO Mouvements (Ordinal, Compte, DateComptabilisation, DateOperation, Instrument, Tier, "
                "DebitCredit, Montant, Categorie, Rapprochement, Note, Nature, NumGrandLivre) "
                "VALUES (?, 'Courant', ?, ?, 'Card', ?, 'D', ?, 'Home:Rent', '', ?, '', 0)");
            for (int i = 1; i <= kRows; ++i) {
                // Month and day come from separate remainders and the day stays within 28, so each
                // date exists: row 1 gives 2010-02-02 and row 20000 gives 2010-09-09.
                const wxString date = wxString::Format("2010-%02d-%02d", 1 + i % 12, 1 + i % 28);
                insert.Bind(1, i);
                insert.Bind(2, date);
                insert.Bind(3, date);
                insert.Bind(4, wxString::Format("Tier %d", i % 300));
                insert.Bind(5, i * 37);
                insert.Bind(6, wxString::Format("Note %d", i));
                insert.ExecuteUpdate();
                // SQLite refuses new bindings on a statement that has run and has not been reset.
                insert.Reset();
            }
            transaction.Commit();
        }
        base.Close();
        // The later years are copies of the closed first base, which is quicker than filling each
        // one. They differ in name only: their rows keep the 2010 dates.
        for (int year = 2011; year < 2010 + kBases; ++year)
            fs::copy_file(first, source / ("Ravelund" + std::to_string(year) + ".db"));
    }

    ~Books()
    {
        // The error code overload reports a failed removal instead of throwing out of a
        // destructor.
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    // It is const because only the disk changes, not the paths, which lets both benchmarks call it
    // on the shared const Books. Each run needs the target to exist and be empty.
    void EmptyTarget() const
    {
        fs::remove_all(target);
        fs::create_directories(target);
    }
};

const Books& TheBooks()
{
    static const Books books;
    return books;
}

void MoveFolder(benchmark::State& state)
{
    const Books& books = TheBooks();
    for (auto _ : state) {
        state.PauseTiming();
        books.EmptyTarget();
        state.ResumeTiming();
        // Every iteration starts from the same source folder, so the files there must still be in
        // place after a move. Both folders are passed with a trailing slash.
        const FolderMove move = MoveDataFolder(books.source.string() + "/", books.target.string() + "/",
                                               books.settings.string(), false);
        if (move.result != FolderMoveResult::Moved)
            state.SkipWithError("move failed");
    }
}
BENCHMARK(MoveFolder)->Name("MoveFolder/Ravelund")->Unit(benchmark::kMillisecond);

// The row count of every table, straight through SQLite.
std::map<std::string, long long> BareCounts(sqlite3* db)
{
    // The names are collected first so that the one statement pointer can be finalized and used
    // again for the counts.
    std::vector<std::string> tables;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", -1, &statement,
                       nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW)
        tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    std::map<std::string, long long> counts;
    for (const std::string& table : tables) {
        // A quote inside a quoted SQL name is written twice: a table called a"b becomes "a""b".
        std::string quoted;
        for (char c : table)
            quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        sqlite3_prepare_v2(db, ("SELECT COUNT(*) FROM \"" + quoted + "\"").c_str(), -1, &statement, nullptr);
        // A table that cannot be read gets no entry. If preparing failed, the statement is null,
        // the step returns no row and finalizing it does nothing.
        if (sqlite3_step(statement) == SQLITE_ROW)
            counts[table] = sqlite3_column_int64(statement, 0);
        sqlite3_finalize(statement);
    }
    return counts;
}

// Copy under a read transaction, then quick_check and the row counts of the copy.
bool BareCopyAndCheck(const fs::path& source, const fs::path& target)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(source.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    // BEGIN alone takes no lock; the first read does. The counts therefore come before the copy,
    // inside the same transaction.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    const auto sourceCounts = BareCounts(db);
    std::error_code error;
    fs::copy_file(source, target, fs::copy_options::overwrite_existing, error);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // The copy error is looked at only now, so that the transaction and the connection are ended
    // on both paths.
    if (error)
        return false;

    sqlite3_open_v2(target.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* check = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    // A sound base gives a single row reading ok, while a damaged one gives descriptions of the
    // problems. The text is read only if a row came back.
    const bool sound = sqlite3_step(check) == SQLITE_ROW &&
                       std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    // Comparing the maps covers table names as well as counts, so a missing table also fails. An
    // unsound copy is not counted at all.
    const bool same = sound && BareCounts(db) == sourceCounts;
    sqlite3_close(db);
    return same;
}

void CopyFiles(benchmark::State& state)
{
    const Books& books = TheBooks();
    for (auto _ : state) {
        state.PauseTiming();
        books.EmptyTarget();
        state.ResumeTiming();
        // Takes every entry of the folder, the general base included, so the source must hold
        // nothing but SQLite files.
        for (const auto& entry : fs::directory_iterator(books.source))
            if (!BareCopyAndCheck(entry.path(), books.target / entry.path().filename()))
                state.SkipWithError("bare copy failed");
    }
}
BENCHMARK(CopyFiles)->Name("MoveFolder/Bare")->Unit(benchmark::kMillisecond);

} // namespace
