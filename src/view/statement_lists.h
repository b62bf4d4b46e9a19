// The bank statement lists of the account view: the open statement's rows and a former one's,
// filled into the list.
#pragma once

#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include "store/bank_statement.h"
#include "store/civil_dates.h"
#include "view/transaction_list_fill.h"

// The open statement: the account's rows marked '' or 'r' dated up to lastDay, by instrument,
// date and amount.
wxSQLite3ResultSet QueryBankStatement(wxSQLite3Database& base, const wxString& account, const CivilDate& lastDay);

// The account's rows bearing one mark, by instrument, date and amount.
wxSQLite3ResultSet QueryStatementRows(wxSQLite3Database& base, const wxString& account, const wxString& mark);

// The open statement's rows filled into the list; returns the fill's result.
long FillBankStatementRows(TransactionRows& list, wxSQLite3Database& base, const wxString& account,
                           const CivilDate& lastDay, const FillTransactionListArgs& args,
                           const TransactionListSettings& settings);

// A former statement's rows filled into the list; returns the fill's result.
long FillFormerStatementRows(TransactionRows& list, wxSQLite3Database& base, const FormerStatementRequest& request,
                             const FillTransactionListArgs& args, const TransactionListSettings& settings);
