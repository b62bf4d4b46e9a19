// A click given as soon as a window is shown reaches it: on a managed screen the window manager maps
// and places a new window a moment after the program shows it, and a click sent before lands on
// whatever was there (the first start's frame, shown before its frame's size is known, met it).
#include <gtest/gtest.h>

#include <memory>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include "support/RealInput.h"
#include "support/WaitFor.h"
#include "support/WindowManager.h"

namespace {

struct FreshWindow {
    const char* name;
    bool dialog;
};

void PrintTo(const FreshWindow& window, std::ostream* out) { *out << window.name; }

class FreshWindowClick : public ::testing::TestWithParam<FreshWindow> {};

TEST_P(FreshWindowClick, TheFirstClickReachesAWindowJustShown)
{
    if (!WindowManagerRuns())
        GTEST_SKIP() << "needs a window manager (run through scripts/own-display.sh --window-manager)";
    wxTopLevelWindow* window = nullptr;
    if (GetParam().dialog)
        window = new wxDialog(nullptr, wxID_ANY, "Fresh");
    else
        window = new wxFrame(nullptr, wxID_ANY, "Fresh");
    auto* button = new wxButton(window, wxID_ANY, "Press");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(button, 1, wxEXPAND | wxALL, 20);
    window->SetSizerAndFit(sizer);
    int presses = 0;
    button->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { ++presses; });
    ASSERT_TRUE(ShowOnScreen(window));
    EXPECT_TRUE(ClickAt(MiddleOf(button->GetScreenRect())));
    EXPECT_TRUE(WaitFor([&] { return presses == 1; })) << "the click was lost";
    window->Destroy();
    EXPECT_TRUE(WaitDestroyed(window));
}

const FreshWindow kFreshWindows[] = {{"Frame", false}, {"Dialog", true}};

INSTANTIATE_TEST_SUITE_P(UnderWindowManager, FreshWindowClick, ::testing::ValuesIn(kFreshWindows),
                         [](const ::testing::TestParamInfo<FreshWindow>& info) { return info.param.name; });

} // namespace
