// Scroll bars that stay drawn beside a long list rather than fading in over it.
#pragma once

class wxWindow;

// GTK's overlay scroll bars fade in and out over their window, and every frame of the fade
// repaints the whole window: a list of a few hundred thousand rows painted its visible lines
// and headings some sixty times a second for a second or two after each display. A list given
// steady bars is painted once.
void UseSteadyScrollbars(wxWindow* window);
