// A combo box's place in the keyboard's path.
#pragma once

class wxWindow;

// Tab goes from a combo box's field to the next control: GTK would stop on the combo's arrow
// button first, where the next name typed is lost. Done for the window and all its children.
void KeepComboArrowsOutOfTabs(wxWindow* window);

// Tab passes a one-line field that only shows (read-only): the keyboard would stop where no key
// types. A click still reaches it. Done for the window and all its children, as they are now.
// Used where such a field stands among fields a person types in (the composite's total).
void KeepShownOnlyFieldsOutOfTabs(wxWindow* window);
