// Settings file, program-data folder and the clean-up of update downloads.
#include "settings/settings_file.h"

#include "store/exclusive_file.h"

#include <wx/convauto.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <memory>

namespace {

wxString WithTrailingSeparator(wxString folder)
{
    if (!folder.empty() && !wxFileName::IsPathSeparator(folder.Last()))
        folder += wxFileName::GetPathSeparator();
    return folder;
}

} // namespace

wxString ProgramDataFolder(const wxString& baseWord)
{
    wxString folder;
    if (wxGetEnv("RAVELUND_PROGRAMDATA", &folder) && !folder.empty())
        return WithTrailingSeparator(folder);
    wxString dataHome;
    if (!wxGetEnv("XDG_DATA_HOME", &dataHome) || dataHome.empty())
        dataHome = wxFileName(wxGetHomeDir(), wxString()).GetPath() + "/.local/share";
    wxFileName name = wxFileName::DirName(dataHome);
    name.AppendDir(baseWord + "Data");
    return name.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
}

bool MakeFolder(const wxString& folder, int mode)
{
    if (wxFileName::DirExists(folder))
        return true;
    return wxFileName::Mkdir(folder, mode, wxPATH_MKDIR_FULL);
}

wxString SettingsFilePath(const wxString& dataRoot, const wxString& baseWord)
{
    return wxFileName(dataRoot, baseWord.Lower() + ".ini").GetFullPath();
}

namespace {

// A folder line is an absolute path with no control character in it.
bool IsFolderLine(const wxString& line)
{
    if (line.empty() || line.length() > kMaxSettingsLine || !wxFileName(line).IsAbsolute())
        return false;
    for (const wxUniChar c : line)
        if (c < 0x20 || c == 0x7f)
            return false;
    return true;
}

} // namespace

SettingsLines ReadSettingsFile(const wxString& path)
{
    SettingsLines result;
    wxFFile file;
    if (!wxFileName::FileExists(path) || !file.Open(path, "rb"))
        return result;
    // Two paths, a byte-order mark and line ends at most (four bytes a character in UTF-32):
    // anything longer is no settings file, refused before it is read.
    const wxFileOffset limit = 4 * (2 * (kMaxSettingsLine + 2) + 1);
    if (file.Length() > limit)
        return result;
    wxString text;
    // wxConvAuto honours a BOM, else tries UTF-8, else falls back to the ANSI code page.
    if (!file.ReadAll(&text, wxConvAuto(wxFONTENCODING_CP1252)))
        return result;
    text.Replace("\r\n", "\n");
    text.Replace("\r", "\n");
    wxArrayString lines = wxSplit(text, '\n', '\0');
    // A final line end leaves an empty piece that is no line.
    if (!lines.empty() && lines.Last().empty())
        lines.RemoveAt(lines.size() - 1);
    // An empty or unreadable file is as good as none: the folder is asked again.
    if (lines.empty() || !IsFolderLine(lines[0]))
        return result;
    if (lines.size() > 1 && !IsFolderLine(lines[1]))
        lines.RemoveAt(1, lines.size() - 1);
    result.exists = true;
    result.lines = lines;
    return result;
}

bool WriteSettingsFile(const wxString& path, const wxArrayString& lines)
{
    wxString text;
    for (const wxString& line : lines)
        text += line + "\r\n";
    // Written aside, flushed to disk and renamed, so a failed write never leaves a truncated
    // settings file, and the settings a start acts on are on the disk.
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return ReplaceFileExclusively(path, utf8.data(), utf8.length());
}

wxString DataFolderFromChoice(const wxString& chosen, const wxString& baseWord)
{
    if (chosen.empty())
        return wxString();
    return WithTrailingSeparator(chosen) + baseWord + wxFileName::GetPathSeparator();
}

namespace {

// The update check's archive: product word, version digits, ".zip" ("Ravelund2215.zip").
bool IsUpdateArchiveName(const wxString& name, const wxString& productWord)
{
    if (!name.StartsWith(productWord) || !name.EndsWith(".zip"))
        return false;
    const wxString digits = name.Mid(productWord.length(), name.length() - productWord.length() - 4);
    if (digits.empty())
        return false;
    for (const wxUniChar c : digits)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// The installer the update extracted beside the archive: the name of the archive's first entry,
// kept only when it is a plain file name of that folder.
wxString InstallerOfArchive(const wxString& archive)
{
    wxFFileInputStream input(archive);
    if (!input.IsOk())
        return wxString();
    wxZipInputStream zip(input);
    std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry());
    if (!entry)
        return wxString();
    const wxString name = entry->GetName(wxPATH_UNIX);
    if (name.empty() || name.Contains("/") || name.Contains("\\") || name == "." || name == "..")
        return wxString();
    return name;
}

} // namespace

int RemoveLeftoverUpdateFiles(const wxString& folder, const wxString& productWord)
{
    int removed = 0;
    if (productWord.empty() || !wxFileName::DirExists(folder))
        return 0;
    wxDir dir(folder);
    if (!dir.IsOpened())
        return 0;
    wxArrayString archives;
    wxString name;
    for (bool more = dir.GetFirst(&name, "*.zip", wxDIR_FILES | wxDIR_HIDDEN); more; more = dir.GetNext(&name))
        if (IsUpdateArchiveName(name, productWord))
            archives.push_back(name);
    for (const wxString& archive : archives) {
        const wxString archivePath = wxFileName(folder, archive).GetFullPath();
        const wxString installer = InstallerOfArchive(archivePath);
        if (!installer.empty()) {
            const wxString installerPath = wxFileName(folder, installer).GetFullPath();
            if (wxFileName::FileExists(installerPath) && wxRemoveFile(installerPath))
                ++removed;
        }
        if (wxRemoveFile(archivePath))
            ++removed;
    }
    return removed;
}
