// Settings file, program-data folder and the update-download clean-up.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <wx/filename.h>
#include <wx/utils.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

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
    // A cancelled choice names no folder: nothing is made relative to wherever the program started.
    EXPECT_EQ(DataFolderFromChoice("", "Ravelund"), "");
}

// What a start finds in the settings file: a folder to open, or nothing (the folder is asked again).
TEST(SettingsFile, OnlyAnAbsoluteFolderLineCounts)
{
    const std::string tenMegabytes = "/" + std::string(10 * 1024 * 1024, 'a') + "/\r\n";
    const struct {
        const char* what;
        std::string bytes; // "<missing>" writes no file
        bool exists;
        const char* line1; // UTF-8
    } cases[] = {
        {"missing", "<missing>", false, ""},
        {"empty", "", false, ""},
        {"only a line end", "\r\n", false, ""},
        {"garbage bytes", std::string("\x00\x81\x8d\xfe\x01\x02zz\r\n", 10), false, ""},
        {"relative folder", "Ravelund/\r\n", false, ""},
        {"a 10 MB line", tenMegabytes, false, ""},
        {"windows-1252", "/home/l\xe9" "a/Comptes/\r\n", true, "/home/l\xc3\xa9" "a/Comptes/"},
        {"quotes and non-ASCII", "/home/zo\xc3\xa9/l'\"\xe2\x82\xac\"/Ravelund/\r\n", true,
         "/home/zo\xc3\xa9/l'\"\xe2\x82\xac\"/Ravelund/"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        const wxString path = folder.File("ravelund.ini");
        if (c.bytes != "<missing>") {
            ASSERT_TRUE(WriteFileBytes(path, c.bytes));
        }
        const SettingsLines read = ReadSettingsFile(path);
        EXPECT_EQ(read.exists, c.exists) << c.what;
        if (c.exists) {
            ASSERT_EQ(read.lines.size(), 1u) << c.what;
            EXPECT_EQ(read.lines[0], wxString::FromUTF8(c.line1)) << c.what;
        }
    }
}

TEST(SettingsFile, ASecondLineThatIsNoFolderIsDropped)
{
    TempFolder folder;
    const wxString path = folder.File("ravelund.ini");
    ASSERT_TRUE(WriteFileBytes(path, "/new/\r\nold\x01\r\n"));
    const SettingsLines read = ReadSettingsFile(path);
    ASSERT_TRUE(read.exists);
    ASSERT_EQ(read.lines.size(), 1u);
    EXPECT_EQ(read.lines[0], "/new/");
}

// An update archive as the update check leaves it: its first entry is the installer.
void WriteArchive(const wxString& path, const wxString& firstEntry)
{
    wxFFileOutputStream out(path);
    wxZipOutputStream zip(out);
    zip.PutNextEntry(firstEntry);
    zip.Write("MZ", 2);
    zip.PutNextEntry("readme.txt");
    zip.Write("r", 1);
    ASSERT_TRUE(zip.Close());
}

TEST(SettingsFile, OnlyTheUpdateDownloadIsRemoved)
{
    TempFolder folder;
    const wxString root = folder.Path();
    WriteArchive(root + "Ravelund2215.zip", "RavelundSetup2215.exe");
    WriteArchive(root + "Ravelund-2.3.zip", "other.exe"); // not the update's name pattern
    WriteArchive(root + "Ravelund22x.zip", "x.exe");
    WriteArchive(root + "Ravelund2216.zip", "../escape.exe"); // names no file of the folder
    for (const char* name : {"RavelundSetup2215.exe", "other.exe", "x.exe", "setup.exe", "ravelund.ini",
                             "notes.zip", "readme.txt"})
        ASSERT_TRUE(WriteFileBytes(root + name, "x"));
    ASSERT_TRUE(MakeFolder(root + "sub", 0700));
    ASSERT_TRUE(WriteFileBytes(root + "sub/Ravelund2215.zip", "x"));

    EXPECT_EQ(RemoveLeftoverUpdateFiles(root, "Ravelund"), 3);
    for (const char* name : {"Ravelund2215.zip", "RavelundSetup2215.exe", "Ravelund2216.zip"})
        EXPECT_FALSE(wxFileName::FileExists(root + name)) << name;
    for (const char* name : {"Ravelund-2.3.zip", "Ravelund22x.zip", "other.exe", "x.exe", "setup.exe",
                             "ravelund.ini", "notes.zip", "readme.txt", "sub/Ravelund2215.zip"})
        EXPECT_TRUE(wxFileName::FileExists(root + name)) << name;
    EXPECT_EQ(RemoveLeftoverUpdateFiles(root + "missing/", "Ravelund"), 0);
}

} // namespace
