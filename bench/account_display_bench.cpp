// Showing an account of 20,000 rows in a data folder of 15 annual bases, from the click to the
// list filled, against the bare SQLite read of the same rows: the first display after opening the
// folder (a fresh connection), and the same display repeated on a connection that made it already.
//
// The window's own steps are not timed: the account picker is a dialog, and the transaction list
// is virtual, so once its model is filled the display only sets its row count and paints the
// visible lines. What is timed is the headless work between the two, as the display runs it: the
// chosen account's type and settings, the display cut-off step (rows across the cut-off, the
// account's settings, the balances), the list query and LoadTransactionRows, then the 30-day
// card usage.
#include <benchmark/benchmark.h>

#include <chrono>

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/wxsqlite3.h>

#include "store/annual_schema.h"
#include "store/annual_upgrade.h"
#include "store/reference_lists.h"
#include "support/bench_books.h"
#include "store/card_usage.h"
#include "store/display_cutoff.h"
#include "view/account_list.h"

namespace {

constexpr int kAccountRows = 20000;
constexpr int kFirstYear = 2012;
constexpr int kBaseCount = 15;
const char* const kToday = "2026-12-31";
const char* const kThirtyDaysBack = "2026-12-01";
const CivilDate kTodayDay{2026, 12, 31};
const CivilDate kThirtyDaysBackDay{2026, 12, 1};
const char* const kDefaultOrder = " DateOperation ASC, DebitCredit ASC, Montant ASC";

// The list's rows read bare: the account's summary and plain rows up to the cut-off, in the
// list's default order.
const char* const kBareQuery =
    "SELECT * FROM Mouvements WHERE (Compte=?) AND (Nature = 'Global' OR Nature = '') AND DateOperation <= ? "
    "ORDER BY DateOperation ASC, DebitCredit ASC, Montant ASC";

wxString BaseFile(const wxString& folder, int year)
{
    return folder + wxString::Format("Ravelund%d.db", year);
}

// A data folder of 15 annual bases, as many years of use leave it; the last one, the displayed
// exercise, holds the 20,000 rows of "Courant" among 5,000 rows of another account, and the one
// before it the previous year's card rows.
class Folder {
public:
    Folder()
    {
        wxSQLite3Database::InitializeSQLite();
        folder_ = wxFileName::CreateTempFileName("ravelund_display_bench");
        wxRemoveFile(folder_);
        wxMkdir(folder_);
        folder_ += wxFileName::GetPathSeparator();

        AnnualUpgradeContext context;
        context.programVersion = "2.2143";
        context.baseWord = "Ravelund";
        context.principalCurrency = "EUR";
        for (int year = kFirstYear; year < kFirstYear + kBaseCount; ++year)
            context.annualBaseFiles.push_back(BaseFile(folder_, year));
        for (int year = kFirstYear; year < kFirstYear + kBaseCount; ++year) {
            const wxString file = BaseFile(folder_, year);
            CreateAnnualBase(file);
            wxSQLite3Database base;
            InitDB(context, file, base);
            Fill(base, year);
            base.Close();
        }
        base_.Open(DisplayedBase(), wxEmptyString, WXSQLITE_OPEN_READWRITE);
    }

    ~Folder()
    {
        base_.Close();
        wxArrayString files;
        wxDir::GetAllFiles(folder_, &files);
        for (const wxString& file : files)
            wxRemoveFile(file);
        wxRmdir(folder_);
    }

    wxSQLite3Database& Base() { return base_; }
    wxString DisplayedBase() const { return BaseFile(folder_, kFirstYear + kBaseCount - 1); }
    wxString PreviousYearBase() const { return BaseFile(folder_, kFirstYear + kBaseCount - 2); }

private:
    // Each year's accounts, and rows for the last two years (a few hundred in the older ones).
    static void Fill(wxSQLite3Database& base, int year)
    {
        wxSQLite3Transaction transaction(&base);
        for (const char* account : {"Courant", "Livret"}) {
            wxSQLite3Statement current = base.PrepareStatement(
                "INSERT INTO ComptesCourants (Compte, SoldeInitial, CardCutoffDay, CardDebitDay, Rank, Type, "
                "Etablissement, NumeroDeCompte, SoldeReel, Modifiable, Matched, JourReleve, RankInstrument, "
                "RankDateOperation, RankMontant, MonthStartOfExercise, MonthEndOfExercise, NCarte, NumGL, Currency, "
                "AuthorizedLimit) VALUES (?, 150000, '0', '99', 0, 'Checking', 'Banque', '', 'Y', 'Y', 'Y', '5', 1, "
                "2, 3, 1, 12, 'N', 'N', 'EUR', 0)");
            current.Bind(1, account);
            current.ExecuteUpdate();
            wxSQLite3Statement all = base.PrepareStatement(
                "INSERT INTO TousLesComptes (Compte, Type, Rank, Currency) VALUES (?, 'Checking', 0, 'EUR')");
            all.Bind(1, account);
            all.ExecuteUpdate();
        }
        const bool displayed = year == kFirstYear + kBaseCount - 1;
        const int rows = displayed ? kAccountRows + kAccountRows / 4 : 400;
        const char* instruments[] = {"Check", "Card debit", "Transfer", "Direct debit", "Card credit"};
        const char* thirdParties[] = {"Supermarket", "Landlord", "Employer", "Electricity", "Bakery", "Garage"};
        wxSQLite3Statement insert = base.PrepareStatement(
            "INSERT INTO Mouvements (Ordinal, Compte, DateComptabilisation, DateOperation, Instrument, Tier, "
            "DebitCredit, Montant, Categorie, Rapprochement, Note, Nature, NumGrandLivre, NoteDetail) "
            "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,0,'')");
        for (int i = 0; i < rows; ++i) {
            const wxString date = wxString::Format("%d-%02d-%02d", year, 1 + (i / 31) % 12, 1 + i % 28);
            insert.Reset();
            insert.Bind(1, year * 100000 + i);
            insert.Bind(2, i % 5 == 4 ? "Livret" : "Courant");
            insert.Bind(3, date);
            insert.Bind(4, date);
            insert.Bind(5, instruments[i % 5]);
            insert.Bind(6, thirdParties[i % 6]);
            insert.Bind(7, i % 3 == 0 ? "C" : "D");
            insert.Bind(8, 1000 + (i * 7919) % 250000);
            insert.Bind(9, i % 7 == 0 ? "Food:Bread" : "Housing:Rent");
            insert.Bind(10, i % 4 == 0 ? "R-0503" : (i % 4 == 1 ? "R" : ""));
            insert.Bind(11, i % 9 == 0 ? "a note on the transaction" : "");
            insert.Bind(12, i % 50 == 0 ? "Global" : "");
            insert.ExecuteUpdate();
        }
        transaction.Commit();
    }

    wxString folder_;
    wxSQLite3Database base_;
};

Folder& TheFolder()
{
    static Folder folder;
    return folder;
}

// One display of "Courant" as the frame runs it, from the click to the list filled.
long DisplayAccount(wxSQLite3Database& base, const wxString& previousYearBase, TransactionRows& list)
{
    TransactionListSettings settings;
    settings.dateOrder = 1;
    settings.today = kTodayDay;

    const wxString type = AccountTypeOf(base, "Courant");
    wxSQLite3Statement select =
        base.PrepareStatement("SELECT Type,JourReleve,NCarte,NumGL,Currency FROM ComptesCourants WHERE Compte=?");
    select.Bind(1, "Courant");
    wxSQLite3ResultSet account = select.ExecuteQuery();
    const bool found = account.NextRow();
    account.Finalize();

    const DisplayCutoff cutoff = ExerciseDisplayCutoff("2026", "2026", kTodayDay, 0, CivilDate{2026, 12, 31});
    const DisplayCutoffResult cut = ApplyDisplayCutoff(base, "Courant", cutoff, kTodayDay, Money());

    ListLoadRequest request;
    request.accounts = DisplayedAccounts::Single("Courant");
    request.openingBalance = cut.settings ? cut.settings->openingBalance : Money();
    request.orderBy = kDefaultOrder;
    request.cutoff = cutoff;
    ListFillOutputs kept;
    std::vector<wxString> accountingDates;
    FillTransactionListArgs outputs = kept.Args();
    outputs.takeAccountingDates = [&](std::vector<wxString>&& taken) { accountingDates = std::move(taken); };
    const std::optional<long> last = LoadTransactionRows(list, base, request, outputs, settings);

    CardUsageRequest card;
    card.account = "Courant";
    card.today = kTodayDay;
    card.thirtyDaysBack = kThirtyDaysBackDay;
    card.previousYearBaseFile = previousYearBase;
    const CardUsage usage = ComputeCardUsage(base, card);

    benchmark::DoNotOptimize(type);
    benchmark::DoNotOptimize(found);
    benchmark::DoNotOptimize(cut);
    benchmark::DoNotOptimize(usage);
    benchmark::DoNotOptimize(last);
    return list.GetItemCount();
}

// The same rows stepped through bare, each column the list shows read as text, the amount as a number.
long ReadBare(wxSQLite3Database& base)
{
    size_t characters = 0;
    long long cents = 0;
    long rows = 0;
    wxSQLite3Statement query = base.PrepareStatement(kBareQuery);
    query.Bind(1, "Courant");
    query.Bind(2, kToday);
    wxSQLite3ResultSet result = query.ExecuteQuery();
    while (result.NextRow()) {
        for (int column : {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11})
            characters += result.GetAsString(column).length();
        cents += result.GetInt64(7).GetValue();
        ++rows;
    }
    benchmark::DoNotOptimize(characters);
    benchmark::DoNotOptimize(cents);
    return rows;
}

// The first display after opening the folder: a connection fresh from opening the base, its
// schema not yet read and its page cache empty. Only the job itself is timed, not the opening.
template <typename Prepare, typename Job>
void OnFreshConnections(benchmark::State& state, Prepare prepare, Job job)
{
    Folder& folder = TheFolder();
    long rows = 0;
    for (auto _ : state) {
        prepare();
        wxSQLite3Database base;
        base.Open(folder.DisplayedBase(), wxEmptyString, WXSQLITE_OPEN_READWRITE);
        const auto start = std::chrono::steady_clock::now();
        rows = job(base);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        base.Close();
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void FirstDisplay(benchmark::State& state)
{
    TransactionRows list;
    const wxString previousYear = TheFolder().PreviousYearBase();
    // At start-up the list is new: it holds no row and has room for none.
    OnFreshConnections(
        state, [&] { list = TransactionRows(); },
        [&](wxSQLite3Database& base) { return DisplayAccount(base, previousYear, list); });
}
BENCHMARK(FirstDisplay)->Name("FirstDisplay/Ravelund")->UseManualTime()->Unit(benchmark::kMillisecond);

void FirstRead(benchmark::State& state)
{
    OnFreshConnections(
        state, [] {}, [](wxSQLite3Database& base) { return ReadBare(base); });
}
BENCHMARK(FirstRead)->Name("FirstDisplay/Bare")->UseManualTime()->Unit(benchmark::kMillisecond);

// The same display again on the connection that showed it already.
void RepeatedDisplay(benchmark::State& state)
{
    Folder& folder = TheFolder();
    TransactionRows list;
    DisplayAccount(folder.Base(), folder.PreviousYearBase(), list);
    long rows = 0;
    for (auto _ : state)
        rows = DisplayAccount(folder.Base(), folder.PreviousYearBase(), list);
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(RepeatedDisplay)->Name("RepeatedDisplay/Ravelund")->Unit(benchmark::kMillisecond);

void RepeatedRead(benchmark::State& state)
{
    wxSQLite3Database& base = TheFolder().Base();
    ReadBare(base);
    long rows = 0;
    for (auto _ : state)
        rows = ReadBare(base);
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(RepeatedRead)->Name("RepeatedDisplay/Bare")->Unit(benchmark::kMillisecond);

} // namespace
