// Widths of a transaction list's columns widened to their texts, the room taken from one column.
#include "view/column_fit.h"

#include <algorithm>

#include "view/transaction_rows.h"

namespace {

std::optional<ColumnRange> Moved(const std::optional<ColumnRange>& range, const std::vector<int>& lefts,
                                 const ColumnLayout& before, const ColumnLayout& after,
                                 const std::vector<int>& newLefts)
{
    if (!range)
        return range;
    for (size_t i = 0; i < before.columns.size(); ++i)
        if (before.columns[i].width > 0 && lefts[i] == range->left &&
            lefts[i] + before.columns[i].width == range->right)
            return ColumnRange{newLefts[i], newLefts[i] + after.columns[i].width};
    return range;
}

std::vector<int> Lefts(const ColumnLayout& layout)
{
    std::vector<int> lefts;
    int left = 0;
    for (const ListColumn& c : layout.columns) {
        lefts.push_back(left);
        left += c.width;
    }
    return lefts;
}

} // namespace

ColumnLayout WidenToTexts(const ColumnLayout& layout, const std::vector<int>& needed, size_t give)
{
    ColumnLayout widened = layout;
    int added = 0;
    for (size_t i = 0; i < widened.columns.size() && i < needed.size(); ++i) {
        ListColumn& column = widened.columns[i];
        if (i == give || column.width <= 0 || needed[i] <= column.width)
            continue;
        added += needed[i] - column.width;
        column.width = needed[i];
    }
    if (give < widened.columns.size() && widened.columns[give].width > 0) {
        const int own = give < needed.size() ? needed[give] : 0;
        widened.columns[give].width = std::max(widened.columns[give].width - added, own);
    }
    const std::vector<int> lefts = Lefts(layout);
    const std::vector<int> newLefts = Lefts(widened);
    widened.dateRange = Moved(layout.dateRange, lefts, layout, widened, newLefts);
    widened.categoryRange = Moved(layout.categoryRange, lefts, layout, widened, newLefts);
    widened.markRange = Moved(layout.markRange, lefts, layout, widened, newLefts);
    widened.thirdPartyRange = Moved(layout.thirdPartyRange, lefts, layout, widened, newLefts);
    return widened;
}

std::vector<wxString> LongestTexts(const std::vector<wxString>& texts, size_t count)
{
    std::vector<wxString> longest(texts);
    const auto byLength = [](const wxString& a, const wxString& b) { return a.length() > b.length(); };
    if (longest.size() > count) {
        std::nth_element(longest.begin(), longest.begin() + static_cast<long>(count), longest.end(), byLength);
        longest.resize(count);
    }
    return longest;
}

std::vector<wxString> LongestCellTexts(const TransactionRows& rows, int column, size_t count)
{
    std::vector<wxString> texts;
    for (long row = 0; row < rows.GetItemCount(); ++row)
        texts.push_back(rows.GetItemText(row, column));
    return LongestTexts(texts, count);
}
