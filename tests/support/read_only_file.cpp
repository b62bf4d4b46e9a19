// Read-only files for the tests, with the immutable flag when permission bits are not enough.
#include "support/read_only_file.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool SetImmutable(const wxString& path, bool on)
{
    // O_NONBLOCK keeps the open from waiting on a pipe with no writer.
    const int fd = open(path.fn_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        // Changes one bit of the flags just read, so the file's others are kept.
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    close(fd);
    return done;
}

} // namespace

ReadOnlyFile::ReadOnlyFile(const wxString& path) : path_(path)
{
    struct stat info {};
    // On failure mode_ stays 0, and the destructor then changes nothing.
    if (stat(path.fn_str(), &info) != 0)
        return;
    mode_ = info.st_mode & 07777;
    // Clears the three write bits: 0644 becomes 0444.
    chmod(path.fn_str(), mode_ & ~0222u);
    if (geteuid() == 0)
        immutable_ = SetImmutable(path, true);
}

ReadOnlyFile::~ReadOnlyFile()
{
    // The flag goes first, since an immutable file refuses a change of mode.
    if (immutable_)
        SetImmutable(path_, false);
    if (mode_ != 0)
        chmod(path_.fn_str(), mode_);
}

bool ReadOnlyFile::Effective() const
{
    return access(path_.fn_str(), W_OK) != 0;
}
