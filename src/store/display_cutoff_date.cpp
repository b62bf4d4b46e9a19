// The display's cut-off: its order and the cut-off of a days-in-advance setting.
#include "store/display_cutoff_date.h"

#include <tuple>

namespace {

// A month orders after each of its days.
constexpr int kMonthEndDay = 32;

std::tuple<int, int, int, int> OrderKey(const DisplayCutoff& cutoff)
{
    switch (cutoff.kind()) {
    case DisplayCutoff::Kind::NotKnown:
        return {0, 0, 0, 0};
    case DisplayCutoff::Kind::None:
        return {2, 0, 0, 0};
    case DisplayCutoff::Kind::ThroughMonth:
        return {1, cutoff.Date().year, cutoff.Date().month, kMonthEndDay};
    case DisplayCutoff::Kind::ThroughDay:
        break;
    }
    return {1, cutoff.Date().year, cutoff.Date().month, cutoff.Date().day};
}

} // namespace

std::strong_ordering operator<=>(const DisplayCutoff& a, const DisplayCutoff& b)
{
    return OrderKey(a) <=> OrderKey(b);
}

DisplayCutoff CutoffFor(const CivilDate& today, int daysInAdvance)
{
    if (daysInAdvance == -1)
        return DisplayCutoff::ThroughMonth(today.year, today.month);
    return DisplayCutoff::ThroughDayIfAny(MoveCivilDate(today, 0, daysInAdvance));
}
