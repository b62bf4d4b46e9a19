// The principal-currency question's controls found as a person finds them: by their identifiers.
#pragma once

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>

#include "refdata/PrincipalCurrency.h"
#include "support/DialogParts.h"

struct PrincipalCurrencyParts {
    explicit PrincipalCurrencyParts(wxWindow* dialog)
        : code(DialogPart<wxTextCtrl>(dialog, PrincipalCurrency::ID_CODE)),
          currencies(DialogPart<wxComboBox>(dialog, PrincipalCurrency::ID_CURRENCIES)),
          finished(DialogPart<wxButton>(dialog, PrincipalCurrency::ID_FINISHED))
    {
    }

    wxTextCtrl* code;       // the code chosen, as the dialog shows it
    wxComboBox* currencies; // the codes to pick from, or a code typed
    wxButton* finished;
};
