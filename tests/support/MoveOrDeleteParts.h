// The move-or-delete dialog's controls found as a person finds them, by their identifiers.
#pragma once

#include <wx/button.h>
#include <wx/textctrl.h>

#include "actions/MoveOrDeleteMovement.h"
#include "support/WindowParts.h"

// ID_MOVE, ID_DELETE, ID_UNGROUP or ID_ABANDON.
inline wxButton* MoveOrDeleteButton(const MoveOrDeleteMovement& dialog, int id)
{
    return PartOf<wxButton>(&dialog, id);
}

// What the field of that identifier shows (ID_DATE, ID_PARTY, ID_AMOUNT...).
inline wxString MoveOrDeleteField(const MoveOrDeleteMovement& dialog, int id)
{
    const auto* field = PartOf<wxTextCtrl>(&dialog, id);
    return field ? field->GetValue() : wxString("(no field)");
}
