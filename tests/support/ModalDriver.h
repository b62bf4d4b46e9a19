// Runs a dialog's real modal loop in a window test and acts on it while it is shown, bounded in time.
#pragma once

#include <functional>

class wxDialog;

// The code ShowModal returns when the watchdog had to end a dialog that was still open.
constexpr int ModalTimedOut = -4242;

// Shows the dialog modally; once it is on screen, runs whileShown (which may end it, or leave it
// open for the watchdog to end after timeoutMs). Returns ShowModal's result.
int RunModal(wxDialog& dialog, const std::function<void()>& whileShown, int timeoutMs = 10000);

// True while the dialog's modal loop runs (for checks inside whileShown).
bool IsStillModal(const wxDialog& dialog);
