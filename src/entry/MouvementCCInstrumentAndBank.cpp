// The entry dialog's instrument and bank: the instrument picked or typed and what it sets, a
// valuation's fields, and the bank completed as typed.
#include "entry/MouvementCC.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/wxsqlite3.h>

#include "store/instrument_names.h"
#include "view/MessageBoxes.h"
#include "entry/entry_dialog_rules.h"
#include "view/CategoryTree.h"

// Turns a picked instrument into what the entry stores, and completes the client check's bank as
// it is typed. OnInstrumentSelected resolves the label to a stored term and perhaps a direction,
// then branches on the instrument's role; valuations go through ShowValuation, which fills the
// third party, category and note itself. The accounting date is worked out last, because it
// depends on the instrument the branch settled on. Labels are shown in the user's language while
// m_result.instrument holds the stored term, with DisplayTerm going from stored to shown.
wxString MouvementCC::DisplayTerm(const wxString& stored) const
{
    return DisplayedTerm(stored, m_input.lists.termsEnglish, m_input.lists.termsDisplay, wxGetTranslation(stored));
}

void MouvementCC::OnInstrumentSelected(wxCommandEvent&)
{
    if (m_transferHeld)
        return;
    try {
        const wxString label = m_instrumentList->GetStringSelection();
        if (label.empty())
            return;
        m_instrumentChanged = true;
        m_chosenInstrumentLabel = label;
        const InstrumentPick pick = ResolveInstrumentLabel(label, m_input.lists.instrumentLabels, m_instrumentNames,
                                                           m_instrumentSens, m_input.lists.termsDisplay,
                                                           m_input.lists.termsEnglish);
        m_result.instrument = pick.instrument;
        // A label that implies no direction leaves the current debit or credit as it was.
        if (pick.debitCredit)
            m_result.debitCredit = *pick.debitCredit;

        switch (RoleOfInstrument(label, m_result.instrument, m_input.choices.cardPaymentSystem)) {
        case InstrumentRole::CardPayment: {
            const wxString note = m_noteText->GetValue();
            // The card's label goes in front of the note: "Card A" picked with the note "lunch"
            // gives "Card A - lunch". The stored instrument then becomes the card debit term,
            // always as a debit.
            m_noteText->SetValue(note.empty() ? label : label + " - " + note);
            m_result.instrument = kCardDebit;
            m_instrumentText->ChangeValue(DisplayTerm(kCardDebit));
            m_result.debitCredit = "D";
            break;
        }
        case InstrumentRole::YearEndValue:
            // Asked before ShowValuation writes anything, so a refusal leaves the third party and
            // note as they were. It also returns before the accounting date is touched.
            if (const std::optional<wxString> refusal = YearEndValueRefusal(*Db, m_input.account.name)) {
                m_instrumentList->SetSelection(wxNOT_FOUND);
                m_instrumentText->ChangeValue(wxEmptyString);
                ClearCategoryShown();
                ShowMessage(*refusal, this);
                UpdateOkState();
                return;
            }
            ShowValuation(kYearEndValue);
            break;
        case InstrumentRole::UpdateValue:
            ShowValuation(kUpdateValue);
            break;
        case InstrumentRole::Plain:
            m_instrumentText->ChangeValue(label);
            // Undoes the disabling that an earlier valuation pick left on the tree.
            EnableTree(m_categoryTree, true);
            break;
        case InstrumentRole::Transfer:
            SetUpInvestmentTransfer();
            break;
        }
        // Must follow the switch: a composite's category comes from its direction, so this
        // overrides the category and the tree state a branch has just set.
        if (m_compositeMode) {
            ShowCategory(GroupedCategory(m_result.debitCredit));
            EnableTree(m_categoryTree, false);
        }
        // Uses m_result.instrument as the switch left it, so a card payment is dated as a card
        // debit and not under the label picked.
        SetAccountingDate(AccountingDateOfPick(*Db, m_result.instrument, m_operationDate, m_input.account.name));
        UpdateOkState();
    } catch (const wxSQLite3Exception& baseError) {
        ShowBaseFailure(wxGetTranslation("Database Error\n\nTransaction not recorded"), baseError, this);
    }
}

void MouvementCC::ShowValuation(const wxString& english)
{
    const wxString shown = wxGetTranslation(english);
    m_thirdPartyText->ChangeValue(m_input.account.bank);
    m_result.thirdParty = m_input.account.bank;
    m_instrumentText->ChangeValue(shown);
    ShowCategory(shown);
    m_result.category = shown;
    // The note copies the amount text as it stands at this moment.
    m_result.note = wxGetTranslation("Recorded value: ") + m_amountText->GetValue();
    if (ShownCategories() != nullptr) {
        // The name is added to a copy, which is kept in m_result.added only when the name was
        // missing. The tree is then refilled, and refitted because the new name may be wider than
        // the rest.
        wxArrayString categories = *ShownCategories();
        if (AddSortedWhenMissing(&categories, shown)) {
            m_result.added.categories = categories;
            m_categoryRoot = FillCategoryTree(m_categoryTree, wxEmptyString, ShownCategories());
            RefitCategoryTree();
        }
    }
    // A valuation's category is fixed, so the tree stays closed until a plain instrument is
    // picked.
    EnableTree(m_categoryTree, false);
}

void MouvementCC::OnInstrumentText(wxCommandEvent&)
{
    if (!HasOperationDate() || Db == nullptr)
        return;
    try {
        // Only a card debit on an account whose cutoff day is not "0" gets a date worked out from
        // the base; otherwise the accounting date is the operation date.
        SetAccountingDate(m_result.instrument == kCardDebit && m_input.account.cardCutoffDay != "0"
                              ? CardDebitDate(*Db, m_operationDate, m_input.account.name)
                              : m_operationDate);
    } catch (const wxSQLite3Exception& baseError) {
        ShowBaseFailure(wxGetTranslation("Database Error\n\nTransaction not recorded"), baseError, this);
    }
}

void MouvementCC::OnBankText(wxCommandEvent&)
{
    const wxString text = m_bankText->GetValue();
    const int caret = static_cast<int>(m_bankText->GetInsertionPoint());
    // A caret at the start means nothing typed stands before it, so any remaining text is cleared
    // too and OK goes off.
    if (text.empty() || caret == 0) {
        m_bankText->SetInsertionPoint(0);
        if (m_bankList->GetCount() > 0) {
            m_bankList->SetFirstItem(0);
            m_bankList->SetSelection(wxNOT_FOUND);
        }
        if (!text.empty())
            m_bankText->ChangeValue(wxEmptyString);
        m_okButton->Enable(false);
        m_repetitionButton->Enable(false);
        return;
    }
    wxArrayString banks = m_bankList->GetStrings();
    const BankCompletion completion = CompleteBank(banks, text, caret);
    if (completion.index != wxNOT_FOUND) {
        m_bankList->SetFirstItem(completion.index);
        m_bankText->ChangeValue(completion.text);
        // The caret goes back to where typing stopped: after "Ba" it stays at 2 in the completed
        // name, so the next key carries on from there. ChangeValue sends no text event, so this
        // handler does not call itself.
        m_bankText->SetInsertionPoint(caret);
        // Text that arrives while the dialog is still being set up must not decide the OK button.
        if (m_setUpDone)
            UpdateOkState();
    } else {
        m_bankText->ChangeValue(completion.text);
        m_bankText->SetInsertionPointEnd();
    }
    Refresh();
}

void MouvementCC::OnBankSelected(wxCommandEvent&)
{
    // ChangeValue does not run OnBankText, so the OK button is updated here.
    m_bankText->ChangeValue(m_bankList->GetStringSelection());
    UpdateOkState();
}
