// The move-or-delete dialog's rules, kept apart from its window.
#include "actions/move_or_delete.h"


// Three independent functions turn a row's state into button flags, a top coordinate and an amount
// text, keeping nothing between calls.
MoveOrDeleteButtons MoveOrDeleteButtonsFor(const wxString& mode, bool grouped, bool moveTargetsKnown)
{
    MoveOrDeleteButtons buttons;
    buttons.ungroupShown = grouped;
    buttons.moveShown = !grouped;
    buttons.moveEnabled = moveTargetsKnown;
    if (mode == "AccountToAccount") {
        buttons.accountToAccountLabel = true;
        buttons.deleteShown = false;
    }
    return buttons;
}

int MoveOrDeleteTop(int rowY, int rowHeight, int dialogHeight)
{
    // With rowY 300, rows of 20 and a dialog of 200 the top is 140; with rowY 200 the difference
    // is 0, so it is 280.
    if (rowY - dialogHeight > 0)
        return rowY + 2 * rowHeight - dialogHeight;
    return rowY + 4 * rowHeight;
}

wxString MoveOrDeleteAmount(const std::optional<Money>& amount, bool comma)
{
    return amount ? MoneyText(*amount, comma) : wxString();
}
