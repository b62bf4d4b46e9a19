// What the move-or-delete dialog shows for a transaction: its buttons, its amount and its place
// next to the clicked row.
#pragma once

#include <wx/string.h>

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

// Cents as digits (a sign allowed) with the decimal separator put in, no thousands marks; any
// other text (a securities row puts its date there) is shown as it is.
wxString MoveOrDeleteAmount(const wxString& amount, bool comma);
