// The list-of-transactions window's logic: which mode a record selects, its header, the statement
// of each mode with its values bound, the column sort kept as data, and the fills of the row model.
#pragma once

#include <cstdint>
#include <optional>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "view/bound_query.h"
#include "view/transaction_list_fill.h"
#include "view/transaction_rows.h"
#include "store/civil_dates.h"
#include "store/money.h"

class wxSQLite3Database;
class wxSQLite3ResultSet;
class wxSQLite3Statement;

// Prepares the statement and binds every value. A database error propagates.
wxSQLite3Statement PrepareBound(wxSQLite3Database& base, const BoundQuery& query);
// Runs the statement with its values bound; the rows keep the statement alive. A database error
// propagates.
wxSQLite3ResultSet QueryBound(wxSQLite3Database& base, const BoundQuery& query);

// What the window's record says, without its window types.
struct TransactionListRequest {
    wxString title;
    wxString headerTemplate;
    std::optional<CivilDate> startDate; // a card check's window, shown in the header as stored
    std::optional<CivilDate> endDate;
    wxString accountName;
    wxString thirdParty;
    wxString categoryClause;
    wxString categoryLabel;
    wxString debitCreditClause;
    wxString periodLabel;
    wxString shareDetail;
    wxString share;
    wxString statementMark;
    wxString listMode;
    wxString groupKind;
    wxArrayString accounts;   // a first entry "__AllAccounts__" means every account
    BoundQuery query;         // account-details mode
    BoundQuery queryTemplate; // template mode
};

enum class ListFillMode { Securities, Statement, TransactionList, AccountDetails, Nothing };
enum class TransactionListKind { CardCheck, Pending, Template };

// The first test that holds picks the mode.
ListFillMode ChooseListFillMode(const TransactionListRequest& request);
TransactionListKind ChooseTransactionListKind(const TransactionListRequest& request);

// The header line above the list; none when the record sets none. cardCheckTitle: the window's
// title becomes the record's title.
struct ListHeader {
    std::optional<wxString> text;
    bool cardCheckTitle = false;
};
ListHeader ExpandListHeader(const TransactionListRequest& request);

// The card transactions (debits and credits) of an account dated in a window, oldest first: the
// main window's card-usage query turned into a list of rows, its values bound.
// Over several bases (bases > 1) the rows of each base attached as b0, b1, ... (see
// FillListFromBases), oldest first across them. A day not known matches no row.
BoundQuery CardCheckQuery(const wxString& account, const std::optional<CivilDate>& startDate,
                          const std::optional<CivilDate>& endDate, size_t bases = 1);
// The pending transactions, by Tier then date after a click on column 3, else by date then Tier.
BoundQuery PendingListQuery(int clickedColumn);
BoundQuery StatementQuery(const wxString& mark);
// "Bank Statement for " + the mark without its first two characters.
wxString StatementTitle(const wxString& mark);
// The share's rows, limited to the accounts unless the first one is "__AllAccounts__".
BoundQuery ShareRowsQuery(const wxString& share, const wxArrayString& accounts);

// The ORDER BY clause of a list column; empty for the columns that sort nothing. groupRows: the
// rows are a composite's lines, sorted on their card number.
wxString ListSortClause(int column, bool groupRows);
// Every term of an ORDER BY clause reversed: "A ASC, B" becomes "A DESC, B DESC".
wxString ReversedSortClause(const wxString& clause);
// The query's text before its first ORDER BY (all of it when it has none).
wxString WithoutOrderBy(const wxString& sql);

// The sort of the list: the last column clicked and the clause in force.
struct ListSortState {
    int lastColumn = -1;
    wxString clause;
};
// A click on a column: the same column reverses the clause in force (the query's own order when
// the list was never sorted), another takes that column's clause. Returns the query to run, none
// when the click changes nothing.
std::optional<BoundQuery> SortListQuery(ListSortState& state, int column, bool groupRows, const BoundQuery& current);

// The fill's parameters that every mode of the window uses.
FillTransactionListArgs ListWindowFillArgs();

// Runs the query and fills the rows (with each composite transaction's lines when compositeLines);
// returns what FillTransactionList returns. A database error propagates, the rows keep what was
// written.
long FillListFromQuery(wxSQLite3Database& base, const BoundQuery& query, TransactionRows& rows,
                       const TransactionListSettings& settings, bool compositeLines = false);

// The same over several bases: a connection of its own holds them, read-only, as b0, b1, ... in
// the order given, so that one query lists rows of several exercises; no file is created. A
// database error (a base missing or unreadable among them) propagates.
long FillListFromBases(const wxArrayString& baseFiles, const BoundQuery& query, TransactionRows& rows,
                       const TransactionListSettings& settings, bool compositeLines = false);

// Account details: after the fill, the opening balance on line fillResult and a "Balance: " line
// below it (opening balance less the listed debits plus the listed credits), in blue.
inline constexpr RowColour kListTotalsTextColour{0, 0, 255};
void AddAccountDetailsBalance(TransactionRows& rows, long fillResult, Money openingBalance, bool comma);

// The share's rows of every exercise base, each opened read-only on a handle of its own, in list
// order, then a totals row in blue. A missing file is skipped; a database error propagates.
struct ShareRowsRequest {
    wxString share;
    wxArrayString accounts;
    wxArrayString baseFiles;
    wxString baseWord;
    int dateOrder = 0;
    bool comma = true; // the amounts' decimal mark
    RowColour evenRowColour{220, 255, 220}; // odd indexes
    RowColour oddRowColour{140, 240, 140};  // even indexes
};
// Columns of the securities layout with the Account column.
enum ShareColumn {
    kShareDateColumn = 1,
    kShareAccountColumn = 2,
    kShareNameColumn = 3,
    kShareQuantityColumn = 4,
    kShareQuoteColumn = 5,
    kShareOperationColumn = 6,
    kShareCostColumn = 7,
    kShareFeesColumn = 8,
    kShareCategoryColumn = 9,
    kShareMarkColumn = 10,
    kShareDividendsColumn = 11,
    kShareNoteColumn = 12,
};
// Returns the index of the totals row.
long FillShareRows(TransactionRows& rows, const ShareRowsRequest& request);
