// Kills a write at each of its write points: the write runs in a child program, first traced to
// find every system call that changes a file (write, fsync, rename, unlink…), then once per such
// call, killed with SIGKILL as it enters it (a burst of writes to one file counts once, at its
// start). The test then starts again on the files left. Work in a folder on /dev/shm where one
// exists: the kills do not test the disk, and syncs there cost nothing.
// A crash child's command runs in a fresh fork of one crash child kept by the test program, traced
// from before its operation starts; its ordinals count from there (support/crash_child/crash_server.h).
#pragma once

#include <functional>
#include <string>
#include <vector>

struct WritePoint {
    std::string call;   // the system call's name, as strace names it
    int ordinal = 0;    // 1-based among the traced run's calls of that name
    std::string line;   // the traced line, for failure messages

    std::string Describe() const;
};

// The crash child's command line for one of its named operations (tests/**/*_crash_ops.cpp).
std::vector<std::string> CrashChildCommand(const std::string& operation, const std::vector<std::string>& args = {});

// Runs the command to its end under a trace; the write points on files below `folder`, in order.
std::vector<WritePoint> TraceWritePoints(const std::vector<std::string>& command, const std::string& folder);

enum class KillOutcome { Killed, Finished, Failed };

// Runs the command, killed as it enters the point's call (Finished if it never got there).
KillOutcome RunKilledAt(const std::vector<std::string>& command, const WritePoint& point);

// Runs the command with no kill; its exit status, or -1 when it did not exit normally.
int RunToEnd(const std::vector<std::string>& command);

// Replaces `to` with a copy of the tree `from` (files, folders, modes).
void CopyTree(const std::string& from, const std::string& to);

// A fresh folder for kill runs (on /dev/shm where it exists), removed with its contents at the end.
class KillFolder {
public:
    KillFolder();
    ~KillFolder();
    KillFolder(const KillFolder&) = delete;
    KillFolder& operator=(const KillFolder&) = delete;
    // With a trailing separator.
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// For each write point of `command` on files below `folder`: `restore` lays the starting state,
// the command is killed at the point, then `check` inspects what is left (and starts again).
// Returns the number of points visited; a trace that found none fails the calling test.
int ForEachWritePoint(const std::vector<std::string>& command, const std::string& folder,
                      const std::function<void()>& restore,
                      const std::function<void(const WritePoint&, KillOutcome)>& check);
