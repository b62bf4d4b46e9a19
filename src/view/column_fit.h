// Columns of a transaction list widened to the texts they show.
#pragma once

#include <vector>

#include <wx/string.h>

#include "view/transaction_list_columns.h"

class TransactionRows;

// The columns widened to the room their texts need (needed[i], 0 when unknown), the room taken
// from the column `give` (Note), which keeps at least what its own texts need; hidden columns
// (width 0) stay hidden and the click ranges follow their columns.
ColumnLayout WidenToTexts(const ColumnLayout& layout, const std::vector<int>& needed, size_t give);

// Of a column's texts, the few longest by character count: the only ones worth measuring in a
// proportional font when a list holds many rows.
std::vector<wxString> LongestTexts(const std::vector<wxString>& texts, size_t count);

// Of one column's cells, the few longest by character count.
std::vector<wxString> LongestCellTexts(const TransactionRows& rows, int column, size_t count);
