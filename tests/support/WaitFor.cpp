// Waiting on a condition with a deadline, as wxWidgets' own tests do around their event loop.
#include "support/WaitFor.h"

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/stopwatch.h>
#include <wx/eventfilter.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <gtk/gtk.h>

#include "support/RealInput.h"
#include "support/WindowManager.h"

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

bool WaitHoldsTheKeys(wxTopLevelWindow* window, int deadlineMs)
{
    const bool managed = WindowManagerRuns();
    return WaitFor([&] {
        if (window->IsActive())
            return true;
        if (managed)
            return false;
        for (wxWindow* other : wxTopLevelWindows)
            if (other != window && other->IsTopLevel() && static_cast<wxTopLevelWindow*>(other)->IsActive())
                return false;
        return true;
    }, deadlineMs);
}

bool WaitDestroyed(const wxWindow* topLevel, int deadlineMs)
{
    return WaitFor([topLevel] { return wxTopLevelWindows.Find(topLevel) == nullptr; }, deadlineMs);
}

bool WaitPointerAt(const wxPoint& screenPoint, int deadlineMs)
{
    return WaitFor([&] { return wxGetMousePosition() == screenPoint; }, deadlineMs);
}

namespace {

// Sees every event the program dispatches; counts the button releases.
class ReleaseCounter : public wxEventFilter {
public:
    ReleaseCounter() { wxEvtHandler::AddFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        if (type == wxEVT_LEFT_UP || type == wxEVT_RIGHT_UP || type == wxEVT_MIDDLE_UP)
            ++releases;
        else if (type == wxEVT_KEY_UP)
            ++keyReleases;
        return Event_Skip;
    }
    int releases = 0;
    int keyReleases = 0;
};

ReleaseCounter& Releases()
{
    // Lives as long as the program: a filter may not be removed while events are dispatched.
    static auto* counter = new ReleaseCounter;
    return *counter;
}

bool ClickAt(const wxPoint& screenPoint, int button, bool twice)
{
    wxUIActionSimulator mouse;
    if (!mouse.MouseMove(screenPoint) || !WaitPointerAt(screenPoint))
        return false;
    if (twice ? !mouse.MouseDblClick(button) : !mouse.MouseClick(button))
        return false;
    // A native control may keep the release to itself: the caller waits on what the click changes.
    ProcessPendingEvents();
    return true;
}

} // namespace

int MouseReleasesSeen()
{
    return Releases().releases;
}

int KeyReleasesSeen()
{
    return Releases().keyReleases;
}

bool PressKeyAndWait(int keyCode)
{
    const int before = Releases().keyReleases;
    if (!wxUIActionSimulator().Char(keyCode))
        return false;
    return WaitFor([&] { return Releases().keyReleases > before; });
}

bool ClickAt(const wxPoint& screenPoint, int button)
{
    return ClickAt(screenPoint, button, false);
}

bool DoubleClickAt(const wxPoint& screenPoint)
{
    return ClickAt(screenPoint, wxMOUSE_BTN_LEFT, true);
}

bool PickEntry(wxChoice* choice, const wxString& entry)
{
    const int wanted = choice ? choice->FindString(entry, true) : wxNOT_FOUND;
    return wanted != wxNOT_FOUND && ChooseChoiceItem(choice, wanted);
}
