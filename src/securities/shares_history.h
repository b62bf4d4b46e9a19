// The rows of the shares history over every exercise base, with the running average purchase price.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>
#include <deque>
#include <optional>

#include "store/row_day.h"
#include "store/money.h"

// Every stocks account of the exercise bases among files (in list order, accounts in table order),
// each once where first found, after firstEntry. Bases are opened read-only, never created.
// On a base that cannot be read, failedFile names it and the list holds firstEntry only.
wxArrayString StockAccountChoices(const wxArrayString& files, const wxString& baseWord, const wxString& firstEntry,
                                  wxString& failedFile);

// One row of MouvementsTitres as read: its day, texts as stored (NULL gives empty), amounts none for NULL.
struct SharesHistoryRow {
    RowDay date;
    wxString share;
    wxString quantity;
    wxString quote;
    wxString operation;  // stored term
    std::optional<Money> cost;
    std::optional<Money> fees;
    wxString category;
    wxString mark;
    std::optional<Money> dividends; // none too in a base older than its column
    wxString note;
    double averagePrice = 0.0; // currency units; 0 when the row shows none
};

enum SharesHistoryColumn {
    kHistoryDateColumn = 1,
    kHistoryShareColumn,
    kHistoryQuantityColumn,
    kHistoryQuoteColumn,
    kHistoryOperationColumn,
    kHistoryCostColumn,
    kHistoryFeesColumn,
    kHistoryCategoryColumn,
    kHistoryMarkColumn,
    kHistoryDividendsColumn,
    kHistoryNoteColumn,
    kHistoryAverageColumn,
    kHistoryColumnCount
};

struct SharesHistory {
    // A row's texts are wxStrings, which copy when a vector grows: a deque never moves its rows.
    std::deque<SharesHistoryRow> rows;
    wxString failedFile; // a base that could not be read; rows is then empty
    bool commaSeparator = false; // the decimal mark of the amounts, the average price and the quote
    int dateOrder = 1;           // the order of the dates

    // What a cell shows: dates and amounts as the preferences say, the operation and category
    // translated.
    wxString CellText(size_t row, int column) const;
    // The first row and every other one after it take the colour.
    static bool IsColouredRow(size_t row) { return row % 2 == 0; }
};

// Reads the rows of account (every account when allAccounts) from the exercise bases among files,
// in ascending file order, and works out the running average per share of shareNames: a Buy or a
// No-cost shares addition gives (held x average + cost + fees) / (held + quantity); sales and
// other rows change nothing. A purchase of a share not in the list, or one after which the running
// quantity is 0, shows no average and changes nothing.
SharesHistory LoadSharesHistory(const wxArrayString& files, const wxString& baseWord, const wxString& account,
                                bool allAccounts, const wxArrayString& shareNames);

// The average's text when above 0, else empty: six decimals, with ',' or '.' as the preference says.
wxString AveragePriceText(double average, bool comma);
