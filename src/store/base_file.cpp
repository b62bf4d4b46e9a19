// Bases as files: atomic creation, checks that name the cause, and the one-copy-per-folder lock.
#include "store/base_file.h"
#include "store/base_error.h"

#include <cstdio>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/wxsqlite3.h>

#include <sqlite3.h>

namespace {

// Holds the one hook of the process. It is returned by reference so that SetBaseFileStepHook can
// replace it in place.
BaseFileStepHook& StepHook()
{
    static BaseFileStepHook hook;
    return hook;
}

// Does nothing while no hook is set. The hook runs inside CreateBaseFile's try block, so a
// std::exception it throws before the rename takes the same clean-up path as a real failure.
void Step(const char* name)
{
    if (const BaseFileStepHook& hook = StepHook())
        hook(name);
}

// The temporary file and the journals SQLite may have left beside it.
void RemovePartFiles(const wxString& part)
{
    // The empty suffix stands for the part file itself. A journal left behind could be taken by
    // SQLite for that of the next part file, which has the same name.
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        const wxString file = part + suffix;
        if (wxFileName::Exists(file))
            wxRemoveFile(file);
    }
}

void CloseQuietly(wxSQLite3Database& base)
{
    try {
        if (base.IsOpen())
            base.Close();
    } catch (const wxSQLite3Exception&) {
        // Used on failure paths: the first failure is the one reported.
    }
}

// A bare file name has no folder part; "." then stands for the current folder, so that the
// writability test has something to look at.
wxString FolderOf(const wxString& path)
{
    const wxString folder = wxFileName(path).GetPath();
    return folder.empty() ? wxString(".") : folder;
}

// Gives one spelling for a folder however it was reached, which FolderLock needs for its name and
// its comparison. realpath works only on an existing path; otherwise the cleaned absolute path is
// returned, with links left unresolved.
wxString RealFolder(const wxString& folder)
{
    wxFileName name = wxFileName::DirName(folder);
    name.MakeAbsolute();
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_TILDE);
    const std::string path = name.GetPath().utf8_string();
    if (char* real = realpath(path.c_str(), nullptr)) {
        wxString resolved = wxString::FromUTF8(real);
        // With a null buffer realpath allocates the result itself, and the caller must free it.
        std::free(real);
        return resolved;
    }
    return name.GetPath();
}

} // namespace

bool BaseFileExists(const wxString& path)
{
    // An empty file counts as absent: CreateBaseFile may replace it, and CheckBaseFile reports it
    // as Missing.
    return wxFileName::FileExists(path) && wxFileName::GetSize(path) > 0;
}

BaseFileStepHook SetBaseFileStepHook(BaseFileStepHook hook)
{
    // Hands back the hook that was set before, so that a caller can restore it afterwards.
    return std::exchange(StepHook(), std::move(hook));
}

// The base is built under a temporary name and takes its final name only once complete, so a
// failure while building leaves nothing half-made at path. On false, error holds the text to show.
bool CreateBaseFile(const wxString& path, const std::function<void(wxSQLite3Database&)>& build, wxString& error)
{
    error.clear();
    if (BaseFileExists(path)) {
        error = _("The file exists already.");
        return false;
    }
    // The part file lies in the same folder as the target, because rename() cannot move a file
    // across file systems. Leftovers go first, or build would run on a base already partly filled.
    const wxString part = path + ".part";
    RemovePartFiles(part);
    wxSQLite3Database base;
    try {
        base.Open(part, wxEmptyString, WXSQLITE_OPEN_READWRITE | WXSQLITE_OPEN_CREATE);
        Step("opened");
        build(base);
        Step("built");
        // The base is closed before the rename, so that SQLite has finished with the file and its
        // journals, which are tied to the part name.
        base.Close();
        Step("closed");
        // The mode is narrowed to the owner before the rename, so the file never stands under its
        // final name with wider rights.
        if (chmod(part.fn_str(), S_IRUSR | S_IWUSR) != 0)
            throw std::runtime_error("chmod failed");
        Step("private");
        // rename() replaces an empty file left by a crash in one step.
        if (std::rename(part.fn_str(), path.fn_str()) != 0)
            throw std::runtime_error("rename failed");
        Step("renamed");
        return true;
    } catch (const wxSQLite3Exception& e) {
        error = DescribeBaseError(e);
    } catch (const std::exception& e) {
        error = wxString::FromUTF8(e.what());
    }
    // Close first, then delete: an open connection could still be using the part file and its
    // journals.
    CloseQuietly(base);
    RemovePartFiles(part);
    return false;
}

// Groups the codes as DescribeBaseError does, but a full disk, a read or write failure and a
// broken constraint have no problem of their own and fall under Other.
BaseProblem ProblemOf(const wxSQLite3Exception& error)
{
    switch (error.GetErrorCode()) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return BaseProblem::Locked;
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return BaseProblem::ReadOnly;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return BaseProblem::Damaged;
    case SQLITE_CANTOPEN:
        return BaseProblem::Missing;
    default:
        return BaseProblem::Other;
    }
}

wxString BaseProblemMessage(const wxString& path, BaseProblem problem, const wxString& cause)
{
    wxString text;
    switch (problem) {
    // An empty text for None lets CheckBaseFile call this without testing for success first.
    case BaseProblem::None:
        return wxString();
    case BaseProblem::Missing:
        text = _("The base %s cannot be found or opened.");
        break;
    case BaseProblem::Locked:
        text = _("The base %s is in use by another program. Close that program, then start again.");
        break;
    case BaseProblem::ReadOnly:
        text = _("The base %s cannot be written: the file or its folder is read-only.");
        break;
    case BaseProblem::Damaged:
        text = _("The base %s is damaged or is not a database. Restore it from a backup.");
        break;
    case BaseProblem::NotOurs:
        text = _("The file %s is a database, but not a Ravelund base.");
        break;
    case BaseProblem::Other:
        text = _("The base %s cannot be opened.");
        break;
    }
    // The cause is appended after the formatting, so a percent sign in the database's words is not
    // taken for a format specifier.
    text = wxString::Format(text, path);
    if (!cause.empty())
        text += "\n\n" + cause;
    return text;
}

wxString BaseProblemMessage(const wxString& path, const wxSQLite3Exception& error)
{
    // The description is asked for without the file, since the sentence before it already names
    // the path.
    return BaseProblemMessage(path, ProblemOf(error), DescribeBaseError(error));
}

// Goes from the cheapest test to the dearest: presence, then rights, then a real opening. The
// folder must be writable as well as the file, because SQLite creates its journal beside the base.
BaseCheck CheckBaseFile(const wxString& path, const wxString& requiredTable)
{
    BaseCheck check;
    if (!BaseFileExists(path)) {
        check.problem = BaseProblem::Missing;
    } else if (!wxFileName::IsFileWritable(path) || !wxFileName::IsDirWritable(FolderOf(path))) {
        // SQLite would open it read-only without a word and fail at the first write.
        check.problem = BaseProblem::ReadOnly;
    } else {
        wxSQLite3Database base;
        try {
            base.Open(path, wxEmptyString, WXSQLITE_OPEN_READWRITE);
            base.SetBusyTimeout(kBaseBusyTimeoutMs);
            // This is the first read of the file. SQLite can open a file that is not a database
            // without complaint and reports it only here, as an exception that ProblemOf turns
            // into Damaged.
            if (!base.TableExists(requiredTable))
                check.problem = BaseProblem::NotOurs;
            base.Close();
        } catch (const wxSQLite3Exception& e) {
            check.problem = ProblemOf(e);
            check.message = BaseProblemMessage(path, e);
            CloseQuietly(base);
            // Returns at once because the common ending would overwrite this message with one that
            // lacks the cause.
            return check;
        }
    }
    check.message = BaseProblemMessage(path, check.problem);
    return check;
}

// False covers every case in which soundness was not confirmed: a missing or empty file, a base
// still locked after the timeout, or damage. Opening read-only keeps the check from altering the
// base.
bool BaseIsSound(const wxString& path)
{
    if (!BaseFileExists(path))
        return false;
    wxSQLite3Database base;
    try {
        base.Open(path, wxEmptyString, WXSQLITE_OPEN_READONLY);
        base.SetBusyTimeout(kBaseBusyTimeoutMs);
        wxSQLite3ResultSet row = base.ExecuteQuery("PRAGMA quick_check");
        // quick_check answers with the single row "ok" when it finds nothing, and otherwise with a
        // row per problem, so the text and the absence of a second row are both required.
        const bool ok = row.NextRow() && row.GetString(0) == "ok" && !row.NextRow();
        // The result set must be finalized before Close, since SQLite does not fully close a
        // connection with a live statement.
        row.Finalize();
        base.Close();
        return ok;
    } catch (const wxSQLite3Exception&) {
        CloseQuietly(base);
        return false;
    }
}

// An empty result means the folder can be used. This is more than a test: a missing folder is
// created, with its missing parents, for the owner only.
wxString DataFolderProblem(const wxString& folder)
{
    if (folder.empty())
        return _("No data folder was given.");
    // The settings file keeps the folder on one line: a line break, a tab or any other control
    // character in it would be read back as another folder.
    for (const wxUniChar c : folder)
        if (c < 0x20 || c == 0x7f)
            return _("The folder's name holds a line break, a tab or another control character, which the "
                     "settings file cannot keep. Choose or rename a folder without one.");
    // The DirExists part lets a link that leads to a folder through.
    if (wxFileName::Exists(folder, wxFILE_EXISTS_REGULAR | wxFILE_EXISTS_SYMLINK) && !wxFileName::DirExists(folder))
        return wxString::Format(_("The data folder %s is a file, not a folder."), folder);
    if (!wxFileName::DirExists(folder) && !wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL))
        return wxString::Format(_("The data folder %s cannot be created."), folder);
    if (!wxFileName::IsDirWritable(folder))
        return wxString::Format(_("The data folder %s cannot be written: it is read-only."), folder);
    return wxString();
}

FolderLock::FolderLock(const wxString& dataFolder, const wxString& lockFolder)
{
    // The real path names the folder, whatever link or spelling led to it.
    const std::string real = RealFolder(dataFolder).utf8_string();
    real_ = real;
    const unsigned long long key = std::hash<std::string>{}(real);
    // The key is padded to sixteen hexadecimal digits, so a key of 42 gives a name ending in
    // "000000000000002a.lock". The name has a fixed length and no separators, however long the
    // folder's path is.
    const wxString name = wxString::Format("ravelund-%016llx.lock", key);
    // The lock is the hold on the open file, which the system lets go of when the process ends,
    // however it ends: a file left by a copy that was killed (empty, or naming a process that is
    // gone) is simply taken over. The process number written in it is only for a person to read.
    const wxString path = wxFileName(lockFolder, name).GetFullPath();
    // O_NOFOLLOW refuses a link in place of the lock file, O_NONBLOCK keeps the open from waiting
    // on a pipe, and O_CLOEXEC keeps a program started from here from inheriting the descriptor
    // and so holding the lock after this process ends.
    fd_ = ::open(path.fn_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        openError_ = errno;
        return;
    }
    struct stat info {};
    // The check is made on the open descriptor, not on the path, so it concerns the very file that
    // is about to be locked.
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        openError_ = EINVAL;
        ::close(fd_);
        fd_ = -1;
        return;
    }
    // LOCK_NB makes the call return at once when another copy holds the lock. errno is read before
    // close, which may change it. A held lock leaves openError_ at 0, and FolderLockMessage relies
    // on that.
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        heldByAnother_ = errno == EWOULDBLOCK;
        openError_ = heldByAnother_ ? 0 : errno;
        ::close(fd_);
        fd_ = -1;
        return;
    }
    acquired_ = true;
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Written only once the lock is held, so another copy's number is not overwritten. Without the
    // truncation, "99" written over "12345" would leave "45" on a second line. A failure here is
    // ignored, since the lock does not depend on the content.
    if (::ftruncate(fd_, 0) == 0)
        (void)!::pwrite(fd_, pid.data(), pid.size(), 0);
}

FolderLock::~FolderLock()
{
    // The file stays: removing it could part a later copy's lock from the name.
    if (fd_ >= 0)
        ::close(fd_);
}

// Resolves the folder again, so another spelling or a link to the locked folder also matches.
// False whenever the lock was not acquired.
bool FolderLock::Locks(const wxString& dataFolder) const
{
    return acquired_ && RealFolder(dataFolder).utf8_string() == real_;
}

wxString FolderLockMessage(const FolderLock& lock, const wxString& dataFolder, const wxString& lockFolder)
{
    // Separates a folder in use from a lock file that could not be opened or locked; only the
    // second has a system error to quote.
    if (lock.HeldByAnother() || lock.OpenError() == 0)
        return FolderInUseMessage(dataFolder);
    return wxString::Format(_("The folder %s cannot be written (%s): the program keeps there the lock that lets only "
                              "one copy use the data folder %s at a time.\n\nMake that folder writable, then start "
                              "the program again: this copy stops."),
                            lockFolder, wxString(std::strerror(lock.OpenError())), dataFolder);
}

wxString FolderInUseMessage(const wxString& dataFolder)
{
    return wxString::Format(_("Ravelund is already running on the folder %s.\n\nOnly one copy of the program can "
                              "use a folder at a time: this copy stops."),
                            dataFolder);
}

FileIdentity IdentityOf(const wxString& path)
{
    struct stat info {};
    FileIdentity identity;
    // stat follows links, so a link and its target get the same identity. On failure known stays
    // false, and the caller must test it before comparing, as two unknown identities would look
    // equal.
    if (::stat(path.fn_str(), &info) != 0 || info.st_ino == 0)
        return identity;
    identity.device = static_cast<unsigned long long>(info.st_dev);
    identity.inode = static_cast<unsigned long long>(info.st_ino);
    identity.known = true;
    return identity;
}

wxString MainFileOf(wxSQLite3Database& base)
{
    // Each row holds a sequence number, the schema name and the file. The name is tested because
    // attached bases are listed too; a base held in memory has an empty file name.
    wxSQLite3ResultSet rows = base.ExecuteQuery("PRAGMA database_list");
    while (rows.NextRow())
        if (rows.GetAsString(1) == "main")
            return rows.GetAsString(2);
    return wxString();
}
