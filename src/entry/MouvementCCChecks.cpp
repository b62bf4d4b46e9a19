// The entry dialog's fields checked as they are typed, and what OK waits for.
#include "entry/MouvementCC.h"

#include <utility>

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "view/AmountField.h"
#include "view/MessageBoxes.h"
#include "entry/entry_ok_rule.h"

bool MouvementCC::CheckThirdPartyName()
{
    EntryFields fields;
    fields.compte = m_input.account.name;
    fields.thirdParty = m_thirdPartyText->GetValue();
    fields.category = m_categoryText->GetValue();
    fields.otherAccounts = &m_otherAccounts;
    fields.transferInForce = m_transferChosen || m_transferHeld;
    const ThirdPartyCheck check = ::CheckThirdPartyName(fields);
    if (check == ThirdPartyCheck::AccountName) {
        ShowMessage(AccountNameMessage(wxString(fields.thirdParty).Strip(wxString::leading)), this);
        m_thirdPartyText->SetFocus();
    }
    return check == ThirdPartyCheck::Acceptable;
}

void MouvementCC::UpdateOkState()
{
    EntryFields fields;
    fields.accountType = m_accountType;
    fields.compte = m_input.account.name;
    fields.thirdParty = m_thirdPartyText->GetValue();
    if (m_amountValid && !m_amountText->GetValue().empty())
        fields.amount = FieldAmount();
    // A date refused, or typed and not yet a date, is no date, whatever its field shows.
    fields.dateChosen = HasOperationDate() && !m_dateText->GetValue().empty();
    fields.instrument = m_instrumentText->GetValue();
    fields.category = m_categoryText->GetValue();
    fields.bank = m_bankText->GetValue();
    fields.ledgerNumberValid = m_ledgerNumberValid;
    fields.exerciseStartMonth = m_input.exercise.startMonth;
    fields.otherAccounts = &m_otherAccounts;
    fields.transferInForce = m_transferChosen || m_transferHeld;
    fields.termsDisplay = m_input.lists.termsDisplay;
    fields.termsEnglish = m_input.lists.termsEnglish;
    const OkDecision decision = DecideOk(fields);
    // Said in the field while it is typed; the message box waits for OK.
    ShowFieldRefusal(m_thirdPartyText, decision.accountNameMessage
                                           ? AccountNameMessage(wxString(fields.thirdParty).Strip(wxString::leading))
                                           : wxString());
    if (decision.ok)
        m_okButton->Enable(*decision.ok && m_cardNumberValid);
    m_repetitionButton->Enable(m_okButton->IsEnabled());
}

void MouvementCC::OnAmountText(wxCommandEvent&)
{
    // Read whole and never rewritten: what is no amount stays as typed, shown refused.
    const wxString text = m_amountText->GetValue();
    m_amountValid = CheckAmountField(m_amountText, m_input.choices.commaSeparator).has_value();
    // An empty amount is no amount: the rule turns OK off.
    if (!text.empty() && m_amountValid)
        m_amountChanged = true;
    if (m_setUpDone)
        UpdateOkState();
}

void MouvementCC::OnBankStatementCheck(wxCommandEvent&)
{
    m_bankStatementChanged = true;
}

void MouvementCC::OnLedgerNumberText(wxCommandEvent&)
{
    if (!m_ledgerText->IsShownOnScreen() && !m_ledgerText->IsShown())
        return;
    const wxString value = m_ledgerText->GetValue();
    // A wrong number stays as typed, refused in the field with OK off until it is digits only.
    m_ledgerNumberValid = IsDigitsOnly(value);
    ShowFieldRefusal(m_ledgerText, m_ledgerNumberValid ? wxString() : wxGetTranslation("Digits only"));
    m_result.ledgerNumber = value;
    if (m_ledgerNumberValid)
        m_ledgerNumberChanged = true;
    if (m_setUpDone)
        UpdateOkState();
    if (!m_ledgerNumberValid)
        m_okButton->Enable(false);
}

void MouvementCC::OnCardNumberText(wxCommandEvent&)
{
    if (!m_cardText->IsShown())
        return;
    wxString value = m_cardText->GetValue();
    wxString digits = value;
    digits.Replace("-", wxEmptyString);
    // Kept as typed: refused in the field, with OK off, until it is digits and dashes only.
    m_cardNumberValid = IsDigitsOnly(digits);
    ShowFieldRefusal(m_cardText, m_cardNumberValid ? wxString() : wxGetTranslation("Digits only"));
    m_cardNumber = value;
    if (m_cardNumberValid)
        m_cardNumberChanged = true;
    if (m_setUpDone)
        UpdateOkState();
}

void MouvementCC::OnNoteText(wxCommandEvent&)
{
    m_noteChanged = true;
    m_result.note = m_noteText->GetValue();
    if (m_compositeMode && m_result.note != m_compositeNote)
        m_compositeNoteChanged = true;
}

void MouvementCC::FocusWhereEntryGoesOn()
{
    // OK when it may be pressed; else the first field OK still waits for, in the entry's order; else
    // the category itself.
    if (m_okButton->IsEnabled()) {
        m_okButton->SetFocus();
        return;
    }
    const std::pair<wxWindow*, bool> waiting[] = {
        {m_dateText, !HasOperationDate()},
        {m_thirdPartyText, m_thirdPartyText->GetValue().Strip(wxString::both).empty()},
        {m_amountText, !m_amountValid || m_amountText->GetValue().empty()},
        {m_instrumentList, m_instrumentText->GetValue().empty()},
    };
    for (const auto& [field, empty] : waiting)
        if (empty && field->IsShownOnScreen() && field->IsEnabled()) {
            field->SetFocus();
            return;
        }
    m_categoryTree->SetFocus();
}
