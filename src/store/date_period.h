// A period of days, each side a real day or open, and the conditions that keep its rows in a query.
#pragma once

#include <optional>
#include <vector>

#include <wx/string.h>

#include "store/civil_dates.h"

struct DatePeriod {
    std::optional<CivilDate> first; // none: no lower bound
    std::optional<CivilDate> last;  // none: no upper bound

    // The months from startMonth of startYear to endMonth of endYear, their first and last days.
    static DatePeriod Months(int startYear, int startMonth, int endYear, int endMonth);
    static DatePeriod Month(int year, int month) { return Months(year, month, year, month); }
};

// The last day the month has.
CivilDate LastDayOfMonth(int year, int month);

// "column >= ? AND column <= ?" and the days to bind, as the base stores them; an open side
// leaves its condition out (both open: no condition). Compared as the stored text is.
struct PeriodCondition {
    wxString sql;
    std::vector<wxString> values;
};
PeriodCondition BindPeriod(const DatePeriod& period, const wxString& column);

// The same for whole months: the months of the period's first and last days, every stored text of
// those months kept, a day the calendar lacks ("04-31") or a day 00 included. Written in
// text_dates.cpp, beside the cut-off's bound.
PeriodCondition BindWholeMonths(const DatePeriod& period, const wxString& column);
