// Kill points: a child program traced with strace, then killed on entering each of its write calls.
#include "support/kill_points.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "support/book_rules.h"
#include "support/crash_child/crash_server.h"
#include "support/socket_io.h"

namespace {

// Every call that can change a file or a folder. openat counts only where it creates or truncates.
const char* const kWriteCallNames =
    "write,pwrite64,writev,pwritev,pwritev2,fsync,fdatasync,ftruncate,truncate,fallocate,"
    "rename,renameat,renameat2,unlink,unlinkat,rmdir,mkdir,mkdirat,link,linkat,symlink,symlinkat,"
    "chmod,fchmod,fchmodat,copy_file_range,sendfile,openat";

struct Status {
    bool exited = false;
    int code = -1;
    int signal = 0;
};

Status Decoded(int raw)
{
    Status status;
    if (WIFEXITED(raw)) {
        status.exited = true;
        status.code = WEXITSTATUS(raw);
    } else if (WIFSIGNALED(raw)) {
        status.signal = WTERMSIG(raw);
    }
    return status;
}

Status Spawn(const std::vector<std::string>& argv, bool quiet)
{
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // Spawned, not forked: a copy of this test program's page tables for each run costs more than the run.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (quiet) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    }
    pid_t child = -1;
    const int failed = posix_spawnp(&child, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    Status status;
    if (failed != 0)
        return status;
    int raw = 0;
    while (waitpid(child, &raw, 0) < 0) {
        // Only an interrupted wait is waited again: a child that cannot be waited for is a failure.
        if (errno != EINTR)
            return status;
    }
    return Decoded(raw);
}

std::vector<std::string> Joined(std::vector<std::string> head, const std::vector<std::string>& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

std::string CrashChildPath()
{
    // The crash child is built beside the test programs.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "ravelund_crash_child";
}

// The crash child serving this test program's runs: it loads its libraries once, then each run is a
// fresh fork of it, traced from a point where nothing has run yet (see crash_server.h).
class CrashServer {
public:
    ~CrashServer()
    {
        if (socket_ < 0)
            return;
        close(socket_); // the server ends on reading the end of its requests
        waitpid(pid_, nullptr, 0);
    }

    // The forked copy's pid, or -1.
    pid_t Start(std::int32_t flags, const std::vector<std::string>& command)
    {
        if (socket_ < 0 && !Launch())
            return -1;
        std::string request;
        const auto put = [&](std::int32_t n) { request.append(reinterpret_cast<const char*>(&n), sizeof n); };
        put(flags);
        put(static_cast<std::int32_t>(command.size()));
        for (const std::string& text : command) {
            put(static_cast<std::int32_t>(text.size()));
            request += text;
        }
        std::int32_t pid = -1;
        if (!WriteAll(socket_, request.data(), request.size()) || !ReadAll(socket_, &pid, sizeof pid) || pid <= 0) {
            Drop();
            return -1;
        }
        return pid;
    }

    // The forked copy's end, as its wait status.
    Status Finish()
    {
        std::int32_t raw = 0;
        if (!ReadAll(socket_, &raw, sizeof raw)) {
            Drop();
            return {};
        }
        return Decoded(raw);
    }

private:
    bool Launch()
    {
        int ends[2];
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
            return false;
        const std::string child = CrashChildPath();
        const pid_t server = fork();
        if (server == 0) {
            // It ends with this program, whatever way this ends.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            // Its end as fd 3, without close-on-exec; nothing else of this program's stays open in it.
            if (dup2(ends[1], 3) < 0)
                _exit(127);
            close_range(4, ~0U, 0);
            const char* argv[] = {child.c_str(), kCrashServerFlag, "3", nullptr};
            execv(argv[0], const_cast<char* const*>(argv));
            _exit(127);
        }
        close(ends[1]);
        if (server < 0) {
            close(ends[0]);
            return false;
        }
        socket_ = ends[0];
        pid_ = server;
        return true;
    }

    // A server that stopped answering is ended; the next run starts another.
    void Drop()
    {
        close(socket_);
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        socket_ = -1;
        pid_ = -1;
    }

    int socket_ = -1;
    pid_t pid_ = -1;
};

CrashServer& Server()
{
    static CrashServer server;
    return server;
}

// The crash child's operation and arguments, when `command` runs the crash child.
bool IsCrashChild(const std::vector<std::string>& command)
{
    return command.size() >= 2 && command[0] == CrashChildPath();
}

// Runs the crash child's operation in a fresh copy, under strace attached with `options` (none: not
// traced). Its status; strace's failure is a failed run.
Status RunServed(const std::vector<std::string>& command, std::vector<std::string> options, bool quiet)
{
    const bool traced = !options.empty();
    const std::vector<std::string> operation(command.begin() + 1, command.end());
    const pid_t copy = Server().Start((traced ? kCrashRunWaitForTracer : 0) | (quiet ? kCrashRunQuiet : 0), operation);
    if (copy <= 0)
        return {};
    if (traced) {
        // The copy waits for the tracer's answer to its gate call before it does anything else.
        const std::string gate = kCrashGateCall;
        options.insert(options.end(), {"-e", "inject=" + gate + ":retval=" + std::to_string(kCrashTracerAnswer) + ":when=1",
                                       "-p", std::to_string(copy)});
        const Status tracer = Spawn(Joined({"strace", "-qq"}, options), quiet);
        if (!tracer.exited || tracer.code != 0) {
            kill(copy, SIGKILL); // still waiting at its gate, untraced
            Server().Finish();
            return {};
        }
    }
    return Server().Finish();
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
    return Joined({CrashChildPath(), operation}, args);
}

std::vector<WritePoint> TraceWritePoints(const std::vector<std::string>& command, const std::string& folder)
{
    char traceName[] = "/tmp/ravelund-trace-XXXXXX";
    const int fd = mkstemp(traceName);
    if (fd < 0)
        return {};
    close(fd);
    const std::vector<std::string> options = {"-y", "-s", "0", "-o", traceName};
    const std::string calls = std::string("trace=") + kWriteCallNames;
    const Status status =
        IsCrashChild(command)
            ? RunServed(command, Joined(options, {"-e", calls + "," + kCrashGateCall}), false)
            : Spawn(Joined(Joined({"strace", "-qq"}, options), Joined({"-e", calls, "--"}, command)), false);
    std::vector<WritePoint> points;
    std::map<std::string, int> seen;
    std::string lastTarget;
    std::ifstream trace(traceName);
    for (std::string line; std::getline(trace, line);) {
        const std::string call = CallName(line);
        if (call.empty() || (call == kCrashGateCall && IsCrashChild(command)))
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
    const std::vector<std::string> options = {"-o", "/dev/null", "-e", "inject=" + inject};
    const Status status =
        IsCrashChild(command)
            ? RunServed(command, Joined(options, {"-e", "trace=" + point.call + "," + kCrashGateCall}), true)
            : Spawn(Joined(Joined({"strace", "-qq"}, options), Joined({"-e", "trace=" + point.call, "--"}, command)), true);
    // strace ends the way its child ended: by the same signal, or with its exit code.
    if (status.signal == SIGKILL || (status.exited && status.code == 128 + SIGKILL))
        return KillOutcome::Killed;
    return status.exited && status.code == 0 ? KillOutcome::Finished : KillOutcome::Failed;
}

int RunToEnd(const std::vector<std::string>& command)
{
    const Status status = IsCrashChild(command) ? RunServed(command, {}, false) : Spawn(command, false);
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
