// What the stocks account view reads from the annual base.
#include "view/stocks_view.h"

#include <wx/wxsqlite3.h>

#include "store/display_cutoff.h"
#include "view/account_list.h"
#include "view/transaction_rows.h"

wxString AssociatedCashAccount(wxSQLite3Database& annualBase, const wxString& stocksAccount)
{
    wxSQLite3Statement select = annualBase.PrepareStatement("SELECT CompteAssocie FROM ComptesTitres WHERE Compte=?");
    select.Bind(1, stocksAccount);
    wxSQLite3ResultSet row = select.ExecuteQuery();
    // Only the first row counts. An unknown account and an empty CompteAssocie look the same to
    // the caller.
    return row.NextRow() ? row.GetAsString(0) : wxString();
}

StocksAccountLink ReadStocksAccountLink(wxSQLite3Database& annualBase, const wxString& account)
{
    StocksAccountLink link;
    link.associatedAccount = AssociatedCashAccount(annualBase, account);
    // Without an associated account associatedModifiable keeps its default true, so callers must
    // test associatedAccount first.
    if (link.associatedAccount.empty())
        return link;
    wxSQLite3Statement modifiable =
        annualBase.PrepareStatement("SELECT Modifiable FROM ComptesCourants WHERE Compte=?");
    modifiable.Bind(1, link.associatedAccount);
    wxSQLite3ResultSet current = modifiable.ExecuteQuery();
    // Only the exact text "N" bars new transactions; any other value, or an account absent from
    // ComptesCourants, leaves true.
    if (current.NextRow())
        link.associatedModifiable = current.GetAsString(0) != "N";
    return link;
}

int FillStocksAccountRows(TransactionRows& list, wxSQLite3Database& annualBase, const wxString& account,
                          int dateOrder, bool comma)
{
    FillStocksRows(list, annualBase, account, "Titre,DateOperation", dateOrder, comma, {}, true);
    // Column 9 is Rec in SharesListColumns without the Account column; with Account shown it would
    // be 10 and this count would read Category.
    int marked = 0;
    for (long i = 0; i < list.GetItemCount(); ++i)
        if (list.GetItemText(i, 9) == "r")
            ++marked;
    return marked;
}
