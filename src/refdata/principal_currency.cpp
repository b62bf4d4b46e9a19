// The principal currency: whether it must still be asked for, and the storing of the answer.
#include "refdata/principal_currency.h"
#include "store/base_error.h"

#include "store/preferences.h"
#include "store/base_transaction.h"

#include <wx/wxsqlite3.h>

// An empty code is the sole sign that no currency was chosen, which matches what
// ReadPrincipalCurrency returns when Preferences has no row.
bool NeedsPrincipalCurrency(const ChosenPreferences& preferences)
{
    return preferences.principalCurrency.empty();
}

wxString ReadPrincipalCurrency(wxSQLite3Database& generalBase)
{
    wxSQLite3ResultSet row = generalBase.ExecuteQuery("SELECT PrincipalCurrency FROM Preferences");
    // Only the first row counts. A missing row gives the same empty text as a row holding an empty
    // code, so the caller cannot tell the two apart.
    return row.NextRow() ? row.GetAsString(0) : wxString();
}

BaseOutcome StorePrincipalCurrency(wxSQLite3Database& generalBase, const wxString& code)
{
    try {
        BaseTransaction transaction(generalBase);
        // The statement has no WHERE clause: Preferences is treated as a table of one row. The
        // update count therefore says whether there was a row to hold the code. A count of 0
        // returns Failed with an empty cause, so callers must test the outcome and not the text.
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
        // No CurrencyStored test comes first here, unlike in AddCurrencyWhenMissing.
        InsertCurrency(generalBase, code);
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
        // The test runs inside the same transaction as the insert. A code already stored counts as
        // success, and leaving without Commit loses nothing because nothing was written.
        if (CurrencyStored(generalBase, code))
            return BaseOutcome();
        InsertCurrency(generalBase, code);
        transaction.Commit();
        return BaseOutcome();
    } catch (const wxSQLite3Exception& e) {
        return BaseOutcome::Failed(DescribeBaseError(e));
    }
}
