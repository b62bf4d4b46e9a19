// The composite amount dialog's controls found as a person finds them: by the identifier each
// carries, the reference shown in place of the field by its name.
#pragma once

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "entry/CompositeAmount.h"
#include "support/DialogParts.h"

struct CompositeParts {
    explicit CompositeParts(wxWindow* dialog)
        : reference(DialogPart<wxTextCtrl>(dialog, CompositeAmount::ID_REFERENCE)),
          referenceShown(PartNamed<wxStaticText>(dialog, "referenceShown")),
          credit(DialogPart<wxRadioButton>(dialog, CompositeAmount::ID_CREDIT)),
          debit(DialogPart<wxRadioButton>(dialog, CompositeAmount::ID_DEBIT)),
          total(DialogPart<wxTextCtrl>(dialog, CompositeAmount::ID_TOTAL)),
          add(DialogPart<wxButton>(dialog, CompositeAmount::ID_ADD_AMOUNT)),
          grid(DialogPart<wxGrid>(dialog, CompositeAmount::ID_GRID)),
          ok(DialogPart<wxButton>(dialog, CompositeAmount::ID_OK)),
          cancel(DialogPart<wxButton>(dialog, CompositeAmount::ID_CANCEL))
    {
        EXPECT_NE(referenceShown, nullptr) << "no 'referenceShown' in the composite dialog";
    }

    wxTextCtrl* reference;
    wxStaticText* referenceShown;
    wxRadioButton* credit;
    wxRadioButton* debit;
    wxTextCtrl* total;
    wxButton* add;
    wxGrid* grid;
    wxButton* ok;
    wxButton* cancel;
};
