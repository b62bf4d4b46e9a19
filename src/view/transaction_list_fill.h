// FillTransactionList: turns the rows of a Mouvements query into the rows of a transaction list.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include "view/transaction_rows.h"
#include "store/civil_dates.h"
#include "store/money.h"

class wxSQLite3ResultSet;

// Column indices of the twelve-column transaction layout.
enum TransactionColumn {
    kOrdinalColumn = 0,
    kTransactionDateColumn = 1,
    kAccountingDateColumn = 2,
    kAccountColumn = 3,
    kOperationColumn = 4,
    kThirdPartyColumn = 5,
    kDebitColumn = 6,
    kCreditColumn = 7,
    kBalanceColumn = 8,
    kMarkColumn = 9,
    kCategoryColumn = 10,
    kNoteColumn = 11,
};

// The columns of Mouvements the fill reads, in the order it reads them (the first twelve of
// "SELECT *"): a query that selects no more sorts and hands over less.
inline constexpr const char* kFillColumns = "Ordinal, Compte, DateComptabilisation, DateOperation, Instrument, Tier, "
                                            "DebitCredit, Montant, Categorie, Rapprochement, Note, Nature";

// Places in kFillColumns.
enum FillField {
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
    kFillFieldCount = 12,
};

// A row of kFillColumns read once from a result set: each column's text as the base holds it
// (UTF-8, empty for NULL; none for the amount), the amount, and, when asked, the kind SQLite
// gives the columns a date order and the balances compare (WXSQLITE_TEXT, WXSQLITE_NULL, ...).
struct FillRow {
    std::array<std::string_view, kFillFieldCount> text;
    Money amount;
    std::array<int, kFillFieldCount> kind{};

    void Read(wxSQLite3ResultSet& rows, bool withKinds);
};

// Colours the fill gives on its own, whatever the window.
inline constexpr RowColour kNegativeBalanceColour{255, 0, 0};
inline constexpr RowColour kGroupedRowTextColour{192, 192, 192};
inline constexpr RowColour kTotalsToDateColour{254, 193, 76};
inline constexpr RowColour kNetGainTextColour{0, 0, 255};
inline constexpr RowColour kNetLossTextColour{255, 0, 0};

// What the window that owns the list hands over: its preferences, its row colours and today.
// The defaults are the main window's colours.
struct TransactionListSettings {
    int dateOrder = 0;           // 0 keeps "YYYY-MM-DD"; otherwise the order of IsoToDisplayDate
    bool commaSeparator = true;  // ',' as decimal separator
    RowColour futureColourB{220, 255, 255};
    RowColour futureColourA{145, 215, 250};
    RowColour evenColour{220, 255, 220};
    RowColour oddColour{140, 240, 140};
    std::optional<CivilDate> today; // none: the system's date
};

// One call's arguments. Pointers may be null where the caller does not want the value.
struct FillTransactionListArgs {
    wxString callerTag;                   // "accounts" enables the negative-balance colouring
    Money openingBalance;           // cents
    wxString sortColumn = "DateOperation";
    bool showTotalsToDate = false;
    bool queryMode = false;
    // A report's detail or a query's results: a composite's lines are listed, as they carry its
    // categories (in query mode its summary stays, greyed and out of the totals); an account's
    // list shows the summary alone.
    bool compositeLines = false;
    bool fullDisplay = true;              // false: compute-only fill
    bool* negativeAhead = nullptr;        // set when a row turns red; never cleared here
    bool* suppressNegativeAhead = nullptr;// while true negativeAhead is left alone; reset at the end
    bool* groupedRowsShown = nullptr;
    int* pendingMarkCount = nullptr;      // marks exactly "r"
    int* otherMarkCount = nullptr;
    int* openMarkCount = nullptr;         // empty marks
    // Given: handed once the fill ends (stopped by a database error too) the accounting dates of the
    // transaction rows written, as stored.
    std::function<void(std::vector<wxString>&&)> takeAccountingDates;
    // The last day inside the "Totals to-date" figure: its row stands before the first row dated
    // after it (none: before every row). Written where showTotalsToDate and totalsToDateRow is given.
    std::optional<CivilDate> totalsToDateBound;
    // Out: the index of the "Totals to-date" row, -1 when none was placed.
    long* totalsToDateRow = nullptr;
};

// Empties the list, then writes one row per transaction of the result set (stepped from before
// its first row to its end) and the summary rows. Returns, in full display with at least two
// rows written, the index of the last summary row; otherwise the number of rows written.
// A database error while stepping propagates; the list keeps the rows written so far.
long FillTransactionList(TransactionRows& list, wxSQLite3ResultSet& rows, const FillTransactionListArgs& args,
                         const TransactionListSettings& settings);
// The same over rows that several result sets hold: next() returns the set whose current row is
// written next, or nullptr at the end.
long FillTransactionList(TransactionRows& list, const std::function<wxSQLite3ResultSet*()>& next,
                         const FillTransactionListArgs& args, const TransactionListSettings& settings);

// A date order the fill can put rows in itself: DateOperation either way, DebitCredit ascending
// or not, then Montant ascending.
struct DateRowOrder {
    bool descending = false;
    bool byDirection = false;
    // Without it, rows of one date keep the order they came in.
    bool byAmount = true;
};
// The date order an ORDER BY tail of the account's list asks for, when it is one of those.
std::optional<DateRowOrder> DateRowOrderOf(const wxString& orderBy);

// The same over rows read in the base's own order: they are put in the date order here, rows
// tied on every sort column in the order they came, as the base's sort leaves them, so that a
// long list is not sorted, and spilled to disk, by the base first. Returns nothing, the list
// emptied, when a row's date, direction or amount is of a kind that order could not compare as
// the base does (the caller reads again, ordered by the base), or for a compute-only fill or
// one that wants the accounting dates.
// With `use`, only the rows it lists are written, and a row it refuses ends the fill as above;
// when it lists none, the list and the outputs are left as they were and 0 is returned.
enum class RowUse { Listed, Passed, Refused };
std::optional<long> FillTransactionListInDateOrder(TransactionRows& list, wxSQLite3ResultSet& rows,
                                                   const DateRowOrder& order, const FillTransactionListArgs& args,
                                                   const TransactionListSettings& settings,
                                                   const std::function<RowUse(const FillRow&)>& use = {});

// The same over several result sets read one after the other, the earlier set's rows first among
// rows that tie: the list is emptied, even for no row, as FillTransactionList does.
std::optional<long> FillTransactionListInDateOrder(TransactionRows& list, std::vector<wxSQLite3ResultSet>& sources,
                                                   const DateRowOrder& order, const FillTransactionListArgs& args,
                                                   const TransactionListSettings& settings);

// The Balance column of every transaction row written again, walking the list from the opening
// balance as the fill does (a valuation row moves nothing): for a list that rows were added to,
// changed in or taken from since it was filled, so that each row shows the balance up to itself.
void RecountRunningBalances(TransactionRows& list, Money openingBalance, bool comma);
