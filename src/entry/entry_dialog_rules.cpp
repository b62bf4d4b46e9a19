// The entry dialog's decisions that need no window.
#include "entry/entry_dialog_rules.h"

#include <wx/intl.h>

#include "entry/composite_amount.h"
#include "entry/entry_fields.h"
#include "entry/entry_setup.h"
#include "store/account_types.h"
#include "store/instrument_names.h"
#include "store/movement_rows.h"

// Answers the entry dialog's questions from plain values and look-ups in the bases: which fields
// to show, what a picked instrument means, what follows the composite dialog and which numbers a
// save needs. On a pick, ResolveInstrumentLabel gives the stored name that RoleOfInstrument and
// AccountingDateOfPick compare with their constants. ReserveEditOrdinals fills in its arguments,
// so the composite changes and repetition rows must be built before it is called. A table name
// other than the pending one is taken as Mouvements.
wxString EntryTable(const wxString& recordTable)
{
    return recordTable == "MouvementsEnAttente" ? "MouvementsEnAttente" : "Mouvements";
}

// Looked up at each call, so the words follow the language in force at that moment.
EntryWords TranslatedEntryWords()
{
    EntryWords words;
    words.membershipFee = wxGetTranslation("Membership Fee");
    words.anticipatedFee = wxGetTranslation("Anticipated fee");
    words.recordedValue = wxGetTranslation("Recorded value: ");
    return words;
}

UpdateWords TranslatedUpdateWords()
{
    UpdateWords words;
    words.transferCategory = wxGetTranslation("Account to account transfer");
    words.originalDate = wxGetTranslation("Original date '*' ");
    words.pendingMessage = wxGetTranslation("Transaction recorded in 'Pending future transactions', dated *");
    words.nextYearMessage = wxGetTranslation("Transaction recorded in next year base, dated *");
    return words;
}

EntryFieldsShown FieldsShown(const wxString& accountType, bool ledgerNumbers, bool cardNumbers, int exerciseStartYear,
                             int exerciseEndYear)
{
    const bool pro = accountType == kCheckingProType;
    EntryFieldsShown shown;
    shown.associationBox = pro && (ledgerNumbers || cardNumbers);
    shown.ledger = pro && ledgerNumbers;
    shown.card = pro && cardNumbers;
    // The bank field needs an exercise within one calendar year: 2023 to 2023 shows it, 2023 to
    // 2024 does not.
    shown.bank = pro && exerciseEndYear == exerciseStartYear;
    return shown;
}

int CategoryTreeWidth(int screenWidth)
{
    return screenWidth < 1025 ? 200 : 220;
}

// Reads only what the query's flags ask for. cardRead and ledgerRead let the caller tell a value
// not looked up from one looked up and not found.
EntryOpening ReadEntryOpening(wxSQLite3Database& annualBase, const EntryOpeningQuery& query)
{
    EntryOpening opening;
    if (query.fiscalExercise)
        opening.highestCardNumber = HighestCardNumber(annualBase, query.exerciseStartYear);
    if (query.cardNumbers) {
        const ThirdPartyCard card = ReadThirdPartyCard(annualBase, query.tier, query.exerciseStartYear);
        opening.cardRead = true;
        opening.cardFound = card.found;
        opening.cardStored = card.stored;
        opening.cardShown = card.shown;
    }
    if (query.ledgerNumbers) {
        opening.ledgerRead = true;
        opening.ledger = ReadLedgerNumber(annualBase, query.tier, query.dateOperationAsStored, query.amount);
    }
    return opening;
}

// The labels run parallel to the names, and the names to the directions. A label without a place
// in the list is converted through the term lists instead, which gives no index; that is why the
// direction is then searched by name. When the name is unknown, debitCredit keeps its initial
// value.
InstrumentPick ResolveInstrumentLabel(const wxString& label, const wxArrayString* labels, const wxArrayString& names,
                                      const wxArrayString& sens, const wxArrayString* termsDisplay,
                                      const wxArrayString* termsEnglish)
{
    InstrumentPick pick;
    const int labelIndex = labels ? labels->Index(label) : wxNOT_FOUND;
    pick.instrument = labelIndex != wxNOT_FOUND && static_cast<size_t>(labelIndex) < names.size()
                          ? names[labelIndex]
                          : StoredTerm(label, termsDisplay, termsEnglish);
    const int nameIndex = names.Index(pick.instrument);
    if (nameIndex != wxNOT_FOUND && static_cast<size_t>(nameIndex) < sens.size())
        pick.debitCredit = sens[nameIndex];
    return pick;
}

InstrumentRole RoleOfInstrument(const wxString& label, const wxString& instrument, const wxString& cardPaymentSystem)
{
    // The label is tested before the stored names, so the card payment system wins over the other
    // roles. Without the check for empty, an unset system would match an empty label.
    if (!cardPaymentSystem.empty() && label == cardPaymentSystem)
        return InstrumentRole::CardPayment;
    if (instrument == kYearEndValue)
        return InstrumentRole::YearEndValue;
    if (instrument == kUpdateValue)
        return InstrumentRole::UpdateValue;
    if (instrument == kAdvance || instrument == kBuyUp)
        return InstrumentRole::Transfer;
    return InstrumentRole::Plain;
}

// Nothing returned means the entry is allowed. The instrument's name is translated apart from the
// sentence around it.
std::optional<wxString> YearEndValueRefusal(wxSQLite3Database& annualBase, const wxString& compte)
{
    if (!HasYearEndValue(annualBase, compte))
        return std::nullopt;
    return wxGetTranslation("Only one transaction '") + wxGetTranslation("Year-end value") +
           wxGetTranslation("' can be recorded each year");
}

RowDay AccountingDateOfPick(wxSQLite3Database& annualBase, const wxString& instrument, const RowDay& dateOperation,
                            const wxString& compte)
{
    const bool card = instrument == kCardDebit || instrument == kCardCredit;
    // Only the two card instruments have a date of their own to work out, and only from a date
    // that is given; otherwise the accounting date equals the operation date.
    return card && !dateOperation.IsEmpty() ? CardDebitDate(annualBase, dateOperation, compte) : dateOperation;
}

// Names the category by direction alone, without lines to look at. Whatever is not "D", empty
// included, counts as credit.
wxString GroupedCategory(const wxString& debitCredit)
{
    return debitCredit == "D" ? wxGetTranslation("Grouped debits") : wxGetTranslation("Grouped credits");
}

// Deletion is tested first because it also arrives as accepted. It removes rows only when a stored
// composite is being modified; otherwise the entry just closes. After a cancel, a new entry
// without lines goes back to a plain one, while a modified entry stays as it is.
CompositeStep AfterCompositeDialog(bool accepted, bool deleted, bool modifying, bool storedComposite, bool noLines)
{
    if (accepted && deleted)
        return modifying && storedComposite ? CompositeStep::DeleteComposite : CompositeStep::CloseEntry;
    if (accepted)
        return CompositeStep::TakeLines;
    return noLines && !modifying ? CompositeStep::BackToPlain : CompositeStep::Keep;
}

// Reserves numbers in turn for the added composite lines, the repetition's copies and the mirror
// rows, skipping a group that needs none. Nothing returned means success. The first failure ends
// the run, and what earlier groups received stays set.
std::optional<wxString> ReserveEditOrdinals(wxSQLite3Database* generalBase, CompositeChanges* composite,
                                            RepetitionPlan& repetition, EditedMovementInput* edit)
{
    const auto reserve = [generalBase](int count, long long& first) -> std::optional<wxString> {
        wxString failure;
        const wxString number = generalBase != nullptr ? NextOrdinals(*generalBase, count, failure) : wxString("-1");
        // "-1" is the failure sign, yet it would convert as a number, so it is compared first.
        // Without a general base the message returned is empty: test whether there is a value, not
        // whether it has text.
        if (number == "-1" || !number.ToLongLong(&first))
            return failure;
        return std::nullopt;
    };
    if (composite != nullptr) {
        const int count = CompositeOrdinalCount(*composite);
        if (count > 0) {
            if (std::optional<wxString> failure = reserve(count, composite->firstOrdinal))
                return failure;
        }
    }
    if (repetition.active && !repetition.rows.empty()) {
        long long first = 0;
        if (std::optional<wxString> failure = reserve(static_cast<int>(repetition.rows.size()), first))
            return failure;
        NumberRepetitionRows(repetition, first);
    }
    if (edit != nullptr && edit->mirrorOrdinals > 0) {
        if (std::optional<wxString> failure = reserve(edit->mirrorOrdinals, edit->firstMirrorOrdinal))
            return failure;
    }
    return std::nullopt;
}
