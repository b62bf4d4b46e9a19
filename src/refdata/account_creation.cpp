// New accounts.
#include "refdata/account_creation.h"

#include <wx/wxsqlite3.h>

namespace {

// The comparison is exact, case included, against the English type names; a translated name is
// refused.
bool IsAccountType(const wxString& type)
{
    for (const char* known : {"Checking", "Checking Pro", "Savings", "Life Insurance", "Loan", "Stocks"})
        if (type == known)
            return true;
    return false;
}

bool HasColumn(wxSQLite3Database& base, const char* table, const char* column)
{
    wxSQLite3Statement select = base.PrepareStatement("SELECT COUNT(*) FROM pragma_table_info(?) WHERE name = ?");
    select.Bind(1, table);
    select.Bind(2, column);
    wxSQLite3ResultSet row = select.ExecuteQuery();
    return row.NextRow() && row.GetInt(0) > 0;
}

} // namespace

// Checks the name and type, then writes the general row and the type's own row together. The
// transaction rolls back when it is destroyed without a commit, so an early return or an exception
// leaves neither row behind.
bool CreateAccount(wxSQLite3Database& annualBase, const wxString& name, const wxString& type,
                   const wxString& currency)
{
    // A name of blanks alone counts as empty. The stripped text serves this test; the name is
    // stored as given.
    if (name.Strip(wxString::both).empty() || !IsAccountType(type))
        return false;
    try {
        wxSQLite3Transaction transaction(&annualBase);
        wxSQLite3Statement exists = annualBase.PrepareStatement("SELECT COUNT(*) FROM TousLesComptes WHERE Compte = ?");
        exists.Bind(1, name);
        wxSQLite3ResultSet found = exists.ExecuteQuery();
        if (found.NextRow() && found.GetInt(0) > 0)
            return false;
        // The lookup is closed before the inserts begin.
        found.Finalize();
        // Counted before the insert, so ranks start at 0: with three accounts present the new one
        // gets 3. Both rows use this same rank.
        const int rank = annualBase.ExecuteScalar("SELECT COUNT(*) FROM TousLesComptes");

        wxSQLite3Statement all = annualBase.PrepareStatement("INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES (?, ?, ?)");
        all.Bind(1, name);
        all.Bind(2, type);
        all.Bind(3, rank);
        all.ExecuteUpdate();

        // Stocks accounts have their own table, which receives no balance or currency here; the
        // five other types share ComptesCourants.
        if (type == "Stocks") {
            wxSQLite3Statement stocks = annualBase.PrepareStatement(
                "INSERT INTO ComptesTitres (Compte, Type, Modifiable, Rank) VALUES (?, ?, 'Y', ?)");
            stocks.Bind(1, name);
            stocks.Bind(2, type);
            stocks.Bind(3, rank);
            stocks.ExecuteUpdate();
        } else {
            // A base whose table lacks this column still takes the account, but the currency is
            // then not stored.
            const bool withCurrency = HasColumn(annualBase, "ComptesCourants", "Currency");
            wxSQLite3Statement current = annualBase.PrepareStatement(
                withCurrency ? "INSERT INTO ComptesCourants (Compte, SoldeInitial, RANK, Type, Modifiable, Currency) "
                               "VALUES (?, 0, ?, ?, 'Y', ?)"
                             : "INSERT INTO ComptesCourants (Compte, SoldeInitial, RANK, Type, Modifiable) "
                               "VALUES (?, 0, ?, ?, 'Y')");
            current.Bind(1, name);
            // In this statement the rank comes before the type, the reverse of the other two
            // inserts.
            current.Bind(2, rank);
            current.Bind(3, type);
            // The shorter statement has three parameters, so a fourth bind would fail.
            if (withCurrency)
                current.Bind(4, currency);
            current.ExecuteUpdate();
        }
        transaction.Commit();
        return true;
    } catch (const wxSQLite3Exception&) {
        return false;
    }
}
