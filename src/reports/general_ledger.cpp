/*
 * Reads the transactions of one or more exercise bases into compact lines, orders them, and gives
 * them a running balance and totals. BuildGeneralLedger hands the work to GeneralLedgerBuilder,
 * which copies the stored texts into one UTF-8 buffer, notes their offsets per row, and keeps the
 * signed amounts in a parallel vector until the balances are computed. The balances come last
 * because they depend on the final order of the rows. Reading a line later slices the buffer
 * through Field; Cell formats it for display, and AppendCsvRow writes the same columns for the
 * export.
 */
#include "reports/general_ledger.h"

#include <algorithm>
#include <string_view>

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/wxsqlite3.h>

#include "interchange/grid_export.h"
#include "store/amounts.h"
#include "store/cell_writer.h"
#include "store/data_folder.h"
#include "store/exercise_choice.h"
#include "store/money.h"
#include "store/money_rows.h"
#include "store/text_dates.h"

// With an exercise "2025-2026" starting in month 7, month 9 falls in 2025 and month 3 in 2026.
// When both years are the same, the comparison makes no difference.
int LedgerCalendarYear(const wxString& yearText, int month, int exerciseStartMonth)
{
    int startYear = 0, endYear = 0;
    if (!ParseExerciseText(yearText, startYear, endYear))
        return 0;
    return month >= exerciseStartMonth ? startYear : endYear;
}

wxArrayString LedgerBaseFiles(const wxArrayString& baseFiles, const wxString& baseWord, const DatePeriod& period)
{
    wxArrayString found;
    for (const wxString& file : baseFiles) {
        // The file goes in alone, so that the year text that comes back surely belongs to it; a
        // file that yields none is passed over.
        const wxArrayString texts = YearTextsOfBaseFiles(wxArrayString(1, &file), baseWord);
        // "2026" spans 2026; "2025-2026" spans 2025 to 2026.
        int startYear = 0, endYear = 0;
        if (texts.empty() || !ParseExerciseText(texts[0], startYear, endYear))
            continue;
        // An overlap test on years, where a missing bound leaves that side open. A period within
        // 2026 keeps both "2026" and "2025-2026". Months are not compared here, so a kept base may
        // still give no rows once the query applies the period.
        if ((!period.last || startYear <= period.last->year) && (!period.first || endYear >= period.first->year))
            found.push_back(file);
    }
    return found;
}

// Field f runs from offsets[f] to offsets[f + 1], which is why eight fields need nine offsets;
// equal offsets mean an empty text. The view points into buffer_ and holds only while the buffer
// is unchanged.
std::string_view LedgerLines::Field(size_t row, int field) const
{
    const Row& r = rows_[row];
    return std::string_view(buffer_.data() + r.offsets[field], r.offsets[field + 1] - r.offsets[field]);
}

wxString LedgerLines::Cell(size_t row, int column) const
{
    if (row >= size() || column < 0 || column >= kLedgerColumns)
        return wxString();
    // The row just after the last transaction is the totals row; it has no stored texts, so it
    // must be answered before Field is used.
    if (row == rows_.size()) {
        switch (column) {
        case 8: return MoneyTextOrBlank(debitTotal_, true);
        case 9: return MoneyTextOrBlank(creditTotal_, true);
        case 10: return MoneyTextOrBlank(balance_, true);
        default: return wxString();
        }
    }
    // Columns 0..10 against the fields read (-1: none).
    static constexpr int kFieldOf[kLedgerColumns] = {0, 1, -1, 2, 3, 4, 5, 6, 7, 7, -1};
    if (column == 10)
        return MoneyTextOrBlank(rows_[row].balance, true);
    // Columns 8 and 9 share field 7, and the debit flag decides which of the two stays empty.
    if ((column == 8 && !rows_[row].debit) || (column == 9 && rows_[row].debit) || kFieldOf[column] < 0)
        return wxString();
    const std::string_view text = Field(row, kFieldOf[column]);
    const wxString cell = wxString::FromUTF8(text.data(), text.size());
    return column >= 8 ? InsertDecimalSeparator(cell, true) : cell;
}

LedgerLine LedgerLines::operator[](size_t row) const
{
    LedgerLine line;
    for (int c = 0; c < kLedgerColumns; ++c)
        line[c] = Cell(row, c);
    return line;
}

namespace {

// One ';' cell: dates, accounts, third parties, categories and notes as read (some may come from an
// imported file) and the program's own amounts go through the one cell writer.
void AppendCsvText(std::string_view text, std::string& out)
{
    AppendSpreadsheetCell(text, out);
    out += ';';
}

void AppendCsvText(const wxString& text, std::string& out)
{
    const wxScopedCharBuffer bytes = text.utf8_str();
    AppendCsvText(std::string_view(bytes.data(), bytes.length()), out);
}

// An amount as the cell shows it with a decimal comma: "-1234,56", "0,05"; zero is the empty cell.
void AppendMoneyCell(Money amount, std::string& out)
{
    AppendMoneyText(amount, true, out);
    out += ';';
}

// An amount read as digits (a minus sign may lead) is written in cents form; anything else stored
// in the column goes the shown cell's way.
bool AppendAmountField(std::string_view text, std::string& out)
{
    const size_t first = !text.empty() && text[0] == '-' ? 1 : 0;
    // Beyond 18 digits the value may not fit in 64 bits.
    if (text.size() == first || text.size() - first > 18)
        return false;
    Money amount;
    for (size_t i = first; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        // Builds the cents digit by digit: "1234" goes 1, 12, 123, 1234 and is written "12,34".
        amount = amount.Times(10) + Money(text[i] - '0');
    }
    // "0" and "-0" show as "0,00", and "-05" keeps the digits it was written with: the shown cell's way.
    if (amount.IsZero() || (text[first] == '0' && text.size() - first > 1))
        return false;
    AppendMoneyCell(first ? -amount : amount, out);
    return true;
}

} // namespace

// The columns must stay the same as those of Cell. The common amounts are written straight from
// their digits, without building a wxString for them, and Cell is the fallback for the others.
void LedgerLines::AppendCsvRow(size_t row, std::string& out) const
{
    if (row < rows_.size()) {
        for (int c = 0; c < 8; ++c) {
            // Columns 0..7: the texts as read, the journal empty.
            static constexpr int kFieldOf[8] = {0, 1, -1, 2, 3, 4, 5, 6};
            if (kFieldOf[c] < 0)
                out += ';';
            else
                AppendCsvText(Field(row, kFieldOf[c]), out);
        }
        // Columns 8 and 9: the amount under debit or credit; column 10: the balance.
        const bool debit = rows_[row].debit;
        for (int c = 8; c < 10; ++c) {
            const std::string_view amount = Field(row, 7);
            if ((c == 8) != debit || amount.empty())
                out += ';';
            else if (!AppendAmountField(amount, out))
                AppendCsvText(Cell(row, c), out);
        }
        AppendMoneyCell(rows_[row].balance, out);
    } else {
        // The totals row has no fields to read, so its cells come from Cell.
        for (int c = 0; c < kLedgerColumns; ++c)
            AppendCsvText(Cell(row, c), out);
    }
    out += "\r\n";
}

// LedgerLines names this struct as a friend, which lets Build fill the private rows, buffer and
// totals.
struct GeneralLedgerBuilder {
    static void Build(GeneralLedger& ledger, const wxArrayString& baseFiles, const DatePeriod& period);
};

GeneralLedger BuildGeneralLedger(const wxArrayString& baseFiles, const DatePeriod& period)
{
    GeneralLedger ledger;
    try {
        GeneralLedgerBuilder::Build(ledger, baseFiles, period);
    } catch (const MoneyOverflow& e) {
        // Replacing the whole ledger drops the lines read before the overflow and leaves ok false.
        // Errors of the database itself are not caught here and reach the caller.
        ledger = GeneralLedger();
        ledger.error = wxString::FromUTF8(e.what());
    }
    return ledger;
}

void GeneralLedgerBuilder::Build(GeneralLedger& ledger, const wxArrayString& baseFiles, const DatePeriod& period)
{
    if (baseFiles.empty()) {
        ledger.error = wxGetTranslation("No exercise base holds this period.");
        return;
    }
    LedgerLines& lines = ledger.lines;
    // Per line: its amount, negative for a debit.
    std::vector<Money> amounts;
    const PeriodCondition days = BindWholeMonths(period, "DateOperation");
    for (const wxString& file : baseFiles) {
        // A missing file ends the build with its path as the error; ok stays false even if earlier
        // bases were read.
        if (!wxFileName::FileExists(file)) {
            ledger.error = file;
            return;
        }
        wxSQLite3Database base;
        base.Open(file, wxEmptyString, WXSQLITE_OPEN_READONLY);
        wxSQLite3Statement query = base.PrepareStatement(
            "SELECT Compte, Ordinal, DateOperation, Note, NumGrandLivre, Categorie, Tier, DebitCredit, Montant "
            "FROM Mouvements WHERE " + wxString(kCategoryMoneyRows) + (days.sql.empty() ? "" : " AND " + days.sql) +
            " ORDER BY Compte, DateOperation, Categorie, Ordinal");
        // SQLite numbers its parameters from 1, hence the shift.
        for (size_t i = 0; i < days.values.size(); ++i)
            query.Bind(static_cast<int>(i) + 1, days.values[i]);
        wxSQLite3ResultSet rows = query.ExecuteQuery();
        // The query columns kept, in the order of the fields.
        static constexpr int kColumns[8] = {0, 1, 2, 3, 4, 5, 6, 8};
        while (rows.NextRow()) {
            LedgerLines::Row& row = lines.rows_.emplace_back();
            for (int f = 0; f < 8; ++f) {
                // The start is noted before the value is looked at, so a field skipped below gets
                // the same start as the next one and reads as empty.
                row.offsets[f] = static_cast<uint32_t>(lines.buffer_.size());
                int length = 0;
                // The value's UTF-8 text, numbers as SQLite writes them.
                const unsigned char* bytes = rows.GetBlob(kColumns[f], length);
                if (bytes == nullptr || length <= 0)
                    continue;
                if (f == 4 && length == 1 && bytes[0] == '0')
                    continue; // no piece number
                lines.buffer_.append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
            }
            // The closing offset gives the last field, the amount, its end.
            row.offsets[8] = static_cast<uint32_t>(lines.buffer_.size());
            int length = 0;
            const unsigned char* flag = rows.GetBlob(7, length);
            // Just the single letter 'D' makes a debit; NULL or another text counts as a credit.
            row.debit = flag != nullptr && length == 1 && flag[0] == 'D';
            const Money amount = StoredMoney(rows, 8);
            amounts.push_back(row.debit ? -amount : amount);
        }
        // The result set and statement are finalized before the base is closed, as SQLite requires
        // of a connection being closed.
        rows.Finalize();
        query.Finalize();
        base.Close();
    }
    if (baseFiles.size() > 1) {
        // Each base comes in order; the bases together are put in order again.
        std::vector<size_t> order(amounts.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        // UTF-8 bytes compare in the order of their code points, as the texts do.
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            // Account, date, then category. Rows equal on all three keep the order they were read
            // in, which the stable sort guarantees: by base, then by Ordinal within a base.
            for (int f : {0, 2, 5}) {
                const std::string_view x = lines.Field(a, f);
                const std::string_view y = lines.Field(b, f);
                if (x != y)
                    return x < y;
            }
            return false;
        });
        std::vector<LedgerLines::Row> sorted;
        sorted.reserve(order.size());
        std::vector<Money> sortedAmounts;
        sortedAmounts.reserve(order.size());
        // Rows hold offsets, so the buffer itself need not move. The amounts are moved by the same
        // order, because the loop below pairs them with the rows by index.
        for (size_t i : order) {
            sorted.push_back(lines.rows_[i]);
            sortedAmounts.push_back(amounts[i]);
        }
        lines.rows_.swap(sorted);
        amounts.swap(sortedAmounts);
    }
    Money balance;
    // A credit of 100,00 followed by a debit of 30,00 gives balances of 100,00 and 70,00, with
    // totals of 30,00 and 100,00. Subtracting the negative amount keeps the debit total a positive
    // figure.
    for (size_t i = 0; i < amounts.size(); ++i) {
        if (amounts[i].IsNegative())
            ledger.debitTotal -= amounts[i];
        else
            ledger.creditTotal += amounts[i];
        balance += amounts[i];
        lines.rows_[i].balance = balance;
    }
    // From here size() counts the totals row even when no transaction was found, so an empty
    // period still shows one line.
    lines.totals_ = true;
    lines.debitTotal_ = ledger.debitTotal;
    lines.creditTotal_ = ledger.creditTotal;
    lines.balance_ = balance;
    ledger.ok = true;
}

GridExportResult ExportGeneralLedgerToCsv(const wxString& folder, const DatePeriod& period, const wxArrayString& labels,
                                          const LedgerLines& lines, const wxDateTime& now)
{
    return ExportPeriodRowsToCsv(
        folder, "GL", period, labels,
        [&](std::string& out) {
            // size() includes the totals row, so it is written last.
            for (size_t row = 0; row < lines.size(); ++row)
                lines.AppendCsvRow(row, out);
        },
        now);
}
