// Repetition of a transaction: every value is bound, and the copies are written with the
// deletion of the earlier ones in one transaction, numbered as one block.
#include "entry/repetition.h"

#include <algorithm>
#include <map>
#include <vector>

#include <wx/wxsqlite3.h>

#include "entry/entry_save.h"
#include "store/amounts.h"
#include "store/row_day.h"
#include "store/text_dates.h"
#include "store/base_transaction.h"
#include "store/instrument_names.h"
#include "store/transfer_pair.h"

namespace {

wxString StoredInstrument(const RepetitionRequest& request)
{
    return StoredTerm(request.instrument, request.termsDisplay, request.termsEnglish);
}

wxString StoredCategory(const RepetitionRequest& request)
{
    return StoredTerm(request.categorie, request.termsDisplay, request.termsEnglish);
}

bool IsTransfer(const RepetitionRequest& request)
{
    return request.transfer || request.categorie == request.transferCategory ||
           StoredCategory(request) == "Account to account transfer";
}

// Rows alike in every stored value but their numbers and dates.
bool AlikeButNumberAndDates(const MovementRow& a, const MovementRow& b)
{
    return a.Compte == b.Compte && a.Montant == b.Montant && a.Categorie == b.Categorie && a.Tier == b.Tier &&
           a.Instrument == b.Instrument && a.Note == b.Note && a.DebitCredit == b.DebitCredit &&
           a.Rapprochement == b.Rapprochement && a.Nature == b.Nature && a.NumGrandLivre == b.NumGrandLivre &&
           a.NoteDetail == b.NoteDetail;
}

struct ReplacedPattern {
    const MovementRow* row;
    std::map<CivilDate, int> dates; // each copy's date, with the copies on it not matched yet
};

// In one base (schema quoted): the earlier copies the patterns still lack, taken and deleted.
void DeleteReplacedCopiesIn(wxSQLite3Database& base, const wxString& schema, std::vector<ReplacedPattern>& patterns)
{
    wxSQLite3Statement find = base.PrepareStatement(
        "SELECT Ordinal, DateOperation FROM " + schema +
        ".MouvementsEnAttente WHERE Compte=? AND Montant=? AND Categorie=? AND "
        "Tier=? AND Instrument=? AND Note=? AND DateOperation BETWEEN ? AND ? ORDER BY DateOperation, Ordinal");
    wxSQLite3Statement remove = base.PrepareStatement("DELETE FROM " + schema + ".MouvementsEnAttente WHERE Ordinal = ?");
    for (ReplacedPattern& pattern : patterns) {
        if (pattern.dates.empty())
            continue;
        find.Bind(1, pattern.row->Compte);
        BindMoney(find, 2, pattern.row->Montant);
        const wxString values[] = {pattern.row->Categorie,
                                   pattern.row->Tier,
                                   pattern.row->Instrument,
                                   pattern.row->Note,
                                   StoredDate(pattern.dates.begin()->first),
                                   StoredDate(pattern.dates.rbegin()->first)};
        for (int i = 0; i < 6; ++i)
            find.Bind(i + 3, values[i]);
        // Read whole before the first deletion.
        std::vector<wxLongLong> replaced;
        {
            wxSQLite3ResultSet rows = find.ExecuteQuery();
            while (rows.NextRow()) {
                // A stored text that is no date is no copy's.
                const std::optional<CivilDate> stored = ReadStoredDate(rows.GetAsString(1));
                const auto date = stored ? pattern.dates.find(*stored) : pattern.dates.end();
                if (date != pattern.dates.end() && date->second > 0) {
                    --date->second;
                    replaced.push_back(rows.GetInt64(0));
                }
            }
        }
        find.Reset();
        for (const wxLongLong ordinal : replaced) {
            remove.Bind(1, ordinal);
            remove.ExecuteUpdate();
            remove.Reset();
        }
    }
}

// The one earlier copy a new copy replaces: a pending row like it in every stored value, on its
// date. Any other pending row, however alike, is a transaction of its own. The copies alike but
// for their dates are looked for together, through the pending rows' index by account and date,
// and on each date the lowest numbers go first, as many as there are copies on it.
void DeleteReplacedCopies(wxSQLite3Database& base, const std::vector<MovementRow>& copies,
                          const std::vector<wxString>& laterSchemas)
{
    std::vector<ReplacedPattern> patterns;
    for (const MovementRow& copy : copies) {
        auto pattern = std::find_if(patterns.begin(), patterns.end(), [&copy](const ReplacedPattern& p) {
            return p.row->Compte == copy.Compte && p.row->Montant == copy.Montant &&
                   p.row->Categorie == copy.Categorie && p.row->Tier == copy.Tier &&
                   p.row->Instrument == copy.Instrument && p.row->Note == copy.Note;
        });
        if (pattern == patterns.end())
            pattern = patterns.insert(patterns.end(), ReplacedPattern{&copy, {}});
        ++pattern->dates[copy.DateOperation];
    }
    // A copy goes to the base of its date's exercise: the earlier copy it replaces is looked for
    // there first, then in the displayed base, where an older write may have left it.
    std::vector<wxString> schemas = laterSchemas;
    schemas.push_back("main");
    for (const wxString& schema : schemas)
        DeleteReplacedCopiesIn(base, "\"" + schema + "\"", patterns);
}

// Months counted from year 0; an old row's kept text read by its places as it always was, 0 when
// it holds no year and month.
int MonthIndex(const RowDay& day)
{
    if (day.date)
        return day.date->year * 12 + day.date->month - 1;
    int year = 0, month = 0, dayOfMonth = 0;
    if (!ParseIsoDate(day.textAsStored, year, month, dayOfMonth))
        return 0;
    return year * 12 + month - 1;
}

} // namespace

bool IsAccountTransfer(wxSQLite3Database& annualBase, const RepetitionRequest& request)
{
    TransferRow row;
    row.compte = request.compte;
    // As the copies are written: an account keeps its name, blanks and all.
    row.tier = request.tier;
    row.instrument = StoredInstrument(request);
    return row.tier != row.compte && IsTransferRow(annualBase, "main", row);
}

bool ReadRepetitionCount(const wxString& text, long& count)
{
    count = 0;
    size_t start = 0;
    if (!text.empty() && (text[0] == '+' || text[0] == '-'))
        start = 1;
    for (size_t i = start; i < text.length(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
    }
    if (text.length() > start && !text.ToLong(&count, 10))
        return false; // too many digits for a count
    return true;
}

std::vector<RepetitionCopy> RepetitionCopyDates(const std::optional<CivilDate>& dateOperation,
                                                const std::optional<CivilDate>& dateComptabilisation, int count,
                                                int spacing, const CivilDate& today)
{
    std::vector<RepetitionCopy> copies;
    if (!dateOperation)
        return copies;
    for (int i = 1; i <= count; ++i) {
        // Each copy counts from the transaction's date, so a 31st stays a month's end.
        const std::optional<CivilDate> moved = MoveCivilDate(*dateOperation, i * spacing, 0);
        if (!moved)
            break; // past the years four digits write: no copy from here on
        RepetitionCopy copy;
        copy.dateOperation = *moved;
        if (dateComptabilisation)
            copy.dateComptabilisation = MoveCivilDate(*dateComptabilisation, i * spacing, 0);
        copy.past = copy.dateOperation < today;
        copies.push_back(copy);
    }
    return copies;
}

YearEndCount CountToEndOfYear(wxSQLite3Database& annualBase, const RepetitionRequest& request, int chosenSpacing)
{
    YearEndCount result;
    result.dateOperation = request.dateOperation;
    result.dateComptabilisation = request.dateComptabilisation;
    wxSQLite3Statement query = annualBase.PrepareStatement(
        "SELECT DateOperation, DateComptabilisation FROM Mouvements WHERE (Montant=? AND Categorie=? AND Tier=? "
        "AND Instrument=? AND Note=?) ORDER BY DateOperation DESC LIMIT 2");
    BindMoney(query, 1, request.montant);
    query.Bind(2, StoredCategory(request));
    query.Bind(3, request.tier);
    query.Bind(4, StoredInstrument(request));
    query.Bind(5, request.note);
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    if (rows.NextRow()) {
        const wxString latest = rows.GetAsString(0);
        result.dateOperation = ReadEitherOrderDate(latest);
        result.dateComptabilisation = ReadEitherOrderDate(rows.GetAsString(1));
        if (rows.NextRow())
            result.spacing =
                MonthIndex(RowDay::FromStored(latest)) - MonthIndex(RowDay::FromStored(rows.GetAsString(0)));
    }
    if (result.spacing > 0) {
        result.learned = true;
    } else {
        result.spacing = chosenSpacing;
    }
    const int month = result.dateOperation ? result.dateOperation->month : 0;
    result.count = month > 0 && result.spacing > 0 ? (12 - month) / result.spacing : 0;
    return result;
}

std::vector<MovementRow> RepetitionRows(const RepetitionRequest& request, const std::vector<RepetitionCopy>& copies)
{
    std::vector<MovementRow> rows;
    const bool transfer = IsTransfer(request);
    MovementRow pattern;
    pattern.Compte = request.compte;
    pattern.Instrument = StoredInstrument(request);
    pattern.Tier = request.tier;
    // A transfer's copy moves the money as the row does, its mirror the other way: the receiving
    // side's copies are credits.
    const bool received = pattern.Instrument == kTransferReceived;
    pattern.DebitCredit = transfer ? wxString(received ? "C" : "D") : request.debitCredit;
    pattern.Montant = request.montant;
    pattern.Categorie = StoredCategory(request);
    pattern.Note = request.note;
    pattern.NumGrandLivre = "0";
    rows.reserve(copies.size() * (transfer ? 2 : 1));
    for (const RepetitionCopy& copy : copies) {
        if (copy.past)
            continue;
        MovementRow row = pattern;
        row.DateOperation = copy.dateOperation;
        row.DateComptabilisation = copy.dateComptabilisation;
        rows.push_back(row);
        if (transfer) {
            MovementRow mirror = row;
            mirror.Compte = request.tier;
            mirror.Tier = request.compte;
            mirror.Instrument = received ? kTransferSent : kTransferReceived;
            mirror.DebitCredit = received ? "D" : "C";
            rows.push_back(mirror);
        }
    }
    return rows;
}

RepetitionPlan PlanRepetition(const RepetitionRequest& request, int count, int spacing, const CivilDate& today)
{
    RepetitionPlan plan;
    plan.request = request;
    if (count <= 0)
        return plan;
    plan.copies = RepetitionCopyDates(request.dateOperation, request.dateComptabilisation, count, spacing, today);
    if (plan.copies.empty()) {
        plan.badDate = true;
        return plan;
    }
    plan.rows = RepetitionRows(request, plan.copies);
    plan.active = true;
    return plan;
}

void NumberRepetitionRows(RepetitionPlan& plan, long long first)
{
    for (MovementRow& row : plan.rows)
        row.Ordinal = wxString::Format("%lld", first++);
}

void WriteRepetitionRows(wxSQLite3Database& annualBase, const RepetitionPlan& plan,
                         const std::vector<wxString>& laterSchemas)
{
    if (!plan.active)
        return;
    DeleteReplacedCopies(annualBase, plan.rows, laterSchemas);
    if (plan.rows.empty())
        return;
    // One statement for every row. The rows of one account go in one after the other, alike but
    // for their numbers and dates, so only those are bound again; the table holds the same rows
    // whatever the order they went in.
    std::vector<const MovementRow*> order;
    for (const MovementRow& row : plan.rows)
        order.push_back(&row);
    std::stable_partition(order.begin(), order.end(),
                          [&plan](const MovementRow* row) { return row->Compte == plan.rows.front().Compte; });
    const MovementInsert first = BuildMouvementInsert("MouvementsEnAttente", *order.front());
    wxSQLite3Statement insert = annualBase.PrepareStatement(first.sql);
    BindMovementInsert(insert, first);
    const MovementRow* bound = order.front();
    for (const MovementRow* row : order) {
        if (!AlikeButNumberAndDates(*row, *bound))
            BindMovementInsert(insert, BuildMouvementInsert("MouvementsEnAttente", *row));
        else if (row != bound)
            BindMovementNumberAndDates(insert, *row);
        bound = row;
        insert.ExecuteUpdate();
        insert.Reset();
    }
}

int RepetitionCopiesWritten(const RepetitionPlan& plan, std::vector<CivilDate>* pastDates)
{
    int written = 0;
    for (const RepetitionCopy& copy : plan.copies) {
        if (!copy.past)
            ++written;
        else if (pastDates != nullptr)
            pastDates->push_back(copy.dateOperation);
    }
    return written;
}

RepetitionResult WriteRepetition(wxSQLite3Database& annualBase, wxSQLite3Database& generalBase,
                                 const RepetitionRequest& request, int count, int spacing, const CivilDate& today)
{
    RepetitionResult result;
    RepetitionPlan plan = PlanRepetition(request, count, spacing, today);
    if (plan.badDate) {
        result.outcome = RepetitionOutcome::BadDate;
        return result;
    }
    if (!plan.active) {
        result.outcome = RepetitionOutcome::Written;
        return result;
    }
    if (!plan.rows.empty()) {
        const wxString first = NextOrdinals(generalBase, static_cast<int>(plan.rows.size()));
        long long number = 0;
        if (first == "-1" || !first.ToLongLong(&number)) {
            result.outcome = RepetitionOutcome::OrdinalFailure;
            return result;
        }
        NumberRepetitionRows(plan, number);
    }
    try {
        BaseTransaction transaction(annualBase);
        WriteRepetitionRows(annualBase, plan);
        transaction.Commit();
    } catch (const wxSQLite3Exception&) {
        result.outcome = RepetitionOutcome::DatabaseError;
        return result;
    }
    result.outcome = RepetitionOutcome::Written;
    result.written = RepetitionCopiesWritten(plan, &result.pastDates);
    return result;
}
