// Keeping a window on the screen's work area.
#pragma once

#include <functional>

class wxGridBagSizer;
class wxWindow;

// Shrinks a top-level window to the work area, its frame included, and moves it onto it. A window
// manager's frame is known only once the window is shown, and comes around the size given: the
// window is then fitted again, as often as it is grown past the work area.
void KeepWithinWorkArea(wxWindow* window);

// A top-level window grown to what its sizer now needs, never shrunk: a window keeps its size while
// a person works in it (a shorter text would otherwise pull its buttons from under the pointer).
void GrowToFit(wxWindow* window);

// Sizes a top-level window to cover the work area, its frame included, and keeps it within it as
// KeepWithinWorkArea does.
void CoverWorkArea(wxWindow* window);

// Whether a top-level window's contents at their least size, frame included, fit within the work
// area's width and height.
bool FitsWithinWorkArea(wxWindow* top);

// The widest a control may grow while its top-level window, frame included, stays within the work
// area: the work area less what the window's other contents take beside it.
int WidestWithinWorkArea(wxWindow* control);

// The width left to controls whose top-level window, frame included, stays within the work area
// while the window's other contents take `besides` pixels beside them.
int RoomWithinWorkArea(wxWindow* top, int besides);

// A control as wide as its contents, through `fit(widest)`, while its window stays within the work
// area: when the window's arrangement leaves it too little room, or `fit` says what it sizes with
// the control did not get its room, `makeRoom` may move other contents out of their way; past the
// room then left the control gets what is left.
void FitWithinWorkArea(wxWindow* control, const std::function<bool(int widest)>& fit,
                       const std::function<void()>& makeRoom);

// Moves every item of a grid that starts in column `first` or after by `by` columns (left when
// negative), to close up an emptied column or to open one. False when an item could not move.
bool ShiftGridColumns(wxGridBagSizer* grid, int first, int by);
