// The most-used ranking of 1,500 third parties over this year's and last year's bases of 20,000
// movements each, written to MostUsedTiers, against one bare grouped count of the same rows on the
// same connection. The first run's time is reported apart (counter first_ms): it pays for the
// cold page cache.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <wx/arrstr.h>
#include <wx/wxsqlite3.h>

#include "store/annual_schema.h"
#include "store/most_used_tiers.h"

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

double Milliseconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

void Regenerate(benchmark::State& state)
{
    const Folder& folder = TheFolder();
    wxSQLite3Database base;
    base.Open(folder.thisYear, wxEmptyString, WXSQLITE_OPEN_READWRITE);
    double first = -1;
    wxArrayString mostUsed;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!RegenerateMostUsedTiers(&base, folder.thisYear, &mostUsed, 5, 2024, Today))
            state.SkipWithError("regeneration failed");
        if (first < 0)
            first = Milliseconds(start);
    }
    state.counters["first_ms"] = first;
    state.counters["listed"] = static_cast<double>(mostUsed.size());
}
BENCHMARK(Regenerate)->Name("MostUsedRanking/Ravelund")->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same rows counted bare: last year's base attached, one grouped count over both, detached.
void CountBare(benchmark::State& state)
{
    const Folder& folder = TheFolder();
    wxSQLite3Database base;
    base.Open(folder.thisYear, wxEmptyString, WXSQLITE_OPEN_READWRITE);
    double first = -1;
    long long groups = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        wxSQLite3Statement attach = base.PrepareStatement("ATTACH DATABASE ? AS \"lastYear\"");
        attach.Bind(1, folder.lastYear);
        attach.ExecuteUpdate();
        {
            wxSQLite3ResultSet rows = base.ExecuteQuery(
                "SELECT Tier, COUNT(Tier) FROM (SELECT Tier FROM main.Mouvements UNION ALL "
                "SELECT Tier FROM \"lastYear\".Mouvements) GROUP BY Tier");
            groups = 0;
            while (rows.NextRow())
                groups += rows.GetInt(1) > 0;
        }
        base.ExecuteUpdate("DETACH DATABASE \"lastYear\"");
        if (first < 0)
            first = Milliseconds(start);
    }
    state.counters["first_ms"] = first;
    state.counters["groups"] = static_cast<double>(groups);
}
BENCHMARK(CountBare)->Name("MostUsedRanking/Bare")->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
