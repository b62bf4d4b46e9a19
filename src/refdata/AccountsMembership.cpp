// The main frame's commands for loan limits and membership cards.
#include "app/Accounts.h"

#include <wx/stattext.h>
#include <wx/wxsqlite3.h>

#include "refdata/Membership.h"
#include "refdata/Updateloanlimit.h"
#include "refdata/loan_limit.h"
#include "view/balances.h"
#include "store/account_types.h"

// Once the dialog closes with OK, only the limit, the projected balance and their two labels are
// renewed; the other balances stay as they were.
void Accounts::OnUpdateLoanLimit(wxCommandEvent& event)
{
    TraceHandler(__func__);
    UpdateLoanLimitDTX record;
    record.db = m_annualBase.get();
    record.font = m_dialogFont;
    Updateloanlimit dialog(this, wxGetTranslation("Update loan limit"));
    dialog.SetRecord(record);
    if (dialog.ShowModal() != wxID_OK)
        return;
    record = dialog.Record();
    // Only the displayed account's labels change, and from what its row now holds: another loan
    // account's limit is no business of this view.
    if (record.account != m_currentAccount || m_accountType != kLoanType || !m_annualBase)
        return;
    // The limit is read back from the base and the projection rebuilt from openToDate, not
    // adjusted by a difference, so repeating the command never counts a limit twice: -300 open to
    // date with a limit of 1000 gives 700.
    m_authorizedLimit = ReadStoredLoanLimit(*m_annualBase, m_currentAccount);
    m_balances.projected = m_balances.openToDate + m_authorizedLimit;
    // A null label is skipped. The colour is set along with the text because the new amount may
    // call for another one.
    const auto show = [](wxStaticTextBase* label, const AmountLabel& amount) {
        if (!label)
            return;
        label->SetLabel(amount.text);
        label->SetForegroundColour(wxColour(amount.colour.red, amount.colour.green, amount.colour.blue));
        label->Refresh();
    };
    show(m_balanceTexts[5], AmountLabelFor(m_authorizedLimit, m_commaSeparator));  // "Limit"
    show(m_balanceTexts[6], AmountLabelFor(m_balances.projected, m_commaSeparator)); // "Available"
    // The new texts may differ in width, so the frame is laid out again before Update paints what
    // is pending.
    Layout();
    Update();
}

void Accounts::OnMembers(wxCommandEvent& event)
{
    TraceHandler(__func__);
    MembershipDTX record;
    record.db = m_annualBase.get();
    record.font = m_dialogFont;
    record.yearLabel = m_yearLabel ? m_yearLabel->GetLabel() : wxString();
    // Passed by address: the array belongs to the frame, which outlasts the modal dialog.
    record.monthNames = &m_monthNames;
    record.exportFolder = m_exportFolder;
    // The start year alone, even for an exercise over two years: 2025-2026 gives "2025".
    record.yearText = wxString::Format("%ld", static_cast<long>(m_exercise.startYear));
    record.feeCategory = m_membershipCategory;
    Membership dialog(this, wxGetTranslation("Membership"));
    dialog.SetRecord(record);
    dialog.ShowModal();
}
