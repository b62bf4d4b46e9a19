/*
 * Puts transaction calls and transaction SQL on two bases side by side.
 */
#include <wx/wxsqlite3.h>

void Write(wxSQLite3Database& base, wxSQLite3Database* general)
{
    base.Begin();
    general->Begin(WXSQLITE_TRANSACTION_EXCLUSIVE);
    base.ExecuteUpdate("BEGIN IMMEDIATE");
    base.ExecuteUpdate("SAVEPOINT rows");
    // BEGIN is only a quoted value here, not a statement.
    base.ExecuteUpdate("INSERT INTO Tiers (Tier) VALUES ('BEGIN')");
    general->Commit();
    base.Commit();
}
