#pragma once

// Whether what a window shows fits the room it is given: each label, button, check box and radio
// button, list heading and visible list cell, visible grid cell, visible tree item and one-line
// field's text, measured with the control's own font against its realised size; each button's
// picture against its inside (its size less GTK's border and padding); and each text a window
// paints by hand, against the room it was painted in and its neighbours. Measures the toolkit's
// answer, not the program's sizing.
#include <vector>

#include <wx/string.h>

class wxWindow;

// One text or picture that does not fit: "<window> / <control class> '<text>': needs W x H, has W x H".
std::vector<wxString> TextsCut(wxWindow* window);

// The items of each choice in the window that do not fit the room GTK gives its shown item, in the
// same form: every item must show whole once picked.
std::vector<wxString> ChoicesCut(wxWindow* window);

// Empty when the window lies within the screen, else where it lies.
wxString OffScreen(wxWindow* window);

// Both checks, one failure per line, under a title naming the window.
wxString FitReport(wxWindow* window, const wxString& name);
