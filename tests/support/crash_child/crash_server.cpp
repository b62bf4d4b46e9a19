#include "support/crash_child/crash_server.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iterator>

#include "support/socket_io.h"

namespace {

bool ReadRequest(int fd, std::int32_t& flags, std::vector<std::string>& command)
{
    std::int32_t count = 0;
    if (!ReadAll(fd, &flags, sizeof flags) || !ReadAll(fd, &count, sizeof count) || count < 1 || count > 4096)
        return false;
    command.clear();
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t length = 0;
        if (!ReadAll(fd, &length, sizeof length) || length < 0 || length > (1 << 20))
            return false;
        std::string text(static_cast<size_t>(length), '\0');
        if (!ReadAll(fd, text.data(), text.size()))
            return false;
        command.push_back(std::move(text));
    }
    return true;
}

void WaitForTracer()
{
    // strace takes a few milliseconds to start: wake rarely, and more rarely as it takes longer.
    long pause = 100'000;
    while (syscall(SYS_getpgid, -1) != kCrashTracerAnswer) {
        const timespec wait{0, pause};
        nanosleep(&wait, nullptr);
        pause = std::min(pause * 2, 2'000'000L);
    }
}

} // namespace

bool ServeCrashRuns(std::vector<std::string>& command)
{
    if (command.size() != 2)
        std::exit(2);
    const int requests = std::atoi(command[1].c_str());
    const int replies = requests;
    // Only the forking thread lives on in a copy: a server with another would hand out broken copies.
    if (std::distance(std::filesystem::directory_iterator("/proc/self/task"), {}) != 1) {
        std::fprintf(stderr, "the crash server runs more than one thread\n");
        std::exit(4);
    }
    std::int32_t flags = 0;
    while (ReadRequest(requests, flags, command)) {
        std::fflush(nullptr);
        const pid_t server = getpid();
        const pid_t copy = fork();
        if (copy == 0) {
            // A copy left waiting for a tracer that never comes ends with its server.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != server)
                _exit(127);
            close(requests);
            if (flags & kCrashRunQuiet) {
                const int null = open("/dev/null", O_WRONLY);
                dup2(null, STDOUT_FILENO);
                dup2(null, STDERR_FILENO);
                close(null);
            }
            if (flags & kCrashRunWaitForTracer)
                WaitForTracer();
            return true;
        }
        const std::int32_t pid = copy;
        if (!WriteAll(replies, &pid, sizeof pid))
            break;
        if (copy < 0)
            continue;
        int raw = 0;
        pid_t waited;
        while ((waited = waitpid(copy, &raw, 0)) < 0 && errno == EINTR) {
        }
        // A copy that cannot be waited for is told as a failed run, never as a clean end.
        const std::int32_t status = waited == copy ? raw : W_EXITCODE(127, 0);
        if (!WriteAll(replies, &status, sizeof status))
            break;
    }
    return false;
}
