// The crash child: runs one named write operation and exits, so that a test can kill it anywhere.
// Run as `--serve`, it loads its libraries once and forks a fresh copy for each run a test asks for.
#include "support/crash_ops.h"
#include "support/crash_child/crash_server.h"

#include "store/sqlite_setup.h"

#include <wx/init.h>

#include <unistd.h>

#include <cstdio>
#include <map>

namespace {

std::map<std::string, CrashOperation>& Operations()
{
    static std::map<std::string, CrashOperation> operations;
    return operations;
}

} // namespace

CrashOperationEntry::CrashOperationEntry(const char* name, CrashOperation run) { Operations()[name] = run; }

CrashOperation FindCrashOperation(const std::string& name)
{
    const auto found = Operations().find(name);
    return found == Operations().end() ? nullptr : found->second;
}

namespace {

int RunOperation(const std::vector<std::string>& command)
{
    const CrashOperation run = FindCrashOperation(command[0]);
    if (!run) {
        std::fprintf(stderr, "no operation named %s\n", command[0].c_str());
        return 2;
    }
    // The program's SQLite mode: a write killed here is one the program makes.
    UseEachConnectionFromOneThread();
    wxInitializer initializer;
    if (!initializer.IsOk())
        return 3;
    try {
        return run(std::vector<std::string>(command.begin() + 1, command.end()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", command[0].c_str(), e.what());
    } catch (...) {
        std::fprintf(stderr, "%s: failed\n", command[0].c_str());
    }
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> command(argv + 1, argv + argc);
    const bool served = !command.empty() && command[0] == kCrashServerFlag;
    // The server returns only in a forked copy, with that run's command; nothing below has run in it.
    if (served && !ServeCrashRuns(command))
        return 0;
    if (command.empty()) {
        std::fprintf(stderr, "usage: %s OPERATION [ARG...]\n", argv[0]);
        return 2;
    }
    const int code = RunOperation(command);
    if (served) {
        // A copy shares its libraries' pages with the server: running their exit handlers would copy
        // most of them for nothing. The operation and wx are already closed; only the output is left.
        std::fflush(nullptr);
        _exit(code);
    }
    return code;
}
