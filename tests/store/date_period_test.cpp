// A period's bounds in a query: which stored days it keeps, each side open or closed.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <wx/wxsqlite3.h>

#include "store/date_period.h"

namespace {

// The stored days a period keeps from a table of the days around two month ends.
std::string Kept(const DatePeriod& period)
{
    // The base lives in memory and is built again on each call, so no case sees another's rows.
    wxSQLite3Database base;
    base.Open(":memory:");
    base.ExecuteUpdate("CREATE TABLE Mouvements (DateOperation TEXT)");
    for (const char* day : {"2023-12-31", "2024-01-01", "2024-01-31", "2024-02-01", "2024-02-28", "2024-02-29",
                            "2024-03-01", "2025-02-28", "2025-03-01"})
        base.ExecuteUpdate(wxString::Format("INSERT INTO Mouvements VALUES ('%s')", day));
    const PeriodCondition condition = BindPeriod(period, "DateOperation");
    // A period open on both sides gives an empty condition, and WHERE must then be left out or the
    // statement would not parse.
    wxSQLite3Statement query = base.PrepareStatement(
        "SELECT DateOperation FROM Mouvements" + (condition.sql.empty() ? wxString() : " WHERE " + condition.sql) +
        " ORDER BY DateOperation");
    // SQLite numbers its parameters from 1 and the vector from 0, hence the shift.
    for (size_t i = 0; i < condition.values.size(); ++i)
        query.Bind(static_cast<int>(i) + 1, condition.values[i]);
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    std::string kept;
    // Days are joined by single spaces in date order, since year-month-day texts sort as dates do.
    while (rows.NextRow())
        kept += (kept.empty() ? "" : " ") + rows.GetString(0).ToStdString();
    return kept;
}

TEST(DatePeriod, KeepsTheDaysBetweenItsBoundsBothIncluded)
{
    // The table holds days on both sides of each month end, so a bound that is off by one day
    // changes the kept text. February ends on the 29th in 2024 and on the 28th in 2025.
    const struct {
        const char* name;
        DatePeriod period;
        const char* kept;
    } cases[] = {
        {"leap February", DatePeriod::Month(2024, 2), "2024-02-01 2024-02-28 2024-02-29"},
        {"common February", DatePeriod::Month(2025, 2), "2025-02-28"},
        {"a year's turn", DatePeriod::Months(2023, 12, 2024, 1), "2023-12-31 2024-01-01 2024-01-31"},
        {"open first", DatePeriod{std::nullopt, CivilDate{2024, 1, 1}}, "2023-12-31 2024-01-01"},
        {"open last", DatePeriod{CivilDate{2025, 2, 28}, std::nullopt}, "2025-02-28 2025-03-01"},
        {"open both", DatePeriod{}, "2023-12-31 2024-01-01 2024-01-31 2024-02-01 2024-02-28 2024-02-29 2024-03-01 "
                                    "2025-02-28 2025-03-01"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Kept(c.period), c.kept) << c.name;
}

TEST(DatePeriod, AnOpenSideBindsNothing)
{
    EXPECT_TRUE(BindPeriod(DatePeriod{}, "DateOperation").values.empty());
    // With the first side open, the only value is the last day, 29 February in a leap year.
    const PeriodCondition upTo = BindPeriod(DatePeriod{std::nullopt, LastDayOfMonth(2024, 2)}, "DateOperation");
    ASSERT_EQ(upTo.values.size(), 1u);
    EXPECT_EQ(upTo.values[0], "2024-02-29");
}

} // namespace
