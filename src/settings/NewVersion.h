// The new-version checker: a hidden dialog whose result the frame's timer polls.
#pragma once

#include <wx/dialog.h>
#include <wx/font.h>

#include "settings/new_version_poll.h"

class NewVersion : public wxDialog, public NewVersionSource {
public:
    // Results the frame reads.
    enum { InProgress = -1, CheckFailed = 0, NewerFound = 1, UpToDate = 2, DownloadReady = 3 };

    NewVersion(wxWindow* parent, const wxString& title, const wxPoint& position, const wxString& productWord,
               const wxString& downloadFolder, const wxFont& font, const wxString& archiveExtension,
               const wxString& programVersion, const wxString& localeName);

    // Starts the query for the latest version; the answer arrives later through Result().
    void CheckLatestVersion();

    int Result() const override { return m_result; }
    void SetResult(int result) override { m_result = result; }

    // No download is offered yet: the request ends at once as a failed check.
    void ProbeDownload() override;
    // No installer is run yet: the run ends as cancelled, without showing anything.
    int RunDownload() override;
    wxString LatestVersionDigits() const override { return m_latestVersionDigits; }
    wxString RunningVersion() const override { return m_programVersion; }
    wxString WhatIsNew() const override { return m_whatIsNew; }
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
    wxString m_latestVersionDigits;
    wxString m_whatIsNew;
    int m_stage = 0;
    int m_result = CheckFailed;
};
