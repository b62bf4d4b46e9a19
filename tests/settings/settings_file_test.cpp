// Settings file, program-data folder and the update-download clean-up.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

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
    // The é takes two bytes, C3 A9. The comparison covers the whole file, so a byte order mark at
    // the start or a missing CR LF after the only line would fail it.
    EXPECT_EQ(ReadFileBytes(path), "/home/zo\xc3\xa9/ComptesRavelund/\r\n");
    // The write must leave no file under the name with ".new" added.
    EXPECT_FALSE(wxFileName::FileExists(path + ".new"));
}

TEST(SettingsFile, ReadsEveryEncodingItMayMeet)
{
    // The UTF-16 row gives its length, 12, because the zero bytes would otherwise end the string
    // early. In the windows-1252 row a lone E9 byte is not valid UTF-8 and must be read as é. The
    // letter e after it is written \x65, since a plain e would be taken as another digit of the
    // hex escape.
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
        // Fatal, because the loop below indexes read.lines by the expected count. It also shows
        // that a final line end does not produce an extra empty line.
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
    // The environment belongs to the whole process, so both variables are remembered with whether
    // they were set at all, and put back at the end for the tests that follow.
    wxString saved, savedXdg;
    const bool hadOverride = wxGetEnv("RAVELUND_PROGRAMDATA", &saved);
    const bool hadXdg = wxGetEnv("XDG_DATA_HOME", &savedXdg);

    wxSetEnv("RAVELUND_PROGRAMDATA", "/tmp/pd");
    // The override is used as the folder itself, with only a slash added. The two other sources
    // get "RavelundData/" appended.
    EXPECT_EQ(ProgramDataFolder("Ravelund"), "/tmp/pd/");
    wxUnsetEnv("RAVELUND_PROGRAMDATA");
    wxSetEnv("XDG_DATA_HOME", "/srv/share");
    EXPECT_EQ(ProgramDataFolder("Ravelund"), "/srv/share/RavelundData/");
    wxUnsetEnv("XDG_DATA_HOME");
    EXPECT_EQ(ProgramDataFolder("Ravelund"), wxGetHomeDir() + "/.local/share/RavelundData/");

    // A variable that was not set is removed again and not set to an empty text, which is a
    // different state.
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
    // The mask drops the file type bits that st_mode also carries, leaving just the permissions:
    // everything for the owner, nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(SettingsFilePath(root, "Ravelund"), root + "ravelund.ini");
}

TEST(SettingsFile, DataFolderFromChoice)
{
    // The program's name becomes a subfolder of the choice, with exactly one slash between them
    // whether or not the choice ends with one. The root therefore gives "/Ravelund/" and not
    // "//Ravelund/".
    EXPECT_EQ(DataFolderFromChoice("/home/ann/Compta", "Ravelund"), "/home/ann/Compta/Ravelund/");
    EXPECT_EQ(DataFolderFromChoice("/home/ann/Compta/", "Ravelund"), "/home/ann/Compta/Ravelund/");
    EXPECT_EQ(DataFolderFromChoice("/", "Ravelund"), "/Ravelund/");
    // A cancelled choice names no folder: nothing is made relative to wherever the program started.
    EXPECT_EQ(DataFolderFromChoice("", "Ravelund"), "");
}

// What a start finds in the settings file: a folder to open, or nothing (the folder is asked again).
TEST(SettingsFile, OnlyAnAbsoluteFolderLineCounts)
{
    // It starts and ends with a slash like a proper folder, so only its length can get it refused.
    const std::string tenMegabytes = "/" + std::string(10 * 1024 * 1024, 'a') + "/\r\n";
    // The exists flag means that a usable first line was found, not that there is a file: an empty
    // file gives false too. The literals are split after \xe9 and \xa9 because the following "a"
    // would be read as a hex digit.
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
    // The second line is relative and holds a control character. Dropping it must not cost the
    // valid first line.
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
    // Close writes the archive's directory of entries, without which the file is not a complete
    // zip. A failure here returns from this helper only, not from the test that called it.
    ASSERT_TRUE(zip.Close());
}

// The start removes exactly what the update wrote down as its own: never a name read from an
// archive, whose first entry may name the settings file, the lock file or a file of the user's.
TEST(SettingsFile, OnlyRecordedUpdateFilesAreRemoved)
{
    TempFolder folder;
    const wxString root = folder.Path();
    // These names invite mistakes: setup.sh is also the installer's name, and the archive in "sub"
    // has the same file name as a recorded one.
    const char* const kept[] = {"ravelund.ini", "ravelund-0123abcd.lock", "letter.odt", "setup.sh",
                                "sub/Ravelund2215.zip"};
    ASSERT_TRUE(MakeFolder(root + "sub", 0700));
    for (const char* name : kept)
        ASSERT_TRUE(WriteFileBytes(root + name, "x"));
    // Recorded archives naming the program's files; one unrecorded archive of the same shape.
    WriteArchive(root + "Ravelund2215.zip", "ravelund.ini");
    WriteArchive(root + "Ravelund2217.zip", "ravelund-0123abcd.lock");
    WriteArchive(root + "Ravelund2216.zip", "letter.odt");
    ASSERT_TRUE(MakeFolder(root + "Ravelund-install.a1B2c3", 0700));
    ASSERT_TRUE(WriteFileBytes(root + "Ravelund-install.a1B2c3/setup.sh", "#!/bin/sh\n"));
    // The installer folder holds a link: the link goes, its target stays.
    ASSERT_EQ(::symlink((root + "letter.odt").fn_str(), (root + "Ravelund-install.a1B2c3/link").fn_str()), 0);
    // A name may be recorded before its file exists. Here "Ravelund9.zip" never appears, and the
    // clean-up has to cope with that.
    for (const char* name : {"Ravelund2215.zip", "Ravelund2217.zip", "Ravelund-install.a1B2c3", "Ravelund9.zip"})
        EXPECT_TRUE(RecordUpdateFile(root, "Ravelund", name)) << name; // the last one never written
    // Refused are names outside the update's own pattern: a path, a letter among the digits, an
    // ending that is too short, and an ending of the right length that contains slashes.
    for (const char* name : {"ravelund.ini", "letter.odt", "../x.zip", "sub/Ravelund2215.zip", "Ravelund22x.zip",
                             "Ravelund-install.abc", "Ravelund-install.a/b/cd"})
        EXPECT_FALSE(RecordUpdateFile(root, "Ravelund", name)) << name;
    // A record edited by hand names a file of the user's: not one of the update's names, so kept.
    ASSERT_TRUE(WriteFileBytes(root + "extra.txt", "x"));
    {
        // The two names are appended to the file directly, because RecordUpdateFile would refuse
        // them.
        const std::string record = ReadFileBytes(root + "ravelund-update-files");
        ASSERT_TRUE(WriteFileBytes(root + "ravelund-update-files", record + "extra.txt\nravelund.ini\n"));
    }

    // Two archives and the installer folder make three. The recorded file that never existed and
    // the record itself are not counted.
    EXPECT_EQ(RemoveLeftoverUpdateFiles(root, "Ravelund"), 3);
    // NO_FOLLOW looks at the name itself, so even a link whose target is gone would count as left
    // behind.
    for (const char* name : {"Ravelund2215.zip", "Ravelund2217.zip", "Ravelund-install.a1B2c3",
                             "ravelund-update-files"})
        EXPECT_FALSE(wxFileName::Exists(root + name, wxFILE_EXISTS_NO_FOLLOW | wxFILE_EXISTS_ANY)) << name;
    for (const char* name : kept)
        EXPECT_EQ(ReadFileBytes(root + name), "x") << name;
    EXPECT_EQ(ReadFileBytes(root + "extra.txt"), "x");
    // Nothing recorded, nothing removed.
    EXPECT_EQ(RemoveLeftoverUpdateFiles(root, "Ravelund"), 0);
    // This archive was never recorded, so it survives both calls; "PK" is how a zip file begins.
    EXPECT_EQ(ReadFileBytes(root + "Ravelund2216.zip").substr(0, 2), "PK");
    EXPECT_EQ(RemoveLeftoverUpdateFiles(root + "missing/", "Ravelund"), 0);
}

} // namespace
