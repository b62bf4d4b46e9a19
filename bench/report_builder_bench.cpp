// The report by category and the report by third party of a year of 20,000 transactions (300
// categories, 2,000 third parties), against the bare GROUP BY of the same rows by category (or
// third party) and month: the first build on a fresh connection, and the build repeated.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/wxsqlite3.h>

#include "reports/report_builder.h"
#include "store/annual_schema.h"

namespace {

constexpr int kRows = 20000;
// Sub-number 0 stands for the main category itself, so each main yields five names and 60 * 5
// makes 300.
constexpr int kMainCategories = 60; // each with four sub-categories: 300 categories
constexpr int kThirdParties = 2000;

// The rows every report reads, as the program's statement selects them: the year's dates, no
// composite summary, no valuation, no bookkeeping category, nothing grouped.
#define REPORT_ROWS                                                                                              \
    "FROM Mouvements WHERE DateOperation BETWEEN '2026-01-01' AND '2026-12-31' "                                 \
    "AND COALESCE(Nature, '') NOT IN ('Global', 'Split') AND Instrument != 'Update value' "                       \
    "AND Categorie NOT IN ('Totals', 'Account to account transfer', 'Update value', 'Year-end value', "          \
    "'Loan management') AND Categorie NOT LIKE '%Grouped%' "
// Gives one net figure per category and month: debits count negative, so a credit of 500 and a
// debit of 300 give 200. The substr takes the month, "03" from "2026-03-15".
const char* const kBareByCategory =
    "SELECT Categorie, substr(DateOperation, 6, 2), SUM(CASE WHEN DebitCredit = 'D' THEN -Montant ELSE Montant END) "
    REPORT_ROWS "GROUP BY Categorie, substr(DateOperation, 6, 2)";
// Debits and credits stay in separate sums here, both positive. Any row not marked "D" counts as a
// credit.
const char* const kBareByThirdParty =
    "SELECT Tier, substr(DateOperation, 6, 2), SUM(CASE WHEN DebitCredit = 'D' THEN Montant ELSE 0 END), "
    "SUM(CASE WHEN DebitCredit = 'D' THEN 0 ELSE Montant END) " REPORT_ROWS "GROUP BY Tier, substr(DateOperation, 6, 2)";
#undef REPORT_ROWS

// Holds one generated base in two ways: the path, for jobs that open their own connection, and a
// connection kept open for the repeated ones.
class Year {
public:
    Year()
    {
        wxSQLite3Database::InitializeSQLite();
        // CreateTempFileName leaves an empty file under the name it picks. That file has to go
        // before a folder can take the same name.
        folder_ = wxFileName::CreateTempFileName("ravelund_report_bench");
        wxRemoveFile(folder_);
        wxMkdir(folder_);
        file_ = folder_ + wxFileName::GetPathSeparator() + "Ravelund2026.db";
        CreateAnnualBase(file_);
        base_.Open(file_);
        // A single transaction spares a commit per row. It must be committed below, or its
        // destructor undoes the inserts.
        wxSQLite3Transaction transaction(&base_);
        wxSQLite3Statement insert = base_.PrepareStatement(
            "INSERT INTO Mouvements (Compte, DateComptabilisation, DateOperation, Instrument, Tier, DebitCredit, "
            "Montant, Categorie, Rapprochement, Note, Nature, NumGrandLivre, NoteDetail) "
            "VALUES (?, ?, ?, 'Check', ?, ?, ?, ?, '', '', '', 0, '')");
        for (int i = 0; i < kRows; ++i) {
            // Months change with every row and days are 1, 8, 15 or 22, valid in any month: i = 17
            // gives 2026-06-08.
            const wxString date = wxString::Format("2026-%02d-%02d", 1 + i % 12, 1 + (i * 7) % 28);
            // Spread so that every category and third party has rows in most months.
            const int main = (i / 12) % kMainCategories;
            // The main category holds for twelve rows, one per month, and the sub-number moves on
            // after all 60 mains, every 720 rows. For i = 1500, main is 125 % 60 = 5 and sub is 2,
            // so "Main 05:Sub 2". All 300 names are used after 3,600 rows.
            const int sub = (i / (12 * kMainCategories)) % 5;
            const wxString category = sub == 0 ? wxString::Format("Main %02d", main)
                                                : wxString::Format("Main %02d:Sub %d", main, sub);
            insert.Reset();
            insert.Bind(1, i % 3 == 0 ? "Savings" : "Current");
            insert.Bind(2, date);
            insert.Bind(3, date);
            // Seven rows in a row go to one party. Numbers wrap after 14,000 rows, so i = 14000 is
            // "Party 0000" again.
            insert.Bind(4, wxString::Format("Party %04d", (i / 7) % kThirdParties));
            // As 4 divides 12, credits fall in January, May and September only, and the other
            // months hold debits.
            insert.Bind(5, i % 4 == 0 ? "C" : "D");
            // Amounts run from 100 to at most 90,099, and i * 31 stays far inside an int.
            insert.Bind(6, 100 + (i * 31) % 90000);
            insert.Bind(7, category);
            insert.ExecuteUpdate();
        }
        transaction.Commit();
    }
    ~Year()
    {
        // The connection is closed before the folder is deleted, since Windows refuses to delete a
        // file that is still open.
        base_.Close();
        wxFileName::Rmdir(folder_, wxPATH_RMDIR_RECURSIVE);
    }

    const wxString& File() const { return file_; }
    wxSQLite3Database& Base() { return base_; }

private:
    wxString folder_;
    wxString file_;
    wxSQLite3Database base_;
};

// The first call generates the base, which takes a while. Both runners make that call before their
// timing starts.
Year& TheYear()
{
    static Year year;
    return year;
}

// Starts from an empty ReportState each time, so no run builds on the rows of the one before. The
// returned label count feeds the "rows" counter; the bare query counts category and month pairs,
// so the two counters are not meant to agree.
long BuildByCategory(wxSQLite3Database& base)
{
    ReportState state;
    state.byCategory = true;
    BuildReport(state, base, {}, 1, 12, 2026, 2026);
    return static_cast<long>(state.categories.rowLabels.size());
}

long BuildByThirdParty(wxSQLite3Database& base)
{
    ReportState state;
    state.byThirdParty = true;
    BuildReport(state, base, {}, 1, 12, 2026, 2026);
    return static_cast<long>(state.parties.thirdParties.size());
}

// The lambda keeps only the pointer, so sql must outlive it. The string constants above do.
std::function<long(wxSQLite3Database&)> Bare(const char* sql)
{
    return [sql](wxSQLite3Database& base) {
        long rows = 0;
        wxSQLite3ResultSet result = base.ExecuteQuery(sql);
        while (result.NextRow()) {
            // Reading a value and handing it to DoNotOptimize keeps the fetch in the measured
            // work. Column 2 is the first sum in both queries.
            benchmark::DoNotOptimize(result.GetAsString(0));
            benchmark::DoNotOptimize(result.GetInt64(2));
            ++rows;
        }
        return rows;
    };
}

// Each iteration opens the base afresh, as the first report after the program opened it.
void OnFreshConnections(benchmark::State& state, const std::function<long(wxSQLite3Database&)>& job)
{
    long rows = 0;
    for (auto _ : state) {
        wxSQLite3Database base;
        base.Open(TheYear().File(), wxEmptyString, WXSQLITE_OPEN_READWRITE);
        const auto start = std::chrono::steady_clock::now();
        rows = job(base);
        // Only the job lies between the two clock readings, with opening and closing left out. The
        // figure counts only for benchmarks registered with UseManualTime.
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        base.Close();
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void Repeated(benchmark::State& state, const std::function<long(wxSQLite3Database&)>& job)
{
    wxSQLite3Database& base = TheYear().Base();
    // One untimed run fills the connection's cache and loads the schema, so the loop measures
    // repeats only.
    job(base);
    long rows = 0;
    for (auto _ : state)
        rows = job(base);
    state.counters["rows"] = static_cast<double>(rows);
}

// These wrappers tie a runner to a job, as BENCHMARK needs a function that takes the state alone.
void FirstByCategory(benchmark::State& state) { OnFreshConnections(state, BuildByCategory); }
void FirstByCategoryBare(benchmark::State& state) { OnFreshConnections(state, Bare(kBareByCategory)); }
void RepeatedByCategory(benchmark::State& state) { Repeated(state, BuildByCategory); }
void RepeatedByCategoryBare(benchmark::State& state) { Repeated(state, Bare(kBareByCategory)); }
void FirstByThirdParty(benchmark::State& state) { OnFreshConnections(state, BuildByThirdParty); }
void FirstByThirdPartyBare(benchmark::State& state) { OnFreshConnections(state, Bare(kBareByThirdParty)); }
void RepeatedByThirdParty(benchmark::State& state) { Repeated(state, BuildByThirdParty); }
void RepeatedByThirdPartyBare(benchmark::State& state) { Repeated(state, Bare(kBareByThirdParty)); }

// UseManualTime goes with OnFreshConnections, which reports its own times. The repeated benchmarks
// leave timing to the library and go without it.
BENCHMARK(FirstByCategory)->Name("FirstReportByCategory/Ravelund")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(FirstByCategoryBare)->Name("FirstReportByCategory/Bare")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RepeatedByCategory)->Name("RepeatedReportByCategory/Ravelund")->Unit(benchmark::kMillisecond);
BENCHMARK(RepeatedByCategoryBare)->Name("RepeatedReportByCategory/Bare")->Unit(benchmark::kMillisecond);
BENCHMARK(FirstByThirdParty)->Name("FirstReportByThirdParty/Ravelund")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(FirstByThirdPartyBare)->Name("FirstReportByThirdParty/Bare")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RepeatedByThirdParty)->Name("RepeatedReportByThirdParty/Ravelund")->Unit(benchmark::kMillisecond);
BENCHMARK(RepeatedByThirdPartyBare)->Name("RepeatedReportByThirdParty/Bare")->Unit(benchmark::kMillisecond);

} // namespace
