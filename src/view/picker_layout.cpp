// Headless rules of the small pickers: preselection, titles, the year grid and the letter squares.
#include "view/picker_layout.h"

int FindPreselection(const wxArrayString& items, const wxString& preselection)
{
    if (preselection.empty())
        return wxNOT_FOUND;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].IsSameAs(preselection, false))
            return static_cast<int>(i);
    return wxNOT_FOUND;
}

wxString AccountPickerTitle(const wxString& title, const wxString& titleName, const wxString& builtTitle,
                            const wxString& translatedPattern)
{
    if (!title.empty())
        return title;
    if (!titleName.empty()) {
        wxString text = translatedPattern;
        // Replace changes every "*", so "Accounts (*)" with "Home" gives "Accounts (Home)"; a
        // pattern without one drops the name.
        text.Replace("*", titleName);
        return text;
    }
    return builtTitle;
}

std::vector<YearCell> LayOutYears(int yearCount)
{
    std::vector<YearCell> cells;
    if (yearCount <= 0)
        return cells;
    // A row holds as many exercises as there are, up to ten; a new row starts only when more follow.
    const int perRow = yearCount < YearGridColumns ? yearCount : YearGridColumns;
    int row = 0;
    int column = 0;
    for (int k = 0; k < yearCount; ++k) {
        cells.push_back({row, column});
        ++column;
        // Of 12 exercises, the tenth sits at (0, 9) and the last two at (1, 0) and (1, 1),
        // matching YearIndexAt.
        if (column % perRow == 0 && k + 1 < yearCount) {
            ++row;
            column = 0;
        }
    }
    return cells;
}

int YearGridRows(int yearCount)
{
    if (yearCount <= 0)
        return 1;
    return (yearCount + YearGridColumns - 1) / YearGridColumns;
}

int YearIndexAt(int row, int column, int yearCount)
{
    // Column 10 of row 0 would otherwise pass for index 10, which belongs to row 1.
    if (row < 0 || column < 0 || column >= YearGridColumns)
        return -1;
    const int index = column + row * YearGridColumns;
    return index < yearCount ? index : -1;
}

const char LetterTable[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ ";

int LetterCodeAt(int x, int y)
{
    // Tested before dividing, because -5 / 20 truncates to 0 and would land in the first column.
    if (x < 0 || y < 0 || x >= LetterPictureWidth || y >= LetterPictureHeight)
        return 0;
    const int column = x / LetterCellSize;
    const int row = y / LetterCellSize;
    // Point (45, 25) falls in column 2, row 1: index 2 + 9 = 11, the letter L, code 76.
    return static_cast<unsigned char>(LetterTable[column + LetterColumns * row]);
}

bool IsLightGreenSquare(int column, int row)
{
    // The remainder can be -1, as for column 0, row 1; comparing with 0 handles either sign.
    return (column - row) % 2 == 0;
}

void LetterTextOrigin(int column, int row, int textWidth, int textHeight, int& x, int& y)
{
    // A text 9 wide in column 2 starts at 40 + 5 = 45; one 24 wide starts 2 before its square.
    x = LetterCellSize * column + (LetterCellSize - textWidth) / 2;
    y = LetterCellSize * row + (LetterCellSize - textHeight) / 2;
}
