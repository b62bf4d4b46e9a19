// Width arithmetic of the transaction list layouts; the widths never depend on the rows.
#include "view/transaction_list_columns.h"

#include <wx/translation.h>

namespace {

// A weight of 0 gives a column of no width that still holds its place in the numbering.
struct WeightedColumn {
    wxString title;
    int weight;
    ColumnAlignment alignment;
    ColumnRole role = ColumnRole::Other;
};

// The weighted columns share the given percentage of the width, in single precision as the
// layouts have always been computed, each width truncated towards zero.
ColumnLayout Weighted(const std::vector<WeightedColumn>& columns, int clientWidth, int percent)
{
    // The total must be above zero, as it divides below; each layout here has columns of fixed
    // positive weight.
    int weights = 0;
    for (const WeightedColumn& c : columns)
        weights += c.weight;
    // Pixels per unit of weight; the 100 turns percent into a fraction. For 1000 pixels, 80
    // percent and weights totalling 125: 80000 / 12500 = 6.4, so a weight of 20 gives 128 pixels.
    const float unit = static_cast<float>(clientWidth * percent) / static_cast<float>(weights * 100);
    ColumnLayout layout;
    for (const WeightedColumn& c : columns) {
        const int width = static_cast<int>(static_cast<float>(c.weight) * unit);
        layout.columns.push_back({c.title, width, c.alignment, c.role});
    }
    return layout;
}

int SumOfWidths(const ColumnLayout& layout)
{
    int sum = 0;
    for (const ListColumn& c : layout.columns)
        sum += c.width;
    return sum;
}

// Note takes what the weighted columns leave, less 20 pixels for the scroll bar.
void AppendNote(ColumnLayout& layout, int clientWidth)
{
    // Measured from the real widths and not from the percentage, so the pixels lost to truncation
    // go to Note. With 800 of 1000 pixels taken, Note gets 180.
    const int width = clientWidth - SumOfWidths(layout) - 20;
    layout.columns.push_back({_("Note"), width, ColumnAlignment::Left, ColumnRole::Note});
}

constexpr ColumnAlignment kLeft = ColumnAlignment::Left;
constexpr ColumnAlignment kRight = ColumnAlignment::Right;
constexpr ColumnAlignment kCentre = ColumnAlignment::Centre;

} // namespace

ColumnLayout TransactionListColumns(int clientWidth, bool showAccount, bool showAccountingDate, bool showBalance)
{
    // Hidden columns get weight 0 instead of being left out, so Category stays at index 10 and
    // Note at 11 whatever the flags. Their share passes to the others: the weights total 153 with
    // all three shown and 113 with none.
    const std::vector<WeightedColumn> columns = {
        {"Ordinal", 0, kLeft},
        {_("Transaction date"), 15, kLeft, ColumnRole::TransactionDate},
        {_("Accounting date"), showAccountingDate ? 15 : 0, kLeft},
        {_("Account"), showAccount ? 15 : 0, kLeft},
        {_("Operation"), 15, kLeft},
        {_("Third party"), 20, kLeft, ColumnRole::ThirdParty},
        {_("Debit"), 15, kRight},
        {_("Credit"), 15, kRight},
        {_("Balance"), showBalance ? 10 : 0, kRight},
        {_("Rec"), 8, kCentre, ColumnRole::Mark},
        {_("Category"), 25, kLeft, ColumnRole::Category},
    };
    ColumnLayout layout = Weighted(columns, clientWidth, 80);
    // Must follow Weighted, whose widths it subtracts.
    AppendNote(layout, clientWidth);
    layout.compositeRows = true;
    return layout;
}

// The same columns in the same order as TransactionListColumns up to Note at index 11, with Card
// added after them at 12.
ColumnLayout CardTransactionListColumns(int clientWidth)
{
    const std::vector<WeightedColumn> columns = {
        {"Ordinal", 0, kLeft},
        {_("Transaction date"), 15, kLeft, ColumnRole::TransactionDate},
        {_("Accounting date"), 0, kLeft},
        {_("Account"), 15, kLeft},
        {_("Operation"), 15, kLeft},
        {_("Third party"), 20, kLeft, ColumnRole::ThirdParty},
        {_("Debit"), 15, kRight},
        {_("Credit"), 15, kRight},
        // Kept at width 0 so that every column has the number the shared fill writes to.
        {_("Balance"), 0, kRight},
        {_("Rec"), 5, kCentre, ColumnRole::Mark},
        {_("Category"), 25, kLeft, ColumnRole::Category},
    };
    ColumnLayout layout = Weighted(columns, clientWidth, 80);
    AppendNote(layout, clientWidth);
    // Added after Note so that the indexes before it do not move; its 30 pixels are fixed, not
    // weighted.
    layout.columns.push_back({_("Card"), 30, kLeft});
    layout.compositeRows = true;
    return layout;
}

ColumnLayout SharesListColumns(int clientWidth, bool showAccount)
{
    // Unlike the transaction layouts, Account is left out altogether when not shown, so each later
    // column moves by one: Rec is at 9 without it and at 10 with it. Code that needs a column here
    // should find it by role.
    std::vector<WeightedColumn> columns = {
        {"Ordinal", 0, kRight},
        {_("Transaction date"), 15, kLeft, ColumnRole::TransactionDate},
    };
    if (showAccount)
        columns.push_back({_("Account"), 15, kLeft});
    columns.insert(columns.end(), {
                                      {_("Share name"), 25, kLeft},
                                      {_("Quantity"), 8, kCentre},
                                      {_("Quote"), 8, kRight},
                                      {_("Operation"), 18, kLeft},
                                      {_("Shares cost"), 10, kRight},
                                      {_("Fees"), 9, kRight},
                                      {_("Category"), 18, kLeft, ColumnRole::Category},
                                      {_("Rec"), 4, kCentre, ColumnRole::Mark},
                                      {_("Dividends"), 10, kRight},
                                      {"Note", 20, kLeft, ColumnRole::Note},
                                  });
    // Note is weighted here like the rest, so AppendNote is not called. At 1000 pixels with
    // Account, the weights total 160 and a unit is 98000 / 16000 = 6.125: Share name, weight 25,
    // gets 153.
    return Weighted(columns, clientWidth, 98);
}

// No column has a role, so ClickZonesOf finds no date, third party, mark or category zone in this
// layout.
ColumnLayout ShareValueListColumns(int clientWidth)
{
    const std::vector<WeightedColumn> columns = {
        {_("Share name"), 15, kLeft},
        {_("Quantity"), 8, kCentre},
        {_("Quote"), 8, kRight},
        {_("Value"), 12, kRight},
    };
    return Weighted(columns, clientWidth, 98);
}

// The first match wins. Asking for Other gives the first column without a role of its own, so it
// identifies nothing.
int ColumnOfRole(const std::vector<ColumnRole>& roles, ColumnRole role)
{
    for (size_t column = 0; column < roles.size(); ++column)
        if (roles[column] == role)
            return static_cast<int>(column);
    return -1;
}

// Roles and widths are parallel, both indexed by column. Widths come separately from the layout,
// so a caller can pass ones that differ from those computed above.
ListClickZones ClickZonesOf(const std::vector<ColumnRole>& roles, const std::vector<int>& widths,
                            bool compositeRows)
{
    ListClickZones zones;
    const auto span = [&](ColumnRole role) -> std::optional<ColumnRange> {
        const int column = ColumnOfRole(roles, role);
        // A missing role, or a width list shorter than the roles, gives no zone instead of a read
        // past the end.
        if (column < 0 || static_cast<size_t>(column) >= widths.size())
            return std::nullopt;
        // The left edge is the sum of the widths before the column, zero-width ones included. In
        // the card layout at 1000 pixels, Third party follows 0, 96, 0, 96 and 96, so it spans 288
        // to 416.
        ColumnRange range;
        for (int i = 0; i < column; ++i)
            range.left += widths[static_cast<size_t>(i)];
        range.right = range.left + widths[static_cast<size_t>(column)];
        return range;
    };
    zones.date = span(ColumnRole::TransactionDate);
    zones.thirdParty = span(ColumnRole::ThirdParty);
    zones.mark = span(ColumnRole::Mark);
    zones.category = span(ColumnRole::Category);
    // The composite zone starts where Category ends, at 800 in that same layout, and so covers
    // Note and Card. Without a Category zone it is not set.
    if (compositeRows && zones.category)
        zones.compositeFrom = zones.category->right;
    return zones;
}

ListClickZones ClickZonesOf(const ColumnLayout& layout)
{
    std::vector<ColumnRole> roles;
    std::vector<int> widths;
    // Both lists grow in the same pass, which keeps each width at the index of its role.
    for (const ListColumn& column : layout.columns) {
        roles.push_back(column.role);
        widths.push_back(column.width);
    }
    return ClickZonesOf(roles, widths, layout.compositeRows);
}
