// The report and budget menu items an annual base allows: calendar and fiscal exercises, the
// previous exercise's base, one account, no budget.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include <wx/filename.h>
#include <wx/wxsqlite3.h>

#include "reports/report_menus.h"
#include "store/annual_schema.h"
#include "store/data_folder.h"
#include "support/temp_folder.h"
#include "view/movement_fixture.h"

namespace {

using Flag = std::optional<bool>;
// An empty flag: the computation takes no decision for that menu item, which is a different answer
// from false.
constexpr Flag Keep = std::nullopt;

// One base to set up and the menu states expected from it. A start month after the end month makes
// the exercise span two years.
struct Case {
    const char* what;
    int startMonth, endMonth;
    bool transactions;
    const char* previousRowDate; // nullptr: no previous base
    int accounts;
    bool budget;
    bool incoherent;
    // The reports flag is checked against both the category and the third-party item, which go
    // together.
    Flag reports, budgetReport, global, modifyBudget, fromLastYear;
};

// Adds one movement on the given date; the menus depend on whether rows exist and when, so its
// other values are arbitrary.
void Book(wxSQLite3Database& base, const char* date)
{
    FixtureMovement m;
    m.operationDate = date;
    m.amount = 100;
    m.category = "Food";
    InsertMovements(base, {m});
}

// The table follows a few rules. A calendar exercise, or one with rows, allows the reports; a
// fiscal one without rows needs a previous row strictly after the bound, so 2025-07-01 counts and
// 2025-07-00 does not. The budget report needs the reports and a budget, and modifying the budget
// needs just the budget. The global item is off with one account and left alone when the reports
// are off. A fiscal exercise with neither rows nor previous base is incoherent and decides
// nothing.
TEST(ReportMenus, FollowTheBaseContent)
{
    // Today is in 2025; a July-June exercise's bound in the previous base is 2025-07-00.
    const Case cases[] = {
        {"calendar, no rows", 1, 12, false, nullptr, 2, false, false, true, false, true, false, false},
        {"fiscal, no rows, no previous base", 7, 6, false, nullptr, 2, true, true, Keep, Keep, Keep, Keep, Keep},
        {"fiscal, no rows, previous rows after the bound", 7, 6, false, "2025-07-15", 2, true, false, true, true, true,
         true, Keep},
        {"fiscal, no rows, previous rows before the bound", 7, 6, false, "2025-03-01", 2, true, false, false, false,
         Keep, true, Keep},
        {"fiscal, no rows, previous row on the exercise's first day", 7, 6, false, "2025-07-01", 2, true, false, true,
         true, true, true, Keep},
        {"fiscal, no rows, previous row on the day before it", 7, 6, false, "2025-06-30", 2, true, false, false, false,
         Keep, true, Keep},
        {"fiscal, no rows, previous row on day 00 of its month", 7, 6, false, "2025-07-00", 2, true, false, false,
         false, Keep, true, Keep},
        {"fiscal with rows", 7, 6, true, "2025-03-01", 2, false, false, true, false, true, false, Keep},
        {"one account", 1, 12, true, nullptr, 1, true, false, true, true, false, true, false},
        {"no budget", 1, 12, true, "2024-05-01", 3, false, false, true, false, true, false, Keep},
    };
    for (const Case& c : cases) {
        // A fresh folder for each case, so that a previous base made for one is not found by the
        // next.
        TempFolder folder;
        const wxString file = folder.File("Ravelund2025.db");
        const wxString previousFile = folder.File("Ravelund2024.db");
        ASSERT_TRUE(CreateAnnualBase(file));
        wxSQLite3Database base;
        base.Open(file);
        for (int i = 0; i < c.accounts; ++i)
            base.ExecuteUpdate(wxString::Format("INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES ('A%d', 'Checking', 1)", i));
        if (c.transactions)
            Book(base, "2025-02-01");
        if (c.budget)
            base.ExecuteUpdate("INSERT INTO Budget (Categorie, Montant, DebitCredit) VALUES ('Food', -5, 'D')");
        if (c.previousRowDate) {
            ASSERT_TRUE(CreateAnnualBase(previousFile));
            // Goes out of scope at the end of this block, which closes the previous base before
            // ComputeReportMenus reads it.
            wxSQLite3Database previous;
            previous.Open(previousFile);
            Book(previous, c.previousRowDate);
        }
        const ReportMenuStates states = ComputeReportMenus(base, c.startMonth, c.endMonth, 2025, previousFile);
        EXPECT_EQ(states.incoherent, c.incoherent) << c.what;
        // These compare optionals, so Keep matches just an empty flag and is not taken for false.
        EXPECT_EQ(states.byCategory, c.reports) << c.what;
        EXPECT_EQ(states.byThirdParty, c.reports) << c.what;
        EXPECT_EQ(states.budgetReport, c.budgetReport) << c.what;
        EXPECT_EQ(states.global, c.global) << c.what;
        EXPECT_EQ(states.modifyBudget, c.modifyBudget) << c.what;
        // Without a previous base the item is turned off; with one it is left as it was.
        EXPECT_EQ(states.budgetFromLastYear, c.fromLastYear) << c.what;
        // The previous base is only read: never made when missing.
        EXPECT_EQ(wxFileName::FileExists(previousFile), c.previousRowDate != nullptr) << c.what;
    }
}

// Uses the paths ComputeExercise gives instead of hand-written ones, to check that the previous
// base is found when the folder itself carries the exercise's years.
TEST(ReportMenus, PreviousBaseOfAFolderNamedForTheYear)
{
    TempFolder root;
    const wxString folder = root.File("2024-2025");
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    const wxString prefix = folder + wxFileName::GetPathSeparator() + "Ravelund";
    // In March 2025 a July-June exercise is 2024-2025; its previous base sits in the same folder.
    const ExerciseTexts exercise = ComputeExercise(2025, 3, 7, 6, prefix);
    // Only the file name moves back a year; the folder part stays "2024-2025".
    EXPECT_EQ(exercise.previousExerciseFile, prefix + "2023-2024.db");
    ASSERT_TRUE(CreateAnnualBase(exercise.exerciseFile));
    ASSERT_TRUE(CreateAnnualBase(exercise.previousExerciseFile));
    {
        wxSQLite3Database previous;
        previous.Open(exercise.previousExerciseFile);
        // Past the July 2025 bound, so the reports are allowed although the exercise's own base
        // has no rows.
        Book(previous, "2025-08-01");
    }
    wxSQLite3Database base;
    base.Open(exercise.exerciseFile);
    const ReportMenuStates states = ComputeReportMenus(base, 7, 6, 2025, exercise.previousExerciseFile);
    EXPECT_FALSE(states.incoherent);
    EXPECT_EQ(states.byCategory, true);
    EXPECT_EQ(states.budgetFromLastYear, Keep);
}

} // namespace
