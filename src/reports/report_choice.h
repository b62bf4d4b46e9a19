// What a report covers, as the report parameters hand it over: typed choices, never SQL text.
#pragma once

#include <optional>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "refdata/group_tables.h"

// One section of a report's choice: everything, one item, or the members of a group.
struct ReportSelection {
    enum class Kind { All, One, Group };
    Kind kind = Kind::All;
    wxString name;         // the item, or the group's name
    wxArrayString members; // a group's members, as the report compares them with stored values

    bool IsAll() const { return kind == Kind::All; }
};

// The three sections; a report reads the ones it uses.
struct ReportChoice {
    ReportSelection accounts;
    ReportSelection thirdParties;
    ReportSelection categories;
};

ReportSelection SelectAll();
ReportSelection SelectOne(const wxString& name);
// A category chosen in the tree: the main category alone, or main, ':' and sub.
ReportSelection SelectCategory(const wxString& main, const wxString& sub = wxString());

// The members of group in rows (rows "Group" and "Group:Member", as the groups editor keeps them),
// in row order; a category member's stored '.' is read back as ':'.
wxArrayString GroupMembersOf(const wxArrayString& rows, const wxString& group, GroupKind kind);

// A group choice; none when the group has no member, since such a choice would select nothing.
std::optional<ReportSelection> SelectGroup(const wxArrayString& rows, const wxString& group, GroupKind kind);

// The text that names the chosen accounts in a report's heading: the group's or the account's name.
wxString AccountsTitle(const ReportSelection& accounts);

class wxSQLite3Database;

// The accounts the account chooser lists: the checking accounts, or the accounts that have a
// budget (a budget line with no account belongs to all of them and names none).
struct ChooserAccounts {
    bool budgetFound = false; // the Budget table holds at least one line
    wxArrayString accounts;
};
ChooserAccounts ReadChooserAccounts(wxSQLite3Database& db, bool checkingAccounts);
