// The main frame's members for a new version: the polling timer, the offer, the wait window
// and the upgrade of every base before the frame closes.
#include "app/Accounts.h"

#include <wx/msgdlg.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include "view/Information.h"
#include "view/MessageBoxes.h"
#include "store/holdings.h"
#include "settings/AccountsNewVersion.h"
#include "settings/NewVersion.h"
#include "store/general_upgrade.h"
#include "store/rename_propagation.h"

namespace {

NewVersionSource* g_replacedSource = nullptr;
NewVersionWaitHook g_waitHook;

class FrameHost : public NewVersionHost {
public:
    explicit FrameHost(Accounts& frame) : frame_(frame) {}

    void StopPolling() override { frame_.m_newVersionTimer.Stop(); }
    void StartPolling(int milliseconds) override { frame_.m_newVersionTimer.Start(milliseconds); }

    bool AskDownload(const wxString& message) override
    {
        wxMessageDialog box(&frame_, message, wxGetTranslation("New version"), wxYES_NO | wxCENTRE);
        box.SetYesNoLabels(wxGetTranslation("Download"), wxGetTranslation("Not now"));
        // Escape (or closing the box) ends as a cancel here: only "Download" downloads.
        return box.ShowModal() == wxID_YES;
    }

    void UpgradeAndClose() override
    {
        frame_.m_information = new Information(&frame_, wxEmptyString, wxDefaultPosition, wxSize(400, 50));
        frame_.m_information->SetTitle(wxGetTranslation("Patience, installing the new version"));
        frame_.m_information->Show();
        frame_.m_information->Update();
        wxBeginBusyCursor();
        if (g_waitHook)
            g_waitHook();
        frame_.UpgradeBasesAfterUpdate();
        frame_.m_information->Hide();
        // Not forced: the close handler releases the bases and ends the program.
        frame_.Close(false);
        wxEndBusyCursor();
    }

private:
    Accounts& frame_;
};

} // namespace

NewVersionSource* ReplaceNewVersionSource(NewVersionSource* source)
{
    NewVersionSource* previous = g_replacedSource;
    g_replacedSource = source;
    return previous;
}

NewVersionWaitHook SetNewVersionWaitHook(NewVersionWaitHook hook)
{
    NewVersionWaitHook previous = std::move(g_waitHook);
    g_waitHook = std::move(hook);
    return previous;
}

void Accounts::OnNewVersionTimer(wxTimerEvent& event)
{
    TraceHandler(__func__);
    NewVersionSource* source = g_replacedSource ? g_replacedSource : m_newVersion;
    if (!source)
        return;
    FrameHost host(*this);
    PollNewVersion(*source, host, m_productWord);
}

void Accounts::RecomputeShareCounts()
{
    ::RecomputeShareCounts(*m_generalBase, ExerciseBaseFiles(m_annualBaseFiles, m_baseWord));
}

void Accounts::UpgradeBasesAfterUpdate()
{
    GeneralUpgradeContext general;
    general.baseWord = m_baseWord;
    general.baseFiles = m_annualBaseFiles;
    general.applicationFontSize = m_applicationFontSize;
    general.currencyFile = CurrencyListFile(wxStandardPaths::Get().GetExecutablePath());
    general.allShares = &AllShares;
    AnnualUpgradeContext annual = UpgradeContext();
    const BasesUpgradeOutcome outcome = ::UpgradeBasesAfterUpdate(*m_generalBase, general, annual, *m_annualBase);
    // The frame closes after this: a failure must be read first. A failed annual upgrade has
    // shown its own message.
    if (!outcome.generalUpgraded)
        ShowMessage(wxString::Format(wxGetTranslation("The general base %s could not be upgraded; it was left as "
                                                      "it was.\n\n%s"),
                                     m_generalBaseFile, outcome.generalError),
                    this);
    else if (outcome.annualUpgraded && !outcome.versionWritten)
        ShowMessage(wxString::Format(wxGetTranslation("The version could not be recorded in %s.\n\n%s"),
                                     m_generalBaseFile, outcome.versionError),
                    this);
    if (outcome.versionWritten)
        m_baseVersion = m_programVersion;
}
