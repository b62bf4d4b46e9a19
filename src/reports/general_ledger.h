// The general ledger: every transaction of a period, all accounts together, by account and date,
// with a running balance across accounts and a totals row.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/string.h>

#include "store/date_period.h"
#include "store/money.h"

constexpr int kLedgerColumns = 11;
using LedgerLine = std::array<wxString, kLedgerColumns>;

// The calendar year in which `month` of an exercise falls. A fiscal exercise's text names its two
// years ("2025-2026"): from its first month (`exerciseStartMonth`) to December the first, the
// months before it the second. A calendar exercise's text is its year. 0 for no exercise's name.
int LedgerCalendarYear(const wxString& yearText, int month, int exerciseStartMonth);

// The exercise bases among `baseFiles` whose years meet the period (year texts after `baseWord`,
// "2026" or "2025-2026"), in the order given.
wxArrayString LedgerBaseFiles(const wxArrayString& baseFiles, const wxString& baseWord, const DatePeriod& period);

// The ledger's lines kept compact: the read texts in one UTF-8 buffer, the amounts as Money. A
// cell is formatted only when asked for, so a large ledger costs little more than its read.
class LedgerLines {
public:
    struct Row {
        uint32_t offsets[9] = {}; // the texts read, one after another in the buffer
        Money balance;
        bool debit = false;
    };

    size_t size() const { return rows_.empty() && !totals_ ? 0 : rows_.size() + 1; }
    bool empty() const { return size() == 0; }
    // Empty beyond the lines.
    wxString Cell(size_t row, int column) const;
    LedgerLine operator[](size_t row) const;
    // Appends the row's cells as written in a ';'-separated file, each followed by ';', then CR LF.
    void AppendCsvRow(size_t row, std::string& out) const;

    class Iterator {
    public:
        Iterator(const LedgerLines* lines, size_t row) : lines_(lines), row_(row) {}
        LedgerLine operator*() const { return (*lines_)[row_]; }
        Iterator& operator++()
        {
            ++row_;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return row_ != other.row_; }

    private:
        const LedgerLines* lines_;
        size_t row_;
    };
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, size()); }

private:
    friend struct GeneralLedgerBuilder;
    // The text of field f (0 account .. 7 amount) of a transaction row.
    std::string_view Field(size_t row, int field) const;

    std::string buffer_;
    std::vector<Row> rows_;
    bool totals_ = false;
    Money debitTotal_;
    Money creditTotal_;
    Money balance_;
};

struct GeneralLedger {
    bool ok = false;
    wxString error;
    LedgerLines lines; // the transactions, then the totals row
    Money debitTotal;
    Money creditTotal;
};

// Reads each base read-only (none is ever created) for the rows of the period's months, leaving out
// composite amounts' summary rows; the lines of all bases are ordered by account, date, category.
// A total or balance past what the books hold fails the ledger with MoneyOverflow's message.
GeneralLedger BuildGeneralLedger(const wxArrayString& baseFiles, const DatePeriod& period);

struct GridExportResult;

// The ledger's ';'-separated export ("GL" and the period), written from the compact lines.
GridExportResult ExportGeneralLedgerToCsv(const wxString& folder, const DatePeriod& period, const wxArrayString& labels,
                                          const LedgerLines& lines, const wxDateTime& now);
