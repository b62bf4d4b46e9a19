// A list's columns widened to what they show, and where a column lies as shown.
#include "view/ListColumnFit.h"

#include <algorithm>
#include <vector>

#include <wx/intl.h>

#include "view/ScreenMetrics.h"

#include "view/TransactionListCtrl.h"
#include "view/column_fit.h"
#include "view/transaction_list_fill.h"

void FitColumnsToTexts(TransactionListCtrl* list)
{
    // Room GTK's list keeps around a cell's text and a heading's.
    constexpr int kMargin = 12;
    const int count = list->GetColumnCount();
    if (count == 0)
        return;
    // The names give way to the figures, Note first.
    const wxString names[] = {_("Note"), _("Third party"), _("Account"), _("Category"), _("Operation")};
    ColumnLayout layout;
    std::vector<size_t> yielding;
    std::vector<int> needed(static_cast<size_t>(count), 0);
    std::vector<int> floors(static_cast<size_t>(count), 0);
    const TransactionRows& rows = list->Rows();
    for (int column = 0; column < count; ++column) {
        wxListItem heading;
        heading.SetMask(wxLIST_MASK_TEXT);
        list->GetColumn(column, heading);
        layout.columns.push_back({heading.GetText(), list->GetColumnWidth(column), ColumnAlignment::Left});
        if (layout.columns.back().width <= 0)
            continue;
        const size_t at = static_cast<size_t>(column);
        floors[at] = list->GetTextExtent(heading.GetText()).x + kMargin;
        needed[at] = floors[at];
        // The fill kept each column's longest texts: no cell is read here.
        for (const wxString& text : LongestCellTexts(rows, column))
            needed[at] = std::max(needed[at], list->GetTextExtent(text).x + kMargin);
    }
    for (const wxString& name : names)
        for (int column = 0; column < count; ++column)
            if (layout.columns[static_cast<size_t>(column)].title == name)
                yielding.push_back(static_cast<size_t>(column));
    // The layouts leave 20 pixels for the vertical scroll bar.
    const int available =
        list->GetClientSize().x - std::max(20, ScreenMetrics::GetMetric(wxSYS_VSCROLL_X, list));
    // A shares list holds the longest figures beside long share and category names: every column
    // starts from what its texts need, so that no room sits unused beside a short text while a
    // name gives way; the names then yield only what the list lacks, and what is left goes to Note.
    const wxString shareName = _("Share name");
    const auto share = std::find_if(layout.columns.begin(), layout.columns.end(),
                                    [&](const ListColumn& column) { return column.title == shareName; });
    if (share != layout.columns.end()) {
        yielding.push_back(static_cast<size_t>(share - layout.columns.begin()));
        for (int column = 0; column < count; ++column)
            if (layout.columns[static_cast<size_t>(column)].width > 0)
                layout.columns[static_cast<size_t>(column)].width = needed[static_cast<size_t>(column)];
    }
    ColumnLayout widened = WidenToTexts(layout, needed, floors, yielding, available);
    if (share != layout.columns.end() && !yielding.empty()) {
        int total = 0;
        for (const ListColumn& column : widened.columns)
            total += column.width;
        if (total < available)
            widened.columns[yielding.front()].width += available - total;
    }
    for (int column = 0; column < count; ++column)
        if (widened.columns[static_cast<size_t>(column)].width != list->GetColumnWidth(column))
            list->SetColumnWidth(column, widened.columns[static_cast<size_t>(column)].width);
}

void WidenListColumnsToTexts(wxListCtrl* list, int widest)
{
    // Room GTK's list keeps around a cell's text and a heading's.
    constexpr int kMargin = 12;
    constexpr size_t kMeasured = 8;
    // The list's own border.
    constexpr int kBorders = 4;
    int total = ScreenMetrics::GetMetric(wxSYS_VSCROLL_X, list) + kBorders;
    for (int column = 0; column < list->GetColumnCount(); ++column) {
        const int width = list->GetColumnWidth(column);
        if (width <= 0)
            continue;
        wxListItem heading;
        heading.SetMask(wxLIST_MASK_TEXT);
        list->GetColumn(column, heading);
        std::vector<wxString> texts{heading.GetText()};
        for (long row = 0; row < list->GetItemCount(); ++row)
            texts.push_back(list->GetItemText(row, column));
        int needed = width;
        for (const wxString& text : LongestTexts(texts, kMeasured))
            if (!text.empty())
                needed = std::max(needed, list->GetTextExtent(text).x + kMargin);
        if (needed != width)
            list->SetColumnWidth(column, needed);
        total += needed;
    }
    const wxSize made = list->GetMinSize();
    const int width = std::min(total, widest);
    if (width > made.x)
        list->SetMinSize(wxSize(width, made.y > 0 ? made.y : list->GetSize().y));
}

ColumnRange ColumnSpan(const wxListCtrl* list, int column)
{
    ColumnRange range;
    for (int i = 0; i < column && i < list->GetColumnCount(); ++i)
        range.left += list->GetColumnWidth(i);
    range.right = range.left + (column < list->GetColumnCount() ? list->GetColumnWidth(column) : 0);
    return range;
}
