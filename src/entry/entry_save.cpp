// The save of a new transaction: numbers first, then every row in one annual-base transaction,
// then the names the lists read did not hold, for the caller to keep.
#include "entry/entry_save.h"

#include <wx/intl.h>
#include <wx/wxsqlite3.h>

#include "entry/repetition.h"
#include "refdata/bank_edit.h"
#include "refdata/membership_cards.h"
#include "refdata/third_party_edit.h"
#include "store/account_types.h"
#include "store/amounts.h"
#include "store/instrument_names.h"
#include "store/transfer_pair.h"
#include "store/money_rows.h"
#include "store/movement_rows.h"
#include "store/text_dates.h"
#include "store/base_transaction.h"
#include "store/base_error.h"
#include "store/later_bases.h"
#include "view/books.h"

namespace {

// First day of the month after the exercise's last one: the next exercise's first day.
CivilDate NextExerciseFirstDay(int endYear, int endMonth)
{
    // An exercise ending in December 2023 gives 1 January 2024; one ending in June 2024 gives 1
    // July 2024.
    const int year = endMonth == 12 ? endYear + 1 : endYear;
    const int month = endMonth == 12 ? 1 : endMonth + 1;
    return CivilDate{year, month, 1};
}

// Pads the number to at least three digits: 2024 and 7 give "2024-007", while 1234 is written in
// full as "2024-1234".
wxString CardText(int startYear, long long number)
{
    return wxString::Format("%ld-%03ld", static_cast<long>(startYear), static_cast<long>(number));
}

// Binds the values as text, in the order of the statement's question marks, so a name with an
// apostrophe needs no escaping. Errors leave as wxSQLite3Exception, which the save turns into a
// rollback and a DatabaseError outcome.
void Run(wxSQLite3Database& base, const char* sql, std::initializer_list<wxString> values)
{
    wxSQLite3Statement statement = base.PrepareStatement(sql);
    int index = 1;
    for (const wxString& value : values)
        statement.Bind(index++, value);
    statement.ExecuteUpdate();
}

// Hands out the numbers of a block reserved beforehand.
class OrdinalBlock {
public:
    // Nothing here knows where the block ends: the count reserved must cover each Take, or numbers
    // beyond the reservation are handed out. Starting at 100, two calls give "100" and "101".
    explicit OrdinalBlock(long long first) : next_(first) {}
    wxString Take() { return wxString::Format("%lld", next_++); }

private:
    long long next_;
};

// Compares the month without the year. That is enough because the save asks it only for a row
// placed in Mouvements, whose date lies within the exercise.
bool IsFeeDue(const wxString& categorie, const CivilDate& date, const NewMovementInput& input)
{
    return categorie == input.membershipCategory && date.month == input.exercise.endMonth;
}

// A line's fee follows its own category, whatever the language of the grouped summary name.
bool IsLineFeeDue(const CompositeLine& line, const CompositeLineContext& context)
{
    // With no membership category set, no fee is due; without the first test a line that has no
    // category would equal the empty setting.
    return !context.membershipCategory.empty() && line.categorie == context.membershipCategory &&
           line.date.month == context.endMonth;
}

} // namespace

// Gives 1 or 2, and must agree with the number of times InsertCompositeLine calls take for the
// same line and context. Both rely on IsLineFeeDue, so a change to the fee rule belongs there.
int CompositeLineOrdinalCount(const CompositeLine& line, const CompositeLineContext& context)
{
    return 1 + (IsLineFeeDue(line, context) ? 1 : 0);
}

// Writes the line, then its fee row when one is due, then sees to the line's third party. Returns
// true only when that third party was added to the base, which lets the caller report the new
// name. It opens no transaction itself: the caller's must cover it, along with the numbers drawn
// through take.
bool InsertCompositeLine(wxSQLite3Database& base, const CompositeLine& line, const CompositeLineContext& context,
                         const std::function<wxString()>& take)
{
    // A table name cannot be bound as a parameter, so the text is reduced to one of two known
    // names; whatever is not the pending table becomes Mouvements.
    const wxString table = context.table == "MouvementsEnAttente" ? "MouvementsEnAttente" : "Mouvements";
    const wxString lineLedger = line.ledgerNumber.empty() ? wxString("0") : line.ledgerNumber;
    const wxString date = StoredDate(line.date);
    ExecuteMovementInsert(base, BuildMouvementInsertText(
        table, take(), context.compte, date, date, line.instrument, line.tier, context.debitCredit,
        line.amount, line.categorie, context.rapprochement,
        context.reference, lineLedger, line.nature, line.noteDetail));
    if (IsLineFeeDue(line, context)) {
        // The fee row goes to the pending table even when the line itself is in Mouvements,
        // because it is dated in the next exercise. It is a credit of zero under the same
        // category: a line dated December 2024 in an exercise ending that month gets one on 1
        // January 2025.
        const wxString feeDate = StoredDate(NextExerciseFirstDay(context.endYear, context.endMonth));
        ExecuteMovementInsert(base, BuildMouvementInsertText(
            "MouvementsEnAttente", take(), context.compte, feeDate, feeDate, line.instrument, line.tier, "C", Money(),
            line.categorie, line.mark, context.anticipatedFee, lineLedger, "", ""));
    }
    if (line.tier.empty())
        return false;
    // Looked up in the base for each line, so when two lines share a new name the second finds
    // what the first inserted, and the name is reported once.
    const bool found = ThirdPartyExists(base, line.tier);
    const wxString card = line.cardNumber.empty() ? wxString()
                                                  : wxString::Format("%d-", context.startYear) + line.cardNumber;
    if (!found) {
        InsertThirdPartyWithCard(base, line.tier, card);
        return true;
    }
    // A known third party's card is touched only when the line brings a number; a blank one leaves
    // the stored card as it is.
    if (!card.empty())
        StoreMemberCard(base, line.tier, card);
    return false;
}

// True when three things meet: a third party is given, the instrument or the category is a
// transfer's, and the name is an account in ComptesCourants. The base is queried last, so ordinary
// rows cost no query.
bool NamesAccountUnderTransfer(wxSQLite3Database& annualBase, const wxString& tier, const wxString& instrument,
                               const wxString& categorie)
{
    if (tier.empty())
        return false;
    // The categories are compared in their stored English form, so a displayed category must go
    // through StoredTerm before it is passed here.
    if (!IsTransferInstrument(instrument) && categorie != "Account to account transfer" &&
        categorie != "Loan acct to current acct")
        return false;
    wxSQLite3Statement query = annualBase.PrepareStatement("SELECT 1 FROM ComptesCourants WHERE Compte = ?");
    query.Bind(1, tier);
    return query.ExecuteQuery().NextRow();
}

// Stops at the first such line and returns its third party for the message; an empty list of lines
// gives nothing.
std::optional<wxString> LineNamingAccountUnderTransfer(wxSQLite3Database& annualBase,
                                                       const std::vector<CompositeLine>& lines)
{
    for (const CompositeLine& line : lines)
        if (NamesAccountUnderTransfer(annualBase, line.tier, line.instrument, line.categorie))
            return line.tier;
    return std::nullopt;
}

// Slot 0 stands for the displayed exercise and slot i + 1 for the later base i. With bases for
// 2025 and 2026 and copies dated December 2024, January 2025 and February 2025, the slots count 1,
// 2 and 0, and the result holds the first two.
std::vector<CopiesInBase> PlaceRepetitionCopies(const RepetitionPlan& plan, const wxString& yearText,
                                                const std::vector<ExerciseBase>& laterBases)
{
    std::vector<CopiesInBase> placed(laterBases.size() + 1);
    placed[0].yearText = yearText;
    for (size_t i = 0; i < laterBases.size(); ++i)
        placed[i + 1].yearText = laterBases[i].yearText;
    if (plan.active)
        for (const RepetitionCopy& copy : plan.copies) {
            // Past copies are left out of the count, so the message built from the result speaks
            // of future ones.
            if (copy.past)
                continue;
            // A copy dated within none of the later bases keeps slot 0: it waits among the
            // displayed exercise's pending rows.
            size_t where = 0;
            for (size_t i = 0; i < laterBases.size(); ++i)
                if (laterBases[i].first <= copy.dateOperation && copy.dateOperation <= laterBases[i].last)
                    where = i + 1;
            ++placed[where].copies;
        }
    std::vector<CopiesInBase> kept;
    for (const CopiesInBase& each : placed)
        if (each.copies > 0)
            kept.push_back(each);
    return kept;
}

// An empty result means there is nothing to announce. Copies that went to the displayed exercise
// alone get the total line; any other spread adds one line per base, so the user learns where to
// find them.
wxString RepetitionWrittenMessage(const std::vector<CopiesInBase>& placed, const wxString& displayedYearText)
{
    int copies = 0;
    for (const CopiesInBase& each : placed)
        copies += each.copies;
    if (copies <= 0)
        return wxString();
    wxString text = wxGetTranslation("* Pending future transaction$ recorded");
    // The translated text keeps the marks * and $ for the count and the plural ending: 1 gives
    // "transaction", 3 gives "transactions".
    text.Replace("*", wxString::Format("%d", copies));
    text.Replace("$", copies == 1 ? "" : "s");
    if (placed.size() == 1 && placed.front().yearText == displayedYearText)
        return text;
    for (const CopiesInBase& each : placed) {
        wxString line = wxGetTranslation("# in the base of the exercise &");
        line.Replace("#", wxString::Format("%d", each.copies));
        line.Replace("&", each.yearText);
        text += "\n" + line;
    }
    return text;
}

// Both ends of the exercise count as inside. For January to December 2024, 31 December 2024 goes
// to Mouvements, 1 January 2025 is pending and 31 December 2023 is refused.
EntryPlacement PlaceByDate(const CivilDate& dateOperation, int startYear, int startMonth, int endYear, int endMonth)
{
    const CivilDate first{startYear, startMonth, 1};
    const CivilDate last{endYear, endMonth, DaysInMonth(endYear, endMonth)};
    if (first <= dateOperation && dateOperation <= last)
        return EntryPlacement::Mouvements;
    if (dateOperation > last)
        return EntryPlacement::Pending;
    return EntryPlacement::Refused;
}

// The two lists are parallel, so an index in one is used in the other. A term that is not listed,
// such as a category the user made up, is returned as given and is stored in that form.
wxString StoredTerm(const wxString& display, const wxArrayString* termsDisplay, const wxArrayString* termsEnglish)
{
    if (termsDisplay == nullptr || termsEnglish == nullptr)
        return display;
    const int index = termsDisplay->Index(display);
    // The size test covers an English list shorter than the displayed one.
    if (index == wxNOT_FOUND || static_cast<size_t>(index) >= termsEnglish->size())
        return display;
    return (*termsEnglish)[index];
}

// Applies what a save reports to the lists held in memory, and so belongs after a save that
// succeeded. Categories and most used third parties replace their whole list, while the other
// additions are appended to theirs.
void KeepEntryAdditions(const EntryListAdditions& added, EntryListCopies& lists, wxArrayString& usedLedgerNumbers)
{
    if (added.categories)
        lists.categories = *added.categories;
    if (added.mostUsedTiers)
        lists.mostUsedThirdParties = *added.mostUsedTiers;
    if (added.ledgerNumber)
        usedLedgerNumbers.push_back(*added.ledgerNumber);
    if (added.bank) {
        lists.banks.push_back(*added.bank);
        lists.banks.Sort();
    }
    for (const wxString& name : added.tiers)
        AddSortedWhenMissing(&lists.thirdParties, name);
    // The four prototype lists are read by a common index, so each addition must append to all of
    // them, even when its bank is blank.
    if (added.prototype) {
        lists.prototypes.thirdParties.push_back(added.prototype->tier);
        lists.prototypes.instruments.push_back(added.prototype->instrument);
        lists.prototypes.categories.push_back(added.prototype->categorie);
        lists.prototypes.banks.push_back(added.prototype->bank);
    }
}

bool AddSortedWhenMissing(wxArrayString* list, const wxString& name)
{
    if (list == nullptr || list->Index(name) != wxNOT_FOUND)
        return false;
    list->push_back(name);
    list->Sort();
    return true;
}

// The reverse of StoredTerm, with the lists in the opposite order: English first, then displayed.
// Here the caller chooses what an unpaired term gives, where StoredTerm returns its own argument.
wxString DisplayedTerm(const wxString& stored, const wxArrayString* termsEnglish, const wxArrayString* termsDisplay,
                       const wxString& whenUnpaired)
{
    if (termsEnglish == nullptr || termsDisplay == nullptr)
        return whenUnpaired;
    const int index = termsEnglish->Index(stored);
    if (index == wxNOT_FOUND || static_cast<size_t>(index) >= termsDisplay->size())
        return whenUnpaired;
    return (*termsDisplay)[index];
}

namespace {

// The values of the new row, worked out from the fields.
struct NewRowValues {
    wxString table;
    wxString note;
    wxString tier;
    Money montant;
    wxString debitCredit;
    wxString rapprochement;
    wxString numGrandLivre;
    // The stored term, not the displayed text; the transfer and fee tests compare against it.
    wxString categorie;
    wxString keptNote; // the note as written: a membership fee keeps none
};

// Later steps override earlier ones, so their order is the rule. The direction starts as the
// dialog's, becomes "C" for a valuation, then the instrument's own when listed, and finally "D"
// for a transfer. The note starts as the input's, becomes the recorded value for a valuation, and
// gives way to a note text or client check bank when there is one.
NewRowValues RowValuesOf(const NewMovementInput& input, const EntryLists& lists, const EntryWords& words,
                         const wxString& table)
{
    NewRowValues row;
    row.table = table;
    row.note = input.note;
    wxString noteText = input.fields.noteText;
    // A client check's bank becomes the note of a professional account's row.
    if (input.accountType == kCheckingProType && !input.fields.bankText.empty())
        noteText = input.fields.bankText;
    // A transfer names the credited account exactly as it is named: the mirror lives there.
    row.tier = input.transfer ? input.transfer->compte : wxString(input.fields.thirdPartyText).Strip(wxString::both);
    row.montant = input.fields.amount;
    row.debitCredit = input.debitCredit;
    if (input.instrument == kUpdateValue || input.instrument == kYearEndValue) {
        row.debitCredit = "C";
        row.note = words.recordedValue + MoneyText(row.montant, input.separatorComma);
    }
    row.rapprochement = input.statementView ? "r" : "";
    if (!noteText.empty())
        row.note = noteText;
    // A ledger number the user did not change is stored as "0", the same value InsertCompositeLine
    // gives a line without one.
    row.numGrandLivre = input.ledgerNumberChanged ? input.fields.ledgerText : wxString("0");
    // An update value is kept out of the lookup so that its credit stands; a year-end value does
    // go through it and takes the listed direction, if any.
    if (input.instrument != kUpdateValue && lists.instrumentNames != nullptr && lists.instrumentSens != nullptr) {
        const int index = lists.instrumentNames->Index(input.instrument);
        if (index != wxNOT_FOUND && static_cast<size_t>(index) < lists.instrumentSens->size())
            row.debitCredit = (*lists.instrumentSens)[index];
    }
    // The mirror is a credit: the sending row is a debit, or the pair would not balance.
    if (input.transfer)
        row.debitCredit = "D";
    row.categorie = StoredTerm(input.fields.categoryText, lists.termsDisplay, lists.termsEnglish);
    row.keptNote = row.categorie == words.membershipFee ? wxString() : row.note;
    return row;
}

CompositeLineContext LineContextOf(const NewMovementInput& input, const NewRowValues& row, const EntryWords& words)
{
    CompositeLineContext lineContext;
    lineContext.table = row.table;
    lineContext.compte = input.compte;
    lineContext.debitCredit = row.debitCredit;
    lineContext.rapprochement = row.rapprochement;
    // The lines refer to the full note, not keptNote, so they carry the same text as the
    // composite's summary row even when its category is the membership fee.
    lineContext.reference = row.note;
    lineContext.startYear = input.exercise.startYear;
    lineContext.endYear = input.exercise.endYear;
    lineContext.endMonth = input.exercise.endMonth;
    lineContext.membershipCategory = input.membershipCategory;
    lineContext.anticipatedFee = words.anticipatedFee;
    return lineContext;
}

// A row naming an account under a transfer's instrument or category is one side of a transfer: only
// the set-up, which names the other side, may write it.
bool OneSidedTransfer(wxSQLite3Database& annualBase, const NewMovementInput& input, const NewRowValues& row)
{
    // With a transfer set up, the mirror row is written beside this one. With composite lines,
    // RefusedAsOneSided checks each line instead of the summary.
    if (input.transfer || !input.compositeLines.empty())
        return false;
    return NamesAccountUnderTransfer(annualBase, row.tier, input.instrument, row.categorie);
}

// A row or a composite's line that would be one side of a transfer alone: the outcome and the
// account to name are set and true returned.
bool RefusedAsOneSided(wxSQLite3Database& annualBase, const NewMovementInput& input, const NewRowValues& row,
                       SavedMovement& saved)
{
    // The row is tested before the lines, and the two outcomes differ so that the dialog can show
    // the message that fits. Nothing has been reserved or written at this point.
    if (OneSidedTransfer(annualBase, input, row)) {
        saved.tier = row.tier;
        saved.outcome = EntrySaveOutcome::TransferNotSetUp;
        return true;
    }
    // A line is written alone, never with a mirror: one naming an account would be a transfer to nowhere.
    if (const std::optional<wxString> tier = LineNamingAccountUnderTransfer(annualBase, input.compositeLines)) {
        saved.tier = *tier;
        saved.outcome = EntrySaveOutcome::LineNamesAccount;
        return true;
    }
    return false;
}

// A ledger number already used is written only when the user says so. False when refused.
bool AcceptLedgerNumber(const NewMovementInput& input, const EntryLists& lists, const LedgerQuestion& useTaken,
                        SavedMovement& saved, bool& newLedgerNumber)
{
    const wxString ledger = input.fields.ledgerText;
    // Blank and "0" both mean no ledger number: no question is asked and nothing is added to the
    // used ones.
    if (!ledger.empty() && ledger != "0") {
        const bool taken = lists.usedLedgerNumbers != nullptr && lists.usedLedgerNumbers->Index(ledger) != wxNOT_FOUND;
        // With no question to ask, a taken number counts as refused. An accepted one is not
        // flagged as new, which keeps it from entering the used list twice.
        if (taken && !(useTaken && useTaken(ledger)))
            return false;
        newLedgerNumber = !taken;
        saved.numGrandLivre = ledger;
    }
    return true;
}

// The numbers the transaction's own rows take: the row, a composite's lines (and their fees),
// or a plain row's fee and transfer mirror.
int OwnOrdinalCount(const NewMovementInput& input, const CompositeLineContext& lineContext, bool feeDue)
{
    // Must match the numbers drawn later, one for saved.ordinal and the rest in WriteOwnRows. A
    // composite of three lines, one of which owes a fee, takes 1 + 1 + 1 + 2 = 5; a plain transfer
    // that also owes a fee takes 3.
    int count = 1;
    if (!input.compositeLines.empty()) {
        for (const CompositeLine& line : input.compositeLines)
            count += CompositeLineOrdinalCount(line, lineContext);
    } else {
        count += (feeDue ? 1 : 0) + (input.transfer ? 1 : 0);
    }
    return count;
}

// Inside the save's transaction: the transaction's own rows — a plain row with its anticipated
// fee and its transfer mirror, or a composite's summary and lines. Third parties first met in
// the lines go to newLineTiers.
void WriteOwnRows(wxSQLite3Database& annualBase, const NewMovementInput& input, const NewRowValues& row,
                  const CompositeLineContext& lineContext, bool feeDue, const EntryWords& words,
                  OrdinalBlock& numbers, SavedMovement& saved, wxArrayString& newLineTiers)
{
    const wxString& table = row.table;
    if (input.compositeLines.empty()) {
        // saved.ordinal must already be drawn by the caller: it identifies this row, and numbers
        // yields the ones after it.
        ExecuteMovementInsert(annualBase, BuildMouvementInsertText(
            table, saved.ordinal, input.compte, StoredDate(input.dateComptabilisation), StoredDate(input.dateOperation),
            input.instrument, row.tier, row.debitCredit, row.montant, row.categorie, row.rapprochement,
            row.keptNote, row.numGrandLivre, "", ""));
        if (feeDue) {
            const wxString feeDate = StoredDate(NextExerciseFirstDay(input.exercise.endYear, input.exercise.endMonth));
            ExecuteMovementInsert(annualBase, BuildMouvementInsertText(
                "MouvementsEnAttente", numbers.Take(), input.compte, feeDate, feeDate, input.instrument, row.tier,
                "C", Money(), row.categorie, "", words.anticipatedFee, row.numGrandLivre, "", ""));
        }
        if (input.transfer) {
            // The mirror lies in the same table, with the same dates and amount as the sending
            // row, but as a credit on the other account. Its number is reported so that the pair
            // can be found again.
            saved.mirrorOrdinal = numbers.Take();
            ExecuteMovementInsert(annualBase, BuildMouvementInsert(
                table, saved.mirrorOrdinal, input.transfer->compte, StoredDate(input.dateComptabilisation),
                StoredDate(input.dateOperation), input.transfer->instrument, input.transfer->tier, "C", row.montant,
                input.transfer->categorie, row.rapprochement, row.keptNote, 0, "", input.noteDetail));
        }
    } else {
        // The summary row carries the composite's total and the nature kNatureGlobal, which tells
        // it from its lines. Its ledger number is "0" because each line has its own.
        ExecuteMovementInsert(annualBase, BuildMouvementInsertText(
            table, saved.ordinal, input.compte, StoredDate(input.dateComptabilisation), StoredDate(input.dateOperation),
            input.instrument, row.tier, row.debitCredit, row.montant, row.categorie, row.rapprochement, row.note,
            "0", kNatureGlobal, ""));
        // A new name equal to the summary's is left out of newLineTiers, since SavedAdditions
        // reports that one through noMatch.
        for (const CompositeLine& line : input.compositeLines)
            if (InsertCompositeLine(annualBase, line, lineContext, [&numbers] { return numbers.Take(); }) &&
                line.tier != row.tier)
                newLineTiers.push_back(line.tier);
    }
}

// What was written, for the dialog's record.
void TellWritten(const NewRowValues& row, bool composite, SavedMovement& saved)
{
    saved.table = row.table;
    saved.tier = row.tier;
    saved.montant = row.montant;
    saved.debitCredit = row.debitCredit;
    saved.categorie = row.categorie;
    // Follows what WriteOwnRows stored: the full note on a composite's summary, keptNote on a
    // plain row.
    saved.note = composite ? row.note : row.keptNote;
    saved.rapprochement = row.rapprochement;
    // Replaces the number AcceptLedgerNumber noted, so the record shows the row's value, "0" when
    // the number was not changed.
    saved.numGrandLivre = row.numGrandLivre;
}

// After the commit: what was written that the lists read did not hold.
EntryListAdditions SavedAdditions(const NewMovementInput& input, const NewRowValues& row, bool newLedgerNumber,
                                  bool newBank, bool newPrototype, const wxArrayString& newLineTiers)
{
    EntryListAdditions added;
    if (newLedgerNumber)
        added.ledgerNumber = input.fields.ledgerText;
    if (newBank)
        added.bank = input.fields.bankText;
    if (input.noMatch)
        added.tiers.push_back(row.tier);
    for (const wxString& name : newLineTiers)
        added.tiers.push_back(name);
    if (newPrototype)
        added.prototype = EntryListAdditions::Prototype{row.tier, input.instrument, row.categorie, input.fields.bankText};
    return added;
}

} // namespace

// The checks come first and return with their outcome before anything is reserved. Then one block
// of numbers is taken from the general base, and the rows are written in one transaction of the
// annual base. When that transaction fails, the reserved numbers are not given back here, so gaps
// in the numbering are normal.
SavedMovement SaveNewMovement(wxSQLite3Database& annualBase, wxSQLite3Database& generalBase,
                              const NewMovementInput& input, const EntryLists& lists, const EntryWords& words,
                              const LedgerQuestion& useTakenLedgerNumber)
{
    SavedMovement saved;
    saved.highestCardNumber = input.exercise.highestCardNumber;

    // The ledger number, before anything is written.
    bool newLedgerNumber = false;
    if (!AcceptLedgerNumber(input, lists, useTakenLedgerNumber, saved, newLedgerNumber)) {
        saved.outcome = EntrySaveOutcome::LedgerRefused;
        return saved;
    }

    const bool composite = !input.compositeLines.empty();
    const EntryPlacement placement = PlaceByDate(input.dateOperation, input.exercise.startYear, input.exercise.startMonth,
                                                 input.exercise.endYear, input.exercise.endMonth);
    if (placement == EntryPlacement::Refused) {
        saved.outcome = EntrySaveOutcome::DateBeforeExercise;
        return saved;
    }
    const NewRowValues row = RowValuesOf(
        input, lists, words, placement == EntryPlacement::Mouvements ? "Mouvements" : "MouvementsEnAttente");
    if (RefusedAsOneSided(annualBase, input, row, saved))
        return saved;

    // How many numbers the save takes, reserved together so that a failure stops before any write.
    const bool feeDue = !composite && placement == EntryPlacement::Mouvements &&
                        IsFeeDue(row.categorie, input.dateOperation, input);
    const CompositeLineContext lineContext = LineContextOf(input, row, words);
    int count = OwnOrdinalCount(input, lineContext, feeDue);
    // The repetition's copies take their numbers from the same block, after the transaction's.
    RepetitionPlan repetition;
    // The numbers go into a local copy, which leaves the caller's plan unnumbered. Without an
    // active repetition the plan stays empty and adds nothing to the count.
    if (input.repetition != nullptr && input.repetition->active)
        repetition = *input.repetition;
    const int ownCount = count;
    count += static_cast<int>(repetition.rows.size());
    const wxString first = NextOrdinals(generalBase, count, saved.failure);
    long long firstNumber = 0;
    if (first == "-1" || !first.ToLongLong(&firstNumber)) {
        saved.outcome = EntrySaveOutcome::OrdinalFailure;
        return saved;
    }
    OrdinalBlock numbers(firstNumber);
    // With 2 numbers of its own, 5 repetition rows and a block starting at 100, the transaction
    // takes 100 and 101 and the repetition 102 to 106.
    NumberRepetitionRows(repetition, firstNumber + ownCount);

    const bool newBank = !input.fields.bankText.empty() && lists.banks != nullptr &&
                         lists.banks->Index(input.fields.bankText) == wxNOT_FOUND;
    // A third party without a prototype gets one from this row, provided that its name, instrument
    // and category are all filled in; the bank may be blank.
    const bool newPrototype = lists.prototypeTiers != nullptr &&
                              lists.prototypeTiers->Index(input.fields.thirdPartyText) == wxNOT_FOUND && !row.tier.empty() &&
                              !input.instrument.empty() && !row.categorie.empty();
    // Raised in a local variable, so a failed save still reports the highest card number it was
    // given.
    int64_t highest = input.exercise.highestCardNumber;
    wxString ncarte;
    wxArrayString newLineTiers; // third parties first met in a composite's lines
    try {
        // Before the transaction: a pending row of a later exercise's date goes to its base in the commit.
        LaterBasesAttached laterBases(annualBase, input.exercise.laterBases);
        // Declared after laterBases and therefore destroyed before it: on an exception the
        // transaction ends while the later bases are still attached.
        BaseTransaction transaction(annualBase);
        // First, as when the copies were chosen: the earlier identical pending rows they replace
        // are deleted before the transaction itself may be written among the pending rows.
        WriteRepetitionRows(annualBase, repetition, laterBases.Schemas());
        if (newBank)
            InsertBank(annualBase, input.fields.bankText);
        // The third party's existing prototype follows the category the composite was given; when
        // it has none, the statement changes nothing.
        if (input.compositeMode)
            Run(annualBase, "UPDATE MouvementsType SET Categorie = ? WHERE Tier=?", {row.categorie, row.tier});
        // Inserted before the rows are written, so a composite line with the same third party
        // finds it present. In a fiscal exercise it takes the next card number: with 41 as the
        // highest in 2024 it gets "2024-042". Otherwise its card is "0".
        if (input.noMatch) {
            wxString card = "0";
            if (input.exercise.fiscal) {
                ++highest;
                card = CardText(input.exercise.startYear, highest);
            }
            Run(annualBase, "INSERT INTO Tiers (Tier, InfoDivers, NCarte) VALUES (?,'',?)", {row.tier, card});
        }
        saved.ordinal = numbers.Take();
        WriteOwnRows(annualBase, input, row, lineContext, feeDue, words, numbers, saved, newLineTiers);
        if (newPrototype)
            Run(annualBase, "INSERT INTO MouvementsType (Tier,Instrument,Categorie,Banque) VALUES (?,?,?,?)",
                {row.tier, input.instrument, row.categorie, input.fields.bankText});
        // Comes after the insertion above, so a card typed for a new third party finds its row.
        // "7" is stored as "2024-007", while ncarte reports the text as typed.
        if (!input.fields.cardText.empty()) {
            long number = 0;
            input.fields.cardText.ToLong(&number);
            ncarte = input.fields.cardText;
            StoreMemberCard(annualBase, row.tier, CardText(input.exercise.startYear, number));
        }
        // Must follow the last pending row written, or that row would stay behind, and precede the
        // commit, so that moving the rows succeeds or fails with the save.
        saved.sentToLaterBases = laterBases.SendPendingRows();
        transaction.Commit();
    } catch (const wxSQLite3Exception& e) {
        // Both numbers may have been set before the failure, and their rows are rolled back, so
        // the caller must not see them.
        saved.ordinal = "-1";
        saved.mirrorOrdinal.clear();
        saved.outcome = EntrySaveOutcome::DatabaseError;
        saved.failure = DescribeBaseError(e);
        return saved;
    }

    // Built only once the commit has succeeded, so the lists in memory do not gain names that the
    // base lacks.
    saved.added = SavedAdditions(input, row, newLedgerNumber, newBank, newPrototype, newLineTiers);
    saved.outcome = EntrySaveOutcome::Saved;
    TellWritten(row, composite, saved);
    saved.ncarte = ncarte;
    saved.highestCardNumber = highest;
    saved.repetitionCopies = RepetitionCopiesWritten(repetition, nullptr);
    saved.repetitionPlaces = PlaceRepetitionCopies(repetition, input.exercise.yearText, input.exercise.laterBases);
    return saved;
}
