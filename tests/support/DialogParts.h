// The ground of a dialog's finder: a control looked up by identifier or name, a failure of the test
// when the dialog has none of that kind.
#pragma once

#include <gtest/gtest.h>

#include "support/WindowParts.h"

class DialogParts {
protected:
    // `what` names the dialog in a failure: "the entry dialog".
    DialogParts(const wxWindow& dialog, const char* what) : dialog_(dialog), what_(what) {}

    template <class Control>
    Control* Part(int id) const
    {
        Control* control = PartOf<Control>(&dialog_, id);
        if (control == nullptr)
            ADD_FAILURE() << what_ << " has no control " << id << " of the kind looked for";
        return control;
    }
    template <class Control>
    Control* Named(const char* name) const
    {
        Control* control = PartNamed<Control>(&dialog_, name);
        if (control == nullptr)
            ADD_FAILURE() << what_ << " has no '" << name << "'";
        return control;
    }

private:
    const wxWindow& dialog_;
    const char* what_;
};
