// A currency code typed whole into a combo box that lists the currencies.
#include "view/TypedCurrency.h"

#include <wx/combobox.h>

int ChooseTypedCurrency(wxComboBox* combo)
{
    const wxString typed = combo->GetValue();
    if (typed.empty())
        return wxNOT_FOUND;
    const int index = combo->FindString(typed, false);
    if (index == wxNOT_FOUND)
        return wxNOT_FOUND;
    // Chosen without a text event: the box's handler is the one asking.
    combo->SetSelection(index);
    return index;
}
