// The choice of two persons for a split line: OK only with exactly two ticked.
#include "entry/SplitAmount.h"

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

// Lets the user tick two names in a list and hands them back through the same record that brought
// the candidates. The caller sets the record before the window is filled; TransferDataToWindow
// copies the candidates into the list, each toggle recounts the ticks to switch OK on or off, and
// OnOk replaces the candidates with the two ticked names.
wxIMPLEMENT_DYNAMIC_CLASS(SplitAmountDTX, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(SplitAmount, PatternDialog);

wxBEGIN_EVENT_TABLE(SplitAmount, PatternDialog)
    EVT_CHECKLISTBOX(SplitAmount::ID_PERSONS, SplitAmount::OnPersonToggled)
    EVT_BUTTON(wxID_OK, SplitAmount::OnOk)
    EVT_BUTTON(wxID_CANCEL, PatternDialog::OnCancelEnd)
wxEND_EVENT_TABLE()

SplitAmount::SplitAmount(wxWindow* parent)
{
    CreatePatternDialog(parent, ID_DIALOG, _("Split between two persons"), wxDefaultPosition, wxSize(400, 300),
                        PatternDialogStyle);
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    m_persons = new wxCheckListBox(this, ID_PERSONS);
    top->Add(m_persons, 1, wxEXPAND | wxALL, 5);
    top->Add(new wxStaticText(this, wxID_STATIC, _("Check two boxes")), 0, wxALL, 5);
    auto* buttons = new wxStdDialogButtonSizer();
    m_okButton = new wxButton(this, wxID_OK, _("&OK"));
    // Nothing is ticked yet; OnPersonToggled enables the button once the count is two.
    m_okButton->Enable(false);
    buttons->AddButton(m_okButton);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    buttons->Realize();
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    FinishCreation();
}

bool SplitAmount::TransferDataToWindow()
{
    if (!m_record.Persons.empty())
        m_persons->Append(m_record.Persons);
    // The best size depends on the names, so it is measured only after they are in the list.
    m_persons->SetMinSize(m_persons->GetBestSize());
    GetSizer()->Fit(this);
    Layout();
    return wxDialog::TransferDataToWindow();
}

void SplitAmount::OnPersonToggled(wxCommandEvent&)
{
    wxArrayInt checked;
    m_persons->GetCheckedItems(checked);
    m_okButton->Enable(checked.size() == 2);
}

void SplitAmount::OnOk(wxCommandEvent&)
{
    wxArrayInt checked;
    m_persons->GetCheckedItems(checked);
    // Return reaches here too: only two persons make a split.
    if (checked.size() != 2)
        return;
    // The ticks are already read from the control, so the candidates can go. After a cancel the
    // record still holds them.
    m_record.Persons.clear();
    for (const int index : checked)
        m_record.Persons.push_back(m_persons->GetString(static_cast<unsigned>(index)));
    EndModal(wxID_OK);
}
