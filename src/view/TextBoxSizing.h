// Sizing of text boxes.
#pragma once

#include <functional>

class wxArrayString;
class wxTextCtrl;

// Gives a multi-line text box its minimum size: the width asked for and, in its present font, the
// height wx proposes, raised by whole lines to the toolkit's own minimum. wx proposes two lines of text,
// which can be lower than the least height of the box's vertical scroll bar: once the text
// overflows, the bar shown would be squeezed below its minimum.
void SetMultilineMinSize(wxTextCtrl* text, int width);

// The width a one-line box needs to show the longest of the texts whole in its present font, its
// frame and padding counted.
int FieldWidthForTexts(wxTextCtrl* field, const wxArrayString& texts);

// Widens a one-line box to show the longest of the texts whole: never narrower than it was made,
// nor wider than its window allows within the work area, past which it scrolls to the text's end.
void FitFieldToTexts(wxTextCtrl* field, const wxArrayString& texts);

// Fits a one-line box, `least` wide at the least, to the texts where `place(true)` puts it; when it
// cannot show the longest whole there, where `place(false)` puts it, a place with more room. Says
// whether it shows them whole.
bool PlaceFieldToShowTexts(wxTextCtrl* field, const wxArrayString& texts, int least,
                           const std::function<void(bool first)>& place);
