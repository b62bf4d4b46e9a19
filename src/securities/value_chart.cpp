// The portfolio value chart without a window: the period's positions, the recorded rows and the
// shapes and labels to draw, worked out from a text measure.
#include "securities/value_chart.h"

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

// The date moved by steps of the period's increment.
wxString Moved(ChartPeriod period, const wxString& date, int steps)
{
    switch (period) {
    case ChartPeriod::Months12:
        return AddToDate(date, steps, 0);
    case ChartPeriod::Weeks52:
        return AddToDate(date, 0, 7 * steps);
    default:
        return AddToDate(date, 0, steps);
    }
}

int IsoWeekNumber(const wxString& iso)
{
    const wxDateTime date = IsoTextToDateTime(iso);
    return date.IsValid() ? date.GetWeekOfYear(wxDateTime::Monday_First) : 1;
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

ChartPositions BuildChartPositions(ChartPeriod period, const wxString& today, int width)
{
    const PeriodRow& row = RowOf(period);
    ChartPositions out;
    out.period = period;
    out.end = today;
    out.start = Moved(period, today, -(row.divisor));
    out.step = (width - 2 * 40) / row.divisor;
    out.positions.resize(static_cast<size_t>(row.positions) + 1);
    int week = IsoWeekNumber(out.start);
    for (int k = 0; k < row.positions; ++k) {
        // Each position from the start, so that a month-end start keeps its clamped day only where needed.
        const wxString date = Moved(period, out.start, k);
        ChartPosition& position = out.positions[static_cast<size_t>(k) + 1];
        position.x = 40 + k * out.step;
        switch (period) {
        case ChartPeriod::Months12:
            position.tick = date.Mid(5, 2) + "/" + date.Left(4);
            position.key = date.Left(7);
            break;
        case ChartPeriod::Weeks52:
            position.tick = wxString::Format("%02d", week);
            position.key = date;
            week = week >= 52 ? 1 : week + 1;
            break;
        default:
            position.tick = date.Mid(8, 2) + "/" + date.Mid(5, 2);
            position.key = date;
            break;
        }
    }
    return out;
}

std::vector<ChartRow> ReadChartRows(wxSQLite3Database& generalBase, const wxString& start, const wxString& end)
{
    wxSQLite3Statement statement = generalBase.PrepareStatement(
        "SELECT DateValeur, Valeur FROM StatBourse WHERE DateValeur > ? AND DateValeur <= ? ORDER BY Valeur ASC");
    statement.Bind(1, start);
    statement.Bind(2, end);
    wxSQLite3ResultSet rows = statement.ExecuteQuery();
    std::vector<ChartRow> out;
    while (rows.NextRow())
        out.push_back(ChartRow{rows.GetAsString(0), rows.GetInt64(1).GetValue()});
    return out;
}

int PositionOfRow(const ChartPositions& positions, const wxString& date)
{
    for (size_t k = 1; k < positions.positions.size(); ++k) {
        const wxString& key = positions.positions[k].key;
        switch (positions.period) {
        case ChartPeriod::Months12:
            if (date.Left(7) == key)
                return static_cast<int>(k);
            break;
        case ChartPeriod::Weeks52:
            // A row belongs to the week that begins on its position's key.
            if (key <= date && date < AddToDate(key, 0, 7))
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

void AddValueLabel(std::vector<ChartShape>& shapes, int64_t value, int x, int y, bool centre, bool below,
                   const ChartMeasure& measure)
{
    const wxString text = wxString::Format("%lld", static_cast<long long>(value));
    const ChartSize size = measure(text);
    if (centre) {
        x -= size.width / 2;
        y = below ? y + 4 : y - size.height - 4;
    }
    shapes.push_back(ChartShape{ChartShape::Rectangle, ChartShape::White, x, y, size.width, size.height, {}});
    shapes.push_back(ChartShape{ChartShape::Text, ChartShape::Black, x, y, size.width, size.height, text});
}

ChartDrawing BuildChartDrawing(ChartPositions positions, const std::vector<ChartRow>& rows, int W, int H,
                               const ChartMeasure& measure)
{
    ChartDrawing out;
    if (rows.empty())
        return out;
    out.highest = out.lowest = rows.front().value;
    for (const ChartRow& row : rows) {
        out.highest = std::max(out.highest, row.value);
        out.lowest = std::min(out.lowest, row.value);
    }
    const double spread = static_cast<double>(out.highest - out.lowest);
    // yHigh and the pixels per unit between the two lines. The highest value sits about 100 pixels
    // from the top; a small spread is stretched to a band of 100 + t pixels.
    double bandScale = 0;
    if (out.highest > 0) {
        const double o = (H - 100) / static_cast<double>(out.highest);
        const double t = spread * o;
        const double f = t > 0 && t < 100 ? 100 / t + 1 : 1;
        out.yHigh = H - static_cast<int>(std::trunc(static_cast<double>(out.highest) * o));
        bandScale = t > 0 ? o * f : 0;
    } else {
        // No positive value: the band spans the chart between 100 pixels from the top and the bottom.
        out.yHigh = 100;
        bandScale = spread > 0 ? (H - 200) / spread : 0;
    }
    auto yOf = [&](int64_t value) {
        return static_cast<int>(std::trunc(static_cast<double>(out.highest - value) * bandScale)) + out.yHigh;
    };
    out.yLow = yOf(out.lowest);

    const int w999 = measure("999").width;
    const int last = positions.lastTick();
    std::vector<ChartShape>& shapes = out.shapes;
    const int left = 10;
    shapes.push_back(ChartShape{ChartShape::Rectangle, ChartShape::Blue, left, 0, W, H, {}});
    shapes.push_back(ChartShape{ChartShape::Line, ChartShape::Blue, positions.positions[1].x, out.yHigh,
                                positions.positions[static_cast<size_t>(last)].x, out.yHigh, {}});
    AddValueLabel(shapes, out.highest, 13, out.yHigh - w999 / 2, false, false, measure);
    shapes.push_back(ChartShape{ChartShape::Line, ChartShape::Blue, positions.positions[1].x, out.yLow,
                                positions.positions[static_cast<size_t>(last)].x, out.yLow, {}});
    AddValueLabel(shapes, out.lowest, 13, out.yLow - w999 / 2, false, false, measure);

    int h = w999;
    for (int i = 1; i <= last; ++i) {
        const ChartPosition& position = positions.positions[static_cast<size_t>(i)];
        shapes.push_back(ChartShape{ChartShape::Line, ChartShape::Black, position.x, H - h - 2, position.x, out.yHigh, {}});
        const ChartSize size = measure(position.tick);
        h = size.height;
        shapes.push_back(ChartShape{ChartShape::Text, ChartShape::Black, position.x - size.width / 2, H - h - 1,
                                    size.width, size.height, position.tick});
    }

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

    for (size_t i = 1; i < positions.positions.size(); ++i) {
        const ChartPosition& position = positions.positions[i];
        if (!position.highest)
            continue;
        if (*position.highest != out.highest && *position.highest != out.lowest)
            AddValueLabel(shapes, *position.highest, position.x, position.yHighest, true, false, measure);
        if (*position.highest != *position.lowest && *position.lowest != out.lowest)
            AddValueLabel(shapes, *position.lowest, position.x, position.yLowest, true, true, measure);
    }
    return out;
}
