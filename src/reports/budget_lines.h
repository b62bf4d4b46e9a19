// The lines of an account's budget (table Budget of an annual base) and the editor's changes to them.
#pragma once

#include <optional>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "store/base_outcome.h"
#include "store/money.h"

class wxSQLite3Database;

// One row of table Budget, negative for an expenditure ('D') line. The base holds whole currency
// units; the amount is read and written as Money of whole units, so that its sums are checked.
struct BudgetLine {
    wxString category;
    Money amount;
    wxString direction;
};

// The totals the editor shows: the magnitudes of the main lines, by direction.
struct BudgetTotals {
    Money expenditure;
    Money receipt;
};

// A category with a ':' is a sub-category; its main category is the text before the first ':'.
bool IsSubCategoryName(const wxString& category);
wxString MainCategoryOf(const wxString& category);

// The account's lines, ordered by category. A line stored past what Money holds is refused with
// MoneyOverflow.
std::vector<BudgetLine> ReadBudgetLines(wxSQLite3Database& base, const wxString& account);
std::optional<BudgetLine> FindBudgetLine(wxSQLite3Database& base, const wxString& account, const wxString& category);
// True when some account has a budget line.
bool HasBudgets(wxSQLite3Database& base);
// True when the account's budget holds lines main:...
bool BudgetHasSubLines(wxSQLite3Database& base, const wxString& account, const wxString& main);
BudgetTotals TotalsOf(const std::vector<BudgetLine>& lines);
// Adds one line, inside the caller's transaction.
void InsertBudgetLine(wxSQLite3Database& base, const wxString& account, const wxString& category, Money amount,
                      const wxString& direction);

// The line dialog's amount in whole units, read as every amount field reads under the preference's
// decimal mark ("1 250", "1,250.00"), from 0 to 2147483647 with no cents; an empty text stands
// for 0. None for any other text, with the reason in refusal when asked.
std::optional<Money> ParseBudgetAmount(const wxString& text, bool comma, wxString* refusal = nullptr);

// The editor's changes. Each runs in one transaction and fails, with nothing written and the
// base's cause, when the base fails or a group's total passes what the books hold (MoneyOverflow's
// message). amount is signed as the line dialog gives it (negative for 'D').
BaseOutcome AddBudgetCategory(wxSQLite3Database& base, const wxString& account, const wxString& category, Money amount,
                       const wxString& direction);
BaseOutcome ModifyBudgetLine(wxSQLite3Database& base, const wxString& account, const wxString& category, Money amount,
                      const wxString& direction);
// A main category and all its sub-categories, of this account only.
BaseOutcome DeleteBudgetGroup(wxSQLite3Database& base, const wxString& account, const wxString& main);
// A sub-category line; its main line loses the line's amount.
BaseOutcome DeleteBudgetSubLine(wxSQLite3Database& base, const wxString& account, const wxString& category);

// A budget figure, a sum rounded to whole units, as the budget shows it: the units, no decimals.
wxString WholeUnitsText(Money amount);

// The accounts that have budget lines (DISTINCT Compte), '' included; none without table Budget.
wxArrayString BudgetAccountNames(wxSQLite3Database& base);
