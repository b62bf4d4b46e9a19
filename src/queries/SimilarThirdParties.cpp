// The similar third parties: the names come in through the record and go back, kept ones only.
#include "queries/SimilarThirdParties.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(SimilarThirdPartiesDTX, wxObject);

wxIMPLEMENT_DYNAMIC_CLASS(SimilarThirdParties, PatternDialog);

// The handlers for OK and Cancel replace wxDialog's default handling of these buttons. Neither
// OnAll nor OnSelected calls Skip, so each must end the dialog itself.
wxBEGIN_EVENT_TABLE(SimilarThirdParties, PatternDialog)
    EVT_BUTTON(SimilarThirdParties::ID_ALL, SimilarThirdParties::OnAll)
    EVT_BUTTON(wxID_OK, SimilarThirdParties::OnSelected)
    EVT_BUTTON(wxID_CANCEL, PatternDialog::OnCancelEnd)
wxEND_EVENT_TABLE()

bool SimilarThirdParties::Create(wxWindow* parent, const wxString& title, const wxPoint& position, const wxSize& size)
{
    // The window has to exist before CreateControls, which passes it as the parent of the buttons.
    if (!CreatePatternDialog(parent, ID_SIMILAR, title, position, size, PatternDialogStyle))
        return false;
    CreateControls();
    FinishCreation();
    return true;
}

// Builds the buttons and an empty column for the boxes. The boxes come later, in
// TransferDataToWindow, since their number depends on the record's names.
void SimilarThirdParties::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    m_checkColumn = new wxBoxSizer(wxVERTICAL);
    column->Add(m_checkColumn, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    column->Add(row, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    row->Add(new wxButton(this, ID_ALL, _("All"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button"), 0,
             wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row->Add(new wxButton(this, wxID_OK, _("Selected"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                          "button"),
             0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row->Add(new wxButton(this, wxID_CANCEL, _("Cancel"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                          "button"),
             0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

// Rebuilds the boxes from the record, so it can run again with other names without doubling them.
// A null names pointer counts as an empty list and leaves the buttons alone.
bool SimilarThirdParties::TransferDataToWindow()
{
    const wxArrayString names = m_record.names ? *m_record.names : wxArrayString();
    // Destroying a box also detaches it from its sizer. The pointers are then dangling, so the
    // vector is cleared before anything reads it.
    for (wxCheckBox* check : m_checks)
        check->Destroy();
    m_checks.clear();
    // Index i means the same name here and in m_checks. The handlers take names from this copy
    // because a label differs from its name: "A & B" is labelled "A && B".
    m_boxNames = names;
    for (size_t i = 0; i < names.size(); ++i) {
        auto* check = new wxCheckBox(this, ID_FIRST_CHECK + static_cast<int>(i), wxControl::EscapeMnemonics(names[i]), wxDefaultPosition,
                                     wxDefaultSize, 0, wxDefaultValidator, "check");
        // An index outside the list, such as -1, starts with no box ticked.
        check->SetValue(static_cast<int>(i) == m_record.tickedIndex);
        m_checkColumn->Add(check, 0, wxALL, 5);
        m_checks.push_back(check);
    }
    // The handlers only append, so kept must start empty. This is also what leaves it empty after
    // Cancel.
    m_record.kept.clear();
    if (m_record.font.IsOk())
        SetFontRecursively(this, m_record.font);
    // Measured after the boxes and the font are set, as both change the size the dialog needs.
    GetSizer()->SetSizeHints(this);
    Fit();
    Layout();
    Centre(wxBOTH);
    return wxDialog::TransferDataToWindow();
}

void SimilarThirdParties::OnAll(wxCommandEvent&)
{
    for (size_t i = 0; i < m_checks.size(); ++i) {
        m_checks[i]->SetValue(true);
        m_record.kept.push_back(m_boxNames[i]);
    }
    EndModal(wxID_OK);
}

// With no box ticked the dialog still ends with wxID_OK and kept is empty, so OK alone does not
// promise a name.
void SimilarThirdParties::OnSelected(wxCommandEvent&)
{
    for (size_t i = 0; i < m_checks.size(); ++i)
        if (m_checks[i]->IsChecked())
            m_record.kept.push_back(m_boxNames[i]);
    EndModal(wxID_OK);
}
