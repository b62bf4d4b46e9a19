/*
 * Walks the GTK widgets under a window's handle, gathers every scrolled window into one list, then
 * asks each whether it overlays its bars.
 */
#include "SteadyBars.h"

#include <vector>

#include <wx/window.h>

#include <gtk/gtk.h>

namespace {

void CollectScrolledWindows(GtkWidget* widget, gpointer found)
{
    if (GTK_IS_SCROLLED_WINDOW(widget))
        static_cast<std::vector<GtkScrolledWindow*>*>(found)->push_back(GTK_SCROLLED_WINDOW(widget));
    // gtk_container_forall also visits a container's internal children, which
    // gtk_container_foreach would leave out.
    if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(GTK_CONTAINER(widget), CollectScrolledWindows, found);
}

} // namespace

bool HasSteadyScrollbars(wxWindow* window)
{
    std::vector<GtkScrolledWindow*> scrolled;
    CollectScrolledWindows(window->GetHandle(), &scrolled);
    if (scrolled.empty())
        return false;
    for (GtkScrolledWindow* each : scrolled)
        if (gtk_scrolled_window_get_overlay_scrolling(each))
            return false;
    return true;
}
