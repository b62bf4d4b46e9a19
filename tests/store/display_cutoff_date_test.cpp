// The display's cut-off: the rows each kind keeps in a query, its order, and the cut-off of a
// days-in-advance setting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/wxsqlite3.h>

#include "store/display_cutoff_date.h"

namespace {

// The stored dates a list bound by the cut-off keeps, from a table around a month's end.
std::string Kept(const DisplayCutoff& cutoff)
{
    wxSQLite3Database base;
    base.Open(":memory:");
    base.ExecuteUpdate("CREATE TABLE Mouvements (DateOperation TEXT)");
    for (const char* day : {"2024-02-28", "2024-02-29", "2024-03-01", "9999-12-31"})
        base.ExecuteUpdate(wxString::Format("INSERT INTO Mouvements VALUES ('%s')", day));
    // The cut-off is applied as a plain text comparison, so this works only while CutoffBound
    // gives texts that sort with the stored year-month-day dates.
    wxSQLite3Statement query =
        base.PrepareStatement("SELECT DateOperation FROM Mouvements WHERE DateOperation <= ? ORDER BY DateOperation");
    query.Bind(1, CutoffBound(cutoff));
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    std::string kept;
    while (rows.NextRow())
        kept += (kept.empty() ? "" : " ") + rows.GetString(0).ToStdString();
    return kept;
}

TEST(DisplayCutoff, EachKindKeepsItsRowsInAQuery)
{
    // Not known and none are opposites in a query: the first keeps no row, the second keeps them
    // all, even 9999-12-31.
    const struct {
        const char* name;
        DisplayCutoff cutoff;
        const char* kept;
    } cases[] = {
        {"not known", DisplayCutoff::NotKnown(), ""},
        {"none", DisplayCutoff::None(), "2024-02-28 2024-02-29 2024-03-01 9999-12-31"},
        {"through a day", DisplayCutoff::ThroughDay({2024, 2, 28}), "2024-02-28"},
        {"through a leap February", DisplayCutoff::ThroughMonth(2024, 2), "2024-02-28 2024-02-29"},
        {"through the last day of the years", DisplayCutoff::ThroughDay({9999, 12, 31}),
         "2024-02-28 2024-02-29 2024-03-01 9999-12-31"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Kept(c.cutoff), c.kept) << c.name;
}

TEST(DisplayCutoff, OrdersAsTheBoundsTheQueriesCompare)
{
    // In increasing order; a month comes after each of its days and before the next month.
    const std::vector<DisplayCutoff> ordered = {
        DisplayCutoff::NotKnown(),
        DisplayCutoff::ThroughDay({1, 1, 1}),
        DisplayCutoff::ThroughDay({2024, 4, 30}),
        DisplayCutoff::ThroughDay({2024, 4, 31}), // a statement's end past the month's last day
        DisplayCutoff::ThroughMonth(2024, 4),
        DisplayCutoff::ThroughDay({2024, 5, 1}),
        DisplayCutoff::ThroughMonth(2024, 12),
        DisplayCutoff::ThroughDay({2025, 1, 1}),
        DisplayCutoff::ThroughMonth(9999, 12),
        DisplayCutoff::None(),
    };
    // Compares every pair in both directions, and each entry with itself, so the operators and the
    // bound texts must agree on one strict order. An entry added to the list has to go in its
    // sorted place.
    for (size_t i = 0; i < ordered.size(); ++i)
        for (size_t j = 0; j < ordered.size(); ++j) {
            const wxString a = CutoffBound(ordered[i]);
            const wxString b = CutoffBound(ordered[j]);
            EXPECT_EQ(ordered[i] < ordered[j], i < j) << a << " " << b;
            EXPECT_EQ(ordered[i] == ordered[j], i == j) << a << " " << b;
            EXPECT_EQ(a < b, i < j) << "the bound texts compare alike: " << a << " " << b;
        }
}

TEST(DisplayCutoff, FollowsTheDaysInAdvanceFromToday)
{
    // The value -1 stands for the whole current month, not for yesterday, while -2 does count back
    // two days, from the 10th to the 8th. The month's bound ends in day 32, which sorts after a
    // stored day 31. Three days from 27 February 2024 pass the 29th and reach 1 March.
    const struct {
        CivilDate today;
        int days;
        DisplayCutoff cutoff;
        const char* bound;
    } cases[] = {
        {{2024, 2, 10}, 0, DisplayCutoff::ThroughDay({2024, 2, 10}), "2024-02-10"},
        {{2024, 2, 27}, 3, DisplayCutoff::ThroughDay({2024, 3, 1}), "2024-03-01"},
        {{2024, 12, 31}, 1, DisplayCutoff::ThroughDay({2025, 1, 1}), "2025-01-01"},
        {{2024, 2, 10}, -1, DisplayCutoff::ThroughMonth(2024, 2), "2024-02-32"},
        {{2024, 2, 10}, -2, DisplayCutoff::ThroughDay({2024, 2, 8}), "2024-02-08"},
        {{9999, 12, 30}, 2, DisplayCutoff::NotKnown(), ""},
    };
    for (const auto& c : cases) {
        // Two days after 9999-12-30 would need a five-digit year, which would break the text
        // order, so the result is not known.
        const DisplayCutoff cutoff = CutoffFor(c.today, c.days);
        EXPECT_EQ(cutoff, c.cutoff) << c.bound;
        EXPECT_EQ(CutoffBound(cutoff), c.bound);
    }
}

TEST(DisplayCutoff, OnlyADayOrAMonthMovesRows)
{
    // Being known is not enough to move rows: none is a known cut-off, yet it has no date to sort
    // rows by.
    EXPECT_FALSE(DisplayCutoff::NotKnown().IsKnown());
    EXPECT_FALSE(DisplayCutoff::NotKnown().MovesRows());
    EXPECT_TRUE(DisplayCutoff::None().IsKnown());
    EXPECT_FALSE(DisplayCutoff::None().MovesRows());
    EXPECT_TRUE(DisplayCutoff::ThroughDay({2024, 1, 1}).MovesRows());
    EXPECT_TRUE(DisplayCutoff::ThroughMonth(2024, 1).MovesRows());
    // A missing day becomes not known rather than none, so a query bound by it keeps nothing
    // instead of everything.
    EXPECT_EQ(DisplayCutoff::ThroughDayIfAny(std::nullopt), DisplayCutoff::NotKnown());
}

} // namespace
