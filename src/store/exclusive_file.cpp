// Files written from outside text.
#include "store/exclusive_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include <wx/filename.h>

namespace {

// Guards both g_nameSource and the static generator in NextNameDigits; each is touched only while
// it is held.
std::mutex g_nameMutex;
std::function<unsigned long()> g_nameSource;

// A replacement source runs with the mutex held, so it must not call FreshNameDigits or
// ReplaceExclusiveNameSource: the mutex is not recursive and the thread would block itself.
unsigned long NextNameDigits()
{
    std::lock_guard<std::mutex> lock(g_nameMutex);
    if (g_nameSource)
        return g_nameSource();
    // Seeded once, at the first draw that has no replacement source. The process id is mixed into
    // the seed along with the random device's value.
    static std::mt19937_64 generator{std::random_device{}() ^ static_cast<unsigned long long>(::getpid())};
    // At most nine digits and no leading zeros: a draw of 42 appears as "42" in the name.
    return static_cast<unsigned long>(generator() % 1000000000UL);
}

// write may take fewer bytes than asked, so the loop moves on by what was taken: if 4 of 10 bytes
// are written, the next call offers the remaining 6. A length of 0 succeeds without writing.
bool WriteAll(int fd, const char* bytes, size_t length)
{
    while (length > 0) {
        const ssize_t n = ::write(fd, bytes, length);
        // A signal interrupted the call before any byte was written, so the same range is offered
        // again.
        if (n < 0 && errno == EINTR)
            continue;
        // Zero bytes taken counts as a failure too; otherwise the loop could repeat without
        // progress.
        if (n <= 0)
            return false;
        bytes += n;
        length -= static_cast<size_t>(n);
    }
    return true;
}

// The folder's entry of a renamed file reaches the disk too.
void SyncFolder(const wxString& folder)
{
    // Done as best it can: the rename has already happened, so a failure here is not reported to
    // the caller.
    const int fd = ::open(folder.fn_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// ASCII digits only; digits of other scripts are refused, since the names are made with "%lu".
bool IsDigit(wxUniChar c)
{
    return c >= '0' && c <= '9';
}

} // namespace

// The swap happens under the lock, so no draw sees a half-changed source. Passing the returned
// function back in restores the former state.
std::function<unsigned long()> ReplaceExclusiveNameSource(std::function<unsigned long()> source)
{
    std::lock_guard<std::mutex> lock(g_nameMutex);
    std::function<unsigned long()> previous = std::move(g_nameSource);
    g_nameSource = std::move(source);
    return previous;
}

unsigned long FreshNameDigits()
{
    return NextNameDigits();
}

// On success the caller owns the descriptor and must close it. On failure path is emptied, so a
// stale name cannot be taken for a created file.
int CreateExclusiveFile(const wxString& folder, const wxString& prefix, const wxString& suffix, int mode,
                        wxString& path)
{
    wxString base = folder;
    // An empty folder stays empty, which makes the candidate relative to the current directory
    // instead of the root.
    if (!base.empty() && !base.EndsWith(wxString(wxFileName::GetPathSeparator())))
        base += wxFileName::GetPathSeparator();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const wxString candidate = base + prefix + wxString::Format("%lu", NextNameDigits()) + suffix;
        const int fd = ::open(candidate.fn_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) {
            path = candidate;
            return fd;
        }
        // Only a name already taken is worth another draw; a missing folder or a refused
        // permission would fail the same way for all 100 attempts.
        if (errno != EEXIST)
            break;
    }
    path.clear();
    return -1;
}

// The temporary file sits in the target's own folder because rename cannot cross file systems. The
// order is write, flush, close, rename.
bool ReplaceFileExclusively(const wxString& path, const char* bytes, size_t length)
{
    const wxFileName target(path);
    const wxString folder = target.GetPath();
    wxString temporary;
    // 0666 less the umask: the file a plain create would have made.
    const int fd = CreateExclusiveFile(folder, "." + target.GetFullName() + ".", ".part", 0666, temporary);
    if (fd < 0)
        return false;
    // Flushed before the rename, so that after a crash the final name does not point to data that
    // never reached the disk.
    bool written = WriteAll(fd, bytes, length) && ::fsync(fd) == 0;
    // close stands first in the expression so that the descriptor is released even when the write
    // has failed; its own error also counts as a failed write.
    written = ::close(fd) == 0 && written;
    if (!written || ::rename(temporary.fn_str(), path.fn_str()) != 0) {
        ::unlink(temporary.fn_str());
        return false;
    }
    SyncFolder(folder.empty() ? wxString(".") : folder);
    return true;
}

// Recognises the names ReplaceFileExclusively builds, so the prefix and the ".part" suffix must
// stay the same in both. For "a.db", ".a.db.123.part" is accepted and ".a.db.x.part" is not.
int RemoveReplaceTemporaries(const wxString& path)
{
    const wxFileName target(path);
    const wxString prefix = "." + target.GetFullName() + ".";
    return RemoveOwnTemporaries(target.GetPath(), [&](const wxString& name) {
        if (!name.StartsWith(prefix) || !name.EndsWith(".part"))
            return false;
        // The 5 is the length of ".part": ".a.db.123.part" has 14 characters and a prefix of 6,
        // which leaves 3, "123". In ".a.db.part" prefix and suffix share a dot and the count wraps
        // to npos; Mid then gives "part", which the digit test refuses.
        const wxString digits = name.Mid(prefix.length(), name.length() - prefix.length() - 5);
        if (digits.empty())
            return false;
        for (const wxUniChar c : digits)
            if (!IsDigit(c))
                return false;
        return true;
    });
}

// Works in two passes: names are gathered first and removed afterwards, so the folder does not
// change while readdir walks it. A folder that cannot be opened gives 0.
int RemoveOwnTemporaries(const wxString& folder, const std::function<bool(const wxString&)>& isOwn)
{
    const std::string place(folder.empty() ? std::string(".") : std::string(folder.fn_str()));
    DIR* dir = ::opendir(place.c_str());
    if (!dir)
        return 0;
    // Holds the raw bytes of each name, so the removal uses exactly what the folder lists; the
    // converted wxString serves only isOwn.
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir))
        if (isOwn(wxString(entry->d_name, wxConvFile)))
            names.emplace_back(entry->d_name);
    int removed = 0;
    for (const std::string& name : names) {
        struct stat info {};
        // Files only, never through a link: a folder or a link of that name is no file of ours.
        if (::fstatat(::dirfd(dir), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
            ::unlinkat(::dirfd(dir), name.c_str(), 0) == 0)
            ++removed;
    }
    ::closedir(dir);
    return removed;
}

bool ReadKeptFile(const wxString& path, std::string& bytes)
{
    bytes.clear();
    const int fd = ::open(path.fn_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    // An absent file or a link at the last component means there is nothing to keep. Other errors,
    // such as a refused permission, return false so the caller can tell an unreadable file from a
    // missing one.
    if (fd < 0)
        return errno == ENOENT || errno == ELOOP;
    struct stat info {};
    // The open descriptor is examined, not the path, so the file checked is the very one that is
    // read.
    bool read = ::fstat(fd, &info) == 0;
    if (read && S_ISREG(info.st_mode)) {
        char chunk[65536];
        for (;;) {
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                read = false;
            // Ends the loop both at the end of the file (0) and after an error, which has already
            // set read to false.
            if (n <= 0)
                break;
            bytes.append(chunk, static_cast<size_t>(n));
        }
    }
    ::close(fd);
    // Drops what was read before the error, so false never comes with part of a file.
    if (!read)
        bytes.clear();
    return read;
}

// lstat describes a link itself instead of its target. A path that does not exist gives false.
bool IsPlainFile(const wxString& path)
{
    struct stat info {};
    return ::lstat(path.fn_str(), &info) == 0 && S_ISREG(info.st_mode);
}
