// Walks the windows a command opens as a person meets them: each new top-level window is met as it
// shows (from inside modal loops too), checked, and either acted in to open the next one or closed.
// The dialogs opened on the way are then closed, innermost first.
#pragma once

#include <map>
#include <set>
#include <vector>

#include <wx/string.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/weakref.h>

class wxEventLoopBase;
class wxTopLevelWindow;
class wxWindow;

// Whether a window that fills itself once shown (from a timer, at its first paint or its first
// idle) has done so.
bool WindowFilledIn(wxWindow* window);

class WindowWalk {
public:
    // Starts looking at once: the windows shown now are not met, a window made beforehand and shown
    // by the command is.
    WindowWalk();
    virtual ~WindowWalk();
    WindowWalk(const WindowWalk&) = delete;
    WindowWalk& operator=(const WindowWalk&) = delete;

    // Waits, with a deadline, until the walk has ended and the last window met is closed.
    bool Finish();

    wxString report;
    std::vector<wxString> windows; // the windows met and checked, by class, in order

protected:
    // Checks the window just met. False when it closed by itself meanwhile: the walk looks on.
    virtual bool Check(wxWeakRef<wxTopLevelWindow>& window) = 0;
    // Acts in the window checked. True when that leads to the next window (looked for meanwhile, so
    // a modal window the action opens is met from inside it); false ends the walk and closes it.
    virtual bool Act(wxWeakRef<wxTopLevelWindow>& window) = 0;

private:
    static constexpr int kLookEveryMs = 20;

    void Look();
    void CloseOpenedOnTheWay();

    std::set<wxWindow*> met_;
    std::vector<wxWeakRef<wxTopLevelWindow>> walked_;
    std::map<wxWindow*, wxEventLoopBase*> loops_;
    wxWeakRef<wxTopLevelWindow> last_;
    wxTimer timer_;
    wxStopWatch sinceMet_;
    bool done_ = false;
};
