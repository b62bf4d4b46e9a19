// The settings file's rewrite, run by the crash child.
#include "support/crash_ops.h"

#include <unistd.h>

#include <string>

#include <wx/arrstr.h>
#include <wx/ffile.h>

#include "settings/settings_file.h"

// args: the settings file, then its lines.
RAVELUND_CRASH_OPERATION(write_settings)
{
    wxArrayString lines;
    for (size_t i = 1; i < args.size(); ++i)
        lines.push_back(wxString::FromUTF8(args[i]));
    return WriteSettingsFile(wxString::FromUTF8(args.at(0)), lines) ? 0 : 1;
}

// args: the program-data folder. The download's archive made and written, then the installer's
// folder made and its file written into it, as an update does.
RAVELUND_CRASH_OPERATION(update_files)
{
    const wxString folder = wxString::FromUTF8(args.at(0));
    wxString archive;
    const int fd = CreateRecordedUpdateArchive(folder, "Ravelund", ".zip", archive);
    if (fd < 0)
        return 1;
    const std::string bytes(40000, 'z');
    const bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    if (::close(fd) != 0 || !written)
        return 1;
    wxString installFolder;
    if (!MakeRecordedInstallFolder(folder, "Ravelund", installFolder))
        return 1;
    wxFFile installer(installFolder + "/setup.sh", "wb");
    return installer.IsOpened() && installer.Write(bytes.data(), bytes.size()) == bytes.size() && installer.Close()
               ? 0
               : 1;
}
