// The rows that name an account.
#include "store/account_rows.h"

#include <wx/wxsqlite3.h>

void ListAccount(wxSQLite3Database& base, const wxString& name, const wxString& type, int rank,
                 const std::optional<wxString>& currency)
{
    // Only an absent currency drops the column; an empty string that is present is still written.
    // The fourth parameter exists in the first statement alone, hence the same test again before
    // binding it.
    wxSQLite3Statement insert =
        base.PrepareStatement(currency ? "INSERT INTO TousLesComptes (Compte, Type, Rank, Currency) VALUES (?, ?, ?, ?)"
                                       : "INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES (?, ?, ?)");
    insert.Bind(1, name);
    insert.Bind(2, type);
    insert.Bind(3, rank);
    if (currency)
        insert.Bind(4, *currency);
    insert.ExecuteUpdate();
}

// Touches this list only: the account's row in ComptesCourants stays. A name that is not listed
// deletes nothing and raises no error.
void UnlistAccount(wxSQLite3Database& base, const wxString& name)
{
    wxSQLite3Statement remove = base.PrepareStatement("DELETE FROM TousLesComptes WHERE Compte = ?");
    remove.Bind(1, name);
    remove.ExecuteUpdate();
}

std::optional<Money> StoredOpeningBalance(wxSQLite3Database& base, const wxString& account)
{
    wxSQLite3Statement query = base.PrepareStatement("SELECT SoldeInitial FROM ComptesCourants WHERE Compte = ?");
    query.Bind(1, account);
    wxSQLite3ResultSet row = query.ExecuteQuery();
    // A missing row is told apart from a stored zero here; OpeningBalanceOf gives up that
    // difference.
    if (!row.NextRow())
        return std::nullopt;
    return StoredMoney(row, 0);
}

Money OpeningBalanceOf(wxSQLite3Database& base, const wxString& account)
{
    return StoredOpeningBalance(base, account).value_or(Money());
}

// An update, never an insert: for a name without a row in ComptesCourants nothing is stored, and
// the caller is not told.
void StoreOpeningBalance(wxSQLite3Database& base, const wxString& account, Money balance)
{
    wxSQLite3Statement update = base.PrepareStatement("UPDATE ComptesCourants SET SoldeInitial = ? WHERE Compte = ?");
    BindMoney(update, 1, balance);
    update.Bind(2, account);
    update.ExecuteUpdate();
}

wxString AccountCurrencyOf(wxSQLite3Database& base, const wxString& account)
{
    wxSQLite3Statement query = base.PrepareStatement("SELECT Currency FROM ComptesCourants WHERE Compte = ?");
    query.Bind(1, account);
    wxSQLite3ResultSet row = query.ExecuteQuery();
    // The caller cannot tell an unknown account from one without a currency, as both give an empty
    // string.
    return row.NextRow() ? row.GetAsString(0) : wxString();
}
