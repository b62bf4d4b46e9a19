// Widths of a transaction list's columns widened to their texts, the room taken from one column.
#include "view/column_fit.h"

#include <algorithm>

#include "view/transaction_rows.h"

// Both fitting steps work on a copy of the layout: visible columns first grow to their needed
// widths, then the excess over the available width is taken back from the yielding columns, and
// what they cannot give stays as overrun. The longest-text functions narrow a column's cells to a
// few candidates, one from a plain list, the other from what the rows already hold.
ColumnLayout WidenToTexts(const ColumnLayout& layout, const std::vector<int>& needed, const std::vector<int>& floors,
                          const std::vector<size_t>& yielding, int available)
{
    ColumnLayout widened = layout;
    const size_t count = widened.columns.size();
    const auto at = [](const std::vector<int>& values, size_t i) { return i < values.size() ? values[i] : 0; };
    int total = 0;
    for (size_t i = 0; i < count; ++i) {
        ListColumn& column = widened.columns[i];
        if (column.width > 0)
            column.width = std::max(column.width, at(needed, i));
        total += column.width;
    }
    int excess = total - available;
    const auto room = [&](size_t i) {
        return i < count && widened.columns[i].width > 0 ? std::max(0, widened.columns[i].width - at(floors, i)) : 0;
    };
    if (excess > 0 && !yielding.empty()) {
        // If the list overruns by 130 and the first yielding column is 200 wide with a floor of
        // 120, it gives 80 and 50 remain for the others.
        const int cut = std::min(excess, room(yielding[0]));
        widened.columns[yielding[0]].width -= cut;
        excess -= cut;
    }
    // The others a pixel at a time from the widest, so that long names end up sharing the room.
    while (excess > 0) {
        size_t widest = count;
        for (size_t k = 1; k < yielding.size(); ++k)
            if (room(yielding[k]) > 0 &&
                (widest == count || widened.columns[yielding[k]].width > widened.columns[widest].width))
                widest = yielding[k];
        // No other column is above its floor: the excess left over stays, and without this break
        // the loop would not end.
        if (widest == count)
            break;
        --widened.columns[widest].width;
        --excess;
    }
    return widened;
}

std::vector<wxString> LongestTexts(const std::vector<wxString>& texts, size_t count)
{
    std::vector<wxString> longest(texts);
    const auto byLength = [](const wxString& a, const wxString& b) { return a.length() > b.length(); };
    if (longest.size() > count) {
        // The longest texts land in the first count places in no particular order, which spares a
        // full sort.
        std::nth_element(longest.begin(), longest.begin() + static_cast<long>(count), longest.end(), byLength);
        longest.resize(count);
    }
    return longest;
}

std::vector<wxString> LongestCellTexts(const TransactionRows& rows, int column)
{
    return rows.LongestTexts(column);
}
