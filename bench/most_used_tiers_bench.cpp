// The most-used ranking of 1,500 third parties over this year's and last year's bases of 20,000
// movements each (and of 300,000, where a sort of the rows would spill to a temporary file),
// written to MostUsedTiers, against the bare work of the same job with SQLite's C interface and a
// hash map: one read of each base's rows, the counts ranked, and the same table written. Both
// sides run in turns; the first run of a process (the table still empty, so written) is timed
// apart in fresh child processes. Each run's list and table are checked after its timing.
// Then the month's first start as a person meets it: the account's display reads its rows, counting
// every third party as it passes them, and the ranking due uses that count; against one bare pass
// that reads the account's rows and counts, then last year's base, ranked and written.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <wx/arrstr.h>
#include <wx/wxsqlite3.h>

#include "store/annual_schema.h"
#include "store/most_used_tiers.h"
#include "support/bench_books.h"
#include "support/paired.h"
#include "store/display_cutoff.h"
#include "view/account_list.h"
#include "view/transaction_list_fill.h"

// After wxSQLite3's header: its enumerations reuse names that this header defines as macros.
#include <sqlite3.h>

namespace {

namespace fs = std::filesystem;

constexpr int kMovements = 20000;
constexpr int kManyMovements = 300000;
constexpr int kThirdParties = 1500;

const wxDateTime Today(10, wxDateTime::May, 2024);

void Fill(const fs::path& file, int year, int movements)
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
    for (int i = 1; i <= movements; ++i) {
        const wxString date = wxString::Format("%d-%02d-%02d", year, 1 + i % 12, 1 + i % 28);
        insert.Reset();
        insert.Bind(1, date);
        insert.Bind(2, date);
        // A skewed use: low numbers are paid far more often than high ones.
        insert.Bind(3, wxString::Format("Tier %d", static_cast<int>((1LL * i * i / 7 + i) % kThirdParties)));
        insert.Bind(4, i % 5 == 0 ? "C" : "D");
        insert.Bind(5, i * 37);
        insert.ExecuteUpdate();
    }
    transaction.Commit();
}

// The rows of the table and of the list, as the ranking leaves them.
struct Ranking {
    std::vector<std::pair<std::string, long long>> table;
    std::vector<std::string> list;
};

struct Folder {
    fs::path folder;
    wxString thisYear;
    wxString lastYear;
    // What the bare side writes, worked out once by a plain grouped query, untimed.
    Ranking expected;
    int movements;

    explicit Folder(int rows = kMovements) : movements(rows)
    {
        char pattern[] = "/tmp/ravelund-most-used-bench-XXXXXX";
        if (!mkdtemp(pattern))
            throw std::runtime_error("no temp folder");
        folder = pattern;
        thisYear = (folder / "Ravelund2024.db").string();
        lastYear = (folder / "Ravelund2023.db").string();
        Fill(thisYear.ToStdString(), 2024, movements);
        Fill(lastYear.ToStdString(), 2023, movements);
        expected = Expected();
    }
    ~Folder()
    {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

private:
    Ranking Expected() const
    {
        wxSQLite3Database base;
        base.Open(thisYear, wxEmptyString, WXSQLITE_OPEN_READONLY);
        wxSQLite3Statement attach = base.PrepareStatement("ATTACH DATABASE ? AS lastYear");
        attach.Bind(1, lastYear);
        attach.ExecuteUpdate();
        wxSQLite3ResultSet rows = base.ExecuteQuery(
            "SELECT Tier, COUNT(*) FROM (SELECT Tier FROM main.Mouvements UNION ALL SELECT Tier FROM lastYear.Mouvements) "
            "WHERE Tier IN (SELECT Tier FROM main.Mouvements WHERE DebitCredit = 'D' AND DateOperation BETWEEN "
            "'2023-05-00' AND '2024-05-10' UNION SELECT Tier FROM lastYear.Mouvements WHERE DebitCredit = 'D' AND "
            "DateOperation BETWEEN '2023-05-00' AND '2024-05-10') GROUP BY Tier ORDER BY COUNT(*) DESC, Tier");
        Ranking ranking;
        while (rows.NextRow()) {
            const std::string name = rows.GetAsString(0).utf8_string();
            const long long count = rows.GetInt64(1).GetValue();
            if (count >= MostUsedTableMinimum)
                ranking.table.emplace_back(name, count);
            if (count >= MostUsedListMinimum)
                ranking.list.push_back(name);
        }
        return ranking;
    }
};

const Folder& TheFolder(int movements = kMovements)
{
    static std::map<int, std::unique_ptr<Folder>> folders;
    std::unique_ptr<Folder>& folder = folders[movements];
    if (!folder)
        folder = std::make_unique<Folder>(movements);
    return *folder;
}

void RegenerateProgram(wxSQLite3Database& base, const Folder& folder, SideTimer& timer)
{
    wxArrayString mostUsed;
    timer.Start();
    const BaseOutcome done = RegenerateMostUsedTiers(&base, folder.thisYear, &mostUsed, 5, 2024, Today);
    timer.Stop();
    // Untimed: the ranking was made, as the plain grouped query makes it, list and table.
    std::vector<std::string> list;
    for (const wxString& name : mostUsed)
        list.push_back(name.utf8_string());
    Ranking stored;
    wxSQLite3ResultSet rows = base.ExecuteQuery("SELECT Tier, Count FROM MostUsedTiers");
    while (rows.NextRow())
        stored.table.emplace_back(rows.GetAsString(0).utf8_string(), rows.GetInt64(1).GetValue());
    if (!done || list != folder.expected.list || stored.table != folder.expected.table)
        throw std::runtime_error("regeneration failed");
}

void Check(int rc, sqlite3* db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db));
}

// The bare work of the same job, on its own connection kept open as the program keeps its base:
// last year's base attached, each base's rows read once, a third party's direction and date looked
// at only until it is found to have a debit in the window, the counts ranked (best first, equal
// counts by name), and the table read, then rewritten only when it differs from the ranking.
// With display, this base's pass also reads the account's shown columns and orders its rows by
// date, as the display of the account does with the same read.
void RegenerateBare(sqlite3* db, const Folder& folder, SideTimer& timer, bool display = false)
{
    struct Use {
        long long count = 0;
        bool candidate = false;
    };
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    const std::string lastYear = folder.lastYear.ToStdString();
    const std::string_view start = "2023-05-00";
    const std::string_view end = "2024-05-10";
    timer.Start();
    std::unordered_map<std::string, Use, NameHash, std::equal_to<>> uses;
    sqlite3_stmt* statement = nullptr;
    Check(sqlite3_prepare_v2(db, "ATTACH DATABASE ? AS lastYear", -1, &statement, nullptr), db);
    sqlite3_bind_text(statement, 1, lastYear.c_str(), -1, SQLITE_STATIC);
    Check(sqlite3_step(statement), db);
    sqlite3_finalize(statement);
    // The account's rows as the display keeps them: each shown text, the amount, and the date to order by.
    struct Shown {
        std::string date;
        std::vector<std::string> texts;
        long long cents = 0;
    };
    std::vector<Shown> shown;
    const char* const displayed = "SELECT Tier, DebitCredit, DateOperation, Compte, Instrument, Categorie, "
                                  "Rapprochement, Note, Montant FROM main.Mouvements";
    for (const char* sql : {display ? displayed : "SELECT Tier, DebitCredit, DateOperation FROM main.Mouvements",
                            "SELECT Tier, DebitCredit, DateOperation FROM lastYear.Mouvements"}) {
        Check(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr), db);
        const bool shows = sql == displayed;
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            if (shows && std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(statement, 3))) == "Courant") {
                Shown row;
                row.date = reinterpret_cast<const char*>(sqlite3_column_text(statement, 2));
                for (int column : {0, 1, 4, 5, 6, 7})
                    row.texts.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
                row.cents = sqlite3_column_int64(statement, 8);
                shown.push_back(std::move(row));
            }
            const auto* tier = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            if (!tier || !*tier)
                continue;
            const std::string_view name(tier, static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
            auto found = uses.find(name);
            if (found == uses.end())
                found = uses.emplace(name, Use()).first;
            Use& use = found->second;
            ++use.count;
            if (use.candidate)
                continue;
            const auto* debit = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
            if (!debit || std::string_view(debit) != "D")
                continue;
            const auto* date = reinterpret_cast<const char*>(sqlite3_column_text(statement, 2));
            use.candidate = date && std::string_view(date) >= start && std::string_view(date) <= end;
        }
        sqlite3_finalize(statement);
        Check(rc, db);
    }
    Check(sqlite3_exec(db, "DETACH DATABASE lastYear", nullptr, nullptr, nullptr), db);
    std::stable_sort(shown.begin(), shown.end(), [](const Shown& a, const Shown& b) { return a.date < b.date; });
    benchmark::DoNotOptimize(shown.data());
    std::vector<std::pair<std::string, long long>> ranked;
    for (const auto& [name, use] : uses)
        if (use.candidate)
            ranked.emplace_back(name, use.count);
    std::sort(ranked.begin(), ranked.end(),
              [](const auto& a, const auto& b) { return a.second != b.second ? a.second > b.second : a.first < b.first; });
    Ranking ranking;
    for (const auto& [name, count] : ranked) {
        if (count >= MostUsedTableMinimum)
            ranking.table.emplace_back(name, count);
        if (count >= MostUsedListMinimum)
            ranking.list.push_back(name);
    }
    Check(sqlite3_prepare_v2(db, "SELECT Tier, Count FROM MostUsedTiers", -1, &statement, nullptr), db);
    size_t same = 0;
    bool differs = false;
    while (!differs && sqlite3_step(statement) == SQLITE_ROW) {
        differs = same >= ranking.table.size() || sqlite3_column_type(statement, 1) == SQLITE_NULL ||
                  ranking.table[same].first != reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)) ||
                  ranking.table[same].second != sqlite3_column_int64(statement, 1);
        ++same;
    }
    sqlite3_finalize(statement);
    if (differs || same != ranking.table.size()) {
        Check(sqlite3_exec(db, "BEGIN; DELETE FROM MostUsedTiers", nullptr, nullptr, nullptr), db);
        Check(sqlite3_prepare_v2(db, "INSERT INTO MostUsedTiers (Tier, Count) VALUES (?, ?)", -1, &statement, nullptr),
              db);
        for (const auto& [name, count] : ranking.table) {
            sqlite3_reset(statement);
            sqlite3_bind_text(statement, 1, name.c_str(), static_cast<int>(name.size()), SQLITE_STATIC);
            sqlite3_bind_int64(statement, 2, count);
            Check(sqlite3_step(statement), db);
        }
        sqlite3_finalize(statement);
        Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    }
    timer.Stop();
    // Untimed: the bare work ranked as the plain grouped query does.
    if (ranking.list != folder.expected.list || ranking.table != folder.expected.table)
        throw std::runtime_error("bare ranking differs");
    if (display && shown.size() != static_cast<size_t>(folder.movements))
        throw std::runtime_error("bare display read " + std::to_string(shown.size()) + " rows");
}

// The month's first start: the account shown (the cut-off's step, the list's one read with the
// tally), then the ranking due, which takes this base's counts from the tally.
void FirstStartProgram(wxSQLite3Database& base, const Folder& folder, SideTimer& timer)
{
    TransactionListSettings settings;
    settings.dateOrder = 1;
    settings.today = CivilDate{2024, 5, 10};
    TransactionRows list;
    ListFillOutputs kept;
    FillTransactionListArgs outputs = kept.Args();
    const MostUsedWindow window = MostUsedWindowOf(5, 2024, Today);
    wxArrayString mostUsed;
    timer.Start();
    MovementsTally tally(window);
    ListLoadRequest request;
    request.accounts = DisplayedAccounts::Single("Courant");
    request.orderBy = " DateOperation ASC, DebitCredit ASC, Montant ASC";
    request.cutoff = DisplayCutoff::ThroughDay({2024, 12, 31});
    const DisplayCutoffResult step = PrepareDisplayCutoff(base, "Courant", request.cutoff);
    CutoffStepRest rest{*settings.today, step.settings ? step.settings->openingBalance : Money(), {}, {}};
    request.cutoffStep = &rest;
    request.tally = &tally;
    const bool shown = LoadTransactionRows(list, base, request, outputs, settings).has_value();
    const bool whole = tally.WholeFor(base, window);
    const BaseOutcome done = RegenerateMostUsedTiers(&base, folder.thisYear, &mostUsed, 5, 2024, Today, &tally);
    timer.Stop();
    if (!shown || list.GetItemCount() < folder.movements)
        throw std::runtime_error("the account's display shows " + std::to_string(list.GetItemCount()) + " rows of " +
                                 std::to_string(folder.movements));
    if (!whole)
        throw std::runtime_error("the display's read left the tally unused");
    std::vector<std::string> names;
    for (const wxString& name : mostUsed)
        names.push_back(name.utf8_string());
    if (!done || names != folder.expected.list)
        throw std::runtime_error("regeneration failed");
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
    const Folder& folder = TheFolder(static_cast<int>(state.range(0)));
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

// The month's first start in a fresh process, on fresh bases whose table is still empty.
void FirstStart(benchmark::State& state)
{
    TimeFirstPairedInChildren(state, [](bool programFirst) {
        const Folder programFolder;
        const Folder bareFolder;
        MakeAllDurable(programFolder.folder.string());
        wxSQLite3Database base;
        base.Open(programFolder.thisYear, wxEmptyString, WXSQLITE_OPEN_READWRITE);
        sqlite3* db = OpenBare(bareFolder);
        const PairTimes times =
            RunPair([&](SideTimer& timer) { FirstStartProgram(base, programFolder, timer); },
                    [&](SideTimer& timer) { RegenerateBare(db, bareFolder, timer, true); }, programFirst);
        sqlite3_close(db);
        return times;
    });
}

BENCHMARK(FirstStart)->Name("MonthFirstStart/Paired")->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(FirstPaired)->Name("MostUsedRankingFirst/Paired")->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Paired)->Name("MostUsedRanking/Paired")->Arg(kMovements)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Paired)->Name("MostUsedRanking300k/Paired")->Arg(kManyMovements)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
