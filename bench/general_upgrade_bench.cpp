// The upgrade of a data folder after a new version: an old general base (no transaction counter, no
// NombrePamp) with 15 exercise bases of 20,000 movements, so every row is renumbered and the share
// counts and average prices are summed over every base; against the bare reads and updates of the
// same rows. Each run starts from fresh copies (copying is not timed); the first run's time, which
// pays for the cold page cache, is reported apart (counter first_ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/wxsqlite3.h>

#include "store/shares_table.h"
#include "store/annual_schema.h"
#include "store/general_base.h"
#include "store/general_upgrade.h"
#include "store/rename_propagation.h"

namespace {

// The bases are copies of one template, so a run covers 15 x (20,000 + 200 + 300) = 307,500
// inserted rows, and the same Ordinals come back in each base.
constexpr int kExercises = 15;
constexpr int kMovements = 20000;
constexpr int kPending = 200;
constexpr int kSecurities = 300;
constexpr int kShares = 30;

// Owns two temp folders: the templates are written once and never opened by the benchmarks, while
// the work folder is what a run changes and Reset() puts back.
class Folder {
public:
    Folder()
    {
        templates_ = MakeTempFolder();
        work_ = MakeTempFolder();
        MakeAnnualTemplate(templates_ + "annual.db");
        MakeGeneralTemplate(templates_ + "general.db");
    }
    ~Folder()
    {
        wxFileName::Rmdir(templates_, wxPATH_RMDIR_RECURSIVE);
        wxFileName::Rmdir(work_, wxPATH_RMDIR_RECURSIVE);
    }

    // Fresh copies of the old folder in the work folder.
    void Reset() const
    {
        // wxCopyFile overwrites by default, so the base changed by the previous run is replaced
        // and each run finds the old layout again.
        wxCopyFile(templates_ + "general.db", work_ + "Ravelund.db");
        // The copies are named Ravelund2010.db to Ravelund2024.db, yet they hold identical rows
        // dated 2025, whatever the year in the name.
        for (int year = 0; year < kExercises; ++year)
            wxCopyFile(templates_ + "annual.db", work_ + wxString::Format("Ravelund%d.db", 2010 + year));
    }

    wxArrayString Files() const { return ListBaseFiles(work_); }
    wxString General() const { return work_ + "Ravelund.db"; }

private:
    static wxString MakeTempFolder()
    {
        // CreateTempFileName reserves the name by creating a file, which has to go before a
        // directory can take the same path.
        wxString path = wxFileName::CreateTempFileName("ravelund-bench");
        wxRemoveFile(path);
        wxFileName::Mkdir(path, 0700);
        return path + wxFileName::GetPathSeparator();
    }

    static void MakeAnnualTemplate(const wxString& path)
    {
        CreateAnnualBase(path);
        wxSQLite3Database base;
        base.Open(path);
        // One transaction around the 20,500 inserts spares a commit per row; if an exception
        // leaves before Commit(), the destructor rolls everything back.
        wxSQLite3Transaction transaction(&base);
        wxSQLite3Statement movement = base.PrepareStatement(
            "INSERT INTO Mouvements (Ordinal, Compte, DateComptabilisation, DateOperation, Instrument, Tier, "
            "DebitCredit, Montant, Categorie) VALUES (?, ?, ?, ?, 'Check', ?, 'D', ?, 'Divers')");
        for (int i = 0; i < kMovements; ++i) {
            // Days stop at 28 so that the date exists in every month: i = 13 gives 2025-02-14.
            const wxString date = wxString::Format("2025-%02d-%02d", 1 + i % 12, 1 + i % 28);
            movement.Bind(1, i + 1);
            movement.Bind(2, wxString::Format("Compte %d", i % 8));
            movement.Bind(3, date);
            movement.Bind(4, date);
            movement.Bind(5, wxString::Format("Tiers %d", i % 500));
            movement.Bind(6, 100 + i % 90000);
            movement.ExecuteUpdate();
            // A statement that has been stepped must be reset before its parameters can be bound
            // again.
            movement.Reset();
        }
        wxSQLite3Statement pending = base.PrepareStatement(
            "INSERT INTO MouvementsEnAttente (Ordinal, Compte, DateOperation, Montant) VALUES (?, 'Compte 1', '2025-12-01', 100)");
        for (int i = 0; i < kPending; ++i) {
            // Ordinals carry on across the three tables: movements take 1 to 20,000, pending rows
            // 20,001 to 20,200 and securities rows 20,201 to 20,500, so none repeats within a
            // base.
            pending.Bind(1, kMovements + i + 1);
            pending.ExecuteUpdate();
            pending.Reset();
        }
        wxSQLite3Statement security = base.PrepareStatement(
            "INSERT INTO MouvementsTitres (Ordinal, Compte, DateOperation, Operation, Titre, Nombre, CoutTitres, Frais) "
            "VALUES (?, 'PEA Titres', ?, ?, ?, ?, ?, 150)");
        for (int i = 0; i < kSecurities; ++i) {
            security.Bind(1, kMovements + kPending + i + 1);
            security.Bind(2, wxString::Format("2025-%02d-01", 1 + i % 12));
            security.Bind(3, wxString(i % 3 ? "Buy" : "Sell"));
            // kShares is a multiple of 3, so a share keeps one operation throughout: SHARE 0 gets
            // ten sales of -5 (a count of -50) and SHARE 1 ten purchases of 10 (a count of 100).
            security.Bind(4, wxString::Format("SHARE %d", i % kShares));
            security.Bind(5, i % 3 ? 10 : -5);
            security.Bind(6, 100000 + i);
            security.ExecuteUpdate();
            security.Reset();
        }
        transaction.Commit();
    }

    static void MakeGeneralTemplate(const wxString& path)
    {
        wxSQLite3Database base;
        base.Open(path);
        CreateGeneralBaseTables(base);
        // The tables are created in their present form, then cut back to the old one: dropping
        // Ordinals and NombrePamp is what gives the upgrade its work.
        base.ExecuteUpdate("DROP TABLE Ordinals");
        base.ExecuteUpdate("ALTER TABLE Titres DROP COLUMN NombrePamp");
        // The names must match the Titre values of the annual template, and the counts and prices
        // start at zero.
        for (int i = 0; i < kShares; ++i)
            base.ExecuteUpdate(wxString::Format("INSERT INTO Titres (Nom, Nombre, PAMP) VALUES ('SHARE %d', 0, 0)", i));
    }

    wxString templates_;
    wxString work_;
};

const Folder& TheFolder()
{
    // Built on the first call and kept until the process exits, when the destructor deletes both
    // folders. Both benchmarks call this before their loop, so building the templates is not
    // timed.
    static std::unique_ptr<Folder> folder = std::make_unique<Folder>();
    return *folder;
}

double Milliseconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

void UpgradeFolder(benchmark::State& state)
{
    const Folder& folder = TheFolder();
    // A negative value means no run has been measured yet; only the first run replaces it.
    double first = -1;
    for (auto _ : state) {
        state.PauseTiming();
        folder.Reset();
        // A new table for each run, so nothing the upgrade may write in it reaches the next one.
        // Names and Pamps are filled in step, index i describing the same share in both.
        SharesTable shares;
        for (int i = 0; i < kShares; ++i) {
            shares.Names.Add(wxString::Format("SHARE %d", i));
            shares.Pamps.Add("0");
        }
        state.ResumeTiming();
        // A clock of its own, because the library reports the iterations together and not the
        // first one alone.
        const auto start = std::chrono::steady_clock::now();
        wxSQLite3Database general;
        // Without the create flag, a missing copy makes the open fail instead of leaving a new
        // empty base to be upgraded.
        general.Open(folder.General(), wxEmptyString, WXSQLITE_OPEN_READWRITE);
        GeneralUpgradeContext context;
        context.baseWord = "Ravelund";
        context.baseFiles = folder.Files();
        context.allShares = &shares;
        wxString error;
        // SkipWithError does not leave the body: the lines below still run, then the loop ends and
        // the benchmark is reported as failed.
        if (!UpgradeGeneralBase(general, context, error))
            state.SkipWithError(error.utf8_str());
        general.Close();
        if (first < 0)
            first = Milliseconds(start);
    }
    state.counters["first_ms"] = first;
}
BENCHMARK(UpgradeFolder)->Name("UpgradeAfterNewVersion/Ravelund")->Unit(benchmark::kMillisecond)->Iterations(5);

// The same rows by plain statements: per base, read the securities rows twice (counts, then prices),
// read every numbered row and give it its new number in one transaction.
void UpgradeFolderBare(benchmark::State& state)
{
    const Folder& folder = TheFolder();
    double first = -1;
    for (auto _ : state) {
        state.PauseTiming();
        folder.Reset();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const wxArrayString exercises = ExerciseBaseFiles(folder.Files(), "Ravelund");
        // Starts above the highest Ordinal in the copies (20,500), so a new number cannot meet one
        // not yet replaced, and it runs on from base to base without restarting.
        int64_t counter = 1000000;
        int64_t sum = 0;
        for (const wxString& path : exercises) {
            wxSQLite3Database base;
            base.Open(path, wxEmptyString, WXSQLITE_OPEN_READWRITE);
            for (const char* sql : {"SELECT Titre, Nombre FROM MouvementsTitres",
                                    "SELECT Titre, Nombre, Operation, CoutTitres, Frais FROM MouvementsTitres ORDER BY DateOperation"}) {
                wxSQLite3ResultSet rows = base.ExecuteQuery(sql);
                while (rows.NextRow())
                    sum += rows.GetInt(1) + static_cast<int64_t>(rows.GetAsString(0).length());
            }
            wxSQLite3Transaction transaction(&base);
            for (const char* table : {"MouvementsEnAttente", "Mouvements", "MouvementsTitres"}) {
                // The rowids are gathered first and the result set closed by its scope, so the
                // updates do not change a table that is still being scanned.
                std::vector<int64_t> rowids;
                {
                    wxSQLite3ResultSet rows = base.ExecuteQuery(wxString::Format("SELECT rowid FROM %s", table));
                    while (rows.NextRow())
                        rowids.push_back(rows.GetInt64(0).GetValue());
                }
                wxSQLite3Statement update = base.PrepareStatement(wxString::Format("UPDATE %s SET Ordinal=? WHERE rowid=?", table));
                for (const int64_t rowid : rowids) {
                    // The cast picks the 64-bit overload of Bind.
                    update.Bind(1, static_cast<wxLongLong>(counter++));
                    update.Bind(2, static_cast<wxLongLong>(rowid));
                    update.ExecuteUpdate();
                    update.Reset();
                }
            }
            transaction.Commit();
            base.Close();
        }
        benchmark::DoNotOptimize(sum);
        if (first < 0)
            first = Milliseconds(start);
    }
    state.counters["first_ms"] = first;
}
BENCHMARK(UpgradeFolderBare)->Name("UpgradeAfterNewVersion/Bare")->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
