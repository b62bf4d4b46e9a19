// The width of a row shared between controls side by side.
#include "view/row_widths.h"

#include <algorithm>
#include <cstddef>

namespace {

// What each control takes when none may pass `limit` (its least still kept).
long long Taken(const std::vector<int>& wanted, const std::vector<int>& least, int limit)
{
    long long pixels = 0;
    for (size_t i = 0; i < wanted.size(); ++i)
        pixels += std::max(least[i], std::min(wanted[i], limit));
    return pixels;
}

} // namespace

std::vector<int> ShareRowWidth(const std::vector<int>& wanted, const std::vector<int>& least, int room)
{
    int lo = 0;
    int hi = 0;
    for (size_t i = 0; i < wanted.size(); ++i)
        hi = std::max(hi, std::max(wanted[i], least[i]));
    // The largest common limit whose widths still fit the room.
    if (Taken(wanted, least, hi) > room) {
        while (lo < hi) {
            const int mid = lo + (hi - lo + 1) / 2;
            if (Taken(wanted, least, mid) <= room)
                lo = mid;
            else
                hi = mid - 1;
        }
    } else {
        lo = hi;
    }
    std::vector<int> widths(wanted.size());
    long long left = room - Taken(wanted, least, lo);
    for (size_t i = 0; i < wanted.size(); ++i) {
        widths[i] = std::max(least[i], std::min(wanted[i], lo));
        // The pixels a common limit cannot part go to the cut ones, one each.
        if (left > 0 && widths[i] < wanted[i] && widths[i] == lo) {
            ++widths[i];
            --left;
        }
    }
    return widths;
}
