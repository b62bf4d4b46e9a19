#include "view/CurrentFonts.h"

#include <algorithm>
#include <utility>
#include <vector>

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

void CollectLeastSizes(wxWindow* window, std::vector<std::pair<wxWindow*, wxSize>>& least)
{
    for (wxWindow* child : window->GetChildren()) {
        if (child->IsTopLevel())
            continue;
        least.emplace_back(child, child->GetEffectiveMinSize());
        CollectLeastSizes(child, least);
    }
}

} // namespace

void TakeCurrentFonts(wxWindow* window)
{
    if (GtkWidget* widget = window->GetHandle())
        TakeStyleFont(widget, nullptr);
    ForgetBestSizes(window);
}

void TakeCurrentFontsKeepingRoom(wxWindow* window)
{
    std::vector<std::pair<wxWindow*, wxSize>> least;
    CollectLeastSizes(window, least);
    TakeCurrentFonts(window);
    for (const auto& [control, had] : least) {
        const wxSize now = control->GetEffectiveMinSize();
        if (now.x >= had.x && now.y >= had.y)
            continue;
        // Only the side that would shrink is held; the other still follows the control's texts.
        const wxSize set = control->GetMinSize();
        control->SetMinSize(wxSize(now.x < had.x ? had.x : set.x, now.y < had.y ? had.y : set.y));
    }
}
