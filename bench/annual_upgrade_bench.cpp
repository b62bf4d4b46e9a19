// The upgrade of an annual base as this version makes it (20,000 movements and 300 securities
// rows, and four times as many to show that no step grows faster than the rows), at its first
// opening after a new version: its movements read for old values and their table rebuilt without
// the column the upgrade removes. Against the bare work of the same change: the rows copied once
// into the new table and the securities rows read once, in one transaction. Each run starts from a
// fresh copy of the base (the copy is not timed); both sides run in turns.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <stdexcept>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/wxsqlite3.h>

#include "store/annual_schema.h"
#include "store/annual_upgrade.h"
#include "support/paired.h"

namespace {

AnnualUpgradeContext Context()
{
    AnnualUpgradeContext context;
    context.programVersion = "2.2143";
    context.baseWord = "Ravelund";
    context.principalCurrency = "EUR";
    return context;
}

bool HasColumn(wxSQLite3Database& base, const char* table, const char* column)
{
    wxSQLite3ResultSet columns = base.ExecuteQuery(wxString::Format("PRAGMA table_info(%s)", table));
    while (columns.NextRow())
        if (columns.GetString(1) == column)
            return true;
    return false;
}

// A base made and filled by this version, never opened by a newer one, in the temp folder, made
// once per size and removed at exit; each side upgrades a copy of its own.
class MadeBase {
public:
    MadeBase(int movements, int securities) : movements_(movements)
    {
        path_ = wxFileName::CreateTempFileName("ravelund-bench");
        wxRemoveFile(path_);
        if (!CreateAnnualBase(path_))
            throw std::runtime_error("no annual base");
        wxSQLite3Database base;
        base.Open(path_);
        static const char* const instruments[] = {"Card debit", "Check", "Direct debit", "Transfer sent",
                                                  "Transfer received", "Check deposit", "Update value"};
        wxSQLite3Transaction transaction(&base);
        wxSQLite3Statement movement = base.PrepareStatement(
            "INSERT INTO Mouvements (Ordinal, Compte, DateComptabilisation, DateOperation, Instrument, Tier, "
            "DebitCredit, Montant, Categorie, Rapprochement, Note, Nature, NumGrandLivre, NoteDetail) "
            "VALUES (?,?,?,?,?,?,?,?,?,?,?,'',?,'')");
        for (int i = 0; i < movements; ++i) {
            const wxString date = wxString::Format("2025-%02d-%02d", 1 + i % 12, 1 + i % 28);
            movement.Bind(1, i + 1);
            movement.Bind(2, wxString::Format("Compte %d", i % 8));
            movement.Bind(3, date);
            movement.Bind(4, date);
            movement.Bind(5, wxString(instruments[i % 7]));
            movement.Bind(6, wxString::Format("Tiers %d", i % 500));
            movement.Bind(7, wxString(i % 3 ? "D" : "C"));
            movement.Bind(8, 100 + i % 90000);
            movement.Bind(9, wxString::Format("Categorie %d:Sous %d", i % 40, i % 7));
            movement.Bind(10, wxString(i % 5 ? "R-0101" : ""));
            movement.Bind(11, wxString::Format("note %d", i));
            movement.Bind(12, i % 4 ? wxString() : wxString::Format("%d", i));
            movement.ExecuteUpdate();
            movement.Reset();
        }
        // A base made by this version has no Dividends column yet: the upgrade adds it.
        wxSQLite3Statement security = base.PrepareStatement(
            "INSERT INTO MouvementsTitres (Ordinal, Compte, DateOperation, Operation, Titre, Nombre, CoutTitres, "
            "Frais, Cours, Categorie, Rapprochement, Note) VALUES (?,'PEA Titres','2025-03-01',?,?,?,?,?,?,'Titres','',?)");
        for (int i = 0; i < securities; ++i) {
            security.Bind(1, movements + i + 1);
            security.Bind(2, wxString(i % 3 ? "Buy" : "Dividends"));
            security.Bind(3, wxString::Format("SHARE %d", i % 30));
            security.Bind(4, 1 + i % 20);
            security.Bind(5, 10000 + i);
            security.Bind(6, 150);
            security.Bind(7, 12.5 + i);
            security.Bind(8, i % 3 ? wxString() : wxString("2500"));
            security.ExecuteUpdate();
            security.Reset();
        }
        transaction.Commit();
        // What the upgrade changes is there to change.
        if (!HasColumn(base, "Mouvements", "ReportDateOp") || base.ExecuteScalar("PRAGMA user_version") != 0)
            throw std::runtime_error("the made base is upgraded already");
    }
    ~MadeBase()
    {
        wxRemoveFile(path_);
        for (const wxString& copy : {ProgramCopy(), BareCopy()})
            wxRemoveFile(copy);
    }

    // A fresh copy of the base for one side, with its pages on the disk: the timed run then writes
    // its own pages, not the copy's.
    wxString FreshCopy(const wxString& copy) const
    {
        // A run leaves no journal once committed; a crashed one might.
        if (wxFileExists(copy + "-journal"))
            wxRemoveFile(copy + "-journal");
        if (!wxCopyFile(path_, copy))
            throw std::runtime_error("no copy");
        MakeDurable({copy.ToStdString()});
        return copy;
    }
    wxString ProgramCopy() const { return path_ + "-program"; }
    wxString BareCopy() const { return path_ + "-bare"; }
    int Movements() const { return movements_; }

private:
    wxString path_;
    int movements_;
};

// After the timed run, untimed: the copy was upgraded, not passed over as current. The removed
// column gone, every movement kept, the base marked; the program's side also added the
// securities rows' Dividends column.
void CheckUpgraded(const MadeBase& made, const wxString& path, bool program)
{
    wxSQLite3Database base;
    base.Open(path, wxEmptyString, WXSQLITE_OPEN_READONLY);
    const bool upgraded = !HasColumn(base, "Mouvements", "ReportDateOp") &&
                          base.ExecuteScalar("SELECT COUNT(*) FROM Mouvements") == made.Movements() &&
                          base.ExecuteScalar("PRAGMA user_version") >= 1 &&
                          (!program || HasColumn(base, "MouvementsTitres", "Dividends"));
    if (!upgraded)
        throw std::runtime_error((program ? "the program's" : "the bare") + std::string(" upgrade was not done"));
}

const MadeBase& BaseOfSize(int movements)
{
    static std::map<int, std::unique_ptr<MadeBase>> bases;
    auto& base = bases[movements];
    if (!base)
        base = std::make_unique<MadeBase>(movements, movements * 3 / 200);
    return *base;
}

void UpgradeProgram(const MadeBase& made, SideTimer& timer)
{
    const wxString path = made.FreshCopy(made.ProgramCopy());
    AnnualUpgradeContext context = Context();
    wxSQLite3Database connection;
    timer.Start();
    const BaseOutcome upgraded = InitDB(context, path, connection);
    timer.Stop();
    connection.Close();
    if (!upgraded)
        throw std::runtime_error(upgraded.Failure().utf8_string());
    CheckUpgraded(made, path, true);
}

// The same change bare: the base opened, the movements copied once into a table without the
// removed column, the securities rows read once, the base marked, in one transaction.
void UpgradeBare(const MadeBase& made, SideTimer& timer)
{
    const wxString path = made.FreshCopy(made.BareCopy());
    const char* const columns = "Ordinal, Compte, DateComptabilisation, DateOperation, Instrument, Tier, DebitCredit, "
                                "Montant, Categorie, Rapprochement, Note, Nature, NumGrandLivre, NoteDetail";
    wxSQLite3Database base;
    timer.Start();
    base.Open(path, wxEmptyString, WXSQLITE_OPEN_READWRITE);
    wxSQLite3Transaction transaction(&base);
    base.ExecuteUpdate("ALTER TABLE Mouvements RENAME TO MouvementsOld");
    base.ExecuteUpdate("CREATE TABLE Mouvements (Ordinal INTEGER PRIMARY KEY, Compte CHAR(32), DateComptabilisation "
                       "DATE, DateOperation DATE, Instrument TEXT, Tier TEXT, DebitCredit TEXT, Montant INT, "
                       "Categorie TEXT, Rapprochement TEXT, Note TEXT, Nature TEXT, NumGrandLivre INT, NoteDetail TEXT)");
    base.ExecuteUpdate(wxString("INSERT INTO Mouvements (") + columns + ") SELECT " + columns + " FROM MouvementsOld");
    base.ExecuteUpdate("DROP TABLE MouvementsOld");
    CreateAnnualIndexes(base);
    size_t characters = 0;
    wxSQLite3ResultSet rows = base.ExecuteQuery("SELECT * FROM MouvementsTitres");
    while (rows.NextRow())
        for (int i = 0; i < rows.GetColumnCount(); ++i)
            characters += rows.GetAsString(i).length();
    rows.Finalize();
    base.ExecuteUpdate("PRAGMA user_version = 1");
    transaction.Commit();
    timer.Stop();
    base.Close();
    benchmark::DoNotOptimize(characters);
    CheckUpgraded(made, path, false);
}

void Upgrade(benchmark::State& state)
{
    const MadeBase& made = BaseOfSize(static_cast<int>(state.range(0)));
    TimePaired(
        state, [&](SideTimer& timer) { UpgradeProgram(made, timer); },
        [&](SideTimer& timer) { UpgradeBare(made, timer); });
}

BENCHMARK(Upgrade)->Name("InitDB20k/Paired")->Arg(20000)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Upgrade)->Name("InitDB80k/Paired")->Arg(80000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
