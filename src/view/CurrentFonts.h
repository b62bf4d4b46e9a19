// Sizes measured in the fonts the controls have now.
#pragma once

class wxWindow;

// GTK measures a control in the font it had when last drawn until it draws it again, so a layout
// made right after a change of font is undone at the next drawing. The window and every control
// inside it take their current fonts at once, and their sizes are measured afresh.
void TakeCurrentFonts(wxWindow* window);
