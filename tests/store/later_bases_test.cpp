// The later exercises' bases a write may send pending rows to: those that exist, with their days.
#include <gtest/gtest.h>

#include <vector>

#include "store/later_bases.h"
#include "store/text_dates.h"
#include "support/temp_folder.h"

namespace {

// Puts files in a temporary folder, asks for the exercise bases that follow the displayed one and
// compares each result, flattened to one text, with the expected list. Each LaterCase gives the
// files, the displayed exercise's start and months, and the texts in order.
struct LaterCase {
    const char* name;
    std::vector<const char*> files; // beside the displayed base
    int startYear, startMonth, endMonth;
    std::vector<const char*> found; // "file first last"
};

class LaterBases : public ::testing::TestWithParam<LaterCase> {};

TEST_P(LaterBases, TheBasesThatExistAfterTheDisplayedOne)
{
    const LaterCase& c = GetParam();
    TempFolder folder;
    // The files are empty, so their names alone decide what is found.
    for (const char* file : c.files)
        ASSERT_TRUE(WriteFileBytes(folder.File(file), ""));

    std::vector<wxString> found;
    // Cutting the folder path off keeps the expected texts independent of where the folder lies.
    for (const ExerciseBase& base : LaterExerciseBases(folder.Path() + "Ravelund", c.startYear, c.startMonth, c.endMonth))
        found.push_back(base.file.Mid(folder.Path().length()) + " " + StoredDate(base.first) + " " +
                        StoredDate(base.last) + " " + base.yearText);
    EXPECT_EQ(found, std::vector<wxString>(c.found.begin(), c.found.end()));
}

// A missing 2025 does not end the search. With months 9 to 8 the next exercise is 2025-2026, and
// Ravelund2026.db is passed over.
const LaterCase kCases[] = {
    {"None", {"Ravelund2024.db"}, 2024, 1, 12, {}},
    {"TheNext", {"Ravelund2024.db", "Ravelund2025.db"}, 2024, 1, 12,
     {"Ravelund2025.db 2025-01-01 2025-12-31 2025"}},
    {"PastAGap", {"Ravelund2024.db", "Ravelund2026.db", "Ravelund2027.db"}, 2024, 1, 12,
     {"Ravelund2026.db 2026-01-01 2026-12-31 2026", "Ravelund2027.db 2027-01-01 2027-12-31 2027"}},
    {"EarlierOnesAreNot", {"Ravelund2023.db", "Ravelund2024.db"}, 2024, 1, 12, {}},
    {"Fiscal", {"Ravelund2024-2025.db", "Ravelund2025-2026.db", "Ravelund2026.db"}, 2024, 9, 8,
     {"Ravelund2025-2026.db 2025-09-01 2026-08-31 2025-2026"}},
};

INSTANTIATE_TEST_SUITE_P(Folders, LaterBases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
