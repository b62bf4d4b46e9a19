// The keys typed on at a dialog that closes go to the window it was opened from.
#pragma once

// Installs, once for the whole program, for every top-level window opened over another (a dialog,
// modal or not, the program's own or the toolkit's) that holds the keys when it closes: keys the
// server already sent to the dialog (typed on while the program was still closing it) go to the
// window below, where GTK would drop them with the closed dialog.
// Safe to call more than once.
void HandKeysToOwnerOnClose();

class wxWindow;

// A key typed as a dialog shows, before the window manager has given it the focus, is sent to the
// window below; GTK hands it to the modal dialog's control all the same, but a control without the
// focus ignores it (a list moves no cursor): the key was lost. Called on a key press the dialog
// sees first: true when the press is kept (the dialog then asked for the focus), to be given again
// in its order by GiveKeptKeys once the dialog holds the focus. Once one is kept, the next wait
// behind it.
bool KeepKeyUntilActive(wxWindow* dialog);
bool HoldsKeptKeys(const wxWindow* dialog);
void GiveKeptKeys(const wxWindow* dialog);
void DropKeptKeys(const wxWindow* dialog);
