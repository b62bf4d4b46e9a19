// A start killed at each of its writes, the folder's lock among them: the next start takes the
// folder over and opens the books.
#include <gtest/gtest.h>

#include <wx/filename.h>

#include "support/kill_points.h"
#include "support/temp_folder.h"

TEST(StartKill, AStartKilledAtAnyWriteLeavesTheFolderToTheNextStart)
{
    TempFolder golden;
    ASSERT_TRUE(wxFileName::Mkdir(golden.File("books"), 0700));
    ASSERT_TRUE(wxFileName::Mkdir(golden.File("data"), 0700));
    KillFolder kill;
    const std::string work = kill.Path() + "work";
    const std::vector<std::string> start = CrashChildCommand("start_on_folder", {work + "/books/", work + "/data/"});
    int lockWrites = 0;
    ForEachWritePoint(
        start, work, [&] { CopyTree(golden.Path().utf8_string(), work); },
        [&](const WritePoint& point, KillOutcome) {
            lockWrites += point.line.find(".lock") != std::string::npos;
            // Exit 3 would be "already running on that folder"; 0 is the books opened.
            EXPECT_EQ(RunToEnd(start), 0) << point.Describe();
        });
    EXPECT_GT(lockWrites, 0);
}
