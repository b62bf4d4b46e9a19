// Columns of a transaction list widened to the texts they show.
#pragma once

#include <vector>

#include <wx/string.h>

#include "view/transaction_list_columns.h"

class TransactionRows;

// The columns widened to the room their texts need (needed[i], 0 when unknown). When they then
// overrun `available` pixels, the yielding columns (the names) narrow, each down to floors[i]: the
// first of `yielding` first, then the widest of the others, so that a figure is never cut and a
// long name gives way. Only past that does the list scroll sideways. Hidden columns (width 0) stay
// hidden and the click ranges follow their columns.
ColumnLayout WidenToTexts(const ColumnLayout& layout, const std::vector<int>& needed, const std::vector<int>& floors,
                          const std::vector<size_t>& yielding, int available);

// Of a column's texts, the few longest by character count: the only ones worth measuring in a
// proportional font when a list holds many rows.
std::vector<wxString> LongestTexts(const std::vector<wxString>& texts, size_t count);

// Of one column's cells, the few longest by character count, as the rows kept them while filled.
std::vector<wxString> LongestCellTexts(const TransactionRows& rows, int column);
