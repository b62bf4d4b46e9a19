// Waiting on a condition with a deadline, as wxWidgets' own tests do around their event loop.
#include "support/WaitFor.h"

#include <wx/app.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

void ProcessPendingEvents()
{
    // Idle handlers may queue more events (and ask for more idle time): repeat until both are done,
    // with a bound in case a handler asks for idle time for ever.
    for (int round = 0; round < 100; ++round) {
        bool worked = false;
        while (wxTheApp->Pending()) {
            wxTheApp->Dispatch();
            worked = true;
        }
        if (wxTheApp->HasPendingEvents()) {
            wxTheApp->ProcessPendingEvents();
            worked = true;
        }
        if (!wxTheApp->ProcessIdle() && !worked)
            return;
    }
}

bool WaitFor(const std::function<bool()>& condition, int deadlineMs)
{
    wxStopWatch watch;
    for (;;) {
        ProcessPendingEvents();
        if (condition())
            return true;
        if (watch.Time() >= deadlineMs)
            return false;
        // Nothing queued: give the X server and timers a moment to send what we wait for.
        wxMilliSleep(2);
    }
}
