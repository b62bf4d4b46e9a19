#include "view/AmountField.h"

#include <wx/textctrl.h>

#include "view/MessageBoxes.h"
#include "store/amounts.h"

int FilterAmountField(wxTextCtrl* field, bool comma, int& markAt, wxWindow* messageParent)
{
    wxString text = field->GetValue();
    int caret = static_cast<int>(field->GetInsertionPoint());
    const wxUniChar typed = caret > 0 && caret <= static_cast<int>(text.length()) ? text[caret - 1] : wxUniChar(0);
    const bool pointTyped = typed == '.';
    if (!pointTyped && !(typed >= '0' && typed <= '9'))
        markAt = -1; // a comma typed as such, or an edit: no '.' to take back
    if (comma && TakeCommaAsThousandsMark(text, caret, markAt))
        markAt = -1;
    else
        caret = FilterAmountText(text, caret, comma, false);
    if (comma && pointTyped && caret > 0 && caret <= static_cast<int>(text.length()) && text[caret - 1] == ',')
        markAt = caret - 1;
    if (text != field->GetValue())
        field->ChangeValue(text);
    if (caret < 0)
        field->SetInsertionPointEnd();
    else
        field->SetInsertionPoint(caret);
    // An amount beyond what the program carries is said at once and loses the digit just typed;
    // a pasted text holding what no amount holds is said too, and stays refused.
    AmountRefusal why = AmountRefusal::NotAnAmount;
    const wxString value = field->GetValue();
    if (value.empty() || ReadAmount(value, comma, &why))
        return 0;
    if (why == AmountRefusal::TooLarge) {
        ShowMessage(AmountRefusalMessage(why), messageParent);
        field->ChangeValue(value.Left(value.length() - 1));
        field->SetInsertionPointEnd();
        return ReadAmount(field->GetValue(), comma) || field->GetValue().empty() ? 0 : -1;
    }
    if (value.find_first_not_of(wxS("0123456789-,. ")) != wxString::npos)
        ShowMessage(AmountRefusalMessage(why), messageParent);
    return -1;
}
