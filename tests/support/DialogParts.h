// The base of a window's finder: its controls found by identifier or name, a failure naming the
// window when one is missing or of another kind.
#pragma once

#include <gtest/gtest.h>

#include "support/WindowParts.h"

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
