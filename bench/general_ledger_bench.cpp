// The general ledger of a 20,000-row year against the same read done bare with SQLite's C interface
// (its own connection each time, as the ledger opens one per generation), and its export against
// the bare formatting and durable write of the same lines (the ledger already in memory, as the
// dialog holds it). Both sides run in turns; the first run of a process is timed apart in fresh
// child processes.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/wxsqlite3.h>

#include "interchange/grid_export.h"
#include "reports/general_ledger.h"
#include "store/annual_schema.h"
#include "support/paired.h"

// After wxSQLite3's header: its enumerations reuse names that this header defines as macros.
#include <sqlite3.h>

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

void Check(int rc, sqlite3* db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db));
}

void LedgerProgram(const Year& year, SideTimer& timer)
{
    timer.Start();
    const GeneralLedger ledger = BuildGeneralLedger(year.Files(), DatePeriod::Months(2026, 1, 2026, 12));
    timer.Stop();
    if (!ledger.ok || ledger.lines.size() != kRows + 1)
        throw std::runtime_error("no ledger");
}

// The ledger's lines kept bare: the texts of a line in one buffer, its amount signed, its balance.
struct BareLine {
    uint32_t offsets[9];
    int64_t amount;
    int64_t balance;
    bool debit;
};

struct BareLedger {
    std::string buffer;
    std::vector<BareLine> lines;
    int64_t debitTotal = 0, creditTotal = 0;
};

// The same read bare: a read-only connection of its own, the same query, the texts of each row kept
// in one buffer, the amounts signed, the totals and the running balance.
BareLedger ReadBare(const Year& year)
{
    BareLedger ledger;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(year.Files()[0].utf8_str().data(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("no base");
    }
    sqlite3_stmt* query = nullptr;
    Check(sqlite3_prepare_v2(db,
                             "SELECT Compte, Ordinal, DateOperation, Note, NumGrandLivre, Categorie, Tier, DebitCredit, "
                             "Montant FROM Mouvements WHERE COALESCE(Nature, '') NOT IN ('Global', 'Split') AND "
                             "DateOperation BETWEEN ? AND ? ORDER BY Compte, DateOperation, Categorie, Ordinal",
                             -1, &query, nullptr),
          db);
    sqlite3_bind_text(query, 1, "2026-01-00", -1, SQLITE_STATIC);
    sqlite3_bind_text(query, 2, "2026-12-32", -1, SQLITE_STATIC);
    static constexpr int kColumns[8] = {0, 1, 2, 3, 4, 5, 6, 8};
    int rc;
    while ((rc = sqlite3_step(query)) == SQLITE_ROW) {
        BareLine& line = ledger.lines.emplace_back();
        for (int f = 0; f < 8; ++f) {
            line.offsets[f] = static_cast<uint32_t>(ledger.buffer.size());
            const unsigned char* text = sqlite3_column_text(query, kColumns[f]);
            const int length = sqlite3_column_bytes(query, kColumns[f]);
            if (text && length > 0 && !(f == 4 && length == 1 && text[0] == '0'))
                ledger.buffer.append(reinterpret_cast<const char*>(text), static_cast<size_t>(length));
        }
        line.offsets[8] = static_cast<uint32_t>(ledger.buffer.size());
        const unsigned char* flag = sqlite3_column_text(query, 7);
        line.debit = flag && flag[0] == 'D' && flag[1] == 0;
        const int64_t cents = sqlite3_column_int64(query, 8);
        line.amount = line.debit ? -cents : cents;
    }
    sqlite3_finalize(query);
    sqlite3_close(db);
    if (rc != SQLITE_DONE)
        throw std::runtime_error("read failed");
    int64_t balance = 0;
    for (BareLine& line : ledger.lines) {
        (line.amount < 0 ? ledger.debitTotal : ledger.creditTotal) += line.amount < 0 ? -line.amount : line.amount;
        balance += line.amount;
        line.balance = balance;
    }
    return ledger;
}

void LedgerBare(const Year& year, SideTimer& timer)
{
    timer.Start();
    const BareLedger ledger = ReadBare(year);
    timer.Stop();
    if (ledger.lines.size() != kRows)
        throw std::runtime_error("no bare ledger");
}

void PairedLedger(benchmark::State& state)
{
    const Year& year = TheYear();
    MakeAllDurable(year.Folder().ToStdString());
    TimePaired(
        state, [&](SideTimer& timer) { LedgerProgram(year, timer); }, [&](SideTimer& timer) { LedgerBare(year, timer); });
}

// The first ledger of a process, on a year the child makes.
void FirstPairedLedger(benchmark::State& state)
{
    TimeFirstPairedInChildren(state, [](bool programFirst) {
        const Year year;
        MakeAllDurable(year.Folder().ToStdString());
        return RunPair([&](SideTimer& timer) { LedgerProgram(year, timer); },
                       [&](SideTimer& timer) { LedgerBare(year, timer); }, programFirst);
    });
}

BENCHMARK(FirstPairedLedger)->Name("LedgerFirstRun/Paired")->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PairedLedger)->Name("Ledger/Paired")->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

wxArrayString Labels()
{
    wxArrayString labels;
    for (int c = 0; c < kLedgerColumns; ++c)
        labels.push_back(wxString::Format("Column %d", c));
    return labels;
}

void ExportProgram(const Year& year, const GeneralLedger& ledger, const wxArrayString& labels, int& minute,
                   SideTimer& timer)
{
    // A new minute each time: a new file rather than one that grows.
    const wxDateTime now(1, wxDateTime::Jan, 2026, static_cast<wxDateTime::wxDateTime_t>(minute / 60 % 24),
                         static_cast<wxDateTime::wxDateTime_t>(minute % 60));
    ++minute;
    timer.Start();
    const GridExportResult result = ExportGeneralLedgerToCsv(year.Folder() + wxFileName::GetPathSeparator(),
                                                             DatePeriod::Months(2026, 1, 2026, 12), labels, ledger.lines, now);
    timer.Stop();
    if (!result.ok)
        throw std::runtime_error("not written");
    wxRemoveFile(result.path);
}

// A text cell as the export writes it: quoted when it holds a separator, a quote or a line end, a
// quote put before a leading formula sign.
void AppendCell(std::string_view text, std::string& out)
{
    const bool protect = !text.empty() && std::string_view("=+-@\t\r").find(text[0]) != std::string_view::npos;
    if (text.find_first_of(";\"\r\n") == std::string_view::npos) {
        if (protect)
            out += '\'';
        out.append(text);
    } else {
        out += '"';
        if (protect)
            out += '\'';
        for (const char c : text) {
            if (c == '"')
                out += '"';
            out += c;
        }
        out += '"';
    }
    out += ';';
}

// Cents as units, a decimal point and two digits.
void AppendAmount(int64_t cents, std::string& out)
{
    if (cents < 0) {
        out += '-';
        cents = -cents;
    }
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, cents / 100).ptr;
    out.append(digits, end);
    out += '.';
    out += static_cast<char>('0' + cents % 100 / 10);
    out += static_cast<char>('0' + cents % 10);
    out += ';';
}

// The same export bare: the heading, every line's texts and its amounts and balance formatted,
// the totals line, then the file written under a hidden name, synced, renamed into place and its
// folder synced.
void ExportBare(const Year& year, const BareLedger& ledger, SideTimer& timer)
{
    const std::string folder = year.Folder().ToStdString();
    const std::string path = folder + "/GL 2026-01 - 2026-12  Document produit le bare.csv";
    const std::string temporary = folder + "/.bare.csv.part";
    timer.Start();
    std::string text = "GL 2026-01 - 2026-12  Document produit le 2026-01-01 00h00\r\n";
    for (int c = 0; c < kLedgerColumns; ++c)
        text += "Column " + std::to_string(c) + ";";
    text += "\r\n";
    static constexpr int kFieldOf[8] = {0, 1, -1, 2, 3, 4, 5, 6};
    for (const BareLine& line : ledger.lines) {
        for (const int field : kFieldOf) {
            if (field < 0)
                text += ';';
            else
                AppendCell(std::string_view(ledger.buffer).substr(line.offsets[field],
                                                                  line.offsets[field + 1] - line.offsets[field]),
                           text);
        }
        const int64_t cents = line.amount < 0 ? -line.amount : line.amount;
        if (line.debit) {
            AppendAmount(cents, text);
            text += ';';
        } else {
            text += ';';
            AppendAmount(cents, text);
        }
        AppendAmount(line.balance, text);
        text += "\r\n";
    }
    text += ";;;;;;;;";
    AppendAmount(ledger.debitTotal, text);
    AppendAmount(ledger.creditTotal, text);
    AppendAmount(ledger.creditTotal - ledger.debitTotal, text);
    text += "\r\n";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (fd < 0)
        throw std::runtime_error("no file");
    bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0)
        throw std::runtime_error("not written");
    const int directory = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (directory >= 0) {
        ::fsync(directory);
        ::close(directory);
    }
    timer.Stop();
    ::unlink(path.c_str());
}

// Both sides hold their ledger in memory, as the dialog does.
PairTimes RunExport(const Year& year, const std::function<PairTimes(const Side&, const Side&)>& run)
{
    const GeneralLedger ledger = BuildGeneralLedger(year.Files(), DatePeriod::Months(2026, 1, 2026, 12));
    const BareLedger bare = ReadBare(year);
    const wxArrayString labels = Labels();
    int minute = 0;
    return run([&](SideTimer& timer) { ExportProgram(year, ledger, labels, minute, timer); },
               [&](SideTimer& timer) { ExportBare(year, bare, timer); });
}

void PairedExport(benchmark::State& state)
{
    RunExport(TheYear(), [&](const Side& program, const Side& bare) {
        TimePaired(state, program, bare);
        return PairTimes{};
    });
}

void FirstPairedExport(benchmark::State& state)
{
    TimeFirstPairedInChildren(state, [](bool programFirst) {
        const Year year;
        MakeAllDurable(year.Folder().ToStdString());
        return RunExport(year, [&](const Side& program, const Side& bare) { return RunPair(program, bare, programFirst); });
    });
}

BENCHMARK(FirstPairedExport)->Name("LedgerExportFirstRun/Paired")->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PairedExport)->Name("LedgerExport/Paired")->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
