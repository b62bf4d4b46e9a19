// Sizing of labels after a dialog takes its record's font, or after their text changes.
#pragma once

class wxString;
class wxWindow;

// Labels, check boxes, radio buttons and choices keep the minimum size of the font they were created with,
// and GTK measures a label with its former font until it is drawn: each child of the window gets
// the minimum size its text needs in its present font.
void FitLabelsToFont(wxWindow* parent);

// One label, check box or radio button given the minimum size its present text needs: a minimum
// size set for a former, shorter text would cut the new one; a choice at least the width of its
// widest item. Other windows are left as they are.
void FitLabelToText(wxWindow* label);

// A label's new text, with the minimum size that text needs: a label created empty, or measured
// for a shorter text, would otherwise keep that size and show the new text cut.
void SetLabelFitted(wxWindow* label, const wxString& text);
