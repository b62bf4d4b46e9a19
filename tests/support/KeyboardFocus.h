// Where the keyboard is, and moving it by real Tab presses, as a person follows it.
#pragma once

#include <wx/dialog.h>
#include <wx/uiaction.h>
#include <wx/window.h>

#include "support/RealInput.h"
#include "support/WaitFor.h"

// Whether the window, or a part of it, has the keyboard.
inline bool HasKeyboard(const wxWindow* window)
{
    const wxWindow* focus = wxWindow::FindFocus();
    return focus && (focus == window || window->IsDescendant(const_cast<wxWindow*>(focus)));
}

// The class and label of what has the keyboard, for a failure's message.
inline wxString FocusName()
{
    const wxWindow* focus = wxWindow::FindFocus();
    return focus ? focus->GetClassInfo()->GetClassName() + wxString(" ") + focus->GetLabel() : wxString("nobody");
}

// Presses Tab (with the modifiers) until the keyboard is in the window, at most `most` times.
inline bool TabTo(const wxWindow* window, int most = 30, int modifiers = wxMOD_NONE)
{
    for (int i = 0; i < most && !HasKeyboard(window); ++i)
        if (!PressRealKey(WXK_TAB, modifiers))
            return false;
    return WaitFor([&] { return HasKeyboard(window); });
}

// Return ends a dialog on its press: no release reaches it to wait on.
inline bool ReturnEnds(wxDialog& dialog)
{
    wxUIActionSimulator().Char(WXK_RETURN);
    return WaitFor([&] { return !dialog.IsModal(); });
}
