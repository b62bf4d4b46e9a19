// Accounts a test seeds into a closed annual base, as the account editor writes them.
#pragma once

#include <wx/wxsqlite3.h>

// The stocks account "Bourse", tied to the checking account "Courant", at that rank in the accounts'
// order (the lowest rank is the one the program starts on).
inline void AddStocksAccount(wxSQLite3Database& annual, int rank = 2)
{
    annual.ExecuteUpdate("INSERT INTO ComptesTitres (Compte, Type, Modifiable, CompteAssocie) "
                         "VALUES ('Bourse', 'Stocks', 'Y', 'Courant')");
    wxSQLite3Statement insert =
        annual.PrepareStatement("INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES ('Bourse', 'Stocks', ?)");
    insert.Bind(1, rank);
    insert.ExecuteUpdate();
}
