// A list's columns widened to what they show, and a transaction list's click ranges read back.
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

// The click ranges of a transaction list's date, category, mark and third-party columns, read
// from its columns as shown (they widen to long texts after a fill). A list of another layout
// leaves them as they are.
void StoreClickRanges(const wxListCtrl* list, int* dateLeft, int* dateRight, int* categoryLeft, int* categoryRight,
                      int* markLeft, int* markRight, int* thirdPartyLeft, int* thirdPartyRight);
