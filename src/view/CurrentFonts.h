// Sizes measured in the fonts the controls have now.
#pragma once

class wxWindow;

// GTK measures a control in the font it was last drawn in until it draws it again: a layout made
// right after a change of font would not hold once drawn. The window and every control inside it
// take their current fonts at once, and their sizes are measured afresh.
void TakeCurrentFonts(wxWindow* window);
