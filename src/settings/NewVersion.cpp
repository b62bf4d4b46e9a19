// The new-version checker. The web request itself comes with the update work; until then a
// check ends at once as "check failed", which the frame's timer treats as nothing to offer.
#include "settings/NewVersion.h"

NewVersion::NewVersion(wxWindow* parent, const wxString& title, const wxPoint& position,
                       const wxString& productWord, const wxString& downloadFolder, const wxFont& font,
                       const wxString& archiveExtension, const wxString& programVersion,
                       const wxString& localeName)
    : wxDialog(parent, wxID_ANY, title, position, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "dialog"),
      m_productWord(productWord),
      m_downloadFolder(downloadFolder),
      m_font(font),
      m_archiveExtension(archiveExtension),
      m_programVersion(programVersion),
      m_language(localeName.Left(2))
{
    m_programVersionDigits = programVersion;
    m_programVersionDigits.Replace(".", "");
}

void NewVersion::CheckLatestVersion()
{
    m_stage = 2;
    // No request is sent yet: the check ends at once, as a failed one would.
    m_result = CheckFailed;
}

void NewVersion::ProbeDownload()
{
    m_result = CheckFailed;
}

int NewVersion::RunDownload()
{
    return wxID_CANCEL;
}
