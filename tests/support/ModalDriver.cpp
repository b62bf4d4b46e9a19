// Timers drive the modal loop of a dialog under test: one acts, one ends a dialog left open.
#include "support/ModalDriver.h"

#include <wx/dialog.h>
#include <wx/timer.h>

#include "support/WaitFor.h"

int RunModal(wxDialog& dialog, const std::function<void()>& whileShown, int timeoutMs)
{
    wxTimer act;
    wxTimer watchdog;
    act.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        // Act once the dialog is on screen (the watchdog may end one that never gets there).
        WaitFor([&] { return !dialog.IsModal() || dialog.IsShownOnScreen(); });
        // Keys go to the active window: wait for the dialog to be it, as a person would. A dialog
        // with nothing to focus (a borderless picker) may never be, hence the shorter bound.
        WaitFor(
            [&] {
                wxWindow* focus = wxWindow::FindFocus();
                return !dialog.IsModal() || dialog.IsActive() ||
                       (focus && (focus == &dialog || dialog.IsDescendant(focus)));
            },
            3000);
        ProcessPendingEvents();
        if (whileShown && dialog.IsModal())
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

bool IsStillModal(const wxDialog& dialog)
{
    return dialog.IsModal();
}
