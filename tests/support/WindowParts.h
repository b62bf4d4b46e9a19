// A window's controls found as a person finds them: by the identifier each carries, the name given
// to a label, or the label itself, never through the window's members.
#pragma once

#include <wx/window.h>

// The control with that identifier under the window, as the kind of control it is; null when there
// is none or it is not of that kind.
template <class Control = wxWindow>
Control* PartOf(const wxWindow* window, int id)
{
    return dynamic_cast<Control*>(window->FindWindow(id));
}

// The same for a control known by the name it was given.
template <class Control = wxWindow>
Control* PartNamed(const wxWindow* window, const wxString& name)
{
    return dynamic_cast<Control*>(window->FindWindow(name));
}

// The first control of that kind under the window that shows that label (a check box, a button...).
template <class Control = wxWindow>
Control* PartLabelled(const wxWindow* window, const wxString& label)
{
    for (wxWindow* child : window->GetChildren()) {
        if (auto* control = dynamic_cast<Control*>(child); control && child->GetLabel() == label)
            return control;
        if (Control* inner = PartLabelled<Control>(child, label))
            return inner;
    }
    return nullptr;
}
