// The runner of a dialog's modal loop in window tests: its watchdog ends a dialog the action left
// open, never one the action is still working in (a busy machine makes a whole action slow).
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/stopwatch.h>

#include "support/ModalDriver.h"
#include "support/RealInput.h"
#include "support/WaitFor.h"

TEST(ModalRunner, TheWatchdogWaitsForTheActionToEnd)
{
    constexpr int kWatchdogMs = 300;
    const struct {
        const char* what;
        bool clickOk;
        int result;
    } cases[] = {
        {"the action ends the dialog", true, wxID_OK},
        {"the action leaves the dialog open", false, ModalTimedOut},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        wxDialog dialog(nullptr, wxID_ANY, "Slow action");
        auto* ok = new wxButton(&dialog, wxID_OK, "OK");
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(ok, 0, wxALL, 20);
        dialog.SetSizerAndFit(sizer);
        bool shownThroughout = false;
        const int result = RunModal(
            dialog,
            [&] {
                // The action's steps together outlast the watchdog's time, each within its own deadline.
                wxStopWatch acting;
                WaitFor([&] { return acting.Time() > 3 * kWatchdogMs; });
                shownThroughout = IsStillModal(dialog) && dialog.IsShownOnScreen();
                if (c.clickOk) {
                    EXPECT_TRUE(PressButton(ok));
                }
            },
            kWatchdogMs);
        EXPECT_TRUE(shownThroughout);
        EXPECT_EQ(result, c.result);
        EXPECT_FALSE(dialog.IsShown());
    }
}
