// What the generated books of the benchmarks share: temp bases that go away with the book, the
// connection a job is timed on (a fresh one for the first-time figure, else the book's open one),
// the account view's load of the books' account, and the bare read of its rows.
#pragma once

#include <memory>
#include <optional>

#include <benchmark/benchmark.h>

#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include "store/display_cutoff_date.h"
#include "view/transaction_list_fill.h"

// What an account's window keeps of a list's fill: the figures the fill writes back.
struct ListFillOutputs {
    bool negativeAhead = false, suppressNegativeAhead = false, groupedRowsShown = false;
    int pending = 0, other = 0, open = 0;
    long totalsToDateRow = -1;

    // A fill's arguments that write here.
    FillTransactionListArgs Args()
    {
        FillTransactionListArgs args;
        args.negativeAhead = &negativeAhead;
        args.suppressNegativeAhead = &suppressNegativeAhead;
        args.groupedRowsShown = &groupedRowsShown;
        args.pendingMarkCount = &pending;
        args.otherMarkCount = &other;
        args.openMarkCount = &open;
        args.totalsToDateRow = &totalsToDateRow;
        return args;
    }
};

// One base with the movement tables, in a temp file, open for the whole run.
class MovementBook {
public:
    explicit MovementBook(const char* prefix);
    ~MovementBook();
    MovementBook(const MovementBook&) = delete;
    MovementBook& operator=(const MovementBook&) = delete;

    wxSQLite3Database& Base() { return base_; }
    const wxString& Path() const { return path_; }

protected:
    wxString path_;
    wxSQLite3Database base_;
};

// A temp folder holding a general base with its tables and an annual base made empty.
class YearFolder {
public:
    YearFolder(const char* prefix, const wxString& annualName);
    ~YearFolder();
    YearFolder(const YearFolder&) = delete;
    YearFolder& operator=(const YearFolder&) = delete;

    std::unique_ptr<wxSQLite3Database> Open(const wxString& file) const;

    using Job = void (*)(wxSQLite3Database& annual, wxSQLite3Database& general);
    // The job on bases held open for every run (the repeated figure).
    void TimeRepeated(benchmark::State& state, Job job) const;
    // The job on bases opened afresh before each run, outside the timing; the files' page cache
    // stays warm as in the program (the first-time figure).
    void TimeFirst(benchmark::State& state, Job job) const;

    wxString generalFile_;
    wxString annualFile_;

private:
    wxString folder_;
};

// The book's open base, or a fresh connection to the same file.
class Connection {
public:
    Connection(bool fresh, MovementBook& book);
    wxSQLite3Database& operator*() { return own_ ? *own_ : book_.Base(); }

private:
    MovementBook& book_;
    std::unique_ptr<wxSQLite3Database> own_;
};

// The list settings of the books' "today", 2026-08-20.
TransactionListSettings BookListSettings();

// Fills the list with "Courant" up to cutoff as the account view loads it.
std::optional<long> LoadCourantRows(TransactionRows& list, wxSQLite3Database& base, const DisplayCutoff& cutoff);

// Reads every column of every row, as a list showing them would.
void ReadEveryColumn(wxSQLite3ResultSet& rows);
