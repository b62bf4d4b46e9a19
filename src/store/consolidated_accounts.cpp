// A consolidated account: members, clause, summed opening balance.
#include "store/consolidated_accounts.h"

#include <wx/wxsqlite3.h>

#include "store/amounts.h"
#include "store/date_period.h"
#include "store/text_dates.h"
#include "store/money_rows.h"

namespace {

// Gathers what a consolidated account draws from its member accounts, and turns the member list
// into SQL text and back. ReadConsolidatedAccount finds the members, sums their opening balances,
// notes their statement days and builds the clause. The clause has no outer quotes: members A and
// B give A' OR Compte='B, to be set between the quotes of a comparison. SplitMemberClause relies
// on this same joint to recover the names.
const wxString kClauseJoint = "' OR Compte='";

} // namespace

std::vector<wxString> ReadConsolidatedMembers(wxSQLite3Database& annualBase, const wxString& account)
{
    std::vector<wxString> members;
    // The colon ends the account's name: for "Home", the row "Home:Bank" gives the member "Bank",
    // while "Home2:Bank" does not match.
    const wxString prefix = account + ":";
    wxSQLite3ResultSet rows = annualBase.ExecuteQuery("SELECT * FROM ComptesConsolides");
    while (rows.NextRow()) {
        wxString member;
        if (rows.GetAsString(0).StartsWith(prefix, &member))
            members.push_back(member);
    }
    return members;
}

ConsolidatedAccount ReadConsolidatedAccount(wxSQLite3Database& annualBase, const wxString& account)
{
    ConsolidatedAccount consolidated;
    consolidated.members = ReadConsolidatedMembers(annualBase, account);
    wxSQLite3Statement query = annualBase.PrepareStatement("SELECT SoldeInitial,JourReleve FROM ComptesCourants WHERE Compte=?");
    for (const wxString& member : consolidated.members) {
        // The statement is reused, and SQLite refuses new bindings on one that has been stepped
        // until it is reset.
        query.Reset();
        query.Bind(1, member);
        wxSQLite3ResultSet row = query.ExecuteQuery();
        int day = 0;
        if (row.NextRow()) {
            consolidated.openingBalance += StoredMoney(row, 0);
            long stored = 0;
            // JourReleve is a text column: anything but a number counts as no day.
            if (row.GetAsString(1).Trim().Trim(false).ToLong(&stored))
                day = static_cast<int>(stored);
        }
        // Pushed even when the member has no row, so statementDays stays index for index with
        // members; 0 stands for no day.
        consolidated.statementDays.push_back(day);
    }
    consolidated.memberClause = BuildMemberClause(consolidated.members);
    return consolidated;
}

wxString BuildMemberClause(const std::vector<wxString>& members)
{
    wxString clause;
    for (size_t i = 0; i < members.size(); ++i) {
        if (i > 0)
            clause += kClauseJoint;
        // The split reads a doubled quote as part of a name, so names must go in with their quotes
        // escaped.
        clause += EscapeQuotes(members[i]);
    }
    return clause;
}

std::vector<wxString> SplitMemberClause(const wxString& clause)
{
    // A doubled quote belongs to a name; a single one can only open a joint.
    std::vector<wxString> members;
    if (clause.empty())
        return members;
    wxString member;
    for (size_t i = 0; i < clause.length();) {
        if (clause[i] == '\'') {
            // Pairs are tested before the joint, so a name ending in a quote survives: X''' OR
            // Compte='B splits into X' and B.
            if (i + 1 < clause.length() && clause[i + 1] == '\'') {
                member += '\'';
                i += 2;
                continue;
            }
            if (clause.compare(i, kClauseJoint.length(), kClauseJoint) == 0) {
                members.push_back(member);
                member.clear();
                i += kClauseJoint.length();
                continue;
            }
        }
        member += clause[i];
        ++i;
    }
    // No joint follows the last name, so it is added here.
    members.push_back(member);
    return members;
}

// Gives a day only when exactly one entry is not 0: 0, 15, 0 gives 15, while 15, 15 gives nothing
// even though the days agree.
std::optional<int> SoleStatementDay(const std::vector<int>& days)
{
    std::optional<int> sole;
    for (int day : days) {
        if (day == 0)
            continue;
        if (sole)
            return std::nullopt;
        sole = day;
    }
    return sole;
}
