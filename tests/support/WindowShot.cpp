// Screenshots for the window tests: the window's rectangle copied off the X screen.
#include "support/WindowShot.h"

#include <gtest/gtest.h>

#include <cstring>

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

// Waits as WaitPainted says; returns why the window did not get there, or the empty text.
wxString WaitPaintedOrWhy(wxWindow* window)
{
    wxWindow* top = wxGetTopLevelParent(window);
    if (top == nullptr)
        return "it has no top-level window";
    PaintCounter counter(top);
    window->Raise();
    window->Refresh();
    // Shown, painted since the refresh, and at rest: the same place and size over a pass of the loop
    // that found nothing more to do (a size event still on its way repaints and moves it).
    wxRect last;
    const bool ready = WaitFor([&] {
        if (!window->IsShownOnScreen() || counter.paints == 0)
            return false;
        const wxRect rect = window->GetScreenRect();
        const bool still = rect == last && !wxTheApp->Pending() && !wxTheApp->HasPendingEvents();
        last = rect;
        return still && rect.width > 0 && rect.height > 0;
    });
    if (ready)
        return wxString();
    if (!window->IsShownOnScreen())
        return "it was never shown on screen";
    if (counter.paints == 0)
        return "it was never painted";
    const wxRect rect = window->GetScreenRect();
    if (rect.width <= 0 || rect.height <= 0)
        return wxString::Format("it has no size (%dx%d)", rect.width, rect.height);
    return "it never came to rest";
}

// Whether every pixel of the picture has the colour of the first: nothing was drawn there.
bool OneColour(const GdkPixbuf* pixbuf)
{
    const int width = gdk_pixbuf_get_width(pixbuf);
    const int height = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (std::memcmp(pixels + y * stride + x * channels, pixels, channels) != 0)
                return false;
    return true;
}

// The window as a failure names it: the shot's name, its class, and its title or label.
wxString Describe(wxWindow* window, const wxString& name)
{
    wxString text = name + " (" + window->GetClassInfo()->GetClassName();
    const auto* top = dynamic_cast<wxTopLevelWindow*>(window);
    const wxString title = top ? top->GetTitle() : window->GetLabel();
    if (!title.empty())
        text += " '" + title + "'";
    return text + ")";
}

} // namespace

bool WaitPainted(wxWindow* window)
{
    return WaitPaintedOrWhy(window).empty();
}

wxString SaveWindowPng(wxWindow* window, const wxString& name)
{
    if (window == nullptr) {
        ADD_FAILURE() << "No screenshot " << name << ": there is no window";
        return wxString();
    }
    if (const wxString why = WaitPaintedOrWhy(window); !why.empty()) {
        ADD_FAILURE() << "No screenshot of " << Describe(window, name) << ": " << why;
        return wxString();
    }
    const wxRect rect = window->GetScreenRect();
    // The drawing went out on this same connection before the copy is asked for; the X server keeps
    // their order.
    gdk_display_flush(gdk_display_get_default());
    // GTK 3 cannot blit from a window DC; the X root window holds what is on screen.
    GdkPixbuf* pixbuf =
        gdk_pixbuf_get_from_window(gdk_get_default_root_window(), rect.x, rect.y, rect.width, rect.height);
    if (!pixbuf) {
        ADD_FAILURE() << "No screenshot of " << Describe(window, name) << ": the screen at " << rect.x << ","
                      << rect.y << " " << rect.width << "x" << rect.height << " could not be copied";
        return wxString();
    }
    wxFileName path(RAVELUND_TEST_OUTPUT_DIR, name + ".png");
    wxFileName::Mkdir(path.GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const bool saved = gdk_pixbuf_save(pixbuf, path.GetFullPath().utf8_str(), "png", nullptr, nullptr);
    const bool blank = OneColour(pixbuf);
    g_object_unref(pixbuf);
    if (!saved) {
        ADD_FAILURE() << "No screenshot of " << Describe(window, name) << ": " << path.GetFullPath()
                      << " could not be written";
        return wxString();
    }
    if (blank) {
        ADD_FAILURE() << "The screenshot of " << Describe(window, name) << " is all one colour: nothing was drawn ("
                      << path.GetFullPath() << ")";
        return wxString();
    }
    return path.GetFullPath();
}
