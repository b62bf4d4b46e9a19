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

MouvementCC::CompositeRunner& CompositeRunnerSlot()
{
    static MouvementCC::CompositeRunner runner;
    return runner;
}

} // namespace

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
    const wxString table = EntryTable(m_input.table);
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
    if (m_composite.Empty())
        m_composite.loaded = !m_modifying || !m_compositeMode;

    CompositeEdited edited =
        CompositeRunnerSlot() ? CompositeRunnerSlot()(this, composite) : RunCompositeAmount(this, composite);
    const bool accepted = edited.end == wxID_OK;
    if (accepted)
        m_composite = std::move(edited.lines);

    switch (AfterCompositeDialog(accepted, composite.Deleted, m_modifying,
                                 !m_composite.globalOrdinal.empty(), m_composite.Empty())) {
    case CompositeStep::CloseEntry:
        EndModal(wxID_CANCEL);
        return;
    case CompositeStep::DeleteComposite:
        // The last line went: the whole composite goes, in one transaction, and so does this entry.
        try {
            DeleteComposite(*Db, table, m_composite.globalOrdinal, m_composite.DeletedOrdinals());
        } catch (const wxSQLite3Exception& baseError) {
            ShowBaseFailure(wxGetTranslation("Database error. Nothing done"), baseError, this);
            return;
        }
        m_result.amount = Money();
        m_result.changed = true;
        EndModal(wxID_DELETE);
        return;
    case CompositeStep::TakeLines:
        TakeCompositeLines(composite);
        return;
    case CompositeStep::BackToPlain:
        // Cancelled before any line existed: the entry goes back to a plain transaction.
        if (m_input.newMovement) {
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
    const EntryFieldsShown shown = FieldsShown(m_input.accountType, m_input.ledgerNumbers, m_input.cardNumbers,
                                               m_input.exerciseStartYear, m_input.exerciseEndYear);
    if (shown.associationBox) {
        m_associationSizer->ShowItems(true);
        m_ledgerLabel->Show(m_input.ledgerNumbers);
        m_ledgerText->Show(m_input.ledgerNumbers);
        m_cardLabel->Show(m_input.cardNumbers);
        m_cardText->Show(m_input.cardNumbers);
    }
    Layout();
}

bool MouvementCC::LoadStoredComposite(const wxString& table)
{
    try {
        // Stored lines are read once: what the composite dialog changed stays until OK or Cancel.
        if (m_compositeMode && !m_composite.loaded && m_modifying && Db != nullptr) {
            m_repetitionButton->Enable(false);
            m_composite = LoadCompositeLines(*Db, table, m_noteText->GetValue(), m_input.termsDisplay,
                                             m_input.termsEnglish);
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
    composite.Db = Db;
    composite.Lines = &m_composite;
    composite.Categories = ShownCategories();
    composite.Tiers = m_input.thirdParties;
    composite.Categorie = m_categoryText->GetValue();
    composite.Instruments = m_input.instrumentLabels;
    composite.Font = m_input.font;
    composite.SeparatorComma = m_input.commaSeparator;
    composite.DebitCredit = m_result.debitCredit;
    composite.UsedLedgerNumbers = m_input.usedLedgerNumbers;
    composite.ExerciseStartYear = m_input.exerciseStartYear;
    composite.TermsEnglish = m_input.termsEnglish;
    composite.TermsDisplay = m_input.termsDisplay;
    composite.Table = table;
    composite.AssociationAccount = m_input.fiscalExercise;
    composite.MembershipCategory = m_input.membershipCategory;
    // A stored date that reads as none gives the lines no date: each line then asks for its own.
    composite.EntryDate = m_result.operationDate;
    if (m_amountText->GetValue().empty() && m_composite.Empty()) {
        composite.Mode = "New";
    } else {
        composite.Mode = "Modify";
        composite.Total = FieldAmount();
        composite.Reference = m_noteText->GetValue();
    }
    return composite;
}

void MouvementCC::TakeCompositeLines(const CompositeAmountDTX& composite)
{
    const CompositeItem& first = m_composite.Items().front();
    m_instrumentText->ChangeValue(first.instrument);
    m_result.instrument = StoredTerm(first.instrument, m_input.termsDisplay, m_input.termsEnglish);
    m_result.debitCredit = composite.Credit ? "C" : "D";
    m_result.category = composite.Categorie;
    ShowCategory(composite.Categorie);
    m_compositeMode = true;
    m_compositeNoteChanged = m_compositeNoteChanged || composite.Changed || m_composite.HasChanges();
    m_amountText->ChangeValue(MoneyTextOrBlank(composite.Total, m_input.commaSeparator));
    m_amountChanged = true;
    m_amountValid = true;
    ShowFieldRefusal(m_amountText, wxString());
    m_noteText->ChangeValue(composite.Reference);
    m_result.note = composite.Reference;
    m_amountText->Enable(false);
    m_noteText->Enable(false);
    m_repetitionButton->Enable(false);
    Layout();
    Refresh();
    UpdateOkState();
}
