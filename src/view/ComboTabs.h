// A combo box's place in the keyboard's path.
#pragma once

class wxWindow;

// Tab goes from a combo box's field to the next control: GTK would stop on the combo's arrow
// button first, where the next name typed is lost. Done for the window and all its children.
void KeepComboArrowsOutOfTabs(wxWindow* window);
