// Controls side by side sharing a row: whole when they fit, the widest cut to a common width.
#include <gtest/gtest.h>

#include "view/row_widths.h"

namespace {

struct RowCase {
    const char* name;
    std::vector<int> wanted;
    std::vector<int> least;
    int room;
    std::vector<int> expected;
};

void PrintTo(const RowCase& rowCase, std::ostream* out) { *out << rowCase.name; }

class ShareRowWidthCase : public ::testing::TestWithParam<RowCase> {};

TEST_P(ShareRowWidthCase, GivesEachItsShare)
{
    const RowCase& c = GetParam();
    EXPECT_EQ(ShareRowWidth(c.wanted, c.least, c.room), c.expected);
}

// Figures worked out by hand.
const RowCase kRows[] = {
    {"all_fit", {100, 271, 332}, {100, 150, 150}, 1000, {100, 271, 332}},
    {"exactly_the_room", {250, 250}, {150, 150}, 500, {250, 250}},
    // 600 - 180 = 420 for the long one; the short one stays whole.
    {"short_whole_beside_long", {180, 900}, {150, 150}, 600, {180, 420}},
    // A common 300 leaves one pixel, given to the first cut one.
    {"two_long_split_evenly", {800, 900}, {150, 150}, 601, {301, 300}},
    {"made_wider_than_its_texts", {50, 700}, {150, 150}, 500, {150, 350}},
    {"least_kept_past_the_room", {200, 300}, {150, 150}, 250, {150, 150}},
    {"nothing", {}, {}, 500, {}},
};

INSTANTIATE_TEST_SUITE_P(Rows, ShareRowWidthCase, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

} // namespace
