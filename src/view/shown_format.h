// How an amount or a date reads to a person: the decimal mark and the date order chosen in the
// preferences. Every window and message takes its texts from here; files keep their own formats.
#pragma once

#include <wx/string.h>

#include "store/money.h"
#include "store/row_day.h"

class BookPreferences;

struct ShownFormat {
    bool comma = true;  // ',' before the cents, else '.'
    int dateOrder = 1;  // 0 "YYYY-MM-DD", 1 "DD-MM-YYYY", 2 "MM-DD-YYYY"

    static ShownFormat Of(const BookPreferences& preferences);

    // "12,50" or "12.50", zero as "0,00".
    wxString Amount(Money amount) const;
    // The same, zero as the empty text (the cells of lists and reports).
    wxString AmountOrBlank(Money amount) const;
    // A row's day in the chosen order; an old row's kept text rearranged as the lists show it.
    wxString Date(const RowDay& day) const;
};
