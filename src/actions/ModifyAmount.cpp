// The new amount of a pending transaction; OK only with an amount that reads.
#include "actions/ModifyAmount.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "view/AccountsPictures.h"
#include "view/AmountField.h"
#include "view/MessageBoxes.h"
#include "store/amounts.h"

// Asks for the new amount of a pending transaction beside the current one. The record carries the
// current amount, the separator and the font in, and m_newAmount out. Typing checks the text and
// enables OK when it reads as an amount; OnOK reads it once more, then either says why it is
// refused or stores it and ends the dialog with wxID_OK.
wxIMPLEMENT_DYNAMIC_CLASS(ModifyAmountDTX, wxObject);

wxIMPLEMENT_DYNAMIC_CLASS(ModifyAmount, PatternDialog);

wxBEGIN_EVENT_TABLE(ModifyAmount, PatternDialog)
    EVT_TEXT(ModifyAmount::ID_NEW_AMOUNT, ModifyAmount::OnNewAmountText)
    EVT_BUTTON(wxID_OK, ModifyAmount::OnOK)
    EVT_BUTTON(wxID_CANCEL, PatternDialog::OnCancelEnd)
wxEND_EVENT_TABLE()

ModifyAmount::ModifyAmount(wxWindow* parent, const wxString& title, const wxSize& size)
{
    Create(parent, title, size);
}

bool ModifyAmount::Create(wxWindow* parent, const wxString& title, const wxSize& size)
{
    if (!CreatePatternDialog(parent, ID_MODIFY_AMOUNT, title, wxDefaultPosition, size, PatternDialogStyle))
        return false;
    CreateControls();
    if (const char* const* icon = FindAccountsPicture("ecb32.xpm"))
        SetIcon(wxIcon(icon));
    FinishCreation();
    return true;
}

void ModifyAmount::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    // The grid has two columns and no fixed row count: labels and fields fall into place in the
    // order they are added, so each label must come just before its field.
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    column->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Current amount")), 0,
              wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_currentAmount = new wxTextCtrl(this, ID_CURRENT_AMOUNT, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                     wxTE_READONLY);
    // Shown beside the new amount, typed nowhere: Tab passes it by.
    m_currentAmount->DisableFocusFromKeyboard();
    grid->Add(m_currentAmount, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("New amount")), 0,
              wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_newAmount = new wxTextCtrl(this, ID_NEW_AMOUNT, wxEmptyString);
    grid->Add(m_newAmount, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* buttons = new wxStdDialogButtonSizer;
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    buttons->AddButton(new wxButton(this, wxID_OK, _("&OK")));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    buttons->Realize();
}

bool ModifyAmount::TransferDataToWindow()
{
    if (m_record.m_font.IsOk())
        SetFontRecursively(this, m_record.m_font);
    // The current amount is written with the same separator that is used to read the new one, so
    // it shows the user the form to type.
    m_currentAmount->ChangeValue(MoneyText(m_record.m_current, m_record.m_commaSeparator));
    if (wxWindow* ok = FindWindow(wxID_OK))
        ok->Enable(ReadMoney(m_newAmount->GetValue(), m_record.m_commaSeparator).has_value());
    // The record's font may have changed the size of the controls, so the window is fitted to them
    // again and its minimum size reset.
    GetSizer()->SetSizeHints(this);
    return wxDialog::TransferDataToWindow();
}

void ModifyAmount::OnNewAmountText(wxCommandEvent&)
{
    // An empty amount would be written as 0 on every row changed: OK waits for an amount.
    const bool reads = CheckAmountField(m_newAmount, m_record.m_commaSeparator).has_value() &&
                       !m_newAmount->GetValue().Strip(wxString::both).empty();
    if (wxWindow* ok = FindWindow(wxID_OK))
        ok->Enable(reads);
    // This follows the text as it is typed and is no sign of acceptance: a caller has to check for
    // wxID_OK before using it, as ActOnPendingRow does.
    m_record.m_newAmount = ReadMoney(m_newAmount->GetValue(), m_record.m_commaSeparator);
}

void ModifyAmount::OnOK(wxCommandEvent&)
{
    // An empty or unreadable amount would be written as 0 on every row changed.
    AmountRefusal refusal = AmountRefusal::NotAnAmount;
    // The field is read again here and does not rely on the button's state. The refusal starts as
    // NotAnAmount, so the message has a reason even if the reader sets none; the dialog then stays
    // open with the text as typed.
    const std::optional<Money> amount = ReadMoney(m_newAmount->GetValue(), m_record.m_commaSeparator, &refusal);
    if (!amount) {
        ShowMessage(AmountRefusalMessage(refusal), this);
        return;
    }
    m_record.m_newAmount = amount;
    EndModal(wxID_OK);
}
