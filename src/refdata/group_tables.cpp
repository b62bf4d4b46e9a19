// The four group tables (grouped categories, third parties and accounts, consolidated accounts):
// one text column each, a row per group and a row "group:member" per member.
#include "refdata/group_tables.h"

#include <wx/wxsqlite3.h>

#include "refdata/account_ranks.h"
#include "store/account_rows.h"
#include "store/account_types.h"
#include "store/base_transaction.h"
#include "store/base_error.h"

namespace {

// Indexed by the integer value of GroupKind, so the order here must follow the enum.
// GroupKindOfLabel relies on the same order to turn a label's position into a kind.
const GroupTable kGroupTables[] = {
    {"CompositeCategories", "CompositeCategorie"},
    {"CompositeTiers", "CompositeTier"},
    {"CompositeAccounts", "CompositeAccount"},
    {"ComptesConsolides", "CompteConsolide"},
};

wxString InsertSql(GroupKind kind)
{
    // SQL cannot bind a table or column name as a parameter, so both are pasted in from the fixed
    // list and only the row's text is bound.
    const GroupTable table = GroupTableOf(kind);
    return wxString::Format("INSERT INTO %s (%s) VALUES (?)", table.table, table.column);
}

void InsertRow(wxSQLite3Database& base, GroupKind kind, const wxString& row)
{
    wxSQLite3Statement insert = base.PrepareStatement(InsertSql(kind));
    insert.Bind(1, row);
    insert.ExecuteUpdate();
}

// The sql must hold exactly one placeholder, which receives value. One step of the result is
// enough to answer, whatever columns it selects.
bool HasRow(wxSQLite3Database& base, const char* sql, const wxString& value)
{
    wxSQLite3Statement query = base.PrepareStatement(sql);
    query.Bind(1, value);
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    return rows.NextRow();
}

// In this table a row without ':' is the consolidated account itself and so has a TousLesComptes
// row to remove. A row such as "Joint:Current" only records a member, whose own account must stay.
bool IsConsolidatedAccountRow(GroupKind kind, const wxString& row)
{
    return kind == GroupKind::ConsolidatedAccounts && row.Find(':') == wxNOT_FOUND;
}

} // namespace

std::optional<GroupKind> GroupKindOfLabel(const wxString& label, const wxArrayString& labels)
{
    // The second bound keeps a label list longer than the table from being cast to a GroupKind
    // that has no entry in kGroupTables.
    for (size_t i = 0; i < labels.size() && i < std::size(kGroupTables); ++i) {
        if (labels[i] == label)
            return static_cast<GroupKind>(i);
    }
    return std::nullopt;
}

GroupTable GroupTableOf(GroupKind kind)
{
    return kGroupTables[static_cast<int>(kind)];
}

wxString GroupMemberLabel(GroupKind kind, const wxString& candidate)
{
    // The ':' is kept for separating group from member. The category "Food:Bread" becomes
    // "Food.Bread", so its row in group "Home" reads "Home:Food.Bread" and still splits at the
    // first colon.
    wxString label = candidate;
    if (kind == GroupKind::Categories)
        label.Replace(":", ".");
    return label;
}

wxString GroupMemberRow(const wxString& group, const wxString& member)
{
    return group + ":" + member;
}

wxString GroupNameFromTyped(const wxString& typed)
{
    return typed.Capitalize();
}

wxArrayString GroupRowsToDelete(const wxArrayString& rows, const wxString& group, const std::optional<wxString>& member)
{
    wxArrayString result;
    // A single member's row is built from its label without being looked up in rows, so the label
    // must already be in its stored form.
    if (member) {
        result.push_back(GroupMemberRow(group, *member));
        return result;
    }
    // The colon belongs to the prefix so that a group does not take the rows of another whose name
    // merely starts the same. For group "Car", the rows "Car", "Car:Fuel" and "Carpet:Wool" give
    // "Car:Fuel" and then "Car".
    const wxString prefix = group + ":";
    for (const wxString& row : rows) {
        if (row.StartsWith(prefix))
            result.push_back(row);
    }
    result.push_back(group);
    return result;
}

wxArrayString ReadCheckingCurrencies(wxSQLite3Database& annualBase)
{
    wxSQLite3Statement select =
        annualBase.PrepareStatement("SELECT DISTINCT Currency FROM ComptesCourants WHERE Type=?");
    select.Bind(1, wxString(kCheckingType));
    wxSQLite3ResultSet rows = select.ExecuteQuery();
    wxArrayString currencies;
    while (rows.NextRow())
        currencies.push_back(rows.GetString(0));
    return currencies;
}

wxArrayString ReadGroupRows(wxSQLite3Database& base, GroupKind kind)
{
    const GroupTable table = GroupTableOf(kind);
    wxArrayString rows;
    wxSQLite3ResultSet result = base.ExecuteQuery(wxString::Format("SELECT %s FROM %s", table.column, table.table));
    while (result.NextRow())
        rows.push_back(result.GetAsString(0));
    // Sorted here rather than by an ORDER BY, so that the list has the same order as after the
    // Sort that CreateGroup and AddGroupMembers run on it.
    rows.Sort();
    return rows;
}

wxArrayString CheckingAccountsOfCurrency(wxSQLite3Database& base, const wxString& currency)
{
    wxArrayString accounts;
    wxSQLite3Statement query = base.PrepareStatement(
        "SELECT Compte FROM ComptesCourants WHERE Type=? AND Currency=? ORDER BY Compte ASC");
    query.Bind(1, wxString(kCheckingType));
    query.Bind(2, currency);
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    while (rows.NextRow())
        accounts.push_back(rows.GetAsString(0));
    return accounts;
}

wxString CurrencyOfConsolidatedRows(wxSQLite3Database& base, const wxArrayString& rows)
{
    // A member whose account gives an empty currency does not end the search; the next row is
    // tried.
    for (const wxString& row : rows) {
        const int colon = row.Find(':');
        if (colon == wxNOT_FOUND)
            continue;
        // Find returned the first colon, so an account name that holds a colon itself stays whole:
        // "Joint:Current" has its colon at 5 and the account starts at 6.
        const wxString currency = AccountCurrencyOf(base, row.Mid(colon + 1));
        if (!currency.empty())
            return currency;
    }
    return {};
}

GroupResult CreateGroup(wxSQLite3Database& base, GroupKind kind, const wxString& name, GroupLists& lists)
{
    // Looks in the caller's list and not in the table, so groupRows must have been loaded with
    // ReadGroupRows for the same kind and kept in step since.
    if (lists.groupRows.Index(name) != wxNOT_FOUND)
        return {GroupChange::GroupExists, wxString()};
    try {
        BaseTransaction transaction(base);
        if (kind == GroupKind::ConsolidatedAccounts) {
            // Sharing the name of an account would make the deletion of this one remove that
            // account's TousLesComptes row.
            if (HasRow(base, "SELECT * FROM TousLesComptes WHERE Compte=?", name))
                return {GroupChange::AccountExists, wxString()};
            InsertRow(base, kind, name);
            // The new account goes after the highest rank: with ranks 0 to 4 it gets 5. With no
            // rank at all it gets 1, and the renumbering that follows brings it back to 0.
            ListAccount(base, name, kConsolidationType, HighestAccountRank(base).value_or(0) + 1);
            RenumberAccountRanks(base);
        } else {
            InsertRow(base, kind, name);
        }
        transaction.Commit();
    } catch (const wxSQLite3Exception& e) {
        return {GroupChange::Failed, DescribeBaseError(e)};
    }
    // The lists change only after the commit, so each failed or refused path above leaves them
    // matching the base.
    lists.groupRows.push_back(name);
    lists.groupRows.Sort();
    // Only a consolidated account is an account: the other kinds leave the account lists alone.
    if (kind == GroupKind::ConsolidatedAccounts && lists.keepsAccounts) {
        // Both arrays grow together and are not sorted, because an account and its type are
        // matched by position alone.
        lists.accounts.push_back(name);
        lists.accountTypes.push_back(kConsolidationType);
    }
    return {GroupChange::Done, wxString()};
}

MemberAddition AddGroupMembers(wxSQLite3Database& base, GroupKind kind, const wxString& group,
                               const wxArrayString& memberLabels, GroupLists& lists)
{
    MemberAddition addition;
    wxArrayString newRows;
    for (const wxString& member : memberLabels) {
        const wxString row = GroupMemberRow(group, member);
        // newRows is searched too, so a label given twice in one call is written once: "A", "A"
        // puts the first in added and the second in duplicates.
        if (lists.groupRows.Index(row) != wxNOT_FOUND || newRows.Index(row) != wxNOT_FOUND) {
            addition.duplicates.push_back(member);
        } else {
            addition.added.push_back(member);
            newRows.push_back(row);
        }
    }
    // When each label is a duplicate, or none was given, no transaction is opened and written
    // stays true.
    if (newRows.empty())
        return addition;
    try {
        BaseTransaction transaction(base);
        for (const wxString& row : newRows)
            InsertRow(base, kind, row);
        transaction.Commit();
    } catch (const wxSQLite3Exception& e) {
        addition.written = false;
        addition.failure = DescribeBaseError(e);
        // Nothing reached the base, so no label may be reported as added. The duplicates found
        // earlier remain listed.
        addition.added.clear();
        return addition;
    }
    for (const wxString& row : newRows)
        lists.groupRows.push_back(row);
    lists.groupRows.Sort();
    return addition;
}

GroupResult DeleteGroupRows(wxSQLite3Database& base, GroupKind kind, const wxArrayString& rows, GroupLists& lists)
{
    const GroupTable table = GroupTableOf(kind);
    try {
        BaseTransaction transaction(base);
        wxSQLite3Statement remove =
            base.PrepareStatement(wxString::Format("DELETE FROM %s WHERE %s = ?", table.table, table.column));
        bool accountRemoved = false;
        for (const wxString& row : rows) {
            // One prepared statement serves all the rows. SQLite refuses new bindings on a
            // statement that has run until it is reset.
            remove.Reset();
            remove.Bind(1, row);
            remove.ExecuteUpdate();
            // The group table row and the account's TousLesComptes row go in the same transaction,
            // so neither can remain without the other.
            if (IsConsolidatedAccountRow(kind, row)) {
                UnlistAccount(base, row);
                accountRemoved = true;
            }
        }
        // Ranks are closed up once, after the loop, and only when an account left; deleting
        // members alone leaves the ranks untouched.
        if (accountRemoved)
            RenumberAccountRanks(base);
        transaction.Commit();
    } catch (const wxSQLite3Exception& e) {
        return {GroupChange::Failed, DescribeBaseError(e)};
    }
    for (const wxString& row : rows) {
        const int listed = lists.groupRows.Index(row);
        // A row the caller never listed is skipped, since RemoveAt needs a valid position.
        if (listed != wxNOT_FOUND)
            lists.groupRows.RemoveAt(listed);
        if (lists.keepsAccounts && IsConsolidatedAccountRow(kind, row)) {
            // The position is taken before anything is removed, because the type to drop sits at
            // that same place in accountTypes. The size test allows for a type list shorter than
            // the account list.
            const int at = lists.accounts.Index(row);
            if (at != wxNOT_FOUND) {
                lists.accounts.RemoveAt(at);
                if (static_cast<size_t>(at) < lists.accountTypes.size())
                    lists.accountTypes.RemoveAt(at);
            }
        }
    }
    return {GroupChange::Done, wxString()};
}
