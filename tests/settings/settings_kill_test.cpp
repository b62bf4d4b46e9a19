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

// An update's files made and written, killed at each write: the next start leaves nothing of them
// (each name was recorded before its file existed) and the settings file as it was.
TEST(SettingsKill, AKilledUpdateLeavesNothingAfterTheNextStart)
{
    TempFolder golden;
    wxArrayString lines;
    lines.push_back("/home/user/Books/Ravelund/");
    ASSERT_TRUE(WriteSettingsFile(golden.File("ravelund.ini"), lines));
    const std::string settingsBytes = ReadFileBytes(golden.File("ravelund.ini"));
    KillFolder kill;
    const std::string work = kill.Path() + "data";
    const wxString folder = wxString::FromUTF8(work) + "/";
    int killed = 0;
    ForEachWritePoint(
        CrashChildCommand("update_files", {work}), work, [&] { CopyTree(golden.Path().utf8_string(), work); },
        [&](const WritePoint& point, KillOutcome outcome) {
            killed += outcome == KillOutcome::Killed;
            RemoveLeftoverUpdateFiles(folder, "Ravelund"); // as a start does
            wxArrayString left;
            wxDir::GetAllFiles(folder, &left, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
            ASSERT_EQ(left.size(), 1u) << point.Describe() << ": " << left.back();
            EXPECT_EQ(wxFileName(left[0]).GetFullName(), "ravelund.ini") << point.Describe();
            wxDir dir(folder);
            wxString sub;
            EXPECT_FALSE(dir.GetFirst(&sub, wxEmptyString, wxDIR_DIRS | wxDIR_HIDDEN)) << point.Describe() << ": " << sub;
            EXPECT_EQ(ReadFileBytes(folder + "ravelund.ini"), settingsBytes) << point.Describe();
        });
    EXPECT_GT(killed, 0);
}
