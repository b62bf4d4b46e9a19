// The books' rules the fixtures check, shown to catch the faults they name when planted in real
// bases, through the code and through the program the end-to-end tier runs.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <wx/filefn.h>
#include <wx/wxsqlite3.h>

#include "store/annual_schema.h"
#include "store/general_base.h"
#include "store/movement_rows.h"
#include "support/book_rules.h"
#include "support/temp_folder.h"

namespace {

// Each row of kPlanted is run once: the test builds a general base and one or two annual bases in
// a temporary folder, inserts a single movement, then asks for the faults both through
// BookRuleFaults in this process and through the checker program run in a shell. With an empty
// fault text both must find nothing; otherwise both must name the same single fault. The last test
// runs the program with no folder and expects an exit status that differs from the two verdicts, 0
// and 1.
struct Planted {
    const char* name;
    const char* base;  // where the row goes
    const char* table;
    const char* date;
    const char* tier;
    const char* instrument;
    const char* nature;
    bool with2025;     // Ravelund2025.db exists
    const char* fault; // a part of the fault named, "" when the books are sound
};

// The exit status and output of the checker program on the folder.
std::pair<int, std::string> RunChecker(const wxString& folder)
{
    // The program is looked for beside the running test binary, so the working directory does not
    // matter, but the two must be built into one folder and /proc must exist.
    const std::filesystem::path program =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "ravelund_book_rules_check";
    const std::string command = "'" + program.string() + "' '" + folder.utf8_string() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return {-1, ""};
    std::string output;
    char buffer[512];
    // A line longer than 511 characters arrives in several pieces, which the appending joins
    // again.
    while (fgets(buffer, sizeof buffer, pipe) != nullptr)
        output += buffer;
    // pclose waits for the command and returns a wait status, which must be decoded before it can
    // be compared with an exit code; an abnormal end becomes -1, which matches no verdict.
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

class BookRules : public ::testing::TestWithParam<Planted> {};

TEST_P(BookRules, APlantedFaultIsNamed)
{
    const Planted& c = GetParam();
    TempFolder folder;
    {
        wxSQLite3Database general;
        ASSERT_TRUE(OpenOrCreateGeneralBase(general, folder.Path(), "Ravelund").ok);
        // The exercise runs from January to December, so a movement of 15 February 2025 belongs to
        // Ravelund2025.db.
        general.ExecuteUpdate("INSERT INTO ExerciseDates (MonthStartOfExercise, MonthEndOfExercise) VALUES (1, 12)");
    }
    for (const char* name : {"Ravelund2024.db", "Ravelund2025.db"}) {
        if (wxString(name) == "Ravelund2025.db" && !c.with2025)
            continue;
        ASSERT_TRUE(CreateAnnualBase(folder.File(name), [](const wxString& english) { return english; }));
        wxSQLite3Database base;
        base.Open(folder.File(name));
        // Both accounts exist in each base made, so the tier 'B' names an account while 'Dupont'
        // does not.
        base.ExecuteUpdate("INSERT INTO ComptesCourants (Compte, Type) VALUES ('A', 'Checking'), ('B', 'Savings')");
    }
    {
        wxSQLite3Database base;
        base.Open(folder.File(c.base));
        ExecuteMovementInsert(base, BuildMouvementInsertText(c.table, "7", "A", RowDay::FromStored(c.date),
                                                             RowDay::FromStored(c.date), c.instrument, c.tier, "D",
                                                             Money(1000), "Dons", "", "", "0", c.nature, ""));
    }

    const std::vector<wxString> faults = BookRuleFaults(folder.Path());
    const auto [status, output] = RunChecker(folder.Path());

    if (*c.fault == '\0') {
        EXPECT_EQ(faults, std::vector<wxString>());
        EXPECT_EQ(status, 0) << output;
        return;
    }
    folder.SkipBookCheck("a fault planted to be found");
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_TRUE(faults[0].Contains(c.fault)) << faults[0];
    EXPECT_EQ(status, 1);
    EXPECT_EQ(output, faults[0].utf8_string() + "\n") << "the program names the same fault";
}

// Sound rows differ from faulty ones by one condition: the first two rows differ only in whether
// the 2025 base exists, and the composite line is sound once its tier is no account or its
// instrument is a check.
const Planted kPlanted[] = {
    {"PendingLeftInTheEarlierBase", "Ravelund2024.db", "MouvementsEnAttente", "2025-02-15", "Garage", "Check", "",
     true, "stays here while Ravelund2025.db"},
    {"PendingWithNoBaseOfItsExercise", "Ravelund2024.db", "MouvementsEnAttente", "2025-02-15", "Garage", "Check",
     "", false, ""},
    {"PendingTwoExercisesOnWithOnlyTheNextBase", "Ravelund2024.db", "MouvementsEnAttente", "2026-02-15", "Garage",
     "Check", "", true, ""},
    {"PendingInItsOwnExercise", "Ravelund2025.db", "MouvementsEnAttente", "2025-02-15", "Garage", "Check", "", true,
     ""},
    {"CompositeLineNamingAnAccount", "Ravelund2024.db", "Mouvements", "2024-03-01", "B", "Transfer sent", "Detail",
     true, "composite line 7 of 'A' names the account 'B'"},
    {"PendingSplitLineNamingAnAccount", "Ravelund2025.db", "MouvementsEnAttente", "2025-03-01", "B",
     "Transfer received", "Split", true, "composite line 7"},
    {"CompositeLineNamingAPerson", "Ravelund2024.db", "Mouvements", "2024-03-01", "Dupont", "Transfer sent",
     "Detail", true, ""},
    {"CompositeLineNamingAnAccountByCheck", "Ravelund2024.db", "Mouvements", "2024-03-01", "B", "Check", "Detail",
     true, ""},
};

// The row's name becomes the end of the test's name, so it must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Faults, BookRules, ::testing::ValuesIn(kPlanted),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BookRulesProgram, AWrongCallIsNoVerdict)
{
    const std::filesystem::path program =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "ravelund_book_rules_check";
    const int status = std::system(("'" + program.string() + "' >/dev/null 2>&1").c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

} // namespace
