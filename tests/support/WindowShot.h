// Saves what a person would see of a window as a PNG under the test output folder.
#pragma once

#include <vector>

#include <wx/string.h>

class wxWindow;

// A window's picture is its own, read as `xwd -id` reads its top-level window (the part the window
// takes of it), as a person's screen reader or capture tool reads it: not a copy of the screen.

// Repaints the window and waits, with a deadline, until it is on screen, painted, at rest, and its
// own picture holds more than one colour. Returns whether it got there.
bool WaitPainted(wxWindow* window);

// Takes the shot once the window is painted and drawn (see WaitPainted) and returns the path written.
// A shot that could not be taken, or that stays all one colour (nothing was drawn), fails the running
// test with the window's name and why; the path is then empty.
wxString SaveWindowPng(wxWindow* window, const wxString& name);

// The labels of a window (inner ones included) whose text holds an accented capital (É, À ...), each
// read in the window's own picture and compared with its text drawn whole in the label's font: a
// label showing fewer rows of ink than its text has lost the accent above its capital (or a
// descender) to a box too short for it.
struct AccentedLabels {
    std::vector<wxString> read; // the texts looked at
    std::vector<wxString> cut;  // "'<text>': N rows of ink drawn whole, M shown"
};
AccentedLabels AccentedLabelsCut(wxWindow* window);
