// Instrument writes. Column names with blanks are quoted as identifiers: quoted as texts, SQLite
// would take them for values in a SET or WHERE clause.
#include "refdata/instrument_edit.h"

#include <wx/wxsqlite3.h>

#include "store/account_types.h"
#include "store/movement_rows.h"
#include "store/base_transaction.h"
#include "store/base_error.h"

// Each string is both an account type and the name of its flag column. The position here is also
// the index into InstrumentValues::applies and into the arrays of present columns, so reordering
// one means reordering all of them.
const std::array<const char*, kInstrumentTypeCount> kInstrumentTypeColumns = {
    kCheckingType, kCheckingProType, kLifeInsuranceType, kSavingsType, kStocksType, kLoanType};

namespace {

wxString Quoted(const char* column)
{
    return wxString("\"") + column + "\"";
}

wxString Flag(bool on)
{
    return on ? "Y" : "N";
}

// The type columns this base has; old bases may lack Loan.
std::array<bool, kInstrumentTypeCount> PresentTypeColumns(wxSQLite3Database& base)
{
    std::array<bool, kInstrumentTypeCount> present{};
    // Naming an absent column would make a whole statement fail, so this result steers both what
    // ValuesOfRow reads and what SetClause writes.
    for (int i = 0; i < kInstrumentTypeCount; ++i)
        present[i] = ColumnExists(base, "Instruments", kInstrumentTypeColumns[i]);
    return present;
}

InstrumentValues ValuesOfRow(wxSQLite3ResultSet& row, const std::array<bool, kInstrumentTypeCount>& present)
{
    InstrumentValues values;
    values.direction = row.GetAsString("Sens");
    values.display = row.GetAsString("Display") == "Y";
    // The presence test comes first so that the row is not asked for a column it lacks, which
    // wxSQLite3 answers with an exception.
    for (int i = 0; i < kInstrumentTypeCount; ++i)
        values.applies[i] = present[i] && row.GetAsString(kInstrumentTypeColumns[i]) == "Y";
    return values;
}

// "Sens = ?, Display = ?, "Checking" = ?, ..." over the present columns, and the values to bind.
wxString SetClause(const InstrumentValues& values, const std::array<bool, kInstrumentTypeCount>& present,
                   wxArrayString& bound)
{
    // Each placeholder added to the clause has its value added to bound at the same step, because
    // RunUpdate matches them by position only. The caller must already have put in bound the
    // values of placeholders standing before this clause, and adds those of the WHERE afterwards.
    wxString clause = "Sens = ?, Display = ?";
    // A direction other than exactly "C" is written as "D", so the column receives one of these
    // two letters.
    bound.push_back(values.direction == "C" ? "C" : "D");
    bound.push_back(Flag(values.display));
    for (int i = 0; i < kInstrumentTypeCount; ++i) {
        if (!present[i])
            continue;
        clause += ", " + Quoted(kInstrumentTypeColumns[i]) + " = ?";
        bound.push_back(Flag(values.applies[i]));
    }
    return clause;
}

void RunUpdate(wxSQLite3Database& base, const wxString& sql, const wxArrayString& bound)
{
    wxSQLite3Statement statement = base.PrepareStatement(sql);
    // SQLite numbers its parameters from 1 while the array starts at 0. The values are all bound
    // as text, and the number of rows changed is not looked at, so an update that matches no row
    // is not an error.
    for (size_t i = 0; i < bound.size(); ++i)
        statement.Bind(static_cast<int>(i) + 1, bound[i]);
    statement.ExecuteUpdate();
}

} // namespace

bool InstrumentExists(wxSQLite3Database& base, const wxString& name)
{
    wxSQLite3Statement query = base.PrepareStatement("SELECT 1 FROM Instruments WHERE Instrument = ?");
    query.Bind(1, name);
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    return rows.NextRow();
}

int InstrumentTypeIndex(const wxString& accountType)
{
    // The comparison is exact, case included, and the result can be used directly as an index into
    // applies once -1 has been ruled out.
    for (int i = 0; i < kInstrumentTypeCount; ++i)
        if (accountType == kInstrumentTypeColumns[i])
            return i;
    return -1;
}

std::vector<StoredInstrument> ReadInstruments(wxSQLite3Database& base)
{
    // The columns are looked up once for the whole table, not for each row.
    const auto present = PresentTypeColumns(base);
    std::vector<StoredInstrument> instruments;
    wxSQLite3ResultSet rows = base.ExecuteQuery("SELECT * FROM Instruments");
    while (rows.NextRow())
        instruments.push_back({rows.GetAsString("Instrument"), ValuesOfRow(rows, present)});
    return instruments;
}

bool ReadInstrument(wxSQLite3Database& base, const wxString& name, InstrumentValues& values)
{
    const auto present = PresentTypeColumns(base);
    wxSQLite3Statement query = base.PrepareStatement("SELECT * FROM Instruments WHERE Instrument = ?");
    query.Bind(1, name);
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    // Without a matching row, values keeps what the caller had in it.
    if (!rows.NextRow())
        return false;
    values = ValuesOfRow(rows, present);
    return true;
}

bool IsBuiltInInstrument(const wxString& name)
{
    static const char* const kBuiltIn[] = {
        "Advance",       "Buy up",         "Card credit", "Card debit",
        "Client check",  "Transfer received", "Transfer sent", "Update value",
        "Year-end value", "Buy",           "Sell",        "Dividends",
        "No-cost shares addition", "No-cost shares withdrawal",
    };
    for (const char* builtIn : kBuiltIn)
        if (name == builtIn)
            return true;
    return false;
}

InstrumentResult RenameInstrument(wxSQLite3Database& base, const wxString& oldName, const wxString& newName,
                                  const InstrumentValues& values)
{
    // Only a real change of name is refused: with both names equal, a built-in instrument can
    // still have its direction and flags written through here.
    if (newName != oldName && IsBuiltInInstrument(oldName))
        return {InstrumentWrite::BuiltIn, wxString()};
    try {
        // The lookup is skipped for an unchanged name, as it would find the instrument's own row
        // and report it as taken.
        if (newName != oldName && InstrumentExists(base, newName))
            return {InstrumentWrite::NameTaken, wxString()};
        const auto present = PresentTypeColumns(base);
        BaseTransaction transaction(base);
        // The order of these pushes is the order of the placeholders. With all six type columns, 1
        // is the new name, 2 the direction, 3 the display flag, 4 to 9 the type flags and 10 the
        // old name.
        wxArrayString bound;
        bound.push_back(newName);
        const wxString set = SetClause(values, present, bound);
        bound.push_back(oldName);
        RunUpdate(base, "UPDATE Instruments SET Instrument = ?, " + set + " WHERE Instrument = ?", bound);
        // These tables refer to an instrument by its name, so rows left with the old one would no
        // longer match any instrument. They are updated before the commit so that the rename takes
        // effect everywhere or nowhere.
        for (const char* table : {"Mouvements", "MouvementsEnAttente", "MouvementsType"}) {
            wxArrayString names;
            names.push_back(newName);
            names.push_back(oldName);
            RunUpdate(base, wxString("UPDATE ") + table + " SET Instrument = ? WHERE Instrument = ?", names);
        }
        transaction.Commit();
        return {InstrumentWrite::Done, wxString()};
    } catch (const wxSQLite3Exception& e) {
        return {InstrumentWrite::Failed, DescribeBaseError(e)};
    }
}

InstrumentResult UpdateInstrument(wxSQLite3Database& base, const wxString& name, const InstrumentValues& values)
{
    try {
        const auto present = PresentTypeColumns(base);
        BaseTransaction transaction(base);
        wxArrayString bound;
        // No value stands before the clause here, so bound starts empty and the name, used only to
        // find the row, is bound last. Built-in instruments are accepted because their name does
        // not change.
        const wxString set = SetClause(values, present, bound);
        bound.push_back(name);
        RunUpdate(base, "UPDATE Instruments SET " + set + " WHERE Instrument = ?", bound);
        transaction.Commit();
        return {InstrumentWrite::Done, wxString()};
    } catch (const wxSQLite3Exception& e) {
        return {InstrumentWrite::Failed, DescribeBaseError(e)};
    }
}

InstrumentResult DeleteInstrument(wxSQLite3Database& base, const wxString& name)
{
    // Refused before the transaction opens, so the base is not touched.
    if (IsBuiltInInstrument(name))
        return {InstrumentWrite::BuiltIn, wxString()};
    try {
        BaseTransaction transaction(base);
        wxArrayString bound;
        bound.push_back(name);
        RunUpdate(base, "DELETE FROM Instruments WHERE Instrument = ?", bound);
        transaction.Commit();
        return {InstrumentWrite::Done, wxString()};
    } catch (const wxSQLite3Exception& e) {
        return {InstrumentWrite::Failed, DescribeBaseError(e)};
    }
}

