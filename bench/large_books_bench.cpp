// Large books: the whole road a user waits for when a list of 20,000, 100,000 or 300,000 rows
// is shown (the query, the fill with its running balances, and the choice of the texts the
// column fit measures), against the bare ordered read of the same rows, for the account display,
// the query results (over one exercise, and over five that share the rows) and the
// list-of-transactions window; first time and repeated. Then the heap
// the filled list keeps, and the most it held while filling and fitting, per row.
//
// The window's own steps are not timed: the list is virtual, so once its rows are kept it paints
// only the visible lines, and measuring the few chosen texts in a font costs the same whatever
// the number of rows.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <stdexcept>
#include <utility>
#include <vector>

#include <sqlite3.h>

#include <wx/wxsqlite3.h>

#include "actions/transaction_list_modes.h"
#include "queries/query_result_rows.h"
#include "queries/query_statements.h"
#include "reports/global_report.h"
#include "store/annual_schema.h"
#include "support/bench_books.h"
#include "support/paired.h"
#include "view/column_fit.h"
#include "store/display_cutoff.h"
#include "view/account_list.h"
#include "view/transaction_list_fill.h"

// Every allocation of the process counted, so that the heap a list keeps can be read. SQLite
// allocates with malloc and counts its own: the query results keep their merged rows there.
namespace {
std::atomic<long long> g_live{0};
std::atomic<long long> g_peak{0};

void Count(long long bytes)
{
    const long long live = g_live += bytes;
    long long peak = g_peak.load(std::memory_order_relaxed);
    while (live > peak && !g_peak.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
    }
}

void* Counted(size_t size)
{
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr)
        throw std::bad_alloc();
    Count(static_cast<long long>(malloc_usable_size(block)));
    return block;
}

// Aligned blocks are counted at the size asked for: the heap may hand out a larger span to align
// it, of which only the asked part is ever touched. They are given back through the sized delete.
void* CountedAligned(size_t size, std::align_val_t alignment)
{
    const size_t align = static_cast<size_t>(alignment);
    void* block = std::aligned_alloc(align, (size + align - 1) & ~(align - 1));
    if (block == nullptr)
        throw std::bad_alloc();
    Count(static_cast<long long>(size));
    return block;
}

void Uncounted(void* block) noexcept
{
    if (block == nullptr)
        return;
    g_live -= static_cast<long long>(malloc_usable_size(block));
    std::free(block);
}
} // namespace

void* operator new(size_t size) { return Counted(size); }
void* operator new[](size_t size) { return Counted(size); }
void operator delete(void* block) noexcept { Uncounted(block); }
void operator delete[](void* block) noexcept { Uncounted(block); }
void operator delete(void* block, size_t) noexcept { Uncounted(block); }
void operator delete[](void* block, size_t) noexcept { Uncounted(block); }
void* operator new(size_t size, std::align_val_t alignment) { return CountedAligned(size, alignment); }
void operator delete(void* block, std::align_val_t) noexcept { Uncounted(block); }
void operator delete(void* block, size_t size, std::align_val_t) noexcept
{
    g_live -= static_cast<long long>(size);
    std::free(block);
}

namespace {

namespace fs = std::filesystem;

const char* const kYear = "2026";
const char* const kAccount = "Big";
const char* const kDefaultOrder = " DateOperation ASC, DebitCredit ASC, Montant ASC";

// The bare reads: the rows each list shows with every column it shows, in its order, as the sqlite3
// shell would print them, each text column's bytes and the amount as a number.
// The list-of-transactions window reads the rows its figure adds up (a composite by its summary
// row, no valuation, before the report's moment) and shows the account, the accounting date and
// the row's number too: the bare read selects the same rows and reads what the list shows.
const char* const kBareListQuery =
    "select DateOperation,Instrument,Tier,DebitCredit,Montant,Categorie,Rapprochement,Note,Compte,"
    "DateComptabilisation,Ordinal from Mouvements where coalesce(Nature,'') in ('','Global') and "
    "coalesce(Instrument,'') != 'Update value' and Compte=? and DateOperation < ? order by DateOperation, Ordinal";
const char* const kListStamp = "2027-01-01";
// The account view lists the account's plain rows and composites by their summary row up to its
// cut-off, in its default order, and shows the row's number, the account and the accounting date
// too.
const char* const kBareAccountQuery =
    "select DateOperation,Instrument,Tier,DebitCredit,Montant,Categorie,Rapprochement,Note,Compte,"
    "DateComptabilisation,Ordinal from Mouvements where coalesce(Nature,'') in ('','Global') and Compte=? and "
    "DateOperation <= ? order by DateOperation, DebitCredit, Montant";
const DisplayCutoff kAccountCutoff = DisplayCutoff::ThroughDay({2026, 12, 31});
// The same bound as the bare query binds it.
const char* const kAccountCutoffBound = "2026-12-31";
// The query's results show every row of the account, a composite's lines with its summary row.
const char* const kBareResultsQuery =
    "select DateOperation,Instrument,Tier,DebitCredit,Montant,Categorie,Rapprochement,Note,Compte,"
    "DateComptabilisation,Ordinal from Mouvements where Compte=? order by DateOperation, Ordinal";

// Annual bases in a folder of their own, the rows split evenly between the exercises: the account's
// rows among a tenth as many of another account, with the names a long use leaves (thousands of
// third parties, a few hundred categories, a note on some rows, a composite now and then).
class Book {
public:
    Book(int rows, const std::vector<const char*>& years)
    {
        char pattern[] = "/tmp/ravelund-large-bench-XXXXXX";
        if (mkdtemp(pattern) == nullptr)
            throw std::runtime_error("no temp folder");
        folder_ = pattern;
        prefix_ = (folder_ / "Ravelund").string();
        for (const char* year : years) {
            years_.push_back(year);
            files_.push_back(prefix_ + year + ".db");
            bases_.push_back(std::make_unique<wxSQLite3Database>());
            Write(files_.back(), *bases_.back(), year, rows / static_cast<int>(years.size()));
        }
    }

    ~Book()
    {
        for (auto& base : bases_)
            base->Close();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    wxSQLite3Database& Base(size_t i = 0) { return *bases_[i]; }
    const wxString& File(size_t i = 0) const { return files_[i]; }
    size_t Bases() const { return files_.size(); }
    const wxArrayString& Years() const { return years_; }
    const wxString& Prefix() const { return prefix_; }

private:
    static void Write(const wxString& file, wxSQLite3Database& base, const char* year, int rows)
    {
        if (!CreateAnnualBase(file, [](const wxString& english) { return english; }))
            throw std::runtime_error("no annual base");
        base.Open(file);
        wxSQLite3Transaction transaction(&base);
        const char* instruments[] = {"Check", "Debit card", "Transfer", "Direct debit", "Deposit check"};
        wxSQLite3Statement insert = base.PrepareStatement(
            "INSERT INTO Mouvements (Ordinal, Compte, DateComptabilisation, DateOperation, Instrument, Tier, "
            "DebitCredit, Montant, Categorie, Rapprochement, Note, Nature, NumGrandLivre, NoteDetail) "
            "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,0,'')");
        const int total = rows + rows / 10;
        int written = 0;
        for (int i = 0; i < total; ++i) {
            const bool other = i % 11 == 10;
            // A composite's summary row and its two detail lines.
            const bool composite = !other && i % 97 == 0;
            const wxString date = wxString::Format("%s-%02d-%02d", year, 1 + (i * 12 / total) % 12, 1 + i % 28);
            const int lines = composite ? 3 : 1;
            for (int line = 0; line < lines; ++line) {
                insert.Reset();
                insert.Bind(1, ++written);
                insert.Bind(2, other ? "Other" : kAccount);
                insert.Bind(3, date);
                insert.Bind(4, date);
                insert.Bind(5, instruments[i % 5]);
                insert.Bind(6, wxString::Format("Third party %d", (i * 7) % 3000));
                insert.Bind(7, i % 3 == 0 ? "C" : "D");
                insert.Bind(8, static_cast<wxLongLong>(1000 + (i * 7919LL) % 2500000));
                insert.Bind(9, wxString::Format("Category %d:Sub-category %d", i % 40, i % 7));
                insert.Bind(10, i % 4 == 0 ? "R-0503" : (i % 4 == 1 ? "r" : ""));
                insert.Bind(11, i % 9 == 0 ? wxString::Format("A note on transaction %d", i) : wxString());
                insert.Bind(12, composite ? (line == 0 ? "Global" : "Detail") : "");
                insert.ExecuteUpdate();
            }
        }
        transaction.Commit();
    }

    fs::path folder_;
    wxString prefix_;
    wxArrayString years_;
    std::vector<wxString> files_;
    std::vector<std::unique_ptr<wxSQLite3Database>> bases_;
};

// The exercises a split book's rows are spread over.
const std::vector<const char*> kSplitYears = {"2022", "2023", "2024", "2025", "2026"};

Book& TheBook(int rows, bool split = false)
{
    static std::map<std::pair<int, bool>, std::unique_ptr<Book>> books;
    std::unique_ptr<Book>& book = books[{rows, split}];
    if (!book) {
        wxSQLite3Database::InitializeSQLite();
        book = std::make_unique<Book>(rows, split ? kSplitYears : std::vector<const char*>{kYear});
    }
    return *book;
}

TransactionListSettings Settings()
{
    TransactionListSettings settings;
    settings.dateOrder = 1;
    settings.today = CivilDate{2026, 8, 20};
    return settings;
}

// What the column fit reads from the rows before measuring: the longest texts of each column.
void ChooseFitTexts(const TransactionRows& list)
{
    for (int column = 0; column <= kNoteColumn; ++column)
        benchmark::DoNotOptimize(LongestCellTexts(list, column));
}

// The account shown from the Account command: the cut-off step, the list's read (which finishes
// the step with the balances), the fill, the fit.
void ShowAccount(wxSQLite3Database& base, TransactionRows& list)
{
    ListLoadRequest request;
    request.accounts = DisplayedAccounts::Single(kAccount);
    request.orderBy = kDefaultOrder;
    request.cutoff = kAccountCutoff;
    const DisplayCutoffResult step = PrepareDisplayCutoff(base, kAccount, request.cutoff);
    CutoffStepRest rest{*Settings().today, step.settings ? step.settings->openingBalance : Money(), {}, {}};
    request.cutoffStep = &rest;
    ListFillOutputs kept;
    FillTransactionListArgs outputs = kept.Args();
    if (!LoadTransactionRows(list, base, request, outputs, Settings()))
        throw std::runtime_error("no rows");
    benchmark::DoNotOptimize(rest.balances.projected);
    ChooseFitTexts(list);
}

// The query over the account's exercise, its rows merged, then shown in the results list.
// The run keeps the merged rows while the window is open, as the window's does.
void ShowQueryResults(Book& book, QueryRun& run, TransactionRows& list)
{
    QueryCriteria criteria;
    criteria.accounts.push_back(kAccount);
    QueryPeriod period;
    period.mode = 2;
    period.exercises = book.Years();
    if (run.Run(BuildQueryStatements(criteria, period), book.Prefix()) != QueryRun::Outcome::Rows)
        throw std::runtime_error("query failed");
    bool negative = false, suppress = false, greyed = false;
    FillTransactionListArgs args = QueryResultFillArgs();
    args.negativeAhead = &negative;
    args.suppressNegativeAhead = &suppress;
    args.groupedRowsShown = &greyed;
    run.FillRows(list, wxString(), args, Settings());
    ChooseFitTexts(list);
}

// The list-of-transactions window over the account's details, with the global report's statement.
void ShowTransactionList(wxSQLite3Database& base, TransactionRows& list)
{
    FillListFromQuery(base, AccountListQuery(kAccount, kListStamp), list, Settings());
    ChooseFitTexts(list);
}

void ReadBare(wxSQLite3Database& base, const char* statement, const char* bound)
{
    wxSQLite3Statement query = base.PrepareStatement(statement);
    query.Bind(1, kAccount);
    if (bound != nullptr)
        query.Bind(2, bound);
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    size_t bytes = 0;
    long long cents = 0;
    while (rows.NextRow()) {
        for (int column = 0; column < rows.GetColumnCount(); ++column) {
            if (column == 4)
                continue;
            int length = 0;
            rows.GetBlob(column, length);
            bytes += static_cast<size_t>(length);
        }
        cents += rows.GetInt64(4).GetValue();
    }
    benchmark::DoNotOptimize(bytes);
    benchmark::DoNotOptimize(cents);
}

// The query results over every exercise of a book whose rows are split between five bases.
enum class Road { Account, QueryResults, TransactionList, SplitQueryResults };

Book& BookOf(Road road, int rows) { return TheBook(rows, road == Road::SplitQueryResults); }

// The bare read of every base of the book, one after the other, each on the connection given.
void ReadBareAll(Road road, Book& book, const std::function<wxSQLite3Database&(size_t)>& baseAt)
{
    const char* statement = kBareResultsQuery;
    const char* bound = nullptr;
    if (road == Road::TransactionList) {
        statement = kBareListQuery;
        bound = kListStamp;
    } else if (road == Road::Account) {
        statement = kBareAccountQuery;
        bound = kAccountCutoffBound;
    }
    for (size_t i = 0; i < book.Bases(); ++i)
        ReadBare(baseAt(i), statement, bound);
}

// The query window keeps its run between runs, as run does here.
void RunRoad(Road road, Book& book, wxSQLite3Database& base, QueryRun& run, TransactionRows& list)
{
    switch (road) {
    case Road::Account: ShowAccount(base, list); break;
    case Road::QueryResults:
    case Road::SplitQueryResults: ShowQueryResults(book, run, list); break;
    case Road::TransactionList: ShowTransactionList(base, list); break;
    }
}

// The same list shown again on the connection that showed it, the list filled before and a query
// run by the run that ran it.
void Repeated(benchmark::State& state, Road road)
{
    Book& book = BookOf(road, static_cast<int>(state.range(0)));
    TransactionRows list;
    QueryRun run;
    RunRoad(road, book, book.Base(), run, list);
    TimePaired(
        state,
        [&](SideTimer& timer) {
            timer.Start();
            RunRoad(road, book, book.Base(), run, list);
            timer.Stop();
        },
        [&](SideTimer& timer) {
            timer.Start();
            ReadBareAll(road, book, [&book](size_t i) -> wxSQLite3Database& { return book.Base(i); });
            timer.Stop();
        });
}

// The first display in a process: a fresh connection and an empty list on each side.
void First(benchmark::State& state, Road road)
{
    Book& book = BookOf(road, static_cast<int>(state.range(0)));
    TimeFirstPairedInChildren(state, [&](bool programFirst) {
        return RunPair(
            [&](SideTimer& timer) {
                wxSQLite3Database base;
                base.Open(book.File(), wxEmptyString, WXSQLITE_OPEN_READWRITE);
                TransactionRows list;
                QueryRun run;
                timer.Start();
                RunRoad(road, book, base, run, list);
                timer.Stop();
            },
            [&](SideTimer& timer) {
                std::vector<std::unique_ptr<wxSQLite3Database>> bases;
                for (size_t i = 0; i < book.Bases(); ++i) {
                    bases.push_back(std::make_unique<wxSQLite3Database>());
                    bases.back()->Open(book.File(i), wxEmptyString, WXSQLITE_OPEN_READWRITE);
                }
                timer.Start();
                ReadBareAll(road, book, [&bases](size_t i) -> wxSQLite3Database& { return *bases[i]; });
                timer.Stop();
            },
            programFirst);
    });
}

// The heap the shown list keeps per row of the account, and the most the road held beyond the
// start per row.
void Memory(benchmark::State& state, Road road)
{
    const int rows = static_cast<int>(state.range(0));
    Book& book = BookOf(road, rows);
    double kept = 0;
    double peak = 0;
    double sqliteKept = 0;
    for (auto _ : state) {
        auto list = std::make_unique<TransactionRows>();
        const long long before = g_live.load();
        const sqlite3_int64 sqliteBefore = sqlite3_memory_used();
        g_peak.store(before);
        QueryRun run;
        if (road == Road::QueryResults || road == Road::SplitQueryResults)
            ShowQueryResults(book, run, *list);
        else
            RunRoad(road, book, book.Base(), run, *list);
        kept = static_cast<double>(g_live.load() - before) / rows;
        peak = static_cast<double>(g_peak.load() - before) / rows;
        sqliteKept = static_cast<double>(sqlite3_memory_used() - sqliteBefore) / rows;
        benchmark::DoNotOptimize(list->GetItemCount());
    }
    state.counters["kept_bytes_per_row"] = kept;
    state.counters["peak_bytes_per_row"] = peak;
    state.counters["sqlite_kept_bytes_per_row"] = sqliteKept;
}

void AccountRepeated(benchmark::State& state) { Repeated(state, Road::Account); }
void AccountFirst(benchmark::State& state) { First(state, Road::Account); }
void AccountMemory(benchmark::State& state) { Memory(state, Road::Account); }
void QueryRepeated(benchmark::State& state) { Repeated(state, Road::QueryResults); }
void QueryFirst(benchmark::State& state) { First(state, Road::QueryResults); }
void QueryMemory(benchmark::State& state) { Memory(state, Road::QueryResults); }
void SplitQueryRepeated(benchmark::State& state) { Repeated(state, Road::SplitQueryResults); }
void SplitQueryFirst(benchmark::State& state) { First(state, Road::SplitQueryResults); }
void SplitQueryMemory(benchmark::State& state) { Memory(state, Road::SplitQueryResults); }
void ListRepeated(benchmark::State& state) { Repeated(state, Road::TransactionList); }
void ListFirst(benchmark::State& state) { First(state, Road::TransactionList); }
void ListMemory(benchmark::State& state) { Memory(state, Road::TransactionList); }

// Each job and size registered under its own name, so that each gets its own ratio line.
const bool registered = [] {
    using Job = void (*)(benchmark::State&);
    const std::pair<const char*, Job> timed[] = {
        {"AccountFirst", AccountFirst}, {"AccountRepeated", AccountRepeated},
        {"QueryResultsFirst", QueryFirst}, {"QueryResultsRepeated", QueryRepeated},
        {"SplitQueryResultsFirst", SplitQueryFirst}, {"SplitQueryResultsRepeated", SplitQueryRepeated},
        {"TransactionListFirst", ListFirst}, {"TransactionListRepeated", ListRepeated}};
    for (const int rows : {20000, 100000, 300000})
        for (const auto& [name, job] : timed)
            benchmark::RegisterBenchmark((std::string(name) + std::to_string(rows / 1000) + "k/Paired").c_str(), job)
                ->Arg(rows)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(5);
    const std::pair<const char*, Job> memory[] = {
        {"AccountMemory", AccountMemory}, {"QueryResultsMemory", QueryMemory},
        {"SplitQueryResultsMemory", SplitQueryMemory}, {"TransactionListMemory", ListMemory}};
    for (const auto& [name, job] : memory)
        benchmark::RegisterBenchmark(name, job)->Arg(20000)->Arg(100000)->Arg(300000)->Arg(1000000)->Iterations(1);
    return true;
}();

} // namespace
