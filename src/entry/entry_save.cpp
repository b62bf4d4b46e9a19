// The save of a new transaction: numbers first, then every row in one annual-base transaction,
// then the frame's lists.
#include "entry/entry_save.h"

#include <wx/wxsqlite3.h>

#include "entry/repetition.h"
#include "store/account_types.h"
#include "store/amounts.h"
#include "store/instrument_names.h"
#include "store/money_rows.h"
#include "store/movement_rows.h"
#include "store/text_dates.h"
#include "store/base_transaction.h"
#include "store/base_error.h"

namespace {

// First day of the month after the exercise's last one: the next exercise's first day.
wxString NextExerciseFirstDay(int endYear, int endMonth)
{
    const int year = endMonth == 12 ? endYear + 1 : endYear;
    const int month = endMonth == 12 ? 1 : endMonth + 1;
    return wxString::Format("%d-%02d-01", year, month);
}

int MonthOf(const wxString& iso)
{
    int year = 0, month = 0, day = 0;
    ParseIsoDate(iso, year, month, day);
    return month;
}

wxString CardText(int startYear, long long number)
{
    return wxString::Format("%ld-%03ld", static_cast<long>(startYear), static_cast<long>(number));
}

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
    explicit OrdinalBlock(long long first) : next_(first) {}
    wxString Take() { return wxString::Format("%lld", next_++); }

private:
    long long next_;
};

bool IsFeeDue(const wxString& categorie, const wxString& date, const NewMovementInput& input)
{
    return categorie == input.membershipCategory && MonthOf(date) == input.endMonth;
}

// A line's fee follows its own category, whatever the language of the grouped summary name.
bool IsLineFeeDue(const CompositeLine& line, const CompositeLineContext& context)
{
    return !context.membershipCategory.empty() && line.categorie == context.membershipCategory &&
           MonthOf(line.date) == context.endMonth;
}

} // namespace

int CompositeLineOrdinalCount(const CompositeLine& line, const CompositeLineContext& context)
{
    return 1 + (IsLineFeeDue(line, context) ? 1 : 0);
}

bool InsertCompositeLine(wxSQLite3Database& base, const CompositeLine& line, const CompositeLineContext& context,
                         const std::function<wxString()>& take)
{
    const wxString table = context.table == "MouvementsEnAttente" ? "MouvementsEnAttente" : "Mouvements";
    const wxString lineLedger = line.ledgerNumber.empty() ? wxString("0") : line.ledgerNumber;
    ExecuteMovementInsert(base, BuildMouvementInsertText(
        table, take(), context.compte, line.date, line.date, line.instrument, line.tier, context.debitCredit,
        wxString::Format("%lld", static_cast<long long>(line.amount)), line.categorie, context.rapprochement,
        context.reference, lineLedger, line.nature, line.noteDetail));
    if (IsLineFeeDue(line, context)) {
        const wxString feeDate = NextExerciseFirstDay(context.endYear, context.endMonth);
        ExecuteMovementInsert(base, BuildMouvementInsertText(
            "MouvementsEnAttente", take(), context.compte, feeDate, feeDate, line.instrument, line.tier, "C", "0",
            line.categorie, line.mark, context.anticipatedFee, lineLedger, "", ""));
    }
    if (line.tier.empty())
        return false;
    wxSQLite3Statement exists = base.PrepareStatement("SELECT 1 FROM Tiers WHERE Tier=?");
    exists.Bind(1, line.tier);
    const bool found = exists.ExecuteQuery().NextRow();
    const wxString card = line.cardNumber.empty() ? wxString()
                                                  : wxString::Format("%d-", context.startYear) + line.cardNumber;
    if (!found) {
        Run(base, "INSERT INTO Tiers (Tier,NCarte) VALUES (?,?)", {line.tier, card});
        return true;
    }
    if (!card.empty())
        Run(base, "UPDATE Tiers SET NCarte=? WHERE Tier=?", {card, line.tier});
    return false;
}

EntryPlacement PlaceByDate(const wxString& dateOperation, int startYear, int startMonth, int endYear, int endMonth)
{
    if (IsDateInPeriod(startYear, startMonth, endYear, endMonth, dateOperation))
        return EntryPlacement::Mouvements;
    int year = 0, month = 0, day = 0;
    if (!ParseIsoDate(dateOperation, year, month, day))
        return EntryPlacement::Refused;
    if (year > endYear || (year == endYear && month > endMonth))
        return EntryPlacement::Pending;
    return EntryPlacement::Refused;
}

wxString StoredTerm(const wxString& display, const wxArrayString* termsDisplay, const wxArrayString* termsEnglish)
{
    if (termsDisplay == nullptr || termsEnglish == nullptr)
        return display;
    const int index = termsDisplay->Index(display);
    if (index == wxNOT_FOUND || static_cast<size_t>(index) >= termsEnglish->size())
        return display;
    return (*termsEnglish)[index];
}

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

SavedMovement SaveNewMovement(wxSQLite3Database& annualBase, wxSQLite3Database& generalBase,
                              const NewMovementInput& input, const EntryLists& lists, const EntryWords& words,
                              const LedgerQuestion& useTakenLedgerNumber)
{
    SavedMovement saved;
    saved.highestCardNumber = input.highestCardNumber;

    // The ledger number, before anything is written.
    const wxString ledger = input.ledgerText;
    bool newLedgerNumber = false;
    if (!ledger.empty() && ledger != "0") {
        const bool taken = lists.usedLedgerNumbers != nullptr && lists.usedLedgerNumbers->Index(ledger) != wxNOT_FOUND;
        if (taken && !(useTakenLedgerNumber && useTakenLedgerNumber(ledger))) {
            saved.outcome = EntrySaveOutcome::LedgerRefused;
            return saved;
        }
        newLedgerNumber = !taken;
        saved.numGrandLivre = ledger;
    }

    const bool composite = !input.compositeLines.empty();
    const EntryPlacement placement = PlaceByDate(input.dateOperation, input.startYear, input.startMonth,
                                                 input.endYear, input.endMonth);
    if (placement == EntryPlacement::Refused) {
        saved.outcome = EntrySaveOutcome::DateBeforeExercise;
        return saved;
    }
    const wxString table = placement == EntryPlacement::Mouvements ? "Mouvements" : "MouvementsEnAttente";

    // The values of the row.
    wxString note = input.note;
    wxString noteText = input.noteText;
    // A client check's bank becomes the note of a professional account's row.
    if (input.accountType == kCheckingProType && !input.bankText.empty())
        noteText = input.bankText;
    const wxString tier = wxString(input.thirdPartyText).Strip(wxString::both);
    const wxString montant = AmountTextToCentsText(input.amountText, input.separatorComma);
    wxString debitCredit = input.debitCredit;
    if (input.instrument == kUpdateValue || input.instrument == kYearEndValue) {
        debitCredit = "C";
        note = words.recordedValue + InsertDecimalSeparator(montant, input.separatorComma);
    }
    const wxString rapprochement = input.statementView ? "r" : "";
    if (!noteText.empty())
        note = noteText;
    const wxString numGrandLivre = input.ledgerNumberChanged ? input.ledgerText : wxString("0");
    if (input.instrument != kUpdateValue && lists.instrumentNames != nullptr && lists.instrumentSens != nullptr) {
        const int index = lists.instrumentNames->Index(input.instrument);
        if (index != wxNOT_FOUND && static_cast<size_t>(index) < lists.instrumentSens->size())
            debitCredit = (*lists.instrumentSens)[index];
    }
    // The mirror is a credit: the sending row is a debit, or the pair would not balance.
    if (input.transfer)
        debitCredit = "D";
    const wxString categorie = StoredTerm(input.categoryText, lists.termsDisplay, lists.termsEnglish);
    const wxString keptNote = categorie == words.membershipFee ? wxString() : note;

    // How many numbers the save takes, reserved together so that a failure stops before any write.
    const bool feeDue = !composite && placement == EntryPlacement::Mouvements &&
                        IsFeeDue(categorie, input.dateOperation, input);
    CompositeLineContext lineContext;
    lineContext.table = table;
    lineContext.compte = input.compte;
    lineContext.debitCredit = debitCredit;
    lineContext.rapprochement = rapprochement;
    lineContext.reference = note;
    lineContext.startYear = input.startYear;
    lineContext.endYear = input.endYear;
    lineContext.endMonth = input.endMonth;
    lineContext.membershipCategory = input.membershipCategory;
    lineContext.anticipatedFee = words.anticipatedFee;
    int count = 1;
    if (composite) {
        for (const CompositeLine& line : input.compositeLines)
            count += CompositeLineOrdinalCount(line, lineContext);
    } else {
        count += (feeDue ? 1 : 0) + (input.transfer ? 1 : 0);
    }
    // The repetition's copies take their numbers from the same block, after the transaction's.
    RepetitionPlan repetition;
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
    NumberRepetitionRows(repetition, firstNumber + ownCount);

    const bool newBank = !input.bankText.empty() && lists.banks != nullptr &&
                         lists.banks->Index(input.bankText) == wxNOT_FOUND;
    const bool newPrototype = lists.prototypeTiers != nullptr &&
                              lists.prototypeTiers->Index(input.thirdPartyText) == wxNOT_FOUND && !tier.empty() &&
                              !input.instrument.empty() && !categorie.empty();
    int64_t highest = input.highestCardNumber;
    wxString ncarte;
    wxArrayString newLineTiers; // third parties first met in a composite's lines
    try {
        BaseTransaction transaction(annualBase);
        // First, as when the copies were chosen: the earlier identical pending rows they replace
        // are deleted before the transaction itself may be written among the pending rows.
        WriteRepetitionRows(annualBase, repetition);
        if (newBank)
            Run(annualBase, "INSERT INTO Banks VALUES (?)", {input.bankText});
        if (input.compositeMode)
            Run(annualBase, "UPDATE MouvementsType SET Categorie = ? WHERE Tier=?", {categorie, tier});
        if (input.noMatch) {
            wxString card = "0";
            if (input.fiscalExercise) {
                ++highest;
                card = CardText(input.startYear, highest);
            }
            Run(annualBase, "INSERT INTO Tiers (Tier, InfoDivers, NCarte) VALUES (?,'',?)", {tier, card});
        }
        saved.ordinal = numbers.Take();
        if (!composite) {
            ExecuteMovementInsert(annualBase, BuildMouvementInsertText(
                table, saved.ordinal, input.compte, input.dateComptabilisation, input.dateOperation,
                input.instrument, tier, debitCredit, montant, categorie, rapprochement, keptNote, numGrandLivre,
                "", ""));
            if (feeDue) {
                const wxString feeDate = NextExerciseFirstDay(input.endYear, input.endMonth);
                ExecuteMovementInsert(annualBase, BuildMouvementInsertText(
                    "MouvementsEnAttente", numbers.Take(), input.compte, feeDate, feeDate, input.instrument, tier,
                    "C", "0", categorie, "", words.anticipatedFee, numGrandLivre, "", ""));
            }
            if (input.transfer) {
                saved.mirrorOrdinal = numbers.Take();
                ExecuteMovementInsert(annualBase, BuildMouvementInsert(
                    table, saved.mirrorOrdinal, input.transfer->compte, input.dateComptabilisation,
                    input.dateOperation, input.transfer->instrument, input.transfer->tier, "C", montant,
                    input.transfer->categorie, rapprochement, keptNote, 0, "", input.noteDetail));
            }
        } else {
            ExecuteMovementInsert(annualBase, BuildMouvementInsertText(
                table, saved.ordinal, input.compte, input.dateComptabilisation, input.dateOperation,
                input.instrument, tier, debitCredit, montant, categorie, rapprochement, note, "0", kNatureGlobal, ""));
            for (const CompositeLine& line : input.compositeLines)
                if (InsertCompositeLine(annualBase, line, lineContext, [&numbers] { return numbers.Take(); }) &&
                    line.tier != tier)
                    newLineTiers.push_back(line.tier);
        }
        if (newPrototype)
            Run(annualBase, "INSERT INTO MouvementsType (Tier,Instrument,Categorie,Banque) VALUES (?,?,?,?)",
                {tier, input.instrument, categorie, input.bankText});
        if (!input.cardText.empty()) {
            long number = 0;
            input.cardText.ToLong(&number);
            ncarte = input.cardText;
            Run(annualBase, "UPDATE Tiers SET NCarte=? WHERE Tier=?", {CardText(input.startYear, number), tier});
        }
        transaction.Commit();
    } catch (const wxSQLite3Exception& e) {
        saved.ordinal = "-1";
        saved.mirrorOrdinal.clear();
        saved.outcome = EntrySaveOutcome::DatabaseError;
        saved.failure = DescribeBaseError(e);
        return saved;
    }

    // Committed: the frame's lists follow what was written.
    if (newLedgerNumber && lists.usedLedgerNumbers != nullptr)
        lists.usedLedgerNumbers->push_back(ledger);
    if (newBank) {
        lists.banks->push_back(input.bankText);
        lists.banks->Sort();
    }
    if (input.noMatch && lists.tiers != nullptr) {
        lists.tiers->push_back(tier);
        lists.tiers->Sort();
    }
    if (lists.tiers != nullptr && !newLineTiers.empty()) {
        for (const wxString& name : newLineTiers)
            if (lists.tiers->Index(name) == wxNOT_FOUND)
                lists.tiers->push_back(name);
        lists.tiers->Sort();
    }
    if (newPrototype) {
        lists.prototypeTiers->push_back(tier);
        if (lists.prototypeInstruments != nullptr)
            lists.prototypeInstruments->push_back(input.instrument);
        if (lists.prototypeCategories != nullptr)
            lists.prototypeCategories->push_back(categorie);
        if (lists.prototypeBanks != nullptr)
            lists.prototypeBanks->push_back(input.bankText);
    }

    saved.outcome = EntrySaveOutcome::Saved;
    saved.table = table;
    saved.tier = tier;
    saved.montant = montant;
    saved.debitCredit = debitCredit;
    saved.categorie = categorie;
    saved.note = composite ? note : keptNote;
    saved.rapprochement = rapprochement;
    saved.numGrandLivre = numGrandLivre;
    saved.ncarte = ncarte;
    saved.highestCardNumber = highest;
    saved.repetitionCopies = RepetitionCopiesWritten(repetition, nullptr);
    return saved;
}
