// The record of an unfinished write that spans several bases.
#include "store/pending_record.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/filename.h>

#include "store/exclusive_file.h"
#include "store/regular_file.h"

namespace {

// One line per value: '%', CR and LF are written as %25, %0D and %0A.
std::string Escaped(const wxString& text)
{
    std::string out;
    // Walks the UTF-8 bytes: the three escaped characters are ASCII and never occur inside a
    // multi-byte character.
    for (const char c : std::string(text.utf8_str())) {
        if (c == '%')
            out += "%25";
        else if (c == '\n')
            out += "%0A";
        else if (c == '\r')
            out += "%0D";
        else
            out += c;
    }
    return out;
}

// Reverses Escaped in one pass from left to right, so a decoded '%' is not looked at again:
// "%250A" gives the text "%0A", not a line end.
wxString Unescaped(const std::string& line)
{
    std::string out;
    for (size_t i = 0; i < line.size(); ++i) {
        // Both code characters must be there; a '%' too near the end, or before another code,
        // stays as it is.
        if (line[i] == '%' && i + 2 < line.size()) {
            const std::string code = line.substr(i + 1, 2);
            if (code == "25" || code == "0A" || code == "0D") {
                out += code == "25" ? '%' : code == "0A" ? '\n' : '\r';
                i += 2;
                continue;
            }
        }
        out += line[i];
    }
    return wxString::FromUTF8(out);
}

bool WriteAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    // write may take fewer bytes than asked, so the loop goes on from what is done; an interrupted
    // call is retried.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The rename of a file in the folder lasts only once the folder itself is flushed.
void SyncFolderOf(const std::string& path)
{
    const std::string folder = std::string(wxFileName(wxString::FromUTF8(path)).GetPath().utf8_str());
    // A bare file name has no folder part, so the current folder is flushed instead.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

wxString PendingRecordPath(const wxString& dataFolder, const wxString& name)
{
    wxString folder = dataFolder;
    if (!folder.empty() && !wxFileName::IsPathSeparator(folder.Last()))
        folder += wxFileName::GetPathSeparator();
    return folder + name;
}

bool WritePendingRecord(const wxString& path, const wxArrayString& lines)
{
    std::string bytes;
    for (const wxString& line : lines)
        bytes += Escaped(line) + "\n";
    // An end line: a record cut short is no record.
    bytes += "end\n";
    const std::string target(path.utf8_str());
    std::string temporary = target + ".XXXXXX";
    // mkstemp fills in the six X in place, so temporary then names the file made; as it lies
    // beside the target, the rename stays within one folder.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return false;
    // Flushed before the rename, so that the record's name does not come to stand for bytes not
    // yet on the disk.
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // Closed even after a failed write, so the descriptor is not leaked.
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolderOf(target);
    return true;
}

int RemovePendingRecordTemporaries(const wxString& path)
{
    const wxFileName record(path);
    const wxString prefix = record.GetFullName() + ".";
    return RemoveOwnTemporaries(record.GetPath(), [&](const wxString& name) {
        // For a record "r" the prefix is "r." and only names of 8 characters pass, such as
        // "r.aB3xY9"; the record itself does not.
        if (!name.StartsWith(prefix) || name.length() != prefix.length() + 6)
            return false;
        for (const wxUniChar c : name.Mid(prefix.length()))
            if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
                return false;
        return true;
    });
}

bool ReadPendingRecord(const wxString& path, wxArrayString& lines)
{
    lines.clear();
    // Only a regular file: a FIFO planted at the name is not waited on.
    std::string content;
    if (ReadRegularFile(path, content, size_t(64) << 20) != RegularFileRead::Read)
        return false;
    size_t start = 0;
    bool ended = false;
    while (start < content.size()) {
        const size_t end = content.find('\n', start);
        if (end == std::string::npos)
            break;
        const std::string line = content.substr(start, end - start);
        start = end + 1;
        // Only an "end" that finishes the content closes the record; an earlier one is a value, so
        // the lines "end", "end" read as one value "end".
        if (line == "end" && start == content.size()) {
            ended = true;
            break;
        }
        lines.push_back(Unescaped(line));
    }
    // Without the closing line the caller gets an empty list, not the part read.
    if (!ended)
        lines.clear();
    return ended;
}

bool IsBaseFileName(const wxString& name)
{
    return name.length() > 3 && name.EndsWith(".db") && name.find_first_of("/\\") == wxString::npos &&
           !name.StartsWith("..");
}

bool RemovePendingRecord(const wxString& path)
{
    const std::string target(path.utf8_str());
    // A record already gone counts as removed, so the call can be repeated.
    if (::unlink(target.c_str()) != 0 && errno != ENOENT)
        return false;
    SyncFolderOf(target);
    return true;
}
