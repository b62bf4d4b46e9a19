// The keys typed on at a dialog that closes go to the window it was opened from.
#pragma once

// Installs, once for the whole program, for every top-level window opened over another (a dialog,
// modal or not, the program's own or the toolkit's) that holds the keys when it closes: keys the
// server already sent to the dialog (typed on while the program was still closing it) go to the
// window below, where GTK would drop them with the closed dialog.
// Safe to call more than once.
void HandKeysToOwnerOnClose();
