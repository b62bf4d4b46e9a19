// Screenshots for the window tests: the window's rectangle copied off the X screen.
#include "support/WindowShot.h"

#include <gdk/gdk.h>

#include <wx/app.h>
#include <wx/eventfilter.h>
#include <wx/filename.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/window.h>

#include "support/WaitFor.h"

namespace {

// Counts the paints of the windows inside one top-level window while it lives.
class PaintCounter : public wxEventFilter {
public:
    explicit PaintCounter(wxWindow* top) : top_(top) { wxEvtHandler::AddFilter(this); }
    ~PaintCounter() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_PAINT)
            if (auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
                window && wxGetTopLevelParent(window) == top_)
                ++paints;
        return Event_Skip;
    }
    int paints = 0;

private:
    wxWindow* top_;
};

} // namespace

bool WaitPainted(wxWindow* window)
{
    wxWindow* top = wxGetTopLevelParent(window);
    if (top == nullptr)
        return false;
    PaintCounter counter(top);
    window->Raise();
    window->Refresh();
    // Shown, painted since the refresh, and at rest: the same place and size over a pass of the loop
    // that found nothing more to do (a size event still on its way repaints and moves it).
    wxRect last;
    return WaitFor([&] {
        if (!window->IsShownOnScreen() || counter.paints == 0)
            return false;
        const wxRect rect = window->GetScreenRect();
        const bool still = rect == last && !wxTheApp->Pending() && !wxTheApp->HasPendingEvents();
        last = rect;
        return still && rect.width > 0 && rect.height > 0;
    });
}

wxString SaveWindowPng(wxWindow* window, const wxString& name)
{
    if (!WaitPainted(window))
        return wxString();
    const wxRect rect = window->GetScreenRect();
    // The drawing went out on this same connection before the copy is asked for; the X server keeps
    // their order.
    gdk_display_flush(gdk_display_get_default());
    // GTK 3 cannot blit from a window DC; the X root window holds what is on screen.
    GdkPixbuf* pixbuf =
        gdk_pixbuf_get_from_window(gdk_get_default_root_window(), rect.x, rect.y, rect.width, rect.height);
    if (!pixbuf)
        return wxString();
    wxFileName path(RAVELUND_TEST_OUTPUT_DIR, name + ".png");
    wxFileName::Mkdir(path.GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const bool saved = gdk_pixbuf_save(pixbuf, path.GetFullPath().utf8_str(), "png", nullptr, nullptr);
    g_object_unref(pixbuf);
    return saved ? path.GetFullPath() : wxString();
}
