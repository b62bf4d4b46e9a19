// Timers drive the modal loop of a dialog under test: one acts, one ends a dialog left open.
#include "support/ModalDriver.h"

#include <wx/dialog.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>

#include "support/WindowShot.h"

int RunModal(wxDialog& dialog, const std::function<void()>& whileShown, int timeoutMs)
{
    wxTimer act;
    wxTimer watchdog;
    act.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        // Let the dialog be mapped and painted before acting on it.
        wxStopWatch waited;
        while (!dialog.IsShownOnScreen() && waited.Time() < 1000)
            PumpEvents(20);
        PumpEvents(150);
        if (whileShown)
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
