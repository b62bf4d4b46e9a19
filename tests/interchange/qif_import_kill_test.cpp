// A QIF import into an earlier exercise killed at each of its write points: started again, the
// rows and every earlier year's opening balance are all there or none is.
#include "interchange/qif_import_fixture.h"

#include <set>

#include "support/kill_points.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include "store/next_year_base.h"

namespace {

// What a base holds of account Bank: its opening balance, then its rows' count and net total; "-"
// for a base that is not there, "empty" for one there that does not hold it (an exercise the
// person would be shown with nothing in it).
wxString Holding(const wxString& file)
{
    if (!wxFileName::FileExists(file))
        return "-";
    wxSQLite3Database base;
    base.Open(file, wxEmptyString, WXSQLITE_OPEN_READWRITE); // rolls back what a kill left
    EXPECT_EQ(base.ExecuteQuery("PRAGMA integrity_check").GetAsString(0), "ok") << file.utf8_string();
    wxSQLite3ResultSet rows = base.ExecuteQuery(
        "SELECT (SELECT SoldeInitial FROM ComptesCourants WHERE Compte = 'Bank'), count(*), "
        "coalesce(sum(CASE DebitCredit WHEN 'C' THEN Montant ELSE -Montant END), 0) FROM Mouvements "
        "WHERE Compte = 'Bank'");
    if (rows.IsNull(0) && rows.GetInt(1) == 0)
        return "empty";
    return rows.GetAsString(0) + "," + rows.GetAsString(1) + "," + rows.GetAsString(2);
}

// Imports the file into 2024 from a copy of `books` killed at each write point, then started
// again: every year holds Bank as `before` or as `after`, both met, and a kill saw a state between.
void KillTheImportAtEachWrite(const wxString& books, const std::vector<wxString>& before,
                              const std::vector<wxString>& after, bool statedOpening = false)
{
    KillFolder kill;
    const std::string work = kill.Path() + "books/";
    const wxString workFolder = wxString::FromUTF8(work);
    auto holdings = [&] {
        std::vector<wxString> held;
        for (const char* year : {"2022", "2023", "2024", "2025"})
            held.push_back(Holding(workFolder + "Ravelund" + year + ".db"));
        return held;
    };

    bool sawBetween = false;
    std::set<std::string> seen;
    ForEachWritePoint(
        CrashChildCommand("qif_import_earlier_year",
                          statedOpening ? std::vector<std::string>{work, "2024", "Bank", "opening"}
                                        : std::vector<std::string>{work, "2024", "Bank"}),
        work,
        [&] { CopyTree(books.utf8_string(), work); },
        [&](const WritePoint& point, KillOutcome) {
            const std::vector<wxString> left = holdings();
            sawBetween = sawBetween || (left != before && left != after);

            // Started again, as the start does before it opens a base.
            EXPECT_TRUE(CompleteQifCorrections(workFolder)) << point.Describe();
            wxString failure;
            EXPECT_TRUE(FinishYearTurns(workFolder, "Ravelund", &failure)) << point.Describe() << failure;
            // Nothing of a base's making is left beside the books.
            wxArrayString leftovers;
            wxDir::GetAllFiles(workFolder, &leftovers, "*.part*", wxDIR_FILES | wxDIR_HIDDEN);
            EXPECT_TRUE(leftovers.empty()) << point.Describe() << ": " << wxJoin(leftovers, ' ');
            const std::vector<wxString> started = holdings();
            EXPECT_TRUE(started == before || started == after)
                << point.Describe() << ": " << started[0] << " " << started[1] << " " << started[2] << " "
                << started[3];
            seen.insert(started == after ? "after" : "before");
        });
    EXPECT_TRUE(sawBetween);
    EXPECT_EQ(seen, (std::set<std::string>{"before", "after"}));
}

} // namespace

TEST_F(QifImportFixture, AnImportIntoAnEarlierYearKilledAnywhereIsWholeOrAbsent)
{
    // 2022 to 2025, 2025 displayed; Bank opens every year at 1000.00.
    {
        const wxString path = File("2022");
        ASSERT_TRUE(CreateAnnualBase(path));
        wxSQLite3Database base;
        AnnualUpgradeContext context = Upgrade();
        ASSERT_TRUE(InitDB(context, path, base));
    }
    for (const char* year : {"2022", "2023", "2024", "2025"})
        AddAccount(year, "Bank", 100000);
    displayed.Close();
    general.Close();

    // Worked out by hand: +300.00 - 50.00 = 250.00 imported into 2024, whose opening becomes 750.00
    // so that its balance after the rows stays 1000.00; 2022 and 2023 open 250.00 lower; 2025 stays.
    KillTheImportAtEachWrite(folder.Path(), {"100000,0,0", "100000,0,0", "100000,0,0", "100000,0,0"},
                             {"75000,0,0", "75000,0,0", "75000,2,25000", "100000,0,0"});
}

TEST_F(QifImportFixture, AnImportBetweenTwoYearsKilledAnywhereIsWholeOrAbsent)
{
    // 2022, 2023 and 2025 chain with Bank at 1000.00; 2024 has no base yet.
    {
        const wxString path = File("2022");
        ASSERT_TRUE(CreateAnnualBase(path));
        wxSQLite3Database base;
        AnnualUpgradeContext context = Upgrade();
        ASSERT_TRUE(InitDB(context, path, base));
    }
    for (const char* year : {"2022", "2023", "2025"})
        AddAccount(year, "Bank", 100000);
    ASSERT_TRUE(wxRemoveFile(File("2024")));
    displayed.Close();
    general.Close();

    // Worked out by hand: the 2024 the import makes holds +300.00 - 50.00 and closes where 2025
    // opens, so it opens at 750.00; 2022 and 2023 open 250.00 lower to close where it opens.
    KillTheImportAtEachWrite(folder.Path(), {"100000,0,0", "100000,0,0", "-", "100000,0,0"},
                             {"75000,0,0", "75000,0,0", "75000,2,25000", "100000,0,0"});
}

TEST_F(QifImportFixture, AnImportThatMovesTheNextYearKilledAnywhereIsWholeOrAbsent)
{
    // 2023's and 2024's bases lack Bank; 2025 holds it at 0.00 without a row.
    AddAccount("2025", "Bank", 0);
    displayed.Close();
    general.Close();

    // Worked out by hand: 2024 opens at the file's 100.00 and closes at 100.00 + 300.00 - 50.00 =
    // 350.00, where 2025 now opens; 2023, made by the person and holding nothing, stays as it was.
    KillTheImportAtEachWrite(folder.Path(), {"-", "empty", "empty", "0,0,0"},
                             {"-", "empty", "10000,2,25000", "35000,0,0"}, true);
}
