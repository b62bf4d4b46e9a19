// Screenshots for the window tests: the window's rectangle copied off the X screen.
#include "support/WindowShot.h"

#include <gdk/gdk.h>

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>
#include <wx/window.h>

void PumpEvents(int milliseconds)
{
    wxStopWatch watch;
    do {
        while (wxTheApp->Pending())
            wxTheApp->Dispatch();
        wxTheApp->ProcessIdle();
        wxMilliSleep(5);
    } while (watch.Time() < milliseconds);
}

wxString SaveWindowPng(wxWindow* window, const wxString& name)
{
    window->Raise();
    window->Refresh();
    window->Update();
    PumpEvents(300);

    const wxRect rect = window->GetScreenRect();
    if (rect.width <= 0 || rect.height <= 0)
        return wxString();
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
