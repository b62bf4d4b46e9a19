// Transaction rows and numbers: every value is bound, table names come from a fixed list.
#include "store/movement_rows.h"

#include <stdexcept>

#include <wx/translation.h>

#include "store/base_error.h"
#include "store/base_transaction.h"
#include "store/text_dates.h"

namespace {

// The two names are matched with case, as the code spells them. Both tables take the same column
// lists, which is why the functions here can serve either.
bool IsMovementTable(const wxString& table)
{
    return table == "Mouvements" || table == "MouvementsEnAttente";
}

// A table name cannot be bound as a value, so it is checked here before being pasted into SQL. A
// refusal throws std::invalid_argument, which a caller catching only wxSQLite3Exception lets
// through. The reference returned is the argument itself and lives no longer than it.
const wxString& CheckedMovementTable(const wxString& table)
{
    if (!IsMovementTable(table))
        throw std::invalid_argument("not a movement table: " + table.utf8_string());
    return table;
}

// Column list of the insert; DateOperation precedes DateComptabilisation here and the values
// follow the list, so each date lands in its own column.
const char* const kInsertColumns =
    " (Ordinal, Compte, DateOperation, DateComptabilisation, Instrument, Tier, DebitCredit, Montant, "
    "Categorie, Rapprochement, Note, NumGrandLivre, Nature, NoteDetail) "
    "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)";

// MoveMouvements pastes this list on both sides of its INSERT ... SELECT, so the order is free but
// the content is not: a column left out here would be lost, since the source row is deleted after
// the copy.
const char* const kRowColumns =
    "Ordinal, Compte, DateComptabilisation, DateOperation, Instrument, Tier, DebitCredit, Montant, "
    "Categorie, Rapprochement, Note, Nature, NumGrandLivre, NoteDetail";

// A row without an accounting date holds an empty text in its column.
RowDay AccountingDay(const MovementRow& row)
{
    return row.DateComptabilisation ? RowDay(*row.DateComptabilisation) : RowDay();
}

// Gives the first number of a block of count and stores the last one. With 41 stored and a count
// of 3, it stores 44 and returns "42", so the caller owns 42 to 44. The block is committed before
// it is used: numbers whose rows are never written are not given back. "-1" means that none was
// reserved and must be tested for before use.
wxString ReserveOrdinals(wxSQLite3Database& generalBase, int count, wxString* failure = nullptr)
{
    if (count < 1)
        return "-1";
    try {
        BaseTransaction transaction(generalBase);
        wxLongLong last = 0;
        bool hasRow = false;
        {
            // The inner scope closes the result set before the table is written and the
            // transaction committed.
            wxSQLite3ResultSet rows = generalBase.ExecuteQuery("SELECT * FROM Ordinals");
            if (rows.NextRow()) {
                hasRow = true;
                // The second argument is the value for NULL: a NULL number counts as 0, and
                // numbering then starts at 1, as with an empty table.
                last = rows.GetInt64(0, 0);
            }
        }
        const wxLongLong highest = last + count;
        // An empty table gets its row, so that the number handed out is remembered.
        wxSQLite3Statement write = generalBase.PrepareStatement(
            hasRow ? "UPDATE Ordinals SET Ordinal = ?" : "INSERT INTO Ordinals (Ordinal) VALUES (?)");
        write.Bind(1, highest.ToString());
        write.ExecuteUpdate();
        transaction.Commit();
        return (last + 1).ToString();
    } catch (const wxSQLite3Exception& error) {
        // The cause (disk full, read-only folder, base locked) is what the user can act on.
        if (failure)
            *failure = DescribeBaseError(error);
        return "-1";
    }
}

} // namespace

MovementInsert BuildMouvementInsertText(const wxString& table, const wxString& ordinal, const wxString& compte,
                                        const RowDay& dateComptabilisation, const RowDay& dateOperation,
                                        const wxString& instrument, const wxString& tier,
                                        const wxString& debitCredit, Money montant,
                                        const wxString& categorie, const wxString& rapprochement,
                                        const wxString& note, const wxString& numGrandLivre,
                                        const wxString& nature, const wxString& noteDetail)
{
    MovementInsert insert;
    insert.sql = "INSERT INTO " + CheckedMovementTable(table) + kInsertColumns;
    // The nth value goes to the nth placeholder of kInsertColumns. The two dates arrive accounting
    // date first and are swapped here; being of one type, a mix-up would compile unnoticed.
    insert.values = {ordinal,  compte,        dateOperation.Stored(), dateComptabilisation.Stored(),
                     instrument, tier,        debitCredit,          montant,
                     categorie, rapprochement, note,                numGrandLivre,
                     nature,   noteDetail};
    return insert;
}

MovementInsert BuildMouvementInsert(const wxString& table, const wxString& ordinal, const wxString& compte,
                                    const RowDay& dateComptabilisation, const RowDay& dateOperation,
                                    const wxString& instrument, const wxString& tier,
                                    const wxString& debitCredit, Money montant,
                                    const wxString& categorie, const wxString& rapprochement,
                                    const wxString& note, long numGrandLivre, const wxString& nature,
                                    const wxString& noteDetail)
{
    return BuildMouvementInsertText(table, ordinal, compte, dateComptabilisation, dateOperation, instrument,
                                    tier, debitCredit, montant, categorie, rapprochement, note,
                                    wxString::Format("%ld", numGrandLivre), nature, noteDetail);
}

MovementInsert BuildMouvementInsert(const wxString& table, const MovementRow& row)
{
    return BuildMouvementInsertText(table, row.Ordinal, row.Compte, AccountingDay(row), row.DateOperation,
                                    row.Instrument, row.Tier, row.DebitCredit, row.Montant, row.Categorie,
                                    row.Rapprochement, row.Note, row.NumGrandLivre, row.Nature, row.NoteDetail);
}

// Money goes through BindMoney; any other value must hold a wxString, or std::get throws.
void BindMovementValue(wxSQLite3Statement& statement, int index, const MovementValue& value)
{
    if (const Money* amount = std::get_if<Money>(&value))
        BindMoney(statement, index, *amount);
    else
        statement.Bind(index, std::get<wxString>(value));
}

void BindMovementInsert(wxSQLite3Statement& statement, const MovementInsert& insert)
{
    // SQLite numbers its parameters from 1, the vector from 0.
    for (size_t i = 0; i < insert.values.size(); ++i)
        BindMovementValue(statement, static_cast<int>(i + 1), insert.values[i]);
}

// Serves a statement already bound once and run for several rows: SQLite keeps bindings across a
// reset, so the values not set here stay those of the previous run. The statement must be reset
// before this call.
void BindMovementNumberAndDates(wxSQLite3Statement& statement, const MovementRow& row)
{
    // Places in kInsertColumns.
    statement.Bind(1, row.Ordinal);
    statement.Bind(3, StoredDate(row.DateOperation));
    statement.Bind(4, AccountingDay(row).Stored());
}

// Opens no transaction: a caller that writes several rows together must hold one.
void ExecuteMovementInsert(wxSQLite3Database& base, const MovementInsert& insert)
{
    wxSQLite3Statement statement = base.PrepareStatement(insert.sql);
    BindMovementInsert(statement, insert);
    statement.ExecuteUpdate();
}

// Returns the number of rows deleted, 0 when the number is not in the table.
int DeleteMovementRow(wxSQLite3Database& base, const wxString& table, const wxString& ordinal)
{
    wxSQLite3Statement remove =
        base.PrepareStatement("DELETE FROM " + CheckedMovementTable(table) + " WHERE Ordinal = ?");
    remove.Bind(1, ordinal);
    return remove.ExecuteUpdate();
}

wxString NextOrdinal(wxSQLite3Database& generalBase)
{
    return ReserveOrdinals(generalBase, 1);
}

wxString NextOrdinals(wxSQLite3Database& generalBase, int count)
{
    return ReserveOrdinals(generalBase, count);
}

// failure is written only when the base reports an error. A count below 1 also returns "-1" but
// leaves failure as it came.
wxString NextOrdinals(wxSQLite3Database& generalBase, int count, wxString& failure)
{
    return ReserveOrdinals(generalBase, count, &failure);
}

// An unknown instrument and a NULL Sens both give an empty text, so the caller cannot tell them
// apart.
wxString GetInstrumentSens(wxSQLite3Database& base, const wxString& instrument)
{
    wxSQLite3Statement query = base.PrepareStatement("SELECT Sens FROM Instruments WHERE Instrument=?");
    query.Bind(1, instrument);
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    if (!rows.NextRow() || rows.IsNull(0))
        return wxString();
    return rows.GetAsString(0);
}

// All the rows move or the call reports a failure; an empty text means success. A number absent
// from fromTable copies and deletes nothing, and is not reported.
wxString MoveMouvements(wxSQLite3Database& base, const wxArrayString& ordinals, const wxString& toTable,
                        const wxString& fromTable)
{
    const wxString text = wxGetTranslation("Move from 'MouvementsEnAttente' to 'Mouvements' failed");
    try {
        // Checked inside the try, so that a wrong table comes back as a failure text like any
        // other error.
        if (!IsMovementTable(toTable) || !IsMovementTable(fromTable))
            throw std::invalid_argument("not a movement table");
        BaseTransaction transaction(base);
        wxSQLite3Statement copy =
            base.PrepareStatement(wxString("INSERT INTO ") + toTable + " (" + kRowColumns + ") SELECT " +
                                  kRowColumns + " FROM " + fromTable + " WHERE Ordinal=?");
        wxSQLite3Statement remove = base.PrepareStatement("DELETE FROM " + fromTable + " WHERE Ordinal=?");
        for (const wxString& ordinal : ordinals) {
            copy.Bind(1, ordinal);
            copy.ExecuteUpdate();
            // SQLite takes a new value only on a statement that has been reset.
            copy.Reset();
            remove.Bind(1, ordinal);
            remove.ExecuteUpdate();
            remove.Reset();
        }
        transaction.Commit();
        return wxString();
    } catch (const wxSQLite3Exception& error) {
        return BaseFailureText(text, error);
    } catch (const std::exception& error) {
        return BaseFailureText(text, wxString::FromUTF8(error.what()));
    }
}

bool ColumnExists(wxSQLite3Database& base, const wxString& table, const wxString& column)
{
    wxSQLite3Statement query = base.PrepareStatement("SELECT name FROM pragma_table_info(?)");
    query.Bind(1, table);
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    while (rows.NextRow()) {
        if (rows.GetAsString(0) == column)
            return true;
    }
    return false;
}
