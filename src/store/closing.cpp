// Closing the bases.
#include "store/closing.h"
#include "store/base_transaction.h"

#include <wx/wxsqlite3.h>

wxString CloseValidationMark(int currentMonth)
{
    // "R-00" would be no statement month at all: January validates into the previous December.
    const int month = currentMonth <= 1 ? 12 : currentMonth - 1;
    return wxString::Format("R-%02d", month);
}

bool ReplaceOpenMarks(wxSQLite3Database& annualBase, const wxString& account, const wxString& mark)
{
    return ReplaceOpenMarks(annualBase, std::vector<wxString>{account}, mark);
}

bool ReplaceOpenMarks(wxSQLite3Database& annualBase, const std::vector<wxString>& accounts, const wxString& mark)
{
    // An account's rows lie in one of the two tables: a stocks account's in MouvementsTitres.
    static const char* const updates[] = {
        "UPDATE Mouvements SET Rapprochement = ? WHERE Compte = ? AND Rapprochement = 'r'",
        "UPDATE MouvementsTitres SET Rapprochement = ? WHERE Compte = ? AND Rapprochement = 'r'"};
    try {
        BaseTransaction transaction(annualBase);
        for (const char* sql : updates) {
            wxSQLite3Statement update = annualBase.PrepareStatement(sql);
            for (const wxString& account : accounts) {
                update.Reset();
                update.Bind(1, mark);
                update.Bind(2, account);
                update.ExecuteUpdate();
            }
        }
        transaction.Commit();
        return true;
    } catch (const wxSQLite3Exception&) {
        return false;
    }
}

bool ValidateOpenMarks(wxSQLite3Database& annualBase, const std::vector<wxString>& accounts, const wxString& mark)
{
    return ReplaceOpenMarks(annualBase, accounts, mark);
}

bool ValidateOpenMarks(wxSQLite3Database& annualBase, const wxString& account, const wxString& mark)
{
    return ReplaceOpenMarks(annualBase, account, mark);
}

void DropLeftoverTables(wxSQLite3Database& annualBase)
{
    // A fixed list of names: nothing here comes from input.
    static const char* const tables[] = {"InstrumentsOld", "MouvementsTitresOld", "DetailNoteDeFrais"};
    for (const char* table : tables) {
        try {
            if (annualBase.TableExists(table))
                annualBase.ExecuteUpdate(wxString("DROP TABLE ") + table);
        } catch (const wxSQLite3Exception&) {
            // Closing goes on: a table left behind is dropped at the next close.
        }
    }
}
