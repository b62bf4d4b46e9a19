// The keys of a dialog that closes go to the window it was opened from, none lost on the way.
#pragma once

// Installs, once for the whole program, for every top-level window opened over another (a dialog,
// modal or not, the program's own or the toolkit's) that holds the keys when it closes:
// - the window below takes the keys before the dialog leaves the screen: the X server would
//   otherwise send them, until the window manager gives them back, to a window nobody reads;
// - keys the server already sent to the dialog (typed on while the program was still closing
//   it) go to the window below too, where GTK would drop them with the closed dialog.
// Safe to call more than once.
void HandKeysToOwnerOnClose();
