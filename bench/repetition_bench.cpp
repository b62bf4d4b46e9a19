// Repeating a transfer 500 times (1,000 pending rows with the mirrors, replacing the previous set)
// against the bare statements: the same deletions and a bulk insert of the same rows in one
// transaction. Each job is timed on its first run on a freshly opened base and on repeated runs,
// and repeated among 20,000 pending rows of other accounts.
#include <benchmark/benchmark.h>

#include <memory>

#include <wx/wxsqlite3.h>

#include "entry/repetition.h"
#include "store/movement_rows.h"
#include "support/bench_books.h"

namespace {

// Both jobs use this count. Each copy writes one row per account of the transfer, which is why the
// bare job reserves 2 * kCopies ordinals.
constexpr int kCopies = 500;

class Book : public YearFolder {
public:
    // otherPending: pending rows of other accounts, waiting beside the repeated transfer's copies.
    explicit Book(int otherPending = 0) : YearFolder("ravelund_repetition_bench", "Ravelund2024.db")
    {
        // This connection serves the seeding only. Locals go in reverse order, so the statement
        // and the transaction are gone before the base they use closes.
        wxSQLite3Database annual;
        annual.Open(annualFile_);
        annual.ExecuteUpdate("INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES ('Courant','Checking',1),"
                             "('Livret','Savings',2)");
        // Outside a transaction SQLite would commit every insert on its own, which makes 20,000 of
        // them very slow. Without the Commit below, the destructor would roll the rows back.
        wxSQLite3Transaction transaction(&annual);
        wxSQLite3Statement insert = annual.PrepareStatement(
            "INSERT INTO MouvementsEnAttente (Ordinal, Compte, DateOperation, DateComptabilisation, Instrument, Tier, "
            "DebitCredit, Montant, Categorie, Rapprochement, Note, NumGrandLivre, Nature, NoteDetail) "
            "VALUES (?,?,?,?,'Direct debit',?,'D',?,'Housing:Rent','','','0','','')");
        for (int i = 0; i < otherPending; ++i) {
            // Fifty rows, one per account, share a month, and the year advances every 600 rows: i
            // = 1234 gives 2024 + 2 and month 1 + 24 % 12, so 2026-01-05.
            const wxString date = wxString::Format("%04d-%02d-05", 2024 + i / 600, 1 + (i / 50) % 12);
            // These ordinals are set directly and leave the general base's Ordinals table, from
            // which BareBulkInsert numbers its rows, as it was.
            insert.Bind(1, 1000000 + i);
            // No such name equals "Courant" or "Livret", so the bare deletion, which filters on
            // the account, leaves these rows in place from run to run.
            insert.Bind(2, wxString::Format("Account %d", i % 50));
            insert.Bind(3, date);
            insert.Bind(4, date);
            insert.Bind(5, wxString::Format("Payee %d", i % 300));
            insert.Bind(6, 1000 + i % 9000);
            insert.ExecuteUpdate();
            insert.Reset();
        }
        transaction.Commit();
    }
};

// Built on the first call and removed at exit. The benchmarks that use it share its files, so the
// copies one job leaves are there when the next starts.
Book& TheBook()
{
    static Book book;
    return book;
}

// The same job where 20,000 pending rows of other accounts wait too: each copy's lookup of the
// one it replaces must not walk them.
Book& TheBusyBook()
{
    static Book book(20000);
    return book;
}

// The bare job spells these same values out in its patterns and inserts. A change here has to be
// made there too, or the two jobs no longer write the same rows.
RepetitionRequest Transfer()
{
    RepetitionRequest request;
    request.compte = "Courant";
    request.tier = "Livret";
    request.instrument = "Transfer sent";
    request.debitCredit = "D";
    request.montant = Money(15000);
    request.categorie = "Account to account transfer";
    request.note = "savings";
    request.dateOperation = request.dateComptabilisation = CivilDate{2024, 1, 5};
    return request;
}

void RepeatTransfer(wxSQLite3Database& annual, wxSQLite3Database& general)
{
    const RepetitionResult result = WriteRepetition(annual, general, Transfer(), kCopies, 1, CivilDate{2024, 1, 1});
    // A run that wrote another number of copies ends the program, so no time is reported for
    // partial work.
    if (result.written != kCopies)
        std::abort();
}

void BareBulkInsert(wxSQLite3Database& annual, wxSQLite3Database& general)
{
    // The numbers are reserved and committed in the general base before the annual base is
    // touched. If the annual work then threw, the numbers would be skipped, not given out twice.
    general.Begin();
    long long number = 0;
    {
        // The braces end this read before the table is updated. With no row in the table, number
        // stays 0.
        wxSQLite3ResultSet last = general.ExecuteQuery("SELECT Ordinal FROM Ordinals");
        if (last.NextRow())
            number = last.GetInt64(0).GetValue();
    }
    wxSQLite3Statement update = general.PrepareStatement("UPDATE Ordinals SET Ordinal = ?");
    // What is stored is the last number this run will use. From 4000 it stores 5000, and the loop
    // below, which increments before use, hands out 4001 to 5000.
    update.Bind(1, wxString::Format("%lld", number + 2 * kCopies));
    update.ExecuteUpdate();
    general.Commit();
    annual.Begin();
    wxSQLite3Statement remove = annual.PrepareStatement(
        "DELETE FROM MouvementsEnAttente WHERE (Compte = ? AND Montant=? AND Categorie=? AND Tier=? AND "
        "Instrument=? AND Note=? AND DateOperation BETWEEN ? AND ?)");
    // Only the copies dated among the new ones are replaced.
    const auto copyDate = [](int months) {
        // Counts months from January 2024: 1 gives 2024-02-05, 12 gives 2025-01-05 and 500 gives
        // 2065-09-05.
        return wxString::Format("%04d-%02d-05", 2024 + months / 12, months % 12 + 1);
    };
    // One pattern per side of the transfer, with account and third party swapped. The order inside
    // a pattern is that of the first six placeholders of the DELETE.
    const wxString patterns[2][6] = {
        {"Courant", "15000", "Account to account transfer", "Livret", "Transfer sent", "savings"},
        {"Livret", "15000", "Account to account transfer", "Courant", "Transfer received", "savings"}};
    for (const auto& pattern : patterns) {
        for (int i = 0; i < 6; ++i)
            remove.Bind(i + 1, pattern[i]);
        // Year-first dates with padded months sort as text in date order, so BETWEEN covers the
        // first copy to the last, both included.
        remove.Bind(7, copyDate(1));
        remove.Bind(8, copyDate(kCopies));
        remove.ExecuteUpdate();
        remove.Reset();
    }
    wxSQLite3Statement insert = annual.PrepareStatement(
        "INSERT INTO MouvementsEnAttente (Ordinal, Compte, DateOperation, DateComptabilisation, Instrument, Tier, "
        "DebitCredit, Montant, Categorie, Rapprochement, Note, NumGrandLivre, Nature, NoteDetail) "
        "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    for (int copy = 1; copy <= kCopies; ++copy) {
        const int months = copy;
        const wxString date = copyDate(months);
        for (int side = 0; side < 2; ++side) {
            // The order must follow the column list of the INSERT, since values are bound by
            // position. Side 0 is the sending account and side 1 its mirror, with the opposite
            // debit or credit letter.
            const wxString values[] = {wxString::Format("%lld", ++number),
                                       side ? "Livret" : "Courant",
                                       date,
                                       date,
                                       side ? "Transfer received" : "Transfer sent",
                                       side ? "Courant" : "Livret",
                                       side ? "C" : "D",
                                       "15000",
                                       "Account to account transfer",
                                       "",
                                       "savings",
                                       "0",
                                       "",
                                       ""};
            for (int i = 0; i < 14; ++i)
                insert.Bind(i + 1, values[i]);
            insert.ExecuteUpdate();
            insert.Reset();
        }
    }
    // The deletions and the inserts become visible together here, so the old set is never gone
    // without the new one in place.
    annual.Commit();
}

// BENCHMARK takes a function whose only parameter is the state, so the job is passed as a template
// argument.
template <void (*Job)(wxSQLite3Database&, wxSQLite3Database&)>
void Repeated(benchmark::State& state)
{
    TheBook().TimeRepeated(state, Job);
}

template <void (*Job)(wxSQLite3Database&, wxSQLite3Database&)>
void First(benchmark::State& state)
{
    TheBook().TimeFirst(state, Job);
}

template <void (*Job)(wxSQLite3Database&, wxSQLite3Database&)>
void RepeatedAmongPending(benchmark::State& state)
{
    TheBusyBook().TimeRepeated(state, Job);
}

// The run count is fixed because the library would otherwise choose it from measured time, which
// leaves out the opening and closing of the bases around each run.
BENCHMARK(First<RepeatTransfer>)->Name("RepetitionFirst/Ravelund")->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(First<BareBulkInsert>)->Name("RepetitionFirst/Bare")->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(Repeated<RepeatTransfer>)->Name("Repetition/Ravelund")->Unit(benchmark::kMillisecond);
BENCHMARK(Repeated<BareBulkInsert>)->Name("Repetition/Bare")->Unit(benchmark::kMillisecond);
BENCHMARK(RepeatedAmongPending<RepeatTransfer>)->Name("RepetitionAmongPending/Ravelund")->Unit(benchmark::kMillisecond);
BENCHMARK(RepeatedAmongPending<BareBulkInsert>)->Name("RepetitionAmongPending/Bare")->Unit(benchmark::kMillisecond);

} // namespace
