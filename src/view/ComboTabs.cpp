// A combo box's place in the keyboard's path: its arrow button is for the mouse.
#include "view/ComboTabs.h"

#include <wx/combobox.h>

#include <gtk/gtk.h>

namespace {

// The arrow is a toggle button somewhere inside the combo's own widgets. Tells whether one still
// took the focus.
void KeepArrowsOutOfTabs(GtkWidget* part, gpointer changed)
{
    if (GTK_IS_TOGGLE_BUTTON(part)) {
        if (gtk_widget_get_can_focus(part))
            *static_cast<bool*>(changed) = true;
        gtk_widget_set_can_focus(part, FALSE);
    } else if (GTK_IS_CONTAINER(part) && !GTK_IS_ENTRY(part)) {
        gtk_container_forall(GTK_CONTAINER(part), KeepArrowsOutOfTabs, changed);
    }
}

} // namespace

void KeepComboArrowsOutOfTabs(wxWindow* window)
{
    if (!window)
        return;
    // The list still opens from the keyboard with Alt+Down in the field.
    if (auto* combo = dynamic_cast<wxComboBox*>(window); combo && GTK_IS_CONTAINER(combo->GetHandle())) {
        bool changed = false;
        gtk_container_forall(GTK_CONTAINER(combo->GetHandle()), KeepArrowsOutOfTabs, &changed);
        // Tab from the field goes to the control that follows the combo among its parent's
        // children, as from any other field (GTK's own chain would leave it for another).
        if (changed)
            combo->Bind(wxEVT_KEY_DOWN, [combo](wxKeyEvent& event) {
                if (event.GetKeyCode() != WXK_TAB || event.ControlDown() || event.AltDown()) {
                    event.Skip();
                    return;
                }
                combo->Navigate(event.ShiftDown() ? wxNavigationKeyEvent::IsBackward
                                                  : wxNavigationKeyEvent::IsForward);
            });
    }
    for (wxWindow* child : window->GetChildren())
        if (!child->IsTopLevel())
            KeepComboArrowsOutOfTabs(child);
}
