// Waiting on a condition with a deadline, as wxWidgets' own tests do around their event loop.
#include "support/WaitFor.h"

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/stopwatch.h>
#include <wx/eventfilter.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <gtk/gtk.h>

#include <algorithm>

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

namespace {

// Sleeps until the X server or a timer brings the program something, or `ms` at most: what a
// condition waits on mostly comes as an event, but the pointer's place or another process's work
// send none. Waking every 2 ms instead, each waiting test made the machine switch to it five hundred
// times a second, for nothing.
void SleepUntilEvent(int ms)
{
    bool fired = false;
    const guint timer = g_timeout_add(static_cast<guint>(ms), [](gpointer flag) -> gboolean {
        *static_cast<bool*>(flag) = true;
        return G_SOURCE_REMOVE;
    }, &fired);
    g_main_context_iteration(nullptr, TRUE);
    if (!fired)
        g_source_remove(timer);
}

} // namespace

bool WaitFor(const std::function<bool()>& condition, int deadlineMs)
{
    wxStopWatch watch;
    for (;;) {
        ProcessPendingEvents();
        if (condition())
            return true;
        const long left = deadlineMs - watch.Time();
        if (left <= 0)
            return false;
        SleepUntilEvent(static_cast<int>(std::min(left, 20L)));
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

bool ShowOnScreen(wxTopLevelWindow* window, int deadlineMs)
{
    window->Show();
    return WaitFor([&] { return window->IsShownOnScreen(); }, deadlineMs) && WaitHoldsTheKeys(window, deadlineMs);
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

// Whether the X server puts the pointer over what wx shows at that point, so that a click there
// reaches it: over a window of this program (not the root, nor a window the window manager has not
// yet mapped or placed), and, where wx shows one of its windows there, over that window or a part
// of it. A control drawn into its parent's window is under the pointer when that window is; one
// that takes input has a window of its own, which must be there.
bool PointerOverWhatWxShows(const wxPoint& screenPoint)
{
    GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default()));
    GdkWindow* under = gdk_device_get_window_at_position(pointer, nullptr, nullptr);
    gpointer owner = nullptr;
    if (under)
        gdk_window_get_user_data(under, &owner);
    if (!owner)
        return false;
    GtkWidget* reached = GTK_WIDGET(owner);
    // A pop-up of the toolkit (a menu, a drop-down's list) stands over wx's windows and takes the click.
    GtkWidget* top = gtk_widget_get_toplevel(reached);
    if (GTK_IS_WINDOW(top) && gtk_window_get_window_type(GTK_WINDOW(top)) == GTK_WINDOW_POPUP)
        return true;
    wxWindow* shown = wxFindWindowAtPoint(screenPoint);
    GtkWidget* handle = shown ? shown->GetHandle() : nullptr;
    if (!handle)
        return true;
    if (reached == handle || gtk_widget_is_ancestor(reached, handle))
        return true;
    const bool takesInput = GTK_IS_BUTTON(handle) || GTK_IS_ENTRY(handle) || GTK_IS_TREE_VIEW(handle);
    return !takesInput && !gtk_widget_get_has_window(handle) && gtk_widget_is_ancestor(handle, reached);
}

bool ClickAt(const wxPoint& screenPoint, int button, bool twice)
{
    wxUIActionSimulator mouse;
    if (!mouse.MouseMove(screenPoint) || !WaitPointerAt(screenPoint) ||
        !WaitFor([&] { return PointerOverWhatWxShows(screenPoint); }))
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
