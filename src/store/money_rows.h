// Which movement rows carry money: the one definition every reader of Mouvements uses.
//
// A composite amount is stored as one summary row ('Global', the total) and its lines: 'Detail'
// lines, or a line shared by two persons stored whole ('Multi') beside one half per person
// ('Split'). The same money therefore stands in the table more than once, and a reader counts it
// once, from one side:
//  - an account's money (balances, openings, list, marks' effect, account values) is the plain
//    rows and the summary rows; the lines are inside a summary;
//  - a category's money (reports, ledgers, budgets, queries) is the plain rows and the lines that
//    carry a category: 'Detail' and 'Multi' (or any nature typed in a line), never the summary,
//    which only sums them, nor the halves of a shared line, which only divide it.
// A NULL Nature (rows of old bases) is a plain row.
#pragma once

#include <wx/string.h>

// The stored natures of a composite's rows.
inline constexpr char kNatureGlobal[] = "Global";
inline constexpr char kNatureDetail[] = "Detail";
inline constexpr char kNatureMulti[] = "Multi"; // a line shared by two persons, whole
inline constexpr char kNatureSplit[] = "Split"; // one person's half of a "Multi" line

// SQL conditions on the unqualified column Nature, to be pasted with AND; they hold no value.
inline constexpr const char* kAccountMoneyRows = "COALESCE(Nature, '') IN ('', 'Global')";
inline constexpr const char* kCategoryMoneyRows = "COALESCE(Nature, '') NOT IN ('Global', 'Split')";
// Every row that belongs to a composite (all carry its reference in Note).
inline constexpr const char* kCompositeRows = "Nature IN ('Global', 'Detail', 'Multi', 'Split')";

// The same rules for a row already read; an empty text stands for NULL.
inline bool CountsInAccount(const wxString& nature)
{
    return nature.empty() || nature == kNatureGlobal;
}

inline bool CountsInCategory(const wxString& nature)
{
    return nature != kNatureGlobal && nature != kNatureSplit;
}
