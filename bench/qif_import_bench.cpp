// A QIF file of 50,000 records (2,000 payees, 300 categories) read and imported into an account,
// against the bare SQLite work of the same job: the same lists read, the same rows, new names and
// opening balance written in one transaction, and the same block of numbers reserved.
// The first run on a fresh book and the repeated runs are timed apart.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <wx/wxsqlite3.h>

#include "interchange/qif_import.h"
#include "store/annual_schema.h"
#include "store/annual_upgrade.h"
#include "store/general_base.h"

// After wxSQLite3's header: its enumerations reuse names that this header defines as macros.
#include <sqlite3.h>

namespace {

namespace fs = std::filesystem;

constexpr int kRecords = 50000;
constexpr int kPayees = 2000;
constexpr int kCategories = 300;

struct Row {
    std::string date, tier, debitCredit, montant, categorie, note;
};

std::string Payee(int i)
{
    return "Payee " + std::to_string(i % kPayees);
}

std::string Category(int i)
{
    return "Category " + std::to_string(i % kCategories) + ":Sub";
}

void Check(int rc, sqlite3* db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db));
}

// Runs a statement that reads rows, reading every row's columns as an import reads its lists.
void ReadAll(sqlite3* db, const char* sql)
{
    sqlite3_stmt* query = nullptr;
    Check(sqlite3_prepare_v2(db, sql, -1, &query, nullptr), db);
    int rc;
    while ((rc = sqlite3_step(query)) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(query); ++c)
            benchmark::DoNotOptimize(sqlite3_column_text(query, c));
    Check(rc, db);
    sqlite3_finalize(query);
}

void InsertTexts(sqlite3* db, const char* sql, const std::vector<std::string>& texts)
{
    sqlite3_stmt* insert = nullptr;
    Check(sqlite3_prepare_v2(db, sql, -1, &insert, nullptr), db);
    for (const std::string& text : texts) {
        sqlite3_bind_text(insert, 1, text.c_str(), -1, SQLITE_STATIC);
        Check(sqlite3_step(insert), db);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
}

// The same job's writes with the SQLite C interface, the rows already in memory: the lists read,
// the rows, the new names and the account's opening balance in one transaction on the exercise's
// base, the block of numbers reserved on the general base.
void InsertBare(sqlite3* db, sqlite3* general, const std::vector<Row>& rows, const std::vector<std::string>& categories,
                const std::vector<std::string>& payees)
{
    ReadAll(db, "SELECT CodeQuicken, CodeRV FROM QuickenTransactionCodes");
    ReadAll(db, "SELECT Instrument FROM Instruments ORDER BY Instrument ASC");
    ReadAll(db, "SELECT Tier FROM Tiers");
    ReadAll(db, "SELECT Categorie FROM Categories");
    Check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    sqlite3_stmt* insert = nullptr;
    Check(sqlite3_prepare_v2(db,
                             "INSERT INTO Mouvements (Ordinal, Compte, DateComptabilisation, DateOperation, "
                             "Instrument, Tier, DebitCredit, Montant, Categorie, Rapprochement, Note, Nature) "
                             "VALUES (?, 'Courant', ?, ?, 'Unspecified', ?, ?, ?, ?, 'R', ?, '')",
                             -1, &insert, nullptr),
          db);
    sqlite3_int64 ordinal = 1000;
    for (const Row& row : rows) {
        sqlite3_bind_int64(insert, 1, ++ordinal);
        sqlite3_bind_text(insert, 2, row.date.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 3, row.date.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 4, row.tier.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 5, row.debitCredit.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 6, row.montant.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 7, row.categorie.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 8, row.note.c_str(), -1, SQLITE_STATIC);
        Check(sqlite3_step(insert), db);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    InsertTexts(db, "INSERT OR IGNORE INTO Categories (Categorie) VALUES (?)", categories);
    InsertTexts(db, "INSERT OR IGNORE INTO Tiers (Tier) VALUES (?)", payees);
    Check(sqlite3_exec(db, "UPDATE ComptesCourants SET SoldeInitial = SoldeInitial + 1 WHERE Compte = 'Courant'",
                       nullptr, nullptr, nullptr),
          db);
    Check(sqlite3_exec(general, "BEGIN", nullptr, nullptr, nullptr), general);
    ReadAll(general, "SELECT * FROM Ordinals");
    Check(sqlite3_exec(general, "UPDATE Ordinals SET Ordinal = Ordinal + 50000", nullptr, nullptr, nullptr), general);
    Check(sqlite3_exec(general, "COMMIT", nullptr, nullptr, nullptr), general);
    Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
}

// The template books and the file, made once; each run works on fresh copies.
struct Books {
    fs::path folder, templates, general, annual, qif;
    std::vector<Row> rows; // what the file holds, as stored
    std::vector<std::string> categories, payees; // the names new to the base, sorted

    Books()
    {
        char pattern[] = "/tmp/ravelund-bench-XXXXXX";
        if (!mkdtemp(pattern))
            throw std::runtime_error("no temp folder");
        folder = pattern;
        templates = folder / "template";
        fs::create_directories(templates);
        general = folder / "Ravelund.db";
        annual = folder / "Ravelund2025.db";
        qif = folder / "bank.qif";

        wxSQLite3Database base;
        if (!OpenOrCreateGeneralBase(base, wxString(templates.string() + "/"), "Ravelund").ok)
            throw std::runtime_error("no general base");
        base.Close();
        const wxString annualTemplate = (templates / "Ravelund2025.db").string();
        if (!CreateAnnualBase(annualTemplate))
            throw std::runtime_error("no annual base");
        base.Open(annualTemplate);
        UpgradeAnnualBase(base, annualTemplate, Upgrade());
        base.ExecuteUpdate("INSERT INTO ComptesCourants (Compte, SoldeInitial, Rank, Type) "
                           "VALUES ('Courant', 100000, 1, 'Checking')");
        base.Close();

        std::ofstream out(qif, std::ios::binary);
        out << "!Type:Bank\r\n";
        rows.reserve(kRecords);
        for (int i = 0; i < kRecords; ++i) {
            const int month = 1 + i % 12;
            const int day = 1 + i % 28;
            const bool debit = i % 3 != 0;
            const int cents = 100 + (i * 37) % 100000;
            char amount[32];
            std::snprintf(amount, sizeof amount, "%s%d.%02d", debit ? "-" : "", cents / 100, cents % 100);
            char date[16];
            std::snprintf(date, sizeof date, "%d/%d/25", month, day);
            out << "D" << date << "\r\nT" << amount << "\r\nC*\r\nP" << Payee(i) << "\r\nL" << Category(i)
                << "\r\nMNote " << i << "\r\n^\r\n";
            char iso[16];
            std::snprintf(iso, sizeof iso, "2025-%02d-%02d", month, day);
            rows.push_back({iso, Payee(i), debit ? "D" : "C", std::to_string(cents), Category(i),
                            "Note " + std::to_string(i)});
        }
        out.close();
        for (int i = 0; i < kCategories; ++i)
            categories.push_back(Category(i));
        for (int i = 0; i < kPayees; ++i)
            payees.push_back(Payee(i));
        std::sort(categories.begin(), categories.end());
        std::sort(payees.begin(), payees.end());

        // The process's first bulk write grows its heap, which whichever side ran first would pay
        // and the other not: one untimed write on a scratch copy, so that a first run measures a
        // fresh connection on fresh files, on both sides alike.
        Reset();
        sqlite3 *db = nullptr, *generalDb = nullptr;
        sqlite3_open(annual.string().c_str(), &db);
        sqlite3_open(general.string().c_str(), &generalDb);
        InsertBare(db, generalDb, rows, categories, payees);
        sqlite3_close(generalDb);
        sqlite3_close(db);
    }

    ~Books()
    {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    AnnualUpgradeContext Upgrade() const
    {
        AnnualUpgradeContext context;
        context.programVersion = "2.2143";
        context.generalBaseFile = (folder / "Ravelund.db").string();
        context.baseWord = "Ravelund";
        context.principalCurrency = "EUR";
        return context;
    }

    void Reset() const
    {
        fs::copy_file(templates / "Ravelund.db", general, fs::copy_options::overwrite_existing);
        fs::copy_file(templates / "Ravelund2025.db", annual, fs::copy_options::overwrite_existing);
    }
};

const Books& TheBooks()
{
    static const Books books;
    return books;
}

void ImportQif(benchmark::State& state)
{
    const Books& books = TheBooks();
    for (auto _ : state) {
        state.PauseTiming();
        books.Reset();
        wxSQLite3Database general, annual;
        general.Open(books.general.string());
        annual.Open(books.annual.string());
        state.ResumeTiming();

        const QifFileCheck check = CheckQifFile(books.qif.string(), 25);
        QifImportRequest request;
        request.dataFolder = books.folder.string();
        request.baseWord = "Ravelund";
        request.yearText = "2025";
        request.exerciseYear = "2025";
        request.account = "Courant";
        request.displayedBase = &annual;
        request.generalBase = &general;
        request.currentTwoDigitYear = 25;
        request.dateOrder = check.dateOrder;
        const QifImportOutcome outcome = RunQifImport(request, check.lines, check.firstLineNumber);
        if (outcome.status != QifImportOutcome::Status::Imported || outcome.inserted != kRecords)
            state.SkipWithError("import failed");

        state.PauseTiming();
        annual.Close();
        general.Close();
        state.ResumeTiming();
    }
}
BENCHMARK(ImportQif)->Name("QifImportFirstRun/Ravelund")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ImportQif)->Name("QifImport/Ravelund")->Unit(benchmark::kMillisecond);

// The same rows inserted with the SQLite C interface in one transaction, on a fresh connection.
void BulkInsertBare(benchmark::State& state)
{
    const Books& books = TheBooks();
    for (auto _ : state) {
        state.PauseTiming();
        books.Reset();
        sqlite3 *db = nullptr, *general = nullptr;
        sqlite3_open(books.annual.string().c_str(), &db);
        sqlite3_open(books.general.string().c_str(), &general);
        state.ResumeTiming();

        InsertBare(db, general, books.rows, books.categories, books.payees);

        state.PauseTiming();
        sqlite3_close(general);
        sqlite3_close(db);
        state.ResumeTiming();
    }
}
BENCHMARK(BulkInsertBare)->Name("QifImportFirstRun/Bare")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BulkInsertBare)->Name("QifImport/Bare")->Unit(benchmark::kMillisecond);

} // namespace
