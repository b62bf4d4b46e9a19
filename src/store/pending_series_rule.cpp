// The pending list's series rule: which rows alike are copies of one series.
#include "store/pending_series_rule.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <deque>
#include <map>
#include <numeric>

#include "store/text_dates.h"

namespace {

// A pending row alike to the clicked one in the columns that tell its series.
struct Kin {
    size_t index = 0;
    RowDay date;
    Money amount;
    int months = 0; // year * 12 + month
    int day = 0;
    bool monthEnd = false;
};

Kin KinOf(size_t index, const RowDay& date, Money amount)
{
    Kin kin{index, date, amount};
    int year = 0, month = 0, day = 0;
    bool read = date.date.has_value();
    if (read) {
        year = date.date->year;
        month = date.date->month;
        day = date.date->day;
    } else {
        // An older writer's text still tells its month and day where its digits are in place.
        read = ParseIsoDate(date.textAsStored, year, month, day);
    }
    if (read) {
        kin.months = year * 12 + month - 1;
        kin.day = day;
        kin.monthEnd = month >= 1 && month <= 12 && day == DaysInMonth(year, month);
    }
    return kin;
}

// The copies of one amount, in date order, and the step in months their dates keep.
struct Run {
    std::vector<const Kin*> rows;
    int step = 0;
};

bool OnDayOf(const Kin& row, const Kin& copy)
{
    return copy.day == row.day || (copy.monthEnd && row.monthEnd);
}

// Whether a row whose amount no other row alike holds is a copy of the run whose amount alone was
// changed: it stands where the run puts a copy (on one of its days, on its step of months, between
// two of its copies or at the step after its last one, `end` being where the run's copies, changed
// ones included, now end) at a date where the run has no copy of its own. A row before the run, or
// past the step after its end, may be a transaction of its own: it is left out.
bool ChangedCopyOf(const Kin& row, const Run& run, const Kin& end)
{
    if (run.step <= 0 || row.months == 0 || row.date <= run.rows.front()->date)
        return false;
    bool onItsDay = false;
    const Kin* before = nullptr;
    const Kin* after = nullptr;
    for (const Kin* copy : run.rows) {
        if (copy->date == row.date)
            return false;
        onItsDay = onItsDay || OnDayOf(row, *copy);
        if (copy->date < row.date)
            before = copy;
        else if (after == nullptr)
            after = copy;
    }
    if (!onItsDay)
        return false;
    if (after == nullptr)
        return row.date > end.date && row.months - end.months == run.step;
    // On the run's step, or halfway between its two neighbours: the gap its change left makes the
    // step of a short run twice what it was.
    return (row.months - run.rows.front()->months) % run.step == 0 ||
           row.months - before->months == after->months - row.months;
}

// The rows of a series whose amounts were changed alone, a copy at a time: the copies of its runs
// of one amount, and the lone rows that stand where it puts a copy. Runs of one copy (a series of
// two with one changed) are each other's: lone rows alike on one day of the month.
std::vector<const Kin*> SeriesRows(const std::deque<Kin>& kin, const std::map<Money, Run>& runs, const Kin& own)
{
    const auto lone = [&](const Kin& row) { return runs.at(row.amount).rows.size() == 1; };
    const Run* series = nullptr;
    const auto extend = [&](const Run& run) {
        // The changed copies in date order, each one after the run's end moving it on.
        std::vector<const Kin*> rows(run.rows.begin(), run.rows.end());
        const Kin* end = run.rows.back();
        for (const Kin& row : kin)
            if (lone(row) && ChangedCopyOf(row, run, *end)) {
                rows.push_back(&row);
                if (row.date > end->date)
                    end = &row;
            }
        return rows;
    };
    if (!lone(own)) {
        series = &runs.at(own.amount);
    } else {
        int nearest = 0;
        for (const auto& [amount, run] : runs) {
            if (run.rows.size() < 2)
                continue;
            const std::vector<const Kin*> rows = extend(run);
            if (std::find(rows.begin(), rows.end(), &own) == rows.end())
                continue;
            int distance = INT_MAX;
            for (const Kin* copy : run.rows)
                distance = std::min(distance, std::abs(copy->months - own.months));
            if (series == nullptr || distance < nearest) {
                series = &run;
                nearest = distance;
            }
        }
    }
    if (series != nullptr)
        return extend(*series);
    // No run of two copies or more takes it: the lone rows on its day are one series.
    std::vector<const Kin*> rows;
    for (const Kin& row : kin)
        if (lone(row) && (&row == &own || (row.months != 0 && own.months != 0 && OnDayOf(row, own))))
            rows.push_back(&row);
    return rows;
}

// Whether a row lies on the day of the month of the row an action starts from: the same day, or
// either one clamped to a shorter month's end.
bool OnSeriesDay(const Kin& row, const Kin& own)
{
    if (own.months == 0 || row.months == 0)
        return own.months == row.months;
    return row.day == own.day || (row.monthEnd && row.day < own.day) || (own.monthEnd && row.day > own.day);
}

} // namespace

std::vector<size_t> SeriesFrom(const std::vector<SeriesCandidate>& alike, size_t own)
{
    if (own >= alike.size())
        return {};
    const Kin self = KinOf(own, alike[own].date, alike[own].amount);
    std::deque<Kin> kin;
    for (size_t i = 0; i < alike.size(); ++i) {
        Kin row = KinOf(i, alike[i].date, alike[i].amount);
        if (OnSeriesDay(row, self))
            kin.push_back(row);
    }
    std::map<Money, Run> runs;
    for (const Kin& row : kin)
        runs[row.amount].rows.push_back(&row);
    for (auto& [amount, run] : runs)
        for (size_t i = 1; i < run.rows.size(); ++i)
            run.step = std::gcd(run.step, run.rows[i]->months - run.rows[i - 1]->months);

    const Kin* ownKin = nullptr;
    for (const Kin& row : kin)
        if (row.index == own)
            ownKin = &row;
    const std::vector<const Kin*> series = SeriesRows(kin, runs, *ownKin);
    std::vector<size_t> indexes;
    for (const Kin& row : kin)
        if (row.date >= ownKin->date && std::find(series.begin(), series.end(), &row) != series.end())
            indexes.push_back(row.index);
    return indexes;
}
