// The pending list's rule for what a series is, shared by every path that acts on "the copies
// of a series": the pending list's deletes and amount changes, and the entry's "Apply to pending
// transactions". Repetition writes a series' copies a whole number of months apart on one day of
// the month (clamped to a shorter month's end); a copy's amount may have been changed alone since.
#pragma once

#include <cstddef>
#include <vector>

#include "store/money.h"
#include "store/row_day.h"

// A row alike to the one an action starts from (same account, instrument, third party, category
// and direction), at any date and amount.
struct SeriesCandidate {
    RowDay date; // DateOperation
    Money amount;
};

// Of the rows alike, in date order, the indexes of those in the series of the row at `own`, dated
// on or after it, in date order (own included). A series keeps its day of the month: a row alike
// on another day is another series, whatever its amount. Its copies are those of its amount, and a
// row whose amount no other row alike holds and that stands where the series puts a copy.
std::vector<size_t> SeriesFrom(const std::vector<SeriesCandidate>& alike, size_t own);
