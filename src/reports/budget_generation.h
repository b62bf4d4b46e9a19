// Starting an account's budget: generated from the previous exercise's movements, or empty.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "reports/budget_lines.h"

class wxSQLite3Database;

enum class BudgetCreation { Done, Declined, Failed };

struct BudgetCreationResult {
    BudgetCreation outcome = BudgetCreation::Failed;
    wxString failure; // Failed: what went wrong, for the user
};

// A Yes / No question put while the creation's transaction is open; true on Yes.
using BudgetQuestion = std::function<bool(const wxString& text)>;

// The category values that never reach a budget: transfers, valuations, composite summaries, loan rows.
wxArrayString BudgetExcludedCategories();

// The lines a budget gets from last year's net amounts per category (credit positive): main lines
// carry their group, every sub line takes its main line's direction, whole units truncated. A group
// past what the books hold is refused with MoneyOverflow.
std::vector<BudgetLine> BudgetLinesFromSums(const std::vector<std::pair<wxString, Money>>& categorySums);

// Replaces the account's budget with one built from the previous exercise's base, opened read-only.
// Declined when the question is answered No; Failed (nothing changed) on any database failure or a
// sum past what the books hold.
BudgetCreationResult GenerateBudgetFromLastYear(wxSQLite3Database& annualBase, const wxString& previousYearBaseFile,
                                                const wxString& account, const BudgetQuestion& ask);
// Starts the account's budget empty, replacing an existing one on Yes.
BudgetCreationResult StartEmptyBudget(wxSQLite3Database& annualBase, const wxString& account, const BudgetQuestion& ask);
