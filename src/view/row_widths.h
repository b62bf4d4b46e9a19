// The width of a row shared between controls side by side that each want their texts' width.
#pragma once

#include <vector>

// Widths for controls side by side in `room` pixels. Each gets what it wants when all fit;
// otherwise the widest are cut to one common width (they scroll sideways), so that a short list
// stays whole beside a long one. None goes below its least, even when the least alone pass the room.
std::vector<int> ShareRowWidth(const std::vector<int>& wanted, const std::vector<int>& least, int room);
