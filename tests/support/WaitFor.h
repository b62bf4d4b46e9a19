// Window tests wait on what they check, never for a fixed time: a busy machine only makes them slower.
#pragma once

#include <functional>

#include <wx/gdicmn.h>

class wxChoice;
class wxTopLevelWindow;
class wxString;
class wxWindow;

// How long a window test waits for something that should happen at once on an idle machine.
constexpr int kWaitDeadlineMs = 20000;

// Runs the event loop until condition() holds or deadlineMs have passed. Returns whether it held.
// Use it as ASSERT_TRUE(WaitFor([&] { return ...; })) on the state the test goes on to check.
bool WaitFor(const std::function<bool()>& condition, int deadlineMs = kWaitDeadlineMs);

// Runs every event already queued and the idle handlers until nothing is left to do: what a
// programmatic change (a posted call, a layout, a refresh) needs before its result is read.
void ProcessPendingEvents();

// Waits until a closed top-level window (a frame after OnClose, a dialog after Destroy) is deleted,
// which happens once the loop is idle. Returns whether it was.
bool WaitDestroyed(const wxWindow* topLevel, int deadlineMs = kWaitDeadlineMs);

// Waits until the window holds the keys. On a screen without a window manager nothing hands them
// back to a window once a dialog is gone: there it waits until no other window holds them.
bool WaitHoldsTheKeys(wxTopLevelWindow* window, int deadlineMs = kWaitDeadlineMs);

// Shows the window and waits until a click computed from wx's figures reaches it: on a managed
// screen the window manager maps and places a new window a moment after the program shows it (and
// wx counts it shown at once), then gives it the keys. Waits until it holds them (see
// WaitHoldsTheKeys). Returns whether it did.
bool ShowOnScreen(wxTopLevelWindow* window, int deadlineMs = kWaitDeadlineMs);

// Waits until the pointer that wxUIActionSimulator moved is at that point of the screen.
bool WaitPointerAt(const wxPoint& screenPoint, int deadlineMs = kWaitDeadlineMs);

// How many mouse-button releases and key releases the program's windows have received so far.
int MouseReleasesSeen();
int KeyReleasesSeen();

// A real key press that must leave the window open: presses it and waits until the program has
// received it. Returns whether it did.
bool PressKeyAndWait(int keyCode);

// A real click (or double click) where a person would give it: moves the pointer there, waits until
// the X server has it over what wx shows at that point (a window just shown may not yet be mapped
// or placed by the window manager), clicks, and runs what is queued. False when the pointer never
// reached it. The caller then waits on what the click changes.
bool ClickAt(const wxPoint& screenPoint, int button = 1 /* wxMOUSE_BTN_LEFT */);
bool DoubleClickAt(const wxPoint& screenPoint);

// A real pick in a drop-down, as a person makes it: a click opens GTK's pop-up, which holds the
// keyboard while it shows; Home and Down keys move to the entry (shown text) and Return takes it.
// True once the drop-down shows the entry; a modal window the pick opens runs meanwhile.
bool PickEntry(wxChoice* choice, const wxString& entry);
