// Bank writes.
#include "refdata/bank_edit.h"
#include "store/base_transaction.h"
#include "store/base_error.h"

#include <wx/wxsqlite3.h>

namespace {

// The count of placeholders in sql decides whether second is bound: a statement with one "?"
// ignores it, and binding an index that the statement does not have would raise an error. No
// transaction is opened here, so callers that need the write to be atomic hold one.
void Run(wxSQLite3Database& base, const char* sql, const wxString& first, const wxString& second = wxString())
{
    wxSQLite3Statement statement = base.PrepareStatement(sql);
    statement.Bind(1, first);
    if (statement.GetParamCount() > 1)
        statement.Bind(2, second);
    statement.ExecuteUpdate();
}

void RemoveBank(wxSQLite3Database& base, const wxString& name)
{
    Run(base, "DELETE FROM Banks WHERE Name = ?", name);
}

bool BankExists(wxSQLite3Database& base, const wxString& name)
{
    wxSQLite3Statement query = base.PrepareStatement("SELECT Name FROM Banks WHERE Name = ?");
    query.Bind(1, name);
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    return rows.NextRow();
}

// Adds the name only when the list lacks it, so a rename onto a listed bank leaves one entry. The
// place is looked up after the sort, because sorting may move the name away from the end.
int PlaceInList(wxArrayString& banks, const wxString& name)
{
    if (banks.Index(name, true) == wxNOT_FOUND)
        banks.push_back(name);
    banks.Sort();
    return banks.Index(name, true);
}

} // namespace

void InsertBank(wxSQLite3Database& base, const wxString& name)
{
    Run(base, "INSERT INTO Banks (Name) VALUES (?)", name);
}

BankResult AddBank(wxSQLite3Database& base, wxArrayString& banks, const wxString& typed)
{
    BankResult result;
    // Trim changes the string it is called on, so a copy is trimmed: first the right end, then the
    // left.
    result.name = wxString(typed).Trim(true).Trim(false);
    if (result.name.empty()) {
        result.outcome = BankWrite::Empty;
        return result;
    }
    if (banks.Index(result.name, true) != wxNOT_FOUND) {
        result.outcome = BankWrite::AlreadyListed;
        return result;
    }
    try {
        BaseTransaction transaction(base);
        InsertBank(base, result.name);
        transaction.Commit();
    } catch (const wxSQLite3Exception& e) {
        // The outcome is still the Failed that BankResult starts with, and the list has not been
        // touched yet.
        result.failure = DescribeBaseError(e);
        return result;
    }
    result.position = PlaceInList(banks, result.name);
    result.outcome = BankWrite::Done;
    return result;
}

BankResult RenameBank(wxSQLite3Database& base, wxArrayString& banks, const wxString& oldName, const wxString& typed)
{
    BankResult result;
    result.name = wxString(typed).Trim(true).Trim(false);
    if (result.name.empty()) {
        result.outcome = BankWrite::Empty;
        return result;
    }
    try {
        BaseTransaction transaction(base);
        // The names are compared first because a rename to the same name finds its own row; taken
        // for a merge, it would delete the bank.
        result.merged = result.name != oldName && BankExists(base, result.name);
        if (result.merged)
            RemoveBank(base, oldName);
        else
            Run(base, "UPDATE Banks SET Name = ? WHERE Name = ?", result.name, oldName);
        // Needed on both branches: whether the old row was renamed or removed, prototypes must
        // stop naming oldName.
        Run(base, "UPDATE MouvementsType SET Banque = ? WHERE Banque = ?", result.name, oldName);
        transaction.Commit();
    } catch (const wxSQLite3Exception& e) {
        // The flag may have been set before a later statement threw, and nothing was merged once
        // the transaction is undone.
        result.merged = false;
        result.failure = DescribeBaseError(e);
        return result;
    }
    // The old name leaves before the new one is placed. With A and B listed, merging A into B
    // leaves B alone, at position 0.
    const int old = banks.Index(oldName, true);
    if (old != wxNOT_FOUND)
        banks.RemoveAt(old);
    result.position = PlaceInList(banks, result.name);
    result.outcome = BankWrite::Done;
    return result;
}

BankResult DeleteBank(wxSQLite3Database& base, wxArrayString& banks, const wxString& name)
{
    BankResult result;
    result.name = name;
    try {
        BaseTransaction transaction(base);
        RemoveBank(base, name);
        transaction.Commit();
    } catch (const wxSQLite3Exception& e) {
        result.failure = DescribeBaseError(e);
        return result;
    }
    // The position is left at -1, since the name no longer has a place in the list.
    const int at = banks.Index(name, true);
    if (at != wxNOT_FOUND)
        banks.RemoveAt(at);
    result.outcome = BankWrite::Done;
    return result;
}
