// Sizing of tree controls to the items they hold.
#pragma once

#include <climits>

class wxTreeCtrl;

// A tree at least as wide as its longest item in its present font, its indent and image counted;
// never narrower than it was made, nor wider than `widest`: past that the tree scrolls sideways.
// Items of closed branches count too, so that opening a branch needs no more room.
void FitTreeToItems(wxTreeCtrl* tree, int widest = INT_MAX);
