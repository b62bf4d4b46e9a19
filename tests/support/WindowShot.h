// Saves what a person would see of a window as a PNG under the test output folder.
#pragma once

#include <wx/string.h>

class wxWindow;

// Repaints the window and waits, with a deadline, until it is on screen, painted and at rest.
// Returns whether it got there.
bool WaitPainted(wxWindow* window);

// Takes the shot once the window is painted (see WaitPainted) and returns the path written. A shot
// that could not be taken, or that is all one colour (nothing was drawn), fails the running test with
// the window's name and why; the path is then empty.
wxString SaveWindowPng(wxWindow* window, const wxString& name);
