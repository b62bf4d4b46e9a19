// The query over every exercise of a folder of 15 bases of 5,000 movements: with the note "*" (every
// row) and with one third party, against the bare read of every row the statement finds in each
// base, each column's bytes (what the run copies out of bases it cannot all attach); the fill of the result
// list against the bare read of its rows; and one column sort against the bare scan with that order.
// The first run's time is reported apart (counter first_ms): it pays for the cold page cache.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <wx/arrstr.h>
#include <wx/wxsqlite3.h>

#include "queries/query_result_rows.h"
#include "queries/query_statements.h"
#include "store/annual_schema.h"
#include "view/sort_order.h"
#include "view/transaction_list_fill.h"

namespace {

namespace fs = std::filesystem;

// SQLite attaches ten databases to a connection by default, so a count of ten or under would put
// the run on another path than the copying that ReadBases is compared with. The bases are named
// 2012 to 2026.
constexpr int kBaseCount = 15;
constexpr int kMovements = 5000;

struct Folder {
    fs::path folder;
    wxString prefix;
    wxArrayString exercises;

    Folder()
    {
        // A writable array, because mkdtemp puts the name it picks in place of the X characters.
        char pattern[] = "/tmp/ravelund-query-bench-XXXXXX";
        if (!mkdtemp(pattern))
            throw std::runtime_error("no temp folder");
        folder = pattern;
        // The prefix is the folder plus the start of the file name, not a folder alone: adding
        // "2012.db" gives the path of the first base. The query run gets this same prefix.
        prefix = (folder / "Ravelund").string();
        for (int i = 0; i < kBaseCount; ++i) {
            const int year = 2012 + i;
            const wxString file = prefix + wxString::Format("%d.db", year);
            // The callback hands each English text back unchanged, so the base is made without
            // translation.
            if (!CreateAnnualBase(file, [](const wxString& english) { return english; }))
                throw std::runtime_error("no annual base");
            wxSQLite3Database base;
            base.Open(file);
            // One transaction for the whole base. Without it SQLite would commit each of the 5,000
            // inserts by itself, and building the folder would take far longer.
            wxSQLite3Transaction transaction(&base);
            wxSQLite3Statement insert = base.PrepareStatement(
                "INSERT INTO Mouvements (Compte, DateOperation, DateComptabilisation, Instrument, Tier, DebitCredit, "
                "Montant, Categorie, Rapprochement, Note, Nature, NumGrandLivre, NoteDetail) "
                "VALUES ('Courant', ?, ?, 'Card', ?, ?, ?, 'Food', '', ?, '', 0, '')");
            for (int n = 1; n <= kMovements; ++n) {
                // The remainders keep every date valid: the month runs from 1 to 12 and the day
                // from 1 to 28, so February needs no special case. Row 5000 gets month 9 and day
                // 17. A date comes back every 84 rows.
                const wxString date = wxString::Format("%d-%02d-%02d", year, 1 + n % 12, 1 + n % 28);
                // SQLite refuses new values on a statement that has been stepped until it is
                // reset. The reset keeps the old values, so all six are bound again for each row.
                insert.Reset();
                insert.Bind(1, date);
                insert.Bind(2, date);
                insert.Bind(3, wxString::Format("Tier %d", n % 300));
                insert.Bind(4, wxString(n % 3 ? "D" : "C"));
                // The product is taken before the remainder, so amounts rise by 37 and wrap below
                // 100000: row 2702 gets 99974 and row 2703 gets 11.
                insert.Bind(5, n * 37 % 100000);
                insert.Bind(6, wxString::Format("Note %d", n));
                insert.ExecuteUpdate();
            }
            transaction.Commit();
            exercises.push_back(wxString::Format("%d", year));
        }
    }

    ~Folder()
    {
        // The overload with an error code reports a failed removal there instead of throwing,
        // since an exception leaving a destructor would end the program.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // The exercises are the bare years, such as "2012". The bare reads join the same text between
    // the prefix and ".db" to open a base.
    QueryPeriod AllYears() const
    {
        QueryPeriod period;
        period.mode = 2;
        period.exercises = exercises;
        return period;
    }
};

const Folder& TheFolder()
{
    // Built on the first call and shared by the benchmarks that follow, then removed at exit.
    // Callers fetch it before their timed loop, so making the bases does not count in the results.
    static const Folder folder;
    return folder;
}

double Milliseconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

QueryCriteria NoteCriteria()
{
    QueryCriteria criteria;
    criteria.note = "*";
    return criteria;
}

// Third parties repeat every 300 rows, so "Tier 7" stands on rows 7, 307 and so on up to 4807: 17
// rows in a base, 255 in the folder.
QueryCriteria ThirdPartyCriteria()
{
    QueryCriteria criteria;
    criteria.thirdParties.push_back("Tier 7");
    return criteria;
}

// Building the statements is inside the timed loop, as it is part of each query. The same QueryRun
// serves every pass, and the row count is read from it once the loop is over.
void RunQuery(benchmark::State& state, const QueryCriteria& criteria)
{
    const Folder& folder = TheFolder();
    QueryRun run;
    // A negative value means that no pass has been timed yet; an elapsed time cannot be negative,
    // so only the first pass is stored.
    double first = -1;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // SkipWithError marks the benchmark as failed but does not leave the function; the lines
        // after it still run.
        if (run.Run(BuildQueryStatements(criteria, folder.AllYears()), folder.prefix) != QueryRun::Outcome::Rows)
            state.SkipWithError("query failed");
        if (first < 0)
            first = Milliseconds(start);
    }
    state.counters["first_ms"] = first;
    state.counters["rows"] = run.RowCount();
}

// The same statement on each base through its own read-only handle, every row stepped.
void ScanBases(benchmark::State& state, const QueryCriteria& criteria, const wxString& order)
{
    const Folder& folder = TheFolder();
    const auto statements = BuildQueryStatements(criteria, folder.AllYears());
    double first = -1;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        long rows = 0;
        for (const QueryStatement& statement : statements) {
            wxSQLite3Database base;
            base.Open(folder.prefix + statement.exercise + ".db", wxEmptyString, WXSQLITE_OPEN_READONLY);
            wxString text = statement.Text();
            // An empty order keeps the statement's own. Otherwise the text is cut at its first "
            // ORDER BY" and the new order is joined straight after the words, so it must bring its
            // own leading space.
            if (!order.empty())
                text = text.Left(text.Find(" ORDER BY")) + " ORDER BY" + order;
            wxSQLite3Statement query = base.PrepareStatement(text);
            // SQLite numbers parameters from 1 while the vector starts at 0, hence the shift by
            // one.
            for (size_t i = 0; i < statement.values.size(); ++i)
                query.Bind(static_cast<int>(i + 1), statement.values[i]);
            wxSQLite3ResultSet result = query.ExecuteQuery();
            while (result.NextRow())
                ++rows;
        }
        // Without a visible use of the count the compiler could drop work whose result nobody
        // reads.
        benchmark::DoNotOptimize(rows);
        if (first < 0)
            first = Milliseconds(start);
    }
    state.counters["first_ms"] = first;
}

// Fifteen bases are more than a connection attaches at once: the run copies every row the statement
// finds in each base, unordered, into one table. The same bare: each base on its own read-only
// handle, every column of those rows read.
void ReadBases(benchmark::State& state, const QueryCriteria& criteria)
{
    const Folder& folder = TheFolder();
    const auto statements = BuildQueryStatements(criteria, folder.AllYears());
    double first = -1;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        long rows = 0;
        size_t bytes = 0;
        for (const QueryStatement& statement : statements) {
            wxSQLite3Database base;
            base.Open(folder.prefix + statement.exercise + ".db", wxEmptyString, WXSQLITE_OPEN_READONLY);
            // The conditions are joined straight to the table name, so they must bring their own
            // leading space and WHERE. The values bound below fill their parameters in order.
            wxSQLite3Statement query = base.PrepareStatement("SELECT * FROM Mouvements" + statement.conditions);
            for (size_t i = 0; i < statement.values.size(); ++i)
                query.Bind(static_cast<int>(i + 1), statement.values[i]);
            wxSQLite3ResultSet result = query.ExecuteQuery();
            while (result.NextRow()) {
                for (int column = 0; column < result.GetColumnCount(); ++column) {
                    int length = 0;
                    // Only the length is kept, but the call makes SQLite fetch the column. A
                    // number is turned into text for it, so it counts as its digits.
                    result.GetBlob(column, length);
                    bytes += static_cast<size_t>(length);
                }
                ++rows;
            }
        }
        benchmark::DoNotOptimize(bytes);
        // Conditions that match nothing would give a very short time that looks like a good
        // result, so an empty read is reported as an error.
        if (rows == 0)
            state.SkipWithError("no row found");
        if (first < 0)
            first = Milliseconds(start);
    }
    state.counters["first_ms"] = first;
}

void QueryNote(benchmark::State& state) { RunQuery(state, NoteCriteria()); }
// The bare side of the two query cases is ReadBases, which reads whole rows; ScanBases, which only
// steps them, serves the sort case.
void ScanNote(benchmark::State& state) { ReadBases(state, NoteCriteria()); }
void QueryThirdParty(benchmark::State& state) { RunQuery(state, ThirdPartyCriteria()); }
void ScanThirdParty(benchmark::State& state) { ReadBases(state, ThirdPartyCriteria()); }
BENCHMARK(QueryNote)->Name("QueryAllYearsNote/Ravelund")->Unit(benchmark::kMillisecond);
BENCHMARK(ScanNote)->Name("QueryAllYearsNote/Bare")->Unit(benchmark::kMillisecond);
BENCHMARK(QueryThirdParty)->Name("QueryAllYearsThirdParty/Ravelund")->Unit(benchmark::kMillisecond);
BENCHMARK(ScanThirdParty)->Name("QueryAllYearsThirdParty/Bare")->Unit(benchmark::kMillisecond);

// The query runs once, on the first call, and its result is shared by the fill and the sort
// benchmarks, so neither one's loop pays for it. If it does not end in Rows, the flag stays false
// and each later call throws too.
QueryRun& NoteRun()
{
    static QueryRun run;
    static const bool ready =
        run.Run(BuildQueryStatements(NoteCriteria(), TheFolder().AllYears()), TheFolder().prefix) ==
        QueryRun::Outcome::Rows;
    if (!ready)
        throw std::runtime_error("query failed");
    return run;
}

void FillResults(benchmark::State& state)
{
    QueryRun& run = NoteRun();
    TransactionListSettings settings;
    TransactionRows list;
    double first = -1;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // The arguments hold pointers to these three flags, so they must live until FillRows
        // returns. Declared inside the loop, they start from false on every pass.
        bool negative = false, suppress = false, greyed = false;
        FillTransactionListArgs args = QueryResultFillArgs();
        args.negativeAhead = &negative;
        args.suppressNegativeAhead = &suppress;
        args.groupedRowsShown = &greyed;
        benchmark::DoNotOptimize(run.FillRows(list, wxString(), args, settings));
        if (first < 0)
            first = Milliseconds(start);
    }
    state.counters["first_ms"] = first;
    // The list outlives the loop, so this is its row count after the last pass.
    state.counters["rows"] = static_cast<double>(list.GetItemCount());
}

// The same rows read from each base in turn in date order, each of the twelve columns the fill
// reads as it reads them: a text's bytes, the amount as a number.
void ReadResults(benchmark::State& state)
{
    const Folder& folder = TheFolder();
    const auto statements = BuildQueryStatements(NoteCriteria(), folder.AllYears());
    for (auto _ : state) {
        size_t bytes = 0;
        long long cents = 0;
        for (const QueryStatement& statement : statements) {
            wxSQLite3Database base;
            base.Open(folder.prefix + statement.exercise + ".db", wxEmptyString, WXSQLITE_OPEN_READONLY);
            // Many rows of a base share a date, and Ordinal gives them a fixed order.
            wxSQLite3Statement query = base.PrepareStatement(wxString("SELECT ") + kFillColumns + " FROM Mouvements" +
                                                             statement.conditions + " ORDER BY DateOperation, Ordinal");
            for (size_t i = 0; i < statement.values.size(); ++i)
                query.Bind(static_cast<int>(i + 1), statement.values[i]);
            wxSQLite3ResultSet rows = query.ExecuteQuery();
            while (rows.NextRow()) {
                // The 12 and the 7 below follow the order of kFillColumns, with the amount as the
                // eighth column. A change to that list must be carried over here, or the wrong
                // column is read as a number.
                for (int column = 0; column < 12; ++column) {
                    int length = 0;
                    if (column == 7)
                        cents += rows.GetInt64(column).GetValue();
                    else
                        rows.GetBlob(column, length);
                    // The length stays 0 for the amount, so only the other eleven columns add
                    // bytes.
                    bytes += static_cast<size_t>(length);
                }
            }
        }
        benchmark::DoNotOptimize(bytes);
        benchmark::DoNotOptimize(cents);
    }
}
BENCHMARK(FillResults)->Name("QueryResultsFill/Ravelund")->Unit(benchmark::kMillisecond);
BENCHMARK(ReadResults)->Name("QueryResultsFill/Bare")->Unit(benchmark::kMillisecond);

// Both sides of the sort comparison take their order from here, so they sort on the same column in
// the same direction.
wxString DebitTail()
{
    wxString direction = "DESC";
    return BuildSortClause("Checking", "Montant", direction);
}

void SortResults(benchmark::State& state)
{
    QueryRun& run = NoteRun();
    const wxString tail = DebitTail();
    double first = -1;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        long rows = 0;
        // SQLite does the work of a query as its rows are stepped, so the loop to the last row
        // belongs to the measured time.
        wxSQLite3ResultSet result = run.Rows(tail);
        while (result.NextRow())
            ++rows;
        benchmark::DoNotOptimize(rows);
        if (first < 0)
            first = Milliseconds(start);
    }
    state.counters["first_ms"] = first;
}
// Each base is sorted by itself here; the bare side does not merge the fifteen results into one
// order.
void ScanSorted(benchmark::State& state) { ScanBases(state, NoteCriteria(), DebitTail()); }
BENCHMARK(SortResults)->Name("QueryColumnSort/Ravelund")->Unit(benchmark::kMillisecond);
BENCHMARK(ScanSorted)->Name("QueryColumnSort/Bare")->Unit(benchmark::kMillisecond);

} // namespace
