// The entry dialog's composite amount: the lines read once, the composite dialog, and its lines taken
// as the entry's amount.
#include "entry/MouvementCC.h"

#include <utility>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/wxsqlite3.h>

#include "view/AmountField.h"
#include "view/MessageBoxes.h"
#include "entry/CategoryTreePick.h"
#include "entry/CompositeAmount.h"
#include "entry/entry_dialog_rules.h"
#include "view/FeatureWindows.h"

namespace {

// Runs the composite amount of an entry, from the button press to the entry's fields.
// OnCompositeAmount has LoadStoredComposite fill m_composite and CompositeRecord pack it for the
// dialog, moves the accepted lines back into m_composite, then lets AfterCompositeDialog choose
// the ending: close, delete, take the lines, go back to a plain entry, or keep things as they are.
// m_composite and m_compositeMode outlive a single press, so a later press starts from the lines
// held. The dialog is reached through a replaceable runner held in a function-local static, which
// all entry dialogs share; while it is empty, RunCompositeAmount is used.
MouvementCC::CompositeRunner& CompositeRunnerSlot()
{
    static MouvementCC::CompositeRunner runner;
    return runner;
}

} // namespace

// Hands back the runner that was in place, so that a caller can restore it afterwards.
MouvementCC::CompositeRunner MouvementCC::SetCompositeRunner(CompositeRunner runner)
{
    CompositeRunner previous = CompositeRunnerSlot();
    CompositeRunnerSlot() = std::move(runner);
    return previous;
}

void MouvementCC::OnCompositeAmount(wxCommandEvent&)
{
    // A transfer is one amount from one account to another: its mirror has no lines.
    if (m_transferHeld)
        return;
    const wxString table = EntryTable(m_input.row.table);
    // Worked out before the stored lines are read, since reading them may fill m_composite.
    const bool firstRun = !m_compositeMode && m_composite.Empty();
    m_associationSizer->ShowItems(false);
    if (firstRun && m_result.ordinal == "-1") {
        m_amountText->ChangeValue(wxEmptyString);
        m_instrumentText->ChangeValue(wxEmptyString);
        ClearCategoryShown();
        m_addCategoryButton->Enable(false);
    }
    m_cardText->ChangeValue(wxEmptyString);
    m_cardText->Enable(false);
    if (!LoadStoredComposite(table))
        return;

    CompositeAmountDTX composite = CompositeRecord(table);
    // With no lines held, the composite counts as loaded unless a stored composite is being
    // modified. A new entry, or a plain transaction being turned into a composite, has nothing in
    // the base to read; a stored composite that came back empty is left unloaded, so the next
    // press reads it again.
    if (m_composite.Empty())
        m_composite.loaded = !m_modifying || !m_compositeMode;

    CompositeEdited edited =
        CompositeRunnerSlot() ? CompositeRunnerSlot()(this, composite) : RunCompositeAmount(this, *m_host, composite);
    const bool accepted = edited.end == wxID_OK;
    // Only OK replaces the lines. After a cancel m_composite still holds what it had, and the
    // choice below is made on that.
    if (accepted)
        m_composite = std::move(edited.lines);

    // The emptiness test must come after the move above, because it judges the lines now held and
    // not those the dialog was given.
    switch (AfterCompositeDialog(accepted, edited.deleted, m_modifying,
                                 !m_composite.globalOrdinal.empty(), m_composite.Empty())) {
    case CompositeStep::CloseEntry:
        EndModal(wxID_CANCEL);
        return;
    case CompositeStep::DeleteComposite:
        // The last line went: the whole composite goes, in one transaction, and so does this entry.
        try {
            DeleteComposite(*Db, table, m_composite.globalOrdinal, m_composite.DeletedOrdinals());
        } catch (const wxSQLite3Exception& baseError) {
            // A failed delete leaves the entry dialog open, with m_result untouched by this
            // branch.
            ShowBaseFailure(wxGetTranslation("Database error. Nothing done"), baseError, this);
            return;
        }
        // The amount is zeroed and marked changed before the dialog ends with wxID_DELETE, a code
        // that sets this ending apart from the wxID_CANCEL of CloseEntry.
        m_result.amount = Money();
        m_result.changed = true;
        EndModal(wxID_DELETE);
        return;
    case CompositeStep::TakeLines:
        TakeCompositeLines(edited);
        return;
    case CompositeStep::BackToPlain:
        // Cancelled before any line existed: the entry goes back to a plain transaction.
        if (m_input.row.newMovement) {
            m_thirdPartyText->ChangeValue(wxEmptyString);
            m_mostUsedList->SetSelection(wxNOT_FOUND);
            ClearCategoryShown();
        }
        m_addCategoryButton->Enable(true);
        m_noteText->Enable(true);
        m_amountText->Enable(true);
        m_compositeMode = false;
        m_composite.loaded = false;
        break;
    case CompositeStep::Keep:
        break;
    }
    // Only BackToPlain and Keep get this far. The other steps return earlier, so the association
    // box stays hidden once lines are taken.
    const EntryFieldsShown shown = FieldsShown(m_input.account.type, m_input.account.ledgerNumbers, m_input.account.cardNumbers,
                                               m_input.exercise.startYear, m_input.exercise.endYear);
    if (shown.associationBox) {
        // ShowItems shows every child of the sizer, so the ledger and card pairs are then set one
        // by one to what the account uses.
        m_associationSizer->ShowItems(true);
        m_ledgerLabel->Show(m_input.account.ledgerNumbers);
        m_ledgerText->Show(m_input.account.ledgerNumbers);
        m_cardLabel->Show(m_input.account.cardNumbers);
        m_cardText->Show(m_input.account.cardNumbers);
    }
    Layout();
}

// Returns false only when the base throws. True also covers the cases with nothing to read: a new
// entry, a plain one, or lines already loaded.
bool MouvementCC::LoadStoredComposite(const wxString& table)
{
    try {
        // Stored lines are read once: what the composite dialog changed stays until OK or Cancel.
        if (m_compositeMode && !m_composite.loaded && m_modifying && Db != nullptr) {
            m_repetitionButton->Enable(false);
            m_composite = LoadCompositeLines(*Db, table, m_noteText->GetValue(), m_input.lists.termsDisplay,
                                             m_input.lists.termsEnglish);
        }
    } catch (const wxSQLite3Exception& baseError) {
        ShowBaseFailure(wxGetTranslation("Database error. Nothing done"), baseError, this);
        return false;
    }
    return true;
}

CompositeAmountDTX MouvementCC::CompositeRecord(const wxString& table)
{
    CompositeAmountDTX composite;
    // The record points at m_composite and does not copy it, so it must not outlive this dialog.
    composite.lines = &m_composite;
    composite.lists.categories = ShownCategories();
    composite.lists.thirdParties = m_input.lists.thirdParties;
    composite.category = m_categoryText->GetValue();
    composite.lists.instruments = m_input.lists.instrumentLabels;
    composite.font = m_input.look.font;
    composite.commaSeparator = m_input.choices.commaSeparator;
    composite.debitCredit = m_result.debitCredit;
    composite.lists.usedLedgerNumbers = m_input.lists.usedLedgerNumbers;
    composite.exerciseStartYear = m_input.exercise.startYear;
    composite.lists.termsEnglish = m_input.lists.termsEnglish;
    composite.lists.termsDisplay = m_input.lists.termsDisplay;
    composite.table = table;
    composite.associationAccount = m_input.exercise.fiscal;
    composite.membershipCategory = m_input.choices.membershipCategory;
    // A stored date that reads as none gives the lines no date: each line then asks for its own.
    composite.entryDate = m_operationDate.date;
    // New needs both a blank amount and no lines. A stored plain transaction showing 50 with no
    // lines goes out as Modify, with its amount as the total and its note as the reference.
    if (m_amountText->GetValue().empty() && m_composite.Empty()) {
        composite.mode = CompositeMode::New;
    } else {
        composite.mode = CompositeMode::Modify;
        composite.total = FieldAmount();
        composite.reference = m_noteText->GetValue();
    }
    return composite;
}

// Needs at least one line in m_composite, since the first one gives the entry its instrument.
void MouvementCC::TakeCompositeLines(const CompositeEdited& composite)
{
    // Read from m_composite because the caller has already moved the lines out of the edited
    // record.
    const CompositeItem& first = m_composite.Items().front();
    m_instrumentText->ChangeValue(first.instrument);
    m_result.instrument = StoredTerm(first.instrument, m_input.lists.termsDisplay, m_input.lists.termsEnglish);
    m_result.debitCredit = composite.credit ? "C" : "D";
    m_result.category = composite.category;
    ShowCategory(composite.category);
    m_compositeMode = true;
    // Once set, the flag stays set: a later run that changes nothing must not hide an earlier
    // change.
    m_compositeNoteChanged = m_compositeNoteChanged || composite.changed || m_composite.HasChanges();
    m_amountText->ChangeValue(MoneyTextOrBlank(composite.total, m_input.choices.commaSeparator));
    // ChangeValue sends no text event, so the amount's flags are set here by hand, ahead of
    // UpdateOkState.
    m_amountChanged = true;
    m_amountValid = true;
    ShowFieldRefusal(m_amountText, wxString());
    m_noteText->ChangeValue(composite.reference);
    m_result.note = composite.reference;
    // Amount and note now come from the composite, so neither can be typed over.
    m_amountText->Enable(false);
    m_noteText->Enable(false);
    m_repetitionButton->Enable(false);
    Layout();
    Refresh();
    UpdateOkState();
}
