// Temp bases and connections for the benchmarks' generated books.
#include "support/bench_books.h"

#include <wx/filefn.h>
#include <wx/filename.h>

#include "../tests/view/movement_fixture.h"
#include "store/annual_schema.h"
#include "store/general_base.h"
#include "store/display_cutoff.h"
#include "view/account_list.h"

// The temp name comes with an empty file, removed so that SQLite creates the base itself. The
// connection then stays open for the life of the book.
MovementBook::MovementBook(const char* prefix)
{
    wxSQLite3Database::InitializeSQLite();
    path_ = wxFileName::CreateTempFileName(prefix);
    wxRemoveFile(path_);
    base_.Open(path_);
    CreateMovementTables(base_);
}

// Closes before deleting, as Windows won't remove an open file.
MovementBook::~MovementBook()
{
    base_.Close();
    wxRemoveFile(path_);
}

YearFolder::YearFolder(const char* prefix, const wxString& annualName)
{
    wxSQLite3Database::InitializeSQLite();
    folder_ = wxFileName::CreateTempFileName(prefix);
    wxRemoveFile(folder_);
    wxMkdir(folder_);
    generalFile_ = folder_ + "/Ravelund.db";
    annualFile_ = folder_ + "/" + annualName;
    {
        // The inner block closes this connection, so the folder starts with no base held open.
        wxSQLite3Database general;
        general.Open(generalFile_);
        CreateGeneralBaseTables(general);
    }
    // The callback returns each text unchanged, so the base is made with the English ones.
    CreateAnnualBase(annualFile_, [](const wxString& english) { return english; });
}

// wxRmdir removes only an empty folder, so both files have to go first.
YearFolder::~YearFolder()
{
    wxRemoveFile(generalFile_);
    wxRemoveFile(annualFile_);
    wxRmdir(folder_);
}

std::unique_ptr<wxSQLite3Database> YearFolder::Open(const wxString& file) const
{
    auto base = std::make_unique<wxSQLite3Database>();
    // Without the create flag, a wrong path throws instead of quietly making an empty base.
    base->Open(file, wxEmptyString, WXSQLITE_OPEN_READWRITE);
    return base;
}

// What a job writes stays for the next run, so a job must be able to run repeatedly on the same
// files.
void YearFolder::TimeRepeated(benchmark::State& state, Job job) const
{
    auto annual = Open(annualFile_);
    auto general = Open(generalFile_);
    for (auto _ : state)
        job(*annual, *general);
}

void YearFolder::TimeFirst(benchmark::State& state, Job job) const
{
    for (auto _ : state) {
        state.PauseTiming();
        auto annual = Open(annualFile_);
        auto general = Open(generalFile_);
        state.ResumeTiming();
        job(*annual, *general);
        state.PauseTiming();
        // Closed by hand while the timing is paused. Left to the end of the scope, the closing
        // would count in the figure.
        annual.reset();
        general.reset();
        state.ResumeTiming();
    }
}

// own_ stays null unless fresh is set, and operator* then falls back on the book's base. Only a
// reference is kept, so the book must outlive this object.
Connection::Connection(bool fresh, MovementBook& book) : book_(book)
{
    if (fresh) {
        own_ = std::make_unique<wxSQLite3Database>();
        own_->Open(book.Path());
    }
}

TransactionListSettings BookListSettings()
{
    TransactionListSettings settings;
    settings.dateOrder = 1;
    // A fixed day keeps the lists the same whenever the benchmarks run.
    settings.today = CivilDate{2026, 8, 20};
    return settings;
}

std::optional<long> LoadCourantRows(TransactionRows& list, wxSQLite3Database& base, const DisplayCutoff& cutoff)
{
    // The load writes its counts and dates into these locals through pointers and a reference
    // capture. They are dropped on return; only the list and the returned value reach the caller.
    int pending = 0, other = 0, open = 0;
    std::vector<wxString> accountingDates;
    FillTransactionListArgs outputs;
    outputs.pendingMarkCount = &pending;
    outputs.otherMarkCount = &other;
    outputs.openMarkCount = &open;
    outputs.takeAccountingDates = [&](std::vector<wxString>&& taken) { accountingDates = std::move(taken); };
    ListLoadRequest request;
    request.accounts = DisplayedAccounts::Single("Courant");
    request.orderBy = " DateOperation ASC, DebitCredit ASC, Montant ASC";
    request.cutoff = cutoff;
    return LoadTransactionRows(list, base, request, outputs, BookListSettings());
}

void ReadEveryColumn(wxSQLite3ResultSet& rows)
{
    size_t characters = 0;
    long long cents = 0;
    while (rows.NextRow()) {
        // Column 7 is left out because it is read below as a number. The rows must have at least
        // twelve columns.
        for (int column : {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11})
            characters += rows.GetAsString(column).length();
        cents += rows.GetInt64(7).GetValue();
    }
    benchmark::DoNotOptimize(characters);
    benchmark::DoNotOptimize(cents);
}
