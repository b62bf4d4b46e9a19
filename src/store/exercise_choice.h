// Showing another exercise of the data folder, and copying a data folder beside itself.
#pragma once

#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "store/civil_dates.h"
#include "store/display_cutoff_date.h"

// The years of an exercise text: "2024" is a calendar exercise (start = end = 2024), "2025-2026"
// a fiscal one. False, years untouched, for any other text.
bool ParseExerciseText(const wxString& yearText, int& startYear, int& endYear);

// What showing an exercise of the folder changes in the main frame.
struct ExerciseChoice {
    int startYear = 0;
    int endYear = 0;
    // today + days in advance for the current exercise (the whole month for -1), none otherwise
    DisplayCutoff cutoff;
    int displayedFileIndex = -1; // position of baseFile in the folder's base-file list
    wxString baseFile;
    wxString nextYearBaseFile;   // the base of the next exercise of the list; empty for the last one
};

// Maps a chosen exercise text to its base. The base is found by its name (base word + text +
// ".db") among the folder's "*.db" files, and the next exercise is the next text of yearTexts,
// so a stray "*.db" file in the folder cannot shift the choice onto another base.
// False, choice untouched, when the text is no exercise text or no base of that name is listed.
bool ChooseExercise(const wxString& yearText, const wxArrayString& yearTexts, const wxArrayString& baseFiles,
                    const wxString& baseWord, const wxString& currentExerciseText, const CivilDate& today,
                    int daysInAdvance, ExerciseChoice& choice);

// A data folder copied into a sibling folder named after the product word.
struct BaseImportPlan {
    wxString sourceFolder;   // the chosen folder, without a final separator
    wxString oldWord;        // its last component
    wxString newWord;        // the product word, or the untranslated word when they are equal
    wxString targetFolder;   // the parent folder + newWord, without a final separator
    bool ontoItself = false; // the target is the chosen folder itself: nothing may be copied

    bool IsValid() const { return !oldWord.empty() && !newWord.empty(); }
};

BaseImportPlan PlanBaseImport(const wxString& chosenFolder, const wxString& productWord,
                              const wxString& untranslatedWord);

// The destination of one file below the chosen folder: the target folder + the file's path below
// the chosen folder with every occurrence of the old word replaced. Only that part is rewritten:
// a parent folder whose name holds the word is left alone.
wxString ImportDestination(const BaseImportPlan& plan, const wxString& file);

// True when both paths name one existing file (same device and inode: links included).
bool IsSameFile(const wxString& first, const wxString& second);

struct ImportResult {
    int copied = 0;
    wxArrayString failed;  // sources the copy could not write (reported by the copy itself)
    wxArrayString refused; // sources whose destination was the file itself
};

// Copies every file below the chosen folder, hidden files and sub-folders included, to its
// destination, overwriting; the target folder and its sub-folders are made as needed. A file is
// never copied onto itself: such a file is refused and reported. A plan that is not valid or
// that points onto itself copies nothing.
ImportResult CopyDataFolder(const BaseImportPlan& plan);
