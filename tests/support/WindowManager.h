// Whether a window manager manages the test screen (one started before the test program, through
// scripts/own-display.sh --window-manager).
#pragma once

bool WindowManagerRuns();
