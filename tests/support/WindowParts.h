// A window's controls found as a person finds them: by the identifier each carries, the name given
// to a label, or the label itself, never through the window's members.
#pragma once

#include <vector>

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

// Which controls PartsUnder gives: all of them, or the shown ones only (a hidden one's controls
// hidden with it).
enum class PartsShown { Any, Only };

// Every control under the window, each before its own controls; the windows it owns that stand on
// their own, its dialogs, are none of its controls.
inline std::vector<wxWindow*> PartsUnder(const wxWindow* window, PartsShown shown = PartsShown::Any)
{
    std::vector<wxWindow*> parts;
    for (wxWindow* child : window->GetChildren()) {
        if (child->IsTopLevel() || (shown == PartsShown::Only && !child->IsShown()))
            continue;
        parts.push_back(child);
        const std::vector<wxWindow*> inner = PartsUnder(child, shown);
        parts.insert(parts.end(), inner.begin(), inner.end());
    }
    return parts;
}

// The first control of that kind under the window, in the order PartsUnder gives them; null when none.
template <class Control>
Control* FirstPartOfKind(const wxWindow* window)
{
    for (wxWindow* part : PartsUnder(window))
        if (auto* control = dynamic_cast<Control*>(part))
            return control;
    return nullptr;
}

// The windows of that kind the owner holds that stand on their own (its dialogs), shown or not.
template <class Window>
std::vector<Window*> OwnedWindows(const wxWindow* owner)
{
    std::vector<Window*> owned;
    for (wxWindow* child : owner->GetChildren())
        if (auto* window = dynamic_cast<Window*>(child); window && child->IsTopLevel())
            owned.push_back(window);
    return owned;
}

// The strip of a report list's column headings, where a click sorts: the list's shortest shown
// control at its top; null when none is shorter than half the list (its rows only, no headings).
inline wxWindow* ListHeadings(const wxWindow* list)
{
    wxWindow* headings = nullptr;
    for (wxWindow* child : list->GetChildren())
        if (child->IsShown() && child->GetPosition().y == 0 &&
            (headings == nullptr || child->GetSize().y < headings->GetSize().y))
            headings = child;
    return headings && headings->GetSize().y < list->GetClientSize().y / 2 ? headings : nullptr;
}
