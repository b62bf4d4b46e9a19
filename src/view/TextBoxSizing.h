// Sizing of multi-line text boxes.
#pragma once

class wxTextCtrl;

// Gives a multi-line text box its minimum size: the width asked for and, in its present font, the
// height wx proposes, raised by whole lines to the toolkit's own minimum. wx proposes two lines of text,
// which can be lower than the least height of the box's vertical scroll bar: once the text
// overflows, the bar shown would be squeezed below its minimum.
void SetMultilineMinSize(wxTextCtrl* text, int width);
