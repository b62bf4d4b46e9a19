// The rule that keeps a validated bank statement as it was validated.
#include "store/validated_statement.h"

#include <wx/intl.h>
#include <wx/wxsqlite3.h>

#include "store/money.h"

// Decides whether a planned change to a row of Mouvements would alter a validated statement, and
// words the refusal. ReadMarkedRow gives the row as stored; RefusalOf compares it with what it is
// to become and returns the statement touched, if any; the form for a list applies that test to
// each change in turn. Nothing here writes, so the answer protects a statement only when it is
// asked for before the first write.
bool IsValidatedMark(const wxString& mark)
{
    // Case-sensitive: "r" is a tick of the statement in progress.
    return mark.StartsWith("R");
}

namespace {

bool SameOnStatement(const MarkedRow& a, const MarkedRow& b)
{
    // The Ordinal is left out, so a row that only changes its number counts as unchanged.
    return a.compte == b.compte && a.date == b.date && a.tier == b.tier && a.direction == b.direction &&
           a.amount == b.amount && a.mark == b.mark;
}

} // namespace

std::optional<StatementRefusal> RefusalOf(const std::optional<MarkedRow>& before,
                                          const std::optional<MarkedRow>& after)
{
    // Comes before the mark tests, so that a validated row whose shown values stay the same is let
    // through.
    if (before && after && SameOnStatement(*before, *after))
        return std::nullopt;
    // The old side is tested first: a row going from "R 12" to "R 13" is refused in the name of "R
    // 12".
    if (before && IsValidatedMark(before->mark))
        return StatementRefusal{before->compte, before->mark};
    if (after && IsValidatedMark(after->mark))
        return StatementRefusal{after->compte, after->mark};
    return std::nullopt;
}

std::optional<StatementRefusal> RefusalOf(const std::vector<PlannedRowChange>& changes)
{
    // Stops at the first refusal, so the order of the list decides which statement is named when
    // several would be altered.
    for (const PlannedRowChange& change : changes)
        if (std::optional<StatementRefusal> refusal = RefusalOf(change.before, change.after))
            return refusal;
    return std::nullopt;
}

std::optional<MarkedRow> ReadMarkedRow(wxSQLite3Database& base, const wxString& ordinal,
                                             const wxString& schema)
{
    // The schema is joined into the SQL as text, so any name but these two throws before a
    // statement is prepared.
    if (schema != "main" && schema != "\"nextyear\"")
        throw std::invalid_argument("not a base of the books");
    // A NULL mark is read as empty text, which is no validated mark and equals an unmarked row's.
    wxSQLite3Statement query = base.PrepareStatement(
        "SELECT Compte, DateOperation, Tier, DebitCredit, Montant, COALESCE(Rapprochement, '') FROM " + schema +
        ".Mouvements WHERE Ordinal = ?");
    query.Bind(1, ordinal);
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    if (!rows.NextRow())
        return std::nullopt;
    MarkedRow row;
    row.ordinal = ordinal;
    row.compte = rows.GetAsString(0);
    row.date = RowDay::FromStored(rows.GetAsString(1));
    row.tier = rows.GetAsString(2);
    row.direction = rows.GetAsString(3);
    row.amount = StoredMoney(rows, 4);
    row.mark = rows.GetAsString(5);
    return row;
}

wxString StatementRefusalMessage(const StatementRefusal& refusal)
{
    // The arguments fill the places in order: mark, account, account again. A translation must
    // keep all three.
    return wxString::Format(_("This would change the validated bank statement '%s' of account '%s'. Nothing was "
                              "changed.\n\nTo change it, first take the transaction off that statement: clear its "
                              "mark in the Rec column of account '%s'."),
                            refusal.mark, refusal.account, refusal.account);
}
