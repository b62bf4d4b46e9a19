// A budget generated from a previous year of 20,000 transactions in 300 categories, against the
// same job done bare with SQLite's C interface, in turns; the first generation of a process is timed
// apart in fresh child processes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/wxsqlite3.h>

#include "reports/budget_generation.h"
#include "store/annual_schema.h"
#include "support/paired.h"

// After wxSQLite3's header: its enumerations reuse names that this header defines as macros.
#include <sqlite3.h>

namespace {

// Times generating one account's budget from last year's movements, by the program and by
// hand-written SQLite calls. Years makes a folder with last year's filled base and this year's
// base; RunOn opens one connection per side to this year's base and passes both sides to the
// timing code. The two sides write to the same file, so each must finish its transaction before
// the other starts. Paired repeats on one shared set of books, while FirstPaired makes new books
// in the child process.
constexpr int kRows = 20000;
constexpr int kMainCategories = 60; // each with four sub-categories: 300 categories

class Years {
public:
    Years()
    {
        wxSQLite3Database::InitializeSQLite();
        folder_ = wxFileName::CreateTempFileName("ravelund_budget_bench");
        // CreateTempFileName also creates the file, which has to go before a folder can take its
        // name.
        wxRemoveFile(folder_);
        wxMkdir(folder_);
        previous_ = folder_ + wxFileName::GetPathSeparator() + "Ravelund2025.db";
        current_ = folder_ + wxFileName::GetPathSeparator() + "Ravelund2026.db";
        CreateAnnualBase(current_);
        {
            wxSQLite3Database base;
            base.Open(current_);
            // The generation works per account, and a base just made has no such column in Budget:
            // if it had, this ALTER would fail.
            base.ExecuteUpdate("ALTER TABLE Budget ADD COLUMN 'Compte' TEXT DEFAULT ''");
        }
        CreateAnnualBase(previous_);
        wxSQLite3Database base;
        base.Open(previous_);
        wxSQLite3Transaction transaction(&base);
        wxSQLite3Statement insert = base.PrepareStatement(
            "INSERT INTO Mouvements (Compte, DateComptabilisation, DateOperation, Instrument, Tier, DebitCredit, "
            "Montant, Categorie, Rapprochement, Note, Nature, NumGrandLivre, NoteDetail) "
            "VALUES ('Current', ?, ?, 'Check', 'Party', ?, ?, ?, '', '', '', 0, '')");
        for (int i = 0; i < kRows; ++i) {
            const wxString date = wxString::Format("2025-%02d-%02d", 1 + i % 12, 1 + (i * 7) % 28);
            // Twelve rows in a row share a category, one per month. i = 800 gives main 66 % 60 = 6
            // and sub 800 / 720 = 1, so Main 06:Sub 1; the 300 categories come round every 3,600
            // rows.
            const int main = (i / 12) % kMainCategories;
            const int sub = (i / (12 * kMainCategories)) % 5;
            const wxString category = sub == 0 ? wxString::Format("Main %02d", main)
                                                : wxString::Format("Main %02d:Sub %d", main, sub);
            insert.Reset();
            insert.Bind(1, date);
            insert.Bind(2, date);
            insert.Bind(3, i % 4 == 0 ? "C" : "D");
            insert.Bind(4, 100 + (i * 31) % 90000);
            insert.Bind(5, category);
            insert.ExecuteUpdate();
        }
        transaction.Commit();
    }
    ~Years() { wxFileName::Rmdir(folder_, wxPATH_RMDIR_RECURSIVE); }

    wxString folder_, previous_, current_;
};

Years& TheYears()
{
    static Years years;
    return years;
}

// Takes the result of a prepare, an exec or a step alike, so DONE and ROW pass as well as OK. db
// must be the connection the call was made on, since the error text is read from it.
void Check(int rc, sqlite3* db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db));
}

sqlite3* OpenBare(const wxString& file, int flags)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.utf8_str().data(), &db, flags, nullptr) != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails, and it still has to be closed;
        // closing a null one does nothing.
        sqlite3_close(db);
        throw std::runtime_error("no base");
    }
    return db;
}

void GenerateProgram(const Years& years, wxSQLite3Database& current, SideTimer& timer)
{
    timer.Start();
    const BudgetCreationResult result =
        GenerateBudgetFromLastYear(current, years.previous_, "Current", [](const wxString&) { return true; });
    timer.Stop();
    if (result.outcome != BudgetCreation::Done)
        throw std::runtime_error("no budget");
}

// The same job bare: in one transaction on the current base, the account's old lines looked for
// and removed; the previous base opened, its money rows of the account summed by category with the
// same categories left out; each sub-category's sum added to its main category's; the lines
// written with their direction, and the transaction committed.
void GenerateBare(const Years& years, sqlite3* current, SideTimer& timer)
{
    timer.Start();
    Check(sqlite3_exec(current, "BEGIN", nullptr, nullptr, nullptr), current);
    sqlite3_stmt* statement = nullptr;
    Check(sqlite3_prepare_v2(current, "SELECT 1 FROM Budget WHERE Compte = 'Current' LIMIT 1", -1, &statement, nullptr),
          current);
    const bool hasLines = sqlite3_step(statement) == SQLITE_ROW;
    sqlite3_finalize(statement);
    if (hasLines)
        Check(sqlite3_exec(current, "DELETE FROM Budget WHERE Compte = 'Current'", nullptr, nullptr, nullptr), current);
    sqlite3* previous = OpenBare(years.previous_, SQLITE_OPEN_READONLY);
    // The direction column alone sets the sign: a D of 24900 counts as -24900 whatever sign is
    // stored. COALESCE keeps rows whose Nature is NULL, which NOT IN would otherwise drop.
    Check(sqlite3_prepare_v2(previous,
                             "SELECT Categorie, SUM(CASE WHEN DebitCredit = 'D' THEN -ABS(Montant) ELSE ABS(Montant) "
                             "END) FROM Mouvements WHERE Compte = 'Current' AND COALESCE(Nature, '') NOT IN ('Global', "
                             "'Split') GROUP BY Categorie HAVING Categorie NOT IN ('Totals', 'Account to account "
                             "transfer', 'Update value', 'Year-end value', 'Grouped credits', 'Grouped debits', 'Loan "
                             "acct to current acct', 'Loan management')",
                             -1, &statement, nullptr),
          previous);
    std::map<std::string, int64_t> sums;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        // A NULL category does not pass the query's NOT IN, so there is text to read here.
        const std::string category = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        const int64_t cents = sqlite3_column_int64(statement, 1);
        sums[category] += cents;
        // Main 06:Sub 1 adds its sum to Main 06 too, creating that entry when the main category
        // has no rows of its own. A leading colon names no main category and is left alone.
        if (const size_t colon = category.find(':'); colon != std::string::npos && colon > 0)
            sums[category.substr(0, colon)] += cents;
    }
    sqlite3_finalize(statement);
    // rc is the step that ended the loop: DONE passes, an error throws. It is checked before the
    // close because the message comes from this connection.
    Check(rc, previous);
    sqlite3_close(previous);
    Check(sqlite3_prepare_v2(current, "INSERT INTO Budget (Categorie, Montant, DebitCredit, Compte) VALUES (?,?,?,'Current')",
                             -1, &statement, nullptr),
          current);
    for (const auto& [category, cents] : sums) {
        const size_t colon = category.find(':');
        // A sub-category takes the direction of its main category's total: +5000 under a main
        // category at -24900 is written as D with -50. The main entry exists since the loop above,
        // so this lookup adds nothing to the map being walked.
        const int64_t decisive = colon != std::string::npos && colon > 0 ? sums[category.substr(0, colon)] : cents;
        const bool credit = decisive > 0;
        // Whole units, the remaining cents cut off: 24999 gives 249.
        const int64_t units = (cents < 0 ? -cents : cents) / 100;
        sqlite3_reset(statement);
        // SQLITE_STATIC makes no copy, so the text must stay in place while bound; the map's keys
        // do, until after the finalize.
        sqlite3_bind_text(statement, 1, category.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_int64(statement, 2, credit ? units : -units);
        sqlite3_bind_text(statement, 3, credit ? "C" : "D", -1, SQLITE_STATIC);
        Check(sqlite3_step(statement), current);
    }
    sqlite3_finalize(statement);
    Check(sqlite3_exec(current, "COMMIT", nullptr, nullptr, nullptr), current);
    timer.Stop();
}

// Each side on a connection of its own to the current base, kept open as the program keeps it.
PairTimes RunOn(const Years& years, const std::function<PairTimes(const Side&, const Side&)>& run)
{
    wxSQLite3Database current;
    current.Open(years.current_, wxEmptyString, WXSQLITE_OPEN_READWRITE);
    sqlite3* bare = OpenBare(years.current_, SQLITE_OPEN_READWRITE);
    // The bare handle has no owner to close it, so both ways out do; the wxSQLite3 connection
    // closes itself.
    try {
        const PairTimes times = run([&](SideTimer& timer) { GenerateProgram(years, current, timer); },
                                    [&](SideTimer& timer) { GenerateBare(years, bare, timer); });
        sqlite3_close(bare);
        return times;
    } catch (...) {
        sqlite3_close(bare);
        throw;
    }
}

void Paired(benchmark::State& state)
{
    RunOn(TheYears(), [&](const Side& program, const Side& bare) {
        TimePaired(state, program, bare);
        return PairTimes{};
    });
}

// The first generation of a process, on books the child makes.
void FirstPaired(benchmark::State& state)
{
    TimeFirstPairedInChildren(state, [](bool programFirst) {
        // Declared outside RunOn, which closes both connections before it returns, so the folder
        // is removed only after that.
        const Years years;
        MakeAllDurable(years.folder_.ToStdString());
        return RunOn(years, [&](const Side& program, const Side& bare) { return RunPair(program, bare, programFirst); });
    });
}

BENCHMARK(FirstPaired)->Name("FirstBudgetGeneration/Paired")->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Paired)->Name("RepeatedBudgetGeneration/Paired")->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
