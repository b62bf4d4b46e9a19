// The most-used ranking of 1,500 third parties over this year's and last year's bases of 20,000
// movements each, written to MostUsedTiers, against the same ranking done bare with SQLite's C
// interface. Both sides run in turns; the first run of a process (the table still empty, so
// written) is timed apart in fresh child processes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <wx/arrstr.h>
#include <wx/wxsqlite3.h>

#include "store/annual_schema.h"
#include "store/most_used_tiers.h"
#include "support/paired.h"

// After wxSQLite3's header: its enumerations reuse names that this header defines as macros.
#include <sqlite3.h>

namespace {

namespace fs = std::filesystem;

constexpr int kMovements = 20000;
constexpr int kThirdParties = 1500;

const wxDateTime Today(10, wxDateTime::May, 2024);

void Fill(const fs::path& file, int year)
{
    if (!CreateAnnualBase(file.string(), [](const wxString& english) { return english; }))
        throw std::runtime_error("no annual base");
    wxSQLite3Database base;
    base.Open(file.string());
    wxSQLite3Transaction transaction(&base);
    wxSQLite3Statement insert = base.PrepareStatement(
        "INSERT INTO Mouvements (Compte, DateOperation, DateComptabilisation, Instrument, Tier, DebitCredit, "
        "Montant, Categorie, Rapprochement, Note, Nature, NumGrandLivre) "
        "VALUES ('Courant', ?, ?, 'Card', ?, ?, ?, 'Food', '', '', '', 0)");
    for (int i = 1; i <= kMovements; ++i) {
        const wxString date = wxString::Format("%d-%02d-%02d", year, 1 + i % 12, 1 + i % 28);
        insert.Reset();
        insert.Bind(1, date);
        insert.Bind(2, date);
        // A skewed use: low numbers are paid far more often than high ones.
        insert.Bind(3, wxString::Format("Tier %d", (i * i / 7 + i) % kThirdParties));
        insert.Bind(4, i % 5 == 0 ? "C" : "D");
        insert.Bind(5, i * 37);
        insert.ExecuteUpdate();
    }
    transaction.Commit();
}

struct Folder {
    fs::path folder;
    wxString thisYear;
    wxString lastYear;

    Folder()
    {
        char pattern[] = "/tmp/ravelund-most-used-bench-XXXXXX";
        if (!mkdtemp(pattern))
            throw std::runtime_error("no temp folder");
        folder = pattern;
        thisYear = (folder / "Ravelund2024.db").string();
        lastYear = (folder / "Ravelund2023.db").string();
        Fill(thisYear.ToStdString(), 2024);
        Fill(lastYear.ToStdString(), 2023);
    }
    ~Folder()
    {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

const Folder& TheFolder()
{
    static const Folder folder;
    return folder;
}

void RegenerateProgram(wxSQLite3Database& base, const Folder& folder, SideTimer& timer)
{
    wxArrayString mostUsed;
    timer.Start();
    const BaseOutcome done = RegenerateMostUsedTiers(&base, folder.thisYear, &mostUsed, 5, 2024, Today);
    timer.Stop();
    if (!done || mostUsed.empty())
        throw std::runtime_error("regeneration failed");
}

void Check(int rc, sqlite3* db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db));
}

// The same ranking bare, on its own connection kept open as the program keeps its base: last
// year's base attached, one grouped pass over each year's rows with the debit in the window, the
// tallies merged and ranked by count, the table read and rewritten only when it differs, and the
// list filled.
void RegenerateBare(sqlite3* db, const Folder& folder, SideTimer& timer)
{
    const std::string lastYear = folder.lastYear.ToStdString();
    timer.Start();
    sqlite3_stmt* statement = nullptr;
    Check(sqlite3_prepare_v2(db, "ATTACH DATABASE ? AS lastYear", -1, &statement, nullptr), db);
    sqlite3_bind_text(statement, 1, lastYear.c_str(), -1, SQLITE_STATIC);
    Check(sqlite3_step(statement), db);
    sqlite3_finalize(statement);
    struct Use {
        long long count = 0;
        bool candidate = false;
    };
    std::map<std::string, Use> uses;
    for (const char* schema : {"main", "lastYear"}) {
        const std::string sql = std::string("SELECT Tier, COUNT(Tier), MAX(DebitCredit = 'D' AND DateOperation "
                                            "BETWEEN ? AND ?) FROM ") +
                                schema + ".Mouvements WHERE Tier IS NOT NULL AND Tier <> '' GROUP BY Tier";
        Check(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), db);
        sqlite3_bind_text(statement, 1, "2023-05-00", -1, SQLITE_STATIC);
        sqlite3_bind_text(statement, 2, "2024-05-10", -1, SQLITE_STATIC);
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            Use& use = uses[reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))];
            use.count += sqlite3_column_int64(statement, 1);
            use.candidate = use.candidate || sqlite3_column_int(statement, 2) != 0;
        }
        sqlite3_finalize(statement);
        Check(rc, db);
    }
    Check(sqlite3_exec(db, "DETACH DATABASE lastYear", nullptr, nullptr, nullptr), db);
    std::vector<std::pair<std::string, long long>> ranking;
    for (const auto& [name, use] : uses)
        if (use.candidate)
            ranking.emplace_back(name, use.count);
    std::stable_sort(ranking.begin(), ranking.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    size_t kept = 0;
    while (kept < ranking.size() && ranking[kept].second >= MostUsedTableMinimum)
        ++kept;
    Check(sqlite3_prepare_v2(db, "SELECT Tier, Count FROM MostUsedTiers", -1, &statement, nullptr), db);
    size_t same = 0;
    bool differs = false;
    while (!differs && sqlite3_step(statement) == SQLITE_ROW) {
        differs = same >= kept || sqlite3_column_type(statement, 1) == SQLITE_NULL ||
                  ranking[same].first != reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)) ||
                  ranking[same].second != sqlite3_column_int64(statement, 1);
        ++same;
    }
    sqlite3_finalize(statement);
    if (differs || same != kept) {
        Check(sqlite3_exec(db, "BEGIN; DELETE FROM MostUsedTiers", nullptr, nullptr, nullptr), db);
        Check(sqlite3_prepare_v2(db, "INSERT INTO MostUsedTiers (Tier, Count) VALUES (?, ?)", -1, &statement, nullptr),
              db);
        for (size_t i = 0; i < kept; ++i) {
            sqlite3_reset(statement);
            sqlite3_bind_text(statement, 1, ranking[i].first.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_int64(statement, 2, ranking[i].second);
            Check(sqlite3_step(statement), db);
        }
        sqlite3_finalize(statement);
        Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    }
    std::vector<std::string> list;
    for (const auto& [name, count] : ranking)
        if (count >= MostUsedListMinimum)
            list.push_back(name);
    timer.Stop();
    if (list.empty())
        throw std::runtime_error("no list");
}

sqlite3* OpenBare(const Folder& folder)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(folder.thisYear.ToStdString().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("no base");
    }
    return db;
}

// Repeated: each side on its connection, the table already right after the first run.
void Paired(benchmark::State& state)
{
    const Folder& folder = TheFolder();
    wxSQLite3Database base;
    base.Open(folder.thisYear, wxEmptyString, WXSQLITE_OPEN_READWRITE);
    sqlite3* db = OpenBare(folder);
    TimePaired(
        state, [&](SideTimer& timer) { RegenerateProgram(base, folder, timer); },
        [&](SideTimer& timer) { RegenerateBare(db, folder, timer); });
    sqlite3_close(db);
}

// The first regeneration of a process, on fresh bases whose table is still empty: each side its own.
void FirstPaired(benchmark::State& state)
{
    TimeFirstPairedInChildren(state, [](bool programFirst) {
        const Folder programFolder;
        const Folder bareFolder;
        MakeAllDurable(programFolder.folder.string());
        wxSQLite3Database base;
        base.Open(programFolder.thisYear, wxEmptyString, WXSQLITE_OPEN_READWRITE);
        sqlite3* db = OpenBare(bareFolder);
        const PairTimes times = RunPair([&](SideTimer& timer) { RegenerateProgram(base, programFolder, timer); },
                                        [&](SideTimer& timer) { RegenerateBare(db, bareFolder, timer); }, programFirst);
        sqlite3_close(db);
        return times;
    });
}

BENCHMARK(FirstPaired)->Name("MostUsedRankingFirst/Paired")->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Paired)->Name("MostUsedRanking/Paired")->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
