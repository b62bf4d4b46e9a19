// Sizing of list boxes to the items they show.
#pragma once

class wxListBox;

// A list box at least as wide as its longest item in its present font, beside the scroll bar and
// the row margins; never narrower than it was made.
void FitListBoxToItems(wxListBox* list);
