// A dialog's controls found as a person finds them: by the identifier each carries, or by the label
// it shows; never through the dialog's members.
#pragma once

#include <gtest/gtest.h>

#include <wx/window.h>

// The control of that identifier in the dialog, as the kind of control it is (a test failure when none).
template <class Control>
Control* DialogPart(wxWindow* dialog, int id)
{
    auto* control = dynamic_cast<Control*>(dialog->FindWindow(id));
    EXPECT_NE(control, nullptr) << "no control " << id << " in " << dialog->GetClassInfo()->GetClassName();
    return control;
}

// The control of that kind in the window that shows that label; null when none does.
template <class Control>
Control* LabelledPart(wxWindow* window, const wxString& label)
{
    for (wxWindow* child : window->GetChildren()) {
        if (auto* control = dynamic_cast<Control*>(child); control && control->GetLabel() == label)
            return control;
        if (Control* inside = LabelledPart<Control>(child, label))
            return inside;
    }
    return nullptr;
}
