// Rules of the small pickers: preselection, title, year grid cells and the letter squares.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "view/picker_layout.h"
#include "support/values.h"

namespace {

TEST(AccountPreselection, FirstMatchIgnoringCase)
{
    const wxArrayString accounts = TextArray({"Caisse d'Epargne", "CCP", "Livret A", "ccp"});
    EXPECT_EQ(FindPreselection(accounts, "CCP"), 1);
    EXPECT_EQ(FindPreselection(accounts, "livret a"), 2);
    // An exact spelling further on does not win: "ccp" also stands at index 3, yet the search
    // stops at "CCP".
    EXPECT_EQ(FindPreselection(accounts, "ccp"), 1); // the first of two that match
    EXPECT_EQ(FindPreselection(accounts, "Livret"), wxNOT_FOUND); // whole names only
    EXPECT_EQ(FindPreselection(accounts, ""), wxNOT_FOUND);
    EXPECT_EQ(FindPreselection(wxArrayString(), "CCP"), wxNOT_FOUND);
}

TEST(AccountPreselection, AccentedLettersIgnoreCaseUnderAUtf8Locale)
{
    // The program runs under the user's locale; letter case of accented names follows it.
    const std::string previous = std::setlocale(LC_CTYPE, nullptr);
    // A failed setlocale leaves the current locale as it was, so skipping here needs nothing
    // restored.
    if (!std::setlocale(LC_CTYPE, "C.UTF-8"))
        GTEST_SKIP() << "no C.UTF-8 locale";
    // An EXPECT lets the test go on after a mismatch, so the process-wide locale is still put back
    // below.
    EXPECT_EQ(FindPreselection(TextArray({"CCP", "Société Générale"}), wxString::FromUTF8("SOCIÉTÉ GÉNÉRALE")), 1);
    std::setlocale(LC_CTYPE, previous.c_str());
}

TEST(AccountPickerTitle, ExplicitTitleThenTitleNameThenBuiltTitle)
{
    const wxString pattern = "Selection of account (*)";
    struct Case {
        const char* title;
        const char* titleName;
        const char* expected;
    };
    // Each case drops one source: the title wins even when a name is given, then the name replaces
    // the * of the pattern, and the default text serves when both are empty.
    const Case cases[] = {
        {"Move to", "2026", "Move to"},
        {"", "2026", "Selection of account (2026)"},
        {"", "", "Select account"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AccountPickerTitle(c.title, c.titleName, "Select account", pattern), c.expected) << c.title;
    EXPECT_EQ(AccountPickerTitle("", "2026", "x", wxString::FromUTF8("Sélection du compte (*)")), wxString::FromUTF8("Sélection du compte (2026)"));
}

TEST(YearGrid, ExercisesRunTenToARow)
{
    struct Case {
        int count;
        int rows;
        int lastRow;
        int lastColumn;
    };
    // Rows and columns count from 0. With 11 years the last has index 10, so it sits at row 10 /
    // 10 = 1, column 10 % 10 = 0, and the grid needs 2 rows.
    const Case cases[] = {{1, 1, 0, 0}, {3, 1, 0, 2}, {10, 1, 0, 9}, {11, 2, 1, 0}, {20, 2, 1, 9}, {21, 3, 2, 0}};
    for (const Case& c : cases) {
        const std::vector<YearCell> cells = LayOutYears(c.count);
        // Must hold before going on: back() and the indexing below need exactly this many cells.
        ASSERT_EQ(static_cast<int>(cells.size()), c.count);
        EXPECT_EQ(YearGridRows(c.count), c.rows) << c.count;
        EXPECT_EQ(cells.back().row, c.lastRow) << c.count;
        EXPECT_EQ(cells.back().column, c.lastColumn) << c.count;
        // Layout and hit test must be inverses, so that a picked cell leads back to the year drawn
        // in it.
        for (int k = 0; k < c.count; ++k)
            EXPECT_EQ(YearIndexAt(cells[k].row, cells[k].column, c.count), k) << c.count << " " << k;
    }
    EXPECT_TRUE(LayOutYears(0).empty());
    // With no years the grid still keeps one row, though it has no cells.
    EXPECT_EQ(YearGridRows(0), 1);
}

TEST(YearGrid, EmptyCellsHoldNoExercise)
{
    EXPECT_EQ(YearIndexAt(1, 0, 11), 10);
    EXPECT_EQ(YearIndexAt(1, 1, 11), -1);
    EXPECT_EQ(YearIndexAt(0, 3, 3), -1);
    EXPECT_EQ(YearIndexAt(0, 0, 0), -1);
    // Without a check on the column, 0 * 10 + 10 would pass for index 10, the first year of the
    // next row.
    EXPECT_EQ(YearIndexAt(0, 10, 30), -1); // no eleventh column
    EXPECT_EQ(YearIndexAt(-1, 0, 30), -1);
}

TEST(LetterHitMap, EachPointBelongsToOneSquare)
{
    struct Case {
        int x;
        int y;
        int code;
    };
    // Squares are 20 wide, 9 to a row: (170, 30) is column 8, row 1, so 1 * 9 + 8 = 17, which is
    // R. The blank square answers a space, while a point outside answers 0. Negative points need
    // their own check, because -1 / 20 truncates to 0 and would fall in the first square.
    const Case cases[] = {
        {0, 0, 'A'},     {10, 10, 'A'},  {19, 5, 'A'},  // the line right of a square is that square's
        {5, 19, 'A'},    {20, 0, 'B'},   {5, 20, 'J'},   {179, 0, 'I'},
        {170, 30, 'R'},  {160, 20, 'R'}, {0, 40, 'S'},  {150, 50, 'Z'},
        {170, 50, ' '},  {179, 59, ' '},
        {180, 10, 0},    {10, 60, 0},    {-1, 10, 0},   {10, -1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LetterCodeAt(c.x, c.y), c.code) << c.x << "," << c.y;
}

TEST(LetterHitMap, EveryLetterOnceAndTheBlankLast)
{
    std::string seen;
    // Rows run in the outer loop to give reading order, and adding 10 aims at the middle of each
    // square.
    for (int row = 0; row < LetterRows; ++row)
        for (int column = 0; column < LetterColumns; ++column)
            seen += static_cast<char>(LetterCodeAt(column * LetterCellSize + 10, row * LetterCellSize + 10));
    EXPECT_EQ(seen, "ABCDEFGHIJKLMNOPQRSTUVWXYZ ");
}

TEST(LetterSquares, ChequerboardFromALightGreenCorner)
{
    // Squares are light green when column plus row is even, as for (8, 2) with 10.
    EXPECT_TRUE(IsLightGreenSquare(0, 0));
    EXPECT_FALSE(IsLightGreenSquare(1, 0));
    EXPECT_FALSE(IsLightGreenSquare(0, 1));
    EXPECT_TRUE(IsLightGreenSquare(1, 1));
    EXPECT_TRUE(IsLightGreenSquare(8, 2));
    EXPECT_FALSE(IsLightGreenSquare(1, 2));
}

TEST(LetterSquares, TextCentredTruncatingTowardZero)
{
    int x = 0;
    int y = 0;
    // Half the space left over goes before the text: (20 - 7) / 2 = 6 and (20 - 11) / 2 = 4.
    LetterTextOrigin(0, 0, 7, 11, x, y);
    EXPECT_EQ(x, 6);
    EXPECT_EQ(y, 4);
    // The square's corner is added to the same offsets: 8 * 20 + 6 = 166 and 2 * 20 + 4 = 44.
    LetterTextOrigin(8, 2, 7, 11, x, y);
    EXPECT_EQ(x, 166);
    EXPECT_EQ(y, 44);
    LetterTextOrigin(1, 0, 23, 25, x, y); // wider than the square: (20 - 23) / 2 = -1
    EXPECT_EQ(x, 19);
    // Here (20 - 25) / 2 = -2; rounding down instead would give -3.
    EXPECT_EQ(y, -2);
}

} // namespace
