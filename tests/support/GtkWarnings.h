#pragma once

#include <string>
#include <vector>

// Makes the running test fail on any warning or critical the toolkit prints (Gtk, Gdk, GLib-GObject,
// GLib): such a message means a window was built or sized wrongly even when it looks right.
// Call once, first thing in main, before the toolkit starts.
void FailTestsOnGtkWarnings();

// Every toolkit warning and critical printed so far, in order ("Gtk-CRITICAL: ..."): a test that
// opens several windows tells by it which one printed.
const std::vector<std::string>& GtkWarningsPrinted();
