// The value chart's positions, rows and shapes, with a fixed text measure.
#include <gtest/gtest.h>

#include <wx/wxsqlite3.h>

#include "securities/value_chart.h"
#include "store/general_base.h"
#include "support/temp_folder.h"

namespace {

// Every character 6 pixels wide, every text 10 high.
ChartSize Measure(const wxString& text)
{
    return ChartSize{static_cast<int>(text.length()) * 6, 10};
}

TEST(ValueChartPositions, FourPeriods)
{
    struct Case {
        ChartPeriod period;
        const char* today;
        const char* start;
        size_t positions; // N
        const char* firstKey;
        const char* firstTick;
        const char* lastTickKey; // position N - 1
        const char* lastTick;
    };
    const Case cases[] = {
        {ChartPeriod::Days7, "2025-03-07", "2025-03-01", 8, "2025-03-01", "01/03", "2025-03-07", "07/03"},
        {ChartPeriod::Days30, "2025-03-01", "2025-01-31", 31, "2025-01-31", "31/01", "2025-03-01", "01/03"},
        // Months keep the day, or take the month's end
        {ChartPeriod::Months12, "2025-03-31", "2024-04-30", 13, "2024-04", "04/2024", "2025-03", "03/2025"},
        {ChartPeriod::Months12, "2024-02-29", "2023-03-29", 13, "2023-03", "03/2023", "2024-02", "02/2024"},
        {ChartPeriod::Weeks52, "2025-03-07", "2024-03-15", 53, "2024-03-15", "11", "2025-03-07", "10"},
    };
    for (const Case& c : cases) {
        const ChartPositions p = BuildChartPositions(c.period, c.today, 1280);
        SCOPED_TRACE(c.today);
        EXPECT_EQ(p.start, c.start);
        EXPECT_EQ(p.end, c.today);
        ASSERT_EQ(p.positions.size(), c.positions + 1);
        EXPECT_EQ(p.positions[1].key, c.firstKey);
        EXPECT_EQ(p.positions[1].tick, c.firstTick);
        EXPECT_EQ(p.positions[1].x, 40);
        EXPECT_EQ(p.lastTick(), static_cast<int>(c.positions) - 1);
        EXPECT_EQ(p.positions[p.lastTick()].key, c.lastTickKey);
        EXPECT_EQ(p.positions[p.lastTick()].tick, c.lastTick);
        EXPECT_EQ(p.positions[p.lastTick()].x, 40 + (p.lastTick() - 1) * p.step);
    }
}

TEST(ValueChartPositions, WeekNumbersRun52Then1)
{
    const ChartPositions p = BuildChartPositions(ChartPeriod::Weeks52, "2025-03-07", 1280);
    // 2024-03-15 is in week 11: week 52 is 41 positions later.
    EXPECT_EQ(p.positions[42].tick, "52");
    EXPECT_EQ(p.positions[43].tick, "01");
    EXPECT_EQ(p.positions[42].key, "2024-12-27");
    EXPECT_EQ(p.positions[43].key, "2025-01-03");
}

TEST(ValueChartPositions, RowsFindTheirPosition)
{
    const ChartPositions days = BuildChartPositions(ChartPeriod::Days7, "2025-03-07", 1280);
    EXPECT_EQ(PositionOfRow(days, "2025-03-07"), 7);
    EXPECT_EQ(PositionOfRow(days, "2025-03-02"), 2);
    EXPECT_EQ(PositionOfRow(days, "2025-03-08"), 8);
    EXPECT_EQ(PositionOfRow(days, "2025-02-28"), 0);
    const ChartPositions months = BuildChartPositions(ChartPeriod::Months12, "2025-03-07", 1280);
    EXPECT_EQ(PositionOfRow(months, "2024-03-31"), 0);
    EXPECT_EQ(PositionOfRow(months, "2024-04-30"), 1);
    EXPECT_EQ(PositionOfRow(months, "2025-03-01"), 12);
    const ChartPositions weeks = BuildChartPositions(ChartPeriod::Weeks52, "2025-03-07", 1280);
    // A row belongs to the week that begins on its position's key.
    EXPECT_EQ(PositionOfRow(weeks, "2024-03-16"), 1);
    EXPECT_EQ(PositionOfRow(weeks, "2024-03-21"), 1);
    EXPECT_EQ(PositionOfRow(weeks, "2024-03-22"), 2);
    EXPECT_EQ(PositionOfRow(weeks, "2025-03-07"), 52);
}

class ValueChartRows : public ::testing::Test {
protected:
    void SetUp() override
    {
        general.Open(folder.File("Ravelund.db"));
        CreateGeneralBaseTables(general);
    }
    void Add(const char* date, const char* time, long long value)
    {
        wxSQLite3Statement insert = general.PrepareStatement("INSERT INTO StatBourse VALUES (?, ?, ?)");
        insert.Bind(1, date);
        insert.Bind(2, time);
        insert.Bind(3, wxLongLong(value));
        insert.ExecuteUpdate();
    }
    TempFolder folder;
    wxSQLite3Database general;
};

TEST_F(ValueChartRows, TheLowerBoundIsExclusiveAndTodayIsRead)
{
    Add("2025-03-01", "10:00", 500); // the start: not read
    Add("2025-03-02", "10:00", 300);
    Add("2025-03-07", "17:35", 100); // today
    Add("2025-03-08", "10:00", 900); // after today
    const ChartPositions p = BuildChartPositions(ChartPeriod::Days7, "2025-03-07", 1280);
    const std::vector<ChartRow> rows = ReadChartRows(general, p.start, p.end);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].date, "2025-03-07");
    EXPECT_EQ(rows[0].value, 100);
    EXPECT_EQ(rows[1].date, "2025-03-02");
}

// The value labels of a drawing, as "value@x,y".
std::vector<wxString> Labels(const ChartDrawing& drawing)
{
    std::vector<wxString> labels;
    for (const ChartShape& shape : drawing.shapes)
        if (shape.kind == ChartShape::Text && shape.text.IsNumber() && shape.text.length() >= 3)
            labels.push_back(wxString::Format("%s@%d,%d", shape.text, shape.x1, shape.y1));
    return labels;
}

int CountOf(const ChartDrawing& drawing, ChartShape::Kind kind)
{
    int count = 0;
    for (const ChartShape& shape : drawing.shapes)
        count += shape.kind == kind;
    return count;
}

TEST(ValueChartDrawing, TwoRowsDrawBothLinesAndNoPositionLabel)
{
    const ChartPositions p = BuildChartPositions(ChartPeriod::Days7, "2025-03-07", 1280);
    const ChartDrawing d = BuildChartDrawing(p, {{"2025-03-03", 800}, {"2025-03-07", 1000}}, 1280, 944, Measure);
    // o = 844 / 1000; yHigh = 944 - 844 = 100; t = 200 x 0.844 = 168.8: no stretch.
    EXPECT_EQ(d.yHigh, 100);
    EXPECT_EQ(d.yLow, 100 + 168);
    EXPECT_EQ(CountOf(d, ChartShape::Ellipse), 2);
    // Only the two line labels, at the left; w999 = 18.
    const std::vector<wxString> labels = Labels(d);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0], "1000@13,91");
    EXPECT_EQ(labels[1], "800@13,259");
}

TEST(ValueChartDrawing, PositionLabels)
{
    const ChartPositions p = BuildChartPositions(ChartPeriod::Days7, "2025-03-07", 1280);
    const int x4 = p.positions[4].x;
    // Day 4: 900 and 850 (neither overall) get an upper and a lower label; day 5: 870 twice
    // gets the upper label only; day 3 holds the overall highest and lowest: no position label.
    const ChartDrawing d = BuildChartDrawing(
        p, {{"2025-03-03", 800}, {"2025-03-03", 1000}, {"2025-03-04", 900}, {"2025-03-04", 850},
            {"2025-03-05", 870}, {"2025-03-05", 870}},
        1280, 944, Measure);
    const std::vector<wxString> labels = Labels(d);
    ASSERT_EQ(labels.size(), 5u);
    // Centred: x - width / 2; above: y - 10 - 4; below: y + 4.
    auto yOf = [&](int value) { return static_cast<int>((1000 - value) * (844.0 / 1000)) + 100; };
    EXPECT_EQ(labels[2], wxString::Format("900@%d,%d", x4 - 9, yOf(900) - 14));
    EXPECT_EQ(labels[3], wxString::Format("850@%d,%d", x4 - 9, yOf(850) + 4));
    EXPECT_EQ(labels[4], wxString::Format("870@%d,%d", p.positions[5].x - 9, yOf(870) - 14));
}

TEST(ValueChartDrawing, ValuesThatWouldDivideByZero)
{
    const ChartPositions p = BuildChartPositions(ChartPeriod::Days30, "2025-03-07", 1280);
    struct Case {
        std::vector<ChartRow> rows;
        int yHigh;
        int yLow;
    };
    const Case cases[] = {
        {{{"2025-03-01", 500}, {"2025-03-02", 500}}, 100, 100},       // equal values
        {{{"2025-03-01", 0}, {"2025-03-02", -200}}, 100, 944 - 100},  // highest 0
        {{{"2025-03-01", -50}, {"2025-03-02", -50}}, 100, 100},       // all below 0 and equal
        // A small spread is stretched to 100 + t pixels: o = 0.844, t = 0.844, f = 100 / t + 1
        {{{"2025-03-01", 1000}, {"2025-03-02", 999}}, 100, 100 + 100},
        // A value beyond a million is a value like another
        {{{"2025-03-01", 2000000}, {"2025-03-02", 1000001}}, 100, 100 + 421},
    };
    for (const Case& c : cases) {
        const ChartDrawing d = BuildChartDrawing(p, c.rows, 1280, 944, Measure);
        EXPECT_EQ(d.yHigh, c.yHigh) << c.rows[0].value;
        EXPECT_EQ(d.yLow, c.yLow) << c.rows[0].value;
        for (const ChartShape& shape : d.shapes)
            EXPECT_TRUE(shape.y1 > -1000 && shape.y1 < 2000 && shape.y2 > -1000 && shape.y2 < 2000);
    }
}

TEST(ValueChartDrawing, TicksEndAtToday)
{
    const ChartPositions p = BuildChartPositions(ChartPeriod::Days7, "2025-03-07", 1280);
    const ChartDrawing d = BuildChartDrawing(p, {{"2025-03-03", 800}, {"2025-03-07", 1000}}, 1280, 944, Measure);
    std::vector<wxString> ticks;
    for (const ChartShape& shape : d.shapes)
        if (shape.kind == ChartShape::Text && shape.text.Contains("/"))
            ticks.push_back(shape.text);
    ASSERT_EQ(ticks.size(), 7u);
    EXPECT_EQ(ticks.front(), "01/03");
    EXPECT_EQ(ticks.back(), "07/03");
}

} // namespace
