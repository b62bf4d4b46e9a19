// Sizing of list boxes to the items they show.
#pragma once

class wxListBox;

#include <climits>

// A list box at least as wide as its longest item in its present font, beside the scroll bar and
// the row margins; never narrower than it was made, nor wider than `widest`: past that GTK's list
// scrolls sideways, so that a longer item can still be read whole.
void FitListBoxToItems(wxListBox* list, int widest = INT_MAX);
