// Runs a dialog's real modal loop in a window test and acts on it while it is shown, bounded in time.
#pragma once

#include <functional>

#include "support/WaitFor.h"

class wxDialog;

// The code ShowModal returns when the watchdog had to end a dialog that was still open.
constexpr int ModalTimedOut = -4242;

// Shows the dialog modally; once it is on screen, runs whileShown (which may end it, or leave it
// open for the watchdog to end timeoutMs after whileShown returns). Returns ShowModal's result.
int RunModal(wxDialog& dialog, const std::function<void()>& whileShown, int timeoutMs = kWaitDeadlineMs);

// True while the dialog's modal loop runs (for checks inside whileShown).
bool IsStillModal(const wxDialog& dialog);

// From inside a modal dialog's loop: waits until it is on screen and takes keys as a person's would
// (the active window), then runs what is queued. Returns false if it ended meanwhile.
bool WaitReadyForInput(wxDialog& dialog);
