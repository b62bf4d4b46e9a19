// A consolidated account read from the annual base: its members, their member clause, their
// summed opening balance and statement days.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <wx/string.h>

#include "store/money.h"

class wxSQLite3Database;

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
