// An account rename across exercises killed at each of its write points: after the next start every
// exercise bears one name, the old one with nothing of the edit or the new one with all of it, and
// the books keep their rules.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include <wx/filename.h>
#include <wx/wxsqlite3.h>

#include "refdata/account_rename_folder.h"
#include "store/rename_propagation.h"
#include "support/book_rules.h"
#include "support/kill_points.h"
#include "support/temp_folder.h"

namespace {

using namespace account_rename_folder;

wxString JoinedRows(wxSQLite3Database& base, const char* sql)
{
    wxSQLite3ResultSet rows = base.ExecuteQuery(sql);
    wxString joined;
    while (rows.NextRow())
        joined += (joined.empty() ? "" : "|") + rows.GetAsString(0);
    return joined;
}

// "old" or "new" for an exercise wholly under one name (the displayed one with its opening balance
// as it was, or as edited), else what it holds.
std::string NameState(const wxString& folder, const wxString& year)
{
    // Opened for writing, as the program opens it: a journal left by the kill is rolled back.
    wxSQLite3Database base;
    base.Open(BaseOf(folder, year), wxEmptyString, WXSQLITE_OPEN_READWRITE);
    EXPECT_EQ(base.ExecuteQuery("PRAGMA integrity_check").GetAsString(0), "ok") << year.utf8_string();
    const wxString state =
        JoinedRows(base, "SELECT Compte || '=' || Rank FROM TousLesComptes ORDER BY Rank") + " / " +
        JoinedRows(base, "SELECT Compte || '=' || RANK || '=' || SoldeInitial FROM ComptesCourants ORDER BY RANK") +
        " / " + JoinedRows(base, "SELECT Tier FROM Tiers ORDER BY Tier") + " / " +
        JoinedRows(base, "SELECT Tier FROM Mouvements WHERE Instrument LIKE 'Transfer%' ORDER BY Ordinal");
    const bool shown = year == "2026";
    for (const char* name : {"old", "new"}) {
        const wxString account = wxString(name) == "old" ? "Livret" : "Livret 2";
        const wxString balance = shown && wxString(name) == "new" ? "60000" : "50000";
        if (state == "Courant=0|" + account + "=1|PEA=2 / Courant=0=10000|" + account + "=1=" + balance +
                         " / Boulanger|Courant|" + account + "|PEA / " + account + "|Courant")
            return name;
    }
    return state.utf8_string();
}

std::set<std::string> States(const wxString& folder)
{
    std::set<std::string> states;
    for (const char* year : kYears)
        states.insert(NameState(folder, year));
    return states;
}

} // namespace

TEST(AccountRenameKill, EveryExerciseEndsUnderOneNameWhereverTheRenameStops)
{
    TempFolder golden;
    ASSERT_TRUE(MakeFolder(golden.Path()));
    const std::string goldenFolder = golden.Path().utf8_string();

    KillFolder kill;
    const std::string work = kill.Path() + "books";
    const wxString workFolder = wxString::FromUTF8(work);
    bool sawBetween = false;
    std::set<std::string> afterStart;
    ForEachWritePoint(
        CrashChildCommand("rename_account", {work, "Livret", "Livret 2", "600.00"}), work,
        [&] { CopyTree(goldenFolder, work); },
        [&](const WritePoint& point, KillOutcome) {
            sawBetween = sawBetween || States(workFolder).size() > 1;

            // Started again: one name in every exercise, the record gone, the books whole.
            EXPECT_TRUE(CompleteInterruptedRename(workFolder)) << point.Describe();
            const std::set<std::string> started = States(workFolder);
            ASSERT_EQ(started.size(), 1u) << point.Describe() << ": " << *started.begin() << " / "
                                          << *started.rbegin();
            const std::string state = *started.begin();
            EXPECT_TRUE(state == "old" || state == "new") << point.Describe() << ": " << state;
            afterStart.insert(state);
            EXPECT_FALSE(wxFileName::FileExists(workFolder + "/.rename.pending")) << point.Describe();
            EXPECT_EQ(BookRuleFaults(workFolder), std::vector<wxString>()) << point.Describe();
        });
    // The kills fell before, between and after the exercises' commits.
    EXPECT_TRUE(sawBetween);
    EXPECT_EQ(afterStart, (std::set<std::string>{"old", "new"}));
}
