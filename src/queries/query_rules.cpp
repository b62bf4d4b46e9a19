// Query dialog rules that touch no window.
#include "queries/query_rules.h"

#include <wx/filename.h>
#include <wx/wxsqlite3.h>

#include "store/exercise_choice.h"
#include "store/rename_propagation.h"
#include "store/text_dates.h"

// Takes the latest date of each checking account, then the latest of these, and returns its month
// from 1 to 12. 0 stands for no transaction or an unreadable date. Dates are compared as text,
// which follows time only while they are stored with the year first, then month and day,
// zero-padded.
int LatestTransactionMonth(wxSQLite3Database& base, const wxArrayString& checkingAccounts)
{
    wxString latest;
    wxSQLite3Statement statement =
        base.PrepareStatement("SELECT DateOperation FROM Mouvements WHERE Compte = ? ORDER BY DateOperation DESC");
    for (const wxString& account : checkingAccounts) {
        // SQLite refuses a new binding on a statement that has been stepped and not reset, so
        // Reset comes before Bind on each turn.
        statement.Reset();
        statement.Bind(1, account);
        wxSQLite3ResultSet rows = statement.ExecuteQuery();
        // The descending order puts the account's latest date first, so one row is enough.
        if (rows.NextRow()) {
            const wxString date = rows.GetAsString(0);
            if (date > latest)
                latest = date;
        }
    }
    const int month = latest.length() >= 7 ? StoredDateMonth(latest).value_or(0) : 0;
    return month >= 1 && month <= 12 ? month : 0;
}

namespace {

// Keeps what follows the base word in each file's name, without folder or extension: with the word
// "Base", "Base2023-2024.db" gives "2023-2024".
wxArrayString ExerciseTextsOf(const wxArrayString& baseFiles, const wxString& baseWord)
{
    wxArrayString texts;
    for (const wxString& file : ExerciseBaseFiles(baseFiles, baseWord))
        texts.push_back(wxFileName(file).GetName().Mid(baseWord.length()));
    return texts;
}

bool IsWholeNumber(const wxString& word)
{
    long value = 0;
    if (word.empty() || !word.ToLong(&value))
        return false;
    // long may have 64 bits, depending on the platform; the bounds give the same answer
    // everywhere.
    return value >= INT32_MIN && value <= INT32_MAX;
}

} // namespace

QueryExercises QueryExerciseTexts(const wxArrayString& baseFiles, const wxString& baseWord)
{
    QueryExercises exercises;
    exercises.texts = ExerciseTextsOf(baseFiles, baseWord);
    // The first text decides for all of them: a dash, as in "2023-2024", marks exercises that span
    // two years.
    exercises.fiscalYear = !exercises.texts.empty() && exercises.texts[0].Contains("-");
    return exercises;
}

// Finds the part of a name to search for, in lower case. "Bakery North" gives "bakery"; "La Belle
// Table" drops the article and gives "belle table"; "24 Hours" stays whole, since a number alone
// would match too much. A name without a blank is its own key.
wxString SimilarNameKey(const wxString& chosen)
{
    const wxString lower = chosen.Lower();
    const int blank = lower.Find(' ');
    if (blank == wxNOT_FOUND)
        return lower;
    const wxString word = lower.Left(blank);
    if (IsWholeNumber(word))
        return lower;
    if (word == "the" || word == "le" || word == "la" || word == "les" || word == "dr")
        return lower.Mid(blank + 1);
    return word;
}

// Keeps each name that contains the key, in the given order and spelling. For "Bakery North" among
// "Old Bakery", "Garage" and "Bakery North", the result is the first and the last, with ticked 1:
// the index counts the names kept, not those given.
SimilarNames FindSimilarNames(const wxArrayString& names, const wxString& chosen)
{
    SimilarNames similar;
    const wxString lower = chosen.Lower();
    const wxString key = SimilarNameKey(chosen);
    for (const wxString& name : names) {
        const wxString candidate = name.Lower();
        if (!candidate.Contains(key))
            continue;
        // Read before the name is added, when the size is still the index it will get.
        if (candidate == lower)
            similar.ticked = static_cast<int>(similar.names.size());
        similar.names.push_back(name);
    }
    return similar;
}

// An item with children stands for all of them, and its parent is not used: "Food" with "Bread"
// and "Fruit" gives "Food:Bread" and "Food:Fruit". A childless item gives itself, or "parent:item"
// when it has a parent.
wxArrayString CategoriesOfTreeItem(const wxString& parent, const wxString& item, const wxArrayString& children)
{
    wxArrayString categories;
    if (!children.empty()) {
        for (const wxString& child : children)
            categories.push_back(item + ":" + child);
    } else if (parent.empty()) {
        categories.push_back(item);
    } else {
        categories.push_back(parent + ":" + item);
    }
    return categories;
}

wxString GroupMemberValue(GroupKind kind, const wxString& label)
{
    wxString value = label;
    // Only category members are stored with '.' for ':'; a third party may hold a real '.'.
    if (kind == GroupKind::Categories)
        value.Replace(".", ":");
    return value;
}

wxArrayString GroupMemberValues(GroupKind kind, const wxArrayString& labels)
{
    wxArrayString values;
    for (const wxString& label : labels)
        values.push_back(GroupMemberValue(kind, label));
    return values;
}

// Needs at least one criterion and a period. Two typed dates settle the period whatever the mode;
// with only one typed, the mode still decides.
bool QueryOkAllowed(const QueryChoiceState& state)
{
    if (state.accountUnchosen)
        return false;
    if (!state.thirdParty && !state.instrument && !state.category && !state.amountTyped && !state.noteTyped)
        return false;
    if (state.fromTyped && state.toTyped)
        return true;
    // Modes 0 and 1 choose from a list, so an empty list refuses them. Mode 2 needs nothing more,
    // and any other value is refused.
    if (state.periodMode == 0 || state.periodMode == 1)
        return state.periodListCount > 0;
    return state.periodMode == 2;
}

// Takes the first year from the front text and the last from the back one, so it depends on
// ExerciseBaseFiles returning the files oldest first. "2022-2023" to "2024-2025" gives 2022 and
// 2025. A text that cannot be parsed leaves its bound at the default.
BaseYears BaseYearsOf(const wxArrayString& baseFiles, const wxString& baseWord)
{
    BaseYears years;
    const wxArrayString yearTexts = ExerciseTextsOf(baseFiles, baseWord);
    if (yearTexts.empty())
        return years;
    int startYear = 0, endYear = 0;
    if (ParseExerciseText(yearTexts.front(), startYear, endYear))
        years.first = startYear;
    // A fiscal exercise runs into its second year.
    if (ParseExerciseText(yearTexts.back(), startYear, endYear))
        years.last = endYear;
    return years;
}

// Only the year is compared, here and in ToDateAllowed: any day of the first or last year passes,
// even one outside a fiscal exercise's months.
bool FromDateAllowed(const CivilDate& from, const BaseYears& years)
{
    return from.year >= years.first;
}

bool ToDateAllowed(const CivilDate& to, const BaseYears& years)
{
    return to.year <= years.last;
}

bool OrderDateRange(std::optional<CivilDate>& from, std::optional<CivilDate>& to, wxString& fromText,
                    wxString& toText)
{
    if (!from || !(to < from))
        return false;
    // Dates and texts are swapped together so that each field still shows the date it stands for.
    // Equal dates are left as they are, and true tells the caller that the texts changed.
    std::swap(from, to);
    std::swap(fromText, toText);
    return true;
}
