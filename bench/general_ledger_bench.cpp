// The general ledger of a 20,000-row year against the bare read of the same rows (its own
// connection each time, as the ledger opens one per generation), and its export against the bare
// write of the same lines (the ledger already in memory, as the dialog holds it). The first run and
// the repeated runs are timed apart.
#include <benchmark/benchmark.h>

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/wxsqlite3.h>

#include "interchange/grid_export.h"
#include "reports/general_ledger.h"
#include "store/annual_schema.h"

namespace {

constexpr int kRows = 20000;

class Year {
public:
    Year()
    {
        wxSQLite3Database::InitializeSQLite();
        folder_ = wxFileName::CreateTempFileName("ravelund_ledger_bench");
        wxRemoveFile(folder_);
        wxMkdir(folder_);
        file_ = folder_ + wxFileName::GetPathSeparator() + "Ravelund2026.db";
        CreateAnnualBase(file_);
        wxSQLite3Database base;
        base.Open(file_);
        wxSQLite3Transaction transaction(&base);
        wxSQLite3Statement insert = base.PrepareStatement(
            "INSERT INTO Mouvements (Compte, DateComptabilisation, DateOperation, Instrument, Tier, DebitCredit, "
            "Montant, Categorie, Rapprochement, Note, Nature, NumGrandLivre, NoteDetail) "
            "VALUES (?, ?, ?, 'Check', ?, ?, ?, ?, '', ?, '', ?, '')");
        for (int i = 0; i < kRows; ++i) {
            const wxString date = wxString::Format("2026-%02d-%02d", 1 + i % 12, 1 + (i * 7) % 28);
            insert.Reset();
            insert.Bind(1, wxString::Format("Account %d", i % 8));
            insert.Bind(2, date);
            insert.Bind(3, date);
            insert.Bind(4, wxString::Format("Party %04d", (i / 7) % 2000));
            insert.Bind(5, i % 4 == 0 ? "C" : "D");
            insert.Bind(6, 100 + (i * 31) % 90000);
            insert.Bind(7, wxString::Format("Category %d", i % 300));
            insert.Bind(8, i % 5 == 0 ? wxString::Format("Note %d", i) : wxString());
            insert.Bind(9, i % 10);
            insert.ExecuteUpdate();
        }
        transaction.Commit();
        base.Close();
        files_.push_back(file_);
    }
    ~Year() { wxFileName::Rmdir(folder_, wxPATH_RMDIR_RECURSIVE); }

    const wxString& Folder() const { return folder_; }
    const wxArrayString& Files() const { return files_; }

private:
    wxString folder_;
    wxString file_;
    wxArrayString files_;
};

Year& TheYear()
{
    static Year year;
    return year;
}

void Ledger(benchmark::State& state)
{
    TheYear(); // the base is made before the clock runs
    for (auto _ : state) {
        const GeneralLedger ledger = BuildGeneralLedger(TheYear().Files(), "2026-01-00", "2026-12-32");
        if (!ledger.ok || ledger.lines.size() != kRows + 1)
            state.SkipWithError("no ledger");
        benchmark::DoNotOptimize(ledger.debitTotal);
    }
}

// The same rows read as texts on a connection of its own.
void BareRead(benchmark::State& state)
{
    TheYear();
    for (auto _ : state) {
        wxSQLite3Database base;
        base.Open(TheYear().Files()[0], wxEmptyString, WXSQLITE_OPEN_READONLY);
        wxSQLite3Statement query = base.PrepareStatement(
            "SELECT Compte, Ordinal, DateOperation, Note, NumGrandLivre, Categorie, Tier, DebitCredit, Montant "
            "FROM Mouvements WHERE IFNULL(Nature, '') != 'Global' AND DateOperation BETWEEN ? AND ? "
            "ORDER BY Compte, DateOperation,Categorie ASC");
        query.Bind(1, "2026-01-00");
        query.Bind(2, "2026-12-32");
        wxSQLite3ResultSet rows = query.ExecuteQuery();
        long count = 0;
        while (rows.NextRow()) {
            for (int c = 0; c < 9; ++c)
                benchmark::DoNotOptimize(rows.GetAsString(c));
            ++count;
        }
        rows.Finalize();
        query.Finalize();
        base.Close();
        benchmark::DoNotOptimize(count);
    }
}

BENCHMARK(Ledger)->Name("LedgerFirstRun/Ravelund")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BareRead)->Name("LedgerFirstRun/Bare")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Ledger)->Name("Ledger/Ravelund")->Unit(benchmark::kMillisecond);
BENCHMARK(BareRead)->Name("Ledger/Bare")->Unit(benchmark::kMillisecond);

struct Lines {
    wxArrayString labels;
    std::vector<wxArrayString> rows;
    GeneralLedger ledger;
};

const Lines& TheLines()
{
    static const Lines lines = [] {
        Lines made;
        made.ledger = BuildGeneralLedger(TheYear().Files(), "2026-01-00", "2026-12-32");
        for (int c = 0; c < kLedgerColumns; ++c)
            made.labels.push_back(wxString::Format("Column %d", c));
        for (const LedgerLine& line : made.ledger.lines)
            made.rows.emplace_back(kLedgerColumns, line.data());
        return made;
    }();
    return lines;
}

void Export(benchmark::State& state)
{
    const Lines& lines = TheLines();
    int minute = 0;
    for (auto _ : state) {
        // A new minute each time: a new file rather than one that grows.
        const wxDateTime now(1, wxDateTime::Jan, 2026, static_cast<wxDateTime::wxDateTime_t>(minute / 60 % 24),
                             static_cast<wxDateTime::wxDateTime_t>(minute % 60));
        ++minute;
        const GridExportResult result =
            ExportGeneralLedgerToCsv(TheYear().Folder() + wxFileName::GetPathSeparator(), "2026-01-00",
                                     "2026-12-32", lines.labels, lines.ledger.lines, now);
        if (!result.ok)
            state.SkipWithError("not written");
        state.PauseTiming();
        wxRemoveFile(result.path);
        state.ResumeTiming();
    }
}

// The same lines joined with ';' and CR LF and written at once.
void BareWrite(benchmark::State& state)
{
    const Lines& lines = TheLines();
    const wxString path = TheYear().Folder() + wxFileName::GetPathSeparator() + "bare.csv";
    for (auto _ : state) {
        wxString text = "GL 2026-01 - 2026-12  Document produit le 2026-01-01 00h00\r\n";
        for (const wxString& label : lines.labels)
            text += label + ";";
        text += "\r\n";
        for (const wxArrayString& row : lines.rows) {
            for (const wxString& cell : row)
                text += cell + ";";
            text += "\r\n";
        }
        const wxScopedCharBuffer bytes = text.utf8_str();
        wxFFile file(path, "wb");
        file.Write(bytes.data(), bytes.length());
        file.Close();
        state.PauseTiming();
        wxRemoveFile(path);
        state.ResumeTiming();
    }
}

BENCHMARK(Export)->Name("LedgerExportFirstRun/Ravelund")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BareWrite)->Name("LedgerExportFirstRun/Bare")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Export)->Name("LedgerExport/Ravelund")->Unit(benchmark::kMillisecond);
BENCHMARK(BareWrite)->Name("LedgerExport/Bare")->Unit(benchmark::kMillisecond);

} // namespace
