// Sizes measured in the fonts the controls have now.
#pragma once

class wxWindow;

// GTK measures a control in the font it was last drawn in until it draws it again: a layout made
// right after a change of font would not hold once drawn. The window and every control inside it
// take their current fonts at once, and their sizes are measured afresh.
void TakeCurrentFonts(wxWindow* window);

// As TakeCurrentFonts, but no control's least size comes out smaller than it was: a field already
// sized to its text keeps that size, and the window is laid out as the toolkit will draw it.
void TakeCurrentFontsKeepingRoom(wxWindow* window);
