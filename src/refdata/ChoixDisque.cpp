/*
 * Lets the user pick one letter from a string of letters. TransferDataToWindow makes a row of each
 * character and selects the first, and OnOk copies the selected row to the record. Nothing is
 * written to the record before OK, so Cancel leaves the drive it came with.
 */
#include "refdata/ChoixDisque.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(ChoixDisqueDTX, wxObject);

wxIMPLEMENT_DYNAMIC_CLASS(ChoixDisque, PatternDialog);

wxBEGIN_EVENT_TABLE(ChoixDisque, PatternDialog)
    EVT_BUTTON(wxID_OK, ChoixDisque::OnOk)
    EVT_BUTTON(wxID_CANCEL, PatternDialog::OnCancelEnd)
wxEND_EVENT_TABLE()

ChoixDisque::ChoixDisque(wxWindow* parent, const wxString& title, wxWindowID id, const wxPoint& position,
                         const wxSize& size, long style)
{
    Create(parent, id, title, position, size, style);
}

bool ChoixDisque::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                         const wxSize& size, long style)
{
    if (!CreatePatternDialog(parent, id, title, position, size, style))
        return false;
    CreateControls();
    FinishCreation();
    return true;
}

void ChoixDisque::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    m_list = new wxListBox(this, ID_LIST, wxDefaultPosition, wxSize(120, 150), wxArrayString(), wxLB_SINGLE);
    column->Add(m_list, 1, wxEXPAND | wxALL, 5);
    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, _("&OK")));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    buttons->Realize();
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

bool ChoixDisque::TransferDataToWindow()
{
    if (m_record.font.IsOk())
        SetFontRecursively(this, m_record.font);
    m_list->Clear();
    // Each character is an entry of its own, with no separator expected: "CDE" gives the three
    // rows C, D and E.
    for (const wxUniChar letter : m_record.drives)
        m_list->Append(wxString(letter));
    // With the first row selected, OK gives a letter even if the user never touches the list. An
    // empty list has no row 0 to select, hence the test.
    if (m_list->GetCount() > 0) {
        m_list->SetFirstItem(0);
        m_list->SetSelection(0);
    }
    // Sizing comes last so that it takes account of the font set above.
    Fit();
    Layout();
    return wxDialog::TransferDataToWindow();
}

void ChoixDisque::OnOk(wxCommandEvent&)
{
    // With no letter offered there is nothing to choose: the drive comes back empty.
    m_record.drive = m_list->GetStringSelection();
    // This handler does not skip the event, so wxDialog's own OK handling does not run and the
    // dialog must be ended here.
    EndModal(wxID_OK);
}
