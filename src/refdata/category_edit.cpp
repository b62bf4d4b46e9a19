// The category editor's writes: each one transaction on the annual base, the list following only a commit.
#include "refdata/category_edit.h"

#include <wx/wxsqlite3.h>

#include "view/category_tree.h"
#include "store/base_transaction.h"
#include "store/base_error.h"
#include "store/reference_lists.h"

namespace {

// A LIKE pattern that matches text literally, for use with ESCAPE '\'.
wxString LikeLiteral(const wxString& text)
{
    // The backslash must be doubled first: done last, it would also double the backslashes put
    // before "%" and "_", and these would become wildcards again. For example, a_5% becomes
    // a\_5\%.
    wxString escaped = text;
    escaped.Replace("\\", "\\\\");
    escaped.Replace("%", "\\%");
    escaped.Replace("_", "\\_");
    return escaped;
}

// Runs one write with its values bound. The second value is bound only when the statement has a
// second placeholder, so the deletes can leave it out.
void Execute(wxSQLite3Database& base, const wxString& sql, const wxString& first, const wxString& second = wxString())
{
    wxSQLite3Statement statement = base.PrepareStatement(sql);
    statement.Bind(1, first);
    if (statement.GetParamCount() > 1)
        statement.Bind(2, second);
    statement.ExecuteUpdate();
}

bool NameInBase(wxSQLite3Database& base, const wxString& name)
{
    wxSQLite3Statement query = base.PrepareStatement("SELECT 1 FROM Categories WHERE Categorie = ?");
    query.Bind(1, name);
    return query.ExecuteQuery().NextRow();
}

// The direction of a main category's first budget line; empty when it has none.
wxString BudgetDirection(wxSQLite3Database& base, const wxString& main)
{
    wxSQLite3Statement query = base.PrepareStatement("SELECT DebitCredit FROM Budget WHERE Categorie = ?");
    query.Bind(1, main);
    wxSQLite3ResultSet row = query.ExecuteQuery();
    return row.NextRow() ? row.GetAsString(0) : wxString();
}

// Writes the name and its budget line of amount 0 together. Both belong to the caller's
// transaction, so that neither stays without the other.
void InsertCategory(wxSQLite3Database& base, const wxString& name, const wxString& direction)
{
    InsertCategoryName(base, name);
    Execute(base, "INSERT INTO Budget (Categorie,Montant,DebitCredit) VALUES (?,'0',?)", name, direction);
}

// Tables whose rows are booked on a category: a first sub-category re-books them, and a category
// that any of them names is in use.
const char* const MovementTables[] = {"Mouvements", "MouvementsEnAttente", "MouvementsTitres"};

} // namespace

wxString StoredCategoryName(const wxString& typed)
{
    wxString stored = typed;
    return stored.MakeCapitalized();
}

// The first main in list order that leaves a remainder wins. The match is a plain prefix that need
// not end at a word: beside Car, "cards" leaves "ds" and suggests "Ds".
std::optional<CategorySuggestion> SuggestSubCategory(const wxString& typed, const wxArrayString& categories)
{
    const wxString lowered = typed.Lower();
    for (const wxString& name : categories) {
        // Sub-categories cannot receive a sub-category, and an empty name would be a prefix of
        // every text.
        if (name.Contains(":") || name.empty())
            continue;
        if (!lowered.StartsWith(name.Lower()))
            continue;
        wxString rest = typed.Mid(name.length());
        rest.Trim(true).Trim(false);
        // Typing exactly an existing main leaves nothing to suggest from it, so the search goes on
        // with the next one.
        if (!rest.empty())
            return CategorySuggestion{name, StoredCategoryName(rest)};
    }
    return std::nullopt;
}

bool HasSubCategories(const wxArrayString& categories, const wxString& main)
{
    // The colon is part of the prefix, so "Card:Fees" does not count as a sub-category of Car.
    for (const wxString& name : categories)
        if (name.StartsWith(main + ":"))
            return true;
    return false;
}

CategoryAddition AddCategory(wxSQLite3Database& base, wxArrayString& categories, const wxString& main,
                             const wxString& typed)
{
    CategoryAddition addition;
    if (typed.Strip(wxString::both).empty()) {
        addition.outcome = CategoryEdit::Blank;
        return addition;
    }
    addition.stored = main.empty() ? StoredCategoryName(typed) : JoinCategoryName(main, StoredCategoryName(typed));
    // Judged from the caller's list before anything is added to it. The same answer later decides
    // what is re-booked, which names join the list and what transactionsChanged says.
    const bool firstSub = !main.empty() && !HasSubCategories(categories, main);
    const wxString mainMain = JoinCategoryName(main, main);
    try {
        // Both places are checked because the list is only a copy and the base may hold a name
        // that it lacks. This comes before the transaction opens, so a refusal has nothing to
        // undo.
        if (categories.Index(addition.stored) != wxNOT_FOUND || NameInBase(base, addition.stored)) {
            addition.outcome = CategoryEdit::Exists;
            return addition;
        }
        BaseTransaction transaction(base);
        if (firstSub) {
            // From now on no row of the exercise stays booked on the bare main name.
            if (addition.stored != mainMain && !NameInBase(base, mainMain))
                InsertCategory(base, mainMain, BudgetDirection(base, main));
            // A table name cannot be a bound parameter, so it is joined into the text; it comes
            // from the constant array, while both category names are bound.
            for (const char* table : MovementTables)
                Execute(base, wxString("UPDATE ") + table + " SET Categorie=? WHERE Categorie=?", mainMain, main);
            // Prototypes are handled apart because MouvementsType is not among MovementTables:
            // they must follow the re-booking, yet they do not make a category count as in use.
            Execute(base, "UPDATE MouvementsType SET Categorie=? WHERE Categorie=?", mainMain, main);
        }
        // A new main starts as a debit. A sub-category takes the direction of its main's budget
        // line, or an empty one when the main has none.
        InsertCategory(base, addition.stored, main.empty() ? wxString("D") : BudgetDirection(base, main));
        transaction.Commit();
    } catch (const wxSQLite3Exception& e) {
        addition.outcome = CategoryEdit::Failed;
        addition.failure = DescribeBaseError(e);
        return addition;
    }
    // The list is touched only from here on, after the commit, so each failure above leaves it as
    // it was.
    if (firstSub && addition.stored != mainMain && categories.Index(mainMain) == wxNOT_FOUND)
        categories.push_back(mainMain);
    categories.push_back(addition.stored);
    SortCategoryNames(categories);
    // Tells that the re-booking ran, not that it found rows: it is true even when the main had no
    // movement.
    addition.transactionsChanged = firstSub;
    addition.outcome = CategoryEdit::Done;
    return addition;
}

bool CategoryInUse(wxSQLite3Database& base, const wxString& fullName)
{
    const CategoryNameParts parts = SplitCategoryName(fullName);
    // A main gets a trailing wildcard so that its sub-categories count too: Car gives "Car%",
    // which matches "Car" and "Car:Fuel". The wildcard is added after the escaping, otherwise it
    // would be matched as a plain percent sign.
    const wxString pattern = parts.isSub ? LikeLiteral(fullName) : LikeLiteral(fullName) + "%";
    for (const char* table : MovementTables) {
        wxSQLite3Statement query = base.PrepareStatement(wxString("SELECT 1 FROM ") + table +
                                                         " WHERE Categorie LIKE ? ESCAPE '\\' LIMIT 1");
        query.Bind(1, pattern);
        if (query.ExecuteQuery().NextRow())
            return true;
    }
    return false;
}

wxArrayString ReadCategories(wxSQLite3Database& base)
{
    wxArrayString names;
    wxSQLite3ResultSet rows = base.ExecuteQuery("SELECT Categorie FROM Categories");
    while (rows.NextRow())
        names.push_back(rows.GetAsString(0));
    SortCategoryNames(names);
    return names;
}

CategoryDeletion DeleteCategory(wxSQLite3Database& base, wxArrayString& categories, const wxString& fullName)
{
    CategoryDeletion deletion;
    const bool sub = SplitCategoryName(fullName).isSub;
    try {
        // Runs before any delete, and a main is refused as soon as a movement names one of its
        // sub-categories.
        if (CategoryInUse(base, fullName)) {
            deletion.outcome = CategoryEdit::InUse;
            return deletion;
        }
        wxArrayString names;
        names.push_back(fullName);
        if (!sub) {
            // Compares the first length + 1 characters with the name and its colon: for Car, the
            // first 4 characters must be "Car:". Being an equality and not a LIKE, it needs no
            // escaping of "%" or "_".
            wxSQLite3Statement subs =
                base.PrepareStatement("SELECT Categorie FROM Categories WHERE substr(Categorie, 1, ?) = ?");
            subs.Bind(1, static_cast<int>(fullName.length()) + 1);
            subs.Bind(2, fullName + ":");
            wxSQLite3ResultSet rows = subs.ExecuteQuery();
            while (rows.NextRow())
                names.push_back(rows.GetAsString(0));
        }
        // The names were all gathered beforehand, so the deletes do not run while a query on
        // Categories is still being read.
        BaseTransaction transaction(base);
        for (const wxString& name : names) {
            Execute(base, "DELETE FROM Categories WHERE Categorie = ?", name);
            // A sub-category deleted alone keeps its budget lines.
            if (!sub)
                Execute(base, "DELETE FROM Budget WHERE Categorie = ?", name);
            Execute(base, "DELETE FROM MouvementsType WHERE Categorie = ?", name);
        }
        transaction.Commit();
        deletion.deleted = names;
        categories = ReadCategories(base);
    } catch (const wxSQLite3Exception& e) {
        deletion.outcome = CategoryEdit::Failed;
        deletion.failure = DescribeBaseError(e);
        // The names reported as deleted must not outlive a failure.
        deletion.deleted.clear();
        return deletion;
    }
    deletion.outcome = CategoryEdit::Done;
    return deletion;
}

RenameResult RenameCategory(wxSQLite3Database& base, const wxArrayString* files, wxArrayString& categories,
                            const wxString& oldName, const wxString& newName, const wxString& mode,
                            wxSQLite3Database* generalBase)
{
    // The propagation does the whole rename and its result is handed back unchanged; only the Done
    // case touches the caller's list.
    RenameResult outcome =
        PropagateRename(&base, files, "Categories", "Categorie", oldName, newName, mode, wxString(), generalBase);
    if (outcome == RenameOutcome::Done) {
        try {
            categories = ReadCategories(base);
        } catch (const wxSQLite3Exception&) {
            // The rename is committed: a list left unread keeps the former names until read again.
        }
    }
    return outcome;
}

wxArrayString MoveCandidates(const wxArrayString& categories, const wxString& currentMain,
                             const wxString& transferCategory)
{
    // A sorted copy is walked, leaving the caller's order alone. The repeat check below looks only
    // at the last candidate, so it relies on the sort keeping the sub-categories of one main
    // together.
    wxArrayString sorted = categories;
    SortCategoryNames(sorted);
    wxArrayString candidates;
    for (const wxString& name : sorted) {
        const CategoryNameParts parts = SplitCategoryName(name);
        if (!parts.isSub) {
            if (name != transferCategory)
                candidates.push_back(name);
        } else if ((candidates.empty() || parts.main != candidates.Last()) && parts.main != currentMain) {
            // Reached when a sub-category's main is not the candidate just added, so a main known
            // only through its sub-categories is still offered. The empty test comes first because
            // Last() needs an element.
            candidates.push_back(parts.main);
        }
    }
    return candidates;
}

CategoryButtons CategoryButtonStates(bool nameTyped, CategorySelection selection, bool renameArmed, bool pickMode)
{
    CategoryButtons buttons;
    if (!nameTyped) {
        // With no name typed, only Delete can be enabled; it needs a real category selected, since
        // the root is not one.
        buttons.remove = selection != CategorySelection::Root && !pickMode;
        return buttons;
    }
    // A typed name means a new main at the root, or a new sub-category under a selected main
    // unless a double-click armed the rename. In the other cases it is a new name for the
    // selection, so Add and Rename are never both enabled.
    if (selection == CategorySelection::Root || (selection == CategorySelection::Main && !renameArmed))
        buttons.add = true;
    else
        buttons.rename = !pickMode;
    return buttons;
}
