// The entry dialog's third party: typed ahead, picked from the most used, and the prototype it brings.
#include "entry/MouvementCC.h"

#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/wxsqlite3.h>

#include "store/instrument_names.h"
#include "view/Lettres.h"
#include "view/MessageBoxes.h"
#include "entry/entry_setup.h"
#include "refdata/membership_cards.h"
#include "store/most_used_tiers.h"

// Sets the third party by typing key by key, by text written whole or by a pick in the list, and
// keeps m_fromList and m_tierChanged in step for the save and the OK button. A known name then
// brings its card number and, through PrefillAfterTyping or PrefillAfterPick, the instrument,
// category and bank of its prototype. Typing and picking share m_typeAhead, so typing can go on
// from a picked name. The handlers write the field with ChangeValue, which sends no text event;
// SetValue would run OnThirdPartyText and mark the name as not from the list.
void MouvementCC::OnThirdPartyLetter(wxCommandEvent&)
{
    const wxPoint where = GetPosition() + wxPoint(m_mostUsedList->GetPosition().x, 0);
    Lettres picker(this, wxID_ANY, wxEmptyString, where);
    const int letter = picker.ShowModal();
    // The dialog's return value doubles as the character chosen, so zero and wxID_CANCEL have to
    // be ruled out before it is used as a letter.
    if (letter > 0 && letter != wxID_CANCEL) {
        // The most used names stand above the separator and the search starts below it: a
        // separator at 10 gives a start at 11. Without a separator the whole list is searched.
        const int separator = m_mostUsedList->FindString(kMostUsedSeparator, true);
        const unsigned start = separator == wxNOT_FOUND ? 0u : static_cast<unsigned>(separator + 1);
        for (unsigned i = start; i < m_mostUsedList->GetCount(); ++i) {
            const wxString name = m_mostUsedList->GetString(i);
            // Only the name's first letter is put in upper case, so the picker has to return a
            // capital. Accents are not folded: a name starting with é is not found under E.
            if (!name.empty() && wxString(name[0]).Upper() == wxString(wxUniChar(letter))) {
                m_mostUsedList->SetFirstItem(m_mostUsedList->FindString(name, false));
                break;
            }
        }
    }
    m_mostUsedList->SetFocus();
}

void MouvementCC::OnThirdPartyText(wxCommandEvent&)
{
    // A text written whole (pasted, or by another handler): no list behind it.
    m_tierChanged = !m_thirdPartyText->GetValue().empty();
    // For a new transaction this makes KeepSavedMovement add the name to the list box after the
    // save.
    m_fromList = false;
    m_result.thirdParty = m_thirdPartyText->GetValue();
    // Text events can arrive while the dialog is still being filled; the OK button is judged only
    // once that is done.
    if (m_setUpDone)
        UpdateOkState();
}

// Looks up m_result.thirdParty, so the caller must set that first. With no card found, typing
// passes false and clears the number, while a pick passes true and keeps the earlier one. With no
// base open nothing changes.
void MouvementCC::LookUpCardNumber(bool keepWhenMissing)
{
    if (Db == nullptr)
        return;
    const ThirdPartyCard card = ReadThirdPartyCard(*Db, m_result.thirdParty, m_input.exercise.startYear);
    if (card.found)
        m_cardNumber = ShownCardNumber(card.stored);
    else if (!keepWhenMissing)
        m_cardNumber.clear();
}

// The prototype lists run in parallel: the index of the name in the first one picks its
// instrument, category and bank in the others. Each list is checked for null and length by itself,
// so one that is missing or too short leaves its field alone without stopping the rest.
void MouvementCC::PrefillAfterTyping(const wxString& tier)
{
    m_prototypeIndex = m_input.lists.prototypeThirdParties ? m_input.lists.prototypeThirdParties->Index(tier) : wxNOT_FOUND;
    if (m_prototypeIndex == wxNOT_FOUND) {
        m_instrumentText->ChangeValue(wxEmptyString);
        if (!m_compositeMode)
            ClearCategoryShown();
        return;
    }
    const size_t i = static_cast<size_t>(m_prototypeIndex);
    if (m_input.lists.prototypeInstruments && i < m_input.lists.prototypeInstruments->size()) {
        m_result.instrument = (*m_input.lists.prototypeInstruments)[i];
        m_instrumentText->ChangeValue(DisplayTerm(m_result.instrument));
    }
    // A composite transaction does not take the prototype's single category, so the one shown is
    // cleared instead of replaced.
    if (m_compositeMode) {
        ClearCategoryShown();
    } else if (m_input.lists.prototypeCategories && i < m_input.lists.prototypeCategories->size()) {
        m_result.category = (*m_input.lists.prototypeCategories)[i];
        ClearCategoryShown();
        ShowCategory(m_result.category);
        ShowCategoryInTree(m_result.category);
    }
    if (m_input.lists.prototypeBanks && i < m_input.lists.prototypeBanks->size())
        m_bankText->ChangeValue((*m_input.lists.prototypeBanks)[i]);
}

// Stricter than the prefill after typing: the prototype's instrument must be among those of this
// account type, and the direction and accounting date are set from it as well.
void MouvementCC::PrefillAfterPick(const wxString& tier)
{
    m_prototypeIndex = m_input.lists.prototypeThirdParties ? m_input.lists.prototypeThirdParties->Index(tier) : wxNOT_FOUND;
    // The cast comes before the test: wxNOT_FOUND is -1 and becomes a huge index, but the
    // condition below returns before it is used.
    const size_t i = static_cast<size_t>(m_prototypeIndex);
    if (m_prototypeIndex == wxNOT_FOUND || !m_input.lists.prototypeInstruments ||
        i >= m_input.lists.prototypeInstruments->size()) {
        m_instrumentText->ChangeValue(wxEmptyString);
        ClearCategoryShown();
        return;
    }
    const wxString instrument = (*m_input.lists.prototypeInstruments)[i];
    const int usable = m_instrumentNames.Index(instrument);
    if (usable == wxNOT_FOUND) {
        // The prototype's instrument is not one of this account type's.
        m_result.instrument.clear();
        m_result.category.clear();
        m_result.debitCredit.clear();
        m_instrumentText->ChangeValue(wxEmptyString);
        ClearCategoryShown();
        return;
    }
    m_instrumentText->ChangeValue(DisplayTerm(instrument));
    const wxString bank = m_input.lists.prototypeBanks && i < m_input.lists.prototypeBanks->size() ? (*m_input.lists.prototypeBanks)[i]
                                                                                          : wxString();
    // Only a client check carries a bank; for other instruments the field is emptied so that the
    // bank of an earlier pick does not stay behind.
    m_bankText->ChangeValue(instrument == kClientCheck ? bank : wxString());
    // The field goes on showing the prototype's own instrument while the result holds the card
    // debit it stands for, which is what the card test below looks at.
    m_result.instrument = instrument == m_input.choices.cardPaymentSystem ? wxString(kCardDebit) : instrument;
    ShowCategory(m_input.lists.prototypeCategories && i < m_input.lists.prototypeCategories->size()
                                    ? (*m_input.lists.prototypeCategories)[i]
                                    : wxString());
    // Read back from the field, so the result holds what ShowCategory left there and not the raw
    // prototype entry.
    m_result.category = m_categoryText->GetValue();
    // Directions run parallel to m_instrumentNames, so the position found for the prototype's
    // instrument also gives its direction.
    if (static_cast<size_t>(usable) < m_instrumentSens.size())
        m_result.debitCredit = m_instrumentSens[usable];
    // A card payment is accounted on the account's debit date, which needs both the base and an
    // operation date. Without either, or for another instrument, the operation date is used.
    const bool card = m_result.instrument == kCardDebit || m_result.instrument == kCardCredit;
    SetAccountingDate(card && Db && HasOperationDate() ? CardDebitDate(*Db, m_operationDate, m_input.account.name)
                                                       : m_operationDate);
    ShowCategoryInTree(m_result.category);
}

// Keys the type-ahead leaves to the dialog and the text field: moving on (Tab), accepting
// (Return), cancelling (Escape) and the Ctrl shortcuts (Ctrl+A selects all, Ctrl+V pastes).
static bool LeftToTheField(const wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    // ControlDown means the Cmd key on macOS, so the usual shortcuts pass there too. The last test
    // relies on the codes of F1 to F24 being consecutive.
    return event.ControlDown() || code == WXK_TAB || code == WXK_NUMPAD_TAB || code == WXK_RETURN ||
           code == WXK_NUMPAD_ENTER || code == WXK_ESCAPE || (code >= WXK_F1 && code <= WXK_F24);
}

// Handles a key before the field does: the keys of LeftToTheField are skipped on, the others are
// consumed, and the field is rewritten from the type-ahead's answer.
void MouvementCC::OnThirdPartyChar(wxKeyEvent& event)
{
    if (LeftToTheField(event)) {
        event.Skip();
        return;
    }
    // While a transfer is held the key is swallowed, so the name cannot be edited. The test stands
    // after the one above so that Tab, Return and Escape still work.
    if (m_transferHeld)
        return;
    try {
        if (m_mostUsedList->GetCount() > 0 && m_mostUsedList->GetSelection() != wxNOT_FOUND)
            m_mostUsedList->SetSelection(wxNOT_FOUND);
        // Delete reports itself as character 127: like Home or End it is no character to type.
        const wxChar key = event.GetUnicodeKey();
        // Zero tells the type-ahead that no character was typed; the key code goes along
        // separately, so that Delete or an arrow can still be recognised.
        const wxChar character = key == WXK_NONE || key == WXK_DELETE ? 0 : key;
        const wxString shown = m_thirdPartyText->GetValue();
        long from = 0, to = 0;
        m_thirdPartyText->GetSelection(&from, &to);
        // The person may have moved the caret or selected text since the last key, so the state is
        // given the field's actual text, selection and caret before the next step is worked out
        // from it.
        FollowTypedOver(m_typeAhead, shown, from, to, m_thirdPartyText->GetInsertionPoint(), character,
                        event.GetKeyCode());
        const TypeAheadStep step = ThirdPartyTypeAhead(
            m_typeAhead, static_cast<int>(character), event.GetKeyCode(),
            m_input.lists.thirdParties ? *m_input.lists.thirdParties : wxArrayString());
        switch (step.result) {
        case TypeAheadResult::Nothing:
            break;
        case TypeAheadResult::Emptied:
            m_thirdPartyText->ChangeValue(wxEmptyString);
            if (m_mostUsedList->GetCount() > 0)
                m_mostUsedList->SetFirstItem(0);
            break;
        case TypeAheadResult::Matched: {
            m_noMatch = false;
            // Set before LookUpCardNumber below, which reads the name from here.
            m_result.thirdParty = step.name;
            m_thirdPartyText->ChangeValue(step.name);
            m_thirdPartyText->SetInsertionPoint(m_typeAhead.caret);
            const int shown = m_mostUsedList->FindString(step.name, false);
            if (shown != wxNOT_FOUND)
                m_mostUsedList->SetFirstItem(shown);
            m_fromList = true;
            // A chosen transfer or a changed composite note keeps its instrument and category; the
            // prototype would overwrite them at each matching key.
            if (!m_compositeNoteChanged && !m_transferChosen)
                PrefillAfterTyping(step.name);
            LookUpCardNumber(false);
            break;
        }
        case TypeAheadResult::NoMatch:
            m_noMatch = true;
            // The typed text stays as it is, since a new third party is allowed. The prefilled
            // instrument is removed because it belonged to the name matched before.
            m_thirdPartyText->ChangeValue(m_typeAhead.text);
            m_thirdPartyText->SetInsertionPointEnd();
            m_fromList = false;
            if (!m_transferChosen) {
                m_instrumentText->ChangeValue(wxEmptyString);
                if (!m_compositeMode)
                    ClearCategoryShown();
            }
            LookUpCardNumber(false);
            break;
        }
        m_tierChanged = !m_thirdPartyText->GetValue().empty();
        UpdateOkState();
    } catch (const wxSQLite3Exception& baseError) {
        ShowBaseFailure(wxGetTranslation("Database Error\n\nTransaction not recorded"), baseError, this);
    }
    // Not passed on: the text shows what the type-ahead decided, never the raw key.
}

void MouvementCC::OnMostUsedSelected(wxCommandEvent&)
{
    // A pick may not undo a transfer in force: its third party, instrument and category stay those
    // of the transfer.
    if (m_transferChosen || m_transferHeld) {
        m_mostUsedList->SetSelection(wxNOT_FOUND);
        m_mostUsedSelection = wxNOT_FOUND;
        return;
    }
    // Stored before the empty check, so losing the selection also resets it; OnMostUsedRightUp
    // relies on this value.
    m_mostUsedSelection = m_mostUsedList->GetSelection();
    const wxString chosen = m_mostUsedList->GetStringSelection();
    if (m_mostUsedSelection == wxNOT_FOUND)
        return;
    try {
        m_tierChanged = true;
        m_fromList = true;
        m_noMatch = false;
        m_thirdPartyText->ChangeValue(chosen);
        m_typeAhead.scanIndex = 0;
        m_result.thirdParty = chosen;
        LookUpCardNumber(true);
        // Leaves the type-ahead as if the whole name had been typed: picking "Dupont" gives a
        // prefix of length 6, and the next key continues from there.
        m_typeAhead.prefix = chosen;
        m_typeAhead.length = static_cast<int>(chosen.length());
        m_typeAhead.text = chosen;
        m_thirdPartyText->SetInsertionPointEnd();
        if (!m_compositeMode)
            PrefillAfterPick(chosen);
        UpdateOkState();
    } catch (const wxSQLite3Exception& baseError) {
        ShowBaseFailure(wxGetTranslation("Database Error\n\nTransaction not recorded"), baseError, this);
    }
}

// Removes a name from the most used block after a question. The right click's own position is not
// looked at, so an entry must have been selected first.
void MouvementCC::OnMostUsedRightUp(wxMouseEvent& event)
{
    event.Skip();
    // The entry selected by a left click counts, and only one of the most-used block.
    const int index = m_mostUsedSelection;
    const int separator = m_mostUsedList->FindString(kMostUsedSeparator, true);
    // With the separator at 5, only entries 0 to 4 can be removed; the separator and the full list
    // below it are left alone.
    if (index == wxNOT_FOUND || separator == wxNOT_FOUND || index >= separator ||
        static_cast<unsigned>(index) >= m_mostUsedList->GetCount())
        return;
    const wxString name = m_mostUsedList->GetString(static_cast<unsigned>(index));
    wxString question = wxGetTranslation("Delete 'T*ier'?");
    question.Replace("T*ier", name);
    if (AskQuestion(question, wxString(), wxYES_NO, this) != wxYES)
        return;
    // An empty text means the deletion succeeded. After a failure the list box and the result keep
    // the name, as the base still has it.
    if (const wxString failure = DeleteMostUsedTier(*Db, name); !failure.empty()) {
        ShowBaseFailure(wxGetTranslation("Database Error\n\nTransaction not recorded"), failure, this);
        return;
    }
    // The list follows the base only once it has changed.
    const wxArrayString* mostUsed =
        m_result.added.mostUsedTiers ? &*m_result.added.mostUsedTiers : m_input.lists.mostUsedThirdParties;
    // Starts from the list left by an earlier removal, if there was one, else from the caller's.
    // The name is compared as well as the position, so a list box that no longer matches the array
    // cannot remove another entry.
    if (mostUsed != nullptr && static_cast<size_t>(index) < mostUsed->size() && (*mostUsed)[index] == name) {
        // Works on a copy: the caller's list stays untouched, and mostUsed may point into the very
        // optional that is assigned below.
        wxArrayString left = *mostUsed;
        left.RemoveAt(static_cast<size_t>(index));
        m_result.added.mostUsedTiers = left;
    }
    m_mostUsedList->Delete(static_cast<unsigned>(index));
    // After the removal the old index points at the entry that moved up; kept, it would let a
    // second right click offer a name nobody selected.
    m_mostUsedSelection = wxNOT_FOUND;
    m_thirdPartyText->ChangeValue(wxEmptyString);
}
