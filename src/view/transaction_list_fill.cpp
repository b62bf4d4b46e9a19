// The shared fill of every transaction list: cells, running balance, colours, counters, summary rows.
#include "view/transaction_list_fill.h"

#include <wx/datetime.h>
#include <wx/translation.h>
#include <wx/wxsqlite3.h>

#include "store/amounts.h"
#include "store/text_dates.h"

namespace {

// Result-set columns of "SELECT * FROM Mouvements".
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

// The per-row comparisons use wide literals: a narrow one is converted through the C library at
// every comparison.
wxString Translated(const wxString& text)
{
    // An empty key would fetch the catalogue's header.
    return text.empty() ? text : wxString(wxGetTranslation(text));
}

wxString DisplayDate(const wxString& iso, int dateOrder)
{
    return dateOrder == 0 ? iso : IsoToDisplayDate(iso, dateOrder);
}

// The instruments are few: their translations are looked up once per fill, not once per row.
class InstrumentNames {
public:
    const wxString& Display(const wxString& stored)
    {
        for (const auto& [english, local] : names_)
            if (english == stored)
                return local;
        names_.emplace_back(stored, Translated(stored));
        return names_.back().second;
    }

private:
    std::vector<std::pair<wxString, wxString>> names_;
};

void CountMark(const wxString& mark, const FillTransactionListArgs& args)
{
    if (mark.empty() && args.openMarkCount != nullptr)
        ++*args.openMarkCount;
    else if (mark == L"r" && args.pendingMarkCount != nullptr)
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

    const bool full = args.fullDisplay;
    const bool comma = settings.commaSeparator;
    const bool mainWindow = args.callerTag == "accounts";
    const bool chronological = args.sortColumn == "DateOperation";
    const bool suppressNegativeAhead = args.suppressNegativeAhead != nullptr && *args.suppressNegativeAhead;
    const wxString groupedDebits = _("Grouped debits");
    const wxString groupedCredits = _("Grouped credits");
    InstrumentNames instruments;

    int64_t running = args.openingBalance;
    int64_t debits = 0;
    int64_t credits = 0;
    long rowIndex = 0;
    long transactionCount = 0;
    RowColour previousColour = settings.futureColourB;
    bool totalsToDatePending = true;

    while (rows.NextRow()) {
        if (rows.GetAsString(kNatureField) == L"Detail")
            continue;
        const wxString operationDate = rows.GetAsString(kOperationDateField);

        if (args.showTotalsToDate && totalsToDatePending && args.totalsToDateBound != nullptr &&
            operationDate > *args.totalsToDateBound) {
            if (full) {
                const long row = list.InsertItem(rowIndex, wxString());
                list.SetItemKind(row, RowKind::TotalsToDate);
                list.SetItem(row, kTransactionDateColumn, _("Totals to-date"));
                list.SetItem(row, kDebitColumn, FormatAmount(debits, comma));
                list.SetItem(row, kCreditColumn, FormatAmount(credits, comma));
                list.SetItem(row, kCategoryColumn,
                             _("Engaged*") + _(": ") + FormatAmount(args.openingBalance - debits + credits, comma));
                list.SetItemBackgroundColour(row, kTotalsToDateColour);
            }
            *args.totalsToDateBound = wxString::Format("%ld", rowIndex);
            totalsToDatePending = false;
            ++rowIndex;
        }

        wxString category = rows.GetAsString(kCategoryField);
        if (category == L"Grouped debits")
            category = groupedDebits;
        else if (category == L"Grouped credits")
            category = groupedCredits;

        // In compute-only mode the "Totals to-date" position holds no row, so the row written
        // can stand above rowIndex; the cells go to the row actually inserted.
        const long row = list.InsertItem(rowIndex, wxString());
        ++transactionCount;
        list.SetItem(row, kOrdinalColumn, rows.GetAsString(kOrdinalField));
        list.SetItem(row, kAccountColumn, rows.GetAsString(kAccountField));
        if (args.accountingDates != nullptr || full) {
            const wxString accountingDate = rows.GetAsString(kAccountingDateField);
            if (args.accountingDates != nullptr)
                args.accountingDates->push_back(accountingDate);
            if (full)
                list.SetItem(row, kAccountingDateColumn, DisplayDate(accountingDate, settings.dateOrder));
        }
        const wxString instrument = rows.GetAsString(kInstrumentField);
        if (full) {
            list.SetItem(row, kTransactionDateColumn, DisplayDate(operationDate, settings.dateOrder));
            list.SetItemData(row, rowIndex * 100);
            list.SetItem(row, kOperationColumn, instruments.Display(instrument));
            list.SetItem(row, kThirdPartyColumn, rows.GetAsString(kThirdPartyField));
        }

        const bool debit = rows.GetAsString(kDebitCreditField) == L"D";
        const int amountColumn = debit ? kDebitColumn : kCreditColumn;
        const int64_t amount = rows.GetInt64(kAmountField).GetValue();
        const bool updateValue = instrument == L"Update value";
        if (!updateValue && instrument != L"Year-end value") {
            const bool grouped =
                args.queryMode && ((debit && category == groupedDebits) || (!debit && category == groupedCredits));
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
                list.SetItem(row, amountColumn, FormatAmount(amount, comma));
            // Grouped rows still move the balance.
            running += debit ? -amount : amount;
            list.SetItem(row, kBalanceColumn, FormatAmount(running, comma));
        } else if (args.queryMode) {
            if (full)
                list.SetItem(row, kCreditColumn, FormatAmount(amount, true));
        } else {
            // A valuation states what the holding is worth: the gap to the balance is the movement.
            const int64_t difference = amount - running;
            if (difference < 0) {
                if (full)
                    list.SetItem(row, kDebitColumn, FormatAmount(running - amount, true));
                debits += running - amount;
            } else {
                if (full)
                    list.SetItem(row, kCreditColumn, FormatAmount(difference, true));
                credits += difference;
            }
        }

        if (full)
            list.SetItem(row, kCategoryColumn, category);
        wxString mark = rows.GetAsString(kMarkField);
        CountMark(mark, args);
        if (full) {
            list.SetItem(row, kMarkColumn, mark);
            if (!(args.queryMode && updateValue))
                list.SetItem(row, kNoteColumn, rows.GetAsString(kNoteField));
        }

        RowColour colour;
        bool red = false;
        if (operationDate > today) {
            red = running < 0 && mainWindow && chronological;
            if (!red)
                colour = previousColour == settings.futureColourA ? settings.futureColourB : settings.futureColourA;
        } else {
            red = running < 0 && mainWindow && operationDate == today;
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
