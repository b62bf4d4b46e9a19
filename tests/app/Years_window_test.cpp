// The year picker as a person uses it: the grid of exercises, the shaded one, a click.
#include <gtest/gtest.h>

#include <wx/grid.h>
#include <wx/uiaction.h>

#include "app/Years.h"
#include "support/RealInput.h"
#include "support/ModalDriver.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"
#include "support/WindowParts.h"

namespace {

// GreyCells compares with this exact RGB value, so a dialog that shaded its cell even slightly
// differently would count as having no grey cell.
const wxColour Grey(192, 192, 192);

// Each test fills the record, lets Run show the dialog while a lambda clicks or types in it, then
// checks the result code and the record. The record holds plain pointers to the two arrays, which
// are members here so that they outlive every dialog.
class YearsWindow : public ::testing::Test {
protected:
    // Fills the list with consecutive years: a count of 3 gives 2016, 2017 and 2018. It leaves
    // record.year alone but empties the displayed list, so a test adds to that list after this
    // call. An index of -1 matches no entry, so a later 0 or more must come from the dialog.
    void SetUpYears(int count, int firstYear = 2016)
    {
        years.clear();
        for (int k = 0; k < count; ++k)
            years.Add(wxString::Format("%d", firstYear + k));
        displayed.clear();
        record.font = wxFont(wxFontInfo(12).Family(wxFONTFAMILY_SWISS));
        record.years = &years;
        record.displayedYears = &displayed;
        record.index = -1;
    }

    // Shows the dialog modally and runs the lambda against it. The record is copied back only on
    // wxID_OK; after any other ending the fixture keeps the values it had before.
    int Run(const std::function<void(Years&)>& whileShown)
    {
        Years dialog(nullptr, "", wxPoint(0, 0));
        dialog.SetRecord(record);
        const int result = RunModal(dialog, [&] { whileShown(dialog); });
        if (result == wxID_OK)
            record = dialog.Record();
        return result;
    }

    // The grid of exercises, found by its identifier.
    static wxGrid* Grid(const Years& dialog)
    {
        auto* grid = PartOf<wxGrid>(&dialog, Years::ID_GRID);
        EXPECT_NE(grid, nullptr);
        return grid;
    }

    static void ClickCell(Years& dialog, int row, int column)
    {
        EXPECT_TRUE(ClickGridCell(Grid(dialog), row, column));
    }

    // Collects shaded cells as "row,column", counted from zero and scanned row by row. Comparing
    // the whole list proves both that the right cell is grey and that no other is.
    static std::vector<wxString> GreyCells(wxGrid* grid)
    {
        std::vector<wxString> grey;
        for (int row = 0; row < grid->GetNumberRows(); ++row)
            for (int column = 0; column < grid->GetNumberCols(); ++column)
                if (grid->GetCellBackgroundColour(row, column) == Grey)
                    grey.push_back(wxString::Format("%d,%d", row, column));
        return grey;
    }

    wxArrayString years;
    wxArrayString displayed;
    YearsDTX record;
};

TEST_F(YearsWindow, ElevenExercisesTwoRowsEmptyCellAndGreyCellIgnored)
{
    SetUpYears(11);
    record.year = "2017";
    displayed.Add("2017");
    const int result = Run([&](Years& dialog) {
        wxGrid* grid = Grid(dialog);
        EXPECT_EQ(grid->GetNumberRows(), 2);
        EXPECT_EQ(grid->GetNumberCols(), 10);
        EXPECT_EQ(grid->GetCellValue(0, 0), "2016");
        EXPECT_EQ(grid->GetCellValue(0, 9), "2025");
        EXPECT_EQ(grid->GetCellValue(1, 0), "2026");
        EXPECT_EQ(grid->GetCellValue(1, 1), "");
        EXPECT_EQ(GreyCells(grid), std::vector<wxString>{"0,1"});
        EXPECT_EQ(grid->GetRowLabelSize(), 0);
        EXPECT_EQ(grid->GetColLabelSize(), 0);
        EXPECT_EQ(grid->GetDefaultCellFont(), record.font);
        EXPECT_EQ(dialog.GetPosition(), wxPoint(0, 0));
        SaveWindowPng(&dialog, "Years_eleven");

        ClickCell(dialog, 1, 4); // empty: nothing to choose
        EXPECT_TRUE(IsStillModal(dialog));
        ClickCell(dialog, 0, 1); // the exercise on display
        EXPECT_TRUE(IsStillModal(dialog));
        EXPECT_EQ(dialog.Record().year, "2017");
        // Row 1, column 0 is entry 1 * 10 + 0 = 10, counted from zero, which is 2016 + 10 = 2026.
        ClickCell(dialog, 1, 0);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(record.index, 10);
    EXPECT_EQ(record.year, "2026");
    EXPECT_EQ(record.years, &years);
}

TEST_F(YearsWindow, ThreeExercisesSecondOnDisplay)
{
    SetUpYears(3);
    record.year = "2017";
    const int result = Run([&](Years& dialog) {
        EXPECT_EQ(Grid(dialog)->GetNumberRows(), 1);
        EXPECT_EQ(Grid(dialog)->GetNumberCols(), 10);
        // The displayed list is empty here, so the shade follows record.year alone.
        EXPECT_EQ(GreyCells(Grid(dialog)), std::vector<wxString>{"0,1"});
        // Three years fill columns 0 to 2, yet the grid keeps ten columns, so column 3 exists but
        // is blank.
        ClickCell(dialog, 0, 3); // right of the last exercise
        EXPECT_TRUE(IsStillModal(dialog));
        ClickCell(dialog, 0, 0);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(record.index, 0);
    EXPECT_EQ(record.year, "2016");
}

TEST_F(YearsWindow, RowsFollowTheNumberOfExercises)
{
    struct Case {
        int count;
        int rows;
    };
    // Counts around the edge of a row: 10 and 20 fill their rows exactly, without an extra blank
    // one, and 21 needs a third row for a single year.
    for (const Case& c : {Case{10, 1}, Case{20, 2}, Case{21, 3}}) {
        SetUpYears(c.count, 2000);
        record.year = "1999"; // not in the list: no cell is grey
        Run([&](Years& dialog) {
            EXPECT_EQ(Grid(dialog)->GetNumberRows(), c.rows) << c.count;
            EXPECT_TRUE(GreyCells(Grid(dialog)).empty()) << c.count;
            // The last year sits at position count - 1. For 21 that is 20, so row 2, column 0,
            // holding 2020.
            EXPECT_EQ(Grid(dialog)->GetCellValue((c.count - 1) / 10, (c.count - 1) % 10),
                      wxString::Format("%d", 2000 + c.count - 1));
            dialog.Close();
        });
    }
}

TEST_F(YearsWindow, FiscalExercisesAndARealClick)
{
    years.clear();
    // These labels are not plain numbers, so the list is filled by hand, and the chosen label must
    // come back as the same text.
    for (const char* text : {"2023-2024", "2024-2025", "2025-2026"})
        years.Add(text);
    record.font = wxFont(wxFontInfo(9).Family(wxFONTFAMILY_SWISS));
    record.years = &years;
    record.year = "2025-2026";
    const int result = Run([&](Years& dialog) {
        wxGrid* grid = Grid(dialog);
        SaveWindowPng(&dialog, "Years_fiscal");
        // A mouse click in the middle of the second cell.
        const wxRect cell = grid->CellToRect(0, 1);
        // The cell's rectangle is relative to the inner window that draws the cells, so that
        // window, not the grid, converts it to screen coordinates.
        const wxPoint centre = grid->GetGridWindow()->ClientToScreen(
            wxPoint(cell.x + cell.width / 2, cell.y + cell.height / 2));
        ASSERT_TRUE(ClickAt(centre));
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(record.index, 1);
    EXPECT_EQ(record.year, "2024-2025");
}

// Keys alone, from the cursor on the exercise on display: arrows and Tab move it, Return and Space
// choose as a click does; no key opens a cell editor (Space or a letter would blank a year).
TEST_F(YearsWindow, KeysChooseAsAClickDoes)
{
    // The last key is the one expected to choose; those before it must leave the dialog open.
    struct Case {
        const char* name;
        std::vector<int> keys;
        const char* chosen;
    };
    // The cursor starts on 2017 in column 1, so Right or Tab reaches 2018 and Left reaches 2016.
    // In the typed letter case, 'A' and Space act on 2017 and must change nothing.
    const Case cases[] = {
        {"RightReturn", {WXK_RIGHT, WXK_RETURN}, "2018"},
        {"LeftSpace", {WXK_LEFT, WXK_SPACE}, "2016"},
        {"TabReturn", {WXK_TAB, WXK_RETURN}, "2018"},
        {"TypedLetterThenLeftReturn", {'A', WXK_SPACE, WXK_LEFT, WXK_RETURN}, "2016"},
        {"NumpadEnterOnTheNext", {WXK_RIGHT, WXK_NUMPAD_ENTER}, "2018"},
    };
    for (const Case& c : cases) {
        SetUpYears(3);
        record.year = "2017";
        const int result = Run([&](Years& dialog) {
            wxGrid* grid = Grid(dialog);
            // Real keys go to whichever window has the focus, so none is sent until the grid or
            // its inner window has it.
            ASSERT_TRUE(WaitFor([&] {
                const wxWindow* focus = wxWindow::FindFocus();
                return focus == grid || focus == grid->GetGridWindow();
            })) << c.name;
            EXPECT_EQ(grid->GetGridCursorCol(), 1) << c.name;
            // On the exercise on display, Return chooses nothing.
            EXPECT_TRUE(PressRealKey(WXK_RETURN));
            EXPECT_TRUE(IsStillModal(dialog)) << c.name;
            // Stops one short of the last key, and also as soon as the dialog ends, so that no key
            // is sent to another window.
            for (size_t k = 0; k + 1 < c.keys.size() && IsStillModal(dialog); ++k)
                EXPECT_TRUE(PressRealKey(c.keys[k])) << c.name;
            // The last key chooses and ends the dialog: its end is what is waited on.
            if (IsStillModal(dialog)) {
                wxUIActionSimulator().Char(c.keys.back());
                EXPECT_TRUE(WaitFor([&] { return !IsStillModal(dialog); })) << c.name;
            }
            // Reached with the dialog open only if the last key did not choose. Checking for an
            // open editor helps explain why, and closing lets Run return so the remaining cases
            // still run.
            if (IsStillModal(dialog)) {
                EXPECT_FALSE(grid->IsCellEditControlEnabled()) << c.name;
                dialog.Close();
            }
        });
        EXPECT_EQ(result, wxID_OK) << c.name;
        EXPECT_EQ(record.year, c.chosen) << c.name;
        // The record points at this very array, so an edit that reached the list would show here.
        EXPECT_EQ(years[1], "2017") << c.name;
    }
}

TEST_F(YearsWindow, CloseBoxCancelsAndLeavesTheRecord)
{
    SetUpYears(3);
    // Year and index agree before the dialog opens: 2018 is entry 2 of 2016 to 2018.
    record.year = "2018";
    record.index = 2;
    EXPECT_EQ(Run([&](Years& dialog) { dialog.Close(); }), wxID_CANCEL);
    EXPECT_EQ(record.year, "2018");
    EXPECT_EQ(record.index, 2);
}

} // namespace
