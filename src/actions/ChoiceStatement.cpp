// The statement choice: the account's validated marks, as the base returns them.
#include "actions/ChoiceStatement.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/wxsqlite3.h>

#include "store/bank_statement.h"
#include "view/MessageBoxes.h"

// Lets the user pick one statement mark of an account from a list box. The caller gives the record
// and the books host through SetRecord before showing the dialog; TransferDataToWindow then reads
// the marks of the record's account from the annual base. Each selection is copied at once into
// the record, which the caller reads back through Record() after the dialog ends.
wxIMPLEMENT_DYNAMIC_CLASS(ChoiceStatementDTX, wxObject);

wxIMPLEMENT_DYNAMIC_CLASS(ChoiceStatement, PatternDialog);

wxBEGIN_EVENT_TABLE(ChoiceStatement, PatternDialog)
    EVT_LISTBOX(ChoiceStatement::ID_MARKS, ChoiceStatement::OnMarkSelected)
    EVT_BUTTON(wxID_OK, PatternDialog::OnOkEnd)
    EVT_BUTTON(wxID_CANCEL, PatternDialog::OnCancelEnd)
wxEND_EVENT_TABLE()

ChoiceStatement::ChoiceStatement() = default;

ChoiceStatement::ChoiceStatement(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                                 const wxSize& size)
{
    Create(parent, id, title, position, size);
}

bool ChoiceStatement::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                             const wxSize& size)
{
    // Controls need an existing window as parent, so a failed creation returns before
    // CreateControls and leaves the control pointers null.
    if (!CreatePatternDialog(parent, id, title, position, size, PatternDialogStyle))
        return false;
    CreateControls();
    FinishCreation();
    return true;
}

void ChoiceStatement::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    m_markList = new wxListBox(this, ID_MARKS, wxDefaultPosition, wxSize(-1, 180), 0, nullptr, wxLB_SINGLE);
    column->Add(m_markList, 1, wxEXPAND | wxALL, 5);
    auto* buttons = new wxStdDialogButtonSizer;
    m_okButton = new wxButton(this, wxID_OK, _("&OK"));
    buttons->AddButton(m_okButton);
    m_cancelButton = new wxButton(this, wxID_CANCEL, _("&Cancel"));
    buttons->AddButton(m_cancelButton);
    buttons->Realize();
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizer(column);
}

bool ChoiceStatement::TransferDataToWindow()
{
    // Clearing first keeps a second transfer from listing the marks twice.
    m_markList->Clear();
    if (AnnualBase()) {
        try {
            m_markList->Append(StatementMarks(*AnnualBase(), m_record.Account));
        } catch (const wxSQLite3Exception& baseError) {
            ShowBaseFailure(wxGetTranslation("Database Error"), baseError, this);
        }
    }
    Layout();
    return PatternDialog::TransferDataToWindow();
}

void ChoiceStatement::OnMarkSelected(wxCommandEvent&)
{
    // The mark is stored on selection, so until a row is chosen the record keeps the mark it came
    // with.
    m_record.StatementMark = m_markList->GetStringSelection();
}
