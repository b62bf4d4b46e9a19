// The settings file's rewrite, run by the crash child.
#include "support/crash_ops.h"

#include <wx/arrstr.h>

#include "settings/settings_file.h"

// args: the settings file, then its lines.
RAVELUND_CRASH_OPERATION(write_settings)
{
    wxArrayString lines;
    for (size_t i = 1; i < args.size(); ++i)
        lines.push_back(wxString::FromUTF8(args[i]));
    return WriteSettingsFile(wxString::FromUTF8(args.at(0)), lines) ? 0 : 1;
}
