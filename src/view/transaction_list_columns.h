// The four column layouts of the transaction lists: titles, weights scaled to the client width.
#pragma once

#include <optional>
#include <vector>

#include <wx/string.h>

enum class ColumnAlignment { Left, Right, Centre };

struct ListColumn {
    wxString title;
    int width = 0;
    ColumnAlignment alignment = ColumnAlignment::Left;
};

// Left and right pixel x of a column, from the left edge of the list's client area.
struct ColumnRange {
    int left = 0;
    int right = 0;
    bool operator==(const ColumnRange&) const = default;
};

// A layout's columns in order, and where the four columns the main window's clicks look at lie
// (set only by the transaction and consolidated layouts).
struct ColumnLayout {
    std::vector<ListColumn> columns;
    std::optional<ColumnRange> dateRange;
    std::optional<ColumnRange> categoryRange;
    std::optional<ColumnRange> markRange;
    std::optional<ColumnRange> thirdPartyRange;
};

// Twelve columns; Accounting date, Account and Balance keep their place with width 0 when hidden.
// The weighted columns share 80 % of the width, Note takes the rest but 20 pixels.
ColumnLayout TransactionListColumns(int clientWidth, bool showAccount, bool showAccountingDate, bool showBalance);

// The consolidated account's twelve columns: no Balance, and a 30-pixel "Carte" column last.
ColumnLayout CardTransactionListColumns(int clientWidth);

// All columns share 98 % of the width.
ColumnLayout SharesListColumns(int clientWidth, bool showAccount);
ColumnLayout ShareValueListColumns(int clientWidth);
