// The VAT figures of a year of 20,000 debits in 300 categories, against the bare JOIN of those
// debits to their categories' classes: the first on a fresh connection, and repeated.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/wxsqlite3.h>

#include "reports/vat_report.h"
#include "store/annual_schema.h"
#include "store/annual_upgrade.h"

namespace {

// Times ComputeVatFigures against a plain join over the same temporary base. Both jobs go through
// the same two loops, so the benchmarks of a pair differ only in the function passed, and their
// shared name before the slash lets the ratio main match them. TheYear builds the base on first
// use and removes its folder at process exit; the loops open it read-only by path. One loop opens
// a new connection for each iteration and counts the opening, the other keeps a single connection
// that has already run the job once.
constexpr int kDebits = 20000;
constexpr int kCategories = 300;

// The debits that carry a category's money (not a composite's summary row nor a shared line's
// halves), each with its category's class.
const char* const kBare = "SELECT m.Montant, c.ClasseTVA FROM Mouvements m LEFT JOIN Categories c "
                          "ON c.Categorie = m.Categorie WHERE m.DebitCredit = ? "
                          "AND COALESCE(m.Nature, '') NOT IN ('Global', 'Split')";

const std::vector<double> kRates = {20.0, 10.0, 5.5, 2.1, 0.0};

class Year {
public:
    Year()
    {
        wxSQLite3Database::InitializeSQLite();
        // CreateTempFileName creates a file to reserve the name, which must go before a folder can
        // take its place.
        folder_ = wxFileName::CreateTempFileName("ravelund_vat_bench");
        wxRemoveFile(folder_);
        wxMkdir(folder_);
        path_ = folder_ + wxFileName::GetPathSeparator() + "Ravelund2026.db";
        CreateAnnualBase(path_);
        AnnualUpgradeContext context;
        context.programVersion = "2.2143";
        context.generalBaseFile = folder_ + wxFileName::GetPathSeparator() + "Ravelund.db";
        context.baseWord = "Ravelund";
        context.principalCurrency = "EUR";
        wxSQLite3Database base;
        InitDB(context, path_, base);
        // One transaction for all 25,300 inserts; without it each insert would commit, and sync,
        // on its own.
        wxSQLite3Transaction transaction(&base);
        // Leaves the 300 categories below as the only ones the join can match.
        base.ExecuteUpdate("DELETE FROM Categories");
        wxSQLite3Statement category = base.PrepareStatement("INSERT INTO Categories (Categorie, ClasseTVA) VALUES (?,?)");
        for (int i = 0; i < kCategories; ++i) {
            // A statement that has run must be reset before it takes new values.
            category.Reset();
            category.Bind(1, wxString::Format("Category %03d", i));
            category.Bind(2, i % 6); // class 5 counts as class 0
            category.ExecuteUpdate();
        }
        wxSQLite3Statement insert = base.PrepareStatement(
            "INSERT INTO Mouvements (Compte, DateComptabilisation, DateOperation, Instrument, Tier, DebitCredit, "
            "Montant, Categorie, Rapprochement, Note, Nature, NumGrandLivre, NoteDetail) "
            "VALUES ('Current', ?, ?, 'Check', 'Party', ?, ?, ?, '', '', ?, 0, '')");
        // Every fifth row is a credit, every tenth a composite line; some categories are unknown.
        const int rows = kDebits * 5 / 4;
        for (int i = 0; i < rows; ++i) {
            // Days come out as 1, 8, 15 or 22, valid in every month: i = 5 gives 2026-06-08.
            const wxString date = wxString::Format("2026-%02d-%02d", 1 + i % 12, 1 + (i * 7) % 28);
            insert.Reset();
            insert.Bind(1, date);
            insert.Bind(2, date);
            insert.Bind(3, i % 5 == 4 ? "C" : "D");
            insert.Bind(4, 100 + (i * 31) % 90000);
            // The numbers run from 0 to 319 while categories stop at 299, so about one row in 16
            // matches none: i = 43 gives 301. The bare query's LEFT JOIN keeps such rows.
            insert.Bind(5, wxString::Format("Category %03d", (i * 7) % (kCategories + 20)));
            // These rows have i % 5 == 3, so all 2,500 are debits, and the bare query does not
            // filter them out.
            insert.Bind(6, i % 10 == 3 ? "Detail" : "");
            insert.ExecuteUpdate();
        }
        transaction.Commit();
    }
    ~Year() { wxFileName::Rmdir(folder_, wxPATH_RMDIR_RECURSIVE); }

    wxString folder_, path_;
};

Year& TheYear()
{
    static Year year;
    return year;
}

long Figures(wxSQLite3Database& base)
{
    return static_cast<long>(ComputeVatFigures(base, kRates).vat[kVatTotalsSlot].Cents());
}

// The bare work: the join read row by row.
long Bare(wxSQLite3Database& base)
{
    int64_t total = 0;
    wxSQLite3Statement select = base.PrepareStatement(kBare);
    select.Bind(1, "D");
    wxSQLite3ResultSet rows = select.ExecuteQuery();
    while (rows.NextRow()) {
        total += rows.GetInt64(0).GetValue();
        // Nothing else uses the class, so this keeps its read from being dropped as dead work.
        benchmark::DoNotOptimize(rows.GetInt(1));
    }
    return static_cast<long>(total);
}

void OnFreshConnections(benchmark::State& state, const std::function<long(wxSQLite3Database&)>& job)
{
    // Builds the base before the loop, or the first iteration would be charged for it.
    TheYear();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        wxSQLite3Database base;
        base.Open(TheYear().path_, wxEmptyString, WXSQLITE_OPEN_READONLY);
        benchmark::DoNotOptimize(job(base));
        // The clock is read before Close, so closing the connection stays out of the figure.
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        base.Close();
    }
}

void Repeated(benchmark::State& state, const std::function<long(wxSQLite3Database&)>& job)
{
    wxSQLite3Database base;
    base.Open(TheYear().path_, wxEmptyString, WXSQLITE_OPEN_READONLY);
    // An untimed first run pays for reading the schema and filling the page cache, leaving the
    // loop with repeated runs only.
    job(base);
    for (auto _ : state)
        benchmark::DoNotOptimize(job(base));
}

void FirstFigures(benchmark::State& state) { OnFreshConnections(state, Figures); }
void FirstFiguresBare(benchmark::State& state) { OnFreshConnections(state, Bare); }
void RepeatedFigures(benchmark::State& state) { Repeated(state, Figures); }
void RepeatedFiguresBare(benchmark::State& state) { Repeated(state, Bare); }

// Without UseManualTime the times set in the loop would be ignored and Close would be counted.
BENCHMARK(FirstFigures)->Name("FirstVatFigures/Ravelund")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(FirstFiguresBare)->Name("FirstVatFigures/Bare")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RepeatedFigures)->Name("RepeatedVatFigures/Ravelund")->Unit(benchmark::kMillisecond);
BENCHMARK(RepeatedFiguresBare)->Name("RepeatedVatFigures/Bare")->Unit(benchmark::kMillisecond);

} // namespace
