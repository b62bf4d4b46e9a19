// The account picker's controls found as a person finds them, by their identifiers.
#pragma once

#include <wx/button.h>
#include <wx/listbox.h>

#include "view/ChoixCompte.h"
#include "support/WindowParts.h"

inline wxListBox* PickerList(const ChoixCompte& picker)
{
    return PartOf<wxListBox>(&picker, ChoixCompte::ID_ACCOUNT_LIST);
}

// Its OK (wxID_OK) or Cancel (wxID_CANCEL) button.
inline wxButton* PickerButton(const ChoixCompte& picker, int id)
{
    return PartOf<wxButton>(&picker, id);
}
