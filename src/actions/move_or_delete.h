// What the move-or-delete dialog shows for a transaction: its buttons, its amount and its place
// next to the clicked row.
#pragma once

#include <optional>

#include <wx/string.h>

#include "store/money.h"

struct MoveOrDeleteButtons {
    bool moveShown = true;
    bool moveEnabled = true;
    bool accountToAccountLabel = false; // Move reads "Account to account"
    bool deleteShown = true;
    bool ungroupShown = false;
};

// A grouped row offers Ungroup instead of Move; the account-to-account mode hides Delete; Move is
// disabled when no target account can be chosen.
MoveOrDeleteButtons MoveOrDeleteButtonsFor(const wxString& mode, bool grouped, bool moveTargetsKnown);

// The dialog's top: over the rows just above the clicked one (rowY + 2 row heights - the dialog's
// height) when the dialog fits above the row, else four row heights below the row's position.
int MoveOrDeleteTop(int rowY, int rowHeight, int dialogHeight);

// The amount with the decimal separator of the preference, no thousands marks; empty for a row
// that shows none.
wxString MoveOrDeleteAmount(const std::optional<Money>& amount, bool comma);
