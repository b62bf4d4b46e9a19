// Saves what a person would see of a window as a PNG under the test output folder.
#pragma once

#include <wx/string.h>

class wxWindow;

// Repaints the window and waits, with a deadline, until it is on screen, painted and at rest.
// Returns whether it got there.
bool WaitPainted(wxWindow* window);

// Takes the shot once the window is painted (see WaitPainted). Returns the path written, or the
// empty text on failure (a window that never got painted included).
wxString SaveWindowPng(wxWindow* window, const wxString& name);
