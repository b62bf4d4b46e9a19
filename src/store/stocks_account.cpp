// A stocks account's associated current account, read from the annual base.
#include "store/stocks_account.h"

#include <wx/wxsqlite3.h>


// Finds the current account tied to a stocks account in two steps: its name from ComptesTitres,
// then, only when that name is not empty, its Modifiable flag from ComptesCourants. Both lookups
// bind the account name as a parameter, so a quote in it cannot break the SQL.
wxString AssociatedCashAccount(wxSQLite3Database& annualBase, const wxString& stocksAccount)
{
    wxSQLite3Statement select = annualBase.PrepareStatement("SELECT CompteAssocie FROM ComptesTitres WHERE Compte=?");
    select.Bind(1, stocksAccount);
    wxSQLite3ResultSet row = select.ExecuteQuery();
    return row.NextRow() ? row.GetAsString(0) : wxString();
}

StocksAccountLink ReadStocksAccountLink(wxSQLite3Database& annualBase, const wxString& account)
{
    StocksAccountLink link;
    link.associatedAccount = AssociatedCashAccount(annualBase, account);
    if (link.associatedAccount.empty())
        return link;
    wxSQLite3Statement modifiable =
        annualBase.PrepareStatement("SELECT Modifiable FROM ComptesCourants WHERE Compte=?");
    modifiable.Bind(1, link.associatedAccount);
    wxSQLite3ResultSet current = modifiable.ExecuteQuery();
    // Any value other than exactly "N" counts as modifiable, and a name with no row in
    // ComptesCourants keeps the struct's default, true.
    if (current.NextRow())
        link.associatedModifiable = current.GetAsString(0) != "N";
    return link;
}
