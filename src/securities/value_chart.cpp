// The portfolio value chart without a window: the period's positions, the recorded rows and the
// shapes and labels to draw, worked out from a text measure.
#include "securities/value_chart.h"

#include <algorithm>
#include <cmath>

#include <wx/datetime.h>
#include <wx/intl.h>
#include <wx/wxsqlite3.h>

#include "store/text_dates.h"

namespace {

struct PeriodRow {
    ChartPeriod period;
    const char* text;
    int positions; // N
    int divisor;
};

const PeriodRow kPeriods[] = {
    {ChartPeriod::Days7, wxTRANSLATE("Last 7 days"), 8, 6},
    {ChartPeriod::Days30, wxTRANSLATE("Last 30 days"), 31, 29},
    {ChartPeriod::Months12, wxTRANSLATE("Last 12 months"), 13, 11},
    {ChartPeriod::Weeks52, wxTRANSLATE("Last 52 weeks"), 53, 51},
};

const PeriodRow& RowOf(ChartPeriod period)
{
    for (const PeriodRow& row : kPeriods)
        if (row.period == period)
            return row;
    return kPeriods[0];
}

// The date moved by steps of the period's increment; a move past the years the calendar writes
// stays on the date.
CivilDate Moved(ChartPeriod period, const CivilDate& date, int steps)
{
    std::optional<CivilDate> moved;
    switch (period) {
    case ChartPeriod::Months12:
        moved = MoveCivilDate(date, steps, 0);
        break;
    case ChartPeriod::Weeks52:
        moved = MoveCivilDate(date, 0, 7 * steps);
        break;
    default:
        moved = MoveCivilDate(date, 0, steps);
        break;
    }
    return moved.value_or(date);
}

int WeekNumber(const CivilDate& date)
{
    return DateTimeOf(date).GetWeekOfYear(wxDateTime::Monday_First);
}

} // namespace

wxString ChartPeriodText(ChartPeriod period)
{
    return wxGetTranslation(RowOf(period).text);
}

std::optional<ChartPeriod> ChartPeriodFromText(const wxString& text)
{
    for (const PeriodRow& row : kPeriods)
        if (text == wxGetTranslation(row.text))
            return row.period;
    return std::nullopt;
}

ChartPositions BuildChartPositions(ChartPeriod period, const CivilDate& today, int width)
{
    const PeriodRow& row = RowOf(period);
    ChartPositions out;
    out.period = period;
    out.end = today;
    out.start = Moved(period, today, -(row.divisor));
    out.step = (width - 2 * 40) / row.divisor;
    out.positions.resize(static_cast<size_t>(row.positions) + 1);
    int week = WeekNumber(out.start);
    for (int k = 0; k < row.positions; ++k) {
        // Each position from the start, so that a month-end start keeps its clamped day only where needed.
        const CivilDate day = Moved(period, out.start, k);
        const wxString date = StoredDate(day);
        ChartPosition& position = out.positions[static_cast<size_t>(k) + 1];
        position.x = 40 + k * out.step;
        position.day = day;
        switch (period) {
        case ChartPeriod::Months12:
            position.tick = wxString::Format("%02d/%04d", day.month, day.year);
            // The year and month of the stored form, which a row's date starts with.
            position.key = StoredMonth(day);
            break;
        case ChartPeriod::Weeks52:
            position.tick = wxString::Format("%02d", week);
            position.key = date;
            week = week >= 52 ? 1 : week + 1;
            break;
        default:
            position.tick = wxString::Format("%02d/%02d", day.day, day.month);
            position.key = date;
            break;
        }
    }
    return out;
}

std::vector<ChartRow> ReadChartRows(wxSQLite3Database& generalBase, const CivilDate& start, const CivilDate& end)
{
    wxSQLite3Statement statement = generalBase.PrepareStatement(
        "SELECT DateValeur, Valeur FROM StatBourse WHERE DateValeur > ? AND DateValeur <= ? ORDER BY Valeur ASC");
    statement.Bind(1, StoredDate(start));
    statement.Bind(2, StoredDate(end));
    wxSQLite3ResultSet rows = statement.ExecuteQuery();
    std::vector<ChartRow> out;
    while (rows.NextRow())
        out.push_back(ChartRow{RowDay::FromStored(rows.GetAsString(0)), WholeUnits(rows.GetInt64(1).GetValue())});
    return out;
}

int PositionOfRow(const ChartPositions& positions, const RowDay& day)
{
    const wxString date = day.Stored();
    for (size_t k = 1; k < positions.positions.size(); ++k) {
        const wxString& key = positions.positions[k].key;
        switch (positions.period) {
        case ChartPeriod::Months12: {
            // A kept text is read as leniently as the base's readers always have.
            CivilDate month = day.date.value_or(CivilDate{});
            if (!day.date)
                ParseIsoDate(date, month.year, month.month, month.day);
            if (StoredMonth(month) == key)
                return static_cast<int>(k);
            break;
        }
        case ChartPeriod::Weeks52:
            // A row belongs to the week that begins on its position's key.
            if (key <= date && date < StoredDate(Moved(ChartPeriod::Weeks52, positions.positions[k].day, 1)))
                return static_cast<int>(k);
            break;
        default:
            if (date == key)
                return static_cast<int>(k);
            break;
        }
    }
    return 0;
}

namespace {

wxString ValueText(WholeUnits value)
{
    return wxString::Format("%lld", static_cast<long long>(value.Count()));
}

// A label's box. Boxes side by side keep a gap, or two figures would read as one long number.
struct LabelBox {
    int x = 0, y = 0, width = 0, height = 0;
    bool Meets(const LabelBox& other) const
    {
        constexpr int kGap = 4;
        return x < other.x + other.width + kGap && other.x < x + width + kGap && y < other.y + other.height &&
               other.y < y + height;
    }
};

void PushLabel(std::vector<ChartShape>& shapes, const wxString& text, const LabelBox& box)
{
    shapes.push_back(ChartShape{ChartShape::Rectangle, ChartShape::White, box.x, box.y, box.width, box.height, {}});
    shapes.push_back(ChartShape{ChartShape::Text, ChartShape::Black, box.x, box.y, box.width, box.height, text});
}

} // namespace

void AddValueLabel(std::vector<ChartShape>& shapes, WholeUnits value, int x, int y, bool centre, bool below,
                   const ChartMeasure& measure)
{
    const wxString text = ValueText(value);
    const ChartSize size = measure(text);
    if (centre) {
        x -= size.width / 2;
        y = below ? y + 4 : y - size.height - 4;
    }
    PushLabel(shapes, text, LabelBox{x, y, size.width, size.height});
}

namespace {

// Dates too wide for the step are labelled every few ticks, counted back from today's, which
// is always labelled.
void PushTicks(std::vector<ChartShape>& shapes, const ChartPositions& positions, int last, int tickWidest, int w999,
               int H, int yHigh, const ChartMeasure& measure)
{
    int every = 1;
    while (every < last && every * positions.step < tickWidest + 4)
        ++every;
    int h = w999;
    for (int i = 1; i <= last; ++i) {
        const ChartPosition& position = positions.positions[static_cast<size_t>(i)];
        shapes.push_back(ChartShape{ChartShape::Line, ChartShape::Black, position.x, H - h - 2, position.x, yHigh, {}});
        if ((last - i) % every != 0)
            continue;
        const ChartSize size = measure(position.tick);
        h = size.height;
        shapes.push_back(ChartShape{ChartShape::Text, ChartShape::Black, position.x - size.width / 2, H - h - 1,
                                    size.width, size.height, position.tick});
    }
}

// A position's label goes above (or below) its point; where another label is, it moves further
// out along the position's vertical, then to the point's other side; with no room left within
// the chart above the dates, it is left out and the point alone shows.
void PushPositionLabels(std::vector<ChartShape>& shapes, std::vector<LabelBox>& placed,
                        const ChartPositions& positions, const ChartDrawing& out, int tickTop,
                        const ChartMeasure& measure)
{
    auto positionLabel = [&](WholeUnits value, int x, int y, bool below) {
        const wxString text = ValueText(value);
        const ChartSize size = measure(text);
        const int row = size.height + 2;
        for (const bool down : {below, !below}) {
            for (int top = down ? y + 4 : y - size.height - 4; down ? top + size.height < tickTop : top > 0;
                 top += down ? row : -row) {
                const LabelBox box{x - size.width / 2, top, size.width, size.height};
                const auto meets = [&box](const LabelBox& other) { return box.Meets(other); };
                if (std::none_of(placed.begin(), placed.end(), meets)) {
                    placed.push_back(box);
                    PushLabel(shapes, text, box);
                    return;
                }
            }
        }
    };
    for (size_t i = 1; i < positions.positions.size(); ++i) {
        const ChartPosition& position = positions.positions[i];
        if (!position.highest)
            continue;
        if (*position.highest != out.highest && *position.highest != out.lowest)
            positionLabel(*position.highest, position.x, position.yHighest, false);
        if (*position.highest != *position.lowest && *position.lowest != out.lowest)
            positionLabel(*position.lowest, position.x, position.yLowest, true);
    }
}

} // namespace

ChartDrawing BuildChartDrawing(ChartPositions positions, const std::vector<ChartRow>& rows, int W, int H,
                               const ChartMeasure& measure)
{
    ChartDrawing out;
    if (rows.empty())
        return out;
    out.highest = out.lowest = rows.front().value;
    int widest = 0; // of the value labels
    for (const ChartRow& row : rows) {
        out.highest = std::max(out.highest, row.value);
        out.lowest = std::min(out.lowest, row.value);
        widest = std::max(widest, measure(ValueText(row.value)).width);
    }
    const int last = positions.lastTick();
    int tickWidest = 0;
    int tickHeight = 0;
    for (int i = 1; i <= last; ++i) {
        const ChartSize size = measure(positions.positions[static_cast<size_t>(i)].tick);
        tickWidest = std::max(tickWidest, size.width);
        tickHeight = std::max(tickHeight, size.height);
    }
    const int w999 = measure("999").width;
    const int labelHeight = measure("0").height;

    // The time axis leaves room on its left for the labels of the two lines, and on its right for half
    // a label centred on today.
    const int left = 10;
    const int axisStart = std::max(40, 13 + widest + 6);
    const int axisEnd = std::min(W - 40, left + W - 3 - widest / 2);
    positions.step = std::max(0, (axisEnd - axisStart) / std::max(1, last - 1));
    for (size_t k = 1; k < positions.positions.size(); ++k)
        positions.positions[k].x = axisStart + static_cast<int>(k - 1) * positions.step;

    // Values lie above the dates: the label of a line at the lowest value still clears them.
    const int tickTop = H - tickHeight - 1;
    const int bottom = tickTop - 2 - std::max(0, labelHeight - w999 / 2);
    const int64_t highest = out.highest.Count();
    const int64_t lowest = out.lowest.Count();
    const int64_t base = std::min<int64_t>(lowest, 0); // a value below zero still shows
    const double spread = static_cast<double>(highest - lowest);
    // yHigh and the pixels per unit between the two lines. The highest value sits about 100 pixels
    // from the top; a small spread is stretched to a band of 100 + t pixels.
    double bandScale = 0;
    if (highest > 0) {
        const double o = (bottom - 100) / static_cast<double>(highest - base);
        const double t = spread * o;
        const double f = t > 0 && t < 100 ? 100 / t + 1 : 1;
        out.yHigh = bottom - static_cast<int>(std::trunc(static_cast<double>(highest - base) * o));
        bandScale = t > 0 ? o * f : 0;
    } else {
        // No positive value: the band spans the chart between 100 pixels from the top and the bottom.
        out.yHigh = 100;
        bandScale = spread > 0 ? (H - 200) / spread : 0;
    }
    auto yOf = [&](WholeUnits value) {
        return static_cast<int>(std::trunc(static_cast<double>(highest - value.Count()) * bandScale)) + out.yHigh;
    };
    out.yLow = yOf(out.lowest);

    std::vector<ChartShape>& shapes = out.shapes;
    std::vector<LabelBox> placed;
    auto lineLabel = [&](WholeUnits value, int y) {
        const wxString text = ValueText(value);
        const ChartSize size = measure(text);
        placed.push_back(LabelBox{13, y - w999 / 2, size.width, size.height});
        PushLabel(shapes, text, placed.back());
    };
    const int xFirst = positions.positions[1].x;
    const int xLast = positions.positions[static_cast<size_t>(last)].x;
    shapes.push_back(ChartShape{ChartShape::Rectangle, ChartShape::Blue, left, 0, W, H, {}});
    shapes.push_back(ChartShape{ChartShape::Line, ChartShape::Blue, xFirst, out.yHigh, xLast, out.yHigh, {}});
    lineLabel(out.highest, out.yHigh);
    // Equal values make one line, labelled once.
    if (out.lowest != out.highest) {
        shapes.push_back(ChartShape{ChartShape::Line, ChartShape::Blue, xFirst, out.yLow, xLast, out.yLow, {}});
        lineLabel(out.lowest, out.yLow);
    }

    PushTicks(shapes, positions, last, tickWidest, w999, H, out.yHigh, measure);

    for (const ChartRow& row : rows) {
        const int s = PositionOfRow(positions, row.date);
        if (s == 0)
            continue;
        ChartPosition& position = positions.positions[static_cast<size_t>(s)];
        const int y = yOf(row.value);
        shapes.push_back(ChartShape{ChartShape::Ellipse, ChartShape::Red, position.x - 5, y - 5, 10, 10, {}});
        if (!position.lowest || row.value < *position.lowest) {
            position.lowest = row.value;
            position.yLowest = y;
        }
        if (!position.highest || *position.highest < row.value) {
            position.highest = row.value;
            position.yHighest = y;
        }
    }

    PushPositionLabels(shapes, placed, positions, out, tickTop, measure);
    out.positions = std::move(positions);
    return out;
}
