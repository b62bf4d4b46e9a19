// The balances as the account view shows them: the texts and colours of their labels, and the
// summary rows of the list after a removal or a year change.
#pragma once

#include <optional>

#include <wx/string.h>

#include "store/balances.h"
#include "store/money.h"
#include "view/transaction_rows.h"

// The text and colour of one amount label: zero shows as "0,00" (or "0.00"), a negative amount is red.
struct AmountLabel {
    wxString text;
    RowColour colour;
    bool operator==(const AmountLabel&) const = default;
};
AmountLabel AmountLabelFor(Money amount, bool comma);

inline constexpr RowColour kNegativeAmountColour{255, 0, 0};
inline constexpr RowColour kAmountColour{0, 0, 0};

// What to write into the balance grid (10068 to 10075); an empty optional leaves the label alone.
struct BalanceLabels {
    std::optional<AmountLabel> openToDate;  // 10072
    std::optional<AmountLabel> openFuture;  // 10073
    std::optional<AmountLabel> projected;   // 10074
    std::optional<wxString> reconciled;     // 10075, its colour left as it is
    // Captions 10069 "To come" and 10070 "Projected": left alone, enabled, or emptied and disabled.
    enum class Captions { Keep, Enabled, EmptiedAndDisabled } captions = Captions::Keep;
};

// After ComputeBalances: the three open amounts and the reconciled balance ("0,00" when zero).
BalanceLabels ComputedBalanceLabels(const Balances& balances, bool comma);
// After an edit, and for DisplayBalances: a Life Insurance account shows neither "To come" nor
// "Projected"; the reconciled label is written when reconciledText is given.
BalanceLabels EditedBalanceLabels(const Balances& balances, const wxString& accountType, bool comma,
                                  std::optional<wxString> reconciledText);

// After one row was deleted from the list at firstRow: the Totals row loses one transaction and the
// removed amount, the Net row follows, a Totals or Net row left at row 1 (one transaction left) is
// deleted, and the rows below the removed one take the other colour of their pair.
// amount is in cents, positive for a credit and negative for a debit; removedDirection is the
// removed row's DebitCredit ("C" for a credit, anything else a debit). The Balance column is not
// recomputed.
void UpdateRunningBalances(TransactionRows& rows, long firstRow, Money amount, const wxString& removedDirection,
                           bool comma, RowColour evenColour = {220, 255, 220}, RowColour oddColour = {140, 240, 140},
                           RowColour futureColourB = {220, 255, 255}, RowColour futureColourA = {145, 215, 250});

// Removes from the end of the list the transaction rows dated in a year later than currentYear
// ("YYYY"), below which only summary rows may stand; summary rows are kept. dateOrder is the order
// the Transaction date column is shown in.
void TrimRowsAfterYear(TransactionRows& rows, int currentYear, int dateOrder);
