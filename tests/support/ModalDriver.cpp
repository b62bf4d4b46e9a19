// Timers drive the modal loop of a dialog under test: one acts, one ends a dialog left open.
#include "support/ModalDriver.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <wx/dialog.h>
#include <wx/timer.h>

#include "support/WaitFor.h"

int RunModal(wxDialog& dialog, const std::function<void()>& whileShown, int timeoutMs)
{
    wxTimer act;
    wxTimer watchdog;
    act.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (WaitReadyForInput(dialog) && whileShown)
            whileShown();
    });
    watchdog.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (dialog.IsModal())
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
    ProcessPendingEvents();
    if (!ready())
        gtk_window_present(GTK_WINDOW(dialog.GetHandle()));
    if (!WaitFor(ready))
        ADD_FAILURE() << "the dialog " << dialog.GetTitle() << " never took the keyboard";
    ProcessPendingEvents();
    return dialog.IsModal();
}

bool IsStillModal(const wxDialog& dialog)
{
    return dialog.IsModal();
}
