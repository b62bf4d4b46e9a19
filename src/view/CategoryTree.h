// The category tree: a flat list of category names shown as main categories and their subs.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/treebase.h>

class wxTreeCtrl;

// Replaces the tree's items by a root labelled rootLabel, one item per main category under it and
// one item per sub-category (labelled with its sub part) under its main item, in the order of
// BuildCategoryBranches, the caller's list left as it is. The tree is then expanded, scrolled to its
// first main item (to the root when it has a label and is shown) and enabled. A list the caller
// does not hand (nullptr) is an empty list. Returns the root, or an invalid item without a tree.
wxTreeItemId FillCategoryTree(wxTreeCtrl* tree, wxString rootLabel, const wxArrayString* categories);

// Turns the tree on or off as a person sees it: the generic tree GTK uses draws its names alike
// either way, so an inactive tree would look as if it took clicks. Off, its names are drawn in the
// theme's inactive text colour; on, in the tree's own.
void EnableTree(wxTreeCtrl* tree, bool enable);

// Down and Up in the tree move to the next row a person can choose (a sub-category, or a main
// category without any), so that the keys never stop on a row that lights nothing and empties the
// category; with nothing lit, Down goes to the first such row. Bound once on the tree.
void MoveByKeysToChoosableRows(wxTreeCtrl* tree);

// A hidden root is never lit: the generic tree GTK uses lights it at its next idle time whenever
// nothing is lit, and a tree emptied of its choice would report the root as its selection. Bound
// once on the tree.
void KeepHiddenRootUnlit(wxTreeCtrl* tree);

// With nothing lit, Down lights the first shown row and Up the last, as the generic tree does no
// move of its own from no row; otherwise the tree's own moves. For trees whose every row may be
// lit; bound once on the tree.
void MoveByKeysFromNothingLit(wxTreeCtrl* tree);

// For a tree with a hidden root whose every row may be chosen, where a choice is taken back by
// Unselect (the generic tree's UnselectAll puts the light out but keeps the keys on the row): the
// hidden root stays unlit, and the keys start again from the top. Bound once on the tree.
void LightNothingWhenTakenBack(wxTreeCtrl* tree);

// Whether a row of the tree is a category of its own: not the root, not a main category with
// sub-categories.
bool IsChoosableCategoryRow(const wxTreeCtrl* tree, const wxTreeItemId& item);
