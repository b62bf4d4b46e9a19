// The category editor's operations on the annual base: add, rename, move and delete, each one
// write, with the caller's category list kept in step with the base.
#pragma once

#include <optional>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "store/rename_propagation.h"

class wxSQLite3Database;

// A typed name as stored: first character upper case, every other lower case.
wxString StoredCategoryName(const wxString& typed);

// The suggestion made when a main name typed at the root begins with an existing main category
// (compared without case): "Car insurance" beside Car gives Car and "Insurance". mains are the
// main names in list order; none when no main gives a non-empty remainder.
struct CategorySuggestion {
    wxString main;
    wxString sub; // capitalised
};
std::optional<CategorySuggestion> SuggestSubCategory(const wxString& typed, const wxArrayString& categories);

// True when the list holds a sub-category of main ("main:...").
bool HasSubCategories(const wxArrayString& categories, const wxString& main);

enum class CategoryEdit { Done, Blank, Exists, InUse, Failed };

struct CategoryAddition {
    CategoryEdit outcome = CategoryEdit::Failed;
    wxString stored;             // the name written (main, or main:sub)
    bool transactionsChanged = false; // a first sub-category re-booked the main category's rows
    wxString failure;            // Failed: what went wrong, for the user
};

// Adds typed as a main category (main empty) or as a sub-category of main, with its budget line
// (direction 'D' for a main, the main's direction for a sub). The first sub-category of a main
// also creates main:main and re-books onto it every row and prototype booked on the bare main
// name. Exists when the stored name is already in the list or the base (the list is unchanged
// then). One transaction; on Done the list holds the new names, sorted; otherwise nothing changed.
CategoryAddition AddCategory(wxSQLite3Database& base, wxArrayString& categories, const wxString& main,
                             const wxString& typed);

// True when a movement, pending or securities row names the category: for a main category any
// name beginning with it (so "Cards" also counts for "Car"), for a sub-category that name, both
// compared as LIKE compares (ASCII letters without case; '%' and '_' in names are plain).
bool CategoryInUse(wxSQLite3Database& base, const wxString& fullName);

struct CategoryDeletion {
    CategoryEdit outcome = CategoryEdit::Failed;
    wxArrayString deleted; // the names removed from Categories
    wxString failure;      // Failed: what went wrong, for the user
};

// Deletes a category that nothing uses. A main category goes with its sub-categories, their
// budget lines and their prototypes; a sub-category alone loses its prototypes and keeps its
// budget lines. One transaction; on Done the list is read again from the base.
CategoryDeletion DeleteCategory(wxSQLite3Database& base, wxArrayString& categories, const wxString& fullName);

// The names of Categories, sorted as the tree sorts them.
wxArrayString ReadCategories(wxSQLite3Database& base);

// Renames (mode "Rename") or moves (mode "Move") a category in every exercise of the folder, and
// in the membership-fee preference of generalBase when given; on Done the list is read again from
// base. Otherwise the result carries the text to show.
RenameResult RenameCategory(wxSQLite3Database& base, const wxArrayString* files, wxArrayString& categories,
                            const wxString& oldName, const wxString& newName, const wxString& mode,
                            wxSQLite3Database* generalBase = nullptr);

// The main categories a sub-category of currentMain may move under: every main name in list order,
// once, except currentMain and the transfer category.
wxArrayString MoveCandidates(const wxArrayString& categories, const wxString& currentMain,
                             const wxString& transferCategory);

// What the editor's selection is.
enum class CategorySelection { Root, Main, Sub };

struct CategoryButtons {
    bool add = false;
    bool rename = false;
    bool remove = false;
};

// The Add, Rename and Delete states for a typed name (blank counts as none), the selection and
// the rename armed by a double-click; a picker never renames or deletes.
CategoryButtons CategoryButtonStates(bool nameTyped, CategorySelection selection, bool renameArmed, bool pickMode);
