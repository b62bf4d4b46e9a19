// The settings file rewritten and killed at each write: the next start reads the former folder or
// the new one, and no temporary file of the write is left.
#include <gtest/gtest.h>

#include <set>

#include <wx/dir.h>
#include <wx/filename.h>

#include "settings/folder_move.h"
#include "settings/settings_file.h"
#include "support/kill_points.h"
#include "support/temp_folder.h"

TEST(SettingsKill, AKilledRewriteLeavesOneFolderAndNoTemporaryFile)
{
    TempFolder golden;
    wxArrayString former;
    former.push_back("/home/user/Books/Ravelund/");
    ASSERT_TRUE(WriteSettingsFile(golden.File("ravelund.ini"), former));
    KillFolder kill;
    const std::string work = kill.Path() + "data";
    const wxString settings = wxString::FromUTF8(work) + "/ravelund.ini";
    std::set<wxString> seen;
    ForEachWritePoint(
        CrashChildCommand("write_settings", {work + "/ravelund.ini", "/mnt/books/Ravelund/"}), work,
        [&] { CopyTree(golden.Path().utf8_string(), work); },
        [&](const WritePoint& point, KillOutcome) {
            FinishCutShortMove(settings); // as a start does
            const SettingsLines read = ReadSettingsFile(settings);
            ASSERT_TRUE(read.exists) << point.Describe();
            ASSERT_EQ(read.lines.size(), 1u) << point.Describe();
            EXPECT_TRUE(read.lines[0] == former[0] || read.lines[0] == "/mnt/books/Ravelund/") << point.Describe();
            seen.insert(read.lines[0]);
            wxArrayString files;
            wxDir::GetAllFiles(wxString::FromUTF8(work), &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
            EXPECT_EQ(files.size(), 1u) << point.Describe() << ": " << (files.empty() ? wxString() : files.back());
        });
    EXPECT_EQ(seen.size(), 2u);
}
