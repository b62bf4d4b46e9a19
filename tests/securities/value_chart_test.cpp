// The value chart's positions, rows and shapes, with a fixed text measure.
#include <gtest/gtest.h>

#include <algorithm>

#include <wx/init.h>
#include <wx/wxsqlite3.h>

#include "app/interface_language.h"
#include "securities/value_chart.h"
#include "store/general_base.h"
#include "store/text_dates.h"
#include "support/temp_folder.h"

namespace {

// A recorded day as the base holds it.
RowDay Day(const wxString& stored)
{
    return RowDay::FromStored(stored);
}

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
        const ChartPositions p = BuildChartPositions(c.period, *ReadStoredDate(c.today), 1280);
        SCOPED_TRACE(c.today);
        EXPECT_EQ(StoredDate(p.start), c.start);
        EXPECT_EQ(StoredDate(p.end), c.today);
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

// The report offers the periods in the interface's language and the chart finds its period again
// from the text offered.
TEST(ValueChartPositions, UnderTheFrenchCatalogueThePeriodsAreFrench)
{
    wxInitializer initializer;
    InterfaceLanguage french = SetUpInterfaceLanguage(RAVELUND_PROGRAM_DIR, wxLANGUAGE_FRENCH);
    ASSERT_TRUE(french.catalogueLoaded);
    const struct {
        ChartPeriod period;
        const char* text;
    } cases[] = {{ChartPeriod::Days7, "7 derniers jours"},
                 {ChartPeriod::Days30, "30 derniers jours"},
                 {ChartPeriod::Months12, "12 derniers mois"},
                 {ChartPeriod::Weeks52, "52 dernières semaines"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ChartPeriodText(c.period), wxString::FromUTF8(c.text));
        EXPECT_EQ(ChartPeriodFromText(wxString::FromUTF8(c.text)), c.period) << c.text;
    }
    EXPECT_EQ(ChartPeriodFromText("Last 30 days"), std::nullopt);
    french.locale.reset();
}

TEST(ValueChartPositions, WeekNumbersRun52Then1)
{
    const ChartPositions p = BuildChartPositions(ChartPeriod::Weeks52, CivilDate{2025, 3, 7}, 1280);
    // 2024-03-15 is in week 11: week 52 is 41 positions later.
    EXPECT_EQ(p.positions[42].tick, "52");
    EXPECT_EQ(p.positions[43].tick, "01");
    EXPECT_EQ(p.positions[42].key, "2024-12-27");
    EXPECT_EQ(p.positions[43].key, "2025-01-03");
}

TEST(ValueChartPositions, RowsFindTheirPosition)
{
    const ChartPositions days = BuildChartPositions(ChartPeriod::Days7, CivilDate{2025, 3, 7}, 1280);
    EXPECT_EQ(PositionOfRow(days, Day("2025-03-07")), 7);
    EXPECT_EQ(PositionOfRow(days, Day("2025-03-02")), 2);
    EXPECT_EQ(PositionOfRow(days, Day("2025-03-08")), 8);
    EXPECT_EQ(PositionOfRow(days, Day("2025-02-28")), 0);
    const ChartPositions months = BuildChartPositions(ChartPeriod::Months12, CivilDate{2025, 3, 7}, 1280);
    EXPECT_EQ(PositionOfRow(months, Day("2024-03-31")), 0);
    EXPECT_EQ(PositionOfRow(months, Day("2024-04-30")), 1);
    EXPECT_EQ(PositionOfRow(months, Day("2025-03-01")), 12);
    const ChartPositions weeks = BuildChartPositions(ChartPeriod::Weeks52, CivilDate{2025, 3, 7}, 1280);
    // A row belongs to the week that begins on its position's key.
    EXPECT_EQ(PositionOfRow(weeks, Day("2024-03-16")), 1);
    EXPECT_EQ(PositionOfRow(weeks, Day("2024-03-21")), 1);
    EXPECT_EQ(PositionOfRow(weeks, Day("2024-03-22")), 2);
    EXPECT_EQ(PositionOfRow(weeks, Day("2025-03-07")), 52);
}

// A value an older writer recorded with its time after the day is no date: it still finds the
// month and the week its text falls in, and no single day.
TEST(ValueChartPositions, ARecordedDayThatIsNoDateIsPlacedByItsText)
{
    const RowDay stamped = Day("2025-03-05 10:00");
    ASSERT_FALSE(stamped.date);
    EXPECT_EQ(PositionOfRow(BuildChartPositions(ChartPeriod::Days7, CivilDate{2025, 3, 7}, 1280), stamped), 0);
    EXPECT_EQ(PositionOfRow(BuildChartPositions(ChartPeriod::Months12, CivilDate{2025, 3, 7}, 1280), stamped), 12);
    EXPECT_EQ(PositionOfRow(BuildChartPositions(ChartPeriod::Weeks52, CivilDate{2025, 3, 7}, 1280), stamped), 51);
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
    const ChartPositions p = BuildChartPositions(ChartPeriod::Days7, CivilDate{2025, 3, 7}, 1280);
    const std::vector<ChartRow> rows = ReadChartRows(general, p.start, p.end);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].date.Stored(), "2025-03-07");
    EXPECT_EQ(rows[0].value, WholeUnits(100));
    EXPECT_EQ(rows[1].date.Stored(), "2025-03-02");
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

// With Measure in a frame of 1280 x 944: dates 10 high, so they start at 944 - 10 - 1 = 933; the
// values' bottom is 933 - 2 - (10 - 18 / 2) = 930, where the label of a line there ends above them.
// The widest label "1000" (24) puts the axis at 13 + 24 + 6 = 43; it ends at 1280 - 40 = 1240.
TEST(ValueChartDrawing, TwoRowsDrawBothLinesAndNoPositionLabel)
{
    const ChartPositions p = BuildChartPositions(ChartPeriod::Days7, CivilDate{2025, 3, 7}, 1280);
    const ChartDrawing d =
        BuildChartDrawing(p, {{Day("2025-03-03"), WholeUnits(800)}, {Day("2025-03-07"), WholeUnits(1000)}}, 1280, 944, Measure);
    // o = 830 / 1000; yHigh = 930 - 830 = 100; t = 200 x 0.83 = 166: no stretch.
    EXPECT_EQ(d.yHigh, 100);
    EXPECT_EQ(d.yLow, 100 + 166);
    EXPECT_EQ(CountOf(d, ChartShape::Ellipse), 2);
    // Only the two line labels, at the left; w999 = 18.
    const std::vector<wxString> labels = Labels(d);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0], "1000@13,91");
    EXPECT_EQ(labels[1], "800@13,257");
    // step = (1240 - 43) / 6 = 199
    EXPECT_EQ(d.positions.positions[1].x, 43);
    EXPECT_EQ(d.positions.positions[7].x, 43 + 6 * 199);
}

TEST(ValueChartDrawing, PositionLabels)
{
    const ChartPositions p = BuildChartPositions(ChartPeriod::Days7, CivilDate{2025, 3, 7}, 1280);
    // Day 4: 900 and 850 (neither overall) get an upper and a lower label; day 5: 870 twice
    // gets the upper label only; day 3 holds the overall highest and lowest: no position label.
    const ChartDrawing d = BuildChartDrawing(
        p, {{Day("2025-03-03"), WholeUnits(800)}, {Day("2025-03-03"), WholeUnits(1000)}, {Day("2025-03-04"), WholeUnits(900)},
            {Day("2025-03-04"), WholeUnits(850)}, {Day("2025-03-05"), WholeUnits(870)}, {Day("2025-03-05"), WholeUnits(870)}},
        1280, 944, Measure);
    const std::vector<wxString> labels = Labels(d);
    ASSERT_EQ(labels.size(), 5u);
    // x4 = 43 + 3 x 199 = 640, x5 = 839; y = (1000 - value) x 0.83 + 100: 900 at 183, 850 at 224,
    // 870 at 207. Centred: x - 18 / 2; above: y - 10 - 4; below: y + 4.
    EXPECT_EQ(labels[2], "900@631,169");
    EXPECT_EQ(labels[3], "850@631,228");
    EXPECT_EQ(labels[4], "870@830,193");
}

TEST(ValueChartDrawing, ANeighboursLabelMovesItOneRowUp)
{
    // 30 days from 2025-02-06: "99999999999" is 66 wide, so the axis starts at 13 + 66 + 6 = 85 and
    // the step is (1240 - 85) / 29 = 39; labels 66 wide meet every next position's.
    const ChartPositions p = BuildChartPositions(ChartPeriod::Days30, CivilDate{2025, 3, 7}, 1280);
    const ChartDrawing d = BuildChartDrawing(p,
                                             {{Day("2025-02-10"), WholeUnits(99999999999)},
                                              {Day("2025-02-11"), WholeUnits(99999999990)},
                                              {Day("2025-02-12"), WholeUnits(99999999980)},
                                              {Day("2025-02-13"), WholeUnits(99999999970)},
                                              {Day("2025-03-07"), WholeUnits(0)}},
                                             1280, 944, Measure);
    const std::vector<wxString> labels = Labels(d);
    // The four values lie on one height, a few units under the highest.
    const int above = d.yHigh - 14;
    // The lowest, "0", is too short for Labels.
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_EQ(labels[0], wxString::Format("99999999999@13,%d", d.yHigh - 9));
    // Days 6, 7 and 8 at 85 + 5 x 39 = 280, 319 and 358: day 7's label (286 to 352) would touch
    // day 6's (247 to 313) and goes one row (10 + 2) up; day 8's (325 to 391) keeps 12 from day 6's.
    EXPECT_EQ(labels[1], wxString::Format("99999999990@247,%d", above));
    EXPECT_EQ(labels[2], wxString::Format("99999999980@286,%d", above - 12));
    EXPECT_EQ(labels[3], wxString::Format("99999999970@325,%d", above));
}

TEST(ValueChartDrawing, EqualValuesMakeOneLabelledLine)
{
    const ChartPositions p = BuildChartPositions(ChartPeriod::Days7, CivilDate{2025, 3, 7}, 1280);
    const ChartDrawing d =
        BuildChartDrawing(p, {{Day("2025-03-03"), WholeUnits(500)}, {Day("2025-03-04"), WholeUnits(500)}}, 1280, 944, Measure);
    EXPECT_EQ(Labels(d), std::vector<wxString>{"500@13,91"});
    int lines = 0;
    for (const ChartShape& shape : d.shapes)
        lines += shape.kind == ChartShape::Line && shape.colour == ChartShape::Blue;
    EXPECT_EQ(lines, 1);
}

TEST(ValueChartDrawing, ValueScale)
{
    const ChartPositions p = BuildChartPositions(ChartPeriod::Days30, CivilDate{2025, 3, 7}, 1280);
    struct Case {
        std::vector<ChartRow> rows;
        int yHigh;
        int yLow;
    };
    const Case cases[] = {
        {{{Day("2025-03-01"), WholeUnits(500)}, {Day("2025-03-02"), WholeUnits(500)}}, 100, 100},       // equal values
        {{{Day("2025-03-01"), WholeUnits(0)}, {Day("2025-03-02"), WholeUnits(-200)}}, 100, 944 - 100},  // highest 0
        {{{Day("2025-03-01"), WholeUnits(-50)}, {Day("2025-03-02"), WholeUnits(-50)}}, 100, 100},       // all below 0 and equal
        // A small spread is stretched to 100 + t pixels: o = 0.83, t = 0.83, f = 100 / t + 1
        {{{Day("2025-03-01"), WholeUnits(1000)}, {Day("2025-03-02"), WholeUnits(999)}}, 100, 100 + 100},
        // A value beyond a million is a value like another: o = 830 / 2000000, t = 999999 x o = 414.99
        {{{Day("2025-03-01"), WholeUnits(2000000)}, {Day("2025-03-02"), WholeUnits(1000001)}}, 100, 100 + 414},
        // Below zero, the scale starts at the lowest value, at the values' bottom: o = 830 / 2000
        {{{Day("2025-03-01"), WholeUnits(1000)}, {Day("2025-03-02"), WholeUnits(-1000)}}, 100, 930},
    };
    for (const Case& c : cases) {
        const ChartDrawing d = BuildChartDrawing(p, c.rows, 1280, 944, Measure);
        EXPECT_EQ(d.yHigh, c.yHigh) << c.rows[0].value.Count();
        EXPECT_EQ(d.yLow, c.yLow) << c.rows[0].value.Count();
        for (const ChartShape& shape : d.shapes)
            EXPECT_TRUE(shape.y1 >= 0 && shape.y1 < 944) << shape.text;
    }
}

// Where a text was drawn (the headless library has no wxRect).
struct TextBox {
    wxString text;
    int x, y, width, height;
    bool Within(int left, int top, int width_, int height_) const
    {
        return x >= left && y >= top && x + width <= left + width_ && y + height <= top + height_;
    }
    bool Over(const TextBox& other) const
    {
        return x < other.x + other.width && other.x < x + width && y < other.y + other.height &&
               other.y < y + height;
    }
};

// Eleven-digit values on every position, close enough to lie on one height, in a font of 8 x 17:
// each text lies within the frame, none over another, each value label at the left of its line or
// centred on its position, and today's date is labelled.
TEST(ValueChartDrawing, LargestValuesOnEveryPositionKeepTheirTextsApart)
{
    const auto measure = [](const wxString& text) { return ChartSize{static_cast<int>(text.length()) * 8, 17}; };
    for (ChartPeriod period : {ChartPeriod::Days7, ChartPeriod::Days30, ChartPeriod::Months12, ChartPeriod::Weeks52}) {
        const ChartPositions p = BuildChartPositions(period, CivilDate{2026, 8, 20}, 1280);
        std::vector<ChartRow> rows{{Day("2026-08-20"), WholeUnits(0)}};
        for (int k = 2; k <= p.lastTick(); ++k) {
            const wxString& key = p.positions[static_cast<size_t>(k)].key;
            const wxString date = key.length() == 7 ? key + "-15" : key;
            rows.push_back({Day(date), WholeUnits(99999999999 - 7 * k)});
            rows.push_back({Day(date), WholeUnits(99999999999 - 7 * k - 3)});
        }
        const ChartDrawing d = BuildChartDrawing(p, rows, 1260, 944, measure);
        SCOPED_TRACE(ChartPeriodText(period));
        std::vector<TextBox> texts;
        for (const ChartShape& shape : d.shapes)
            if (shape.kind == ChartShape::Text)
                texts.push_back({shape.text, shape.x1, shape.y1, shape.x2, shape.y2});
        for (size_t i = 0; i < texts.size(); ++i) {
            const TextBox& box = texts[i];
            // The frame of 1260 x 944 at 10, 0.
            EXPECT_TRUE(box.Within(10, 0, 1260, 944)) << box.text << " at " << box.x << "," << box.y;
            for (size_t j = i + 1; j < texts.size(); ++j)
                EXPECT_FALSE(box.Over(texts[j])) << box.text << " and " << texts[j].text;
            if (box.text.IsNumber() && box.text.length() == 11) {
                bool centred = false;
                for (size_t k = 1; k < d.positions.positions.size(); ++k)
                    centred = centred || box.x + box.width / 2 == d.positions.positions[k].x;
                EXPECT_TRUE(box.x == 13 || centred) << box.text;
            }
        }
        const wxString today = p.positions[static_cast<size_t>(p.lastTick())].tick;
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const TextBox& box) { return box.text == today; }));
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const TextBox& box) { return box.text == "0"; }));
    }
}

TEST(ValueChartDrawing, TicksEndAtToday)
{
    const ChartPositions p = BuildChartPositions(ChartPeriod::Days7, CivilDate{2025, 3, 7}, 1280);
    const ChartDrawing d =
        BuildChartDrawing(p, {{Day("2025-03-03"), WholeUnits(800)}, {Day("2025-03-07"), WholeUnits(1000)}}, 1280, 944, Measure);
    std::vector<wxString> ticks;
    for (const ChartShape& shape : d.shapes)
        if (shape.kind == ChartShape::Text && shape.text.Contains("/"))
            ticks.push_back(shape.text);
    ASSERT_EQ(ticks.size(), 7u);
    EXPECT_EQ(ticks.front(), "01/03");
    EXPECT_EQ(ticks.back(), "07/03");
}

} // namespace
