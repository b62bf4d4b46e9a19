// The question on a pending transaction found as a person finds its controls, by their identifiers.
#pragma once

#include <wx/button.h>
#include <wx/radiobut.h>

#include "actions/ModifyOrDeleteFutureTransactions.h"
#include "support/WindowParts.h"

// "This one only" or "with its copies".
inline wxRadioButton* ReachButton(const ModifyOrDeleteFutureTransactions& dialog, bool thisOnly)
{
    return PartOf<wxRadioButton>(&dialog, thisOnly ? ModifyOrDeleteFutureTransactions::ID_THIS_ONLY
                                                   : ModifyOrDeleteFutureTransactions::ID_WITH_COPIES);
}

// ID_DELETE, ID_MODIFY or ID_CANCEL.
inline wxButton* ActionButton(const ModifyOrDeleteFutureTransactions& dialog, int id)
{
    return PartOf<wxButton>(&dialog, id);
}
