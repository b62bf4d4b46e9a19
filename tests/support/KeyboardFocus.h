// Where the keyboard is, and moving it by real Tab presses, as a person follows it.
#pragma once

#include <algorithm>
#include <vector>

#include <wx/dialog.h>
#include <wx/textctrl.h>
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

// Every text field under the window that takes no typing, shown or not.
inline void CollectShownOnly(wxWindow* parent, std::vector<wxTextCtrl*>& found)
{
    for (wxWindow* child : parent->GetChildren()) {
        if (child->IsTopLevel())
            continue;
        if (auto* text = dynamic_cast<wxTextCtrl*>(child); text && !text->IsEditable())
            found.push_back(text);
        CollectShownOnly(child, found);
    }
}

// Tab pressed until the keyboard comes back to a control it met: the controls met, in order (the
// window itself, which GTK may give the keyboard between its last control and its first, as
// nullptr). A window with one control only keeps the keyboard there. Empty, with `stuck` saying
// why, when a press failed or the keyboard never came round.
inline std::vector<wxWindow*> TabAround(wxString& stuck, int most = 100)
{
    std::vector<wxWindow*> met;
    for (int press = 0; press < most; ++press) {
        wxWindow* before = wxWindow::FindFocus();
        if (!PressRealKey(WXK_TAB)) {
            stuck = FocusName();
            return {};
        }
        // The press was received: GTK has moved the keyboard by then, its focus events are queued.
        ProcessPendingEvents();
        wxWindow* now = wxWindow::FindFocus();
        if (std::find(met.begin(), met.end(), now) != met.end() || (now == before && met.empty())) {
            if (met.empty())
                met.push_back(now);
            return met;
        }
        met.push_back(now);
    }
    stuck = "no way round";
    return {};
}
