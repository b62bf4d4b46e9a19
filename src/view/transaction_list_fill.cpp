// The shared fill of every transaction list: cells, running balance, colours, counters, summary rows.
#include "view/transaction_list_fill.h"

#include <algorithm>
#include <array>
#include <deque>
#include <new>
#include <string>
#include <string_view>

#include <sys/mman.h>

#include <wx/datetime.h>
#include <wx/translation.h>
#include <wx/wxsqlite3.h>

#include "store/amounts.h"
#include "store/instrument_names.h"
#include "store/text_dates.h"
#include "store/money_rows.h"
#include "store/term_translation.h"
#include "store/program_clock.h"

namespace {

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

} // namespace

void FillRow::Read(wxSQLite3ResultSet& rows, bool withKinds)
{
    // The kinds first: reading a value as text may change the kind SQLite reports.
    if (withKinds)
        for (int field : {kOperationDateField, kDebitCreditField, kAmountField, kMarkField, kNatureField})
            kind[static_cast<size_t>(field)] = rows.GetColumnType(field);
    for (int field = 0; field < kFillFieldCount; ++field)
        if (field != kAmountField)
            text[static_cast<size_t>(field)] = Text(rows, field);
    amount = StoredMoney(rows, kAmountField);
}

namespace {

wxString FromUtf8(std::string_view text)
{
    return text.empty() ? wxString() : wxString::FromUTF8(text.data(), text.size());
}

// An amount's text as MoneyTextOrBlank writes it, made in ASCII straight away: two per row, where a
// wide string made and converted would cost an allocation each.
std::string_view AmountText(Money cents, bool comma, std::string& scratch)
{
    scratch.clear();
    AppendMoneyText(cents, comma, scratch);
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
    explicit AccountingDates(const std::function<void(std::vector<wxString>&&)>& take) : take_(take) {}
    AccountingDates(const AccountingDates&) = delete;
    AccountingDates& operator=(const AccountingDates&) = delete;
    ~AccountingDates()
    {
        if (!take_)
            return;
        std::vector<wxString> dates;
        dates.reserve(texts_.size());
        for (const std::string& text : texts_)
            dates.push_back(FromUtf8(text));
        take_(std::move(dates));
    }
    bool Wanted() const { return static_cast<bool>(take_); }
    void Add(std::string_view date) { texts_.emplace_back(date); }

private:
    std::vector<std::string> texts_;
    const std::function<void(std::vector<wxString>&&)>& take_;
};

// A row's date as a number ordered as its text is, for a text "YYYY-MM-DD" of ASCII digits.
std::optional<uint32_t> DateNumber(std::string_view date)
{
    if (date.size() != 10 || date[4] != '-' || date[7] != '-')
        return std::nullopt;
    uint32_t number = 0;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (date[i] < '0' || date[i] > '9')
            return std::nullopt;
        number = number * 10 + static_cast<uint32_t>(date[i] - '0');
    }
    return number;
}

// What a row's place in the list decides and what the fill needs to work it out.
enum StepFlag : uint8_t {
    kDebitStep = 1,
    kBalanceStep = 2,     // a movement: the balance column shows the running balance
    kMovesStep = 4,       // its amount moves the running balance
    kValuationStep = 8,   // a valuation outside query mode: its movement is the gap to the balance
    kFutureStep = 16,     // dated after today
    kTodayStep = 32,      // dated today
    kAfterBoundStep = 64, // dated after the "Totals to-date" bound, which it shows
    kTotalledStep = 128,  // its amount counts in the debits or credits above it
};

struct Step {
    Money amount;
    uint8_t flags = 0;
};

// A row collected for the date order: the sort key, the row's place when it came, its step.
struct Collected {
    Money amount;
    uint32_t key;   // date, direction's rank and whether the amount is there, in sort order
    uint32_t place; // the row's index when it came, its step flags above kPlaceBits
};
// Room for the rows collected for the date order. From 2 MiB on it is taken in whole pages of that
// size where the system gives them: the first touch of each 4 KiB page of fresh memory costs more
// than the fill's own work on the rows it holds.
template <class T>
struct CollectedRoom {
    using value_type = T;
    static constexpr size_t kHugeBytes = size_t{2} << 20;

    CollectedRoom() = default;
    template <class U>
    CollectedRoom(const CollectedRoom<U>&) noexcept
    {
    }
    static size_t Rounded(size_t count) { return (count * sizeof(T) + kHugeBytes - 1) / kHugeBytes * kHugeBytes; }
    T* allocate(size_t count)
    {
        if (count * sizeof(T) < kHugeBytes)
            return static_cast<T*>(::operator new(count * sizeof(T)));
        void* start = ::operator new(Rounded(count), std::align_val_t{kHugeBytes});
#if defined(MADV_HUGEPAGE)
        madvise(start, Rounded(count), MADV_HUGEPAGE); // a hint: without it the room is plain pages
#endif
        return static_cast<T*>(start);
    }
    void deallocate(T* start, size_t count) noexcept
    {
        if (count * sizeof(T) < kHugeBytes)
            ::operator delete(start, count * sizeof(T));
        else
            ::operator delete(start, Rounded(count), std::align_val_t{kHugeBytes});
    }
    friend bool operator==(const CollectedRoom&, const CollectedRoom&) { return true; }
};

constexpr unsigned kPlaceBits = 24;
constexpr uint32_t kPlaceMask = (1u << kPlaceBits) - 1;
constexpr uint32_t kLatestDate = 99999999; // the largest DateNumber

using Cells = std::array<std::string_view, TransactionRows::kMaxColumns>;

// One fill: the rows written, the running figures and the colour of the row before. Rows come
// in list order (Add), or in any order to be put in date order at the end (Collect, Arrange).
class ListFill {
public:
    ListFill(TransactionRows& list, const FillTransactionListArgs& args, const TransactionListSettings& settings);

    // Writes the row's transaction, unless it is a composite shown by its other rows.
    void Add(const FillRow& row);
    // Writes the row's cells at the list's end and keeps what its place decides; false for a row
    // whose date or sort columns the date order cannot compare as the base does.
    bool Collect(const FillRow& row, const DateRowOrder& order);
    // Puts the collected rows in date order and writes what their places decide.
    void Arrange(const DateRowOrder& order);
    // The totals and net rows under the transactions; returns what FillTransactionList returns.
    long Finish();

private:
    bool Skipped(std::string_view nature) const;
    uint8_t DateFlags(std::string_view operationDate) const;
    void AddTotalsToDateRow(bool insert);
    // The cells whatever the row's place; the place's own work is left in the step.
    Step WriteCells(const FillRow& fields, long row, Cells& cells);
    // Item data, running balance, a valuation's movement and the colour of the row at rowIndex_.
    void Place(long row, const Step& step, Cells& cells);
    void Colour(long row, uint8_t flags);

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
    const std::string transferText_;
    const std::string todayText_;
    const std::string totalsToDateBound_;
    const bool totalsToDateShown_;
    InstrumentNames instruments_;
    std::string transactionDate_, accountingDateText_, amountText_, balanceText_;
    std::vector<Collected, CollectedRoom<Collected>> collected_;

    Money running_;
    Money debits_;
    Money credits_;
    long rowIndex_ = 0;
    long transactionCount_ = 0;
    RowColour previousColour_;
    bool totalsToDatePending_ = true;
};

ListFill::ListFill(TransactionRows& list, const FillTransactionListArgs& args, const TransactionListSettings& settings)
    : list_(list), args_(args), settings_(settings), accountingDates_(args.takeAccountingDates),
      full_(args.fullDisplay), comma_(settings.commaSeparator), mainWindow_(args.callerTag == "accounts"),
      chronological_(args.sortColumn == "DateOperation"),
      suppressNegativeAhead_(args.suppressNegativeAhead != nullptr && *args.suppressNegativeAhead),
      groupedDebitsText_(_("Grouped debits").utf8_string()), groupedCreditsText_(_("Grouped credits").utf8_string()),
      transferText_(_("Account to account transfer").utf8_string()),
      todayText_((settings.today.empty() ? StoredDate(CivilDateOf(ProgramToday())) : settings.today).utf8_string()),
      totalsToDateBound_(args.totalsToDateBound ? StoredDate(*args.totalsToDateBound).utf8_string() : std::string()),
      totalsToDateShown_(args.showTotalsToDate && args.totalsToDateRow != nullptr),
      running_(args.openingBalance), previousColour_(settings.futureColourB)
{
    for (int* counter : {args.pendingMarkCount, args.otherMarkCount, args.openMarkCount})
        if (counter != nullptr)
            *counter = 0;
    if (args.totalsToDateRow != nullptr)
        *args.totalsToDateRow = -1;
}

// A composite shows by its summary row (its lines are inside it), or by its lines; the halves of
// a shared line only divide it.
bool ListFill::Skipped(std::string_view nature) const
{
    return !nature.empty() && (args_.compositeLines ? nature == kNatureSplit
                                                    : !CountsInAccount(wxString::FromUTF8(nature.data(), nature.size())));
}

uint8_t ListFill::DateFlags(std::string_view operationDate) const
{
    uint8_t flags = 0;
    if (operationDate > todayText_)
        flags |= kFutureStep;
    else if (operationDate == todayText_)
        flags |= kTodayStep;
    if (totalsToDateShown_ && operationDate > totalsToDateBound_)
        flags |= kAfterBoundStep;
    return flags;
}

// Inserted before the first row past the bound, or written in the row already standing there.
void ListFill::AddTotalsToDateRow(bool insert)
{
    if (full_) {
        const long row = insert ? list_.InsertItem(rowIndex_, wxString()) : rowIndex_;
        list_.SetItemKind(row, RowKind::TotalsToDate);
        list_.SetItem(row, kTransactionDateColumn, _("Totals to-date"));
        list_.SetItem(row, kDebitColumn, MoneyTextOrBlank(debits_, comma_));
        list_.SetItem(row, kCreditColumn, MoneyTextOrBlank(credits_, comma_));
        list_.SetItem(row, kCategoryColumn,
                      _("Balance") + _(": ") + MoneyTextOrBlank(args_.openingBalance - debits_ + credits_, comma_));
        list_.SetItemBackgroundColour(row, kTotalsToDateColour);
    }
    *args_.totalsToDateRow = rowIndex_;
    totalsToDatePending_ = false;
    ++rowIndex_;
}

void ListFill::Add(const FillRow& fields)
{
    if (Skipped(fields.text[kNatureField]))
        return;
    const uint8_t dateFlags = DateFlags(fields.text[kOperationDateField]);
    if ((dateFlags & kAfterBoundStep) != 0 && totalsToDatePending_)
        AddTotalsToDateRow(true);
    // In compute-only mode the "Totals to-date" position holds no row, so the row written
    // can stand above rowIndex; the cells go to the row actually inserted.
    const long row = list_.InsertItem(rowIndex_, wxString());
    Cells cells{};
    Step step = WriteCells(fields, row, cells);
    step.flags |= dateFlags;
    Place(row, step, cells);
    list_.SetItemsUtf8(row, cells);
}

bool ListFill::Collect(const FillRow& fields, const DateRowOrder& order)
{
    if (Skipped(fields.text[kNatureField]))
        return true;
    const std::string_view operationDate = fields.text[kOperationDateField];
    const std::optional<uint32_t> date = DateNumber(operationDate);
    const int amountType = fields.kind[kAmountField];
    if (fields.kind[kOperationDateField] != WXSQLITE_TEXT || !date || collected_.size() > kPlaceMask ||
        (order.byAmount && amountType != WXSQLITE_INTEGER && amountType != WXSQLITE_NULL))
        return false;
    // The direction's rank as the base orders its values: NULL, then '', 'C', 'D'; others are
    // left to the base.
    uint32_t direction = 0;
    if (order.byDirection && fields.kind[kDebitCreditField] != WXSQLITE_NULL) {
        if (fields.kind[kDebitCreditField] != WXSQLITE_TEXT)
            return false;
        const std::string_view text = fields.text[kDebitCreditField];
        direction = text.empty() ? 1 : text == "C" ? 2 : text == "D" ? 3 : 0;
        if (direction == 0)
            return false;
    }
    const uint32_t place = static_cast<uint32_t>(collected_.size());
    const long row = list_.InsertItem(list_.GetItemCount(), wxString());
    Cells cells{};
    Step step = WriteCells(fields, row, cells);
    step.flags |= DateFlags(operationDate);
    list_.SetItemsUtf8(row, cells);
    const uint32_t dateKey = order.descending ? kLatestDate - *date : *date;
    const uint32_t key = dateKey << 3 | direction << 1 | (order.byAmount && amountType != WXSQLITE_NULL ? 1u : 0u);
    collected_.push_back({step.amount, key, place | static_cast<uint32_t>(step.flags) << kPlaceBits});
    return true;
}

void ListFill::Arrange(const DateRowOrder& order)
{
    // Ties on every sort column keep the order they came in, as the base's sort keeps it.
    std::sort(collected_.begin(), collected_.end(), [byAmount = order.byAmount](const Collected& a, const Collected& b) {
        if (a.key != b.key)
            return a.key < b.key;
        if (byAmount && a.amount != b.amount)
            return a.amount < b.amount;
        return (a.place & kPlaceMask) < (b.place & kPlaceMask);
    });
    const size_t count = collected_.size();
    size_t bound = count;
    if (totalsToDatePending_)
        for (size_t i = 0; i < count && bound == count; ++i)
            if (((collected_[i].place >> kPlaceBits) & kAfterBoundStep) != 0)
                bound = i;
    // The "Totals to-date" row is written at the list's end and moved to its place with the rest.
    if (bound < count)
        list_.InsertItem(static_cast<long>(count), wxString());
    list_.Reorder([&](long at) {
        const size_t i = static_cast<size_t>(at);
        if (i == bound)
            return static_cast<long>(count);
        return static_cast<long>(collected_[i > bound ? i - 1 : i].place & kPlaceMask);
    });
    for (size_t i = 0; i < count; ++i) {
        if (i == bound)
            AddTotalsToDateRow(false);
        const Collected& row = collected_[i];
        Cells cells{};
        Place(rowIndex_, Step{row.amount, static_cast<uint8_t>(row.place >> kPlaceBits)}, cells);
        for (size_t column = 0; column < cells.size(); ++column)
            if (!cells[column].empty())
                list_.SetItemUtf8(rowIndex_ - 1, static_cast<int>(column), cells[column]);
    }
    decltype(collected_)().swap(collected_);
}

Step ListFill::WriteCells(const FillRow& fields, long row, Cells& cells)
{
    Step step;
    std::string_view category = fields.text[kCategoryField];
    if (category == "Grouped debits")
        category = groupedDebitsText_;
    else if (category == "Grouped credits")
        category = groupedCreditsText_;
    else if (category == "Account to account transfer")
        category = transferText_; // as the entry and the row's dialogs name it

    cells[kOrdinalColumn] = fields.text[kOrdinalField];
    cells[kAccountColumn] = fields.text[kAccountField];
    if (accountingDates_.Wanted() || full_) {
        const std::string_view accountingDate = fields.text[kAccountingDateField];
        if (accountingDates_.Wanted())
            accountingDates_.Add(accountingDate);
        if (full_)
            cells[kAccountingDateColumn] = ShownDateUtf8(accountingDate, settings_.dateOrder, accountingDateText_);
    }
    const std::string_view instrument = fields.text[kInstrumentField];
    if (full_) {
        cells[kTransactionDateColumn] = ShownDateUtf8(fields.text[kOperationDateField], settings_.dateOrder, transactionDate_);
        cells[kOperationColumn] = instruments_.Display(instrument);
        cells[kThirdPartyColumn] = fields.text[kThirdPartyField];
    }
    const bool debit = fields.text[kDebitCreditField] == "D";
    step.amount = fields.amount;
    if (debit)
        step.flags |= kDebitStep;
    if (instrument != kUpdateValue && instrument != kYearEndValue) {
        const bool grouped = args_.queryMode && ((debit && category == groupedDebitsText_) ||
                                                 (!debit && category == groupedCreditsText_));
        if (grouped) {
            list_.SetItemTextColour(row, kGroupedRowTextColour);
            if (args_.groupedRowsShown != nullptr)
                *args_.groupedRowsShown = true;
        } else {
            step.flags |= kTotalledStep;
        }
        // A greyed summary stands for its lines, which are rows of their own: it is not one more.
        if (!grouped)
            ++transactionCount_;
        if (full_)
            cells[debit ? kDebitColumn : kCreditColumn] = AmountText(step.amount, comma_, amountText_);
        step.flags |= kBalanceStep;
        // Grouped rows still move the balance, unless their lines are listed.
        if (!(grouped && args_.compositeLines))
            step.flags |= kMovesStep;
    } else if (args_.queryMode) {
        ++transactionCount_;
        if (full_)
            cells[kCreditColumn] = AmountText(step.amount, comma_, amountText_);
    } else {
        ++transactionCount_;
        step.flags |= kValuationStep;
    }

    if (full_)
        cells[kCategoryColumn] = category;
    const std::string_view mark = fields.text[kMarkField];
    CountMark(mark, args_);
    if (full_) {
        cells[kMarkColumn] = mark;
        if (!(args_.queryMode && instrument == kUpdateValue))
            cells[kNoteColumn] = fields.text[kNoteField];
    }
    return step;
}

void ListFill::Place(long row, const Step& step, Cells& cells)
{
    if (full_)
        list_.SetItemData(row, rowIndex_ * 100);
    const bool debit = (step.flags & kDebitStep) != 0;
    if ((step.flags & kTotalledStep) != 0)
        (debit ? debits_ : credits_) += step.amount;
    if ((step.flags & kBalanceStep) != 0) {
        if ((step.flags & kMovesStep) != 0)
            running_ += debit ? -step.amount : step.amount;
        cells[kBalanceColumn] = AmountText(running_, comma_, balanceText_);
    } else if ((step.flags & kValuationStep) != 0) {
        // A valuation states what the holding is worth: the gap to the balance is the movement.
        const Money difference = step.amount - running_;
        if (difference.IsNegative()) {
            if (full_)
                cells[kDebitColumn] = AmountText(running_ - step.amount, true, amountText_);
            debits_ += running_ - step.amount;
        } else {
            if (full_)
                cells[kCreditColumn] = AmountText(difference, true, amountText_);
            credits_ += difference;
        }
    }
    Colour(row, step.flags);
    ++rowIndex_;
}

// Future rows alternate their own two colours; a balance below zero turns the row red.
void ListFill::Colour(long row, uint8_t flags)
{
    RowColour colour;
    bool red = false;
    if ((flags & kFutureStep) != 0) {
        red = running_.IsNegative() && mainWindow_ && chronological_;
        if (!red)
            colour = previousColour_ == settings_.futureColourA ? settings_.futureColourB : settings_.futureColourA;
    } else {
        red = running_.IsNegative() && mainWindow_ && (flags & kTodayStep) != 0;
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
        list_.SetItem(row, kDebitColumn, MoneyTextOrBlank(debits_, comma_));
        list_.SetItem(row, kCreditColumn, MoneyTextOrBlank(credits_, comma_));
        if (!debits_.IsZero() && !credits_.IsZero()) {
            ++rowIndex_;
            row = list_.InsertItem(rowIndex_, wxString());
            list_.SetItemKind(row, RowKind::Net);
            list_.SetItem(row, kTransactionDateColumn, _("Net"));
            const Money net = credits_ - debits_;
            if (net.IsPositive()) {
                list_.SetItem(row, kCreditColumn, MoneyTextOrBlank(net, comma_));
                list_.SetItemTextColour(row, kNetGainTextColour);
            } else {
                list_.SetItem(row, kDebitColumn, MoneyTextOrBlank(net, comma_));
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
    FillRow row;
    while (rows.NextRow()) {
        row.Read(rows, false);
        fill.Add(row);
    }
    return fill.Finish();
}

std::optional<DateRowOrder> DateRowOrderOf(const wxString& orderBy)
{
    if (orderBy == " DateOperation ASC, DebitCredit ASC, Montant ASC")
        return DateRowOrder{false, true};
    if (orderBy == " DateOperation ASC, Montant ASC")
        return DateRowOrder{false, false};
    if (orderBy == " DateOperation DESC, Montant ASC")
        return DateRowOrder{true, false};
    return std::nullopt;
}

std::optional<long> FillTransactionListInDateOrder(TransactionRows& list, wxSQLite3ResultSet& rows,
                                                   const DateRowOrder& order, const FillTransactionListArgs& args,
                                                   const TransactionListSettings& settings,
                                                   const std::function<RowUse(const FillRow&)>& use)
{
    if (!args.fullDisplay || args.takeAccountingDates)
        return std::nullopt;
    // Made at the first row listed, so that a read that lists none changes nothing.
    std::optional<ListFill> fill;
    FillRow row;
    while (rows.NextRow()) {
        row.Read(rows, true);
        const RowUse rowUse = use ? use(row) : RowUse::Listed;
        if (rowUse == RowUse::Passed)
            continue;
        if (!fill && rowUse == RowUse::Listed) {
            list.DeleteAllItems();
            fill.emplace(list, args, settings);
        }
        if (rowUse == RowUse::Refused || !fill->Collect(row, order)) {
            if (fill)
                list.DeleteAllItems();
            return std::nullopt;
        }
    }
    if (!fill)
        return 0;
    fill->Arrange(order);
    return fill->Finish();
}

std::optional<long> FillTransactionListInDateOrder(TransactionRows& list, std::vector<wxSQLite3ResultSet>& sources,
                                                   const DateRowOrder& order, const FillTransactionListArgs& args,
                                                   const TransactionListSettings& settings)
{
    if (!args.fullDisplay || args.takeAccountingDates)
        return std::nullopt;
    list.DeleteAllItems();
    ListFill fill(list, args, settings);
    FillRow row;
    for (wxSQLite3ResultSet& rows : sources)
        while (rows.NextRow()) {
            row.Read(rows, true);
            if (!fill.Collect(row, order)) {
                list.DeleteAllItems();
                return std::nullopt;
            }
        }
    fill.Arrange(order);
    return fill.Finish();
}

long FillTransactionList(TransactionRows& list, const std::function<wxSQLite3ResultSet*()>& next,
                         const FillTransactionListArgs& args, const TransactionListSettings& settings)
{
    list.DeleteAllItems();
    ListFill fill(list, args, settings);
    FillRow row;
    while (wxSQLite3ResultSet* rows = next()) {
        row.Read(*rows, false);
        fill.Add(row);
    }
    return fill.Finish();
}

void RecountRunningBalances(TransactionRows& list, Money openingBalance, bool comma)
{
    const wxString updateValue = DisplayOfStoredTerm(kUpdateValue);
    const wxString yearEndValue = DisplayOfStoredTerm(kYearEndValue);
    Money running = openingBalance;
    for (long row = 0; row < list.GetItemCount(); ++row) {
        if (list.GetItemKind(row) != RowKind::Transaction)
            continue;
        const wxString operation = list.GetItemText(row, kOperationColumn);
        if (operation == updateValue || operation == yearEndValue)
            continue;
        const wxString debit = list.GetItemText(row, kDebitColumn);
        running += debit.empty() ? ReadShownMoney(list.GetItemText(row, kCreditColumn)) : -ReadShownMoney(debit);
        list.SetItem(row, kBalanceColumn, MoneyTextOrBlank(running, comma));
    }
}
