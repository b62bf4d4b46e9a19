// The row menu opened by Shift+F10 pressed right after Escape closed a dialog that the row menu
// opened: a person typing on gets the menu again, whichever dialog it was.
#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "actions/MoveOrDeleteMovement.h"
#include "entry/MouvementCC.h"
#include "support/FixedToday.h"
#include "support/RealInput.h"
#include "support/SeededBookTest.h"
#include "support/WaitFor.h"
#include "support/WindowManager.h"

namespace {

wxDialog* ModalShown()
{
    for (wxWindow* top : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxDialog*>(top); dialog && dialog->IsModal() && dialog->IsShown())
            return dialog;
    return nullptr;
}

struct RowDialog {
    const char* name;
    int downPresses; // from the top of the row menu to the item
    bool (*isIt)(wxDialog*);
};

void PrintTo(const RowDialog& dialog, std::ostream* out) { *out << dialog.name; }

template <class T>
bool Is(wxDialog* dialog)
{
    return dynamic_cast<T*>(dialog) != nullptr;
}

// Each item of a plain row's menu that opens a dialog which Escape closes back to the list.
const RowDialog kRowDialogs[] = {
    {"Modify", 1, Is<MouvementCC>},
    {"MoveOrDelete", 2, Is<MoveOrDeleteMovement>},
    // Account to account asks in Move or Delete's dialog, with its Move button relabelled.
    {"AccountToAccount", 3, Is<MoveOrDeleteMovement>},
};

class RowMenuAfterDialog : public SeededBookTest, public ::testing::WithParamInterface<RowDialog> {
protected:
    void SetUp() override
    {
        wxSQLite3Database annual;
        wxSQLite3Database general;
        ASSERT_NO_FATAL_FAILURE(StartFirstAndOpenBases("Courant", "Checking", annual, general));
        // A second account: Account to account offers it.
        annual.ExecuteUpdate("INSERT INTO ComptesCourants (Compte, RANK, Type) VALUES ('Livret', 1, 'Savings')");
        annual.ExecuteUpdate("INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES ('Livret', 'Savings', 1)");
        SeedMovement(annual, general, "Garage",
                     {"Courant", DaysBefore(fixedToday.Day(), 3), "D", "4550", "Garage", "", "", "vidange", "", ""});
        ASSERT_NO_FATAL_FAILURE(StartAgainShown(annual, general));
    }

    FixedToday fixedToday{wxDateTime(15, wxDateTime::Jun, 2026)};
};

TEST_P(RowMenuAfterDialog, ShiftF10RightAfterEscapeOpensTheRowMenu)
{
    if (!WindowManagerRuns())
        GTEST_SKIP() << "needs a window manager (run through scripts/own-display.sh --window-manager)";
    const RowDialog& c = GetParam();
    const long row = RowOf("Garage");
    ASSERT_GE(row, 0);
    ASSERT_TRUE(ClickListRow(List(), row));

    // The steps run from a timer: the menu and the dialog each hold the program in a loop of their own.
    enum class Step { FirstMenu, Dialog, SecondMenu, Done };
    Step step = Step::FirstMenu;
    wxTimer timer;
    wxStopWatch watch;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (watch.Time() > kWaitDeadlineMs) {
            // Nothing left holding the program: a dialog still up is closed.
            if (wxDialog* left = ModalShown())
                left->EndModal(wxID_CANCEL);
            return;
        }
        // Armed again before the keys: the loop a key opens runs inside this handler.
        timer.StartOnce(5);
        switch (step) {
        case Step::FirstMenu:
            if (PopUpMenuShown()) {
                step = Step::Dialog;
                wxUIActionSimulator keys;
                for (int i = 0; i < c.downPresses; ++i)
                    keys.Char(WXK_DOWN);
                keys.Char(WXK_RETURN);
            }
            break;
        case Step::Dialog:
            if (wxDialog* dialog = ModalShown(); dialog && c.isIt(dialog) && dialog->IsActive()) {
                step = Step::SecondMenu;
                // Typed on as a person does, without waiting to see the list again.
                wxUIActionSimulator keys;
                keys.Char(WXK_ESCAPE);
                keys.Char(WXK_F10, wxMOD_SHIFT);
            }
            break;
        case Step::SecondMenu:
            if (PopUpMenuShown() && !ModalShown()) {
                step = Step::Done;
                wxUIActionSimulator().Char(WXK_ESCAPE);
            }
            break;
        case Step::Done:
            timer.Stop();
            break;
        }
    });
    timer.StartOnce(5);
    wxUIActionSimulator().Char(WXK_F10, wxMOD_SHIFT);
    EXPECT_TRUE(WaitFor([&] { return step == Step::Done && !PopUpMenuShown(); }))
        << "stopped before " << static_cast<int>(step) << " (1: the dialog, 2: the menu after Escape)";
    timer.Stop();
}

INSTANTIATE_TEST_SUITE_P(UnderWindowManager, RowMenuAfterDialog, ::testing::ValuesIn(kRowDialogs),
                         [](const ::testing::TestParamInfo<RowDialog>& info) { return info.param.name; });

} // namespace
