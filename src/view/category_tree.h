// The two levels of a category name and the shape of the category tree, built from a flat list.
#pragma once

#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

// A category name split at its first ':'. A name without ':', or with ':' first, is a main
// category shown whole; otherwise main is the text before the first ':' and sub all the rest
// (which may hold further colons).
struct CategoryNameParts {
    wxString main;
    wxString sub;
    bool isSub = false;
};

CategoryNameParts SplitCategoryName(const wxString& name);

// The full name of a sub-category: main, ':' and sub.
wxString JoinCategoryName(const wxString& main, const wxString& sub);

// Plain less-than of two names by their UTF-16 code units: case-sensitive, no locale, so that
// 'Zoo' comes before 'apple' and ' ' and the digits come before ':'.
bool CategoryNameLess(const wxString& first, const wxString& second);

// Sorts the list in place by CategoryNameLess.
void SortCategoryNames(wxArrayString& names);

// One main item of the tree and the labels of the sub items beneath it.
struct CategoryBranch {
    wxString main;
    wxArrayString subs;
};

// Sorts categories in place, then walks them once: a sub-category joins the main item added
// last when its main part equals that item's label, otherwise it opens a main item of its own.
// The same name twice gives two items; nothing is merged beyond that adjacency.
std::vector<CategoryBranch> BuildCategoryBranches(wxArrayString& categories);
