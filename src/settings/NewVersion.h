// The new-version checker: a hidden dialog whose result the frame's timer polls; shown only for
// the download, with a gauge.
#pragma once

#include <memory>
#include <string>

#include <wx/dialog.h>
#include <wx/font.h>
#include <wx/timer.h>

#include "settings/new_version_poll.h"

class HttpRequest;
class InstallerRunner;
class wxGauge;
class wxStaticText;

class NewVersion : public wxDialog, public NewVersionSource {
public:
    // Results the frame reads.
    enum { InProgress = -1, CheckFailed = 0, NewerFound = 1, UpToDate = 2, DownloadReady = 3 };

    NewVersion(wxWindow* parent, const wxString& title, const wxPoint& position, const wxString& productWord,
               const wxString& downloadFolder, const wxFont& font, const wxString& archiveExtension,
               const wxString& programVersion, const wxString& localeName);
    ~NewVersion() override;

    // Starts the query for the latest version; the answer arrives later through Result().
    void CheckLatestVersion();

    int Result() const override { return m_result; }
    void SetResult(int result) override { m_result = result; }

    // Fetches the archive once, throwing its bytes away, to learn that it can be fetched.
    void ProbeDownload() override;
    // The modal download, the signature check and the installer's run; wxID_OK once it has run.
    int RunDownload() override { return ShowModal(); }
    bool TransferDataToWindow() override;

    wxString LatestVersionDigits() const override { return m_latestVersionDigits; }
    wxString RunningVersion() const override { return m_programVersion; }
    wxString WhatIsNew() const override { return m_whatIsNew; }
    int Stage() const { return m_stage; }
    int GaugeValue() const;

    const wxString& ProgramVersion() const { return m_programVersion; }
    const wxString& ProgramVersionDigits() const { return m_programVersionDigits; }
    const wxString& Language() const { return m_language; }
    const wxString& DownloadFolder() const { return m_downloadFolder; }

    // The runner of downloaded installers; a test puts a recording one in (nullptr: the real one).
    static InstallerRunner* ReplaceInstallerRunner(InstallerRunner* runner);

private:
    enum { StageProbe = 0, StageDownload = 1, StageQuery = 2, StageSignature = 3 };

    void StartRequest(const wxString& url, int storage, int file = -1);
    void OnRequestTimer(wxTimerEvent& event);
    void OnRequestDone();
    void OnProgressTimer(wxTimerEvent& event);
    void FinishDownload();
    void FailDownload(const wxString& message);
    // Cancel, Escape or the window's close: the transfer stops and its partial file goes.
    void CancelDownload();
    void RemovePartialDownload();

    wxString m_productWord;
    wxString m_downloadFolder;
    wxFont m_font;
    wxString m_archiveExtension;
    wxString m_programVersion;
    wxString m_programVersionDigits;
    wxString m_language;
    wxString m_latestVersionDigits;
    wxString m_latestDisplay;
    wxString m_whatIsNew;
    wxString m_downloadUrl;
    wxString m_partPath;     // the archive while it arrives ("Ravelund<digits>.zip")
    wxString m_archivePath;  // the archive once it has arrived
    int m_stage = StageQuery;
    int m_result = InProgress;
    std::unique_ptr<HttpRequest> m_request;
    wxTimer m_progressTimer;
    wxTimer m_requestTimer;
    wxStaticText* m_message = nullptr;
    wxGauge* m_gauge = nullptr;
};
