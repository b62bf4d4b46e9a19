/*
 * Shows a modal list of names with a choice between debit and credit. The caller's record is
 * copied in by SetRecord, and TransferDataToWindow fills the controls from it when the dialog is
 * shown, so the record must be set first. A click on a radio button goes straight into the record,
 * and a chosen name is repeated in a label under the list. All four buttons end in OnEnd, which
 * turns their ids into the standard codes that ShowModal returns.
 */
#include "refdata/CategorieDebitCredit.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "view/LabelSizing.h"

wxIMPLEMENT_DYNAMIC_CLASS(CategorieDebitCreditDTX, wxObject);

wxIMPLEMENT_DYNAMIC_CLASS(CategorieDebitCredit, PatternDialog);

wxBEGIN_EVENT_TABLE(CategorieDebitCredit, PatternDialog)
    EVT_LISTBOX(CategorieDebitCredit::ID_LIST, CategorieDebitCredit::OnSelect)
    EVT_BUTTON(CategorieDebitCredit::ID_ALL, CategorieDebitCredit::OnEnd)
    EVT_RADIOBUTTON(CategorieDebitCredit::ID_DEBIT, CategorieDebitCredit::OnDebit)
    EVT_RADIOBUTTON(CategorieDebitCredit::ID_CREDIT, CategorieDebitCredit::OnCredit)
    EVT_BUTTON(CategorieDebitCredit::ID_OK, CategorieDebitCredit::OnEnd)
    EVT_BUTTON(CategorieDebitCredit::ID_BACK, CategorieDebitCredit::OnEnd)
    EVT_BUTTON(CategorieDebitCredit::ID_CANCEL, CategorieDebitCredit::OnEnd)
wxEND_EVENT_TABLE()

CategorieDebitCredit::CategorieDebitCredit(wxWindow* parent, const wxString& title, wxWindowID id,
                                           const wxPoint& position, const wxSize& size, long style)
{
    Create(parent, id, title, position, size, style);
}

// Stops with false before making controls if the window cannot be created. The record is not read
// here, so it can be set between construction and showing.
bool CategorieDebitCredit::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                                  const wxSize& size, long style)
{
    if (!CreatePatternDialog(parent, id, title, position, size, style))
        return false;
    CreateControls();
    FinishCreation();
    return true;
}

void CategorieDebitCredit::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    m_heading = new wxStaticText(this, wxID_STATIC, wxEmptyString);
    column->Add(m_heading, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_list = new wxListBox(this, ID_LIST, wxDefaultPosition, wxSize(220, 200), wxArrayString(), wxLB_SINGLE);
    column->Add(m_list, 1, wxEXPAND | wxALL, 5);
    m_selection = new wxStaticText(this, wxID_STATIC, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                   "selection");
    column->Add(m_selection, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* directions = new wxBoxSizer(wxHORIZONTAL);
    column->Add(directions, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // wxRB_GROUP starts a group and the next radio button joins it, so ticking one clears the
    // other.
    m_debit = new wxRadioButton(this, ID_DEBIT, _("Debit"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_credit = new wxRadioButton(this, ID_CREDIT, _("Credit"));
    directions->Add(m_debit, 0, wxALL, 5);
    directions->Add(m_credit, 0, wxALL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_allButton = new wxButton(this, ID_ALL, _("All"));
    auto* ok = new wxButton(this, ID_OK, _("&OK"));
    m_backButton = new wxButton(this, ID_BACK, _("Back"));
    auto* cancel = new wxButton(this, ID_CANCEL, _("&Cancel"));
    for (wxButton* button : {m_allButton, ok, m_backButton, cancel})
        buttons->Add(button, 0, wxALL, 5);
    ok->SetDefault();
    // The dialog has its own button ids instead of wxID_OK and wxID_CANCEL, so wxWidgets must be
    // told which button confirms and which one Escape stands for.
    SetAffirmativeId(ID_OK);
    SetEscapeId(ID_CANCEL);
}

// Clears the list before filling it, so a second showing does not repeat the names. A null
// categories pointer leaves it empty.
bool CategorieDebitCredit::TransferDataToWindow()
{
    if (m_record.font.IsOk())
        SetFont(m_record.font);
    SetLabelFitted(m_heading, m_record.heading);
    m_allButton->Show(!m_record.hideControls);
    m_backButton->Show(!m_record.hideControls);
    m_list->Clear();
    if (m_record.categories) {
        // The caller's array is borrowed and const, so a copy is sorted and its own order stays.
        wxArrayString sorted = *m_record.categories;
        sorted.Sort();
        m_list->Append(sorted);
    }
    // The radio buttons show the direction the record holds; GTK ticks the first otherwise.
    m_credit->SetValue(m_record.debitCredit == "C");
    m_debit->SetValue(m_record.debitCredit != "C");
    Layout();
    return wxDialog::TransferDataToWindow();
}

void CategorieDebitCredit::OnSelect(wxCommandEvent&)
{
    wxFont font = m_selection->GetFont();
    font.SetFractionalPointSize(font.GetFractionalPointSize() * 1.2);
    m_selection->SetFont(font);
    // The label's width changes with the name, so the sizer has to place it anew.
    SetLabelFitted(m_selection, m_list->GetStringSelection());
    Layout();
    m_selection->CentreOnParent(wxBOTH);
}

// Like OnCredit, writes to the record at once. No later step collects the direction from the radio
// buttons.
void CategorieDebitCredit::OnDebit(wxCommandEvent&)
{
    m_record.debitCredit = "D";
}

void CategorieDebitCredit::OnCredit(wxCommandEvent&)
{
    m_record.debitCredit = "C";
}

// Callers see only standard codes: "All" gives wxID_SELECTALL and "Back" gives wxID_BACKWARD. The
// default branch covers Cancel, and with it Escape.
void CategorieDebitCredit::OnEnd(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case ID_ALL: EndModal(wxID_SELECTALL); break;
    case ID_OK: EndModal(wxID_OK); break;
    case ID_BACK: EndModal(wxID_BACKWARD); break;
    default: EndModal(wxID_CANCEL); break;
    }
}
