// The kill points find a write's calls and stop it at each: every commit is whole or absent.
#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/wxsqlite3.h>

#include <set>

#include "support/kill_points.h"

TEST(KillPoints, EachPointStopsTheWriteBetweenWholeCommits)
{
    KillFolder folder;
    const std::string work = folder.Path() + "books";
    const wxString base = wxString::FromUTF8(work + "/rows.db");
    const auto command = CrashChildCommand("three_commits", {base.utf8_string()});

    std::set<int> counts;
    int finished = 0;
    ForEachWritePoint(
        command, work,
        [&] {
            wxFileName::Rmdir(work, wxPATH_RMDIR_RECURSIVE);
            wxFileName::Mkdir(work);
        },
        [&](const WritePoint& point, KillOutcome outcome) {
            if (outcome == KillOutcome::Finished)
                ++finished;
            if (!wxFileName::FileExists(base)) {
                counts.insert(-1);
                return;
            }
            wxSQLite3Database db;
            db.Open(base); // recovers a hot journal left by the kill
            wxSQLite3ResultSet check = db.ExecuteQuery("PRAGMA integrity_check");
            EXPECT_EQ(check.GetAsString(0), "ok") << point.Describe();
            if (!db.TableExists("Rows")) {
                counts.insert(-1);
                return;
            }
            const int count = db.ExecuteScalar("SELECT count(*) FROM Rows");
            EXPECT_EQ(db.ExecuteScalar("SELECT coalesce(sum(n), 0) FROM Rows"), count * (count + 1) / 2)
                << point.Describe();
            counts.insert(count);
        });
    // Killed before the first commit and between each two; every run was stopped.
    EXPECT_EQ(finished, 0);
    for (int whole : {0, 1, 2})
        EXPECT_TRUE(counts.count(whole)) << "no kill left " << whole << " rows";
}

TEST(KillPoints, EachRunStartsAfreshAndEndsWithItsOwnStatus)
{
    const struct {
        std::vector<std::string> command;
        int status;
    } cases[] = {
        {CrashChildCommand("count_runs"), 11},
        // A second run would end with 12 if it were a copy of the first.
        {CrashChildCommand("count_runs"), 11},
        {CrashChildCommand("no_such_operation"), 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RunToEnd(c.command), c.status) << c.command[1];
}
