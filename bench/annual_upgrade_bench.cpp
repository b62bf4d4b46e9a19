// The upgrade every opening runs on an already current annual base (20,000 movements and 300
// securities rows, and four times as many to show that no step grows faster than the rows),
// against opening the base and reading those rows bare.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/wxsqlite3.h>

#include "store/annual_schema.h"
#include "store/annual_upgrade.h"

namespace {

AnnualUpgradeContext Context()
{
    AnnualUpgradeContext context;
    context.programVersion = "2.2143";
    context.baseWord = "Ravelund";
    context.principalCurrency = "EUR";
    return context;
}

// A current base in the temp folder, made once per size and removed at exit.
class CurrentBase {
public:
    CurrentBase(int movements, int securities)
    {
        path_ = wxFileName::CreateTempFileName("ravelund-bench");
        wxRemoveFile(path_);
        CreateAnnualBase(path_);
        AnnualUpgradeContext context = Context();
        wxSQLite3Database base;
        InitDB(context, path_, base);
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
        wxSQLite3Statement security = base.PrepareStatement(
            "INSERT INTO MouvementsTitres (Ordinal, Compte, DateOperation, Operation, Titre, Nombre, CoutTitres, "
            "Frais, Cours, Categorie, Rapprochement, Note, Dividends) VALUES (?,'PEA Titres','2025-03-01',?,?,?,?,?,?,'Titres','','',?)");
        for (int i = 0; i < securities; ++i) {
            security.Bind(1, movements + i + 1);
            security.Bind(2, wxString(i % 3 ? "Buy" : "Dividends"));
            security.Bind(3, wxString::Format("SHARE %d", i % 30));
            security.Bind(4, 1 + i % 20);
            security.Bind(5, 10000 + i);
            security.Bind(6, 150);
            security.Bind(7, 12.5 + i);
            security.Bind(8, i % 3 ? 0 : 2500);
            security.ExecuteUpdate();
            security.Reset();
        }
        transaction.Commit();
    }
    ~CurrentBase() { wxRemoveFile(path_); }

    const wxString& Path() const { return path_; }

private:
    wxString path_;
};

const CurrentBase& BaseOfSize(int movements)
{
    static std::map<int, std::unique_ptr<CurrentBase>> bases;
    auto& base = bases[movements];
    if (!base)
        base = std::make_unique<CurrentBase>(movements, movements * 3 / 200);
    return *base;
}

void UpgradeCurrentBase(benchmark::State& state, int movements)
{
    const wxString& path = BaseOfSize(movements).Path();
    AnnualUpgradeContext context = Context();
    wxSQLite3Database connection;
    for (auto _ : state) {
        if (!InitDB(context, path, connection))
            state.SkipWithError("InitDB failed");
        connection.Close();
    }
}

void ReadRowsBare(benchmark::State& state, int movements)
{
    const wxString& path = BaseOfSize(movements).Path();
    for (auto _ : state) {
        wxSQLite3Database base;
        base.Open(path, wxEmptyString, WXSQLITE_OPEN_READWRITE);
        size_t characters = 0;
        for (const char* table : {"Mouvements", "MouvementsTitres"}) {
            wxSQLite3ResultSet rows = base.ExecuteQuery(wxString("SELECT * FROM ") + table);
            const int columns = rows.GetColumnCount();
            while (rows.NextRow()) {
                for (int i = 0; i < columns; ++i)
                    characters += rows.GetAsString(i).length();
            }
        }
        benchmark::DoNotOptimize(characters);
        base.Close();
    }
}

BENCHMARK_CAPTURE(UpgradeCurrentBase, 20k, 20000)->Name("InitDB20k/Ravelund")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadRowsBare, 20k, 20000)->Name("InitDB20k/Bare")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(UpgradeCurrentBase, 80k, 80000)->Name("InitDB80k/Ravelund")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadRowsBare, 80k, 80000)->Name("InitDB80k/Bare")->Unit(benchmark::kMillisecond);

} // namespace
