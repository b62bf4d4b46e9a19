// The repetition dialog's controls found as a person finds them: by the identifier each carries.
#pragma once

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "entry/Repetition.h"
#include "support/DialogParts.h"

// Looks up nine controls of the dialog once, in the constructor, and keeps plain pointers to them
// for a test to read or drive. The dialog must have created its controls before this is built.
// wxWidgets destroys children with their parent, so the pointers are good only while the dialog
// lives.
struct RepetitionParts {
    explicit RepetitionParts(wxWindow* dialog)
        : date(DialogPart<wxTextCtrl>(dialog, Repetition::ID_DATE)),
          amount(DialogPart<wxTextCtrl>(dialog, Repetition::ID_AMOUNT)),
          direction(DialogPart<wxTextCtrl>(dialog, Repetition::ID_SENS)),
          complete(DialogPart<wxCheckBox>(dialog, Repetition::ID_COMPLETE)),
          times(DialogPart<wxTextCtrl>(dialog, Repetition::ID_TIMES)),
          monthly(DialogPart<wxRadioButton>(dialog, Repetition::ID_MONTHLY)),
          quarterly(DialogPart<wxRadioButton>(dialog, Repetition::ID_QUARTERLY)),
          ok(DialogPart<wxButton>(dialog, wxID_OK)),
          cancel(DialogPart<wxButton>(dialog, wxID_CANCEL))
    {
    }

    wxTextCtrl* date;
    wxTextCtrl* amount;
    wxTextCtrl* direction;
    wxCheckBox* complete;
    wxTextCtrl* times;
    wxRadioButton* monthly;
    wxRadioButton* quarterly;
    // The two closing buttons go by the stock wxWidgets identifiers, not by ones from Repetition.
    wxButton* ok;
    wxButton* cancel;
};
