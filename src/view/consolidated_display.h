// A consolidated account read from the annual base: its members, their member clause, their
// summed opening balance and statement days, and the list of all their transactions.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <wx/string.h>

#include "view/members_balances.h"
#include "view/transaction_list_fill.h"
#include "store/money.h"

class wxSQLite3Database;
class wxSQLite3ResultSet;

struct ConsolidatedAccount {
    std::vector<wxString> members;   // in the order of the ComptesConsolides rows
    wxString memberClause;           // what the frame keeps as its displayed account
    Money openingBalance;      // sum of the members' SoldeInitial
    std::vector<int> statementDays;  // the members' JourReleve, 0 for a member without a row
};

// The members of the consolidated account: the text after "<account>:" of the rows of
// ComptesConsolides, in row order. Another consolidated account whose name merely begins with
// this one's contributes nothing.
std::vector<wxString> ReadConsolidatedMembers(wxSQLite3Database& annualBase, const wxString& account);

// The members and, from ComptesCourants, their opening balances and statement days.
ConsolidatedAccount ReadConsolidatedAccount(wxSQLite3Database& annualBase, const wxString& account);

// The members, quotes doubled, joined so that between the quotes of "Compte='%'" they give one
// condition per member joined by OR: "A' OR Compte='B". No member gives the empty text.
wxString BuildMemberClause(const std::vector<wxString>& members);
// The members back out of a clause made by BuildMemberClause (a plain account name gives itself).
std::vector<wxString> SplitMemberClause(const wxString& clause);

// The statement day of the display when exactly one member has a nonzero one.
std::optional<int> SoleStatementDay(const std::vector<int>& days);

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
