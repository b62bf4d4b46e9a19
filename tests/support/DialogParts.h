// A window's controls found as a person finds them: by the identifier each carries, the name given to
// it, or the label it shows; never through the window's members. A missing one fails the test,
// naming the window.
#pragma once

#include <gtest/gtest.h>

#include <wx/window.h>

#include "support/WindowParts.h"

// The control of that identifier in the dialog, as the kind of control it is (a test failure when none).
template <class Control>
Control* DialogPart(wxWindow* dialog, int id)
{
    auto* control = PartOf<Control>(dialog, id);
    EXPECT_NE(control, nullptr) << "no control " << id << " in " << dialog->GetClassInfo()->GetClassName();
    return control;
}

// The control of that kind in the window that shows that label; null when none does.
template <class Control>
Control* LabelledPart(wxWindow* window, const wxString& label)
{
    return PartLabelled<Control>(window, label);
}

// The base of a window's finder: its controls found by identifier or name.
class DialogParts {
public:
    DialogParts(const wxWindow& window, const char* what) : window_(window), what_(what) {}

protected:
    template <class Control>
    Control* Part(int id) const
    {
        Control* control = PartOf<Control>(&window_, id);
        if (control == nullptr)
            ADD_FAILURE() << "the " << what_ << " has no control " << id << " of the kind looked for";
        return control;
    }
    template <class Control>
    Control* Named(const char* name) const
    {
        Control* control = PartNamed<Control>(&window_, name);
        if (control == nullptr)
            ADD_FAILURE() << "the " << what_ << " has no '" << name << "'";
        return control;
    }

private:
    const wxWindow& window_;
    const char* what_;
};
