// The update of an edited transaction: a SET list of fixed clauses with bound values, applied
// to the row, its transfer mirror and its pending copies inside one transaction.
#include "entry/entry_update.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/wxsqlite3.h>

#include "entry/entry_fields.h"
#include "entry/entry_save.h"
#include "entry/repetition.h"
#include "store/later_bases.h"
#include "refdata/membership_cards.h"
#include "refdata/third_party_edit.h"
#include "store/amounts.h"
#include "store/instrument_names.h"
#include "store/money_rows.h"
#include "store/pending_series_rule.h"
#include "store/movement_rows.h"
#include "store/text_dates.h"
#include "store/transfer_pair.h"
#include "store/base_transaction.h"
#include "store/base_error.h"
#include "store/validated_statement.h"

namespace {

// The next exercise's base, attached to the annual base's connection so that one transaction
// covers both files.
const char* const kNextAlias = "nextyear";
const char* const kNext = "\"nextyear\"";

// A column and its new value; the column names come from this file only.
using Clause = std::pair<const char*, MovementValue>;

wxString SetList(const std::vector<Clause>& clauses)
{
    wxString set;
    for (const Clause& clause : clauses)
        set += (set.empty() ? "" : ", ") + wxString(clause.first) + " = ?";
    return set;
}

int Bind(wxSQLite3Statement& statement, const std::vector<Clause>& clauses, int index = 1)
{
    for (const Clause& clause : clauses)
        BindMovementValue(statement, index++, clause.second);
    return index;
}

int RunSet(wxSQLite3Database& base, const wxString& table, const std::vector<Clause>& clauses,
           const wxString& where, std::initializer_list<wxString> whereValues)
{
    wxSQLite3Statement statement =
        base.PrepareStatement("UPDATE " + table + " SET " + SetList(clauses) + " WHERE " + where);
    int index = Bind(statement, clauses);
    for (const wxString& value : whereValues)
        statement.Bind(index++, value);
    return statement.ExecuteUpdate();
}

wxString DirectionOf(const wxString& instrument, const UpdateLists& lists, const wxString& fallback)
{
    if (lists.instrumentNames == nullptr || lists.instrumentSens == nullptr)
        return fallback;
    const int index = lists.instrumentNames->Index(instrument);
    if (index == wxNOT_FOUND || static_cast<size_t>(index) >= lists.instrumentSens->size())
        return fallback;
    return (*lists.instrumentSens)[index];
}

wxString Shifted(const wxString& iso, const wxDateSpan& span)
{
    wxDateTime date = IsoTextToDateTime(iso);
    if (!date.IsValid())
        return iso;
    date += span;
    return StoredDate(CivilDateOf(date));
}

const char* const kColumns =
    "Ordinal, Compte, DateComptabilisation, DateOperation, Instrument, Tier, DebitCredit, Montant, Categorie, "
    "Rapprochement, Note, Nature, NumGrandLivre, NoteDetail";

// The numbers reserved for the other sides an edit writes anew, handed out one by one.
class MirrorNumbers {
public:
    MirrorNumbers(long long first, int count) : next_(first), end_(first + std::max(count, 0)) {}
    wxString Take()
    {
        // Reserved too few: the edit rolls back rather than write a transfer without its other side.
        if (next_ >= end_)
            throw wxSQLite3Exception(WXSQLITE_ERROR, "no number reserved for a transfer's other side");
        return wxString::Format("%lld", next_++);
    }

private:
    long long next_;
    long long end_;
};

// What an edit does to the other side of each row it changes.
struct SideChange {
    bool active = false;                              // the other side follows the row's new values
    const TransferCounterpart* counterpart = nullptr; // as the set-up chose it, when it ran
    MirrorNumbers* numbers = nullptr;
};

// After the row of that number changed: when it is a transfer, its other side is made to match it
// (the old other side moved into the account the row now names, or a new one written); when it no
// longer is, its old other side goes with what made it one.
void MatchOtherSide(wxSQLite3Database& base, const wxString& schema, const wxString& table, const wxString& ordinal,
                    const wxString& oldMirror, const SideChange& change)
{
    const wxString qualified = TransferTable(schema, table);
    wxSQLite3Statement read = base.PrepareStatement(
        "SELECT Compte, Tier, Instrument, DebitCredit, Categorie, DateOperation, DateComptabilisation, Montant, Note "
        "FROM " + qualified + " WHERE Ordinal = ?");
    read.Bind(1, ordinal);
    wxSQLite3ResultSet found = read.ExecuteQuery();
    if (!found.NextRow())
        return;
    TransferRow row;
    row.compte = found.GetAsString(0);
    row.tier = found.GetAsString(1);
    row.instrument = found.GetAsString(2);
    const wxString direction = found.GetAsString(3);
    const wxString categorie = found.GetAsString(4);
    const wxString dateOperation = found.GetAsString(5), dateComptabilisation = found.GetAsString(6);
    const Money montant = StoredMoney(found, 7);
    const wxString note = found.GetAsString(8);
    found.Finalize();
    if (row.tier == row.compte || !IsTransferRow(base, schema, row)) {
        if (!oldMirror.empty()) {
            wxSQLite3Statement remove = base.PrepareStatement("DELETE FROM " + qualified + " WHERE Ordinal = ?");
            remove.Bind(1, oldMirror);
            remove.ExecuteUpdate();
        }
        return;
    }
    const wxString opposite = direction == "D" ? "C" : "D";
    const wxString instrument = change.counterpart != nullptr ? change.counterpart->instrument
                                                              : wxString(direction == "D" ? kTransferReceived : kTransferSent);
    if (!oldMirror.empty()) {
        std::vector<Clause> side{{"Compte", row.tier},
                                 {"Tier", row.compte},
                                 {"Instrument", instrument},
                                 {"DebitCredit", opposite},
                                 {"DateOperation", dateOperation},
                                 {"DateComptabilisation", dateComptabilisation},
                                 {"Montant", montant},
                                 {"Note", note}};
        // Where the set-up named no category, the side keeps its own (a life-insurance contract's object).
        if (change.counterpart != nullptr)
            side.push_back({"Categorie", change.counterpart->categorie});
        // A side that changes account leaves the old account's statement mark and ledger number
        // behind: it was never on the new account's statement.
        wxSQLite3Statement account = base.PrepareStatement("SELECT Compte FROM " + qualified + " WHERE Ordinal = ?");
        account.Bind(1, oldMirror);
        wxSQLite3ResultSet was = account.ExecuteQuery();
        const bool moved = was.NextRow() && was.GetAsString(0) != row.tier;
        was.Finalize();
        if (moved) {
            side.push_back({"Rapprochement", wxString()});
            side.push_back({"NumGrandLivre", wxString("0")});
        }
        RunSet(base, qualified, side, "Ordinal = ?", {oldMirror});
        return;
    }
    const wxString sideCategory = change.counterpart != nullptr ? change.counterpart->categorie : categorie;
    // A new other side, as the save writes one: unmarked, no ledger number, no composite.
    wxSQLite3Statement insert = base.PrepareStatement(
        "INSERT INTO " + qualified + " (" + kColumns + ") SELECT ?, Tier, DateComptabilisation, DateOperation, ?, "
        "Compte, ?, Montant, ?, '', Note, '', '0', NoteDetail FROM " + qualified + " WHERE Ordinal = ?");
    int index = 1;
    for (const wxString& value :
         {change.numbers->Take(), instrument, opposite, sideCategory, ordinal})
        insert.Bind(index++, value);
    insert.ExecuteUpdate();
}

// Applies the changed columns to the given pending copies of one base, each copy's dates moved by
// the span of the transaction's own date; a transfer's copies take their other sides along, as the
// row takes its mirror.
void UpdatePendingCopies(wxSQLite3Database& base, const wxString& schema, const std::vector<wxString>& ordinals,
                         const std::vector<Clause>& clauses, const std::vector<Clause>& mirrorClauses,
                         bool dateChanged, const wxDateSpan& span, const SideChange& sideChange)
{
    const wxString table = schema + ".MouvementsEnAttente";
    struct Copy {
        wxString ordinal, dateOperation, dateComptabilisation;
        bool mirror = false;
    };
    std::vector<Copy> copies;
    for (const wxString& ordinal : ordinals) {
        wxSQLite3Statement query =
            base.PrepareStatement("SELECT DateOperation, DateComptabilisation FROM " + table + " WHERE Ordinal = ?");
        query.Bind(1, ordinal);
        wxSQLite3ResultSet rows = query.ExecuteQuery();
        if (rows.NextRow())
            copies.push_back({ordinal, rows.GetAsString(0), rows.GetAsString(1)});
    }
    // Every other side is told before any row changes.
    std::vector<wxString> ownMirrors(copies.size());
    if (!mirrorClauses.empty() || sideChange.active) {
        const size_t own = copies.size();
        for (size_t i = 0; i < own; ++i) {
            const std::optional<TransferRow> row =
                ReadTransferRow(base, schema, "MouvementsEnAttente", copies[i].ordinal);
            const wxString other = row ? FindTransferMirror(base, schema, "MouvementsEnAttente", *row) : wxString();
            ownMirrors[i] = other;
            if (other.empty() || sideChange.active)
                continue;
            wxSQLite3Statement dates = base.PrepareStatement(
                "SELECT DateOperation, DateComptabilisation FROM " + table + " WHERE Ordinal = ?");
            dates.Bind(1, other);
            wxSQLite3ResultSet found = dates.ExecuteQuery();
            if (found.NextRow())
                copies.push_back({other, found.GetAsString(0), found.GetAsString(1), true});
        }
    }
    for (const Copy& copy : copies) {
        std::vector<Clause> own = copy.mirror ? mirrorClauses : clauses;
        if (dateChanged) {
            for (Clause& clause : own) {
                if (wxString(clause.first) == "DateOperation")
                    clause.second = Shifted(copy.dateOperation, span);
                else if (wxString(clause.first) == "DateComptabilisation")
                    clause.second = Shifted(copy.dateComptabilisation, span);
            }
        }
        RunSet(base, table, own, "Ordinal = ?", {copy.ordinal});
    }
    if (sideChange.active)
        for (size_t i = 0; i < ownMirrors.size(); ++i)
            MatchOtherSide(base, schema, "MouvementsEnAttente", copies[i].ordinal, ownMirrors[i], sideChange);
}

class NextYearAttachment {
public:
    NextYearAttachment(wxSQLite3Database& base, const wxString& file) : base_(base)
    {
        if (file.empty() || !wxFileName::FileExists(file))
            return;
        wxSQLite3Statement attach = base_.PrepareStatement(wxString("ATTACH DATABASE ? AS ") + kNext);
        attach.Bind(1, file);
        attach.ExecuteUpdate();
        attached_ = true;
    }
    ~NextYearAttachment()
    {
        if (!attached_)
            return;
        try {
            base_.ExecuteUpdate(wxString("DETACH DATABASE ") + kNext);
        } catch (const wxSQLite3Exception&) {
            // Cleanup: the attachment goes with the connection anyway.
        }
    }
    bool attached() const { return attached_; }

private:
    wxSQLite3Database& base_;
    bool attached_ = false;
};

// The other side of a transfer, as it was (FindTransferMirror); empty for any other row.
wxString MirrorOrdinal(wxSQLite3Database& base, const EditedMovementInput& input)
{
    const std::optional<TransferRow> row = ReadTransferRow(base, "main", "Mouvements", input.ordinal);
    return row ? FindTransferMirror(base, "main", "Mouvements", *row) : wxString();
}

} // namespace

namespace {

// What the edit writes, worked out from the fields before the transaction starts.
struct EditPlan {
    wxString tier;
    Money montant;
    Money initialAmount;
    wxString debitCredit;
    wxString categorie;
    wxString initialCategorie;
    std::optional<CivilDate> dateOperation;
    wxString note;
    wxString numGrandLivre;
    wxString rapprochement;
    std::vector<Clause> clauses; // after the mark
    std::vector<Clause> mirrorClauses;
    wxDateSpan span;
    wxString dateComptabilisation;
    bool move = false;
    bool sideChange = false; // the other side follows a new account, direction or kind of row
    bool newTier = false;
    bool markChanged = false;
    bool cardChanged = false;
    wxString ncarte;
};

EditPlan PlanEdit(wxSQLite3Database& annualBase, const EditedMovementInput& input, const UpdateLists& lists)
{
    EditPlan plan;
    // Values from the fields
    // An untouched third party stays as stored and a transfer names its account exactly: trimmed, an
    // account's name with blanks at an end would name no account.
    if (input.transfer)
        plan.tier = input.transfer->compte;
    else if (input.fields.thirdPartyText == input.opened.tier)
        plan.tier = input.opened.tier;
    else
        plan.tier = wxString(input.fields.thirdPartyText).Strip(wxString::both);
    plan.montant = input.fields.amount;
    plan.initialAmount = input.opened.amount;
    plan.debitCredit = DirectionOf(input.fields.instrument, lists, wxString());
    plan.categorie = StoredTerm(input.fields.categoryText, lists.termsDisplay, lists.termsEnglish);
    plan.initialCategorie = StoredTerm(input.opened.categorie, lists.termsDisplay, lists.termsEnglish);
    plan.dateOperation = input.fields.dateOperation;
    plan.note = input.fields.noteText;
    plan.numGrandLivre = input.fields.ledgerText.empty() ? wxString("0") : input.fields.ledgerText;

    plan.rapprochement = input.opened.rapprochement;
    if (input.bankStatementChanged) {
        if (!input.fields.statementTicked)
            plan.rapprochement.clear();
        else if (plan.rapprochement.empty())
            plan.rapprochement = "r";
    }

    const bool cardDebit = input.fields.instrument == kCardDebit && input.cardDayThreshold != 0;
    if (input.dateChanged && plan.dateOperation) {
        const wxString chosen = StoredDate(*plan.dateOperation);
        // A stored date that reads as none moves no copy.
        const wxDateTime from = IsoTextToDateTime(input.opened.dateOperationAsStored);
        const wxDateTime to = IsoTextToDateTime(chosen);
        if (from.IsValid() && to.IsValid())
            plan.span = to.DiffAsDateSpan(from);
        plan.move = cardDebit && plan.dateOperation->month == 12 && plan.dateOperation->day > input.cardDayThreshold;
        plan.dateComptabilisation =
            cardDebit ? StoredDate(CardDebitDate(annualBase, *plan.dateOperation, input.compte)) : chosen;
        plan.clauses.push_back({"DateOperation", chosen});
        plan.clauses.push_back({"DateComptabilisation", plan.dateComptabilisation});
        plan.mirrorClauses = plan.clauses;
    }
    if (input.ledgerNumberChanged)
        plan.clauses.push_back({"NumGrandLivre", plan.numGrandLivre});
    if (plan.montant != plan.initialAmount) {
        plan.clauses.push_back({"Montant", plan.montant});
        plan.mirrorClauses.push_back({"Montant", plan.montant});
    }
    if (input.fields.instrument != input.opened.instrument) {
        plan.clauses.push_back({"Instrument", input.fields.instrument});
        plan.clauses.push_back({"DebitCredit", plan.debitCredit});
    }
    const bool tierChanged = plan.tier != input.opened.tier;
    plan.newTier = tierChanged && !plan.tier.empty() &&
                   (lists.tiers == nullptr || lists.tiers->Index(plan.tier) == wxNOT_FOUND);
    if (tierChanged)
        plan.clauses.push_back({"Tier", plan.tier});
    if (plan.categorie != plan.initialCategorie)
        plan.clauses.push_back({"Categorie", plan.categorie});
    if (plan.note != input.opened.note) {
        plan.clauses.push_back({"Note", plan.note});
        plan.mirrorClauses.push_back({"Note", plan.note});
    }
    plan.markChanged = plan.rapprochement != input.opened.rapprochement;
    plan.cardChanged = input.fields.cardShown && input.fields.cardText != input.opened.card;
    if (plan.cardChanged && !input.fields.cardText.empty()) {
        long number = 0;
        input.fields.cardText.ToLong(&number);
        plan.ncarte = wxString::Format("%ld-%03ld", static_cast<long>(input.exerciseStartYear), number);
    }
    return plan;
}

// Whether the row is one side of a transfer with those values.
bool NamesAnotherAccount(wxSQLite3Database& base, const wxString& compte, const wxString& tier,
                         const wxString& instrument)
{
    TransferRow row;
    row.compte = compte;
    row.tier = tier;
    row.instrument = instrument;
    return tier != compte && IsTransferRow(base, "main", row);
}

// A transfer before or after the edit whose other side is not the one it had: another account, a
// new direction, a row that becomes or stops being a transfer, or the set-up run again.
bool ChangesOtherSide(wxSQLite3Database& base, const EditedMovementInput& input, const EditPlan& plan)
{
    const bool was = NamesAnotherAccount(base, input.compte, input.opened.tier, input.opened.instrument);
    const bool willBe = NamesAnotherAccount(base, input.compte, plan.tier, input.fields.instrument);
    if (was != willBe)
        return true;
    return willBe && (plan.tier != input.opened.tier || input.fields.instrument != input.opened.instrument ||
                      input.transfer.has_value());
}

// A pending copy an edit may reach: the schema of its base and its Ordinal.
struct PendingCopy {
    wxString schema;
    wxString ordinal;
};

// The pending copies of the edited row's series, as the pending list's series rule tells a series
// (store/pending_series_rule.h): rows alike in account, instrument, third party, category and, when
// one has it, the row's direction, in this base and the next exercise's, the edited row standing
// among them at its date and amount as they were. Read before the row changes.
std::vector<PendingCopy> SeriesCopies(wxSQLite3Database& base, const EditedMovementInput& input, const EditPlan& plan,
                                      bool nextAttached)
{
    wxString direction;
    {
        wxSQLite3Statement query = base.PrepareStatement("SELECT DebitCredit FROM main.Mouvements WHERE Ordinal = ?");
        query.Bind(1, input.ordinal);
        wxSQLite3ResultSet rows = query.ExecuteQuery();
        if (rows.NextRow())
            direction = rows.GetAsString(0);
    }
    std::vector<wxString> schemas{"main"};
    if (nextAttached)
        schemas.push_back(kNext);
    std::vector<PendingCopy> found;
    std::vector<SeriesCandidate> candidates;
    for (const bool withDirection : {true, false}) {
        found.clear();
        candidates.clear();
        for (const wxString& schema : schemas) {
            wxSQLite3Statement query = base.PrepareStatement(
                "SELECT Ordinal, DateOperation, Montant FROM " + schema +
                ".MouvementsEnAttente WHERE Compte = ? AND Instrument = ? AND Tier = ? AND Categorie = ?" +
                (withDirection ? " AND DebitCredit = ?" : "") + " ORDER BY DateOperation, Ordinal");
            int index = 1;
            for (const wxString& value : {input.compte, input.opened.instrument, input.opened.tier, plan.initialCategorie})
                query.Bind(index++, value);
            if (withDirection)
                query.Bind(index, direction);
            wxSQLite3ResultSet rows = query.ExecuteQuery();
            while (rows.NextRow()) {
                found.push_back({schema, rows.GetAsString(0)});
                candidates.push_back({rows.GetAsString(1), StoredMoney(rows, 2)});
            }
        }
        if (!found.empty())
            break;
    }
    // In date order across the two bases; the edited row goes before the copies of its date.
    std::vector<size_t> order(found.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return candidates[a].date < candidates[b].date; });
    std::vector<PendingCopy> sortedFound;
    std::vector<SeriesCandidate> sortedCandidates;
    for (size_t i : order) {
        sortedFound.push_back(found[i]);
        sortedCandidates.push_back(candidates[i]);
    }
    found.swap(sortedFound);
    candidates.swap(sortedCandidates);
    const size_t own = static_cast<size_t>(
        std::lower_bound(candidates.begin(), candidates.end(), input.opened.dateOperationAsStored,
                         [](const SeriesCandidate& c, const wxString& date) { return c.date < date; }) -
        candidates.begin());
    found.insert(found.begin() + static_cast<std::ptrdiff_t>(own), PendingCopy{});
    candidates.insert(candidates.begin() + static_cast<std::ptrdiff_t>(own),
                      SeriesCandidate{input.opened.dateOperationAsStored, plan.initialAmount});
    std::vector<PendingCopy> copies;
    for (size_t index : SeriesFrom(candidates, own))
        if (index != own)
            copies.push_back(found[index]);
    return copies;
}

// The copies of one base, by Ordinal.
std::vector<wxString> CopiesIn(const std::vector<PendingCopy>& copies, const wxString& schema)
{
    std::vector<wxString> ordinals;
    for (const PendingCopy& copy : copies)
        if (copy.schema == schema)
            ordinals.push_back(copy.ordinal);
    return ordinals;
}

// What the edit does to the row and to its other side, as a statement shows them: refused where
// it would alter a validated statement. The person unticking "In bank statement" takes the row
// itself off its statement; its other side stays the other account's.
std::optional<StatementRefusal> EditRefusal(wxSQLite3Database& base, const EditedMovementInput& input,
                                            const EditPlan& plan)
{
    const std::optional<MarkedRow> own = ReadMarkedRow(base, input.ordinal);
    if (!own)
        return std::nullopt;
    std::optional<MarkedRow> after = *own;
    if (input.dateChanged && plan.dateOperation)
        after->date = StoredDate(*plan.dateOperation);
    if (plan.montant != plan.initialAmount)
        after->amount = plan.montant;
    if (input.fields.instrument != input.opened.instrument)
        after->direction = plan.debitCredit;
    after->tier = plan.tier;
    after->mark = plan.rapprochement;
    std::vector<PlannedRowChange> changes;
    const bool freed = IsValidatedMark(own->mark) && !IsValidatedMark(plan.rapprochement);
    if (!freed)
        changes.push_back({own, plan.move ? std::nullopt : after});

    const wxString mirror = MirrorOrdinal(base, input);
    const std::optional<MarkedRow> side = mirror.empty() ? std::nullopt : ReadMarkedRow(base, mirror);
    if (side) {
        std::optional<MarkedRow> sideAfter = *side;
        if (plan.sideChange) {
            if (!NamesAnotherAccount(base, input.compte, plan.tier, input.fields.instrument)) {
                sideAfter.reset();
            } else {
                sideAfter->compte = plan.tier;
                sideAfter->tier = input.compte;
                sideAfter->direction = after->direction == "D" ? "C" : "D";
                // A side that changes account leaves its mark behind.
                if (sideAfter->compte != side->compte)
                    sideAfter->mark.clear();
            }
        }
        if (sideAfter) {
            sideAfter->date = after->date;
            sideAfter->amount = after->amount;
        }
        changes.push_back({side, sideAfter});
    }
    return RefusalOf(changes);
}

// Inside the edit's transaction: the row, its transfer mirror and, when the user agrees, its
// pending copies in this base and the next exercise's.
void WriteRowChanges(wxSQLite3Database& annualBase, const EditedMovementInput& input, const EditPlan& plan,
                     bool nextAttached, const PendingQuestion& applyToPending, UpdatedMovement& result)
{
    // The mirror and the series are looked for before the row changes: its direction is the row's as stored.
    const wxString mirror =
        plan.mirrorClauses.empty() && !plan.sideChange ? wxString() : MirrorOrdinal(annualBase, input);
    if (plan.clauses.empty() && !plan.markChanged)
        return;
    const std::vector<PendingCopy> copies = plan.clauses.empty() || input.compositeMode
                                                ? std::vector<PendingCopy>()
                                                : SeriesCopies(annualBase, input, plan, nextAttached);
    std::vector<Clause> all{{"Rapprochement", plan.rapprochement}};
    all.insert(all.end(), plan.clauses.begin(), plan.clauses.end());
    result.changeCount = RunSet(annualBase, "Mouvements", all, "Ordinal = ?", {input.ordinal});
    result.written = true;
    result.changed = result.changeCount == 1 && plan.dateOperation &&
                     StoredDate(*plan.dateOperation) != input.opened.dateOperationAsStored;

    MirrorNumbers numbers(input.firstMirrorOrdinal, input.mirrorOrdinals);
    SideChange sideChange{plan.sideChange, input.transfer ? &*input.transfer : nullptr, &numbers};
    if (plan.sideChange)
        MatchOtherSide(annualBase, "main", "Mouvements", input.ordinal, mirror, sideChange);
    else if (!mirror.empty())
        RunSet(annualBase, "Mouvements", plan.mirrorClauses, "Ordinal = ?", {mirror});

    // Pending copies keep their own marks: they are not on any statement yet.
    if (!copies.empty() && applyToPending && applyToPending()) {
        UpdatePendingCopies(annualBase, "main", CopiesIn(copies, "main"), plan.clauses, plan.mirrorClauses,
                            input.dateChanged, plan.span, sideChange);
        if (nextAttached)
            UpdatePendingCopies(annualBase, kNext, CopiesIn(copies, kNext), plan.clauses, plan.mirrorClauses,
                                input.dateChanged, plan.span, sideChange);
    }
}

// Inside the edit's transaction: a December card debit after the cut-off day belongs to the next
// exercise, whole.
void MoveToNextExercise(wxSQLite3Database& annualBase, const EditedMovementInput& input, const UpdateWords& words,
                        bool nextAttached, EditPlan& plan, UpdatedMovement& result)
{
    const wxString original = StoredDate(*plan.dateOperation);
    plan.dateOperation = CivilDate{plan.dateOperation->year + 1, 1, 1};
    const wxString moved = StoredDate(*plan.dateOperation);
    wxString prefix = words.originalDate;
    prefix.Replace("*", original);
    plan.note = prefix + plan.note;
    plan.dateComptabilisation = StoredDate(CardDebitDate(annualBase, *plan.dateOperation, input.compte));
    const wxString target = nextAttached ? wxString(kNext) + ".Mouvements" : "main.MouvementsEnAttente";
    wxSQLite3Statement copy = annualBase.PrepareStatement(wxString("INSERT INTO ") + target + " (" + kColumns +
                                                          ") SELECT " + kColumns +
                                                          " FROM main.Mouvements WHERE Ordinal = ?");
    copy.Bind(1, input.ordinal);
    copy.ExecuteUpdate();
    RunSet(annualBase, target,
           {{"DateOperation", moved},
            {"DateComptabilisation", plan.dateComptabilisation},
            {"Note", plan.note}},
           "Ordinal = ?", {input.ordinal});
    wxSQLite3Statement remove = annualBase.PrepareStatement("DELETE FROM main.Mouvements WHERE Ordinal = ?");
    remove.Bind(1, input.ordinal);
    remove.ExecuteUpdate();
    result.moved = true;
    result.changed = true;
    result.message = nextAttached ? words.nextYearMessage : words.pendingMessage;
    result.message.Replace("*", moved);
}

// Inside the edit's transaction: the composite's changed, added and deleted lines. Third parties
// first met in the lines go to newLineTiers.
void WriteCompositeChanges(wxSQLite3Database& annualBase, const CompositeChanges& changes, const UpdateLists& lists,
                           const wxString& tier, wxArrayString& newLineTiers)
{
    for (const CompositeLineColumns& line : changes.modified) {
        UpdateAllColumns(annualBase, changes.context.table, line);
        if (!line.tier.empty() && line.tier != tier &&
            (lists.tiers == nullptr || lists.tiers->Index(line.tier) == wxNOT_FOUND)) {
            if (!ThirdPartyExists(annualBase, line.tier)) {
                InsertThirdPartyWithCard(annualBase, line.tier, wxString());
                newLineTiers.push_back(line.tier);
            }
        }
    }
    long long next = changes.firstOrdinal;
    for (const CompositeLine& line : changes.added)
        if (InsertCompositeLine(annualBase, line, changes.context,
                                [&next] { return wxString::Format("%lld", next++); }) &&
            line.tier != tier)
            newLineTiers.push_back(line.tier);
    const wxString table =
        changes.context.table == "MouvementsEnAttente" ? "MouvementsEnAttente" : "Mouvements";
    for (const wxString& ordinal : changes.deletedOrdinals)
        DeleteMovementRow(annualBase, table, ordinal);
}

// After the commit: the third parties the edit added, for the caller's list.
wxArrayString AddedTiers(const EditPlan& plan, const wxArrayString& newLineTiers)
{
    wxArrayString added;
    if (plan.newTier)
        added.push_back(plan.tier);
    for (const wxString& name : newLineTiers)
        added.push_back(name);
    return added;
}

} // namespace

UpdatedMovement UpdateEditedMovement(wxSQLite3Database& annualBase, const EditedMovementInput& input,
                                     const UpdateLists& lists, const UpdateWords& words,
                                     const PendingQuestion& applyToPending)
{
    UpdatedMovement result;
    EditPlan plan = PlanEdit(annualBase, input, lists);

    wxArrayString newLineTiers; // third parties first met in the composite's lines
    try {
        NextYearAttachment next(annualBase, input.nextYearBaseFile);
        // Before the transaction: a pending row of a later exercise's date goes to its base in the commit.
        LaterBasesAttached laterBases(annualBase, input.laterBases, next.attached() ? input.nextYearBaseFile : wxString(),
                                      kNextAlias);
        BaseTransaction transaction(annualBase);
        plan.sideChange = ChangesOtherSide(annualBase, input, plan);
        if (const std::optional<StatementRefusal> refusal = EditRefusal(annualBase, input, plan)) {
            result.outcome = UpdateOutcome::Refused;
            result.failure = StatementRefusalMessage(*refusal);
            return result;
        }
        // The copies chosen in the Repetition dialog, with the change or not at all.
        if (input.repetition != nullptr && input.repetition->active) {
            WriteRepetitionRows(annualBase, *input.repetition, laterBases.Schemas());
            result.repetitionCopies = RepetitionCopiesWritten(*input.repetition, nullptr);
            result.repetitionPlaces = PlaceRepetitionCopies(*input.repetition, input.yearText, input.laterBases);
            result.written = true;
        }
        if (plan.newTier) {
            wxSQLite3Statement insert = annualBase.PrepareStatement("INSERT INTO Tiers (Tier) VALUES (?)");
            insert.Bind(1, plan.tier);
            insert.ExecuteUpdate();
        }
        WriteRowChanges(annualBase, input, plan, next.attached(), applyToPending, result);
        if (plan.move && result.changeCount == 1)
            MoveToNextExercise(annualBase, input, words, next.attached(), plan, result);
        if (input.composite != nullptr) {
            WriteCompositeChanges(annualBase, *input.composite, lists, plan.tier, newLineTiers);
            result.written = true;
        }
        if (plan.cardChanged) {
            StoreMemberCard(annualBase, plan.tier, plan.ncarte);
        }
        // The copies, and any pending row the change dated into a later exercise, go to its base.
        result.sentToLaterBases = laterBases.SendPendingRows();
        transaction.Commit();
    } catch (const wxSQLite3Exception& e) {
        result = UpdatedMovement();
        result.outcome = UpdateOutcome::DatabaseError;
        result.failure = DescribeBaseError(e);
        return result;
    }

    result.addedTiers = AddedTiers(plan, newLineTiers);
    result.outcome = UpdateOutcome::Saved;
    result.row.dateOperation = plan.dateOperation;
    if (!plan.dateComptabilisation.empty())
        result.row.dateComptabilisation = ReadStoredDate(plan.dateComptabilisation);
    result.row.tier = plan.tier;
    result.row.montant = plan.montant;
    result.row.debitCredit = plan.debitCredit;
    result.row.categorie = plan.categorie;
    result.row.note = plan.note;
    result.row.rapprochement = plan.rapprochement;
    result.row.numGrandLivre = plan.numGrandLivre;
    result.row.ncarte = plan.cardChanged ? plan.ncarte : wxString();
    return result;
}

int EditMirrorNumbers(wxSQLite3Database& annualBase, const EditedMovementInput& input, const UpdateLists& lists)
{
    const EditPlan plan = PlanEdit(annualBase, input, lists);
    if (!NamesAnotherAccount(annualBase, input.compte, plan.tier, input.fields.instrument) ||
        !ChangesOtherSide(annualBase, input, plan))
        return 0;
    NextYearAttachment next(annualBase, input.nextYearBaseFile);
    return 1 + static_cast<int>(SeriesCopies(annualBase, input, plan, next.attached()).size());
}

int UpdateAllColumns(wxSQLite3Database& base, const wxString& table, const CompositeLineColumns& line)
{
    if (table != "Mouvements" && table != "MouvementsEnAttente")
        throw std::invalid_argument("not a transaction table");
    wxSQLite3Statement update = base.PrepareStatement(
        "UPDATE " + table +
        " SET Compte = ?, DateOperation = ?, DateComptabilisation = ?, Instrument = ?, Tier = ?, Montant = ?, "
        "Categorie = ?, Rapprochement = ?, Note = ?, NoteDetail = ?, Nature = ?, NumGrandLivre = ? "
        "WHERE Ordinal = ?");
    int index = 1;
    const wxString date = StoredDate(line.date);
    for (const wxString& value : {line.compte, date, date, line.instrument, line.tier})
        update.Bind(index++, value);
    BindMoney(update, index++, line.montant);
    for (const wxString& value : {line.categorie, line.rapprochement, line.note, line.noteDetail, line.nature,
                                  line.numGrandLivre, line.ordinal})
        update.Bind(index++, value);
    const int changed = update.ExecuteUpdate();
    if (!line.cardNumber.empty()) {
        StoreMemberCard(base, line.tier, wxString::Format("%d-", line.exerciseStartYear) + line.cardNumber);
    }
    return changed;
}

int AccountCardCutoffDay(wxSQLite3Database& base, const wxString& compte)
{
    wxSQLite3Statement query = base.PrepareStatement("SELECT CardCutoffDay FROM ComptesCourants WHERE Compte = ?");
    query.Bind(1, compte);
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    long day = 0;
    if (rows.NextRow() && !rows.GetAsString(0).ToLong(&day))
        day = 0;
    return day < 0 || day > 31 ? 0 : static_cast<int>(day);
}
