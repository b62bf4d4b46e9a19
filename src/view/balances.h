// The four balances of a displayed account: computed from the base, kept up to date after one edit,
// the texts of their labels, and the summary rows of the list after a removal or a year change.
#pragma once

#include <cstdint>
#include <optional>

#include <wx/string.h>

#include "store/civil_dates.h"
#include "store/display_cutoff_date.h"
#include "view/transaction_rows.h"
#include "store/money.h"

class wxSQLite3Database;

// All in cents, 64-bit.
struct Balances {
    Money openToDate; // debits minus credits of the open rows (empty mark) dated up to today
    Money openFuture; // the same for the open rows dated after today
    Money projected;  // reconciled minus openToDate minus openFuture
    Money reconciled; // opening balance plus credits minus debits of the rows with a mark

    bool operator==(const Balances&) const = default;
};

// The displayed account's figures that a change of rows moves.
struct DisplayFigures {
    Balances balances;
    Money cardUsage;
    int tickedCount = 0;    // rows marked "r"
    int validatedCount = 0; // rows whose mark begins with "R"
};

// The balances of the account from table Mouvements. A 'Detail' line never counts; any mark
// ('r' as well as 'R...') counts as reconciled. A database error propagates.
Balances ComputeBalances(wxSQLite3Database& base, const wxString& account, const CivilDate& today,
                         Money openingBalance);

// One row as the balances see it.
struct BalanceRow {
    Money amount;             // the size
    wxString direction;       // "D" a debit, "C" a credit; any other value counts nothing
    wxString mark;            // Rapprochement
    // DateOperation as the base holds it, compared as text with today's and the cut-off's stored
    // forms, as the base's own queries compare it: a malformed one counts where its text falls.
    wxString operationDateAsStored;
    wxString nature;          // a "Detail" line counts nothing
};

// The balances after one row came into Mouvements. A row dated after `cutoff` is moved out of
// Mouvements by the redisplay that follows the entry, so it counts nothing: pass the cut-off of
// that redisplay (`RedisplayCutoff`), or none when the row will stay in Mouvements.
// Returns true when a balance changed (the labels are then to be rewritten).
bool BalancesAfterInsert(Balances& balances, const BalanceRow& row, const CivilDate& today,
                         const DisplayCutoff& cutoff);
// The balances after one row left Mouvements.
bool BalancesAfterRemoval(Balances& balances, const BalanceRow& row, const CivilDate& today);
// The balances after a row was changed in place: the row as it was is taken out and the row as it
// is now is put in, so a change of date across today, of direction or of mark counts right.
bool BalancesAfterModification(Balances& balances, const BalanceRow& before, const BalanceRow& after,
                               const CivilDate& today);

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
