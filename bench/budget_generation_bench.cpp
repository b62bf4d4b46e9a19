// A budget generated from a previous year of 20,000 transactions in 300 categories, against the
// bare GROUP BY of those rows by category: the first generation on fresh connections, and repeated.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/wxsqlite3.h>

#include "reports/budget_generation.h"
#include "store/annual_schema.h"

namespace {

constexpr int kRows = 20000;
constexpr int kMainCategories = 60; // each with four sub-categories: 300 categories

const char* const kBare = "SELECT Categorie, SUM(CASE WHEN DebitCredit = 'D' THEN -Montant ELSE Montant END) "
                          "FROM Mouvements WHERE Compte = 'Current' GROUP BY Categorie";

class Years {
public:
    Years()
    {
        wxSQLite3Database::InitializeSQLite();
        folder_ = wxFileName::CreateTempFileName("ravelund_budget_bench");
        wxRemoveFile(folder_);
        wxMkdir(folder_);
        previous_ = folder_ + wxFileName::GetPathSeparator() + "Ravelund2025.db";
        current_ = folder_ + wxFileName::GetPathSeparator() + "Ravelund2026.db";
        CreateAnnualBase(current_);
        {
            wxSQLite3Database base;
            base.Open(current_);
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

long Generate(wxSQLite3Database& current)
{
    const BudgetCreation outcome =
        GenerateBudgetFromLastYear(current, TheYears().previous_, "Current", [](const wxString&) { return true; });
    return outcome == BudgetCreation::Done ? 1 : 0;
}

// The bare work: the previous base opened, its rows grouped by category.
long Bare(wxSQLite3Database&)
{
    wxSQLite3Database previous;
    previous.Open(TheYears().previous_, wxEmptyString, WXSQLITE_OPEN_READONLY);
    long rows = 0;
    wxSQLite3ResultSet result = previous.ExecuteQuery(kBare);
    while (result.NextRow()) {
        benchmark::DoNotOptimize(result.GetAsString(0));
        benchmark::DoNotOptimize(result.GetInt64(1));
        ++rows;
    }
    return rows;
}

// The bare work and the bare write of its lines in one transaction: what a commit to disk adds.
long BareWithWrite(wxSQLite3Database& current)
{
    wxSQLite3Database previous;
    previous.Open(TheYears().previous_, wxEmptyString, WXSQLITE_OPEN_READONLY);
    wxSQLite3Transaction transaction(&current);
    current.ExecuteUpdate("DELETE FROM Budget WHERE Compte = 'Current'");
    wxSQLite3Statement insert =
        current.PrepareStatement("INSERT INTO Budget (Categorie, Montant, DebitCredit, Compte) VALUES (?,?,'D','Current')");
    long rows = 0;
    wxSQLite3ResultSet result = previous.ExecuteQuery(kBare);
    while (result.NextRow()) {
        insert.Reset();
        insert.Bind(1, result.GetAsString(0));
        insert.Bind(2, result.GetInt64(1) / 100);
        insert.ExecuteUpdate();
        ++rows;
    }
    transaction.Commit();
    return rows;
}

void OnFreshConnections(benchmark::State& state, const std::function<long(wxSQLite3Database&)>& job)
{
    for (auto _ : state) {
        wxSQLite3Database current;
        current.Open(TheYears().current_, wxEmptyString, WXSQLITE_OPEN_READWRITE);
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(job(current));
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        current.Close();
    }
}

void Repeated(benchmark::State& state, const std::function<long(wxSQLite3Database&)>& job)
{
    wxSQLite3Database current;
    current.Open(TheYears().current_, wxEmptyString, WXSQLITE_OPEN_READWRITE);
    job(current);
    for (auto _ : state)
        benchmark::DoNotOptimize(job(current));
}

void FirstGeneration(benchmark::State& state) { OnFreshConnections(state, Generate); }
void FirstGenerationBare(benchmark::State& state) { OnFreshConnections(state, Bare); }
void FirstGenerationBareWrite(benchmark::State& state) { OnFreshConnections(state, BareWithWrite); }
void RepeatedGeneration(benchmark::State& state) { Repeated(state, Generate); }
void RepeatedGenerationBare(benchmark::State& state) { Repeated(state, Bare); }

BENCHMARK(FirstGeneration)->Name("FirstBudgetGeneration/Ravelund")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(FirstGenerationBare)->Name("FirstBudgetGeneration/Bare")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(FirstGenerationBareWrite)->Name("FirstBudgetGenerationWithWrite/Bare")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RepeatedGeneration)->Name("RepeatedBudgetGeneration/Ravelund")->Unit(benchmark::kMillisecond);
BENCHMARK(RepeatedGenerationBare)->Name("RepeatedBudgetGeneration/Bare")->Unit(benchmark::kMillisecond);

} // namespace
