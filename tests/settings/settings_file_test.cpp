// Settings file, program-data folder and the update-download clean-up.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <wx/filename.h>
#include <wx/utils.h>

#include "settings/settings_file.h"
#include "support/temp_folder.h"

namespace {

TEST(SettingsFile, WrittenAsUtf8WithCrLfAndNoBom)
{
    TempFolder folder;
    const wxString path = folder.File("ravelund.ini");
    wxArrayString lines;
    lines.push_back(wxString::FromUTF8("/home/zoé/ComptesRavelund/"));
    ASSERT_TRUE(WriteSettingsFile(path, lines));
    EXPECT_EQ(ReadFileBytes(path), "/home/zo\xc3\xa9/ComptesRavelund/\r\n");
    EXPECT_FALSE(wxFileName::FileExists(path + ".new"));
}

TEST(SettingsFile, ReadsEveryEncodingItMayMeet)
{
    const struct {
        const char* what;
        std::string bytes;
        std::vector<const char*> lines; // UTF-8
    } cases[] = {
        {"utf-8, no BOM, CR LF", "/data/Ravelund/\r\n", {"/data/Ravelund/"}},
        {"utf-8 BOM", "\xef\xbb\xbf/data/\xc3\xa9t\xc3\xa9/\r\n", {"/data/\xc3\xa9t\xc3\xa9/"}},
        {"utf-16 LE BOM", std::string("\xff\xfe/\0d\0\xe9\0\r\0\n\0", 12), {"/d\xc3\xa9"}},
        {"windows-1252 (not UTF-8)", "/donn\xe9\x65s/\r\n", {"/donn\xc3\xa9\x65s/"}},
        {"two lines, no final line end", "/new/\r\n/old/", {"/new/", "/old/"}},
        {"LF only", "/new/\n/old/\n", {"/new/", "/old/"}},
        {"empty file", "", {}},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        const wxString path = folder.File("ravelund.ini");
        ASSERT_TRUE(WriteFileBytes(path, c.bytes));
        const SettingsLines read = ReadSettingsFile(path);
        EXPECT_TRUE(read.exists) << c.what;
        ASSERT_EQ(read.lines.size(), c.lines.size()) << c.what;
        for (size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(read.lines[i], wxString::FromUTF8(c.lines[i])) << c.what;
    }
}

TEST(SettingsFile, MissingFileIsNotAnError)
{
    TempFolder folder;
    const SettingsLines read = ReadSettingsFile(folder.File("none.ini"));
    EXPECT_FALSE(read.exists);
    EXPECT_TRUE(read.lines.empty());
}

TEST(SettingsFile, ProgramDataFolderFollowsTheEnvironment)
{
    wxString saved, savedXdg;
    const bool hadOverride = wxGetEnv("RAVELUND_PROGRAMDATA", &saved);
    const bool hadXdg = wxGetEnv("XDG_DATA_HOME", &savedXdg);

    wxSetEnv("RAVELUND_PROGRAMDATA", "/tmp/pd");
    EXPECT_EQ(ProgramDataFolder("Ravelund"), "/tmp/pd/");
    wxUnsetEnv("RAVELUND_PROGRAMDATA");
    wxSetEnv("XDG_DATA_HOME", "/srv/share");
    EXPECT_EQ(ProgramDataFolder("Ravelund"), "/srv/share/RavelundData/");
    wxUnsetEnv("XDG_DATA_HOME");
    EXPECT_EQ(ProgramDataFolder("Ravelund"), wxGetHomeDir() + "/.local/share/RavelundData/");

    hadOverride ? wxSetEnv("RAVELUND_PROGRAMDATA", saved) : wxUnsetEnv("RAVELUND_PROGRAMDATA");
    hadXdg ? wxSetEnv("XDG_DATA_HOME", savedXdg) : wxUnsetEnv("XDG_DATA_HOME");
}

TEST(SettingsFile, SettingsFolderIsPrivate)
{
    TempFolder folder;
    const wxString root = folder.File("RavelundData/");
    ASSERT_TRUE(MakeFolder(root, 0700));
    struct stat info {};
    ASSERT_EQ(stat(root.utf8_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(SettingsFilePath(root, "Ravelund"), root + "ravelund.ini");
}

TEST(SettingsFile, DataFolderFromChoice)
{
    EXPECT_EQ(DataFolderFromChoice("/home/ann/Compta", "Ravelund"), "/home/ann/Compta/Ravelund/");
    EXPECT_EQ(DataFolderFromChoice("/home/ann/Compta/", "Ravelund"), "/home/ann/Compta/Ravelund/");
    EXPECT_EQ(DataFolderFromChoice("/", "Ravelund"), "/Ravelund/");
    EXPECT_EQ(DataFolderFromChoice("", "Ravelund"), "Ravelund/"); // a cancelled choice
}

TEST(SettingsFile, LeftoverUpdateFilesRemovedAndNothingElse)
{
    TempFolder folder;
    const wxString root = folder.Path();
    for (const char* name : {"setup.exe", "Ravelund-2.3.zip", "ravelund.ini", "notes.txt", "keep.ZIPX"})
        ASSERT_TRUE(WriteFileBytes(root + name, "x"));
    ASSERT_TRUE(MakeFolder(root + "sub", 0700));
    ASSERT_TRUE(WriteFileBytes(root + "sub/inner.zip", "x"));

    EXPECT_EQ(RemoveLeftoverUpdateFiles(root), 2);
    EXPECT_FALSE(wxFileName::FileExists(root + "setup.exe"));
    EXPECT_FALSE(wxFileName::FileExists(root + "Ravelund-2.3.zip"));
    for (const char* name : {"ravelund.ini", "notes.txt", "keep.ZIPX", "sub/inner.zip"})
        EXPECT_TRUE(wxFileName::FileExists(root + name)) << name;
    EXPECT_EQ(RemoveLeftoverUpdateFiles(root + "missing/"), 0);
}

} // namespace
