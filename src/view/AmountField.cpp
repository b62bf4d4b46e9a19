#include "view/AmountField.h"

#include <wx/textctrl.h>

#include "store/amounts.h"

void ShowFieldRefusal(wxTextCtrl* field, const wxString& reason)
{
    const wxColour colour = reason.empty() ? *wxWHITE : wxColour(255, 0, 0);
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

std::optional<int64_t> CheckAmountField(wxTextCtrl* field, bool comma)
{
    const wxString text = field->GetValue();
    if (text.Strip(wxString::both).empty()) {
        ShowFieldRefusal(field, wxString());
        return 0;
    }
    AmountRefusal why = AmountRefusal::NotAnAmount;
    const std::optional<int64_t> cents = ReadAmount(text, comma, &why);
    ShowFieldRefusal(field, cents ? wxString() : AmountRefusalMessage(why));
    return cents;
}
