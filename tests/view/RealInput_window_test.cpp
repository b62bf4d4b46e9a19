// The real-input helpers do what a person can do, and refuse what a person cannot.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/calctrl.h>
#include <wx/generic/calctrlg.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "support/RealInput.h"
#include "support/UseDialog.h"
#include "support/WaitFor.h"

namespace {

// Numbering from above wxID_HIGHEST keeps these ids clear of the stock ids of wxWidgets.
enum { ID_OPEN = wxID_HIGHEST + 1, ID_DEEP, ID_OFF };

// The fixture shows one frame holding each kind of control the helpers act on. Its handlers record
// what the controls really received, so a test can check the effect of an input and not just the
// helper's own answer.
class RealInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "Real input", wxPoint(20, 20), wxSize(700, 600));
        auto* bar = new wxMenuBar;
        auto* file = new wxMenu;
        file->Append(ID_OPEN, "Open");
        auto* more = new wxMenu;
        more->Append(ID_DEEP, "Deep");
        file->AppendSubMenu(more, "More");
        file->Append(ID_OFF, "Off");
        file->Enable(ID_OFF, false);
        bar->Append(file, "File");
        frame->SetMenuBar(bar);
        // Bound without an id, this handler receives the commands of the submenu as well, and
        // keeps them in the order they came.
        frame->Bind(wxEVT_MENU, [this](wxCommandEvent& event) { menus.push_back(event.GetId()); });

        auto* sizer = new wxBoxSizer(wxVERTICAL);
        enabled = new wxButton(frame, wxID_ANY, "Enabled");
        disabled = new wxButton(frame, wxID_ANY, "Disabled");
        disabled->Disable();
        enabled->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ++enabledPresses; });
        // The disabled button is counted too, so that a press getting through to it would show.
        disabled->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ++disabledPresses; });
        check = new wxCheckBox(frame, wxID_ANY, "Check");
        choice = new wxChoice(frame, wxID_ANY);
        list = new wxListBox(frame, wxID_ANY, wxDefaultPosition, wxSize(200, 80));
        for (const char* name : {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"}) {
            choice->Append(name);
            list->Append(name);
        }
        // Entry 1 is none of the entries the tests choose, so the first choice has to change the
        // selection.
        choice->SetSelection(1);
        text = new wxTextCtrl(frame, wxID_ANY, "old");
        calendar = new wxGenericCalendarCtrl(frame, wxID_ANY, wxDateTime(15, wxDateTime::Mar, 2026));
        for (wxWindow* w : std::initializer_list<wxWindow*>{enabled, disabled, check, choice, list, text, calendar})
            sizer->Add(w, 0, wxALL, 2);
        frame->SetSizer(sizer);
        frame->Show();
        // Real clicks need real screen positions, so no test starts before the frame and the
        // calendar, the last control in the sizer, are on screen.
        ASSERT_TRUE(WaitFor([&] { return frame->IsShownOnScreen() && calendar->IsShownOnScreen(); }));
    }
    void TearDown() override
    {
        // Destroy only schedules the deletion of a top-level window, hence the wait. The child
        // controls are deleted with the frame.
        frame->Destroy();
        WaitDestroyed(frame);
    }

    wxFrame* frame = nullptr;
    wxButton* enabled = nullptr;
    wxButton* disabled = nullptr;
    wxCheckBox* check = nullptr;
    wxChoice* choice = nullptr;
    wxListBox* list = nullptr;
    wxTextCtrl* text = nullptr;
    wxGenericCalendarCtrl* calendar = nullptr;
    std::vector<int> menus;
    int enabledPresses = 0;
    int disabledPresses = 0;
};

TEST_F(RealInput, AButtonIsPressedOnlyWhenAPersonCouldPressIt)
{
    EXPECT_TRUE(PressButton(enabled));
    EXPECT_EQ(enabledPresses, 1);
    // These stay unclickable: no need to wait the common deadline for them.
    ClickableWaitLimit refusals(500);
    // Starting from true makes the checks below prove that the helper returned false. The macro
    // expects exactly one failure whose text contains the given words, and keeps it from failing
    // this test.
    bool pressed = true;
    EXPECT_NONFATAL_FAILURE(pressed = PressButton(disabled), "disabled");
    EXPECT_FALSE(pressed);
    enabled->Hide();
    EXPECT_NONFATAL_FAILURE(pressed = PressButton(enabled), "not shown");
    EXPECT_FALSE(pressed);
    // Still the one press from the start: neither refusal reached a handler.
    EXPECT_EQ(enabledPresses, 1);
    EXPECT_EQ(disabledPresses, 0);
}

TEST_F(RealInput, MenuItemsAreChosenThroughTheMenuBarAndTheirSubMenus)
{
    EXPECT_TRUE(ChooseMenuItem(frame, ID_OPEN));
    EXPECT_TRUE(ChooseMenuItem(frame, ID_DEEP));
    bool chosen = true;
    EXPECT_NONFATAL_FAILURE(chosen = ChooseMenuItem(frame, ID_OFF), "disabled");
    EXPECT_FALSE(chosen);
    // The refused item is absent, and the item of the submenu follows the one chosen before it.
    EXPECT_EQ(menus, (std::vector<int>{ID_OPEN, ID_DEEP}));
    // The refused item left no menu open: the next one is chosen as usual.
    EXPECT_TRUE(ChooseMenuItem(frame, ID_OPEN));
}

TEST_F(RealInput, EntriesTextAndDatesAreChosenByClicksAndKeys)
{
    EXPECT_TRUE(TickCheckBox(check));
    EXPECT_TRUE(check->GetValue());
    EXPECT_TRUE(TickCheckBox(check, false));
    EXPECT_FALSE(check->GetValue());
    // Ten rows cannot fit in a list 80 pixels high, so going from 0 to 9 also covers entries out
    // of view.
    for (int index : {3, 0, 9}) {
        EXPECT_TRUE(ChooseChoiceItem(choice, index));
        EXPECT_EQ(choice->GetSelection(), index);
        EXPECT_TRUE(ChooseListBoxItem(list, index));
        EXPECT_EQ(list->GetSelection(), index);
    }
    EXPECT_TRUE(TypeInto(text, "12,50"));
    EXPECT_EQ(text->GetValue(), "12,50");
    // From 15 March 2026 the dates go one month forward, then back into the year before, then
    // forward across a whole year. They are compared as ISO dates, so a time of day would not
    // matter.
    for (const wxDateTime& date : {wxDateTime(2, wxDateTime::Apr, 2026), wxDateTime(28, wxDateTime::Dec, 2025),
                                   wxDateTime(31, wxDateTime::Jan, 2027)}) {
        EXPECT_TRUE(PickCalendarDate(calendar, date));
        EXPECT_EQ(calendar->GetDate().FormatISODate(), date.FormatISODate());
    }
}

} // namespace

// A dialog no expectation answers fails the test and ends at once: shown, it would wait for a person
// and hang the run.
TEST(DialogExpectations, AnUnexpectedDialogFailsAndIsCancelledAtOnce)
{
    wxDialog dialog(nullptr, wxID_ANY, "Unexpected");
    // wxID_NONE is not an answer the dialog gives here, so wxID_CANCEL below shows that ShowModal
    // returned with a cancel.
    int answer = wxID_NONE;
    // The expectation is for a message box, which a plain wxDialog does not match. Being optional,
    // it adds no failure of its own when no message box comes, which leaves the single failure the
    // outer macro needs.
    EXPECT_NONFATAL_FAILURE(
        wxTEST_DIALOG(answer = dialog.ShowModal(), wxExpectModal<wxMessageDialog>(wxOK).Optional()),
        "shown unexpectedly");
    EXPECT_EQ(answer, wxID_CANCEL);
    EXPECT_FALSE(dialog.IsShown());
}
