// The move-or-delete dialog's rules, kept apart from its window.
#include "actions/move_or_delete.h"

#include "store/amounts.h"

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
    if (rowY - dialogHeight > 0)
        return rowY + 2 * rowHeight - dialogHeight;
    return rowY + 4 * rowHeight;
}

wxString MoveOrDeleteAmount(const wxString& amount, bool comma)
{
    const bool negative = amount.StartsWith("-");
    const wxString digits = negative ? amount.Mid(1) : amount;
    if (digits.empty() || !digits.IsNumber() || digits.find_first_not_of("0123456789") != wxString::npos)
        return amount;
    wxString padded = digits;
    while (padded.length() < 3)
        padded.Prepend("0");
    const wxString shown = InsertDecimalSeparator(padded, comma);
    return negative ? "-" + shown : shown;
}
