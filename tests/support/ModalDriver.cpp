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
    // Keys go to the active window: wait for the dialog to be it, as a person would. Some dialogs
    // (a popup picker, some without a field) are never made active here: a bound, then act anyway.
    WaitFor(
        [&] {
            wxWindow* focus = wxWindow::FindFocus();
            return !dialog.IsModal() || dialog.IsActive() ||
                   (focus && (focus == &dialog || dialog.IsDescendant(focus)));
        },
        3000);
    ProcessPendingEvents();
    return dialog.IsModal();
}

bool IsStillModal(const wxDialog& dialog)
{
    return dialog.IsModal();
}
