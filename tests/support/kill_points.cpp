// Kill points: a child program traced with strace, then killed on entering each of its write calls.
#include "support/kill_points.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "support/book_rules.h"

namespace {

// Every call that can change a file or a folder. openat counts only where it creates or truncates.
const char* const kTraceWriteCalls =
    "trace=write,pwrite64,writev,pwritev,pwritev2,fsync,fdatasync,ftruncate,truncate,fallocate,"
    "rename,renameat,renameat2,unlink,unlinkat,rmdir,mkdir,mkdirat,link,linkat,symlink,symlinkat,"
    "chmod,fchmod,fchmodat,copy_file_range,sendfile,openat";

struct Status {
    bool exited = false;
    int code = -1;
    int signal = 0;
};

Status Spawn(const std::vector<std::string>& argv, bool quiet)
{
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        if (quiet) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        execvp(args[0], args.data());
        _exit(127);
    }
    Status status;
    if (child < 0)
        return status;
    int raw = 0;
    while (waitpid(child, &raw, 0) < 0) {
    }
    if (WIFEXITED(raw)) {
        status.exited = true;
        status.code = WEXITSTATUS(raw);
    } else if (WIFSIGNALED(raw)) {
        status.signal = WTERMSIG(raw);
    }
    return status;
}

std::vector<std::string> Joined(std::vector<std::string> head, const std::vector<std::string>& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

std::string CallName(const std::string& line)
{
    const size_t open = line.find('(');
    if (open == std::string::npos || open == 0)
        return {};
    for (size_t i = 0; i < open; ++i)
        if (!(std::isalnum(static_cast<unsigned char>(line[i])) || line[i] == '_'))
            return {};
    return line.substr(0, open);
}

bool IsDataWrite(const std::string& call)
{
    return call == "write" || call == "pwrite64" || call == "writev" || call == "pwritev" || call == "pwritev2";
}

// The first argument as traced: the file descriptor with its path, or the path.
std::string Target(const std::string& line)
{
    const size_t open = line.find('(');
    const size_t end = line.find_first_of(",)", open);
    return line.substr(open + 1, end - open - 1);
}

bool ChangesAFile(const std::string& call, const std::string& line)
{
    if (call == "openat")
        return line.find("O_CREAT") != std::string::npos || line.find("O_TRUNC") != std::string::npos;
    return true;
}

} // namespace

std::string WritePoint::Describe() const
{
    return call + " #" + std::to_string(ordinal) + ": " + line.substr(0, 160);
}

std::vector<std::string> CrashChildCommand(const std::string& operation, const std::vector<std::string>& args)
{
    // The crash child is built beside the test programs.
    const std::string child = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "ravelund_crash_child");
    return Joined({child, operation}, args);
}

std::vector<WritePoint> TraceWritePoints(const std::vector<std::string>& command, const std::string& folder)
{
    char traceName[] = "/tmp/ravelund-trace-XXXXXX";
    const int fd = mkstemp(traceName);
    if (fd < 0)
        return {};
    close(fd);
    const Status status = Spawn(
        Joined({"strace", "-qq", "-y", "-s", "0", "-o", traceName, "-e", kTraceWriteCalls, "--"}, command), false);
    std::vector<WritePoint> points;
    std::map<std::string, int> seen;
    std::string lastTarget;
    std::ifstream trace(traceName);
    for (std::string line; std::getline(trace, line);) {
        const std::string call = CallName(line);
        if (call.empty())
            continue;
        const int ordinal = ++seen[call];
        if (line.find(folder) == std::string::npos || !ChangesAFile(call, line)) {
            lastTarget.clear();
            continue;
        }
        // A burst of writes to one file with nothing between is one state change: killed at its start.
        const std::string target = IsDataWrite(call) ? Target(line) : std::string();
        if (!target.empty() && target == lastTarget)
            continue;
        lastTarget = target;
        points.push_back({call, ordinal, line});
    }
    unlink(traceName);
    if (!status.exited || status.code != 0)
        ADD_FAILURE() << "the traced run did not finish cleanly (exit " << status.code << ", signal " << status.signal
                      << ")";
    return points;
}

KillOutcome RunKilledAt(const std::vector<std::string>& command, const WritePoint& point)
{
    const std::string inject = point.call + ":signal=SIGKILL:when=" + std::to_string(point.ordinal);
    const Status status = Spawn(
        Joined({"strace", "-qq", "-o", "/dev/null", "-e", "trace=" + point.call, "-e", "inject=" + inject, "--"}, command),
        true);
    // strace ends the way its child ended: by the same signal, or with its exit code.
    if (status.signal == SIGKILL || (status.exited && status.code == 128 + SIGKILL))
        return KillOutcome::Killed;
    return status.exited && status.code == 0 ? KillOutcome::Finished : KillOutcome::Failed;
}

int RunToEnd(const std::vector<std::string>& command)
{
    const Status status = Spawn(command, false);
    return status.exited ? status.code : -1;
}

void CopyTree(const std::string& from, const std::string& to)
{
    namespace fs = std::filesystem;
    fs::remove_all(to);
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
}

KillFolder::KillFolder()
{
    std::string pattern = std::filesystem::is_directory("/dev/shm") ? "/dev/shm/ravelund-kill-XXXXXX"
                                                                     : "/tmp/ravelund-kill-XXXXXX";
    if (char* made = mkdtemp(pattern.data()))
        path_ = std::string(made) + "/";
}

KillFolder::~KillFolder()
{
    if (!path_.empty())
        std::filesystem::remove_all(path_);
}

int ForEachWritePoint(const std::vector<std::string>& command, const std::string& folder,
                      const std::function<void()>& restore,
                      const std::function<void(const WritePoint&, KillOutcome)>& check)
{
    restore();
    const std::vector<WritePoint> points = TraceWritePoints(command, folder);
    EXPECT_FALSE(points.empty()) << "the trace found no write below " << folder;
    for (const WritePoint& point : points) {
        restore();
        const KillOutcome outcome = RunKilledAt(command, point);
        EXPECT_NE(outcome, KillOutcome::Failed) << point.Describe();
        check(point, outcome);
        // What the start left after the kill keeps the books' rules, whatever the test compared.
        for (const wxString& fault : BookRuleFaults(wxString::FromUTF8(folder)))
            ADD_FAILURE() << point.Describe() << ": books' rule broken: " << fault.utf8_string();
    }
    return static_cast<int>(points.size());
}
