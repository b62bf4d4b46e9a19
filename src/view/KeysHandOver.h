// A control turned off while it holds the keys first hands them on.
#pragma once

class wxWindow;

// Turns the control on or off. Turned off while it (or a window in it) holds the keys, it first
// hands them to the next control that takes them, or to its dialog when none does: GTK would leave
// them nowhere, and Escape and Return would do nothing until Tab moved them.
void EnableKeepingKeys(wxWindow* control, bool enable);

inline void DisableKeepingKeys(wxWindow* control)
{
    EnableKeepingKeys(control, false);
}
