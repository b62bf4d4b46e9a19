// The balances' labels, and the list's summary rows after a removal.
#include "view/balance_display.h"

#include <wx/wxsqlite3.h>

#include "store/account_types.h"
#include "store/amounts.h"
#include "store/text_dates.h"
#include "view/transaction_list_fill.h"

namespace {

// The other colour of the row's pair; any other colour stays.
std::optional<RowColour> SwappedColour(RowColour colour, RowColour evenColour, RowColour oddColour,
                                       RowColour futureColourB, RowColour futureColourA)
{
    // The tests run in order and the first match decides, so if a caller passes the same colour in
    // two places, the earlier test wins.
    if (colour == evenColour)
        return oddColour;
    if (colour == oddColour)
        return evenColour;
    if (colour == futureColourB)
        return futureColourA;
    if (colour == futureColourA)
        return futureColourB;
    return std::nullopt;
}

} // namespace

AmountLabel AmountLabelFor(Money amount, bool comma)
{
    AmountLabel label;
    label.text = MoneyText(amount, comma);
    label.colour = amount.IsNegative() ? kNegativeAmountColour : kAmountColour;
    return label;
}

BalanceLabels ComputedBalanceLabels(const Balances& balances, bool comma)
{
    // captions is not set here and stays at Keep, so this path never changes the "To come" and
    // "Projected" captions.
    BalanceLabels labels;
    labels.openToDate = AmountLabelFor(balances.openToDate, comma);
    labels.openFuture = AmountLabelFor(balances.openFuture, comma);
    labels.projected = AmountLabelFor(balances.projected, comma);
    labels.reconciled = AmountLabelFor(balances.reconciled, comma).text;
    return labels;
}

BalanceLabels EditedBalanceLabels(const Balances& balances, const wxString& accountType, bool comma,
                                  std::optional<wxString> reconciledText)
{
    BalanceLabels labels;
    labels.openToDate = AmountLabelFor(balances.openToDate, comma);
    // openFuture and projected stay empty for this type, so only their captions are acted on; the
    // enabled state is written again for the other types in case the account shown before was of
    // this one.
    if (accountType == kLifeInsuranceType) {
        labels.captions = BalanceLabels::Captions::EmptiedAndDisabled;
    } else {
        labels.openFuture = AmountLabelFor(balances.openFuture, comma);
        labels.projected = AmountLabelFor(balances.projected, comma);
        labels.captions = BalanceLabels::Captions::Enabled;
    }
    labels.reconciled = std::move(reconciledText);
    return labels;
}

void UpdateRunningBalances(TransactionRows& rows, long firstRow, Money amount, const wxString& removedDirection,
                           bool comma, RowColour evenColour, RowColour oddColour, RowColour futureColourB,
                           RowColour futureColourA)
{
    // Only an exact "C" selects the credit column. The sign of amount is not looked at, so
    // direction and sign must agree.
    const bool removedCredit = removedDirection == "C";
    Money debits;
    Money credits;
    // firstRow is the place the removed row had, so it now holds the row that followed it. The
    // count is read again on each pass because the walk itself may delete rows.
    for (long row = firstRow < 0 ? 0 : firstRow; row < rows.GetItemCount(); ++row) {
        const RowKind kind = rows.GetItemKind(row);
        if (kind == RowKind::Totals) {
            if (row == 1) {
                // One transaction left: no Totals row for it; the walk goes on from row 1.
                rows.DeleteItem(row);
                // Stepping back cancels the loop's ++row, so the row that moved up into place 1,
                // such as the Net row under its Totals, is looked at too.
                --row;
                continue;
            }
            const wxString countText = rows.GetItemText(row, kOperationColumn);
            const int separator = countText.Find(": ");
            if (separator != wxNOT_FOUND) {
                long count = 0;
                // The count is whatever follows ": ", so a text ending in ": 12" becomes ": 11". A
                // text without that separator is left as it is.
                countText.Mid(separator + 2).ToLong(&count);
                rows.SetItem(row, kOperationColumn, countText.Left(separator + 2) + wxString::Format("%ld", count - 1));
            }
            debits = ReadShownMoney(rows.GetItemText(row, kDebitColumn));
            credits = ReadShownMoney(rows.GetItemText(row, kCreditColumn));
            if (!removedCredit) {
                // amount is negative for a debit, so adding it lowers the total: 100,00 with a
                // removed debit of -30,00 gives 70,00.
                debits += amount;
                rows.SetItem(row, kDebitColumn, MoneyTextOrBlank(debits, comma));
            } else {
                credits -= amount;
                rows.SetItem(row, kCreditColumn, MoneyTextOrBlank(credits, comma));
            }
        } else if (kind == RowKind::Net) {
            if (row == 1) {
                rows.DeleteItem(row);
                --row;
                continue;
            }
            // Uses the figures of the last Totals row met in this walk, so the Totals row must
            // stand between firstRow and its Net row; otherwise both are still zero. Credits of
            // 50,00 and debits of 70,00 give -20,00, which goes to the debit column with its sign.
            const Money net = credits - debits;
            if (!net.IsPositive()) {
                rows.SetItem(row, kDebitColumn, MoneyTextOrBlank(net, comma));
                rows.SetItem(row, kCreditColumn, wxString());
                rows.SetItemTextColour(row, kNetLossTextColour);
            } else {
                rows.SetItem(row, kCreditColumn, MoneyTextOrBlank(net, comma));
                rows.SetItem(row, kDebitColumn, wxString());
                rows.SetItemTextColour(row, kNetGainTextColour);
            }
        } else if (const auto background = rows.GetItemBackgroundColour(row)) {
            // The rows below moved up by one, which would put two rows of one colour together: A B
            // A B without its first B is A A B, and swapping from there gives A B A again.
            if (const auto swapped = SwappedColour(*background, evenColour, oddColour, futureColourB, futureColourA))
                rows.SetItemBackgroundColour(row, *swapped);
        }
    }
}

void TrimRowsAfterYear(TransactionRows& rows, int currentYear, int dateOrder)
{
    long row = rows.GetItemCount() - 1;
    while (row >= 0 && rows.GetItemKind(row) != RowKind::Transaction)
        --row;
    // A summary row higher up (Totals to-date) ends the trim: it is kept with what stands above it.
    while (row >= 0 && rows.GetItemKind(row) == RowKind::Transaction) {
        int year = 0, month = 0, day = 0;
        // An unreadable date ends the trim just as a date within the year does. The walk stops at
        // the first such row from the bottom, so with 2025 as current year, rows of 2026, 2025,
        // 2026 lose only the last.
        if (!ParseIsoDate(DisplayToIsoDate(rows.GetItemText(row, kTransactionDateColumn), dateOrder), year, month,
                          day) ||
            year <= currentYear)
            break;
        rows.DeleteItem(row);
        // Deleting moves only the rows below, so the index above still names the next row to test.
        --row;
    }
}
