// The portfolio value chart without a window: the period's positions, the recorded rows and the
// shapes and labels to draw, worked out from a text measure.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <wx/string.h>

#include "store/civil_dates.h"
#include "store/row_day.h"
#include "store/whole_units.h"

class wxSQLite3Database;

enum class ChartPeriod { Days7, Days30, Months12, Weeks52 };

// The four period texts, translated, in the order the report offers them.
wxString ChartPeriodText(ChartPeriod period);
// The period whose translated text equals the given one; none for another text.
std::optional<ChartPeriod> ChartPeriodFromText(const wxString& text);

struct ChartPosition {
    int x = 0;
    wxString tick; // "DD/MM", "MM/YYYY" or a week number "%02d"
    wxString key;  // the base's text of the day, or "YYYY-MM" for months
    CivilDate day; // the first day the position stands for
    std::optional<WholeUnits> highest;
    std::optional<WholeUnits> lowest;
    int yHighest = 0;
    int yLowest = 0;
};

struct ChartPositions {
    ChartPeriod period = ChartPeriod::Days7;
    CivilDate start; // exclusive lower bound of the rows read
    CivilDate end;   // today, inclusive
    int step = 0;
    std::vector<ChartPosition> positions; // entry 0 is a placeholder; 1..N
    int lastTick() const { return static_cast<int>(positions.size()) - 2; }
};

// Positions of a period ending on today, spread over a chart width.
ChartPositions BuildChartPositions(ChartPeriod period, const CivilDate& today, int width);

// A recorded value of the portfolio: StatBourse keeps whole units.
struct ChartRow {
    RowDay date;
    WholeUnits value;
};

// The recorded values dated after start and up to end, ordered by value. Throws wxSQLite3Exception.
std::vector<ChartRow> ReadChartRows(wxSQLite3Database& generalBase, const CivilDate& start, const CivilDate& end);

// The position (1..N) a row of that day belongs to; 0 when none. The positions are keyed by the
// base's text of their days (a month's by its "YYYY-MM"): a row's day is compared in that form,
// the text an older writer left included.
int PositionOfRow(const ChartPositions& positions, const RowDay& day);

// What the chart draws, in drawing order.
struct ChartShape {
    enum Kind { Rectangle, Line, Ellipse, Text };
    Kind kind = Line;
    enum Colour { Blue, Black, Red, White } colour = Black; // the pen
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0; // Line: two ends; Rectangle, Ellipse, Text: x, y, width, height
    wxString text;
};

struct ChartSize {
    int width = 0;
    int height = 0;
};
using ChartMeasure = std::function<ChartSize(const wxString&)>;

struct ChartDrawing {
    WholeUnits highest;
    WholeUnits lowest;
    int yHigh = 0;
    int yLow = 0;
    std::vector<ChartShape> shapes;
    ChartPositions positions; // as drawn: x laid out in the frame, each position's values
};

// The chart of rows (two or more) in a frame of W x H at the left edge 10: the texts lie within the
// frame, none over another.
ChartDrawing BuildChartDrawing(ChartPositions positions, const std::vector<ChartRow>& rows, int W, int H,
                               const ChartMeasure& measure);

// A value label: its white box then its text. Centred labels go above (or below) the point.
void AddValueLabel(std::vector<ChartShape>& shapes, WholeUnits value, int x, int y, bool centre, bool below,
                   const ChartMeasure& measure);
