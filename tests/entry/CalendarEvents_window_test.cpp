// The generic calendar the entry dialog relies on: a change of date is reported as a selection
// change followed by exactly one of day, month or year changed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/calctrl.h>
#include <wx/dialog.h>
#include <wx/generic/calctrlg.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

#include "support/WaitFor.h"
#include "support/WindowShot.h"

namespace {

// The screen point of the first spot of the calendar that the hit test gives as the wanted result.
bool FindSpot(wxGenericCalendarCtrl* calendar, wxCalendarHitTestResult wanted, int day, wxPoint& spot)
{
    const wxSize size = calendar->GetClientSize();
    // Probes the client area every three pixels, row by row from the top left, and stops at the
    // first match.
    for (int y = 2; y < size.y; y += 3) {
        for (int x = 2; x < size.x; x += 3) {
            wxDateTime date;
            const wxCalendarHitTestResult hit = calendar->HitTest(wxPoint(x, y), &date);
            // The day number counts for day cells only; for the month arrow the caller passes 0
            // and it is ignored.
            if (hit == wanted && (wanted != wxCAL_HITTEST_DAY || date.GetDay() == day)) {
                spot = calendar->ClientToScreen(wxPoint(x + 2, y + 2));
                return true;
            }
        }
    }
    return false;
}

TEST(GenericCalendarEvents, SelectionThenExactlyOneKindOfChange)
{
    wxDialog dialog(nullptr, wxID_ANY, "Calendar");
    // Sequential month selection draws arrows beside the month, without which the search for the
    // next-month spot would find nothing.
    auto* calendar = new wxGenericCalendarCtrl(&dialog, wxID_ANY, wxDateTime(10, wxDateTime::May, 2024),
                                               wxDefaultPosition, wxDefaultSize,
                                               wxCAL_MONDAY_FIRST | wxCAL_SEQUENTIAL_MONTH_SELECTION);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(calendar, 0, wxALL, 10);
    dialog.SetSizerAndFit(sizer);
    // The four handlers write into one list in order of arrival, so comparing the whole list
    // checks both the order and the absence of a second kind of change.
    std::vector<std::string> seen;
    calendar->Bind(wxEVT_CALENDAR_SEL_CHANGED, [&](wxCalendarEvent&) { seen.push_back("selection"); });
    calendar->Bind(wxEVT_CALENDAR_DAY_CHANGED, [&](wxCalendarEvent&) { seen.push_back("day"); });
    calendar->Bind(wxEVT_CALENDAR_MONTH_CHANGED, [&](wxCalendarEvent&) { seen.push_back("month"); });
    calendar->Bind(wxEVT_CALENDAR_YEAR_CHANGED, [&](wxCalendarEvent&) { seen.push_back("year"); });
    dialog.Show();
    // The hit tests below need the calendar laid out and on screen, or the points found would not
    // be where the click lands.
    ASSERT_TRUE(WaitFor([&] { return calendar->IsShownOnScreen(); }));

    wxPoint spot;
    ASSERT_TRUE(FindSpot(calendar, wxCAL_HITTEST_DAY, 20, spot));
    ASSERT_TRUE(ClickAt(spot));
    EXPECT_TRUE(WaitFor([&] { return seen.size() >= 2; }));
    EXPECT_EQ(seen, (std::vector<std::string>{"selection", "day"}));
    EXPECT_EQ(calendar->GetDate().FormatISODate(), "2024-05-20");

    // Emptied so that the second click is judged alone: from 20 May the arrow leads to June of the
    // same year, and neither a day nor a year change may be reported.
    seen.clear();
    ASSERT_TRUE(FindSpot(calendar, wxCAL_HITTEST_INCMONTH, 0, spot));
    ASSERT_TRUE(ClickAt(spot));
    EXPECT_TRUE(WaitFor([&] { return seen.size() >= 2; }));
    EXPECT_EQ(seen, (std::vector<std::string>{"selection", "month"}));
    dialog.Hide();
}

} // namespace
