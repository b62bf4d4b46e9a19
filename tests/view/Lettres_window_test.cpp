// The letter picker as a person sees and uses it: the board of squares and the click's letter.
#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/uiaction.h>

#include "view/Lettres.h"
#include "support/RealInput.h"
#include "support/ModalDriver.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"
#include "support/WindowParts.h"

namespace {

// Every run opens the picker at this fixed point, so the layout test can compare the window's
// position with it exactly.
const wxPoint Beside(200, 150); // where a caller puts the popup, next to its list

// Each run builds its own picker on the stack, so the only thing carried from one run to the next
// is the choice that Lettres keeps statically. The result is what RunModal returns for the dialog,
// and whileShown is expected to end it.
int RunPicker(const std::function<void(Lettres&)>& whileShown)
{
    Lettres picker(nullptr, wxID_ANY, "", Beside);
    return RunModal(picker, [&] { whileShown(picker); });
}

// The board of squares, found by its name.
wxWindow* Board(const Lettres& picker)
{
    wxWindow* board = PartNamed(&picker, "letters");
    EXPECT_NE(board, nullptr);
    return board;
}

// x and y count from the board's top-left corner and are turned into screen coordinates for the
// click. Waiting for the modal loop to end keeps the action from returning while the picker is
// still open.
void ReleaseLeftButtonAt(Lettres& picker, int x, int y)
{
    const wxPoint spot = Board(picker)->ClientToScreen(wxPoint(x, y));
    EXPECT_TRUE(WaitClickable(Board(picker)) && ClickAt(spot));
    EXPECT_TRUE(WaitFor([&] { return !picker.IsModal(); }));
}

// The simulated key is not addressed to a window: it goes to whatever has the keyboard focus, here
// the open picker.
void PressEscape(Lettres& picker)
{
    wxUIActionSimulator().Char(WXK_ESCAPE);
    EXPECT_TRUE(WaitFor([&] { return !picker.IsModal(); }));
}

// Runs first in this program: nothing has been chosen yet.
TEST(LettresWindow, ClosingBeforeAnyChoiceGivesZero)
{
    // Closing gives back the last choice, so the zeros below hold only while that choice is still
    // 0.
    ASSERT_EQ(Lettres::LastChosenCharacter(), 0);
    EXPECT_EQ(RunPicker([](Lettres& picker) { picker.Close(); }), 0);
    EXPECT_EQ(RunPicker([](Lettres& picker) { PressEscape(picker); }), 0);
}

TEST(LettresWindow, ClickGivesTheLetterOfItsSquare)
{
    struct Case {
        int x;
        int y;
        int code;
    };
    // Squares are 20 pixels wide, nine to a row: (170, 30) is column 8 of row 1, index 9 + 8 = 17,
    // 'R'. Index 26, after 'Z', is the blank. The points at 19 and 20 lie on either side of the
    // edge between 'A' and 'B'.
    const Case cases[] = {
        {10, 10, 'A'}, {170, 30, 'R'}, {170, 50, ' '}, {19, 10, 'A'}, {10, 19, 'A'}, {20, 10, 'B'}, {150, 50, 'Z'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunPicker([&](Lettres& picker) { ReleaseLeftButtonAt(picker, c.x, c.y); }), c.code)
            << c.x << "," << c.y;
        EXPECT_EQ(Lettres::LastChosenCharacter(), c.code);
    }
}

TEST(LettresWindow, ThePopupIsABoardOfSquaresWhereTheCallerPutsIt)
{
    wxString png;
    wxPoint position;
    wxSize client;
    wxSize panel;
    // The picker is gone once RunPicker returns, so all measures are copied out while it is shown.
    RunPicker([&](Lettres& picker) {
        position = picker.GetPosition();
        client = picker.GetClientSize();
        panel = Board(picker)->GetSize();
        png = SaveWindowPng(&picker, "Lettres_board");
        picker.Close();
    });
    EXPECT_EQ(position, Beside); // not centred
    EXPECT_EQ(client, wxSize(180, 60));
    EXPECT_EQ(panel, wxSize(180, 60));

    wxImage board;
    ASSERT_TRUE(board.LoadFile(png, wxBITMAP_TYPE_PNG)) << png;
    ASSERT_EQ(board.GetSize(), wxSize(180, 60));
    auto colourAt = [&](int x, int y) {
        return wxColour(board.GetRed(x, y), board.GetGreen(x, y), board.GetBlue(x, y));
    };
    const wxColour lightGreen(200, 255, 200);
    const wxColour white(255, 255, 255);
    EXPECT_EQ(colourAt(2, 2), lightGreen);   // top-left square
    EXPECT_EQ(colourAt(22, 2), white);       // its right neighbour
    EXPECT_EQ(colourAt(2, 22), white);       // the square below it
    EXPECT_EQ(colourAt(22, 22), lightGreen);
    EXPECT_EQ(colourAt(169, 49), wxColour(255, 0, 0)); // the cross over the blank square
    // Each letter is drawn in black inside its square.
    int darkInA = 0;
    // Black needs both red and green under 100, so the light green ground, with red at 200, is not
    // counted.
    for (int y = 0; y < 19; ++y)
        for (int x = 0; x < 19; ++x)
            darkInA += board.GetRed(x, y) < 100 && board.GetGreen(x, y) < 100 ? 1 : 0;
    EXPECT_GT(darkInA, 5);
}

TEST(LettresWindow, RealClickOnScreen)
{
    const int result = RunPicker([](Lettres& picker) {
        const wxPoint square = Board(picker)->ClientToScreen(wxPoint(8 * 20 + 10, 1 * 20 + 10));
        ASSERT_TRUE(ClickAt(square));
    });
    EXPECT_EQ(result, 'R');
}

TEST(LettresWindow, CloseRepeatsThePreviousChoiceButEscapeChoosesNothing)
{
    // (30, 30) is column 1 of row 1: index 9 + 1 = 10, 'K'.
    ASSERT_EQ(RunPicker([](Lettres& picker) { ReleaseLeftButtonAt(picker, 30, 30); }), 'K');
    EXPECT_EQ(RunPicker([](Lettres& picker) { picker.Close(); }), 'K');
    EXPECT_EQ(RunPicker([](Lettres& picker) { PressEscape(picker); }), 0);
    EXPECT_EQ(Lettres::LastChosenCharacter(), 'K');
}

} // namespace
