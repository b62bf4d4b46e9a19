// The new-version checker: a hidden dialog whose result the frame's timer polls.
#pragma once

#include <wx/dialog.h>
#include <wx/font.h>

class NewVersion : public wxDialog {
public:
    // Results the frame reads.
    enum { InProgress = -1, CheckFailed = 0, NewerFound = 1, UpToDate = 2, DownloadReady = 3 };

    NewVersion(wxWindow* parent, const wxString& title, const wxPoint& position, const wxString& productWord,
               const wxString& downloadFolder, const wxFont& font, const wxString& archiveExtension,
               const wxString& programVersion, const wxString& localeName);

    // Starts the query for the latest version; the answer arrives later through Result().
    void CheckLatestVersion();

    int Result() const { return m_result; }
    void SetResult(int result) { m_result = result; }
    int Stage() const { return m_stage; }

    const wxString& ProgramVersion() const { return m_programVersion; }
    const wxString& ProgramVersionDigits() const { return m_programVersionDigits; }
    const wxString& Language() const { return m_language; }
    const wxString& DownloadFolder() const { return m_downloadFolder; }

private:
    wxString m_productWord;
    wxString m_downloadFolder;
    wxFont m_font;
    wxString m_archiveExtension;
    wxString m_programVersion;
    wxString m_programVersionDigits;
    wxString m_language;
    int m_stage = 0;
    int m_result = CheckFailed;
};
