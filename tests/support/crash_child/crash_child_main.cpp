// The crash child: runs one named write operation and exits, so that a test can kill it anywhere.
#include "support/crash_ops.h"

#include "store/sqlite_setup.h"

#include <wx/init.h>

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

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OPERATION [ARG...]\n", argv[0]);
        return 2;
    }
    const CrashOperation run = FindCrashOperation(argv[1]);
    if (!run) {
        std::fprintf(stderr, "no operation named %s\n", argv[1]);
        return 2;
    }
    // The program's SQLite mode: a write killed here is one the program makes.
    UseEachConnectionFromOneThread();
    wxInitializer initializer;
    if (!initializer.IsOk())
        return 3;
    try {
        return run(std::vector<std::string>(argv + 2, argv + argc));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[1], e.what());
    } catch (...) {
        std::fprintf(stderr, "%s: failed\n", argv[1]);
    }
    return 1;
}
