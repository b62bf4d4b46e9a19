// The main list and the stocks list of the account view: their queries, their rows filled with the
// cut-off step finished by the same read, and the legend under them.
#pragma once

#include <cstdint>
#include <optional>

#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include "store/display_cutoff.h"
#include "store/display_cutoff_date.h"
#include "store/money.h"
#include "store/most_used_tiers.h"
#include "store/term_translation.h"
#include "view/transaction_list_fill.h"
#include "view/transaction_rows.h"

// The main list's query: the summary and plain rows of the accounts dated up to the cut-off, in
// the order of the tail (" DateOperation ASC, ..."), or as the base keeps them for an empty
// tail. The tail is pasted and must hold only column
// names, blanks and commas (std::invalid_argument otherwise); every value is bound.
wxString ListQueryText(size_t accountCount, const wxString& orderBy);
// The ORDER BY tail as given when it holds only names, blanks and commas; throws
// std::invalid_argument otherwise (it is pasted into the SQL text).
const wxString& CheckedOrderBy(const wxString& orderBy);
wxSQLite3ResultSet QueryTransactionList(wxSQLite3Database& base, const DisplayedAccounts& accounts,
                                        const DisplayCutoff& cutoff, const wxString& orderBy);

// The first word of an ORDER BY tail: the column the list is sorted by.
wxString SortColumnOf(const wxString& orderBy);

// The two texts of the legend under the list.
struct ListLegend {
    wxString balanceLegend; // "(*) Debits - Credits not yet reconciled ... (year start balance: 12,34)" and a line end
    wxString listHelp;
    wxString Label() const { return balanceLegend + listHelp; }
};
// The opening balance written as every amount of the window is, with the preference's mark.
ListLegend ListLegendFor(Money openingBalance, bool comma);
// A securities list: its help alone, as it has no running balance.
ListLegend StocksListLegend();

struct ListLoadRequest {
    DisplayedAccounts accounts;
    Money openingBalance;
    bool showTotalsToDate = false;
    wxString orderBy;
    DisplayCutoff cutoff;
    // For one account after PrepareDisplayCutoff: the rest of the step, done with the list's read.
    CutoffStepRest* cutoffStep = nullptr;
    // A tally of the third parties taken by that read, when it passes every row.
    MovementsTally* tally = nullptr;
};
// The main list's fill arguments for a request: the caller's output pointers, the rest set here.
FillTransactionListArgs MainListFillArgs(const ListLoadRequest& request, FillTransactionListArgs outputs);

// Runs the list query and fills the rows. Returns empty when the query finds no row (the list is
// left as it was), otherwise the fill's result (the frame's last row).
std::optional<long> LoadTransactionRows(TransactionRows& list, wxSQLite3Database& base,
                                        const ListLoadRequest& request, const FillTransactionListArgs& outputs,
                                        const TransactionListSettings& settings);

// The securities rows of a stocks account, one list row each, with the Ordinal in column 0.
// unsignedQuantity shows a Sell's count without its "-", as the account view does.
void FillStocksRows(TransactionRows& list, wxSQLite3Database& base, const wxString& account,
                    const wxString& orderBy, int dateOrder, bool comma, const TermTranslator& translator = {},
                    bool unsignedQuantity = false);

// Fills the list with every securities row of the account in the annual base, by share then date,
// with quantities shown without sign. Returns the number of rows whose mark is exactly "r".
int FillStocksAccountRows(TransactionRows& list, wxSQLite3Database& annualBase, const wxString& account,
                          int dateOrder, bool comma);

inline constexpr RowColour kStocksEvenColour{140, 240, 140};
inline constexpr RowColour kStocksOddColour{220, 255, 220};
