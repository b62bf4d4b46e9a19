// Moving a data folder of 15 annual bases of 20,000 transactions each (copied, checked, switched),
// against the bare file copy of the same files.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <wx/wxsqlite3.h>

#include "settings/folder_move.h"
#include "store/annual_schema.h"
#include "store/general_base.h"

namespace {

namespace fs = std::filesystem;

constexpr int kBases = 15;
constexpr int kRows = 20000;

struct Books {
    fs::path root, source, target, settings;

    Books()
    {
        char pattern[] = "/tmp/ravelund-bench-XXXXXX";
        if (!mkdtemp(pattern))
            throw std::runtime_error("no temp folder");
        root = pattern;
        source = root / "old";
        target = root / "new";
        settings = root / "ravelund.ini";
        fs::create_directories(source);
        fs::create_directories(target);

        wxSQLite3Database base;
        if (!OpenOrCreateGeneralBase(base, wxString(source.string() + "/"), "Ravelund").ok)
            throw std::runtime_error("no general base");
        base.Close();
        const fs::path first = source / "Ravelund2010.db";
        if (!CreateAnnualBase(first.string()))
            throw std::runtime_error("no annual base");
        base.Open(first.string());
        {
            wxSQLite3Transaction transaction(&base);
            wxSQLite3Statement insert = base.PrepareStatement(
                "INSERT INTO Mouvements (Ordinal, Compte, DateComptabilisation, DateOperation, Instrument, Tier, "
                "DebitCredit, Montant, Categorie, Rapprochement, Note, Nature, NumGrandLivre) "
                "VALUES (?, 'Courant', ?, ?, 'Card', ?, 'D', ?, 'Home:Rent', '', ?, '', 0)");
            for (int i = 1; i <= kRows; ++i) {
                const wxString date = wxString::Format("2010-%02d-%02d", 1 + i % 12, 1 + i % 28);
                insert.Bind(1, i);
                insert.Bind(2, date);
                insert.Bind(3, date);
                insert.Bind(4, wxString::Format("Tier %d", i % 300));
                insert.Bind(5, i * 37);
                insert.Bind(6, wxString::Format("Note %d", i));
                insert.ExecuteUpdate();
                insert.Reset();
            }
            transaction.Commit();
        }
        base.Close();
        for (int year = 2011; year < 2010 + kBases; ++year)
            fs::copy_file(first, source / ("Ravelund" + std::to_string(year) + ".db"));
    }

    ~Books()
    {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    void EmptyTarget() const
    {
        fs::remove_all(target);
        fs::create_directories(target);
    }
};

const Books& TheBooks()
{
    static const Books books;
    return books;
}

void MoveFolder(benchmark::State& state)
{
    const Books& books = TheBooks();
    for (auto _ : state) {
        state.PauseTiming();
        books.EmptyTarget();
        state.ResumeTiming();
        const FolderMove move = MoveDataFolder(books.source.string() + "/", books.target.string() + "/",
                                               books.settings.string(), false);
        if (move.result != FolderMoveResult::Moved)
            state.SkipWithError("move failed");
    }
}
BENCHMARK(MoveFolder)->Name("MoveFolder/Ravelund")->Unit(benchmark::kMillisecond);

void CopyFiles(benchmark::State& state)
{
    const Books& books = TheBooks();
    for (auto _ : state) {
        state.PauseTiming();
        books.EmptyTarget();
        state.ResumeTiming();
        for (const auto& entry : fs::directory_iterator(books.source))
            fs::copy_file(entry.path(), books.target / entry.path().filename());
    }
}
BENCHMARK(CopyFiles)->Name("MoveFolder/Bare")->Unit(benchmark::kMillisecond);

} // namespace
