// How the program's lists and calendars take keys, the same in every window.
#pragma once

// Installs, once for the whole program, the rules a person's keys follow in lists and pickers:
// - a list box that takes the keyboard (by Tab, a click or the program) chooses nothing: GTK would
//   select its first row as a choice the person never made;
// - in a list box or a list control where nothing is chosen, the first Down (or Home) chooses the
//   first row (the toolkit would go on to the second, or stay), and Return chooses nothing; where a
//   row is chosen, the arrows move from it;
// - Space or Return on a calendar picks the day it shows lit, as a click on that day does.
// - Escape in a window where no control holds the keys (the one holding them was turned off or
//   hidden) does what it does from a control: a dialog cancels, a frame runs its Escape accelerator.
// Safe to call more than once.
void UseKeyboardChoices();

class wxWindow;

// The control of a top-level window that holds its keyboard, whether the window is active now or
// not (GTK keeps it for the window, to give back when it is); nullptr when none does.
wxWindow* KeyboardHolderOf(wxWindow* top);
