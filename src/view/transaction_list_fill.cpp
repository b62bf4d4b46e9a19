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

} // namespace

long FillTransactionList(TransactionRows& list, wxSQLite3ResultSet& rows, const FillTransactionListArgs& args,
                         const TransactionListSettings& settings)
{
    list.DeleteAllItems();
    const wxString today = settings.today.empty() ? wxDateTime::Today().FormatISODate() : settings.today;
    for (int* counter : {args.pendingMarkCount, args.otherMarkCount, args.openMarkCount})
        if (counter != nullptr)
            *counter = 0;
    if (args.accountingDates != nullptr)
        args.accountingDates->clear();
    // Kept as short UTF-8 texts while the rows come, and made wide once at the end (or when a
    // database error stops the fill): a vector of wide strings grown row by row copies every
    // string at each growth.
    struct AccountingDates {
        std::vector<std::string> texts;
        std::vector<wxString>* out;
        ~AccountingDates()
        {
            if (out == nullptr)
                return;
            out->reserve(out->size() + texts.size());
            for (const std::string& text : texts)
                out->push_back(FromUtf8(text));
        }
    } accountingDates{{}, args.accountingDates};

    const bool full = args.fullDisplay;
    const bool comma = settings.commaSeparator;
    const bool mainWindow = args.callerTag == "accounts";
    const bool chronological = args.sortColumn == "DateOperation";
    const bool suppressNegativeAhead = args.suppressNegativeAhead != nullptr && *args.suppressNegativeAhead;
    const wxString groupedDebits = _("Grouped debits");
    const wxString groupedCredits = _("Grouped credits");
    const std::string groupedDebitsText = groupedDebits.utf8_string();
    const std::string groupedCreditsText = groupedCredits.utf8_string();
    const std::string todayText = today.utf8_string();
    const std::string totalsToDateBound =
        args.totalsToDateBound != nullptr ? args.totalsToDateBound->utf8_string() : std::string();
    InstrumentNames instruments;
    std::string transactionDate, accountingDateText, amountText, balanceText;

    int64_t running = args.openingBalance;
    int64_t debits = 0;
    int64_t credits = 0;
    long rowIndex = 0;
    long transactionCount = 0;
    RowColour previousColour = settings.futureColourB;
    bool totalsToDatePending = true;

    while (rows.NextRow()) {
        // A composite shows by its summary row (its lines are inside it), or by its lines; the
        // halves of a shared line only divide it.
        const std::string_view nature = Text(rows, kNatureField);
        if (!nature.empty() && (args.compositeLines ? nature == kNatureSplit
                                                    : !CountsInAccount(wxString::FromUTF8(nature.data(), nature.size()))))
            continue;
        const std::string_view operationDate = Text(rows, kOperationDateField);

        if (args.showTotalsToDate && totalsToDatePending && args.totalsToDateBound != nullptr &&
            operationDate > totalsToDateBound) {
            if (full) {
                const long row = list.InsertItem(rowIndex, wxString());
                list.SetItemKind(row, RowKind::TotalsToDate);
                list.SetItem(row, kTransactionDateColumn, _("Totals to-date"));
                list.SetItem(row, kDebitColumn, FormatAmount(debits, comma));
                list.SetItem(row, kCreditColumn, FormatAmount(credits, comma));
                list.SetItem(row, kCategoryColumn,
                             _("Balance") + _(": ") + FormatAmount(args.openingBalance - debits + credits, comma));
                list.SetItemBackgroundColour(row, kTotalsToDateColour);
            }
            *args.totalsToDateBound = wxString::Format("%ld", rowIndex);
            totalsToDatePending = false;
            ++rowIndex;
        }

        std::string_view category = Text(rows, kCategoryField);
        if (category == "Grouped debits")
            category = groupedDebitsText;
        else if (category == "Grouped credits")
            category = groupedCreditsText;

        // In compute-only mode the "Totals to-date" position holds no row, so the row written
        // can stand above rowIndex; the cells go to the row actually inserted.
        const long row = list.InsertItem(rowIndex, wxString());
        ++transactionCount;
        std::array<std::string_view, TransactionRows::kMaxColumns> cells{};
        cells[kOrdinalColumn] = Text(rows, kOrdinalField);
        cells[kAccountColumn] = Text(rows, kAccountField);
        if (args.accountingDates != nullptr || full) {
            const std::string_view accountingDate = Text(rows, kAccountingDateField);
            if (args.accountingDates != nullptr)
                accountingDates.texts.emplace_back(accountingDate);
            if (full)
                cells[kAccountingDateColumn] = DisplayDate(accountingDate, settings.dateOrder, accountingDateText);
        }
        const std::string_view instrument = Text(rows, kInstrumentField);
        if (full) {
            cells[kTransactionDateColumn] = DisplayDate(operationDate, settings.dateOrder, transactionDate);
            list.SetItemData(row, rowIndex * 100);
            cells[kOperationColumn] = instruments.Display(instrument);
            cells[kThirdPartyColumn] = Text(rows, kThirdPartyField);
        }

        const bool debit = Text(rows, kDebitCreditField) == "D";
        const int amountColumn = debit ? kDebitColumn : kCreditColumn;
        const int64_t amount = rows.GetInt64(kAmountField).GetValue();
        const bool updateValue = instrument == kUpdateValue;
        if (!updateValue && instrument != kYearEndValue) {
            const bool grouped = args.queryMode && ((debit && category == groupedDebitsText) ||
                                                    (!debit && category == groupedCreditsText));
            if (grouped) {
                list.SetItemTextColour(row, kGroupedRowTextColour);
                if (args.groupedRowsShown != nullptr)
                    *args.groupedRowsShown = true;
            } else if (debit) {
                debits += amount;
            } else {
                credits += amount;
            }
            if (full)
                cells[amountColumn] = AmountText(amount, comma, amountText);
            // Grouped rows still move the balance, unless their lines are listed.
            if (!(grouped && args.compositeLines))
                running += debit ? -amount : amount;
            cells[kBalanceColumn] = AmountText(running, comma, balanceText);
        } else if (args.queryMode) {
            if (full)
                cells[kCreditColumn] = AmountText(amount, true, amountText);
        } else {
            // A valuation states what the holding is worth: the gap to the balance is the movement.
            const int64_t difference = amount - running;
            if (difference < 0) {
                if (full)
                    cells[kDebitColumn] = AmountText(running - amount, true, amountText);
                debits += running - amount;
            } else {
                if (full)
                    cells[kCreditColumn] = AmountText(difference, true, amountText);
                credits += difference;
            }
        }

        if (full)
            cells[kCategoryColumn] = category;
        const std::string_view mark = Text(rows, kMarkField);
        CountMark(mark, args);
        if (full) {
            cells[kMarkColumn] = mark;
            if (!(args.queryMode && updateValue))
                cells[kNoteColumn] = Text(rows, kNoteField);
        }
        list.SetItemsUtf8(row, cells);

        RowColour colour;
        bool red = false;
        if (operationDate > todayText) {
            red = running < 0 && mainWindow && chronological;
            if (!red)
                colour = previousColour == settings.futureColourA ? settings.futureColourB : settings.futureColourA;
        } else {
            red = running < 0 && mainWindow && operationDate == todayText;
            if (!red)
                colour = rowIndex % 2 != 0 ? settings.oddColour : settings.evenColour;
        }
        if (red) {
            colour = kNegativeBalanceColour;
            if (!suppressNegativeAhead && args.negativeAhead != nullptr)
                *args.negativeAhead = true;
        }
        list.SetItemBackgroundColour(row, colour);
        previousColour = colour;
        ++rowIndex;
    }

    if (full && rowIndex >= 2) {
        long row = list.InsertItem(rowIndex, wxString());
        list.SetItemKind(row, RowKind::Totals);
        list.SetItem(row, kTransactionDateColumn, _("Totals"));
        wxString count = _("Transactions: *");
        count.Replace("*", wxString::Format("%ld", transactionCount));
        list.SetItem(row, kOperationColumn, count);
        list.SetItem(row, kDebitColumn, FormatAmount(debits, comma));
        list.SetItem(row, kCreditColumn, FormatAmount(credits, comma));
        if (debits != 0 && credits != 0) {
            ++rowIndex;
            row = list.InsertItem(rowIndex, wxString());
            list.SetItemKind(row, RowKind::Net);
            list.SetItem(row, kTransactionDateColumn, _("Net"));
            const int64_t net = credits - debits;
            if (net > 0) {
                list.SetItem(row, kCreditColumn, FormatAmount(net, comma));
                list.SetItemTextColour(row, kNetGainTextColour);
            } else {
                list.SetItem(row, kDebitColumn, FormatAmount(net, comma));
                list.SetItemTextColour(row, kNetLossTextColour);
            }
        }
    }

    if (args.suppressNegativeAhead != nullptr)
        *args.suppressNegativeAhead = false;
    return rowIndex;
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
