/*
 * Handles the authorized limit of loan accounts, held in the AuthorizedLimit column of
 * ComptesCourants. Accounts are listed by type, but a limit is stored and read back by account
 * name alone, so the caller should pass a name taken from that list. Typed text becomes a Money
 * before it gets near the base, and the write runs in its own transaction.
 */
#include "refdata/loan_limit.h"

#include <wx/wxsqlite3.h>

#include "store/account_types.h"
#include "store/money.h"
#include "store/base_error.h"
#include "store/base_transaction.h"

wxArrayString ReadLoanAccounts(wxSQLite3Database& db)
{
    wxArrayString accounts;
    wxSQLite3Statement query = db.PrepareStatement("SELECT Compte FROM ComptesCourants WHERE Type=? ORDER BY Compte");
    query.Bind(1, wxString(kLoanType));
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    while (rows.NextRow())
        accounts.Add(rows.GetAsString(0));
    return accounts;
}

std::optional<Money> ReadLoanLimit(const wxString& text, bool comma)
{
    return ReadMoneyField(text.Strip(wxString::both), comma);
}

BaseOutcome StoreLoanLimit(wxSQLite3Database& db, const wxString& account, Money limit)
{
    try {
        BaseTransaction transaction(db);
        wxSQLite3Statement update = db.PrepareStatement("UPDATE ComptesCourants SET AuthorizedLimit=? WHERE Compte=?");
        BindMoney(update, 1, limit);
        update.Bind(2, account);
        // Exactly one row must change. An unknown account changes none, and the function then
        // leaves without committing; the failure text is empty because no exception describes the
        // case.
        if (update.ExecuteUpdate() != 1)
            return BaseOutcome::Failed(wxString());
        transaction.Commit();
        return BaseOutcome();
    } catch (const wxSQLite3Exception& e) {
        return BaseOutcome::Failed(DescribeBaseError(e));
    }
}

Money ReadStoredLoanLimit(wxSQLite3Database& db, const wxString& account)
{
    wxSQLite3Statement select = db.PrepareStatement("SELECT AuthorizedLimit FROM ComptesCourants WHERE Compte=?");
    select.Bind(1, account);
    wxSQLite3ResultSet row = select.ExecuteQuery();
    // An account without a row gives a default Money, not an error.
    return row.NextRow() ? StoredMoney(row, 0) : Money();
}
