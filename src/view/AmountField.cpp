/*
 * Reads a money amount out of a text control and paints the verdict on the control itself, where
 * an empty reason means accepted.
 */
#include "view/AmountField.h"

#include <wx/textctrl.h>

#include "store/amounts.h"

void ShowFieldRefusal(wxTextCtrl* field, const wxString& reason)
{
    const wxColour colour = reason.empty() ? *wxWHITE : wxColour(255, 0, 0);
    // Colour and tooltip are each compared first, so a check repeated with the same outcome
    // repaints nothing.
    if (field->GetBackgroundColour() != colour) {
        field->SetBackgroundColour(colour);
        field->Refresh();
    }
    if (field->GetToolTipText() != reason) {
        if (reason.empty())
            field->UnsetToolTip();
        else
            field->SetToolTip(reason);
    }
}

std::optional<Money> CheckAmountField(wxTextCtrl* field, bool comma)
{
    const wxString text = field->GetValue();
    // Spaces alone count as an empty field.
    if (text.Strip(wxString::both).empty()) {
        ShowFieldRefusal(field, wxString());
        return Money();
    }
    AmountRefusal why = AmountRefusal::NotAnAmount;
    const std::optional<Money> amount = ReadMoney(text, comma, &why);
    ShowFieldRefusal(field, amount ? wxString() : AmountRefusalMessage(why));
    return amount;
}
