// Keeping a window on the screen's work area.
#pragma once

class wxWindow;

// Shrinks a top-level window to the work area, its frame included, and moves it onto it.
void KeepWithinWorkArea(wxWindow* window);

// Whether a top-level window's contents at their least size, frame included, fit within the work
// area's width and height.
bool FitsWithinWorkArea(wxWindow* top);

// The widest a control may grow while its top-level window, frame included, stays within the work
// area: the work area less what the window's other contents take beside it.
int WidestWithinWorkArea(wxWindow* control);

// The width left to controls whose top-level window, frame included, stays within the work area
// while the window's other contents take `besides` pixels beside them.
int RoomWithinWorkArea(wxWindow* top, int besides);
