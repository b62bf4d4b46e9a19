// The four group tables (grouped categories, third parties and accounts, consolidated accounts):
// one text column each, a row per group and a row "group:member" per member.
#pragma once

#include <optional>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "view/group_kind.h"

class wxSQLite3Database;


// The kind whose label (in labels, the four kind labels in kind order) equals label exactly;
// none when the label is not there or its position is not a kind.
std::optional<GroupKind> GroupKindOfLabel(const wxString& label, const wxArrayString& labels);

// The kind's table and its one column, from a fixed list.
struct GroupTable {
    const char* table;
    const char* column;
};
GroupTable GroupTableOf(GroupKind kind);

// The label of a member as stored: a category with every ':' made '.', other kinds unchanged.
wxString GroupMemberLabel(GroupKind kind, const wxString& candidate);

// The row of a member: the group's name, ':' and the member's label.
wxString GroupMemberRow(const wxString& group, const wxString& member);

// A typed group name as stored: first character upper case, every other lower case.
wxString GroupNameFromTyped(const wxString& typed);

// The rows to delete for a group (every row "group:..." of rows, in their order, then the group
// itself), or for one member (the one row group:member).
wxArrayString GroupRowsToDelete(const wxArrayString& rows, const wxString& group,
                                const std::optional<wxString>& member = std::nullopt);

// Every row of the kind's table, sorted.
wxArrayString ReadGroupRows(wxSQLite3Database& base, GroupKind kind);

// The currencies of the "Checking" accounts, each once, in the order the base gives them: the
// currencies a consolidated account may be in.
wxArrayString ReadCheckingCurrencies(wxSQLite3Database& annualBase);

// The checking accounts of one currency, by name.
wxArrayString CheckingAccountsOfCurrency(wxSQLite3Database& base, const wxString& currency);

// The currency of a consolidated account: that of the first member row (a row with ':') whose
// account has a currency; empty when no member gives one.
wxString CurrencyOfConsolidatedRows(wxSQLite3Database& base, const wxArrayString& rows);

// Outcome of a change: done, refused for a name already there, or failed in the base. A refused
// or failed change leaves the base and the lists exactly as they were.
enum class GroupChange { Done, GroupExists, AccountExists, Failed };

struct GroupResult {
    GroupChange outcome = GroupChange::Failed;
    wxString failure; // Failed: what went wrong, for the user
};

// The caller's own lists a change keeps in step with the base once it committed: the kind's rows,
// kept sorted, and, when keepsAccounts, the accounts and their types (parallel), which take the
// consolidated accounts created and lose those deleted.
struct GroupLists {
    wxArrayString groupRows;
    bool keepsAccounts = false;
    wxArrayString accounts;
    wxArrayString accountTypes;
};

// Creates the group name (already in its stored form). GroupExists when groupRows holds it. A
// consolidated account also becomes an account: a TousLesComptes row of type 'Consolidation'
// ranked last (the ranks staying 0..n-1), in the same transaction; AccountExists when an account
// of that name exists. On Done, groupRows holds the name and, for a consolidated account,
// accounts (accountTypes) ends with it (with 'Consolidation').
GroupResult CreateGroup(wxSQLite3Database& base, GroupKind kind, const wxString& name, GroupLists& lists);

// Members to add to a group, in the order given; the rows already in groupRows are skipped and
// listed as duplicates, the others are written in one transaction.
struct MemberAddition {
    bool written = true;     // false: nothing was written and groupRows is unchanged
    wxArrayString added;     // member labels added
    wxArrayString duplicates; // member labels whose row groupRows held already
    wxString failure;        // not written: what went wrong, for the user
};
MemberAddition AddGroupMembers(wxSQLite3Database& base, GroupKind kind, const wxString& group,
                               const wxArrayString& memberLabels, GroupLists& lists);

// Deletes the rows (as given by GroupRowsToDelete) in one transaction; for a consolidated account
// (a kind-3 row without ':') also its TousLesComptes row, the other accounts then ranked 0..n-1
// in their order. On Done the rows leave groupRows and the
// deleted accounts leave accounts (and accountTypes, at the same place).
GroupResult DeleteGroupRows(wxSQLite3Database& base, GroupKind kind, const wxArrayString& rows, GroupLists& lists);
