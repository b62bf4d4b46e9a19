// A control turned off while it holds the keys first hands them on.
#include "view/KeysHandOver.h"

#include <wx/toplevel.h>
#include <wx/window.h>

namespace {

bool HoldsKeys(const wxWindow* control)
{
    const wxWindow* focus = wxWindow::FindFocus();
    for (; focus != nullptr; focus = focus->GetParent()) {
        if (focus == control)
            return true;
        if (focus->IsTopLevel())
            break;
    }
    return false;
}

} // namespace

void EnableKeepingKeys(wxWindow* control, bool enable)
{
    if (control == nullptr)
        return;
    if (enable || !control->IsEnabled() || !HoldsKeys(control)) {
        control->Enable(enable);
        return;
    }
    control->Navigate(wxNavigationKeyEvent::IsForward);
    const bool stillHeld = HoldsKeys(control);
    control->Enable(false);
    if (stillHeld || wxWindow::FindFocus() == nullptr) {
        // Nothing after it takes the keys: the dialog keeps them, where Escape still cancels.
        if (wxWindow* top = wxGetTopLevelParent(control))
            top->SetFocus();
    }
}
