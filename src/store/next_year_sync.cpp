// The next exercise's base brought up to date from the displayed base, in one unit of work.
#include "store/next_year_sync.h"

#include <stdexcept>
#include <vector>

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/wxsqlite3.h>

#include "store/movement_rows.h"
#include "store/base_transaction.h"

namespace {

// Brings the next exercise's base level with the displayed one over a single SQLite connection,
// the target being attached under the alias held here. A list of tables says what is copied and
// how; CopyMissingRows turns an entry into one INSERT from a SELECT that adds the rows the target
// lacks and leaves its own alone. UpdateNextYearBase lists the rows to move and draws their new
// numbers, copies the reference rows, has MoveRows carry pending rows and then movements, and
// commits once. CopyMissingReferenceRows runs the same list alone, inside its caller's
// transaction.
const char* const kTarget = "NextYearBase";

// A reference table, its key, and how its columns are copied.
struct ReferenceCopy {
    const char* table;
    const char* key;
    std::vector<const char*> onlyColumns;               // empty: every column both tables have
    std::vector<const char*> skippedColumns;
    std::vector<std::pair<const char*, const char*>> fixedValues; // column, SQL literal
    const char* extraCondition = nullptr;               // on the source row
};

const std::vector<ReferenceCopy>& ReferenceCopies()
{
    static const std::vector<ReferenceCopy> copies = {
        {"Instruments", "Instrument", {}, {}, {}},
        {"Categories", "Categorie", {}, {}, {}},
        {"Tiers", "Tier", {}, {"NCarte"}, {}},
        {"ComptesCourants", "Compte", {}, {}, {{"SoldeInitial", "'0'"}, {"SoldeReel", "'N'"}}},
        {"ComptesTitres", "Compte", {}, {"DerniereEvaluation", "DateDerniereEvaluationJJMMAAAA"}, {}},
        {"MouvementsType", "Tier", {"Tier", "Instrument", "Categorie"}, {}, {}},
        {"CompositeCategories", "CompositeCategorie", {}, {}, {}},
        {"CompositeTiers", "CompositeTier", {}, {}, {}},
        // Accounts copied above need their line in the account list.
        {"TousLesComptes", "Compte", {}, {}, {},
         "Compte IN (SELECT Compte FROM main.ComptesCourants UNION SELECT Compte FROM main.ComptesTitres)"},
    };
    return copies;
}

bool Contains(const std::vector<const char*>& names, const wxString& name)
{
    for (const char* n : names) {
        if (name == n)
            return true;
    }
    return false;
}

// An identifier between double quotes, its own doubled.
wxString QuotedName(const wxString& name)
{
    wxString quoted = name;
    quoted.Replace("\"", "\"\"");
    return "\"" + quoted + "\"";
}

// Copies the source rows whose key the target lacks; true when a row was written.
bool CopyMissingRows(wxSQLite3Database& base, const ReferenceCopy& copy, const wxString& targetSchema)
{
    const wxString target = QuotedName(targetSchema);
    wxArrayString columns;
    for (const wxString& name : CommonColumns(base, copy.table, "main", targetSchema)) {
        // A column left out here is not named in the INSERT, so the new row gets the target
        // table's default for it: a third party arrives without its NCarte.
        if ((copy.onlyColumns.empty() || Contains(copy.onlyColumns, name)) && !Contains(copy.skippedColumns, name))
            columns.push_back(name);
    }
    wxString values;
    for (const wxString& name : columns) {
        if (!values.empty())
            values += ", ";
        wxString value = QuotedName(name);
        // The column stays in the INSERT list and only its selected value changes: a new
        // ComptesCourants row gets '0' as SoldeInitial and 'N' as SoldeReel, whatever the source
        // holds.
        for (const auto& [column, literal] : copy.fixedValues) {
            if (name == column)
                value = literal;
        }
        values += value;
    }
    const wxString table = QuotedName(copy.table);
    const wxString key = QuotedName(copy.key);
    // With keys A, B and C in the source and A in the target, B and C are inserted. A single NULL
    // key in the subquery would keep NOT IN from being true for B and C, hence its filter.
    wxString sql = "INSERT INTO " + target + "." + table + " (" + QuotedColumnList(columns) +
                   ") SELECT " + values + " FROM main." + table + " WHERE " + key + " NOT IN (SELECT " + key +
                   " FROM " + target + "." + table + " WHERE " + key + " IS NOT NULL)";
    if (copy.extraCondition != nullptr)
        sql += wxString(" AND ") + copy.extraCondition;
    return base.ExecuteUpdate(sql) > 0;
}

// Reads the whole list before anything is written, so the moves do not alter a table under an open
// cursor. The first day is compared as text, which follows the calendar for YYYY-MM-DD dates.
std::vector<wxLongLong> DueOrdinals(wxSQLite3Database& base, const wxString& sql, const wxString& firstDay)
{
    wxSQLite3Statement query = base.PrepareStatement(sql);
    query.Bind(1, firstDay);
    std::vector<wxLongLong> ordinals;
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    while (rows.NextRow())
        ordinals.push_back(rows.GetInt64(0));
    return ordinals;
}

// Moves the rows, each under its new number, with every column both tables have.
void MoveRows(wxSQLite3Database& base, const wxString& table, const std::vector<wxLongLong>& ordinals,
              long long& nextNumber)
{
    if (ordinals.empty())
        return;
    wxArrayString columns = CommonColumns(base, table, "main", kTarget);
    columns.Remove("Ordinal");
    const wxString list = QuotedColumnList(columns);
    wxSQLite3Statement insert = base.PrepareStatement("INSERT INTO " + wxString(kTarget) + "." + table +
                                                      " (Ordinal, " + list + ") SELECT ?, " + list + " FROM main." +
                                                      table + " WHERE Ordinal = ?");
    wxSQLite3Statement remove = base.PrepareStatement("DELETE FROM main." + table + " WHERE Ordinal = ?");
    for (const wxLongLong& ordinal : ordinals) {
        insert.Bind(1, wxLongLong(nextNumber++));
        insert.Bind(2, ordinal);
        // The copy must come before the delete, which removes the row it reads; the throw keeps a
        // row that was not copied from being deleted.
        if (insert.ExecuteUpdate() != 1)
            throw std::runtime_error("row not copied");
        insert.Reset();
        remove.Bind(1, ordinal);
        remove.ExecuteUpdate();
        remove.Reset();
    }
}

} // namespace

bool CopyMissingReferenceRows(wxSQLite3Database& base, const wxString& targetSchema)
{
    bool changed = false;
    // The copy stands on the left of the || so that it runs even when changed is already true;
    // swapped, the tables after the first one written would be skipped.
    for (const ReferenceCopy& copy : ReferenceCopies())
        changed = CopyMissingRows(base, copy, targetSchema) || changed;
    return changed;
}

NextYearUpdate UpdateNextYearBase(wxSQLite3Database& source, wxSQLite3Database& generalBase,
                                  const wxString& targetFile, const wxString& targetText, const wxString& firstDay,
                                  const StepCheck& check)
{
    NextYearUpdate result;
    int stage = 1;
    // Attaching a missing file would create it.
    if (!wxFileName::FileExists(targetFile)) {
        result.failedStage = stage;
        return result;
    }
    bool attached = false;
    try {
        wxSQLite3Statement attach = source.PrepareStatement("ATTACH DATABASE ? AS NextYearBase");
        attach.Bind(1, targetFile);
        attach.ExecuteUpdate();
        attached = true;
        // SQLite refuses ATTACH inside a transaction, so the target is attached first. IMMEDIATE
        // takes the write lock before the lists are read, so no other connection can change the
        // rows between their selection and their move.
        BaseTransaction transaction(source, WXSQLITE_TRANSACTION_IMMEDIATE);

        ReachStep(check, "pending rows");
        const std::vector<wxLongLong> pending = DueOrdinals(
            source, "SELECT Ordinal FROM main.MouvementsEnAttente WHERE DateOperation >= ? ORDER BY Ordinal", firstDay);
        const std::vector<wxLongLong> movements = DueOrdinals(
            source,
            "SELECT Ordinal FROM main.Mouvements WHERE DateOperation >= ? AND Compte IN "
            "(SELECT Compte FROM main.ComptesCourants) ORDER BY Ordinal",
            firstDay);
        long long nextNumber = 0;
        if (!pending.empty() || !movements.empty()) {
            ReachStep(check, "numbers");
            // One block serves both moves: with 500 as the first number, two pending rows take 500
            // and 501 and three movements 502 to 504, because MoveRows advances nextNumber by
            // reference.
            const wxString first = NextOrdinals(generalBase, static_cast<int>(pending.size() + movements.size()));
            if (first == "-1" || !first.ToLongLong(&nextNumber))
                throw std::runtime_error("no transaction numbers");
        }

        stage = 2;
        for (const ReferenceCopy& copy : ReferenceCopies()) {
            ReachStep(check, copy.table);
            if (CopyMissingRows(source, copy, kTarget))
                result.changed = true;
        }
        ReachStep(check, "pending port");
        MoveRows(source, "MouvementsEnAttente", pending, nextNumber);
        result.pendingPorted = !pending.empty();
        if (result.pendingPorted)
            result.changed = true;

        stage = 3;
        ReachStep(check, "movements");
        MoveRows(source, "Mouvements", movements, nextNumber);
        // The changed flag is left alone here: a run that moves movements and nothing else returns
        // changed false and movementsMoved true.
        result.movementsMoved = !movements.empty();

        ReachStep(check, "commit");
        transaction.Commit();
    } catch (...) {
        // Flags set before the failure speak of rows that did not stay moved; clearing them also
        // keeps the report below from being built.
        result = NextYearUpdate();
        result.failedStage = stage;
    }
    // The transaction object has gone out of scope by now, as DETACH needs it to be over; an alias
    // left attached would make the next ATTACH fail.
    if (attached) {
        try {
            source.ExecuteUpdate("DETACH DATABASE NextYearBase");
        } catch (...) {
        }
    }
    if (result.pendingPorted || result.movementsMoved) {
        result.report = wxGetTranslation("Pending transactions for N*ewYear were moved to the base of N*ewYear");
        result.report.Replace("N*ewYear", targetText);
    }
    return result;
}
