// The entry dialog's transfer to another account: the account credited, the fields a transfer holds,
// and the investment a life-insurance credit makes.
#include "entry/MouvementCC.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/wxsqlite3.h>

#include "store/instrument_names.h"
#include "view/ChoixCompte.h"
#include "view/MessageBoxes.h"
#include "entry/CAVCreditTransaction.h"
#include "entry/entry_setup.h"
#include "view/CategoryTree.h"
#include "store/account_types.h"
#include "store/reference_lists.h"

std::optional<wxString> MouvementCC::AskInvestmentObject()
{
    CAVCreditTransactionDTX question;
    question.Font = m_input.look.font;
    CAVCreditTransaction dialog(this, wxGetTranslation("Transaction object"), wxDefaultPosition, wxSize(400, 300));
    dialog.SetRecord(question);
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    const wxString category = wxGetTranslation("Investment") + ":" + dialog.Record().Choice;
    // Written at once, on its own: the category exists even if the entry is abandoned.
    AddCategoryWhenMissing(*Db, category);
    return category;
}

int MouvementCC::SetUpTransfer()
{
    // A composite's lines have third parties of their own: it is no transfer.
    if (m_compositeMode)
        return wxID_CANCEL;
    // The credited account's name becomes the third party: the name check no longer knows the
    // other accounts, unless the set-up is cancelled.
    const wxArrayString otherAccounts = m_otherAccounts;
    m_otherAccounts.clear();
    const int result = RunTransferSetUp();
    if (result != wxID_OK) {
        // Nothing was chosen: the entry stays as it was, a transfer in force with its fields held.
        m_otherAccounts = otherAccounts;
        return result;
    }
    HoldTransferFields(true);
    return result;
}

void MouvementCC::HoldTransferFields(bool held)
{
    if (held == m_transferHeld)
        return;
    m_transferHeld = held;
    m_thirdPartyLetter->Enable(!held);
    m_thirdPartyText->Enable(!held && HasOperationDate());
    m_mostUsedList->Enable(!held && HasOperationDate());
    m_addCategoryButton->Enable(!held && !m_compositeMode);
    m_compositeButton->Enable(!held);
    if (held) {
        m_mostUsedList->SetSelection(wxNOT_FOUND);
        m_instrumentList->Enable(false);
        EnableTree(m_categoryTree, false);
    }
}

int MouvementCC::RunTransferSetUp()
{
    ChoixCompteDTX picker;
    picker.account = m_input.account.name;
    picker.font = m_input.look.font;
    picker.title = wxGetTranslation("Account to credit");
    // Any other account may be credited, whatever its type; nothing is chosen for the user.
    wxArrayString targets = TransferTargetAccounts(*Db, m_input.account.name);
    picker.accounts = &targets;
    ChoixCompte dialog(this, wxGetTranslation("Select account"), wxDefaultPosition, wxSize(400, 300));
    dialog.SetRecord(picker);
    if (dialog.ShowModal() != wxID_OK)
        return wxID_CANCEL;
    const wxString chosen = dialog.Record().account;
    TransferCounterpart counterpart;
    counterpart.compte = chosen;
    counterpart.instrument = kTransferReceived;
    counterpart.tier = m_input.account.name;
    const bool lifeInsurance = ReadCurrentAccountType(*Db, chosen) == kLifeInsuranceType;
    wxString category;
    if (!lifeInsurance) {
        category = m_accountType == kLoanType ? wxGetTranslation("Loan acct to current acct")
                                              : wxGetTranslation("Account to account transfer");
        counterpart.categorie = StoredTerm(category, m_input.lists.termsDisplay, m_input.lists.termsEnglish);
    } else {
        const std::optional<wxString> object = AskInvestmentObject();
        if (!object)
            return wxID_CANCEL;
        category = *object;
        counterpart.categorie = *object;
    }
    // Everything is chosen: only now do the fields take the transfer, so that a cancel leaves them.
    m_transferChosen = true;
    m_thirdPartyText->ChangeValue(chosen);
    m_creditedAccount = chosen;
    m_result.instrument = kTransferSent;
    m_result.debitCredit = "D";
    m_instrumentText->ChangeValue(DisplayTerm(kTransferSent));
    ShowCategory(category);
    if (!lifeInsurance) {
        m_result.category = category;
        m_result.thirdParty = chosen;
    }
    m_transferCounterpart = counterpart;
    EnableTree(m_categoryTree, false);
    m_instrumentList->Enable(false);
    SetAccountingDate(m_operationDate);
    return wxID_OK;
}

void MouvementCC::OnTransferButton(wxCommandEvent&)
{
    try {
        SetUpTransfer();
        UpdateOkState();
    } catch (const wxSQLite3Exception& baseError) {
        ShowBaseFailure(wxGetTranslation("Database Error\n\nTransaction not recorded"), baseError, this);
    }
}

void MouvementCC::SetUpInvestmentTransfer()
{
    EnableTree(m_categoryTree, false);
    m_instrumentText->ChangeValue(DisplayTerm(m_result.instrument));
    if (m_accountType == kLifeInsuranceType) {
        const wxString category = wxGetTranslation("Investment") + ":" + m_instrumentText->GetValue();
        ShowCategory(category);
        m_result.category = category;
        AddCategoryWhenMissing(*Db, category);
    }
    m_otherAccounts = ReadOtherAccounts(*Db, m_input.account.name);
    ChoixCompteDTX picker;
    wxArrayString targets = TransferTargetAccounts(*Db, m_input.account.name);
    picker.accounts = &targets;
    picker.account = m_input.account.name;
    picker.font = m_input.look.font;
    picker.title = wxGetTranslation("Account to credit");
    ChoixCompte dialog(this, wxGetTranslation("Select account"), wxDefaultPosition, wxSize(400, 300));
    dialog.SetRecord(picker);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const wxString chosen = dialog.Record().account;
    m_transferChosen = true;
    TransferCounterpart counterpart = m_transferCounterpart.value_or(TransferCounterpart{});
    counterpart.compte = chosen;
    counterpart.instrument = kTransferReceived;
    counterpart.tier = m_input.account.name;
    m_transferCounterpart = counterpart;
    m_creditedAccount = chosen;
    m_thirdPartyText->ChangeValue(chosen);
    m_result.thirdParty = chosen;
    if (ReadCurrentAccountType(*Db, chosen) == kLifeInsuranceType) {
        if (const std::optional<wxString> object = AskInvestmentObject())
            m_transferCounterpart->categorie = *object;
    }
    HoldTransferFields(true);
}
