// Saves what a person would see of a window as a PNG under the test output folder.
#pragma once

#include <wx/string.h>

class wxWindow;

// Lets pending paints run first. Returns the path written, or the empty text on failure.
wxString SaveWindowPng(wxWindow* window, const wxString& name);

// Processes pending events for about the given time, so that windows are laid out and painted.
void PumpEvents(int milliseconds = 100);
