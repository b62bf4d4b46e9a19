// Bases as files: made whole or not at all, private, checked before use, one program per folder.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <wx/string.h>

class wxSQLite3Database;
class wxSQLite3Exception;

// How long a statement waits on a base another program holds before it gives up.
constexpr int kBaseBusyTimeoutMs = 2000;

// A base file counts only when it holds something: an empty file left by a crash is no base.
bool BaseFileExists(const wxString& path);

// The file of a connection's main base, as SQLite names it (empty for a base in memory).
wxString MainFileOf(wxSQLite3Database& base);

// What names a file whatever its path: the same while that file stays in place, another once
// the path leads to a new file (a restored or moved base). Never the same when unknown.
struct FileIdentity {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    bool known = false;
    bool SameAs(const FileIdentity& other) const
    {
        return known && other.known && device == other.device && inode == other.inode;
    }
};
FileIdentity IdentityOf(const wxString& path);

// Makes the base at path: build fills a new base at a temporary file in the same folder, which is closed, made 0600 and renamed onto path; false, with the cause in error and path untouched, when any step fails.
bool CreateBaseFile(const wxString& path, const std::function<void(wxSQLite3Database&)>& build, wxString& error);

// Test seam: called at each write of CreateBaseFile with the step's name ("opened", "built",
// "closed", "private", "renamed"); a test may throw from it or end the process there.
using BaseFileStepHook = std::function<void(const char* step)>;
BaseFileStepHook SetBaseFileStepHook(BaseFileStepHook hook);

enum class BaseProblem {
    None,
    Missing,  // no file, or an empty one
    Locked,   // another program holds it
    ReadOnly, // the file or its folder cannot be written
    Damaged,  // not a database, or its pages are broken
    NotOurs,  // a sound database without the program's tables
    Other,
};

struct BaseCheck {
    BaseProblem problem = BaseProblem::None;
    wxString message; // for the user: names the file and the cause; empty when sound
};

// What an error of the database says about the file.
BaseProblem ProblemOf(const wxSQLite3Exception& error);

// The user's text for a problem with the base at path; cause is the database's own words, if any.
wxString BaseProblemMessage(const wxString& path, BaseProblem problem, const wxString& cause = wxString());
// The same for a failure of the database: its problem, then the description every command shows.
wxString BaseProblemMessage(const wxString& path, const wxSQLite3Exception& error);

// Opens the existing base at path read-write (never creating it) with the short busy timeout and
// reads its table list: a sound base that has table requiredTable gives None.
BaseCheck CheckBaseFile(const wxString& path, const wxString& requiredTable);

// A copy of a base is trusted only when it is a sound database: it opens read-only and
// "PRAGMA quick_check" answers "ok".
bool BaseIsSound(const wxString& path);

// Why bases cannot be kept in folder (it is a file, cannot be made, or cannot be written);
// empty when the folder exists, or was made 0700, and is writable.
wxString DataFolderProblem(const wxString& folder);

// One copy of the program per data folder: the lock is held while the object lives. The lock
// file lies in lockFolder (the program-data folder), named after the data folder's real path.
class FolderLock {
public:
    FolderLock(const wxString& dataFolder, const wxString& lockFolder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // False when another running copy holds the folder, or when the lock file cannot be made.
    bool Acquired() const { return acquired_; }
    // Not acquired because another running copy holds the folder.
    bool HeldByAnother() const { return heldByAnother_; }
    // Why the lock file could not be opened (an errno value), 0 otherwise.
    int OpenError() const { return openError_; }
    // True when this lock is the one of dataFolder (whatever link or spelling names it).
    bool Locks(const wxString& dataFolder) const;

private:
    int fd_ = -1;
    bool acquired_ = false;
    bool heldByAnother_ = false;
    int openError_ = 0;
    std::string real_;
};

// What a lock that was not acquired means for a person: another copy runs on the folder, or the
// program-data folder where the lock is kept cannot be written.
wxString FolderLockMessage(const FolderLock& lock, const wxString& dataFolder, const wxString& lockFolder);

// The user's text when another copy holds the data folder.
wxString FolderInUseMessage(const wxString& dataFolder);
