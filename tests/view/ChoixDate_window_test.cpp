// The date picker as a person uses it: a day chosen on the calendar comes back as "YYYY-MM-DD".
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/calctrl.h>
#include <wx/generic/calctrlg.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include "view/ChoixDate.h"
#include "store/text_dates.h"
#include "support/DatePicker.h"
#include "support/RealInput.h"
#include "support/ModalDriver.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"

namespace {

// Each test runs the real dialog modally and scripts the user from inside it. Run builds the
// dialog around the fixture's record, hands it to the test's callback while it is on screen, then
// applies the caller's rule to the result, leaving the outcome in callerDate. The callbacks choose
// days with ChooseDay and must finish by ending the dialog, through OK, Cancel, Escape, a double
// click or Close. The record outlives each dialog, so an accepted date would be what a later Run
// in the same test starts from.
class ChoixDateWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        record.prompt = "Last included date";
    }

    // The caller's sequence: cancel empties its date text, anything else takes the record's date.
    int Run(const std::function<void(ChoixDate&)>& whileShown)
    {
        ChoixDate dialog(nullptr, 10152, "", wxDefaultPosition, wxSize(400, 300));
        dialog.SetRecord(record);
        const int result = RunModal(dialog, [&] { whileShown(dialog); });
        // A code other than wxID_CANCEL takes the record's date, so the tests check the returned
        // code as well as callerDate.
        if (result == wxID_CANCEL) {
            callerDate.clear();
        } else {
            record = dialog.Record();
            callerDate = record.date ? StoredDate(*record.date) : wxString();
        }
        return result;
    }

    static void ChooseDay(ChoixDate& dialog, const wxDateTime& day, wxEventType type = wxEVT_CALENDAR_SEL_CHANGED)
    {
        // A failed ASSERT leaves only this helper; the test's callback goes on with its next line.
        ASSERT_TRUE(PickCalendarDate(PickerCalendar(dialog), day));
        // A real double click on the day ends the dialog (Return only takes the lit day, as Space does).
        if (type == wxEVT_CALENDAR_DOUBLECLICKED) {
            EXPECT_TRUE(DoubleClickCalendarDay(PickerCalendar(dialog), day));
            EXPECT_TRUE(WaitFor([&] { return !dialog.IsModal(); }));
        }
    }

    static void PressButton(wxButton* button)
    {
        // Without the leading :: the name would find this member, which would call itself without
        // end.
        EXPECT_TRUE(::PressButton(button));
    }

    ChoixDateDTX record;
    // Not empty at first, so that a cancel which clears it can be told from one that does nothing.
    wxString callerDate = "2026-01-31"; // what the caller had before
};

TEST_F(ChoixDateWindow, OpensOnTodayWithOkDisabledAndThePromptShown)
{
    wxDateTime shownDate;
    // Starts as true, so the check below fails if the callback never read the button.
    bool okEnabled = true;
    wxString prompt;
    Run([&](ChoixDate& dialog) {
        shownDate = PickerCalendar(dialog)->GetDate();
        okEnabled = PickerButton(dialog, wxID_OK)->IsEnabled();
        const auto* promptText = PartNamed<wxStaticText>(&dialog, "prompt");
        // A hidden prompt gives an empty text and fails the comparison, even if its label is
        // right.
        prompt = promptText->IsShown() ? promptText->GetLabel() : wxString();
        SaveWindowPng(&dialog, "ChoixDate_opened");
        dialog.Close();
    });
    EXPECT_TRUE(shownDate.IsSameDate(wxDateTime::Today()));
    EXPECT_FALSE(okEnabled);
    EXPECT_EQ(prompt, "Last included date");
}

TEST_F(ChoixDateWindow, ChosenDayThenOkHandsBackTheDate)
{
    const int result = Run([&](ChoixDate& dialog) {
        ChooseDay(dialog, wxDateTime(14, wxDateTime::Mar, 2026));
        EXPECT_TRUE(PickerButton(dialog, wxID_OK)->IsEnabled());
        // Earlier than the first choice, so a result of the latest date instead of the last choice
        // would show.
        ChooseDay(dialog, wxDateTime(5, wxDateTime::Feb, 2026)); // the last day chosen counts
        PressButton(PickerButton(dialog, wxID_OK));
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(callerDate, "2026-02-05");
}

TEST_F(ChoixDateWindow, DoubleClickOnADayConfirmsIt)
{
    const int result = Run([&](ChoixDate& dialog) {
        // No button is pressed here: wxID_OK can come only from the double click.
        ChooseDay(dialog, wxDateTime(31, wxDateTime::Dec, 2025), wxEVT_CALENDAR_DOUBLECLICKED);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(callerDate, "2025-12-31");
}

TEST_F(ChoixDateWindow, CancelEscapeAndCloseBoxGiveNoDate)
{
    const std::function<void(ChoixDate&)> endings[] = {
        [](ChoixDate& dialog) {
            ChooseDay(dialog, wxDateTime(14, wxDateTime::Mar, 2026));
            PressButton(PickerButton(dialog, wxID_CANCEL));
        },
        [](ChoixDate& dialog) {
            ChooseDay(dialog, wxDateTime(14, wxDateTime::Mar, 2026));
            wxUIActionSimulator().Char(WXK_ESCAPE);
            // The simulated key goes through the system's input queue, so the dialog ends some
            // time after Char returns.
            EXPECT_TRUE(WaitFor([&] { return !dialog.IsModal(); }));
        },
        [](ChoixDate& dialog) { dialog.Close(); },
    };
    for (const auto& ending : endings) {
        // The ending before this one cleared the text; without a fresh value the empty check would
        // prove nothing.
        callerDate = "2026-01-31";
        EXPECT_EQ(Run(ending), wxID_CANCEL);
        EXPECT_TRUE(callerDate.empty());
    }
}

TEST_F(ChoixDateWindow, RealClickOnADayThenOk)
{
    // The 15th of the month on display is always in the grid of days.
    const wxDateTime today = wxDateTime::Today();
    const wxDateTime target(15, today.GetMonth(), today.GetYear());
    const int result = Run([&](ChoixDate& dialog) {
        wxGenericCalendarCtrl* calendar = PickerCalendar(dialog);
        // A negative x means not found yet. It also stops the outer loop, since the break leaves
        // only the inner one.
        wxPoint spot(-1, -1);
        const wxSize size = calendar->GetClientSize();
        // A day cell is about 30 x 18 pixels: a coarse scan finds it (each hit test measures text).
        for (int y = 2; y < size.y && spot.x < 0; y += 6) {
            for (int x = 2; x < size.x; x += 8) {
                wxDateTime day;
                if (calendar->HitTest(wxPoint(x, y), &day) == wxCAL_HITTEST_DAY && day.IsSameDate(target)) {
                    spot = wxPoint(x, y);
                    break;
                }
            }
        }
        ASSERT_GE(spot.x, 0);
        ASSERT_TRUE(ClickAt(calendar->ClientToScreen(spot)));
        // If today is the 15th, the calendar shows the target before the click, so the date alone
        // would not prove the click arrived; OK being enabled does.
        EXPECT_TRUE(WaitFor([&] { return calendar->GetDate().IsSameDate(target) && PickerButton(dialog, wxID_OK)->IsEnabled(); }));
        SaveWindowPng(&dialog, "ChoixDate_chosen");
        PressButton(PickerButton(dialog, wxID_OK));
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(callerDate, target.FormatISODate());
}

TEST(ChoixDateDTX, CopyAssignment)
{
    ChoixDateDTX record;
    record.date = CivilDate{2026, 3, 14};
    record.prompt = "Last included date";
    ChoixDateDTX copy;
    copy = record;
    EXPECT_EQ(copy.date, (CivilDate{2026, 3, 14}));
    EXPECT_EQ(copy.prompt, "Last included date");
    // The reference makes the next line a self-assignment, which must leave the date in place.
    ChoixDateDTX& same = record;
    record = same;
    EXPECT_EQ(record.date, (CivilDate{2026, 3, 14}));
}

} // namespace
