// The principal currency: whether it must still be asked for, and the storing of the answer.
#include "refdata/principal_currency.h"
#include "store/base_error.h"

#include "store/preferences.h"
#include "store/base_transaction.h"

#include <wx/wxsqlite3.h>

bool NeedsPrincipalCurrency(const PreferenceValues& preferences)
{
    return preferences.principalCurrency.empty();
}

wxArrayString LoadCurrencyCodes(wxSQLite3Database& generalBase)
{
    wxArrayString codes;
    wxSQLite3ResultSet rows = generalBase.ExecuteQuery("SELECT Currency FROM Currencies ORDER BY Currency");
    while (rows.NextRow())
        codes.push_back(rows.GetAsString(0));
    return codes;
}

wxString ReadPrincipalCurrency(wxSQLite3Database& generalBase)
{
    wxSQLite3ResultSet row = generalBase.ExecuteQuery("SELECT PrincipalCurrency FROM Preferences");
    return row.NextRow() ? row.GetAsString(0) : wxString();
}

BaseOutcome StorePrincipalCurrency(wxSQLite3Database& generalBase, const wxString& code)
{
    try {
        BaseTransaction transaction(generalBase);
        wxSQLite3Statement update = generalBase.PrepareStatement("UPDATE Preferences SET PrincipalCurrency=?");
        update.Bind(1, code);
        // Without a row the answer would be lost silently and asked for again at every start.
        if (update.ExecuteUpdate() == 0)
            return BaseOutcome::Failed(wxString());
        transaction.Commit();
        return BaseOutcome();
    } catch (const wxSQLite3Exception& e) {
        return BaseOutcome::Failed(DescribeBaseError(e));
    }
}

BaseOutcome AddCurrency(wxSQLite3Database& generalBase, const wxString& code)
{
    try {
        BaseTransaction transaction(generalBase);
        wxSQLite3Statement insert = generalBase.PrepareStatement("INSERT INTO Currencies (Currency) VALUES (?)");
        insert.Bind(1, code);
        insert.ExecuteUpdate();
        transaction.Commit();
        return BaseOutcome();
    } catch (const wxSQLite3Exception& e) {
        return BaseOutcome::Failed(DescribeBaseError(e));
    }
}

BaseOutcome AddCurrencyWhenMissing(wxSQLite3Database& generalBase, const wxString& code)
{
    try {
        BaseTransaction transaction(generalBase);
        wxSQLite3Statement listed = generalBase.PrepareStatement("SELECT 1 FROM Currencies WHERE upper(Currency) = upper(?)");
        listed.Bind(1, code);
        if (listed.ExecuteQuery().NextRow())
            return BaseOutcome();
        wxSQLite3Statement insert = generalBase.PrepareStatement("INSERT INTO Currencies (Currency) VALUES (?)");
        insert.Bind(1, code);
        insert.ExecuteUpdate();
        transaction.Commit();
        return BaseOutcome();
    } catch (const wxSQLite3Exception& e) {
        return BaseOutcome::Failed(DescribeBaseError(e));
    }
}
