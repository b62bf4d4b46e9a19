// Settings file, program-data folder and the clean-up of update downloads.
#include "settings/settings_file.h"

#include "store/exclusive_file.h"
#include "store/regular_file.h"
#include "store/plain_text.h"

#include <wx/convauto.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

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
    // Two paths, a byte-order mark and line ends at most (four bytes a character in UTF-32):
    // anything longer is no settings file, refused before it is read; a FIFO is never waited on.
    const size_t limit = 4 * (2 * (kMaxSettingsLine + 2) + 1);
    std::string bytes;
    if (ReadRegularFile(path, bytes, limit) != RegularFileRead::Read)
        return result;
    // wxConvAuto honours a BOM, else tries UTF-8, else falls back to the ANSI code page.
    wxString text(bytes.data(), wxConvAuto(wxFONTENCODING_CP1252), bytes.size());
    if (text.empty() && !bytes.empty())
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

// A regular file of at most `limit` bytes, not read through a link.
bool ReadPlainFile(const wxString& path, std::string& bytes, size_t limit)
{
    const int fd = ::open(path.fn_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    bool read = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<size_t>(info.st_size) <= limit;
    if (read) {
        bytes.assign(static_cast<size_t>(info.st_size), '\0');
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            done += static_cast<size_t>(n);
        }
        bytes.resize(done);
    }
    ::close(fd);
    return read;
}

wxString UpdateRecordPath(const wxString& folder, const wxString& productWord)
{
    return wxFileName(folder, productWord.Lower() + "-update-files").GetFullPath();
}

// The names the update writes: the archive (product word, digits, ".zip") and the folder the
// installer is run from (product word, "-install.", six characters of mkdtemp's).
bool IsUpdateFileName(const wxString& name, const wxString& productWord)
{
    if (name.StartsWith(productWord) && name.EndsWith(".zip"))
        return AllDigits(name.Mid(productWord.length(), name.length() - productWord.length() - 4));
    const wxString folderPrefix = productWord + "-install.";
    if (!name.StartsWith(folderPrefix) || name.length() != folderPrefix.length() + 6)
        return false;
    for (const wxUniChar c : name.Mid(folderPrefix.length()))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            return false;
    return true;
}

wxArrayString ReadUpdateRecord(const wxString& path)
{
    wxArrayString names;
    std::string bytes;
    // A handful of short names at most; a larger file is no record of ours.
    if (!ReadPlainFile(path, bytes, 65536))
        return names;
    for (const wxString& line : wxSplit(wxString::FromUTF8(bytes.data(), bytes.size()), '\n', '\0'))
        if (!line.empty())
            names.push_back(line);
    return names;
}

bool WriteUpdateRecord(const wxString& path, const wxArrayString& names)
{
    if (names.empty())
        return !wxFileName::FileExists(path) || wxRemoveFile(path);
    wxString text;
    for (const wxString& name : names)
        text += name + "\n";
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return ReplaceFileExclusively(path, utf8.data(), utf8.length());
}

// Removes a file, or a folder of the program's with the files in it, never following a link.
bool RemoveOwnEntry(const wxString& folder, const wxString& name)
{
    const int parent = ::open(folder.fn_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0)
        return false;
    const std::string entry(name.fn_str());
    struct stat info {};
    bool removed = false;
    if (::fstatat(parent, entry.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        removed = errno == ENOENT;
    } else if (S_ISDIR(info.st_mode)) {
        const int inner = ::openat(parent, entry.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (DIR* dir = inner >= 0 ? ::fdopendir(inner) : nullptr) {
            std::vector<std::string> files;
            while (const dirent* item = ::readdir(dir))
                if (std::strcmp(item->d_name, ".") != 0 && std::strcmp(item->d_name, "..") != 0)
                    files.emplace_back(item->d_name);
            for (const std::string& file : files)
                ::unlinkat(::dirfd(dir), file.c_str(), 0);
            ::closedir(dir);
        } else if (inner >= 0) {
            ::close(inner);
        }
        removed = ::unlinkat(parent, entry.c_str(), AT_REMOVEDIR) == 0;
    } else {
        removed = ::unlinkat(parent, entry.c_str(), 0) == 0;
    }
    ::close(parent);
    return removed;
}

bool ForgetUpdateFile(const wxString& folder, const wxString& productWord, const wxString& name)
{
    const wxString path = UpdateRecordPath(folder, productWord);
    wxArrayString names = ReadUpdateRecord(path);
    names.Remove(name);
    return WriteUpdateRecord(path, names);
}

// Creates an entry of the update under a fresh name (drawName), written into the record before it
// exists: a kill at any point leaves no entry the next start does not know of. make creates it
// exclusively (a descriptor or 0, else -1 with errno). A name already taken is drawn again, never
// recorded: the start would remove a file that is not the update's.
int CreateRecordedEntry(const wxString& folder, const wxString& productWord, const std::function<wxString()>& drawName,
                        const std::function<int(const char*)>& make, wxString& path)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const wxString name = drawName();
        const std::string candidate(wxFileName(folder, name).GetFullPath().fn_str());
        struct stat info {};
        if (::lstat(candidate.c_str(), &info) == 0)
            continue;
        if (!RecordUpdateFile(folder, productWord, name))
            break;
        const int made = make(candidate.c_str());
        if (made >= 0) {
            path = wxString(candidate.c_str(), wxConvFile);
            return made;
        }
        const int error = errno;
        ForgetUpdateFile(folder, productWord, name);
        if (error != EEXIST)
            break;
    }
    path.clear();
    return -1;
}

} // namespace

int CreateRecordedUpdateArchive(const wxString& folder, const wxString& productWord, const wxString& extension,
                                wxString& path)
{
    return CreateRecordedEntry(
        folder, productWord, [&] { return productWord + wxString::Format("%lu", FreshNameDigits()) + extension; },
        [](const char* candidate) {
            return ::open(candidate, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        },
        path);
}

bool MakeRecordedInstallFolder(const wxString& folder, const wxString& productWord, wxString& path)
{
    return CreateRecordedEntry(
               folder, productWord,
               [&] { return productWord + "-install." + wxString::Format("%06lu", FreshNameDigits() % 1000000); },
               [](const char* candidate) { return ::mkdir(candidate, 0700); }, path) >= 0;
}

bool RecordUpdateFile(const wxString& folder, const wxString& productWord, const wxString& name)
{
    if (!IsUpdateFileName(name, productWord))
        return false;
    const wxString path = UpdateRecordPath(folder, productWord);
    wxArrayString names = ReadUpdateRecord(path);
    if (names.Index(name) == wxNOT_FOUND)
        names.push_back(name);
    return WriteUpdateRecord(path, names);
}

int RemoveLeftoverUpdateFiles(const wxString& folder, const wxString& productWord)
{
    if (productWord.empty() || !wxFileName::DirExists(folder))
        return 0;
    const wxString path = UpdateRecordPath(folder, productWord);
    // A rewrite of the record killed before its rename leaves its temporary file.
    RemoveReplaceTemporaries(path);
    int removed = 0;
    wxArrayString kept;
    // Only the names the update itself wrote down; a name that is not one of its own shapes is dropped.
    for (const wxString& name : ReadUpdateRecord(path)) {
        if (!IsUpdateFileName(name, productWord))
            continue;
        const bool existed = wxFileName::Exists(wxFileName(folder, name).GetFullPath(), wxFILE_EXISTS_NO_FOLLOW |
                                                                                        wxFILE_EXISTS_ANY);
        if (RemoveOwnEntry(folder, name))
            removed += existed ? 1 : 0;
        else
            kept.push_back(name);
    }
    WriteUpdateRecord(path, kept);
    return removed;
}
