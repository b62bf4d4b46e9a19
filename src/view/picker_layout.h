// Headless rules of the small pickers: preselection and title of the account list, the year grid's
// cells, and the letter picker's squares.
#pragma once

#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

// --- Account picker

// Position of the first item equal to the preselection, ignoring case; wxNOT_FOUND when the
// preselection is empty or matches nothing.
int FindPreselection(const wxArrayString& items, const wxString& preselection);

// The window title: an explicit title wins; else the (translated) pattern "... (*)" with the "*"
// replaced by the title name; else the title the dialog was built with.
wxString AccountPickerTitle(const wxString& title, const wxString& titleName, const wxString& builtTitle,
                            const wxString& translatedPattern);

// --- Year picker

constexpr int YearGridColumns = 10;

struct YearCell {
    int row = 0;
    int column = 0;
};

// Cells of the exercises in list order: left to right, ten to a row.
std::vector<YearCell> LayOutYears(int yearCount);

// Rows the grid needs (at least one, even for no exercise).
int YearGridRows(int yearCount);

// Position in the year list of the exercise in a cell, or -1 when the cell holds none.
int YearIndexAt(int row, int column, int yearCount);

// --- Letter picker

constexpr int LetterCellSize = 20;
constexpr int LetterColumns = 9;
constexpr int LetterRows = 3;
constexpr int LetterPictureWidth = LetterColumns * LetterCellSize;  // 180
constexpr int LetterPictureHeight = LetterRows * LetterCellSize;    // 60

// "ABCDEFGHIJKLMNOPQRSTUVWXYZ " : the letter of square (column, row) is at column + 9 x row.
extern const char LetterTable[];

// Code of the character under a point of the picture (65 to 90, or 32 for the blank square);
// 0 for a point outside the picture.
int LetterCodeAt(int x, int y);

// The top-left square is light green; colours alternate like a chequerboard.
bool IsLightGreenSquare(int column, int row);

// Where a letter of the given extent is drawn so that it sits centred in its square.
void LetterTextOrigin(int column, int row, int textWidth, int textHeight, int& x, int& y);
