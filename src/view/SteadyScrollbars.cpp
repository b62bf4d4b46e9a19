#include "view/SteadyScrollbars.h"

#include <wx/window.h>

#include <gtk/gtk.h>

namespace {

void SteadyIfScrolled(GtkWidget* widget)
{
    if (widget != nullptr && GTK_IS_SCROLLED_WINDOW(widget))
        gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(widget), FALSE);
}

} // namespace

void UseSteadyScrollbars(wxWindow* window)
{
    // A composite list scrolls in a child window (its rows under its headings): each is set.
    SteadyIfScrolled(window->GetHandle());
    for (wxWindow* child : window->GetChildren())
        SteadyIfScrolled(child->GetHandle());
}
