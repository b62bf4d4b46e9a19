/*
 * Turns a range of months into its first and last days, and a period into an SQL condition whose
 * placeholders and values are added together, lower bound first, so they bind in order.
 */
#include "store/date_period.h"

#include "store/text_dates.h"

DatePeriod DatePeriod::Months(int startYear, int startMonth, int endYear, int endMonth)
{
    return DatePeriod{CivilDate{startYear, startMonth, 1}, LastDayOfMonth(endYear, endMonth)};
}

CivilDate LastDayOfMonth(int year, int month)
{
    return CivilDate{year, month, DaysInMonth(year, month)};
}

PeriodCondition BindPeriod(const DatePeriod& period, const wxString& column)
{
    PeriodCondition condition;
    if (period.first) {
        condition.sql = column + " >= ?";
        condition.values.push_back(StoredDate(*period.first));
    }
    if (period.last) {
        // AND is needed only after a lower bound.
        if (!condition.sql.empty())
            condition.sql += " AND ";
        condition.sql += column + " <= ?";
        condition.values.push_back(StoredDate(*period.last));
    }
    return condition;
}
