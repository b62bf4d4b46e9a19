// Deleting and changing pending transactions, their series and composite groups, values bound.
#include "actions/pending_series.h"

#include <algorithm>
#include <vector>

#include <wx/translation.h>
#include <wx/wxsqlite3.h>

#include "store/amounts.h"
#include "store/money_rows.h"
#include "store/movement_rows.h"
#include "store/text_dates.h"
#include "store/base_transaction.h"
#include "store/pending_series_rule.h"
#include "store/transfer_pair.h"
#include "store/validated_statement.h"

namespace {

// Deletes pending rows or changes their amount, alone, as a series or as a composite group, and
// words the messages that report it. A PendingRow's values become bound conditions, from which
// SeriesOrdinals draws the Ordinals of the series; DeletePendingRows and ChangePendingAmount then
// work through that list and the transfer mirrors it leads to. The placeholders here and the
// Values lists must keep the same order, because SeriesOrdinals drops the date and the amount by
// position. Each writing function commits as its last step, so an earlier exit leaves the base as
// it was.
const char* const kSeriesConditions =
    " WHERE DateOperation >= ? AND Compte = ? AND Instrument = ? AND Tier = ? AND Montant = ? AND Categorie = ?";

using Values = std::vector<MovementValue>;

void BindAll(wxSQLite3Statement& statement, const Values& values)
{
    // SQLite numbers its parameters from 1 while the vector starts at 0, so values[0] goes to the
    // first "?".
    for (size_t i = 0; i < values.size(); ++i)
        BindMovementValue(statement, static_cast<int>(i) + 1, values[i]);
}

int Execute(wxSQLite3Database& base, const wxString& sql, const Values& values)
{
    wxSQLite3Statement statement = base.PrepareStatement(sql);
    BindAll(statement, values);
    return statement.ExecuteUpdate();
}

bool Exists(wxSQLite3Database& base, const wxString& sql, const Values& values)
{
    // The condition text is joined straight to the table name, so it must begin with a space. The
    // query gives one row holding 0 or 1, whatever the number of matches.
    wxSQLite3Statement statement = base.PrepareStatement("SELECT EXISTS (SELECT 1 FROM MouvementsEnAttente" + sql + ")");
    BindAll(statement, values);
    wxSQLite3ResultSet result = statement.ExecuteQuery();
    return result.NextRow() && result.GetInt(0) != 0;
}

} // namespace

std::optional<PendingRow> ReadPendingRow(wxSQLite3Database& base, const wxString& ordinal)
{
    wxSQLite3Statement query = base.PrepareStatement(
        "SELECT Ordinal, DateOperation, Compte, Instrument, Tier, Montant, DebitCredit, Categorie, Note "
        "FROM MouvementsEnAttente WHERE Ordinal = ?");
    query.Bind(1, ordinal);
    wxSQLite3ResultSet result = query.ExecuteQuery();
    if (!result.NextRow())
        return std::nullopt;
    PendingRow row;
    row.ordinal = result.GetAsString(0);
    row.date = RowDay::FromStored(result.GetAsString(1));
    row.account = result.GetAsString(2);
    row.instrument = result.GetAsString(3);
    row.thirdParty = result.GetAsString(4);
    row.amount = StoredMoney(result, 5);
    row.direction = result.GetAsString(6);
    row.category = result.GetAsString(7);
    row.note = result.GetAsString(8);
    return row;
}

bool IsGroupedRow(const PendingRow& row)
{
    return row.category == "Grouped credits" || row.category == "Grouped debits";
}

bool IsTransferRow(const PendingRow& row)
{
    // The translation is looked up at each call, so this comparison follows the interface language
    // in use.
    return row.category == "Account to account transfer" ||
           row.category == wxGetTranslation("Account to account transfer");
}

namespace {

// The pending rows a series action takes: the row alone, or it and its following copies. A series
// is told by the pending list's series rule (store/pending_series_rule.h).
std::vector<wxString> SeriesOrdinals(wxSQLite3Database& base, const wxString& conditions, const Values& values,
                                     const PendingRow& clicked)
{
    // The rows alike at every date and amount (the conditions' first and fifth values): a run's
    // step and days are told by its earlier copies too.
    wxString alike = conditions;
    // Both pieces must match the wording of kSeriesConditions exactly, spaces included. If one
    // were not found, its placeholder would stay in the query while its value is dropped below,
    // and the later values would be bound to the wrong columns.
    alike.Replace("DateOperation >= ? AND ", "");
    alike.Replace(" AND Montant = ?", "");
    // Leaving out the date moves the amount from index 4 to index 3, where the next line erases
    // it: {date, account, instrument, third party, amount, category} becomes {account, instrument,
    // third party, category}. Conditions added by a caller must therefore come after these six.
    Values alikeValues(values.begin() + 1, values.end());
    alikeValues.erase(alikeValues.begin() + 3);
    // The date order lets SeriesFrom read the copies as a run; the Ordinal settles the order of
    // copies on the same day.
    wxSQLite3Statement query = base.PrepareStatement("SELECT Ordinal, DateOperation, Montant FROM MouvementsEnAttente" +
                                                     alike + " ORDER BY DateOperation, Ordinal");
    BindAll(query, alikeValues);
    std::vector<wxString> ordinals;
    std::vector<SeriesCandidate> candidates;
    {
        wxSQLite3ResultSet rows = query.ExecuteQuery();
        while (rows.NextRow()) {
            // Both vectors grow together, so an index into candidates names the same row in
            // ordinals.
            ordinals.push_back(rows.GetAsString(0));
            candidates.push_back({RowDay::FromStored(rows.GetAsString(1)), StoredMoney(rows, 2)});
        }
    }
    const auto own = std::find(ordinals.begin(), ordinals.end(), clicked.ordinal);
    // The clicked row may no longer match the values it was read with, for instance when its
    // category has changed since. The action then falls on its Ordinal alone and takes no copies.
    if (own == ordinals.end())
        return {clicked.ordinal};
    std::vector<wxString> series;
    for (size_t index : SeriesFrom(candidates, static_cast<size_t>(own - ordinals.begin())))
        series.push_back(ordinals[index]);
    return series;
}

// The other side of a pending transfer copy, as the table holds it now.
wxString PendingMirror(wxSQLite3Database& base, const wxString& ordinal)
{
    // The row is read again from the table rather than taken from the caller's copy. An empty text
    // means that there is no other side to treat.
    const std::optional<TransferRow> row = ReadTransferRow(base, "main", "MouvementsEnAttente", ordinal);
    return row ? FindTransferMirror(base, "main", "MouvementsEnAttente", *row) : wxString();
}

} // namespace

std::vector<wxString> FollowingCopies(wxSQLite3Database& base, const PendingRow& row)
{
    wxString conditions = kSeriesConditions;
    Values values{row.date.Stored(), row.account, row.instrument, row.thirdParty, row.amount, row.category};
    wxString withDirection = conditions + " AND DebitCredit = ?";
    Values directed = values;
    // The direction goes last, as its placeholder does, so the date and the amount keep the
    // positions SeriesOrdinals counts on.
    directed.push_back(row.direction);
    // This test still includes the date and the amount, so it looks only at rows from the clicked
    // one's date on. When none has the direction, the search runs without it instead of finding
    // nothing.
    if (Exists(base, withDirection, directed)) {
        conditions = withDirection;
        values = directed;
    }
    return SeriesOrdinals(base, conditions, values, row);
}

PendingDeletion DeletePendingRows(wxSQLite3Database& base, const PendingRow& row, bool thisOnly)
{
    PendingDeletion deletion;
    // Opened before the series is looked up, so that the search and the deletions belong to the
    // same transaction.
    BaseTransaction transaction(base);
    const std::vector<wxString> ordinals = thisOnly ? std::vector<wxString>{row.ordinal} : FollowingCopies(base, row);
    // Each copy of a transfer goes with its own other side, found while both are there.
    for (const wxString& ordinal : ordinals) {
        const wxString mirror = PendingMirror(base, ordinal);
        deletion.deleted += DeleteMovementRow(base, "MouvementsEnAttente", ordinal);
        if (!mirror.empty()) {
            const int gone = DeleteMovementRow(base, "MouvementsEnAttente", mirror);
            // A counterpart counts in both totals: three transfer copies, each with its other
            // side, give deleted 6 and counterparts 3.
            deletion.counterparts += gone;
            deletion.deleted += gone;
        }
    }
    transaction.Commit();
    return deletion;
}

wxString PendingDeletionMessage(const PendingDeletion& deletion, const wxString& counterpartAccount)
{
    wxString message = _("* transaction$ deleted\n");
    // The count is filled in before the counterpart sentence is appended, because that sentence
    // has a "*" of its own, meant for the account.
    message.Replace("*", wxString::Format("%d", deletion.deleted));
    if (deletion.counterparts > 0) {
        wxString counterpart = _("including the corresponding transaction$ in account '*'.");
        counterpart.Replace("*", counterpartAccount);
        // The sentence's plural follows the counterparts, not all the rows deleted, so its "$" is
        // settled before the final replacement. One transfer pair gives deleted 2 and counterparts
        // 1: "transactions" in the first sentence, "transaction" in the second.
        if (deletion.counterparts < 2) {
            counterpart.Replace("$", wxEmptyString);
            counterpart.Replace(" les ", " l'"); // the French wording
        } else {
            counterpart.Replace("$", "s");
        }
        message += counterpart;
    }
    message.Replace("$", deletion.deleted >= 2 ? "s" : "");
    return message;
}

int ChangePendingAmount(wxSQLite3Database& base, const PendingRow& row, bool thisOnly, Money newAmount)
{
    BaseTransaction transaction(base);
    std::vector<wxString> ordinals{row.ordinal};
    // This search is narrower than the one for a deletion: the direction and the Note must always
    // match, with no second try without them. They follow the six common conditions, as
    // SeriesOrdinals requires.
    if (!thisOnly)
        ordinals = SeriesOrdinals(base, wxString(kSeriesConditions) + " AND DebitCredit = ? AND Note = ?",
                                  Values{row.date.Stored(), row.account, row.instrument, row.thirdParty, row.amount,
                                         row.category, row.direction, row.note},
                                  row);
    // A transfer copy's other side takes the same amount; every side is told before any changes.
    std::vector<wxString> mirrors;
    for (const wxString& ordinal : ordinals) {
        const wxString mirror = PendingMirror(base, ordinal);
        // A mirror reached from two copies is listed once.
        if (!mirror.empty() && std::find(mirrors.begin(), mirrors.end(), mirror) == mirrors.end())
            mirrors.push_back(mirror);
    }
    wxSQLite3Statement update = base.PrepareStatement("UPDATE MouvementsEnAttente SET Montant = ? WHERE Ordinal = ?");
    int changed = 0;
    for (const wxString& ordinal : ordinals) {
        BindMoney(update, 1, newAmount);
        update.Bind(2, ordinal);
        // Only the rows of the series are counted. A mirror that is itself in the series counts
        // here once, and its second update below writes the same amount again.
        changed += update.ExecuteUpdate();
        update.Reset();
    }
    for (const wxString& mirror : mirrors) {
        BindMoney(update, 1, newAmount);
        update.Bind(2, mirror);
        update.ExecuteUpdate();
        update.Reset();
    }
    transaction.Commit();
    return changed;
}

wxString PendingModifiedMessage(int changed)
{
    wxString message = _("* transaction$ modified");
    message.Replace("*", wxString::Format("%d", changed));
    // 0 and 1 take the singular: "1 transaction modified", but "3 transactions modified".
    message.Replace("$", changed >= 2 ? "s" : "");
    return message;
}

int DeletePendingGroup(wxSQLite3Database& base, const wxString& table, const wxString& reference, wxString& refusal)
{
    // Cleared first, so that after a return of 0 a filled text means a refusal and an empty one
    // means that no row matched.
    refusal.clear();
    // A table name cannot be bound as a value and is joined into the DELETE below, so only these
    // two names may pass.
    if (reference.empty() || (table != "MouvementsEnAttente" && table != "Mouvements"))
        return -1;
    // The Note alone could also match an ordinary transaction whose note happens to equal the
    // reference; the second condition keeps to composite rows.
    const wxString conditions = wxString(" WHERE Note = ? AND ") + kCompositeRows;
    BaseTransaction transaction(base);
    // The group's posted rows may not leave a validated statement.
    std::vector<PlannedRowChange> changes;
    {
        // Posted rows are checked whichever table was asked for, since a deletion from the pending
        // table removes them too. The query ends with this block, before the deletions run.
        wxSQLite3Statement posted = base.PrepareStatement("SELECT Ordinal FROM Mouvements" + conditions);
        BindAll(posted, Values{reference});
        wxSQLite3ResultSet rows = posted.ExecuteQuery();
        while (rows.NextRow())
            changes.push_back({ReadMarkedRow(base, rows.GetAsString(0)), std::nullopt});
    }
    // Nothing has been written at this point, so leaving without a commit loses nothing.
    if (const std::optional<StatementRefusal> refused = RefusalOf(changes)) {
        refusal = StatementRefusalMessage(*refused);
        return 0;
    }
    int deleted = Execute(base, "DELETE FROM " + table + conditions, Values{reference});
    // The reverse does not hold: a deletion asked for Mouvements leaves the group's pending rows
    // in place.
    if (table == "MouvementsEnAttente")
        deleted += Execute(base, "DELETE FROM Mouvements" + conditions, Values{reference});
    transaction.Commit();
    return deleted;
}

wxString ApplyPendingGroupChange(wxSQLite3Database& base, const wxString& reference, Money newTotal,
                                 const std::vector<GroupLine>& lines, const std::vector<int>& changedRows,
                                 const InstrumentTerms& terms, const std::vector<ExerciseBase>& laterBases)
{
    // A line's values in their stored form, held until every changed line has passed its checks.
    struct LineUpdate {
        wxString date, instrument, thirdParty, direction, category, nature, ordinal;
        Money amount;
    };
    // All lines are converted and checked before the transaction opens, so a refusal on the last
    // one leaves the earlier ones unwritten too.
    std::vector<LineUpdate> updates;
    for (int index : changedRows) {
        // An index outside the lines is passed over and does not refuse the change.
        if (index < 0 || static_cast<size_t>(index) >= lines.size())
            continue;
        const GroupLine& line = lines[static_cast<size_t>(index)];
        LineUpdate update;
        update.date = DisplayToIsoDate(line[kLineDate], 1);
        int year = 0, month = 0, day = 0;
        if (!ParseIsoDate(update.date, year, month, day))
            return _("Invalid date");
        // Its line alone would belong to another base than its summary and other lines.
        for (const ExerciseBase& later : laterBases)
            if (later.first <= CivilDate{year, month, day} && CivilDate{year, month, day} <= later.last) {
                // Both ends of the exercise count as inside it. The message shows the date as the
                // dialog had it, not the converted one.
                wxString refusal = _("The date * lies in the exercise &, which has its own base: the lines of a "
                                     "composite transaction stay together in one exercise");
                refusal.Replace("*", line[kLineDate]);
                refusal.Replace("&", later.yearText);
                return refusal;
            }
        // The lists work in pairs by position. A shown term at index 4 of termsDisplay takes its
        // stored name from termsEnglish[4]; if that name is at index 2 of instrumentNames, its
        // direction is instrumentDirections[2]. The size tests guard against a list shorter than
        // its partner.
        const int display =
            terms.termsDisplay != nullptr ? terms.termsDisplay->Index(line[kLineInstrument]) : wxNOT_FOUND;
        const bool englishKnown =
            display != wxNOT_FOUND && terms.termsEnglish != nullptr && display < (int)terms.termsEnglish->size();
        update.instrument = englishKnown ? (*terms.termsEnglish)[display] : wxString();
        const int name = englishKnown && terms.instrumentNames != nullptr ? terms.instrumentNames->Index(update.instrument)
                                                                          : wxNOT_FOUND;
        // A missing list, an unknown term and a name without a direction all end here, so no line
        // is written with an empty direction.
        if (name == wxNOT_FOUND || terms.instrumentDirections == nullptr ||
            name >= (int)terms.instrumentDirections->size()) {
            wxString refusal = _("Unknown instrument: '*'");
            refusal.Replace("*", line[kLineInstrument]);
            return refusal;
        }
        update.direction = (*terms.instrumentDirections)[name];
        const std::optional<Money> amount = ReadMoney(line[kLineAmount], true);
        if (!amount)
            return _("Invalid amount");
        update.amount = *amount;
        update.thirdParty = line[kLineThirdParty];
        update.category = line[kLineCategory];
        update.nature = line[kLineNature];
        update.ordinal = line[kLineOrdinal];
        updates.push_back(update);
    }

    BaseTransaction transaction(base);
    // The total is written even when no line has changed. The Nature condition keeps it off the
    // detail rows, which share the summary's Note.
    wxSQLite3Statement summary = base.PrepareStatement(
        "UPDATE MouvementsEnAttente SET Montant = ? WHERE Note = ? AND Nature = ?");
    BindMoney(summary, 1, newTotal);
    summary.Bind(2, reference);
    summary.Bind(3, wxString(kNatureGlobal));
    summary.ExecuteUpdate();
    // Both date columns take the line's single date, so its operation and accounting dates are
    // equal after a change.
    wxSQLite3Statement line = base.PrepareStatement(
        "UPDATE MouvementsEnAttente SET DateComptabilisation = ?, DateOperation = ?, Instrument = ?, Tier = ?, "
        "DebitCredit = ?, Montant = ?, Categorie = ?, Nature = ? WHERE Ordinal = ?");
    for (const LineUpdate& update : updates) {
        line.Reset();
        line.Bind(1, update.date);
        line.Bind(2, update.date);
        line.Bind(3, update.instrument);
        line.Bind(4, update.thirdParty);
        line.Bind(5, update.direction);
        BindMoney(line, 6, update.amount);
        line.Bind(7, update.category);
        line.Bind(8, update.nature);
        line.Bind(9, update.ordinal);
        line.ExecuteUpdate();
    }
    transaction.Commit();
    return wxString();
}
