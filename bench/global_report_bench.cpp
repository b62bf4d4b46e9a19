// The account values of the global report (50 accounts over a 20,000-row year) against the bare
// per-account SUM of the same rows; first on a fresh connection, then repeated on an open one.
#include <benchmark/benchmark.h>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/wxsqlite3.h>

#include "reports/global_report.h"
#include "store/annual_schema.h"

namespace {

// The rows go round the accounts in turn, so each account gets 20,000 / 50 = 400 of them.
constexpr int kRows = 20000;
constexpr int kAccounts = 50;
// Compared as text with DateOperation: a plain date such as 2026-12-31 is a prefix of the stamp
// and sorts before it, so the whole last day counts.
const wxString kStamp = "2026-12-31T23:59:59";

// Writes the year's base once in a temp folder; the benchmarks then open it read-only, so they all
// read the same rows.
class Year {
public:
    Year()
    {
        wxSQLite3Database::InitializeSQLite();
        folder_ = wxFileName::CreateTempFileName("ravelund_global_bench");
        wxRemoveFile(folder_);
        wxMkdir(folder_);
        file_ = folder_ + wxFileName::GetPathSeparator() + "Ravelund2026.db";
        CreateAnnualBase(file_);
        wxSQLite3Database base;
        base.Open(file_);
        wxSQLite3Transaction transaction(&base);
        // Both account tables are emptied first, so that exactly the kAccounts accounts below
        // remain; the line count checked in Values() depends on it.
        base.ExecuteUpdate("DELETE FROM TousLesComptes");
        base.ExecuteUpdate("DELETE FROM ComptesCourants");
        try {
            // What the upgrade of a new base adds.
            base.ExecuteUpdate("ALTER TABLE TousLesComptes ADD COLUMN Currency TEXT DEFAULT 'EUR'");
        } catch (const wxSQLite3Exception&) {
        }
        for (int a = 0; a < kAccounts; ++a) {
            wxSQLite3Statement all =
                base.PrepareStatement("INSERT INTO TousLesComptes (Compte, Type, Rank, Currency) VALUES (?, ?, ?, 'EUR')");
            all.Bind(1, Name(a));
            all.Bind(2, "Checking");
            all.Bind(3, a);
            all.ExecuteUpdate();
            wxSQLite3Statement current =
                base.PrepareStatement("INSERT INTO ComptesCourants (Compte, SoldeInitial, Type) VALUES (?, ?, 'Checking')");
            current.Bind(1, Name(a));
            current.Bind(2, 100000 + a);
            current.ExecuteUpdate();
        }
        wxSQLite3Statement insert = base.PrepareStatement(
            "INSERT INTO Mouvements (Compte, DateComptabilisation, DateOperation, Instrument, Tier, DebitCredit, "
            "Montant, Categorie, Rapprochement, Note, Nature, NumGrandLivre, NoteDetail) "
            "VALUES (?, ?, ?, 'Check', 'Party', ?, ?, 'Food', '', '', '', 0, '')");
        for (int i = 0; i < kRows; ++i) {
            // The day takes only the values 1, 8, 15 and 22, as i * 7 modulo 28 has four results:
            // i = 5 gives 2026-06-08.
            const wxString date = wxString::Format("2026-%02d-%02d", 1 + i % 12, 1 + (i * 7) % 28);
            insert.Reset();
            insert.Bind(1, Name(i % kAccounts));
            insert.Bind(2, date);
            insert.Bind(3, date);
            // Since accounts repeat every 50 rows and credits every 4, an even-numbered account
            // gets credits and debits in turn, while an odd-numbered one gets debits only.
            insert.Bind(4, i % 4 == 0 ? "C" : "D");
            // The product peaks at 19,999 x 31 = 619,969, well within an int, and the amounts stay
            // between 100 and 90,099.
            insert.Bind(5, 100 + (i * 31) % 90000);
            insert.ExecuteUpdate();
        }
        transaction.Commit();
    }
    ~Year() { wxFileName::Rmdir(folder_, wxPATH_RMDIR_RECURSIVE); }

    // Two digits keep the text order of the names equal to their Rank order.
    static wxString Name(int a) { return wxString::Format("Account %02d", a); }
    const wxString& File() const { return file_; }

private:
    wxString folder_;
    wxString file_;
};

Year& TheYear()
{
    static Year year;
    return year;
}

void Values(wxSQLite3Database& base, benchmark::State& state)
{
    const GlobalPlan plan = PlanGlobalReport(base, "EUR", kStamp, wxArrayString(), true);
    // The plan must hold one line more than there are accounts, 51 here; any other count fails the
    // benchmark rather than timing a different job.
    if (plan.lines.size() != kAccounts + 1)
        state.SkipWithError("wrong lines");
    benchmark::DoNotOptimize(plan.liquidityTotal);
}

// The same figures bare: the accounts in their order, and each one's opening balance and the count
// and sum of the rows its figure adds up (a composite by its summary row, no valuation, before the
// report's moment).
void Bare(wxSQLite3Database& base)
{
    int64_t total = 0;
    int count = 0;
    wxSQLite3Statement accounts = base.PrepareStatement(
        "SELECT Compte, Type, Currency FROM TousLesComptes WHERE COALESCE(Type, '') != ? ORDER BY Rank");
    // Every account written by Year is of type Checking, so this filter drops none and all 50 are
    // summed.
    accounts.Bind(1, "Stocks");
    wxSQLite3ResultSet names = accounts.ExecuteQuery();
    while (names.NextRow()) {
        const wxString account = names.GetAsString(0);
        wxSQLite3Statement sum = base.PrepareStatement(
            "SELECT COUNT(*), SUM(CASE WHEN DebitCredit = 'D' THEN -Montant ELSE Montant END) FROM Mouvements "
            "WHERE Compte = ? AND COALESCE(Nature, '') IN ('', 'Global') AND DateOperation < ? "
            "AND COALESCE(Instrument, '') != 'Update value'");
        sum.Bind(1, account);
        sum.Bind(2, kStamp);
        wxSQLite3ResultSet row = sum.ExecuteQuery();
        // An aggregate without GROUP BY returns one row even when nothing matches; the sum is then
        // NULL and is read as 0.
        if (row.NextRow()) {
            count += row.GetInt(0);
            total += row.GetInt64(1).GetValue();
        }
        wxSQLite3Statement opening = base.PrepareStatement("SELECT SoldeInitial FROM ComptesCourants WHERE Compte = ?");
        opening.Bind(1, account);
        wxSQLite3ResultSet balance = opening.ExecuteQuery();
        // The opening balance is added to the same total as the movements: Account 03 brings in
        // 100,003.
        if (balance.NextRow())
            total += balance.GetInt64(0).GetValue();
    }
    benchmark::DoNotOptimize(total);
    benchmark::DoNotOptimize(count);
}

void FirstValues(benchmark::State& state)
{
    // Makes the base before the loop starts, so that writing it is not counted in the first run.
    TheYear();
    for (auto _ : state) {
        // Opening and closing belong to the timed part here, so each iteration pays for reading
        // the schema and for an empty SQLite page cache.
        wxSQLite3Database base;
        base.Open(TheYear().File(), wxEmptyString, WXSQLITE_OPEN_READONLY);
        Values(base, state);
        base.Close();
    }
}

void FirstBare(benchmark::State& state)
{
    TheYear();
    for (auto _ : state) {
        wxSQLite3Database base;
        base.Open(TheYear().File(), wxEmptyString, WXSQLITE_OPEN_READONLY);
        Bare(base);
        base.Close();
    }
}

void RepeatedValues(benchmark::State& state)
{
    // Opened once outside the loop, so later iterations find the schema and the cached pages
    // already in the connection.
    wxSQLite3Database base;
    base.Open(TheYear().File(), wxEmptyString, WXSQLITE_OPEN_READONLY);
    for (auto _ : state)
        Values(base, state);
}

void RepeatedBare(benchmark::State& state)
{
    wxSQLite3Database base;
    base.Open(TheYear().File(), wxEmptyString, WXSQLITE_OPEN_READONLY);
    for (auto _ : state)
        Bare(base);
}

// A single iteration, so that the first run is not averaged with later ones; the repeated pair
// below leaves the count to the library.
BENCHMARK(FirstValues)->Name("AccountValuesFirstRun/Ravelund")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(FirstBare)->Name("AccountValuesFirstRun/Bare")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(RepeatedValues)->Name("AccountValues/Ravelund")->Unit(benchmark::kMillisecond);
BENCHMARK(RepeatedBare)->Name("AccountValues/Bare")->Unit(benchmark::kMillisecond);

} // namespace
