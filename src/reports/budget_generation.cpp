// The two ways a budget starts: from last year's net amounts per category, or empty.
#include "reports/budget_generation.h"
#include "store/money.h"
#include "store/whole_units.h"
#include "store/money_rows.h"
#include "store/base_error.h"
#include "store/base_file.h"
#include "store/base_transaction.h"

#include <algorithm>
#include <map>

#include <wx/filename.h>
#include <wx/translation.h>
#include <wx/wxsqlite3.h>

namespace {

// Table test, question, and removal of the account's lines; false when the question is answered No.
bool PrepareBudgetTable(wxSQLite3Database& base, const wxString& account, const BudgetQuestion& ask)
{
    // A table that has just been created has nothing to replace, so no question is put. The
    // caller's transaction is already open, so a later failure undoes the creation too.
    if (!base.TableExists("Budget")) {
        base.ExecuteUpdate("CREATE TABLE Budget (Categorie TEXT, Montant INT, DebitCredit TEXT, Compte TEXT DEFAULT '')");
        return true;
    }
    wxSQLite3Statement query = base.PrepareStatement("SELECT 1 FROM Budget WHERE Compte = ? LIMIT 1");
    query.Bind(1, account);
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    const bool hasLines = rows.NextRow();
    // Ends the read before the question waits for the user and before the DELETE works on the same
    // table.
    rows.Finalize();
    // Named as the checking account it is: the account shown may be another one (a loan, savings).
    wxString question = hasLines ? _("The checking account * already has a budget. Replace it?")
                                 : _("Generate the budget of the checking account *?");
    // Only the first '*' of the translated text is replaced, so a translation must keep exactly
    // one as the place of the account name.
    question.Replace("*", account, false);
    if (!ask(question))
        return false;
    if (hasLines) {
        wxSQLite3Statement erase = base.PrepareStatement("DELETE FROM Budget WHERE Compte = ?");
        erase.Bind(1, account);
        erase.ExecuteUpdate();
    }
    return true;
}

// Last year's net per category of the account, excluded categories left out.
std::vector<std::pair<wxString, Money>> CategorySums(wxSQLite3Database& previous, const wxString& account)
{
    const wxArrayString excluded = BudgetExcludedCategories();
    // Excluding whole groups once grouped leaves out the same rows as excluding row by row, for less work.
    wxString sql = "SELECT Categorie, SUM(CASE WHEN DebitCredit = 'D' THEN -ABS(Montant) ELSE ABS(Montant) END) "
                   "FROM Mouvements WHERE Compte = ? AND " + wxString(kCategoryMoneyRows) +
                   " GROUP BY Categorie HAVING Categorie NOT IN (";
    // One placeholder per excluded value. The account is parameter 1, so value i is bound at i +
    // 2: the ten values take 2 to 11.
    for (size_t i = 0; i < excluded.size(); ++i)
        sql += i == 0 ? "?" : ",?";
    sql += ")";
    wxSQLite3Statement query = previous.PrepareStatement(sql);
    query.Bind(1, account);
    for (size_t i = 0; i < excluded.size(); ++i)
        query.Bind(static_cast<int>(i) + 2, excluded[i]);
    // Each pair holds a category and its signed net. ABS drops the stored sign and DebitCredit
    // alone decides, so a 'D' row of 50 and a 'C' row of 80 give 30, whether the 50 was stored as
    // 50 or -50.
    std::vector<std::pair<wxString, Money>> sums;
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    while (rows.NextRow())
        sums.emplace_back(rows.GetAsString(0), StoredMoney(rows, 1));
    return sums;
}

// "Food:Bread" finds the colon at 4 and is a sub-category; "Food" gives wxNOT_FOUND, which is
// negative, and is not.
bool IsGeneratedSubCategory(const wxString& name)
{
    // A ':' in first place names no main category.
    return name.Find(':') > 0;
}

} // namespace

// Some values appear both translated and in plain English, so that rows holding either text are
// left out. Where the two are the same, the duplicate changes nothing in the NOT IN list. The
// translations are looked up at each call and follow the current language.
wxArrayString BudgetExcludedCategories()
{
    wxArrayString values;
    values.push_back(_("Totals"));
    values.push_back(_("Account to account transfer"));
    values.push_back(_("Update value"));
    values.push_back("Update value");
    values.push_back(_("Year-end value"));
    values.push_back("Year-end value");
    values.push_back("Grouped credits");
    values.push_back("Grouped debits");
    values.push_back(_("Loan acct to current acct"));
    values.push_back(_("Loan management"));
    return values;
}

std::vector<BudgetLine> BudgetLinesFromSums(const std::vector<std::pair<wxString, Money>>& categorySums)
{
    std::map<wxString, Money> sums; // ordered by character codes
    for (const auto& [category, amount] : categorySums) {
        // A sub-category counts twice, under its own name and under its main one. "Food" at -10
        // with "Food:Bread" at -25.60 makes "Food" -35.60. The main key is created even when it
        // has no movements of its own, so no sub line is left without a main line.
        sums[category] += amount;
        if (IsGeneratedSubCategory(category))
            sums[category.BeforeFirst(':')] += amount;
    }
    std::vector<BudgetLine> lines;
    lines.reserve(sums.size());
    // Directions wait for this second pass because they need the finished group totals. The
    // lookups below find keys the first pass made, so the map does not grow while it is walked.
    for (const auto& [category, amount] : sums) {
        wxString direction;
        if (IsGeneratedSubCategory(category))
            direction = sums[category.BeforeFirst(':')].IsPositive() ? "C" : "D";
        else
            direction = amount.IsPositive() ? "C" : "D";
        // The fraction goes before the sign is put back: -35.60 becomes 35, then -35 with "D". A
        // zero total is not positive and gets "D". Each line is cut separately, so sub lines need
        // not add up to their main line.
        const Money units = WholeUnits::Truncated(amount.Magnitude()).ToMoney();
        lines.push_back({category, direction == "D" ? -units : units, direction});
    }
    return lines;
}

BudgetCreationResult GenerateBudgetFromLastYear(wxSQLite3Database& annualBase, const wxString& previousYearBaseFile,
                                                const wxString& account, const BudgetQuestion& ask)
{
    try {
        // Covers the table's preparation and all the inserts. Leaving before Commit, by a return
        // or an exception, keeps the old budget lines.
        BaseTransaction transaction(annualBase);
        if (!PrepareBudgetTable(annualBase, account, ask))
            return {BudgetCreation::Declined, wxString()};
        // Opened, never created: a base that vanished in between is a failure.
        if (!wxFileName::FileExists(previousYearBaseFile))
            return {BudgetCreation::Failed, BaseProblemMessage(previousYearBaseFile, BaseProblem::Missing)};
        wxSQLite3Database previous;
        previous.Open(previousYearBaseFile, wxString(), WXSQLITE_OPEN_READONLY);
        // Last year's sums are fully read into memory, so its base can be closed before the first
        // insert.
        const std::vector<BudgetLine> lines = BudgetLinesFromSums(CategorySums(previous, account));
        previous.Close();
        for (const BudgetLine& line : lines)
            InsertBudgetLine(annualBase, account, line.category, line.amount, line.direction);
        transaction.Commit();
        return {BudgetCreation::Done, wxString()};
    } catch (const wxSQLite3Exception& e) {
        return {BudgetCreation::Failed, DescribeBaseError(e)};
    } catch (const MoneyOverflow& e) {
        return {BudgetCreation::Failed, wxString::FromUTF8(e.what())};
    }
}

// PrepareBudgetTable does all the work here: once it has created the table or removed the
// account's lines, there is nothing to insert. The question is put whenever the table exists, even
// if the account has no lines.
BudgetCreationResult StartEmptyBudget(wxSQLite3Database& annualBase, const wxString& account, const BudgetQuestion& ask)
{
    try {
        BaseTransaction transaction(annualBase);
        if (!PrepareBudgetTable(annualBase, account, ask))
            return {BudgetCreation::Declined, wxString()};
        transaction.Commit();
        return {BudgetCreation::Done, wxString()};
    } catch (const wxSQLite3Exception& e) {
        return {BudgetCreation::Failed, DescribeBaseError(e)};
    }
}
