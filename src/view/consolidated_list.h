// The list of all the transactions of a consolidated account's members, and its balances.
#pragma once

#include <optional>
#include <vector>

#include <wx/string.h>

#include "store/civil_dates.h"
#include "store/consolidated_accounts.h"
#include "store/members_balances.h"
#include "view/transaction_list_fill.h"

class wxSQLite3Database;
class wxSQLite3ResultSet;

// The latest date of the list: the last day of today's month, compared with <=.
CivilDate EndOfMonthBound(const CivilDate& today);

// The list query over the accounts with their names bound: the Mouvements rows of any of them
// that are summary or plain rows (Nature 'Global' or empty) dated up to latestDate. orderBy is
// an ORDER BY tail from the program's fixed sort clauses, never user input.
wxSQLite3ResultSet QueryAccountsMovements(wxSQLite3Database& annualBase, const std::vector<wxString>& accounts,
                                          const CivilDate& latestDate, const wxString& orderBy);

// Fills rows with the transactions of all the accounts, one running balance from
// openingBalance. Nothing when the query finds no row (the list is left as it was):
// std::nullopt; otherwise the result of the fill.
std::optional<long> LoadAccountsRows(wxSQLite3Database& annualBase, const std::vector<wxString>& accounts,
                                     const CivilDate& latestDate, const wxString& orderBy, TransactionRows& rows,
                                     const FillTransactionListArgs& args, const TransactionListSettings& settings);

// The whole headless part of a consolidated display: what the frame shows once the members'
// own cut-off steps have run.
struct ConsolidatedDisplay {
    ConsolidatedAccount account;
    MembersBalances balances;        // all members together
    std::optional<int> statementDay; // set only when exactly one member has a statement day
    std::optional<long> lastRow;     // std::nullopt: no transaction up to the end of the month
};

// Reads the consolidated account, computes the balances of its members together and fills rows
// with their transactions up to the end of today's month in the default order, without a
// Totals to-date row. The fill arguments' opening balance and Totals to-date fields are set here.
ConsolidatedDisplay LoadConsolidatedDisplay(wxSQLite3Database& annualBase, const wxString& account,
                                            const CivilDate& today, const wxString& orderBy, TransactionRows& rows,
                                            FillTransactionListArgs args, const TransactionListSettings& settings);
