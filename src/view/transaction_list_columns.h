// The four column layouts of the transaction lists: titles, weights scaled to the client width.
#pragma once

#include <optional>
#include <vector>

#include <wx/string.h>

enum class ColumnAlignment { Left, Right, Centre };

// What a column shows, for the columns a click or a command looks for: their places differ from
// one layout to another (the stocks list holds its Rec right of Category).
enum class ColumnRole { Other, TransactionDate, ThirdParty, Mark, Category, Note };

struct ListColumn {
    wxString title;
    int width = 0;
    ColumnAlignment alignment = ColumnAlignment::Left;
    ColumnRole role = ColumnRole::Other;
};

// Left and right pixel x of a column, from the left edge of the list's client area.
struct ColumnRange {
    int left = 0;
    int right = 0;
    bool operator==(const ColumnRange&) const = default;
};

// A layout's columns in order, each with what it shows.
struct ColumnLayout {
    std::vector<ListColumn> columns;
    bool compositeRows = false; // its rows may be composites' summaries (the Note right of Category)
};

// Twelve columns; Accounting date, Account and Balance keep their place with width 0 when hidden.
// The weighted columns share 80 % of the width, Note takes the rest but 20 pixels.
ColumnLayout TransactionListColumns(int clientWidth, bool showAccount, bool showAccountingDate, bool showBalance);

// The consolidated account's twelve columns: no Balance, and a 30-pixel "Carte" column last.
ColumnLayout CardTransactionListColumns(int clientWidth);

// All columns share 98 % of the width.
ColumnLayout SharesListColumns(int clientWidth, bool showAccount);
ColumnLayout ShareValueListColumns(int clientWidth);

// The index of the column of that role, -1 when the layout has none.
int ColumnOfRole(const std::vector<ColumnRole>& roles, ColumnRole role);

// Where a shown list takes its clicks, from its columns' roles and their widths as shown now.
// A zone is absent where the list has no column for it; the composite zone (right of Category)
// only where rows may be composites.
struct ListClickZones {
    std::optional<ColumnRange> date;
    std::optional<ColumnRange> thirdParty;
    std::optional<ColumnRange> mark;
    std::optional<ColumnRange> category;
    std::optional<int> compositeFrom;
};
ListClickZones ClickZonesOf(const std::vector<ColumnRole>& roles, const std::vector<int>& widths,
                            bool compositeRows);
ListClickZones ClickZonesOf(const ColumnLayout& layout);
