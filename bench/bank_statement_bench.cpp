// Validating 5,000 ticked rows of a 20,000-row account and showing the account again, and the
// bank-statement view of that account, each against the bare SQLite work of the same job; on a
// fresh connection (first time) and on an open one (repeated).
#include <benchmark/benchmark.h>

#include <wx/wxsqlite3.h>

#include "../tests/view/movement_fixture.h"
#include "store/bank_statement.h"
#include "view/statement_lists.h"
#include "store/closing.h"
#include "support/bench_books.h"
#include "store/display_cutoff.h"
#include "view/transaction_list_fill.h"

namespace {

// Measures marking an account's ticked rows as validated and reading the account again, and
// filling the bank-statement list, each beside plain SQL for the same job. The benchmarks share
// the one base that TheBook makes on first use, and reach it through a Connection, fresh or
// already open according to their argument. Validating uses up the ticked rows, so both validating
// benchmarks call Tick before each pass, with the timer paused.
constexpr int kAccountRows = 20000;
constexpr int kTickedRows = 5000;

const char* const kAccountQuery =
    "SELECT * FROM Mouvements WHERE (Compte=?) AND (Nature = 'Global' OR Nature = '') AND DateOperation <= ? "
    " ORDER BY DateOperation ASC, DebitCredit ASC, Montant ASC";
// Keeps the rows with no mark or with the small r that Tick writes and validation replaces. The
// date bound is exclusive here, unlike the account query's.
const char* const kStatementQuery =
    "SELECT * FROM Mouvements WHERE DateOperation < ? AND Compte = ? AND (Rapprochement = '' OR Rapprochement = 'r') "
    "ORDER BY Instrument, DateOperation, Montant";

// One annual base: the account's rows, a quarter of them ticked, among another account's rows.
class Book : public MovementBook {
public:
    Book() : MovementBook("ravelund_statement_bench")
    {
        const char* instruments[] = {"Check", "Debit card", "Transfer", "Direct debit", "Deposit check"};
        std::vector<FixtureMovement> rows;
        for (int i = 0; i < kAccountRows + kAccountRows / 4; ++i) {
            FixtureMovement m;
            // Four rows in five are ours: 20,000 of the 25,000 go to Courant and 5,000 to Livret.
            // The instruments have the same period, so Deposit check falls on Livret's rows only.
            const bool ours = i % 5 != 4;
            m.account = ours ? "Courant" : "Livret";
            // i = 100 gives month 1 + 3 and day 1 + 16, so 2026-04-17; stopping at day 28 keeps
            // the date real in whichever month it falls.
            m.operationDate = wxString::Format("2026-%02d-%02d", 1 + (i / 31) % 12, 1 + i % 28);
            m.instrument = instruments[i % 5];
            m.thirdParty = "Supermarket";
            m.debitCredit = i % 3 == 0 ? "C" : "D";
            m.amount = 1000 + (i * 7919) % 250000;
            m.category = "Housing:Rent";
            m.mark = i % 2 ? "R-05-Janu" : "";
            rows.push_back(m);
        }
        InsertMovements(base_, rows);
        Tick();
    }

    // Ticks the same 5,000 rows again, outside the timed part.
    void Tick()
    {
        // This has to come first: it turns each mark still set, a leftover r included, into the
        // validated one, and would undo the ticks if it ran after them. Rows whose mark is empty
        // stay so unless the next statement ticks them.
        base_.ExecuteUpdate("UPDATE Mouvements SET Rapprochement = 'R-05-Janu' WHERE Rapprochement != ''");
        base_.ExecuteUpdate(wxString::Format(
            "UPDATE Mouvements SET Rapprochement = 'r' WHERE Ordinal IN (SELECT Ordinal FROM Mouvements WHERE "
            "Compte = 'Courant' ORDER BY Ordinal LIMIT %d)",
            kTickedRows));
    }

};

Book& TheBook()
{
    static Book book;
    return book;
}

void ValidateAndRedisplay(benchmark::State& state)
{
    const bool fresh = state.range(0) != 0;
    TransactionRows list;
    for (auto _ : state) {
        state.PauseTiming();
        TheBook().Tick();
        state.ResumeTiming();
        // Made after the timer resumes, so the opening of a fresh connection counts in the
        // measured time, as it does on the bare side.
        Connection base(fresh, TheBook());
        if (!ValidateOpenMarks(*base, "Courant", ValidationMark(StatementDateText(5, "January"))))
            state.SkipWithError("validation failed");
        benchmark::DoNotOptimize(LoadCourantRows(list, *base, DisplayCutoff::ThroughDay({2026, 8, 20})));
    }
    state.counters["rows"] = static_cast<double>(list.GetItemCount());
}

void ValidateAndReadBare(benchmark::State& state)
{
    const bool fresh = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        TheBook().Tick();
        state.ResumeTiming();
        Connection base(fresh, TheBook());
        (*base).ExecuteUpdate(
            "UPDATE Mouvements SET Rapprochement = 'R-05-Janu' WHERE Compte='Courant' AND Rapprochement = 'r'");
        wxSQLite3Statement query = (*base).PrepareStatement(kAccountQuery);
        query.Bind(1, "Courant");
        // The same last day as the cut-off given to the program's side, and included by the query.
        query.Bind(2, "2026-08-20");
        wxSQLite3ResultSet rows = query.ExecuteQuery();
        ReadEveryColumn(rows);
    }
}

void StatementView(benchmark::State& state)
{
    const bool fresh = state.range(0) != 0;
    TransactionRows list;
    for (auto _ : state) {
        Connection base(fresh, TheBook());
        int pending = 0, other = 0, open = 0;
        // args holds the addresses of the three counters above, so they must live until
        // FillTransactionList has returned.
        FillTransactionListArgs args;
        args.callerTag = "accounts";
        args.pendingMarkCount = &pending;
        args.otherMarkCount = &other;
        args.openMarkCount = &open;
        StatementSource source = LocateBankStatement(*base, wxString(), CivilDate{2026, 8, 20}, 2026, 1);
        // The rows come from the base that source points to, so the query follows what
        // LocateBankStatement chose rather than assuming the connection made above.
        wxSQLite3ResultSet rows = QueryBankStatement(*source.base, "Courant", source.lastDay);
        benchmark::DoNotOptimize(FillTransactionList(list, rows, args, BookListSettings()));
    }
    state.counters["rows"] = static_cast<double>(list.GetItemCount());
}

void StatementViewBare(benchmark::State& state)
{
    const bool fresh = state.range(0) != 0;
    for (auto _ : state) {
        Connection base(fresh, TheBook());
        wxSQLite3Statement query = (*base).PrepareStatement(kStatementQuery);
        // The day need not exist: dates compare as text, so this exclusive bound lets 2026-07-31
        // through and stops 2026-08-01.
        query.Bind(1, "2026-07-32");
        query.Bind(2, "Courant");
        wxSQLite3ResultSet rows = query.ExecuteQuery();
        ReadEveryColumn(rows);
    }
}

// Argument 1: a fresh connection each time (first time); 0: the open connection (repeated).
BENCHMARK(ValidateAndRedisplay)->Name("ValidateFirstTime/Ravelund")->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ValidateAndReadBare)->Name("ValidateFirstTime/Bare")->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ValidateAndRedisplay)->Name("ValidateRepeated/Ravelund")->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(ValidateAndReadBare)->Name("ValidateRepeated/Bare")->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(StatementView)->Name("StatementViewFirstTime/Ravelund")->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(StatementViewBare)->Name("StatementViewFirstTime/Bare")->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(StatementView)->Name("StatementViewRepeated/Ravelund")->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(StatementViewBare)->Name("StatementViewRepeated/Bare")->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
