// Sizing of labels after a dialog takes its record's font.
#pragma once

class wxWindow;

// Labels, check boxes and radio buttons keep the minimum size of the font they were created with,
// and GTK measures a label with its former font until it is drawn: each child of the window gets
// the minimum size its text needs in its present font.
void FitLabelsToFont(wxWindow* parent);
