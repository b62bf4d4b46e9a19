// The shares history of 4,500 rows over 15 exercise bases, against the bare scan of the same rows.
#include <benchmark/benchmark.h>

#include <chrono>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/wxsqlite3.h>

#include "securities/shares_history.h"

namespace {

// Writes fifteen bases of 300 rows each and keeps only their paths. Every connection is closed at
// the end of its loop pass, so both benchmarks open the files themselves.
struct HistoryBook {
    wxString folder;
    wxArrayString files;
    wxArrayString shares;

    HistoryBook()
    {
        // Sets wxWidgets up without an application object. Being static and finished before the
        // book's own constructor, it is destroyed after the book, so wxWidgets is still up when
        // the folder is removed.
        static wxInitializer init;
        folder = wxFileName::CreateTempFileName("ravelund-bench");
        wxRemoveFile(folder);
        wxMkdir(folder);
        for (int s = 0; s < 30; ++s)
            shares.push_back(wxString::Format("SHARE%02d", s));
        for (int year = 2011; year < 2026; ++year) {
            const wxString file = folder + wxString::Format("/Ravelund%d.db", year);
            wxSQLite3Database base;
            base.Open(file);
            base.ExecuteUpdate("CREATE TABLE MouvementsTitres (Ordinal INTEGER PRIMARY KEY, Compte TEXT, "
                               "DateOperation DATE, Operation TEXT, Titre TEXT, Nombre INT, CoutTitres INT, "
                               "Frais INT, Cours DOUBLE, Categorie TEXT, Rapprochement TEXT, Note TEXT, "
                               "Dividends INT)");
            // The 300 inserts of a year share one transaction, which avoids a commit per row.
            base.Begin();
            wxSQLite3Statement insert = base.PrepareStatement(
                "INSERT INTO MouvementsTitres (Compte, DateOperation, Operation, Titre, Nombre, CoutTitres, Frais, "
                "Cours, Categorie, Rapprochement, Note, Dividends) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'Investment', "
                "'R', 'note', NULL)");
            for (int i = 0; i < 300; ++i) {
                // Two rows in three are purchases; sales carry a negative number of shares. As 30
                // is a multiple of 3, a share keeps to one side: SHARE00 is only bought and
                // SHARE02 only sold.
                const bool buy = i % 3 != 2;
                insert.Bind(1, i % 2 ? "PEA" : "CTO");
                // Days stop at 28, so each date exists in any month: i = 100 gives the 17th of
                // May.
                insert.Bind(2, wxString::Format("%d-%02d-%02d", year, 1 + i % 12, 1 + i % 28));
                insert.Bind(3, buy ? "Buy" : "Sell");
                insert.Bind(4, shares[i % shares.size()]);
                insert.Bind(5, buy ? 10 : -5);
                insert.Bind(6, 100000 + i);
                insert.Bind(7, 500);
                insert.Bind(8, 100.25);
                insert.ExecuteUpdate();
                insert.Reset();
            }
            base.Commit();
            files.push_back(file);
        }
    }
    ~HistoryBook() { wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE); }
};

HistoryBook& Book()
{
    static HistoryBook book;
    return book;
}

// Declared ahead because History uses it before its definition below.
double Milliseconds(std::chrono::steady_clock::time_point start);

void History(benchmark::State& state)
{
    HistoryBook& book = Book();
    // A negative value means that no pass has been timed yet. Only the first pass of this call
    // replaces it, so first_ms shows that pass apart from the average.
    double first = -1;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        SharesHistory history = LoadSharesHistory(book.files, "Ravelund", wxString(), true, book.shares);
        benchmark::DoNotOptimize(history.rows.size());
        // 15 years of 300 rows. Any other count marks the benchmark as failed.
        if (history.rows.size() != 4500)
            state.SkipWithError("wrong row count");
        if (first < 0)
            first = Milliseconds(start);
    }
    state.counters["first_ms"] = first;
}

double Milliseconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Every column of every row read as text, each base on a fresh connection as the history does.
void BareScan(benchmark::State& state)
{
    HistoryBook& book = Book();
    double first = -1;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // The running total gives the text reads a result that DoNotOptimize can hold on to, so
        // the compiler can't drop them.
        size_t length = 0;
        for (const wxString& file : book.files) {
            wxSQLite3Database base;
            // Opened inside the timed loop, so the cost of fifteen connections is part of the
            // figure.
            base.Open(file, wxEmptyString, WXSQLITE_OPEN_READONLY);
            wxSQLite3ResultSet result = base.ExecuteQuery("SELECT * FROM MouvementsTitres");
            while (result.NextRow())
                for (int column = 0; column < result.GetColumnCount(); ++column)
                    length += result.GetAsString(column).length();
        }
        benchmark::DoNotOptimize(length);
        if (first < 0)
            first = Milliseconds(start);
    }
    state.counters["first_ms"] = first;
}

} // namespace

BENCHMARK(History)->Name("SharesHistoryAllYears/Ravelund")->Unit(benchmark::kMillisecond);
BENCHMARK(BareScan)->Name("SharesHistoryAllYears/Bare")->Unit(benchmark::kMillisecond);
