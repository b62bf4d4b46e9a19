// A stocks account's associated current account.
#pragma once

#include <wx/string.h>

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
