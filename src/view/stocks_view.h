// What the stocks account view reads: the account's associated current account, and the rows of
// its securities list.
#pragma once

#include <wx/string.h>

class TransactionRows;
class wxSQLite3Database;

struct StocksAccountLink {
    wxString associatedAccount; // empty when none is defined, or the account is unknown
    bool associatedModifiable = true;
};

// CompteAssocie of the stocks account: its cash account; empty when none is defined, or the account
// is unknown.
wxString AssociatedCashAccount(wxSQLite3Database& annualBase, const wxString& stocksAccount);

// CompteAssocie of the stocks account and whether that current account takes new transactions.
StocksAccountLink ReadStocksAccountLink(wxSQLite3Database& annualBase, const wxString& account);

// Fills the list with every securities row of the account in the annual base, by share then date,
// with quantities shown without sign. Returns the number of rows whose mark is exactly "r".
int FillStocksAccountRows(TransactionRows& list, wxSQLite3Database& annualBase, const wxString& account,
                          int dateOrder, bool comma);
