// Whether a window's scroll bars stay drawn beside its rows rather than fading over them.
#pragma once

class wxWindow;

// True when the window or its children scroll in at least one GTK scrolled window and none of
// them overlays its bars.
bool HasSteadyScrollbars(wxWindow* window);
