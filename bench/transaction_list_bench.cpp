// Filling the transaction list model of a 20,000-row account, against the bare read of the same rows.
// The on-screen list is virtual: it paints only its visible lines from the model, so showing the
// filled model costs the same for 100 rows as for 100,000 and is not part of this figure.
#include <benchmark/benchmark.h>

#include <wx/wxsqlite3.h>

#include "../tests/view/movement_fixture.h"
#include "support/bench_books.h"
#include "view/transaction_list_fill.h"

namespace {

constexpr int kAccountRows = 20000;

// The account view's own query.
const char* const kAccountQuery =
    "SELECT * FROM Mouvements WHERE (Compte=?) AND (Nature = 'Global' OR Nature = '') AND DateOperation <= ? "
    " ORDER BY DateOperation ASC, DebitCredit ASC, Montant ASC";

// One annual base with the account's rows among other accounts' rows, made once for all runs.
class Book : public MovementBook {
public:
    Book() : MovementBook("ravelund_list_bench")
    {
        const char* instruments[] = {"Check", "Debit card", "Transfer", "Direct debit", "Deposit check"};
        const char* thirdParties[] = {"Supermarket", "Landlord", "Employer", "Electricity", "Bakery", "Garage"};
        std::vector<FixtureMovement> rows;
        for (int i = 0; i < kAccountRows + kAccountRows / 4; ++i) {
            FixtureMovement m;
            m.account = i % 5 == 4 ? "Livret" : "Courant";
            m.operationDate = wxString::Format("2026-%02d-%02d", 1 + (i / 31) % 12, 1 + i % 28);
            m.instrument = instruments[i % 5];
            m.thirdParty = thirdParties[i % 6];
            m.debitCredit = i % 3 == 0 ? "C" : "D";
            m.amount = 1000 + (i * 7919) % 250000;
            m.category = i % 7 == 0 ? "Food:Bread" : "Housing:Rent";
            m.mark = i % 4 == 0 ? "R-0503" : (i % 4 == 1 ? "r" : "");
            m.note = i % 9 == 0 ? "a note on the transaction" : "";
            m.nature = i % 50 == 0 ? "Global" : "";
            rows.push_back(m);
        }
        InsertMovements(base_, rows);
    }

    wxSQLite3ResultSet Query()
    {
        wxSQLite3Statement query = base_.PrepareStatement(kAccountQuery);
        query.Bind(1, "Courant");
        query.Bind(2, "9999-99-99");
        return query.ExecuteQuery();
    }
};

Book& TheBook()
{
    static Book book;
    return book;
}

void FillAccount(benchmark::State& state)
{
    Book& book = TheBook();
    TransactionListSettings settings;
    settings.dateOrder = 1;
    settings.today = CivilDate{2026, 6, 15};
    TransactionRows list;
    long written = 0;
    for (auto _ : state) {
        long totalsToDateRow = -1;
        bool negativeAhead = false;
        int pending = 0, other = 0, open = 0;
        std::vector<wxString> accountingDates;
        FillTransactionListArgs args;
        args.callerTag = "accounts";
        args.openingBalance = Money(150000);
        args.showTotalsToDate = true;
        args.totalsToDateBound = CivilDate{2026, 6, 15};
        args.totalsToDateRow = &totalsToDateRow;
        args.negativeAhead = &negativeAhead;
        args.pendingMarkCount = &pending;
        args.otherMarkCount = &other;
        args.openMarkCount = &open;
        args.takeAccountingDates = [&](std::vector<wxString>&& taken) { accountingDates = std::move(taken); };
        wxSQLite3ResultSet rows = book.Query();
        written = FillTransactionList(list, rows, args, settings);
        benchmark::DoNotOptimize(written);
    }
    state.counters["rows"] = static_cast<double>(list.GetItemCount());
}
BENCHMARK(FillAccount)->Name("FillTransactionList/Ravelund")->Unit(benchmark::kMillisecond);

// The same statement stepped through, each of the twelve columns read as the fill reads it.
void ReadAccount(benchmark::State& state)
{
    Book& book = TheBook();
    for (auto _ : state) {
        size_t characters = 0;
        long long cents = 0;
        wxSQLite3ResultSet rows = book.Query();
        while (rows.NextRow()) {
            for (int column : {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11})
                characters += rows.GetAsString(column).length();
            cents += rows.GetInt64(7).GetValue();
        }
        benchmark::DoNotOptimize(characters);
        benchmark::DoNotOptimize(cents);
    }
}
BENCHMARK(ReadAccount)->Name("FillTransactionList/Bare")->Unit(benchmark::kMillisecond);

} // namespace
