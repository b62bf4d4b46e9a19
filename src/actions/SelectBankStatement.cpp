// The former statement's start: twelve dates, a choice enables OK.
#include "actions/SelectBankStatement.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

#include "store/text_dates.h"
#include "store/bank_statement.h"

// Offers a list of statement start dates and hands back the one picked. The record carries data
// both ways: TransferDataToWindow computes the rows from its reference date and issue day, so the
// record must be set before that runs. Selecting a row parses its text into ChosenDate, and that
// value decides both whether OK is enabled and whether OnOK closes the dialog.
wxIMPLEMENT_DYNAMIC_CLASS(SelectBankStatementDTX, wxObject);

wxIMPLEMENT_DYNAMIC_CLASS(SelectBankStatement, PatternDialog);

wxBEGIN_EVENT_TABLE(SelectBankStatement, PatternDialog)
    EVT_LISTBOX(SelectBankStatement::ID_DATES, SelectBankStatement::OnDateSelected)
    EVT_BUTTON(wxID_OK, SelectBankStatement::OnOK)
    EVT_BUTTON(wxID_CANCEL, PatternDialog::OnCancelEnd)
wxEND_EVENT_TABLE()

SelectBankStatement::SelectBankStatement() = default;

SelectBankStatement::SelectBankStatement(wxWindow* parent, wxWindowID id, const wxString& title,
                                         const wxPoint& position, const wxSize& size)
{
    Create(parent, id, title, position, size);
}

bool SelectBankStatement::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                                 const wxSize& size)
{
    // On failure the list and button pointers stay null, so a false result must not be followed by
    // a transfer.
    if (!CreatePatternDialog(parent, id, title, position, size, PatternDialogStyle))
        return false;
    CreateControls();
    FinishCreation();
    return true;
}

void SelectBankStatement::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    m_dateList = new wxListBox(this, ID_DATES, wxDefaultPosition, wxSize(200, 240), 0, nullptr, wxLB_SINGLE);
    column->Add(m_dateList, 1, wxEXPAND | wxALL, 5);
    auto* buttons = new wxStdDialogButtonSizer;
    m_okButton = new wxButton(this, wxID_OK, _("&OK"));
    // Matches the empty ChosenDate of a fresh record; OnDateSelected enables it.
    m_okButton->Enable(false);
    buttons->AddButton(m_okButton);
    m_cancelButton = new wxButton(this, wxID_CANCEL, _("&Cancel"));
    buttons->AddButton(m_cancelButton);
    buttons->Realize();
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizer(column);
}

bool SelectBankStatement::TransferDataToWindow()
{
    SetFontRecursively(this, m_record.Font);
    // Transfers can run more than once, and Append would otherwise duplicate the rows.
    m_dateList->Clear();
    // Shown in the base's form, as the statement's bounds are.
    m_dateList->Append(StatementStartDates(StoredDate(m_record.ReferenceDate), m_record.IssueDay));
    return PatternDialog::TransferDataToWindow();
}

void SelectBankStatement::OnDateSelected(wxCommandEvent&)
{
    // The row's text is the source of the date, so the form shown must stay one that
    // ReadStoredBound can parse.
    m_record.ChosenDate = ReadStoredBound(m_dateList->GetStringSelection());
    m_okButton->Enable(m_record.ChosenDate.has_value());
}

void SelectBankStatement::OnOK(wxCommandEvent&)
{
    // Return reaches here through the default button even before a date is chosen.
    if (!m_record.ChosenDate)
        return;
    EndModal(wxID_OK);
}
