// Keeping a window on the screen's work area.
#pragma once

class wxWindow;

// Shrinks a top-level window to the work area, its frame included, and moves it onto it.
void KeepWithinWorkArea(wxWindow* window);
