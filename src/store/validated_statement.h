// A validated bank statement is closed: a row whose mark begins with "R" stays on it as it was
// validated. No path takes such a row off its statement, changes what the statement shows of it
// (account, date, third party, amount, direction, mark) or adds a row to it; such a change is
// refused, naming the statement, and the person frees the row first by clearing its mark (which
// asks). One rule for every path: the entry, Move, Delete, Undo, a pending group's delete and the
// stocks trades' cash rows consult it before they write.
#pragma once

#include <optional>
#include <vector>

#include <wx/string.h>

#include "store/money.h"
#include "store/row_day.h"

class wxSQLite3Database;

// A mark of a validated statement ("R-06-Dece", "R 12"); "r" is a tick, not a statement.
bool IsValidatedMark(const wxString& mark);

// What a statement shows of one row of Mouvements.
struct MarkedRow {
    wxString ordinal;
    wxString compte;
    RowDay date;
    wxString tier;
    wxString direction;
    Money amount;
    wxString mark;
};

// The validated statement a change would alter.
struct StatementRefusal {
    wxString account;
    wxString mark;
};

// The rule: a row before the change (none: it arrives) and after it (none: it goes). Refused when
// either side lies on a validated statement and the two differ in what the statement shows.
std::optional<StatementRefusal> RefusalOf(const std::optional<MarkedRow>& before,
                                          const std::optional<MarkedRow>& after);

// The row of that Ordinal in schema.Mouvements ("main" or an attached base), none when absent.
std::optional<MarkedRow> ReadMarkedRow(wxSQLite3Database& base, const wxString& ordinal,
                                             const wxString& schema = "main");

// One planned change of a stored row: what it becomes (none: it goes), or a new row (before none).
struct PlannedRowChange {
    std::optional<MarkedRow> before;
    std::optional<MarkedRow> after;
};
// The first refusal among the changes, none when every change may be written.
std::optional<StatementRefusal> RefusalOf(const std::vector<PlannedRowChange>& changes);

// What the person is told: the account, the statement's mark and how to free the row. Translated.
wxString StatementRefusalMessage(const StatementRefusal& refusal);
