// The account editor: name and type of a new account.
#include "refdata/Compte.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/MessageBoxes.h"
#include "refdata/account_creation.h"

namespace {
constexpr int NameTextId = 10203;
constexpr int TypeChoiceId = 10204;
const char* const kAccountTypes[] = {"Checking", "Checking Pro", "Savings", "Life Insurance", "Loan", "Stocks"};
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CompteDTX, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(Compte, PatternDialog);

wxBEGIN_EVENT_TABLE(Compte, PatternDialog)
    EVT_TEXT(NameTextId, Compte::OnNameText)
    EVT_BUTTON(wxID_OK, Compte::OnOk)
    EVT_BUTTON(wxID_CANCEL, PatternDialog::OnCancelEnd)
wxEND_EVENT_TABLE()

Compte::Compte(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
               const wxSize& size, long style)
{
    Create(parent, id, title, position, size, style);
}

bool Compte::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                    const wxSize& size, long style)
{
    if (!CreatePatternDialog(parent, id, title, position, size, style))
        return false;
    CreateControls();
    FinishCreation();
    return true;
}

void Compte::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    column->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Account")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_nameText = new wxTextCtrl(this, NameTextId, wxEmptyString, wxDefaultPosition, wxSize(250, -1));
    grid->Add(m_nameText, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Type")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_typeChoice = new wxChoice(this, TypeChoiceId);
    grid->Add(m_typeChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* buttons = new wxStdDialogButtonSizer;
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_okButton = new wxButton(this, wxID_OK, _("&OK"));
    m_okButton->Enable(false);
    buttons->AddButton(m_okButton);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    buttons->Realize();
}

bool Compte::TransferDataToWindow()
{
    if (m_record.font.IsOk())
        SetFontRecursively(this, m_record.font);
    m_typeChoice->Clear();
    for (const char* type : kAccountTypes) {
        // Shown in the interface language through the term pairs of the base.
        wxString shown = type;
        if (m_record.dbTermsEnglish && m_record.dbTermsLocal) {
            const int index = m_record.dbTermsEnglish->Index(type);
            if (index != wxNOT_FOUND && static_cast<size_t>(index) < m_record.dbTermsLocal->size())
                shown = (*m_record.dbTermsLocal)[index];
        }
        m_typeChoice->Append(shown);
    }
    m_typeChoice->SetSelection(0);
    return wxDialog::TransferDataToWindow();
}

void Compte::OnNameText(wxCommandEvent&)
{
    m_okButton->Enable(!m_nameText->GetValue().Strip(wxString::both).empty());
}

void Compte::OnOk(wxCommandEvent&)
{
    if (AcceptValues())
        EndModal(wxID_OK);
}

bool Compte::AcceptValues()
{
    const wxString name = m_nameText->GetValue().Strip(wxString::both);
    const int selection = m_typeChoice->GetSelection();
    const wxString type = selection >= 0 && selection < 6 ? wxString(kAccountTypes[selection]) : wxString();
    if (!m_record.annualBase || !CreateAccount(*m_record.annualBase, name, type, m_record.currency)) {
        ShowMessage(_("Update failed"), this);
        return false;
    }
    m_record.accountName = name;
    m_record.accountType = type;
    return true;
}
