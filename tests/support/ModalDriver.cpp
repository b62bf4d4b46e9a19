// Timers drive the modal loop of a dialog under test: one acts, one ends a dialog left open.
#include "support/ModalDriver.h"

#include <gtest/gtest.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <wx/dialog.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>

#include "support/WaitFor.h"

int RunModal(wxDialog& dialog, const std::function<void()>& whileShown, int timeoutMs)
{
    wxTimer act;
    wxTimer watchdog;
    bool looked = false, acted = false;
    act.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        looked = true;
        // The watchdog is for a dialog left open, not one being acted on: each step of the action
        // waits with a deadline of its own, and on a busy machine the steps together outlast one
        // deadline. Ended under the action, the dialog would vanish between two clicks. It counts
        // again once the action is done.
        watchdog.Stop();
        if (WaitReadyForInput(dialog) && whileShown) {
            acted = true;
            whileShown();
        }
        if (dialog.IsModal())
            watchdog.StartOnce(timeoutMs);
    });
    watchdog.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (!dialog.IsModal())
            return;
        // Otherwise the test would only see the watchdog's code, with no word of why.
        if (whileShown && !acted)
            ADD_FAILURE() << "the dialog " << dialog.GetTitle() << " was ended unused: "
                          << (looked ? "it never took the keyboard" : "the timer that acts on it never came")
                          << " (shown " << dialog.IsShownOnScreen() << ", active " << dialog.IsActive() << ")";
        dialog.EndModal(ModalTimedOut);
    });
    act.StartOnce(50);
    watchdog.StartOnce(timeoutMs);
    const int result = dialog.ShowModal();
    act.Stop();
    watchdog.Stop();
    return result;
}

bool WaitReadyForInput(wxDialog& dialog)
{
    // Act once the dialog is on screen (a watchdog may end one that never gets there).
    WaitFor([&] { return !dialog.IsModal() || dialog.IsShownOnScreen(); });
    // Keys go to the active window: wait for the dialog to be it, as a person would. With no window
    // manager on the test screen, a new window gets the keyboard only where the pointer happens to
    // be: hand it over as a window manager does for a new dialog.
    auto ready = [&] {
        wxWindow* focus = wxWindow::FindFocus();
        return !dialog.IsModal() || dialog.IsActive() || (focus && (focus == &dialog || dialog.IsDescendant(focus)));
    };
    // The hand-over is asked again while the dialog waits for it: the X server ignores a focus request
    // older than its last focus change, and GTK dates the request by the last key or click, which
    // may be older than the revert that followed the window closed before.
    wxStopWatch sinceAsked;
    bool asked = false;
    auto readyOrAsk = [&] {
        if (ready())
            return true;
        if (!asked || sinceAsked.Time() >= 500) {
            GtkWidget* widget = dialog.GetHandle();
            GdkWindow* window = gtk_widget_get_window(widget);
            if (window && GDK_IS_X11_WINDOW(window))
                gtk_window_present_with_time(GTK_WINDOW(widget), gdk_x11_get_server_time(window));
            else
                gtk_window_present(GTK_WINDOW(widget));
            asked = true;
            sinceAsked.Start();
        }
        return false;
    };
    if (!WaitFor(readyOrAsk))
        ADD_FAILURE() << "the dialog " << dialog.GetTitle() << " never took the keyboard";
    ProcessPendingEvents();
    return dialog.IsModal();
}

bool IsStillModal(const wxDialog& dialog)
{
    return dialog.IsModal();
}
