// The statement-date dialog: OK only once a day from 1 to 31 and a month are given.
#include "actions/BankStatementDate.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "store/bank_statement.h"
#include "view/AmountField.h"
#include "view/MessageBoxes.h"

wxIMPLEMENT_DYNAMIC_CLASS(BankStatementDateDTX, wxObject);

wxIMPLEMENT_DYNAMIC_CLASS(BankStatementDate, PatternDialog);

wxBEGIN_EVENT_TABLE(BankStatementDate, PatternDialog)
    EVT_TEXT(BankStatementDate::ID_DAY, BankStatementDate::OnDayText)
    EVT_CHOICE(BankStatementDate::ID_MONTH, BankStatementDate::OnMonthSelected)
    EVT_BUTTON(wxID_OK, BankStatementDate::OnOK)
    EVT_BUTTON(wxID_CANCEL, BankStatementDate::OnCancel)
wxEND_EVENT_TABLE()

BankStatementDate::BankStatementDate() = default;

BankStatementDate::BankStatementDate(wxWindow* parent, wxWindowID id, const wxString& title,
                                     const wxPoint& position, const wxSize& size)
{
    Create(parent, id, title, position, size);
}

bool BankStatementDate::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                               const wxSize& size)
{
    // On failure no control has been made and the control pointers are still null, so the caller
    // must not go on to use the dialog.
    if (!CreatePatternDialog(parent, id, title, position, size, PatternDialogStyle))
        return false;
    CreateControls();
    FinishCreation();
    return true;
}

void BankStatementDate::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, 5105, _("Bank statement day")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_dayText = new wxTextCtrl(this, ID_DAY, wxEmptyString, wxDefaultPosition, wxSize(50, -1), wxTE_CENTRE);
    row->Add(m_dayText, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row->Add(new wxStaticText(this, 5105, _("Month")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The names are kept in English as translation keys and looked up when the dialog is built, so
    // the list, and later m_monthName, follow the interface language.
    static const char* const months[] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
    wxArrayString names;
    for (const char* month : months)
        names.push_back(wxGetTranslation(month));
    m_monthChoice = new wxChoice(this, ID_MONTH, wxDefaultPosition, wxDefaultSize, names);
    row->Add(m_monthChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    column->Add(row, 0, wxALL, 5);

    auto* buttons = new wxStdDialogButtonSizer;
    m_okButton = new wxButton(this, wxID_OK, _("&OK"));
    // OK starts disabled because m_day is -1 and no month is chosen; the two field handlers enable
    // it.
    m_okButton->Enable(false);
    buttons->AddButton(m_okButton);
    m_cancelButton = new wxButton(this, wxID_CANCEL, _("&Cancel"));
    buttons->AddButton(m_cancelButton);
    // Realize must follow the AddButton calls: it lays out the buttons added so far in the
    // platform's order.
    buttons->Realize();
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizer(column);
}

bool BankStatementDate::TransferDataToWindow()
{
    // The font is applied here rather than in CreateControls so that a record set after creation
    // still counts, and because the controls must already exist.
    SetFontRecursively(this, m_record.Font);
    return PatternDialog::TransferDataToWindow();
}

void BankStatementDate::OnDayText(wxCommandEvent&)
{
    long day = 0;
    if (!m_dayText->GetValue().ToLong(&day, 10))
        day = 0;
    // Three outcomes: "15" is kept as 15; "32" becomes -1 and is refused in the field; empty or
    // non-numeric text becomes 0, which disables OK without a refusal, so the field can be cleared
    // while typing.
    m_day = static_cast<int>(day);
    if (day > 31)
        m_day = -1;
    // Refused in the field as typed: no message box takes the keys.
    ShowFieldRefusal(m_dayText, day > 31 ? wxGetTranslation("Day error") : wxString());
    m_okButton->Enable(DayValid() && !m_monthName.empty());
}

void BankStatementDate::OnMonthSelected(wxCommandEvent&)
{
    m_monthName = m_monthChoice->GetStringSelection();
    // The month has just been taken from the selection, so only the day is left to check. Either
    // field may be filled first, since OnDayText tests both.
    m_okButton->Enable(DayValid());
}

bool BankStatementDate::AcceptValues()
{
    // Return reaches OK through the default button even while it is disabled.
    if (!DayValid() || m_monthName.empty())
        return false;
    // The month goes in as displayed, in the interface language, and the day is known to be from 1
    // to 31.
    m_record.Result = StatementDateText(m_day, m_monthName);
    return true;
}

void BankStatementDate::OnOK(wxCommandEvent&)
{
    // When the values are refused the dialog simply stays open, with the result unchanged.
    if (AcceptValues())
        EndModal(wxID_OK);
}

void BankStatementDate::OnCancel(wxCommandEvent&)
{
    // Cancel writes nothing to the record, so the caller must go by the returned code, not by
    // Result.
    EndModal(wxID_CANCEL);
}
