// The bank statement lists' queries and fills.
#include "view/statement_lists.h"

#include "store/text_dates.h"

wxSQLite3ResultSet QueryBankStatement(wxSQLite3Database& base, const wxString& account, const CivilDate& lastDay)
{
    // The parentheses around the OR are needed: AND binds tighter, so without them rows marked 'r'
    // would come from every account and date.
    wxSQLite3Statement query = base.PrepareStatement(
        wxString("SELECT ") + kFillColumns + " FROM Mouvements WHERE DateOperation <= ? AND Compte = ? AND "
        "(Rapprochement = '' OR Rapprochement = 'r') ORDER BY Instrument, DateOperation, Montant");
    // The day is bound in its stored form, because SQLite compares it with DateOperation as
    // stored; lastDay itself is included.
    query.Bind(1, StoredDate(lastDay));
    query.Bind(2, account);
    return query.ExecuteQuery();
}

// The mark must match exactly and no date limits the rows; an empty mark selects those whose
// Rapprochement is the empty text.
wxSQLite3ResultSet QueryStatementRows(wxSQLite3Database& base, const wxString& account, const wxString& mark)
{
    wxSQLite3Statement query = base.PrepareStatement(wxString("SELECT ") + kFillColumns +
                                                     " FROM Mouvements WHERE Compte = ? AND Rapprochement = ? "
                                                     "ORDER BY Instrument, DateOperation, Montant");
    query.Bind(1, account);
    query.Bind(2, mark);
    return query.ExecuteQuery();
}

long FillBankStatementRows(TransactionRows& list, wxSQLite3Database& base, const wxString& account,
                           const CivilDate& lastDay, const FillTransactionListArgs& args,
                           const TransactionListSettings& settings)
{
    wxSQLite3ResultSet rows = QueryBankStatement(base, account, lastDay);
    const long result = FillTransactionList(list, rows, args, settings);
    // Closed only once the fill has read the rows, hence the result held in a local.
    rows.Finalize();
    return result;
}

long FillFormerStatementRows(TransactionRows& list, wxSQLite3Database& base, const FormerStatementRequest& request,
                             const FillTransactionListArgs& args, const TransactionListSettings& settings)
{
    // Stays 0 if ReadFormerStatement never calls the lambda, which writes the fill's result here
    // by reference.
    long result = 0;
    ReadFormerStatement(base, request,
                        [&](wxSQLite3ResultSet& rows) { result = FillTransactionList(list, rows, args, settings); });
    return result;
}
