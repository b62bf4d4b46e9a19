// Any answer of the update server through the version record reader and the name checks.
#include <cstddef>
#include <cstdint>
#include <string>

#include "settings/version_record.h"

// Reads the same bytes as an update record, as a content disposition and as a plain file name. It
// traps on a non-digit in a valid record's digits, and on a name taken from the disposition that
// holds a slash or backslash or is "..".
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const VersionRecord record = ParseVersionRecord(bytes, "What", size % 2 == 0, "Nouveaut\xC3\xA9s");
    if (record.valid)
        for (const wxUniChar c : record.digits)
            if (c < '0' || c > '9')
                __builtin_trap();
    VersionQueryResult(true, record, "22143");
    const wxString name = PlainFileName(ContentDispositionName(bytes));
    if (name.Contains("/") || name.Contains("\\") || name == "..")
        __builtin_trap();
    PlainFileName(wxString::FromUTF8(bytes.data(), bytes.size()));
    return 0;
}
