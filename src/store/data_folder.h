// A data folder's exercise values, base file names and the housekeeping of an opening.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class wxSQLite3Database;

// The exercise that holds a given day, and its neighbours' texts and files.
struct ExerciseTexts {
    int startMonth = 1;
    int endMonth = 12;
    bool calendar = true;
    int startYear = 0;
    int endYear = 0;
    int previousStartYear = 0;
    wxString yearText;         // "2026" or "2025-2026"
    wxString nextYearText;
    wxString previousYearText;
    wxString exerciseFile;     // basePrefix + yearText + ".db"
    wxString previousExerciseFile;
};

// A fiscal exercise (any months but 1 and 12) spans two calendar years: the end month does not count.
ExerciseTexts ComputeExercise(int year, int month, int startMonth, int endMonth, const wxString& basePrefix);

// The exercise text of each annual base file: the part of its name after the base word, kept only
// when it is 4 (calendar) or 9 (fiscal) characters long. Files without the prefix are ignored.
wxArrayString YearTextsOfBaseFiles(const wxArrayString& baseFiles, const wxString& baseWord);

// SQLite's attach limit for a folder of that many bases.
int AttachLimitFor(int baseFileCount);

// The highest transaction number used in an annual base (0 when it has none).
long long HighestOrdinal(wxSQLite3Database& annualBase);

// Raises the general base's counter to the highest number found; never lowers it.
// Returns false when the write failed (nothing changed then).
bool RaiseOrdinalCounter(wxSQLite3Database& generalBase, long long highest);

// Loads the terms an annual base stores (English) and, in step, the text each is shown as
// (DisplayOfStoredTerm), sorted by that text.
void LoadTermLists(wxSQLite3Database& annualBase, wxArrayString& english, wxArrayString& local);

// The bases of a former data folder, removed after a move. Only the program's own base files
// (base word + ".db", base word + exercise text + ".db") go, only when the former folder is another
// folder than the current one, and only those of which the current folder holds a copy of the
// same size that is a sound database. Call it only once the current folder has opened.
// Returns the files removed.
wxArrayString RemoveFormerFolderBases(const wxString& formerFolder, const wxString& currentFolder,
                                      const wxString& baseWord);
