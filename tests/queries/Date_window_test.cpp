// The query's date picker: OK waits for a selection, the range limits days, a second showing stays.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/calctrl.h>
#include <wx/generic/calctrlg.h>

#include "queries/Date.h"
#include "support/DatePicker.h"
#include "support/RealInput.h"
#include "support/ModalDriver.h"
#include "support/WindowShot.h"
#include "support/WindowParts.h"

namespace {

void ChooseDay(Date& dialog, const wxDateTime& day, wxEventType type = wxEVT_CALENDAR_SEL_CHANGED)
{
    ASSERT_TRUE(PickCalendarDate(PickerCalendar(dialog), day));
    // A real double click on the day ends the dialog (Return only takes the lit day, as Space does).
    if (type == wxEVT_CALENDAR_DOUBLECLICKED) {
        EXPECT_TRUE(DoubleClickCalendarDay(PickerCalendar(dialog), day));
        EXPECT_TRUE(WaitFor([&] { return !dialog.IsModal(); }));
    }
}

void Press(wxWindow* dialog, int id)
{
    EXPECT_TRUE(PressButton(PartOf(dialog, id)));
}

TEST(DateWindow, OkWaitsForASelectionThenTakesTheDay)
{
    Date picker(nullptr, "Date");
    DateDTX record;
    record.firstDate = wxDateTime(1, wxDateTime::Jan, 2024);
    record.lastDate = wxDateTime(31, wxDateTime::Dec, 2024);
    picker.SetRecord(record);
    bool okAtFirst = true;
    wxString openedOn;
    const int result = RunModal(picker, [&] {
        okAtFirst = PickerButton(picker, wxID_OK)->IsEnabled();
        openedOn = PickerCalendar(picker)->GetDate().FormatISODate();
        EXPECT_TRUE(PickerCalendar(picker)->HasFlag(wxCAL_SUNDAY_FIRST));
        ChooseDay(picker, wxDateTime(14, wxDateTime::Mar, 2024));
        EXPECT_TRUE(PickerButton(picker, wxID_OK)->IsEnabled());
        SaveWindowPng(&picker, "Date_chosen");
        Press(&picker, wxID_OK);
    });
    EXPECT_FALSE(okAtFirst);
    // Today lies after the range: the calendar opens on the range's last day, where keys can move.
    EXPECT_EQ(openedOn, "2024-12-31");
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(picker.Record().pickedDate.FormatISODate(), "2024-03-14");
}

TEST(DateWindow, DaysOutsideTheRangeCannotBeChosen)
{
    Date picker(nullptr, "Date");
    DateDTX record;
    record.firstDate = wxDateTime(1, wxDateTime::Jan, 2024);
    record.lastDate = wxDateTime(31, wxDateTime::Dec, 2024);
    picker.SetRecord(record);
    RunModal(picker, [&] {
        wxDateTime lower, upper;
        EXPECT_TRUE(PickerCalendar(picker)->GetDateRange(&lower, &upper));
        EXPECT_EQ(lower.FormatISODate(), "2024-01-01");
        EXPECT_EQ(upper.FormatISODate(), "2024-12-31");
        Press(&picker, wxID_CANCEL);
    });

    // Without limits any day goes.
    picker.SetRecord(DateDTX());
    RunModal(picker, [&] {
        wxDateTime lower, upper;
        EXPECT_FALSE(PickerCalendar(picker)->GetDateRange(&lower, &upper));
        Press(&picker, wxID_CANCEL);
    });
}

TEST(DateWindow, CancelKeepsThePickedDateAndASecondShowingOpensOnTheLastDay)
{
    Date picker(nullptr, "Date");
    DateDTX record;
    record.pickedDate = wxDateTime(2, wxDateTime::Feb, 2024);
    picker.SetRecord(record);
    int result = RunModal(picker, [&] {
        ChooseDay(picker, wxDateTime(20, wxDateTime::May, 2024));
        Press(&picker, wxID_CANCEL);
    });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(picker.Record().pickedDate.FormatISODate(), "2024-02-02");

    wxDateTime shown;
    bool okEnabled = false;
    result = RunModal(picker, [&] {
        shown = PickerCalendar(picker)->GetDate();
        okEnabled = PickerButton(picker, wxID_OK)->IsEnabled();
        // A double click on the day shown takes it at once.
        ChooseDay(picker, shown, wxEVT_CALENDAR_DOUBLECLICKED);
    });
    EXPECT_EQ(shown.FormatISODate(), "2024-05-20");
    EXPECT_TRUE(okEnabled);
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(picker.Record().pickedDate.FormatISODate(), "2024-05-20");
}

} // namespace
