// The frame's polling of the new-version checker.
#include "settings/new_version_poll.h"

#include <wx/defs.h>
#include <wx/translation.h>

namespace {

// Turns the checker's result code into the next step of the update dialogue, one step per poll. A
// newer version first leads to a probe of its download; once that is ready a later poll asks the
// user, runs the download and has the host upgrade and close. The result is put back to
// in-progress before each such step, so one answer is not acted on twice. The message helpers
// build the question's text from a translated template.
enum { InProgress = -1, CheckFailed = 0, NewerFound = 1, UpToDate = 2, DownloadReady = 3 };

} // namespace

// The first character is the major number and the rest the minor: "312" becomes "3.12".
wxString DisplayVersion(const wxString& digits)
{
    return wxString::Format("%s.%s", digits.Left(1), digits.Mid(1));
}

// Walks the template once, copying characters and swapping each placeholder where it stands.
// Inserted values are not scanned again, so a value that happens to contain "n*ew" stays as it is,
// and a translation may put the placeholders in any order.
wxString NewVersionMessage(const wxString& productWord, const wxString& runningVersion,
                           const wxString& latestDigits, const wxString& whatIsNew)
{
    const wxString text =
        wxGetTranslation("You are using version c*urrent of a*pp. Version n*ew is available\n\nWhatIsNew");
    const struct {
        const char* placeholder;
        wxString value;
    } replacements[] = {{"a*pp", productWord},
                        {"c*urrent", runningVersion},
                        {"n*ew", DisplayVersion(latestDigits)},
                        {"WhatIsNew", whatIsNew}};
    wxString message;
    size_t at = 0;
    while (at < text.length()) {
        bool replaced = false;
        for (const auto& replacement : replacements) {
            const wxString placeholder(replacement.placeholder);
            if (text.compare(at, placeholder.length(), placeholder) == 0) {
                message += replacement.value;
                at += placeholder.length();
                replaced = true;
                break;
            }
        }
        if (!replaced)
            message += text[at++];
    }
    return message;
}

void PollNewVersion(NewVersionSource& source, NewVersionHost& host, const wxString& productWord)
{
    switch (source.Result()) {
    case CheckFailed:
    case UpToDate:
        host.StopPolling();
        return;
    case NewerFound:
        source.SetResult(InProgress);
        host.StopPolling();
        source.ProbeDownload();
        // Polling resumes only after the probe has been started, to pick up its result.
        host.StartPolling(50);
        return;
    case DownloadReady:
        // Stopped before the question, so that no second one can appear while it is open.
        source.SetResult(InProgress);
        host.StopPolling();
        // The template's what's-new place left empty: the text is shown apart, where it scrolls.
        if (!host.AskDownload(NewVersionMessage(productWord, source.RunningVersion(), source.LatestVersionDigits(),
                                                wxString())
                                  .Trim(true),
                              source.WhatIsNew()))
            return;
        // Anything but wxID_OK leaves the program running with polling stopped; the bases are
        // upgraded only after a completed download.
        if (source.RunDownload() != wxID_OK)
            return;
        host.UpgradeAndClose();
        return;
    default:
        // Still in progress, or a code not known here: polling goes on untouched.
        return;
    }
}
