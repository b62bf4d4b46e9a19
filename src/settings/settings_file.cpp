// Settings file, program-data folder and the clean-up of update downloads.
#include "settings/settings_file.h"

#include <wx/convauto.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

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

SettingsLines ReadSettingsFile(const wxString& path)
{
    SettingsLines result;
    wxFFile file;
    if (!wxFileName::FileExists(path) || !file.Open(path, "rb"))
        return result;
    result.exists = true;
    wxString text;
    // wxConvAuto honours a BOM, else tries UTF-8, else falls back to the ANSI code page.
    if (!file.ReadAll(&text, wxConvAuto(wxFONTENCODING_CP1252)))
        return result;
    text.Replace("\r\n", "\n");
    text.Replace("\r", "\n");
    result.lines = wxSplit(text, '\n', '\0');
    // A final line end leaves an empty piece that is no line.
    if (!result.lines.empty() && result.lines.Last().empty())
        result.lines.RemoveAt(result.lines.size() - 1);
    return result;
}

bool WriteSettingsFile(const wxString& path, const wxArrayString& lines)
{
    wxString text;
    for (const wxString& line : lines)
        text += line + "\r\n";
    const wxString temporary = path + ".new";
    {
        wxFFile file(temporary, "wb");
        if (!file.IsOpened() || !file.Write(text, wxConvUTF8) || !file.Close())
            return false;
    }
    // Written aside and renamed, so a failed write never leaves a truncated settings file.
    return wxRenameFile(temporary, path, true);
}

wxString DataFolderFromChoice(const wxString& chosen, const wxString& baseWord)
{
    if (chosen.empty())
        return baseWord + wxFileName::GetPathSeparator();
    return WithTrailingSeparator(chosen) + baseWord + wxFileName::GetPathSeparator();
}

int RemoveLeftoverUpdateFiles(const wxString& folder)
{
    int removed = 0;
    if (!wxFileName::DirExists(folder))
        return 0;
    wxDir dir(folder);
    if (!dir.IsOpened())
        return 0;
    for (const char* pattern : {"*.exe", "*.zip"}) {
        wxArrayString names;
        wxString name;
        for (bool more = dir.GetFirst(&name, pattern, wxDIR_FILES | wxDIR_HIDDEN); more; more = dir.GetNext(&name))
            names.push_back(name);
        for (const wxString& found : names)
            if (wxRemoveFile(wxFileName(folder, found).GetFullPath()))
                ++removed;
    }
    return removed;
}
