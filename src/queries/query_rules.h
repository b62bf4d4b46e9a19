// The rules of the query dialog that need no window: the latest month, the exercise texts, similar
// names, the criteria of a choice or a group, the OK rule and the date checks.
#pragma once

#include <optional>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "store/civil_dates.h"
#include "store/money.h"
#include "refdata/group_tables.h"

class wxSQLite3Database;

// The month (1 to 12) of the latest DateOperation of the checking accounts in the base, 0 when they
// have none. Values are bound; a database error propagates (wxSQLite3Exception).
int LatestTransactionMonth(wxSQLite3Database& base, const wxArrayString& checkingAccounts);

// The exercise texts of the exercise bases among files (the general base and stray files left
// out), ascending; fiscal when the first of them spans two years.
struct QueryExercises {
    wxArrayString texts;
    bool fiscalYear = false;
};
QueryExercises QueryExerciseTexts(const wxArrayString& baseFiles, const wxString& baseWord);

// The text sought in other names: the lower-cased name; or, when it holds a blank, its first word,
// or the rest after an article or "dr", or the whole name when the first word is a number.
wxString SimilarNameKey(const wxString& chosen);

// The names (in list order) that contain the key of chosen, in any case; ticked is the index of the
// last of them equal to chosen in any case.
struct SimilarNames {
    wxArrayString names;
    int ticked = 0;
};
SimilarNames FindSimilarNames(const wxArrayString& names, const wxString& chosen);

// The categories a selection in the category tree stands for: a main category with subs gives its
// subs ("Main:Sub" each, not Main alone); a main category alone itself; a sub "Main:Sub".
// parent is empty for a main category.
wxArrayString CategoriesOfTreeItem(const wxString& parent, const wxString& item, const wxArrayString& children);

// The value a group member's label stands for: a category member is stored with '.' for ':'.
wxString GroupMemberValue(GroupKind kind, const wxString& label);
wxArrayString GroupMemberValues(GroupKind kind, const wxArrayString& labels);

// What the OK button depends on.
struct QueryChoiceState {
    bool accountUnchosen = false; // grouped accounts shown and no group chosen, nor an account
    bool thirdParty = false;
    bool instrument = false;
    bool category = false;
    // The fields a person types in, each holding some text or none.
    bool amountTyped = false;
    bool noteTyped = false;
    bool fromTyped = false;
    bool toTyped = false;
    int periodMode = 0; // 0 current, 1 one exercise, 2 all years
    int periodListCount = 0;
};
// An account or a reconciliation choice alone is not enough; a range needs both dates.
bool QueryOkAllowed(const QueryChoiceState& state);

// The first and last years that bases hold: the start year of the first exercise base and the end
// year of the last one; 0 when there is none.
struct BaseYears {
    int first = 0;
    int last = 0;
};
BaseYears BaseYearsOf(const wxArrayString& baseFiles, const wxString& baseWord);

// A From date is refused before the first base's year, a To date after the last's.
bool FromDateAllowed(const CivilDate& from, const BaseYears& years);
bool ToDateAllowed(const CivilDate& to, const BaseYears& years);

// A range given backwards is swapped, dates and their shown texts together; true when swapped.
// Nothing is swapped while the From date is not chosen.
bool OrderDateRange(std::optional<CivilDate>& from, std::optional<CivilDate>& to, wxString& fromText,
                    wxString& toText);

// Values of the query's conditions, as chosen; the query binds them.
struct QueryCriteria {
    wxArrayString accounts;     // empty: every account
    wxArrayString thirdParties; // empty: every third party
    wxString instrument;        // the stored term
    wxArrayString categories;
    std::optional<Money> amount; // none: no amount condition
    wxString amountSign;        // "=", "<" or ">"
    int reconciliation = 2;     // 0 yes, 1 no, 2 all
    wxString note;              // as typed
};
