// Sizing of grids to the texts they show, and their place in the keyboard's path.
#pragma once

class wxGrid;

// Widens each shown column to its label and its longest cells in their own fonts; a column is
// never made narrower than it was set.
void WidenGridColumnsToTexts(wxGrid* grid);

// The grid as wide as its row labels, columns and a vertical scroll bar, at most `widest` pixels:
// past that it scrolls sideways, so that each text can still be read whole.
void FitGridWidthToColumns(wxGrid* grid, int widest);

// Each column label of several words goes on two lines, broken at the blank nearest its middle, and
// the labels' row takes two lines: a grid too wide for the screen then narrows to its cells' texts.
// False when no label has a blank to break at.
bool FoldGridColumnLabels(wxGrid* grid);

// In a grid that shows rows and takes no typing, Tab, Shift+Tab and Ctrl+Tab move on to the next
// or previous control of the window, as in any other list, instead of walking the cells.
void LeaveGridByTab(wxGrid* grid);
