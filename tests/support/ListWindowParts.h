// The list-of-transactions window read as a person reads it: its header line and the cells of its
// list, both found by their identifiers, never through the window's members.
#pragma once

#include <vector>

#include <wx/stattext.h>

#include "actions/DetailDesOperations.h"
#include "support/DialogParts.h"
#include "view/TransactionListCtrl.h"

inline TransactionListCtrl* ListOf(DetailDesOperations& window)
{
    return DialogPart<TransactionListCtrl>(&window, DetailDesOperations::ID_LIST);
}

// The line above the list.
inline wxString HeaderOf(DetailDesOperations& window)
{
    const auto* header = DialogPart<wxStaticText>(&window, DetailDesOperations::ID_HEADER);
    return header != nullptr ? header->GetLabel() : wxString();
}

// What the column shows, top to bottom: the transactions' rows, or every row with the totals.
inline std::vector<wxString> ColumnCells(const TransactionListCtrl& list, int column, bool transactionsOnly = true)
{
    std::vector<wxString> cells;
    const TransactionRows& rows = list.Rows();
    for (long row = 0; row < rows.GetItemCount(); ++row)
        if (!transactionsOnly || rows.GetItemKind(row) == RowKind::Transaction)
            cells.push_back(rows.GetItemText(row, column));
    return cells;
}

// Where the column begins as the list shows it, from the left edge of its rows.
inline int ColumnLeft(const wxListCtrl& list, int column)
{
    int left = 0;
    for (int before = 0; before < column; ++before)
        left += list.GetColumnWidth(before);
    return left;
}

// The first row whose cell in that column shows the text; -1 when none does.
inline long RowShowing(const TransactionListCtrl& list, int column, const wxString& text)
{
    for (long row = 0; row < list.GetItemCount(); ++row)
        if (list.GetItemText(row, column) == text)
            return row;
    return -1;
}
