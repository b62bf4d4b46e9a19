// The entry dialog's OK: a new transaction saved, or an edited one updated, with the copies chosen
// in the repetition dialog, and what the save leaves in the dialog's result.
#include "entry/MouvementCC.h"

#include <exception>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/wxsqlite3.h>

#include "view/MessageBoxes.h"
#include "entry/Repetition.h"
#include "entry/entry_dialog_rules.h"
#include "entry/entry_ok_rule.h"
#include "entry/entry_update.h"
#include "store/text_dates.h"
#include "view/KeysHandOver.h"

// Gathers the dialog's widgets and m_result into input records, hands these to the functions that
// write the bases, and copies what was written back into m_result. OnOK branches on m_modifying: a
// new entry goes through NewMovementOfFields, SaveNewMovement and KeepSavedMovement, an edit
// through UpdateMovement, EditedMovementOfFields and KeepUpdatedMovement. The repetition dialog
// writes nothing: it leaves a plan in m_repetition, which either path takes along and empties
// after a successful save. The result is filled before the dialog ends with wxID_OK, so whoever
// reads it then finds the written values.
void MouvementCC::OnRepetition(wxCommandEvent&)
{
    // The copies come in addition to this transaction, which OK saves as usual.
    RepetitionDTX record;
    record.Categorie = m_categoryText->GetValue();
    record.TermsDisplay = m_input.lists.termsDisplay;
    record.Compte = m_input.account.name;
    if (m_transferCounterpart)
        record.CreditAccount = m_transferCounterpart->compte;
    record.DateComptabilisation = m_result.accountingDate;
    // When no day could be made of the row's date, its stored text is read in either date order,
    // so the copies can still be dated.
    record.DateOperation = m_operationDate.date ? m_operationDate.date : ReadEitherOrderDate(m_operationDate.Stored());
    record.DebitCredit = m_result.debitCredit;
    record.TermsEnglish = m_input.lists.termsEnglish;
    record.Font = m_input.look.font;
    record.Instrument = m_result.instrument;
    record.Amount = FieldAmount();
    record.SeparatorComma = m_input.choices.commaSeparator;
    record.DateFormat = m_input.choices.dateOrder;
    record.Note = m_noteText->GetValue();
    record.Tier = m_thirdPartyText->GetValue();
    Repetition dialog(this, _("Repetition"), wxDefaultPosition, wxSize(400, 300));
    dialog.SetRecord(record, *m_host);
    dialog.SetToday(m_today);
    // The copies are written by OK with the transaction; Cancel here keeps an earlier choice.
    if (dialog.ShowModal() == wxID_OK)
        m_repetition = dialog.Plan();
}

// For a new transaction, OK ends in one of three ways: wxID_OK after a save, wxID_CANCEL when a
// base is not open, or a plain return that leaves the dialog open for another try. An edit is left
// wholly to UpdateMovement, which ends the dialog itself, so its return value is not needed here.
void MouvementCC::OnOK(wxCommandEvent&)
{
    WarnOfTypedFutureDate();
    if (m_modifying) {
        UpdateMovement();
        return;
    }
    try {
        const NewMovementInput input = NewMovementOfFields();
        // SaveNewMovement takes both bases by reference, so both pointers must be tested before
        // they are dereferenced.
        if (Db == nullptr || GeneralDb == nullptr) {
            ShowMessage(wxGetTranslation("Database Error\n\nTransaction not recorded"), this);
            EndModal(wxID_CANCEL);
            return;
        }
        // The save can put a question in the middle of its work through this callback, which keeps
        // the message boxes on the dialog's side. Only a Yes returns true; a No or a closed box
        // counts as a refusal.
        const SavedMovement saved = SaveNewMovement(
            *Db, *GeneralDb, input, NewMovementLists(), TranslatedEntryWords(), [this](const wxString& ledger) {
                wxString question = wxGetTranslation("The General ledger reference '*' is already taken.\nUse anyway ?");
                // The star is a literal placeholder, not a wildcard: ledger reference 12 gives
                // "reference '12' is already taken". A translation has to keep the star, or the
                // number is not shown.
                question.Replace("*", ledger);
                return AskQuestion(question, wxString(), wxYES_NO, this) == wxYES;
            });
        // Every outcome except Saved returns from inside the switch, so the lines after it can
        // rely on the transaction having been written. A new outcome needs its own return, or it
        // would be treated as saved.
        switch (saved.outcome) {
        case EntrySaveOutcome::LedgerRefused:
            m_ledgerNumberValid = false;
            DisableKeepingKeys(m_okButton);
            return;
        case EntrySaveOutcome::DateBeforeExercise:
            m_dateText->SetBackgroundColour(kRefusedDate);
            // With the day dropped, NewMovementOfFields would send the zero day, so the refused
            // date cannot slip through on a later OK; a new one has to be chosen.
            m_operationDate = RowDay();
            DisableKeepingKeys(m_okButton);
            DisableKeepingKeys(m_repetitionButton);
            ShowMessage(wxGetTranslation("To enter a transaction for a different exercise, open the base for that "
                                         "exercise (menu Years)"),
                        this);
            return;
        case EntrySaveOutcome::TransferNotSetUp:
            // One side of a transfer alone: the set-up by the transfer button writes both.
            DisableKeepingKeys(m_okButton);
            DisableKeepingKeys(m_repetitionButton);
            ShowMessage(AccountNameMessage(saved.tier), this);
            return;
        case EntrySaveOutcome::LineNamesAccount:
            // OK stays enabled here, unlike for the transfer above: the person corrects the
            // composite line and can press it again at once.
            ShowMessage(LineAccountNameMessage(saved.tier), this);
            return;
        // Nothing was written: the dialog stays open with what was typed, so OK can be pressed
        // again once the base is free.
        case EntrySaveOutcome::OrdinalFailure:
            ShowBaseFailure(wxGetTranslation("Update Error in Ordinals\n\nOperation abandoned"), saved.failure, this);
            return;
        case EntrySaveOutcome::DatabaseError:
            ShowBaseFailure(wxGetTranslation("Database Error\n\nTransaction not recorded"), saved.failure, this);
            return;
        case EntrySaveOutcome::Saved:
            break;
        }
        // Comes before the message and EndModal, so that m_result is complete when the dialog
        // closes. It also empties m_repetition, which is why the message below is built from
        // saved.repetitionPlaces and not from the plan.
        KeepSavedMovement(input, saved);
        const wxString copiesWritten = RepetitionWrittenMessage(saved.repetitionPlaces, m_input.exercise.yearText);
        if (!copiesWritten.empty())
            ShowMessage(copiesWritten, this);
        EndModal(wxID_OK);
    } catch (const std::exception& failure) {
        // wxSQLite3Exception does not derive from std::exception, so each needs its own handler.
        // Both leave the dialog open with what was typed, whereas the handlers in UpdateMovement
        // close it.
        ShowBaseFailure(wxGetTranslation("Database Error\n\nTransaction not recorded"), wxString::FromUTF8(failure.what()), this);
    } catch (const wxSQLite3Exception& baseError) {
        ShowBaseFailure(wxGetTranslation("Database Error\n\nTransaction not recorded"), baseError, this);
    }
}

// Texts are read from the widgets as they stand now, but the instrument, the direction and the
// accounting date come from m_result, so the handlers that maintain those must have run before
// this is called.
NewMovementInput MouvementCC::NewMovementOfFields() const
{
    NewMovementInput input;
    input.compte = m_input.account.name;
    input.accountType = m_accountType;
    input.instrument = m_result.instrument;
    // A new transaction's dates come from the calendar; no date at all (the zero day) is refused
    // as before the exercise.
    input.dateOperation = m_operationDate.date.value_or(CivilDate{});
    // Without an accounting date the operation date serves: an operation on 5 March with none set
    // is accounted on 5 March. With neither, both are the zero day.
    input.dateComptabilisation = m_result.accountingDate.value_or(input.dateOperation);
    input.note = m_result.note;
    input.noteDetail = m_input.row.noteDetail;
    input.debitCredit = m_result.debitCredit;
    input.statementView = m_input.choices.statementView;
    input.exercise.fiscal = m_input.exercise.fiscal;
    input.separatorComma = m_input.choices.commaSeparator;
    input.exercise.startYear = m_input.exercise.startYear;
    input.exercise.startMonth = m_input.exercise.startMonth;
    input.exercise.endYear = m_input.exercise.endYear;
    input.exercise.endMonth = m_input.exercise.endMonth;
    input.membershipCategory = m_input.choices.membershipCategory;
    input.fields.thirdPartyText = m_thirdPartyText->GetValue();
    input.fields.amount = FieldAmount();
    input.fields.categoryText = m_categoryText->GetValue();
    // A hidden field can still hold text from an earlier choice of instrument or third party; it
    // is sent as empty so that it is not saved with this transaction. The card and bank fields
    // follow the same rule.
    input.fields.ledgerText = m_ledgerText->IsShown() ? m_ledgerText->GetValue() : wxString();
    input.fields.cardText = m_cardText->IsShown() ? m_cardText->GetValue() : wxString();
    input.fields.bankText = m_bankText->IsShown() ? m_bankText->GetValue() : wxString();
    input.fields.noteText = m_noteText->GetValue();
    input.ledgerNumberChanged = m_ledgerNumberChanged;
    // The third party as the save writes it: a transfer's account by its exact name.
    const wxString tier = m_transferChosen && m_transferCounterpart ? m_transferCounterpart->compte
                                                                    : wxString(input.fields.thirdPartyText).Strip(wxString::both);
    // A missing list counts as no match. Index compares case by default, so a typed " Shop " is
    // stripped and finds Shop, while "shop" does not.
    input.noMatch = m_input.lists.thirdParties == nullptr || m_input.lists.thirdParties->Index(tier) == wxNOT_FOUND;
    input.exercise.highestCardNumber = m_highestCardNumber;
    input.compositeMode = m_compositeMode;
    // The counterpart is sent only for a transfer actually chosen; one merely remembered in the
    // dialog leaves input.transfer at its default.
    if (m_transferChosen)
        input.transfer = m_transferCounterpart;
    // The record points into the dialog instead of holding a copy, so m_repetition must not be
    // changed or emptied until the save has returned.
    input.repetition = &m_repetition;
    input.exercise.laterBases = m_input.exercise.laterBases;
    input.exercise.yearText = m_input.exercise.yearText;
    for (const CompositeItem& item : m_composite.Items())
        input.compositeLines.push_back(ToStoredLine(item, m_input.lists.termsDisplay, m_input.lists.termsEnglish));
    return input;
}

// The third-party and prototype lists are handed on as pointers that may be null and belong to the
// dialog's caller, so they must outlive the save. Names the save adds come back in SavedMovement
// and are not looked for here.
EntryLists MouvementCC::NewMovementLists() const
{
    EntryLists lists;
    lists.tiers = m_input.lists.thirdParties;
    lists.banks = m_input.lists.banks;
    lists.usedLedgerNumbers = m_input.lists.usedLedgerNumbers;
    lists.instrumentNames = m_input.lists.instrumentNames;
    lists.instrumentSens = m_input.lists.instrumentDirections;
    lists.termsDisplay = m_input.lists.termsDisplay;
    lists.termsEnglish = m_input.lists.termsEnglish;
    lists.prototypeTiers = m_input.lists.prototypeThirdParties;
    lists.prototypeInstruments = m_input.lists.prototypeInstruments;
    lists.prototypeCategories = m_input.lists.prototypeCategories;
    lists.prototypeBanks = m_input.lists.prototypeBanks;
    return lists;
}

// A new transaction starts with a blank field instead of a formatted zero. An edited one shows the
// opened amount with the same separator that FieldAmount uses to read it back.
wxString MouvementCC::InitialAmountText() const
{
    return m_modifying ? MoneyText(m_opened.amount, m_input.choices.commaSeparator) : wxString();
}

// Text that cannot be read as an amount gives Money(), so callers cannot tell a mistyped amount
// from an empty one.
Money MouvementCC::FieldAmount() const
{
    return ReadMoneyField(m_amountText->GetValue(), m_input.choices.commaSeparator).value_or(Money());
}

// To be called only after the outcome Saved. The result takes the values the save returned rather
// than the typed ones, since the save may settle the third party, direction, category or note
// itself; the accounting date is the exception and comes from the input.
void MouvementCC::KeepSavedMovement(const NewMovementInput& input, const SavedMovement& saved)
{
    // The save read the lists; the names it added are handed back for the caller to keep.
    WX_APPEND_ARRAY(m_result.added.tiers, saved.added.tiers);
    m_result.added.bank = saved.added.bank;
    m_result.added.ledgerNumber = saved.added.ledgerNumber;
    m_result.added.prototype = saved.added.prototype;
    // Both an empty text and "0" mean no ledger number, and then the validity flag is left as it
    // was; "12" sets it.
    if (!saved.numGrandLivre.empty() && saved.numGrandLivre != "0")
        m_ledgerNumberValid = true;
    // A name that came from no list is added at the end of the list box, and the count goes up
    // with it so that the two stay in step.
    if (!m_fromList) {
        m_mostUsedList->Append(input.fields.thirdPartyText);
        ++m_thirdPartyCount;
    }
    m_result.ordinal = saved.ordinal;
    m_result.thirdParty = saved.tier;
    m_result.amount = saved.montant;
    m_result.debitCredit = saved.debitCredit;
    m_result.category = saved.categorie;
    m_result.note = saved.note;
    m_result.statementMark = saved.rapprochement;
    m_result.ledgerNumber = saved.numGrandLivre;
    m_result.accountingDate = input.dateComptabilisation;
    m_unreadAccountingDate = false;
    // A save that returns no card number keeps the one already known, but the highest number is
    // always taken back, because the next NewMovementOfFields starts from it.
    if (!saved.ncarte.empty())
        m_cardNumber = saved.ncarte;
    m_highestCardNumber = saved.highestCardNumber;
    m_result.savedTable = saved.table;
    // NewMovementOfFields passes this plan at each save; left filled, it would have the same
    // copies written again by the next one.
    m_repetition = RepetitionPlan();
}

// Works in stages: collect the fields, reserve the numbers, write, then keep the result.
// m_updateResult starts as wxID_CANCEL and becomes wxID_OK only at the very end, so each early
// exit reports a cancel. A refusal or a failed reservation leaves the dialog open; a base error or
// an exception closes it.
int MouvementCC::UpdateMovement()
{
    // Remembered so that a refusal puts the button back as it was, instead of enabling one that
    // was already off.
    const bool transferEnabled = m_transferButton->IsEnabled();
    m_transferButton->Enable(false);
    m_updateResult = wxID_CANCEL;
    try {
        if (Db == nullptr) {
            ShowMessage(wxGetTranslation("Database Error\n\nTransaction not recorded"), this);
            EndModal(wxID_CANCEL);
            return m_updateResult;
        }
        // Not const: the mirror numbers, the composite changes and the repetition are attached
        // further down, once they are known.
        EditedMovementInput input = EditedMovementOfFields();
        UpdateLists lists;
        lists.tiers = m_input.lists.thirdParties;
        lists.instrumentNames = m_input.lists.instrumentNames;
        lists.instrumentSens = m_input.lists.instrumentDirections;
        lists.termsDisplay = m_input.lists.termsDisplay;
        lists.termsEnglish = m_input.lists.termsEnglish;

        // An edited composite's lines and the repetition's copies are numbered now and written in
        // the change's transaction.
        const bool compositeChanged = m_compositeMode && m_composite.loaded && m_composite.HasChanges();
        CompositeChanges compositeChanges;
        if (compositeChanged)
            compositeChanges = EditedCompositeChanges();
        // The numbers go into a copy, so m_repetition stays as the person chose it and an OK after
        // a refusal starts again from the same plan.
        RepetitionPlan repetition = m_repetition;
        // The next exercise's base is written through the annual base's connection.
        m_nextYearBase.reset();
        // A row or copies that become a transfer, or take another account, may need new other sides.
        input.mirrorOrdinals = EditMirrorNumbers(*Db, input, lists);
        // The returned optional holds a failure text, and an empty one means success. Unchanged
        // composite lines are passed as nullptr so that no numbers are taken for them. This runs
        // before UpdateEditedMovement, so on failure the row has not been touched.
        if (const std::optional<wxString> failure = ReserveEditOrdinals(
                GeneralDb, compositeChanged ? &compositeChanges : nullptr, repetition, &input)) {
            ShowBaseFailure(wxGetTranslation("Update Error in Ordinals\n\nOperation abandoned"), *failure, this);
            return m_updateResult;
        }
        // The input keeps the addresses of these two locals, so both must live until the update
        // and KeepUpdatedMovement have finished. Without changed lines, input.composite keeps its
        // default.
        if (compositeChanged)
            input.composite = &compositeChanges;
        input.repetition = &repetition;

        const UpdatedMovement updated =
            UpdateEditedMovement(*Db, input, lists, TranslatedUpdateWords(), [this] {
                return AskQuestion(wxGetTranslation("Apply to pending transactions?"), wxString(), wxYES_NO, this) ==
                       wxYES;
            });
        m_changeCount = updated.changeCount;
        if (updated.outcome == UpdateOutcome::Refused) {
            // Nothing written: the dialog stays open, the person may free the row or cancel.
            ShowMessage(updated.failure, this);
            m_transferButton->Enable(transferEnabled);
            return m_updateResult;
        }
        // Refused was dealt with above, so what remains here is a failed write: it closes the
        // dialog, while a refusal lets the person correct and retry.
        if (updated.outcome != UpdateOutcome::Saved) {
            ShowBaseFailure(wxGetTranslation("Database Error\n\nTransaction not recorded"), updated.failure, this);
            EndModal(wxID_CANCEL);
            return m_updateResult;
        }
        // The result is filled before any message is shown, as on the path of a new transaction;
        // the plan is emptied only after this, when its copies have been written.
        KeepUpdatedMovement(input, updated);
        if (!updated.message.empty())
            ShowMessage(updated.message, this);
        m_repetition = RepetitionPlan();
        const wxString copiesWritten = RepetitionWrittenMessage(updated.repetitionPlaces, m_input.exercise.yearText);
        if (!copiesWritten.empty())
            ShowMessage(copiesWritten, this);
        m_updateResult = wxID_OK;
        EndModal(wxID_OK);
    } catch (const std::exception& failure) {
        ShowBaseFailure(wxGetTranslation("Database Error\n\nTransaction not recorded"), wxString::FromUTF8(failure.what()), this);
        EndModal(wxID_CANCEL);
    } catch (const wxSQLite3Exception& baseError) {
        ShowBaseFailure(wxGetTranslation("Database Error\n\nTransaction not recorded"), baseError, this);
        EndModal(wxID_CANCEL);
    }
    return m_updateResult;
}

// Sends the fields together with m_opened, the row as it stood on opening, so that the update can
// compare the two. Hidden fields are not blanked as they are for a new transaction; for the card,
// cardShown tells whether its text counts.
EditedMovementInput MouvementCC::EditedMovementOfFields() const
{
    EditedMovementInput input;
    input.ordinal = m_result.ordinal;
    input.compte = m_input.account.name;
    input.opened = m_opened;
    input.fields.dateOperation = m_operationDate.date;
    input.fields.thirdPartyText = m_thirdPartyText->GetValue();
    input.fields.amount = FieldAmount();
    // The field shows the instrument in display terms, so it is turned back into the stored term
    // with the same pair of lists. KeepUpdatedMovement later puts this value in m_result.
    input.fields.instrument = StoredTerm(m_instrumentText->GetValue(), m_input.lists.termsDisplay, m_input.lists.termsEnglish);
    input.fields.categoryText = m_categoryText->GetValue();
    input.fields.noteText = m_noteText->GetValue();
    input.fields.ledgerText = m_ledgerText->GetValue();
    input.fields.cardText = m_cardText->GetValue();
    input.fields.cardShown = m_cardText->IsShown();
    input.fields.statementTicked = m_statementCheck->GetValue();
    // Needs three things: the date was touched, it is a readable day, and it differs from the
    // opened one. A row opened on 5 March, moved to 6 March and back again is therefore not a
    // changed date.
    input.dateChanged = m_dateChanged && input.fields.dateOperation &&
                        RowDay(*input.fields.dateOperation) != m_opened.dateOperation;
    input.ledgerNumberChanged = m_ledgerNumberChanged;
    input.bankStatementChanged = m_bankStatementChanged;
    input.compositeMode = m_compositeMode;
    input.separatorComma = m_input.choices.commaSeparator;
    input.exerciseStartYear = m_input.exercise.startYear;
    input.cardDayThreshold = m_cardDayThreshold;
    input.nextYearBaseFile = m_input.exercise.nextYearBaseFile;
    input.laterBases = m_input.exercise.laterBases;
    input.yearText = m_input.exercise.yearText;
    if (m_transferChosen)
        input.transfer = m_transferCounterpart;
    return input;
}

// The context holds what the lines share with their parent row. The reference is the note as typed
// now, while the statement mark is the one the row had on opening, not the state of the tick box.
// UpdateMovement calls this only when the lines were loaded and have changes.
CompositeChanges MouvementCC::EditedCompositeChanges() const
{
    CompositeLineContext context;
    context.table = EntryTable(m_input.row.table);
    context.compte = m_input.account.name;
    context.debitCredit = m_result.debitCredit;
    context.rapprochement = m_opened.rapprochement;
    context.reference = m_noteText->GetValue();
    context.startYear = m_input.exercise.startYear;
    context.endYear = m_input.exercise.endYear;
    context.endMonth = m_input.exercise.endMonth;
    context.membershipCategory = m_input.choices.membershipCategory;
    context.anticipatedFee = wxGetTranslation("Anticipated fee");
    return BuildCompositeChanges(m_composite, context, m_input.lists.termsDisplay, m_input.lists.termsEnglish);
}

// Brings the dialog in line with the row after a successful update. Values the update left out,
// such as a date or a direction, keep what the dialog already had.
void MouvementCC::KeepUpdatedMovement(const EditedMovementInput& input, const UpdatedMovement& updated)
{
    // The row's date now: the one written, else its stored one.
    m_operationDate = updated.row.dateOperation ? RowDay(*updated.row.dateOperation) : m_opened.dateOperation;
    // The unread mark is lifted only when a real accounting date was written; otherwise the stored
    // date still could not be read and the mark must remain.
    if (updated.row.dateComptabilisation) {
        m_result.accountingDate = updated.row.dateComptabilisation;
        m_unreadAccountingDate = false;
    }
    WX_APPEND_ARRAY(m_result.added.tiers, updated.addedTiers);
    m_result.thirdParty = updated.row.tier;
    m_result.amount = updated.row.montant;
    if (!updated.row.debitCredit.empty())
        m_result.debitCredit = updated.row.debitCredit;
    m_result.category = updated.row.categorie;
    m_result.note = updated.row.note;
    m_result.instrument = input.fields.instrument;
    m_result.statementMark = updated.row.rapprochement;
    m_result.ledgerNumber = updated.row.numGrandLivre;
    // Only a visible field that was edited replaces the card number. Emptying it counts as an
    // edit: "12" on opening and nothing now leaves m_cardNumber empty.
    if (input.fields.cardShown && input.fields.cardText != input.opened.card)
        m_cardNumber = input.fields.cardText;
    // Raised but never lowered here, so an update that changes nothing cannot hide an earlier one
    // that did.
    if (updated.changed)
        m_result.changed = true;
}
