// Sizing of grids to the texts they show.
#pragma once

class wxGrid;

// Widens each shown column to its label and its longest cells in their own fonts; a column is
// never made narrower than it was set.
void WidenGridColumnsToTexts(wxGrid* grid);

// The grid as wide as its row labels, columns and a vertical scroll bar, at most `widest` pixels:
// past that it scrolls sideways, so that each text can still be read whole.
void FitGridWidthToColumns(wxGrid* grid, int widest);
