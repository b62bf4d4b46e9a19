// The shared fill of every transaction list: cells, running balance, colours, counters, summary rows.
#include "view/transaction_list_fill.h"

#include <algorithm>
#include <array>
#include <deque>
#include <string>
#include <string_view>

#include <wx/datetime.h>
#include <wx/translation.h>
#include <wx/wxsqlite3.h>

#include "store/amounts.h"
#include "store/instrument_names.h"
#include "store/text_dates.h"
#include "store/money_rows.h"
#include "store/term_translation.h"

namespace {

// Result-set columns of kFillColumns (the first twelve of "SELECT * FROM Mouvements").
enum MovementField {
    kOrdinalField = 0,
    kAccountField = 1,
    kAccountingDateField = 2,
    kOperationDateField = 3,
    kInstrumentField = 4,
    kThirdPartyField = 5,
    kDebitCreditField = 6,
    kAmountField = 7,
    kCategoryField = 8,
    kMarkField = 9,
    kNoteField = 10,
    kNatureField = 11,
};

// The cells are read as the UTF-8 the base holds and written so into the rows: a long list is
// then filled without converting every cell to a wide string and back.
std::string_view Text(wxSQLite3ResultSet& rows, int column)
{
    int length = 0;
    const unsigned char* bytes = rows.GetBlob(column, length);
    if (bytes == nullptr || length <= 0)
        return {};
    return std::string_view(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
}

wxString FromUtf8(std::string_view text)
{
    return text.empty() ? wxString() : wxString::FromUTF8(text.data(), text.size());
}

// The date as the list shows it, written into scratch unless it is shown as stored.
std::string_view DisplayDate(std::string_view iso, int dateOrder, std::string& scratch)
{
    if (dateOrder == 0 || iso.empty())
        return iso;
    const bool ascii =
        iso.size() == 10 && std::all_of(iso.begin(), iso.end(), [](char c) { return (c & 0x80) == 0; });
    if (!ascii) {
        scratch = IsoToDisplayDate(FromUtf8(iso), dateOrder).utf8_string();
        return scratch;
    }
    // "YYYY-MM-DD" to "DD-MM-YYYY" (order 1) or "MM-DD-YYYY", as IsoToDisplayDate does.
    const size_t first = dateOrder == 1 ? 8 : 5;
    const size_t second = dateOrder == 1 ? 5 : 8;
    scratch.assign(iso.substr(first, 2));
    scratch += '-';
    scratch.append(iso.substr(second, 2));
    scratch += '-';
    scratch.append(iso.substr(0, 4));
    return scratch;
}

// An amount's text as FormatAmount writes it, made in ASCII straight away: two per row, where a
// wide string made and converted would cost an allocation each.
std::string_view AmountText(int64_t cents, bool comma, std::string& scratch)
{
    scratch.clear();
    AppendAmountText(cents, comma, scratch);
    return scratch;
}

// The instruments are few: their translations are looked up once per fill, not once per row.
class InstrumentNames {
public:
    std::string_view Display(std::string_view stored)
    {
        for (const auto& [english, local] : names_)
            if (english == stored)
                return local;
        names_.emplace_back(std::string(stored), DisplayOfStoredTerm(FromUtf8(stored)).utf8_string());
        return names_.back().second;
    }

private:
    // A deque, so that the texts handed out stay where they are as names are added.
    std::deque<std::pair<std::string, std::string>> names_;
};

void CountMark(std::string_view mark, const FillTransactionListArgs& args)
{
    if (mark.empty() && args.openMarkCount != nullptr)
        ++*args.openMarkCount;
    else if (mark == "r" && args.pendingMarkCount != nullptr)
        ++*args.pendingMarkCount;
    else if (args.otherMarkCount != nullptr)
        ++*args.otherMarkCount;
}

// Accounting dates kept as short UTF-8 texts while the rows come, and made wide once at the end
// (or when a database error stops the fill): a vector of wide strings grown row by row copies
// every string at each growth.
class AccountingDates {
public:
    explicit AccountingDates(std::vector<wxString>* out) : out_(out)
    {
        if (out_ != nullptr)
            out_->clear();
    }
    AccountingDates(const AccountingDates&) = delete;
    AccountingDates& operator=(const AccountingDates&) = delete;
    ~AccountingDates()
    {
        if (out_ == nullptr)
            return;
        out_->reserve(out_->size() + texts_.size());
        for (const std::string& text : texts_)
            out_->push_back(FromUtf8(text));
    }
    bool Wanted() const { return out_ != nullptr; }
    void Add(std::string_view date) { texts_.emplace_back(date); }

private:
    std::vector<std::string> texts_;
    std::vector<wxString>* out_;
};

// One fill: the rows written, the running figures and the colour of the row before.
class ListFill {
public:
    ListFill(TransactionRows& list, const FillTransactionListArgs& args, const TransactionListSettings& settings);

    // Writes the row's transaction, unless it is a composite shown by its other rows.
    void Add(wxSQLite3ResultSet& rows);
    // The totals and net rows under the transactions; returns what FillTransactionList returns.
    long Finish();

private:
    bool Skipped(std::string_view nature) const;
    void AddTotalsToDateRow();
    void WriteAmounts(std::array<std::string_view, TransactionRows::kMaxColumns>& cells, long row, bool debit,
                      int64_t amount, std::string_view instrument, std::string_view category);
    void Colour(long row, std::string_view operationDate);

    TransactionRows& list_;
    const FillTransactionListArgs& args_;
    const TransactionListSettings& settings_;
    AccountingDates accountingDates_;
    const bool full_;
    const bool comma_;
    const bool mainWindow_;
    const bool chronological_;
    const bool suppressNegativeAhead_;
    const std::string groupedDebitsText_;
    const std::string groupedCreditsText_;
    const std::string todayText_;
    const std::string totalsToDateBound_;
    InstrumentNames instruments_;
    std::string transactionDate_, accountingDateText_, amountText_, balanceText_;

    int64_t running_;
    int64_t debits_ = 0;
    int64_t credits_ = 0;
    long rowIndex_ = 0;
    long transactionCount_ = 0;
    RowColour previousColour_;
    bool totalsToDatePending_ = true;
};

ListFill::ListFill(TransactionRows& list, const FillTransactionListArgs& args, const TransactionListSettings& settings)
    : list_(list), args_(args), settings_(settings), accountingDates_(args.accountingDates),
      full_(args.fullDisplay), comma_(settings.commaSeparator), mainWindow_(args.callerTag == "accounts"),
      chronological_(args.sortColumn == "DateOperation"),
      suppressNegativeAhead_(args.suppressNegativeAhead != nullptr && *args.suppressNegativeAhead),
      groupedDebitsText_(_("Grouped debits").utf8_string()), groupedCreditsText_(_("Grouped credits").utf8_string()),
      todayText_((settings.today.empty() ? wxDateTime::Today().FormatISODate() : settings.today).utf8_string()),
      totalsToDateBound_(args.totalsToDateBound != nullptr ? args.totalsToDateBound->utf8_string() : std::string()),
      running_(args.openingBalance), previousColour_(settings.futureColourB)
{
    for (int* counter : {args.pendingMarkCount, args.otherMarkCount, args.openMarkCount})
        if (counter != nullptr)
            *counter = 0;
}

// A composite shows by its summary row (its lines are inside it), or by its lines; the halves of
// a shared line only divide it.
bool ListFill::Skipped(std::string_view nature) const
{
    return !nature.empty() && (args_.compositeLines ? nature == kNatureSplit
                                                    : !CountsInAccount(wxString::FromUTF8(nature.data(), nature.size())));
}

void ListFill::AddTotalsToDateRow()
{
    if (full_) {
        const long row = list_.InsertItem(rowIndex_, wxString());
        list_.SetItemKind(row, RowKind::TotalsToDate);
        list_.SetItem(row, kTransactionDateColumn, _("Totals to-date"));
        list_.SetItem(row, kDebitColumn, FormatAmount(debits_, comma_));
        list_.SetItem(row, kCreditColumn, FormatAmount(credits_, comma_));
        list_.SetItem(row, kCategoryColumn,
                      _("Balance") + _(": ") + FormatAmount(args_.openingBalance - debits_ + credits_, comma_));
        list_.SetItemBackgroundColour(row, kTotalsToDateColour);
    }
    *args_.totalsToDateBound = wxString::Format("%ld", rowIndex_);
    totalsToDatePending_ = false;
    ++rowIndex_;
}

void ListFill::Add(wxSQLite3ResultSet& rows)
{
    if (Skipped(Text(rows, kNatureField)))
        return;
    const std::string_view operationDate = Text(rows, kOperationDateField);
    if (args_.showTotalsToDate && totalsToDatePending_ && args_.totalsToDateBound != nullptr &&
        operationDate > totalsToDateBound_)
        AddTotalsToDateRow();

    std::string_view category = Text(rows, kCategoryField);
    if (category == "Grouped debits")
        category = groupedDebitsText_;
    else if (category == "Grouped credits")
        category = groupedCreditsText_;

    // In compute-only mode the "Totals to-date" position holds no row, so the row written
    // can stand above rowIndex; the cells go to the row actually inserted.
    const long row = list_.InsertItem(rowIndex_, wxString());
    ++transactionCount_;
    std::array<std::string_view, TransactionRows::kMaxColumns> cells{};
    cells[kOrdinalColumn] = Text(rows, kOrdinalField);
    cells[kAccountColumn] = Text(rows, kAccountField);
    if (accountingDates_.Wanted() || full_) {
        const std::string_view accountingDate = Text(rows, kAccountingDateField);
        if (accountingDates_.Wanted())
            accountingDates_.Add(accountingDate);
        if (full_)
            cells[kAccountingDateColumn] = DisplayDate(accountingDate, settings_.dateOrder, accountingDateText_);
    }
    const std::string_view instrument = Text(rows, kInstrumentField);
    if (full_) {
        cells[kTransactionDateColumn] = DisplayDate(operationDate, settings_.dateOrder, transactionDate_);
        list_.SetItemData(row, rowIndex_ * 100);
        cells[kOperationColumn] = instruments_.Display(instrument);
        cells[kThirdPartyColumn] = Text(rows, kThirdPartyField);
    }
    const bool debit = Text(rows, kDebitCreditField) == "D";
    WriteAmounts(cells, row, debit, rows.GetInt64(kAmountField).GetValue(), instrument, category);

    if (full_)
        cells[kCategoryColumn] = category;
    const std::string_view mark = Text(rows, kMarkField);
    CountMark(mark, args_);
    if (full_) {
        cells[kMarkColumn] = mark;
        if (!(args_.queryMode && instrument == kUpdateValue))
            cells[kNoteColumn] = Text(rows, kNoteField);
    }
    list_.SetItemsUtf8(row, cells);
    Colour(row, operationDate);
    ++rowIndex_;
}

// The amount's cell, the totals and the running balance.
void ListFill::WriteAmounts(std::array<std::string_view, TransactionRows::kMaxColumns>& cells, long row, bool debit,
                            int64_t amount, std::string_view instrument, std::string_view category)
{
    if (instrument != kUpdateValue && instrument != kYearEndValue) {
        const bool grouped = args_.queryMode && ((debit && category == groupedDebitsText_) ||
                                                 (!debit && category == groupedCreditsText_));
        if (grouped) {
            list_.SetItemTextColour(row, kGroupedRowTextColour);
            if (args_.groupedRowsShown != nullptr)
                *args_.groupedRowsShown = true;
        } else if (debit) {
            debits_ += amount;
        } else {
            credits_ += amount;
        }
        if (full_)
            cells[debit ? kDebitColumn : kCreditColumn] = AmountText(amount, comma_, amountText_);
        // Grouped rows still move the balance, unless their lines are listed.
        if (!(grouped && args_.compositeLines))
            running_ += debit ? -amount : amount;
        cells[kBalanceColumn] = AmountText(running_, comma_, balanceText_);
    } else if (args_.queryMode) {
        if (full_)
            cells[kCreditColumn] = AmountText(amount, true, amountText_);
    } else {
        // A valuation states what the holding is worth: the gap to the balance is the movement.
        const int64_t difference = amount - running_;
        if (difference < 0) {
            if (full_)
                cells[kDebitColumn] = AmountText(running_ - amount, true, amountText_);
            debits_ += running_ - amount;
        } else {
            if (full_)
                cells[kCreditColumn] = AmountText(difference, true, amountText_);
            credits_ += difference;
        }
    }
}

// Future rows alternate their own two colours; a balance below zero turns the row red.
void ListFill::Colour(long row, std::string_view operationDate)
{
    RowColour colour;
    bool red = false;
    if (operationDate > todayText_) {
        red = running_ < 0 && mainWindow_ && chronological_;
        if (!red)
            colour = previousColour_ == settings_.futureColourA ? settings_.futureColourB : settings_.futureColourA;
    } else {
        red = running_ < 0 && mainWindow_ && operationDate == todayText_;
        if (!red)
            colour = rowIndex_ % 2 != 0 ? settings_.oddColour : settings_.evenColour;
    }
    if (red) {
        colour = kNegativeBalanceColour;
        if (!suppressNegativeAhead_ && args_.negativeAhead != nullptr)
            *args_.negativeAhead = true;
    }
    list_.SetItemBackgroundColour(row, colour);
    previousColour_ = colour;
}

long ListFill::Finish()
{
    if (full_ && rowIndex_ >= 2) {
        long row = list_.InsertItem(rowIndex_, wxString());
        list_.SetItemKind(row, RowKind::Totals);
        list_.SetItem(row, kTransactionDateColumn, _("Totals"));
        wxString count = _("Transactions: *");
        count.Replace("*", wxString::Format("%ld", transactionCount_));
        list_.SetItem(row, kOperationColumn, count);
        list_.SetItem(row, kDebitColumn, FormatAmount(debits_, comma_));
        list_.SetItem(row, kCreditColumn, FormatAmount(credits_, comma_));
        if (debits_ != 0 && credits_ != 0) {
            ++rowIndex_;
            row = list_.InsertItem(rowIndex_, wxString());
            list_.SetItemKind(row, RowKind::Net);
            list_.SetItem(row, kTransactionDateColumn, _("Net"));
            const int64_t net = credits_ - debits_;
            if (net > 0) {
                list_.SetItem(row, kCreditColumn, FormatAmount(net, comma_));
                list_.SetItemTextColour(row, kNetGainTextColour);
            } else {
                list_.SetItem(row, kDebitColumn, FormatAmount(net, comma_));
                list_.SetItemTextColour(row, kNetLossTextColour);
            }
        }
    }
    if (args_.suppressNegativeAhead != nullptr)
        *args_.suppressNegativeAhead = false;
    return rowIndex_;
}

} // namespace

long FillTransactionList(TransactionRows& list, wxSQLite3ResultSet& rows, const FillTransactionListArgs& args,
                         const TransactionListSettings& settings)
{
    list.DeleteAllItems();
    ListFill fill(list, args, settings);
    while (rows.NextRow())
        fill.Add(rows);
    return fill.Finish();
}

long FillTransactionList(TransactionRows& list, const std::function<wxSQLite3ResultSet*()>& next,
                         const FillTransactionListArgs& args, const TransactionListSettings& settings)
{
    list.DeleteAllItems();
    ListFill fill(list, args, settings);
    while (wxSQLite3ResultSet* rows = next())
        fill.Add(*rows);
    return fill.Finish();
}

void RecountRunningBalances(TransactionRows& list, int64_t openingBalance, bool comma)
{
    const wxString updateValue = DisplayOfStoredTerm(kUpdateValue);
    const wxString yearEndValue = DisplayOfStoredTerm(kYearEndValue);
    int64_t running = openingBalance;
    for (long row = 0; row < list.GetItemCount(); ++row) {
        if (list.GetItemKind(row) != RowKind::Transaction)
            continue;
        const wxString operation = list.GetItemText(row, kOperationColumn);
        if (operation == updateValue || operation == yearEndValue)
            continue;
        const wxString debit = list.GetItemText(row, kDebitColumn);
        running += debit.empty() ? ParseAmount(list.GetItemText(row, kCreditColumn)) : -ParseAmount(debit);
        list.SetItem(row, kBalanceColumn, FormatAmount(running, comma));
    }
}
