// Building the typed choice of a report from what was picked in the parameters.
#include "reports/report_choice.h"

#include <wx/wxsqlite3.h>

#include "store/account_types.h"

// Turns what was picked into ReportSelection values and reads the accounts a chooser can offer. A
// default selection means everything; the others carry a name, and a group also carries its
// members, which GroupMembersOf cuts out of the editor's rows. SelectGroup refuses a group left
// without any. Only ReadChooserAccounts queries the base.
ReportSelection SelectAll()
{
    return {};
}

ReportSelection SelectOne(const wxString& name)
{
    ReportSelection selection;
    selection.kind = ReportSelection::Kind::One;
    selection.name = name;
    return selection;
}

ReportSelection SelectCategory(const wxString& main, const wxString& sub)
{
    return SelectOne(sub.empty() ? main : main + ":" + sub);
}

wxArrayString GroupMembersOf(const wxArrayString& rows, const wxString& group, GroupKind kind)
{
    wxArrayString members;
    // The ':' keeps out the group's own row and longer names: for "Home", the rows "Home" and
    // "Homes:Rent" are passed over, while "Home:Food.Bread" gives "Food:Bread" for categories.
    const wxString prefix = group + ":";
    for (const wxString& row : rows) {
        if (!row.StartsWith(prefix))
            continue;
        wxString member = row.Mid(prefix.length());
        if (member.empty())
            continue;
        // The groups editor stores a category's ':' as '.' so that the row keeps one ':'.
        if (kind == GroupKind::Categories)
            member.Replace(".", ":");
        members.push_back(member);
    }
    return members;
}

std::optional<ReportSelection> SelectGroup(const wxArrayString& rows, const wxString& group, GroupKind kind)
{
    ReportSelection selection;
    selection.kind = ReportSelection::Kind::Group;
    selection.name = group;
    selection.members = GroupMembersOf(rows, group, kind);
    if (group.empty() || selection.members.empty())
        return std::nullopt;
    return selection;
}

wxString AccountsTitle(const ReportSelection& accounts)
{
    return accounts.IsAll() ? wxString("__AllAccounts__") : accounts.name;
}

ChooserAccounts ReadChooserAccounts(wxSQLite3Database& db, bool checkingAccounts)
{
    ChooserAccounts chooser;
    wxSQLite3Statement query = db.PrepareStatement(checkingAccounts
                                                       ? "SELECT Compte FROM ComptesCourants WHERE Type=? ORDER BY Compte"
                                                       : "SELECT DISTINCT Compte FROM Budget ORDER BY Compte");
    // Only the checking-account query has a '?'; binding on the other would fail.
    if (checkingAccounts)
        query.Bind(1, wxString(kCheckingType));
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    while (rows.NextRow()) {
        // Set before the account is tested, so budget lines that all lack an account still count
        // as found, with an empty list.
        chooser.budgetFound = true;
        const wxString account = rows.GetAsString(0);
        if (!account.empty())
            chooser.accounts.push_back(account);
    }
    return chooser;
}
