#include "view/CurrentFonts.h"

#include <wx/window.h>

#include <gtk/gtk.h>

namespace {

// The signal GTK sends once a widget's style is worked out anew: the widget's texts take the style's
// font (a label lays its text out again), the inner widgets too (a button's label, a box's caption).
void TakeStyleFont(GtkWidget* widget, gpointer)
{
    g_signal_emit_by_name(widget, "style-updated");
    if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(GTK_CONTAINER(widget), TakeStyleFont, nullptr);
}

void ForgetBestSizes(wxWindow* window)
{
    window->InvalidateBestSize();
    for (wxWindow* child : window->GetChildren())
        if (!child->IsTopLevel())
            ForgetBestSizes(child);
}

} // namespace

void TakeCurrentFonts(wxWindow* window)
{
    if (GtkWidget* widget = window->GetHandle())
        TakeStyleFont(widget, nullptr);
    ForgetBestSizes(window);
}
