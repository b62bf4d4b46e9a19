// The budget line dialog: OK only for a whole amount from 0 to the INT limit, signed by the direction.
#include "reports/BudgetModification.h"

#include <wx/button.h>
#include <wx/gbsizer.h>
#include <wx/intl.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "view/AccountsPictures.h"
#include "view/AmountField.h"
#include "view/LabelSizing.h"
#include "view/MessageBoxes.h"
#include "reports/budget_lines.h"

wxIMPLEMENT_DYNAMIC_CLASS(BudgetModificationDTX, wxObject);

wxIMPLEMENT_DYNAMIC_CLASS(BudgetModification, PatternDialog);

wxBEGIN_EVENT_TABLE(BudgetModification, PatternDialog)
    EVT_RADIOBUTTON(BudgetModification::ID_EXPENDITURE, BudgetModification::OnExpenditure)
    EVT_RADIOBUTTON(BudgetModification::ID_RECEIPT, BudgetModification::OnReceipt)
    EVT_TEXT(BudgetModification::ID_AMOUNT, BudgetModification::OnAmountText)
    EVT_BUTTON(wxID_OK, BudgetModification::OnOK)
    EVT_BUTTON(wxID_CANCEL, PatternDialog::OnCancelEnd)
wxEND_EVENT_TABLE()

BudgetModification::BudgetModification(wxWindow* parent, const wxString& caption)
{
    Create(parent, caption);
}

bool BudgetModification::Create(wxWindow* parent, const wxString& caption)
{
    // The controls are created only after the dialog itself exists, since it is their parent.
    if (!CreatePatternDialog(parent, ID_BUDGET_MODIFICATION, caption, wxDefaultPosition, wxDefaultSize,
                             PatternDialogStyle))
        return false;
    if (const char* const* icon = FindAccountsPicture("ecb32.xpm"))
        SetIcon(wxIcon(icon));
    CreateControls();
    FinishCreation();
    return true;
}

void BudgetModification::CreateControls()
{
    auto* grid = new wxGridBagSizer(0, 0);
    grid->SetEmptyCellSize(wxSize(10, 20));
    SetSizer(grid);
    const int flags = wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxALL;

    m_lineLabel = new wxStaticText(this, ID_LINE_LABEL, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                   wxALIGN_CENTRE_HORIZONTAL);
    grid->Add(m_lineLabel, wxGBPosition(0, 0), wxGBSpan(1, 2), flags, 5);
    // wxRB_GROUP starts a new group and the Receipt button created next joins it, so selecting one
    // clears the other.
    m_expenditure = new wxRadioButton(this, ID_EXPENDITURE, _("Expenditure"), wxDefaultPosition, wxDefaultSize,
                                      wxRB_GROUP);
    grid->Add(m_expenditure, wxGBPosition(1, 0), wxGBSpan(1, 1), flags, 5);
    m_receipt = new wxRadioButton(this, ID_RECEIPT, _("Receipt"));
    grid->Add(m_receipt, wxGBPosition(1, 1), wxGBSpan(1, 1), flags, 5);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Amount is positive with no decimals")), wxGBPosition(2, 0),
              wxGBSpan(1, 2), flags, 5);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Budget")), wxGBPosition(3, 0), wxGBSpan(1, 1), flags, 5);
    m_amount = new wxTextCtrl(this, ID_AMOUNT, wxEmptyString, wxDefaultPosition, wxSize(100, -1), wxTE_CENTRE);
    grid->Add(m_amount, wxGBPosition(3, 1), wxGBSpan(1, 1), flags, 5);
    m_okButton = new wxButton(this, wxID_OK, _("OK"));
    // OK opens disabled and is enabled by the handlers below once the amount can be read.
    m_okButton->Enable(false);
    m_okButton->SetDefault();
    grid->Add(m_okButton, wxGBPosition(4, 0), wxGBSpan(1, 1), flags, 5);
    m_cancelButton = new wxButton(this, wxID_CANCEL, _("Cancel"));
    grid->Add(m_cancelButton, wxGBPosition(4, 1), wxGBSpan(1, 1), flags, 5);
}

bool BudgetModification::TransferDataToWindow()
{
    if (m_record.font.IsOk())
        SetFontRecursively(this, m_record.font);
    wxFont bold = m_record.font.IsOk() ? m_record.font : GetFont();
    // Bold returns a changed copy, so the record's font stays as it was.
    m_lineLabel->SetFont(bold.Bold());
    m_lineLabel->SetLabel(m_record.subCategory.empty() ? m_record.category
                                                       : m_record.category + ":" + m_record.subCategory);
    // Receipt is selected only for a direction that is present and not "D". A new line has an
    // empty direction and therefore opens on Expenditure.
    const bool receipt = !m_record.direction.empty() && m_record.direction != "D";
    (receipt ? m_receipt : m_expenditure)->SetValue(true);
    // ChangeValue sends no text event, unlike SetValue. OnAmountText does not run for the opening
    // amount, and so does not enable OK before the user has done anything.
    m_amount->ChangeValue(m_record.amount ? WholeUnitsText(*m_record.amount) : wxString());
    m_amount->SetFocus();
    OpenOn(m_amount);
    // An unchanged line cannot be confirmed: OK waits for a new amount or a click on a direction.
    m_okButton->Enable(false);
    // Sizes were measured in the creation font, the line's name while it was still empty.
    FitLabelsToFont(this);
    for (wxWindow* child : GetChildren())
        child->InvalidateBestSize();
    // Comes after the label, fonts and best sizes are settled, since the minimum size of the
    // dialog is computed from them.
    GetSizer()->SetSizeHints(this);
    Fit();
    Layout();
    return true;
}

void BudgetModification::OnExpenditure(wxCommandEvent&)
{
    // A change of direction alone is a valid edit, so OK may be enabled here without any typing.
    // An empty or unreadable amount keeps it disabled.
    m_record.direction = "D";
    // The amount written must stay a whole number whichever control was touched last.
    m_okButton->Enable(ParseBudgetAmount(m_amount->GetValue(), m_record.comma).has_value());
}

void BudgetModification::OnReceipt(wxCommandEvent&)
{
    m_record.direction = "C";
    // The same test as for Expenditure, so switching to Receipt cannot enable OK over an amount
    // that does not parse.
    m_okButton->Enable(ParseBudgetAmount(m_amount->GetValue(), m_record.comma).has_value());
}

void BudgetModification::OnAmountText(wxCommandEvent&)
{
    // Never rewritten and no message box: what is no budget amount stays as typed, shown refused.
    wxString why;
    // The parser also fills in the reason for a refusal, which is shown at the field while OK
    // follows the result.
    const bool reads = ParseBudgetAmount(m_amount->GetValue(), m_record.comma, &why).has_value();
    ShowFieldRefusal(m_amount, why);
    m_okButton->Enable(reads);
}

bool BudgetModification::ApplyAnswer()
{
    // The text is parsed again instead of relying on the state of the OK button, so this method
    // also holds when called directly. On failure the record is not touched.
    const std::optional<Money> amount = ParseBudgetAmount(m_amount->GetValue(), m_record.comma);
    if (!amount)
        return false;
    // The button selected at this moment decides, even if neither was clicked and the record still
    // has an empty direction.
    m_record.direction = m_expenditure->GetValue() ? "D" : "C";
    // The user types no sign; it comes from the direction. 250 is stored as -250 for Expenditure
    // and as 250 for Receipt.
    m_record.amount = m_record.direction == "D" ? -*amount : *amount;
    return true;
}

void BudgetModification::OnOK(wxCommandEvent&)
{
    // When the amount is refused the dialog simply stays open with the text as typed.
    if (ApplyAnswer())
        EndModal(wxID_OK);
}
