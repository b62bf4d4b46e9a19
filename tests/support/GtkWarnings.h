#pragma once

// Makes the running test fail on any warning or critical the toolkit prints (Gtk, Gdk, GLib-GObject,
// GLib): such a message means a window was built or sized wrongly even when it looks right.
// Call once, first thing in main, before the toolkit starts.
void FailTestsOnGtkWarnings();
