// The new-version checker: the version query, the probe of the archive, and the download whose
// installer runs only once the archive's signature has been verified.
#include "settings/NewVersion.h"

#include <unistd.h>

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/icon.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/stdpaths.h>
#include <wx/translation.h>
#include <wx/utils.h>

#include "view/AccountsPictures.h"
#include "view/DialogPattern.h"
#include "view/MessageBoxes.h"
#include "settings/http_request.h"
#include "settings/settings_file.h"
#include "settings/update_install.h"
#include "settings/version_record.h"
#include "store/exclusive_file.h"

namespace {

InstallerRunner* g_runner = nullptr;

// The windows are disabled and events go on while the installer runs.
class WindowInstallerRunner : public InstallerRunner {
public:
    int Run(const wxString& path, const std::vector<wxString>& arguments) override
    {
        std::vector<wxString> texts{path};
        texts.insert(texts.end(), arguments.begin(), arguments.end());
        std::vector<const wchar_t*> argv;
        for (const wxString& text : texts)
            argv.push_back(text.wc_str());
        argv.push_back(nullptr);
        return static_cast<int>(wxExecute(argv.data(), wxEXEC_SYNC));
    }
};

// The heading of the French part of the version record, where the English what's-new text ends.
const char* const kFrenchHeading = "Nouveaut\xC3\xA9s";

} // namespace

InstallerRunner* NewVersion::ReplaceInstallerRunner(InstallerRunner* runner)
{
    InstallerRunner* previous = g_runner;
    g_runner = runner;
    return previous;
}

NewVersion::NewVersion(wxWindow* parent, const wxString& title, const wxPoint& position,
                       const wxString& productWord, const wxString& downloadFolder, const wxFont& font,
                       const wxString& archiveExtension, const wxString& programVersion,
                       const wxString& localeName)
    : wxDialog(parent, wxID_ANY, title, position, wxDefaultSize, wxCAPTION | wxSTAY_ON_TOP | wxTAB_TRAVERSAL,
               "dialog"),
      m_productWord(productWord),
      m_downloadFolder(downloadFolder),
      m_font(font),
      m_archiveExtension(archiveExtension),
      m_programVersion(programVersion),
      m_language(localeName.Left(2))
{
    m_programVersionDigits = programVersion;
    m_programVersionDigits.Replace(".", "");
    if (!m_downloadFolder.empty() && !m_downloadFolder.EndsWith(wxString(wxFileName::GetPathSeparator())))
        m_downloadFolder += wxFileName::GetPathSeparator();

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_message = new wxStaticText(this, wxID_STATIC, wxGetTranslation("  "), wxDefaultPosition, wxDefaultSize,
                                 wxALIGN_CENTRE_HORIZONTAL);
    sizer->Add(m_message, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_gauge = new wxGauge(this, 10002, 100, wxDefaultPosition, wxSize(350, 12), wxGA_HORIZONTAL);
    m_gauge->SetValue(0);
    sizer->Add(m_gauge, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // A download the server makes endless can always be stopped.
    sizer->Add(new wxButton(this, wxID_CANCEL, wxGetTranslation("Cancel")), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizer(sizer);
    if (const char* const* icon = FindAccountsPicture("ecb32.xpm"))
        SetIcon(wxIcon(icon));
    if (m_font.IsOk())
        SetFontRecursively(this, m_font);
    m_progressTimer.SetOwner(this);
    m_requestTimer.SetOwner(this);
    Bind(wxEVT_TIMER, &NewVersion::OnRequestTimer, this, m_requestTimer.GetId());
    Bind(wxEVT_TIMER, &NewVersion::OnProgressTimer, this, m_progressTimer.GetId());
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CancelDownload(); }, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CancelDownload(); });
    Layout();
    Fit();
    Centre(wxBOTH);
}

NewVersion::~NewVersion()
{
    m_progressTimer.Stop();
    m_requestTimer.Stop();
    m_request.reset();
    RemovePartialDownload();
}

int NewVersion::GaugeValue() const
{
    return m_gauge->GetValue();
}

void NewVersion::StartRequest(const wxString& url, int storage, int file)
{
    m_request = std::make_unique<HttpRequest>();
    // The worker's notification is handled on the GUI thread.
    m_request->Start(url, static_cast<HttpRequest::Storage>(storage), file);
    // The transfer runs on a worker thread; its end is noticed here, on the GUI thread.
    m_requestTimer.Start(50);
}

void NewVersion::CheckLatestVersion()
{
    m_stage = StageQuery;
    m_result = InProgress;
    StartRequest(VersionQueryAddress(UpdateServerAddress(), m_productWord), static_cast<int>(HttpRequest::Storage::Memory));
    m_gauge->SetValue(0);
    m_gauge->SetRange(100);
}

void NewVersion::ProbeDownload()
{
    m_stage = StageProbe;
    m_result = InProgress;
    StartRequest(m_downloadUrl, static_cast<int>(HttpRequest::Storage::Discard));
}

void NewVersion::OnRequestTimer(wxTimerEvent&)
{
    if (m_request && m_request->GetState() == HttpRequest::State::Active)
        return;
    m_requestTimer.Stop();
    OnRequestDone();
}

void NewVersion::OnRequestDone()
{
    if (!m_request)
        return;
    m_request->Wait();
    const HttpRequest::State state = m_request->GetState();
    if (state == HttpRequest::State::Cancelled)
        return;
    // An answer asking for credentials is a failure like any other: nothing would ever follow it.
    const bool completed = state == HttpRequest::State::Completed;
    switch (m_stage) {
    case StageQuery: {
        const bool english = m_language == wxGetTranslation("en");
        const VersionRecord record = ParseVersionRecord(m_request->Body(), wxGetTranslation("What"), english,
                                                        wxString::FromUTF8(kFrenchHeading));
        m_request.reset();
        m_latestVersionDigits = record.digits;
        m_whatIsNew = record.whatIsNew;
        m_result = VersionQueryResult(completed, record, m_programVersionDigits);
        if (m_result == NewerFound)
            m_downloadUrl = ArchiveAddress(UpdateServerAddress(), m_productWord, m_latestVersionDigits,
                                           m_archiveExtension);
        return;
    }
    case StageProbe:
        m_request.reset();
        m_result = completed ? DownloadReady : CheckFailed;
        return;
    case StageDownload:
        if (!IsModal()) {
            m_request.reset();
            return;
        }
        m_request.reset();
        if (!completed) {
            m_result = CheckFailed;
            FailDownload(wxGetTranslation("The new version could not be downloaded. Please retry later."));
            return;
        }
        m_gauge->SetValue(100);
        m_stage = StageSignature;
        StartRequest(m_downloadUrl + ".sig", static_cast<int>(HttpRequest::Storage::Memory));
        return;
    case StageSignature:
        // The installer runs only for the modal run that asked for it.
        if (!IsModal()) {
            m_request.reset();
            return;
        }
        FinishDownload();
        return;
    default:
        return;
    }
}

bool NewVersion::TransferDataToWindow()
{
    if (m_font.IsOk())
        SetFontRecursively(this, m_font);
    Fit();
    Layout();
    Centre(wxBOTH);
    // Started once, by the modal run, and only for an announced version.
    if (m_stage == StageDownload || m_stage == StageSignature || m_downloadUrl.empty())
        return wxDialog::TransferDataToWindow();
    m_latestDisplay = DisplayVersion(m_latestVersionDigits);
    wxString text = wxGetTranslation("Downloading version %");
    text.Replace("%", m_latestDisplay);
    m_message->SetLabel(text);
    Layout();
    Fit();
    m_stage = StageDownload;
    // A private file of the program's own naming ("Ravelund<digits>.zip", which the next start
    // clears away); no name the server gives is ever used.
    // The transfer writes through the descriptor made here: the name is never opened again, so
    // nothing planted there meanwhile (a link to another file) is ever written.
    // Its name is written down first, so that a download cut short by a kill goes at the next start.
    const int fd = CreateRecordedUpdateArchive(m_downloadFolder, m_productWord, m_archiveExtension, m_partPath);
    if (fd < 0) {
        m_partPath.clear();
        // Reported once the dialog runs: ending the modal run before it starts would be lost.
        CallAfter([this] { FailDownload(wxGetTranslation("The new version could not be downloaded. Please retry later.")); });
        return wxDialog::TransferDataToWindow();
    }
    StartRequest(m_downloadUrl, static_cast<int>(HttpRequest::Storage::File), fd);
    m_progressTimer.Start(100);
    return wxDialog::TransferDataToWindow();
}

void NewVersion::OnProgressTimer(wxTimerEvent&)
{
    if (!m_request || m_stage != StageDownload)
        return;
    const wxLongLong_t expected = m_request->BytesExpected();
    if (expected <= 0)
        return;
    m_gauge->SetValue(static_cast<int>(m_request->BytesReceived() * 100 / expected));
    Refresh();
    Update();
}

void NewVersion::RemovePartialDownload()
{
    if (!m_partPath.empty() && wxFileName::FileExists(m_partPath))
        wxRemoveFile(m_partPath);
    m_partPath.clear();
}

void NewVersion::FailDownload(const wxString& message)
{
    m_progressTimer.Stop();
    RemovePartialDownload();
    ShowMessage(message, this);
    if (IsModal())
        EndModal(wxID_CANCEL);
}

void NewVersion::CancelDownload()
{
    m_progressTimer.Stop();
    m_requestTimer.Stop();
    // Waits for the worker, which lets go of the file at once.
    m_request.reset();
    RemovePartialDownload();
    m_stage = StageQuery;
    m_result = CheckFailed;
    if (IsModal())
        EndModal(wxID_CANCEL);
}

void NewVersion::FinishDownload()
{
    const bool signed_ = m_request->GetState() == HttpRequest::State::Completed;
    const std::string signature = signed_ ? m_request->Body() : std::string();
    m_request.reset();
    m_progressTimer.Stop();
    m_archivePath = m_partPath;
    m_partPath.clear();
    WindowInstallerRunner windowRunner;
    InstallerRunner& runner = g_runner ? *g_runner : windowRunner;
    const wxString programFolder = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
    const InstallOutcome outcome =
        InstallDownloadedArchive(m_archivePath, signature, UpdatePublicKey(programFolder), m_downloadFolder,
                                 m_productWord, runner);
    switch (outcome) {
    case InstallOutcome::Ran:
        EndModal(wxID_OK);
        return;
    case InstallOutcome::BadSignature:
        FailDownload(wxGetTranslation("The downloaded version is not signed by its publisher. It was removed and "
                                      "nothing was installed."));
        return;
    case InstallOutcome::ExtractFailed:
        FailDownload(wxGetTranslation("Could not extract the installation file. Please retry later."));
        return;
    case InstallOutcome::RunFailed:
        FailDownload(wxGetTranslation("The installation program could not be started. Please retry later."));
        return;
    }
}
