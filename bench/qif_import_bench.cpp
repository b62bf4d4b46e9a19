// A QIF file of 50,000 records (2,000 payees, 300 categories) read and imported into an account,
// against the bare work of the same job in plain C++ and SQLite's C interface: the file read and
// its records parsed (the order of day and month decided from every date), the same lists read,
// the same rows, new names and opening balance written in one transaction, and the same block of
// numbers reserved. Both sides run in turns; the first run of a process and the repeated runs are
// timed apart.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <wx/wxsqlite3.h>

#include "interchange/qif_import.h"
#include "store/annual_schema.h"
#include "store/annual_upgrade.h"
#include "store/general_base.h"
#include "support/paired.h"

// After wxSQLite3's header: its enumerations reuse names that this header defines as macros.
#include <sqlite3.h>

namespace {

namespace fs = std::filesystem;

constexpr int kRecords = 50000;
constexpr int kPayees = 2000;
constexpr int kCategories = 300;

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

// The first column of every row of a query.
std::unordered_set<std::string> Names(sqlite3* db, const char* sql)
{
    std::unordered_set<std::string> names;
    sqlite3_stmt* query = nullptr;
    Check(sqlite3_prepare_v2(db, sql, -1, &query, nullptr), db);
    int rc;
    while ((rc = sqlite3_step(query)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(query, 0);
        names.emplace(text ? reinterpret_cast<const char*>(text) : "");
    }
    Check(rc, db);
    sqlite3_finalize(query);
    return names;
}

void InsertTexts(sqlite3* db, const char* sql, const std::vector<std::string_view>& texts)
{
    sqlite3_stmt* insert = nullptr;
    Check(sqlite3_prepare_v2(db, sql, -1, &insert, nullptr), db);
    for (const std::string_view text : texts) {
        sqlite3_bind_text(insert, 1, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        Check(sqlite3_step(insert), db);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
}

std::string FileText(const fs::path& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        throw std::runtime_error("no file");
    std::string text(fs::file_size(path), '\0');
    const size_t read = std::fread(text.data(), 1, text.size(), file);
    std::fclose(file);
    text.resize(read);
    return text;
}

// A record as the bare side reads it: the date's three numbers, the amount, views of the texts.
struct BareRecord {
    int date[3] = {0, 0, 0};
    int64_t cents = 0; // signed: negative for a debit
    std::string_view payee, category, note, code;
};

// The date's numbers, whatever separates them.
void ParseDate(std::string_view value, int (&numbers)[3])
{
    const char* at = value.data();
    const char* end = at + value.size();
    for (int& number : numbers) {
        while (at < end && (*at < '0' || *at > '9'))
            ++at;
        at = std::from_chars(at, end, number).ptr;
    }
}

// "-1234.56" as signed cents.
int64_t ParseAmount(std::string_view value)
{
    const bool negative = !value.empty() && value[0] == '-';
    if (negative)
        value.remove_prefix(1);
    int64_t whole = 0, fraction = 0;
    const char* at = std::from_chars(value.data(), value.data() + value.size(), whole).ptr;
    if (at < value.data() + value.size() && *at == '.')
        std::from_chars(at + 1, value.data() + value.size(), fraction);
    const int64_t cents = whole * 100 + fraction;
    return negative ? -cents : cents;
}

// Calls line(text) for each line of the file after its first ("!Type:Bank").
template <typename Line>
void ForEachLine(const std::string& text, Line line)
{
    size_t at = text.find('\n') + 1;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string_view view(text.data() + at, end - at);
        at = end + 1;
        if (!view.empty() && view.back() == '\r')
            view.remove_suffix(1);
        if (!view.empty())
            line(view);
    }
}

// The same job with plain C++ and SQLite's C interface: the file read, the order of day and month
// decided from every date, the lists read, then the records parsed and written with the new names
// and the account's opening balance in one transaction on the exercise's base, the block of
// numbers reserved on the general base.
void ImportBare(const fs::path& qif, sqlite3* db, sqlite3* general)
{
    const std::string text = FileText(qif);
    bool dayFirst = false, monthFirst = false;
    ForEachLine(text, [&](std::string_view line) {
        if (line[0] != 'D')
            return;
        int date[3];
        ParseDate(line.substr(1), date);
        dayFirst = dayFirst || date[0] > 12;
        monthFirst = monthFirst || date[1] > 12;
    });
    if (dayFirst && monthFirst)
        throw std::runtime_error("dates read both ways");

    std::unordered_set<std::string> payees = Names(db, "SELECT Tier FROM Tiers");
    std::unordered_set<std::string> categories = Names(db, "SELECT Categorie FROM Categories");
    const std::unordered_set<std::string> instruments = Names(db, "SELECT Instrument FROM Instruments");
    Names(db, "SELECT CodeQuicken, CodeRV FROM QuickenTransactionCodes");
    std::vector<std::string_view> newPayees, newCategories;

    Check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    sqlite3_stmt* insert = nullptr;
    Check(sqlite3_prepare_v2(db,
                             "INSERT INTO Mouvements (Ordinal, Compte, DateComptabilisation, DateOperation, "
                             "Instrument, Tier, DebitCredit, Montant, Categorie, Rapprochement, Note, Nature) "
                             "VALUES (?1, 'Courant', ?2, ?2, ?3, ?4, ?5, ?6, ?7, 'R', ?8, '')",
                             -1, &insert, nullptr),
          db);
    sqlite3_int64 ordinal = 1000;
    int64_t net = 0;
    BareRecord row;
    ForEachLine(text, [&](std::string_view line) {
        const std::string_view value = line.substr(1);
        switch (line[0]) {
        case 'D':
            ParseDate(value, row.date);
            break;
        case 'T':
            row.cents = ParseAmount(value);
            break;
        case 'P':
            row.payee = value;
            break;
        case 'L':
            row.category = value;
            break;
        case 'M':
            row.note = value;
            break;
        case 'N':
            row.code = value;
            break;
        case '^': {
            const int month = row.date[dayFirst ? 1 : 0];
            const int day = row.date[dayFirst ? 0 : 1];
            const int year = row.date[2] < 100 ? (row.date[2] <= 25 ? 2000 : 1900) + row.date[2] : row.date[2];
            char date[48];
            std::snprintf(date, sizeof date, "%04d-%02d-%02d", year, month, day);
            const std::string_view instrument =
                instruments.count(std::string(row.code)) ? row.code : std::string_view("Unspecified");
            sqlite3_bind_int64(insert, 1, ++ordinal);
            sqlite3_bind_text(insert, 2, date, 10, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 3, instrument.data(), static_cast<int>(instrument.size()), SQLITE_STATIC);
            sqlite3_bind_text(insert, 4, row.payee.data(), static_cast<int>(row.payee.size()), SQLITE_STATIC);
            sqlite3_bind_text(insert, 5, row.cents < 0 ? "D" : "C", 1, SQLITE_STATIC);
            sqlite3_bind_int64(insert, 6, row.cents < 0 ? -row.cents : row.cents);
            sqlite3_bind_text(insert, 7, row.category.data(), static_cast<int>(row.category.size()), SQLITE_STATIC);
            sqlite3_bind_text(insert, 8, row.note.data(), static_cast<int>(row.note.size()), SQLITE_STATIC);
            Check(sqlite3_step(insert), db);
            sqlite3_reset(insert);
            net += row.cents;
            if (payees.emplace(row.payee).second)
                newPayees.push_back(row.payee);
            if (categories.emplace(row.category).second)
                newCategories.push_back(row.category);
            row = BareRecord();
            break;
        }
        default:
            break;
        }
    });
    sqlite3_finalize(insert);
    std::sort(newCategories.begin(), newCategories.end());
    std::sort(newPayees.begin(), newPayees.end());
    InsertTexts(db, "INSERT OR IGNORE INTO Categories (Categorie) VALUES (?)", newCategories);
    InsertTexts(db, "INSERT OR IGNORE INTO Tiers (Tier) VALUES (?)", newPayees);
    sqlite3_stmt* update = nullptr;
    Check(sqlite3_prepare_v2(db, "UPDATE ComptesCourants SET SoldeInitial = SoldeInitial - ? WHERE Compte = 'Courant'",
                             -1, &update, nullptr),
          db);
    sqlite3_bind_int64(update, 1, net);
    Check(sqlite3_step(update), db);
    sqlite3_finalize(update);
    Check(sqlite3_exec(general, "BEGIN", nullptr, nullptr, nullptr), general);
    Names(general, "SELECT Ordinal FROM Ordinals");
    Check(sqlite3_exec(general, "UPDATE Ordinals SET Ordinal = Ordinal + 50000", nullptr, nullptr, nullptr), general);
    Check(sqlite3_exec(general, "COMMIT", nullptr, nullptr, nullptr), general);
    Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
}

// The template books and the file, made once; each run works on fresh copies.
struct Books {
    fs::path folder, templates, general, annual, qif;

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
        }
        out.close();

        // The process's first bulk write grows its heap, which whichever side ran first would pay
        // and the other not: one untimed write on a scratch copy, so that a first run measures a
        // fresh connection on fresh files, on both sides alike.
        Reset();
        sqlite3 *db = nullptr, *generalDb = nullptr;
        sqlite3_open(annual.string().c_str(), &db);
        sqlite3_open(general.string().c_str(), &generalDb);
        ImportBare(qif, db, generalDb);
        sqlite3_close(generalDb);
        sqlite3_close(db);
        MakeAllDurable(folder.string());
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
        MakeDurable({general.string(), annual.string()});
    }
};

const Books& TheBooks()
{
    static const Books books;
    return books;
}

void ImportProgram(const Books& books, SideTimer& timer)
{
    books.Reset();
    // The displayed base and the general base are open in the program.
    wxSQLite3Database general, annual;
    general.Open(books.general.string());
    annual.Open(books.annual.string());
    timer.Start();
    const QifFileCheck check = CheckQifFile(books.qif.string(), 2025);
    QifImportRequest request;
    request.dataFolder = books.folder.string();
    request.baseWord = "Ravelund";
    request.yearText = "2025";
    request.exerciseYear = "2025";
    request.account = "Courant";
    request.displayedBase = &annual;
    request.generalBase = &general;
    request.currentYear = 2025;
    request.dateOrder = check.dateOrder;
    request.decimalMark = check.decimalMark;
    const QifImportOutcome outcome = RunQifImport(request, check.lines, check.firstLineNumber);
    timer.Stop();
    if (outcome.status != QifImportOutcome::Status::Imported || outcome.inserted != kRecords)
        throw std::runtime_error("import failed");
}

void ImportBareSide(const Books& books, SideTimer& timer)
{
    books.Reset();
    sqlite3 *db = nullptr, *general = nullptr;
    sqlite3_open(books.annual.string().c_str(), &db);
    sqlite3_open(books.general.string().c_str(), &general);
    timer.Start();
    ImportBare(books.qif, db, general);
    timer.Stop();
    sqlite3_close(general);
    sqlite3_close(db);
}

// Each child makes its own books: the first runs come before the parent's books exist.
void FirstRun(benchmark::State& state)
{
    TimeFirstPairedInChildren(state, [](bool programFirst) {
        const Books books;
        return RunPair([&](SideTimer& timer) { ImportProgram(books, timer); },
                       [&](SideTimer& timer) { ImportBareSide(books, timer); }, programFirst);
    });
}
BENCHMARK(FirstRun)->Name("QifImportFirstRun/Paired")->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);

void Repeated(benchmark::State& state)
{
    const Books& books = TheBooks();
    TimePaired(
        state, [&](SideTimer& timer) { ImportProgram(books, timer); },
        [&](SideTimer& timer) { ImportBareSide(books, timer); });
}
BENCHMARK(Repeated)->Name("QifImport/Paired")->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
