// A list's columns widened to what they show, and where a column lies as shown.
#pragma once

#include <wx/listctrl.h>

#include "view/transaction_list_columns.h"

class TransactionListCtrl;

// Widens the columns whose heading or texts (the longest few of each) need more room than the
// layout gave, taking it from Note; the list scrolls sideways only when that is not enough.
void FitColumnsToTexts(TransactionListCtrl* list);

// A report list's columns (never narrower than set) widened to their headings and texts, and the
// list as wide as its columns, at most `widest` pixels: past that it scrolls sideways.
void WidenListColumnsToTexts(wxListCtrl* list, int widest);

// Where a column lies as shown, from the left edge of the list's client area.
ColumnRange ColumnSpan(const wxListCtrl* list, int column);
