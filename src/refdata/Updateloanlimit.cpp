/*
 * Lets the user pick a loan account and type its limit, which is written to the annual base before
 * the dialog closes. Showing the dialog fetches the base from the host and fills the account list,
 * so SetRecord must come first. Picking an account opens the limit field, and a readable amount
 * there opens OK. OK stores the limit, then copies the amount and account into the record for the
 * caller to read.
 */
#include "refdata/Updateloanlimit.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/wxsqlite3.h>

#include "view/AmountField.h"
#include "view/MessageBoxes.h"
#include "refdata/loan_limit.h"

wxIMPLEMENT_DYNAMIC_CLASS(UpdateLoanLimitDTX, wxObject);

wxIMPLEMENT_DYNAMIC_CLASS(Updateloanlimit, PatternDialog);

wxBEGIN_EVENT_TABLE(Updateloanlimit, PatternDialog)
    EVT_LISTBOX(Updateloanlimit::ID_ACCOUNTS, Updateloanlimit::OnAccountSelected)
    EVT_TEXT(Updateloanlimit::ID_LIMIT, Updateloanlimit::OnLimitText)
    EVT_UPDATE_UI(Updateloanlimit::ID_LIMIT, Updateloanlimit::OnLimitUpdateUI)
    EVT_BUTTON(wxID_OK, Updateloanlimit::OnOk)
    EVT_BUTTON(wxID_CANCEL, PatternDialog::OnCancelEnd)
wxEND_EVENT_TABLE()

Updateloanlimit::Updateloanlimit(wxWindow* parent, const wxString& title, wxWindowID id, const wxPoint& position,
                                 const wxSize& size, long style)
{
    Create(parent, id, title, position, size, style);
}

// Makes the window, then its controls, then finishes the layout; false when the window itself
// fails, with the control pointers still null.
bool Updateloanlimit::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                             const wxSize& size, long style)
{
    if (!CreatePatternDialog(parent, id, title, position, size, style))
        return false;
    CreateControls();
    FinishCreation();
    return true;
}

void Updateloanlimit::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    auto* explanation = new wxStaticText(this, wxID_STATIC, _("Select account to activate limit zone"),
                                         wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    explanation->Wrap(160);
    column->Add(explanation, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // The list sorts its entries, so a row number says nothing about the order of
    // ReadLoanAccounts. AcceptValues therefore identifies the account by its text.
    m_accounts = new wxListBox(this, ID_ACCOUNTS, wxDefaultPosition, wxSize(-1, 120), wxArrayString(),
                               wxLB_SINGLE | wxLB_SORT);
    column->Add(m_accounts, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    column->Add(row, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    row->Add(new wxStaticText(this, wxID_STATIC, _("Limit")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_limitText = new wxTextCtrl(this, ID_LIMIT, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_CENTRE);
    m_limitText->Enable(false);
    row->Add(m_limitText, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* buttons = new wxStdDialogButtonSizer;
    m_okButton = new wxButton(this, wxID_OK, _("&OK"));
    // Closed until OnLimitText sees an amount that can be read.
    m_okButton->Enable(false);
    buttons->AddButton(m_okButton);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    buttons->Realize();
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

// Fills the list afresh at each showing. Without an open base it stays empty, so no account can be
// picked and the limit field stays closed.
bool Updateloanlimit::TransferDataToWindow()
{
    m_base = AnnualBase();
    // GTK may report a selection while the list fills: the limit stays closed until a person picks.
    m_filling = true;
    m_accounts->Clear();
    if (m_base && m_base->IsOpen())
        m_accounts->Append(ReadLoanAccounts(*m_base));
    // Drops a selection the toolkit may have made while filling. This comes before m_filling is
    // cleared, so an event sent by this call is ignored too.
    m_accounts->SetSelection(wxNOT_FOUND);
    m_filling = false;
    Layout();
    return wxDialog::TransferDataToWindow();
}

// Opens the limit field at once on a real choice; OnLimitUpdateUI then keeps it in step with the
// selection.
void Updateloanlimit::OnAccountSelected(wxCommandEvent&)
{
    if (m_filling || m_accounts->GetSelection() == wxNOT_FOUND)
        return;
    m_limitText->Enable(true);
}

void Updateloanlimit::OnLimitUpdateUI(wxUpdateUIEvent& event)
{
    // The limit stays closed until an account is picked, whatever the toolkit does on showing.
    event.Enable(m_accounts->GetSelection() != wxNOT_FOUND);
}

void Updateloanlimit::OnLimitText(wxCommandEvent&)
{
    // Looks at the amount alone. The account needs no test here because the field is closed
    // without one, and AcceptValues tests both again.
    m_okButton->Enable(CheckAmountField(m_limitText, m_record.comma).has_value());
}

bool Updateloanlimit::AcceptValues()
{
    const wxString account = m_accounts->GetStringSelection();
    // Read again from the field rather than kept from OnLimitText, under the same decimal mark.
    const std::optional<Money> cents = ReadLoanLimit(m_limitText->GetValue(), m_record.comma);
    // A missing account, amount or base returns false without a message; the dialog stays open.
    if (account.empty() || !cents || !m_base)
        return false;
    const BaseOutcome stored = StoreLoanLimit(*m_base, account, *cents);
    if (!stored) {
        ShowBaseFailure(_("The limit could not be stored."), stored.Failure(), this);
        return false;
    }
    // Set after the write succeeded, so the record never reports a limit that was not stored.
    m_record.limit = *cents;
    m_record.account = account;
    return true;
}

void Updateloanlimit::OnOk(wxCommandEvent&)
{
    if (AcceptValues())
        EndModal(wxID_OK);
}
