// The operations the crash child runs by name: each is one write of the program, on files named
// by its arguments, defined in a tests/<folder>/*_crash_ops.cpp file beside the tests that kill it.
#pragma once

#include <string>
#include <vector>

using CrashOperation = int (*)(const std::vector<std::string>& args);

struct CrashOperationEntry {
    CrashOperationEntry(const char* name, CrashOperation run);
};

CrashOperation FindCrashOperation(const std::string& name);

// RAVELUND_CRASH_OPERATION(name) { ... return 0; } defines and registers one operation; `args` holds
// the arguments after its name. Exit 0 when the write succeeded, anything else when it failed.
#define RAVELUND_CRASH_OPERATION(name)                                                   \
    static int CrashOperation_##name(const std::vector<std::string>& args);              \
    static const CrashOperationEntry crashOperationEntry_##name(#name, &CrashOperation_##name); \
    static int CrashOperation_##name([[maybe_unused]] const std::vector<std::string>& args)
