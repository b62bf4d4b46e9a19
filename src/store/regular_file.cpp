// Opening files named from outside without waiting on them.
#include "store/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

// Opens a path for reading without waiting, then checks the descriptor instead of the name, so the
// file checked is the file read even if the name is replaced meanwhile. ReadRegularFile builds on
// OpenRegularFile and closes the descriptor itself; any other caller that gets one must close it.
int OpenRegularFile(const wxString& path, bool followLinks, RegularFileRead* why)
{
    RegularFileRead ignored;
    RegularFileRead& reason = why ? *why : ignored;
    const wxScopedCharBuffer name = path.fn_str();
    if (path.empty() || !name.data() || !*name.data()) {
        reason = RegularFileRead::Missing;
        return -1;
    }
    // O_NONBLOCK: the open of a FIFO without a writer returns at once instead of waiting for one.
    const int fd = ::open(name.data(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW));
    if (fd < 0) {
        // With O_NOFOLLOW, a link as the last part of the path fails here with ELOOP.
        reason = errno == ENOENT || errno == ENOTDIR ? RegularFileRead::Missing
                 : errno == ELOOP || errno == EISDIR  ? RegularFileRead::NotRegular
                                                      : RegularFileRead::Failed;
        return -1;
    }
    struct stat info {};
    // A folder can be opened read-only, so it is refused here, not by the open.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        reason = RegularFileRead::NotRegular;
        return -1;
    }
    // Only O_NONBLOCK is cleared; the other status flags stay as they were.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        reason = RegularFileRead::Failed;
        return -1;
    }
    reason = RegularFileRead::Read;
    return fd;
}

RegularFileRead ReadRegularFile(const wxString& path, std::string& bytes, size_t limit, bool followLinks)
{
    bytes.clear();
    RegularFileRead outcome = RegularFileRead::Read;
    const int fd = OpenRegularFile(path, followLinks, &outcome);
    if (fd < 0)
        return outcome;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        ::close(fd);
        return RegularFileRead::Failed;
    }
    // Refused before reserve, so a huge file costs no memory; a size equal to the limit passes.
    if (static_cast<unsigned long long>(info.st_size) > limit) {
        ::close(fd);
        return RegularFileRead::TooLarge;
    }
    bytes.reserve(static_cast<size_t>(info.st_size));
    // Read to the end, whatever the size said: a file that grows meanwhile is still bounded.
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            outcome = RegularFileRead::Failed;
            break;
        }
        if (n == 0)
            break;
        // Tested before the append, so bytes never exceeds the limit: with a limit of 100000, a
        // first chunk of 65536 fits, but a second would make 131072 and ends as TooLarge.
        if (bytes.size() + static_cast<size_t>(n) > limit) {
            outcome = RegularFileRead::TooLarge;
            break;
        }
        bytes.append(chunk, static_cast<size_t>(n));
    }
    ::close(fd);
    // A partial read is dropped: bytes holds content only when the outcome is Read.
    if (outcome != RegularFileRead::Read)
        bytes.clear();
    return outcome;
}
